// The FCB services of INT 21h: file size and the directory search.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"

namespace {

constexpr int fcb_name_length = 11;  // 8 name, 3 extension
constexpr int16_t fcb_none = -1;
constexpr uint16_t default_record_size = 128;

using FcbName = std::array<char, fcb_name_length>;

// A DOS directory entry as the search reports it behind the drive byte.
struct FoundFile {
  FcbName name{};
  uint8_t attributes = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
};

// One search at a time, as the program runs them: the matches of the last
// find first and how many of them find next has handed out.
struct FcbSearch {
  uint8_t drive_number = 0;  // 1 = A, as the results carry it
  std::vector<FoundFile> matches;
  size_t cursor = 0;
};

FcbSearch search;
// Until the program sets its own, DOS writes into the 128 bytes behind the PSP.
std::array<uint8_t, 128> default_dta{};
uint8_t* dta = default_dta.data();

uint16_t read_u16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

void write_u16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

void write_u32(uint8_t* bytes, uint32_t value) {
  write_u16(bytes, static_cast<uint16_t>(value));
  write_u16(bytes + 2, static_cast<uint16_t>(value >> 16));
}

// The drive an FCB names, 0 = A; its drive byte 0 means the default drive.
std::optional<int> fcb_drive_of(const uint8_t* fcb) {
  const int drive = fcb[fcb_drive] == 0 ? drive_map_current_drive() : fcb[fcb_drive] - 1;
  return drive_mapped(drive) ? std::optional{drive} : std::nullopt;
}

std::string drive_prefix(int drive) { return std::string{static_cast<char>('A' + drive)} + ":"; }

// The name field with "*" spread over the rest of its part, as DOS 3 reads it.
FcbName fcb_pattern(const uint8_t* fcb) {
  FcbName pattern{};
  std::memcpy(pattern.data(), fcb + fcb_name, pattern.size());
  for (const auto& [start, length] : {std::pair{0, 8}, std::pair{8, 3}}) {
    bool spread = false;
    for (int i = start; i < start + length; ++i) {
      spread = spread || pattern[i] == '*';
      if (spread) {
        pattern[i] = '?';
      }
    }
  }
  return pattern;
}

bool matches(const FcbName& pattern, const FcbName& name) {
  for (int i = 0; i < fcb_name_length; ++i) {
    if (pattern[i] != '?' && !dos_names_equal({&pattern[i], 1}, {&name[i], 1})) {
      return false;
    }
  }
  return true;
}

// DOS packs a time as hours, minutes and two-second steps, a date as years since 1980, month and day.
void set_dos_stamp(FoundFile& file, time_t modified) {
  std::tm local{};
  if (localtime_r(&modified, &local) == nullptr || local.tm_year < 80) {
    return;
  }
  file.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  file.date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// Files of a host directory under their DOS names, once per name, in name
// order. The entry a name opens (look_up_entry) stands for it, even when it
// is no file and the name is then left out.
std::vector<FoundFile> matching_files(const std::string& host_dir, const FcbName& pattern) {
  std::vector<FoundFile> found;
  for (const DosEntry& entry : dos_entries(host_dir)) {
    const std::optional<std::string> form = fcb_form(entry.dos_name);
    if (!form) {
      continue;
    }
    FoundFile file;
    std::memcpy(file.name.data(), form->data(), file.name.size());
    const std::string host_path = host_join(host_dir, entry.host_name);
    const std::optional<struct stat> info = host_stat(host_path);
    if (!info || !S_ISREG(info->st_mode) || !matches(pattern, file.name)) {
      continue;
    }
    file.attributes = dos_attributes(host_path, *info);
    file.size = info->st_size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(info->st_size);
    set_dos_stamp(file, info->st_mtime);
    found.push_back(file);
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

// The drive byte and the 32-byte directory entry: the unopened FCB DOS leaves in the DTA.
int16_t report_next() {
  if (search.cursor >= search.matches.size()) {
    return fcb_none;
  }
  const FoundFile& file = search.matches[search.cursor++];
  std::memset(dta, 0, fcb_search_result_size);
  dta[fcb_drive] = search.drive_number;
  std::memcpy(dta + fcb_name, file.name.data(), file.name.size());
  dta[12] = file.attributes;
  write_u16(dta + 23, file.time);
  write_u16(dta + 25, file.date);
  write_u32(dta + 29, file.size);
  return 0;
}

}  // namespace

int16_t fcb_file_size(uint8_t* fcb) {
  constexpr int16_t found = 0x2300;
  constexpr int16_t not_found = 0x23FF;
  const std::optional<int> drive = fcb_drive_of(fcb);
  const std::string name = trim_padded_name(std::string{reinterpret_cast<const char*>(fcb + fcb_name), 8} + "." +
                                            std::string{reinterpret_cast<const char*>(fcb + fcb_extension), 3});
  // The service takes no wildcards, and an FCB names a file, never a path.
  if (!drive || name.find_first_of("?\\") != std::string::npos) {
    return not_found;
  }
  const std::optional<std::string> host_path = resolve_existing(drive_prefix(*drive) + name);
  const std::optional<struct stat> info = host_path ? host_stat(*host_path) : std::nullopt;
  if (!info || !S_ISREG(info->st_mode)) {
    return not_found;
  }
  uint16_t record_size = read_u16(fcb + fcb_record_size);
  // An FCB whose record size was never set counts in DOS's default records.
  if (record_size == 0) {
    record_size = default_record_size;
    write_u16(fcb + fcb_record_size, record_size);
  }
  const uint64_t records = (static_cast<uint64_t>(info->st_size) + record_size - 1) / record_size;
  write_u32(fcb + fcb_random_record, records > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(records));
  return found;
}

int16_t fcb_find_first(uint8_t* fcb) {
  search = {};
  const std::optional<int> drive = fcb_drive_of(fcb);
  const std::optional<std::string> host_dir =
      drive ? resolve_directory(drive_prefix(*drive) + ".") : std::optional<std::string>{};
  if (!host_dir) {
    return fcb_none;
  }
  search.drive_number = static_cast<uint8_t>(*drive + 1);
  search.matches = matching_files(*host_dir, fcb_pattern(fcb));
  return report_next();
}

int16_t fcb_find_next(uint8_t*) { return report_next(); }

void set_dta(uint8_t* buffer) { dta = buffer == nullptr ? default_dta.data() : buffer; }
