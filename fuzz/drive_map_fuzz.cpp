// The drive map fed with any text: the first line as the value of a drive
// variable, the others as DOS paths typed or stored, and as host names the
// directory search meets. A path never leads out of its drive's host root; an
// absolute form names each directory once, in upper case; after a change of
// directory the drive's directory is the absolute form of what was typed; a
// host name's DOS name is one a DOS path carries, and every name shown is one
// DOS can hold.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_names.h"
#include "support/fuzz_session.h"

namespace {

constexpr int drive_d = 3;
constexpr size_t max_paths = 16;

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size() && lines.size() <= max_paths) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool within(const std::string& host_path, const std::string& root) {
  return host_path == root || (host_path.starts_with(root) && host_path[root.size()] == '/');
}

bool plain_text(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Every name of an absolute form is one DOS can hold, in upper case.
void check_absolute(const std::string& absolute) {
  FUZZ_CHECK(absolute.size() >= 3 && absolute[0] >= 'A' && absolute[0] <= 'Z' && absolute.compare(1, 2, ":\\") == 0);
  const std::string names = absolute.substr(3);
  FUZZ_CHECK(names == dos_upper(names));
  size_t start = 0;
  while (!names.empty() && start <= names.size()) {
    const size_t end = std::min(names.find('\\', start), names.size());
    FUZZ_CHECK(is_dos_name(names.substr(start, end - start)));
    start = end + 1;
  }
}

void check_variable(const std::string& root, const std::string& value) {
  const std::string mapped = root + "/" + value;
  setenv("VELMAK_DRIVE_D", mapped.c_str(), 1);
  const DriveMapStatus status = drive_map_init();
  unsetenv("VELMAK_DRIVE_D");
  FUZZ_CHECK(status.ok == status.message.empty());
  FUZZ_CHECK(plain_text(status.message));
  if (status.ok) {
    const int drive = drive_map_current_drive();
    FUZZ_CHECK(drive_mapped(drive));
    FUZZ_CHECK(drive_map_directory(drive).size() <= dos_directory_max);
    check_absolute(std::string(1, static_cast<char>('A' + drive)) + ":\\" + drive_map_directory(drive));
  }
}

void check_path(const std::string& root, const std::string& path) {
  for (const std::optional<std::string>& host_path : {resolve_existing(path), resolve_for_create(path)}) {
    FUZZ_CHECK(!host_path || within(*host_path, root));
  }
  const std::optional<std::string> absolute = dos_absolute(path);
  if (absolute) {
    check_absolute(*absolute);
  }
  if (drive_map_change_directory(path)) {
    FUZZ_CHECK(absolute.has_value());
    const int drive = (*absolute)[0] - 'A';
    const std::string shown = std::string(absolute->substr(0, 3)) + drive_map_directory(drive);
    FUZZ_CHECK(*absolute == shown);
    check_absolute(shown);
    FUZZ_CHECK(drive_map_directory(drive).size() <= dos_directory_max);
  }
}

// The DOS name of any host name is one a path can carry and the search can report.
void check_host_name(const std::string& name) {
  const std::string dos_name = dos_entry_name(name).name;
  const std::optional<DosPath> path = parse_dos_path(dos_name);
  FUZZ_CHECK(path && path->parts.size() == 1 && path->parts[0] == dos_name);
  FUZZ_CHECK(fcb_form(dos_name).has_value());
}

void make_tree(FuzzSession& session) {
  for (const char* directory : {"JOBS/SUB", "MY DOCS", "docs", "DOCS", "\xc3\xbc"}) {
    session.make_directory(directory);
  }
  session.write_file("JOBS/WEEK.SKD", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  make_tree(session);
  const std::string root = session.root().string();
  const std::vector<std::string> lines = lines_of(input_text(data, size));

  // The working directory is what start-up maps; libFuzzer's own paths need it back.
  const std::filesystem::path working = std::filesystem::current_path();
  FUZZ_CHECK(chdir((session.root() / "JOBS").c_str()) == 0);
  check_variable(root, lines[0]);
  FUZZ_CHECK(chdir(working.c_str()) == 0);

  session.reset();
  make_tree(session);
  drive_map_set(drive_d, root + "/JOBS");
  for (size_t i = 1; i < lines.size(); ++i) {
    check_path(root, lines[i]);
    check_host_name(lines[i]);
  }
  return 0;
}
