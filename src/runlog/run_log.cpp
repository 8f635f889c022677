#include "runlog/run_log.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_table.h"
#include "screen/screen_state.h"

namespace {

bool write_header(std::FILE* file) {
  const LogHeader header;
  return std::fwrite(&header, sizeof header, 1, file) == 1;
}

// Entries sit at multiples of 150: a partial last record, left by a write that
// was cut short, is dropped before the entry goes on, and an entry that cannot
// be written whole is taken back off.
bool append_entry(std::FILE* file, const ScheduleRecord& line) {
  if (std::fseek(file, 0, SEEK_END) != 0) {
    return false;
  }
  const long length = std::ftell(file);
  const long whole = length - length % log_record_size;
  if (length < 0 || (whole != length && !dos_set_file_end(file, whole))) {
    return false;
  }
  LogEntry entry;
  std::memcpy(static_cast<void*>(&entry), &line, log_copied_bytes);
  // A log that is missing (or empty) gets its header first: an entry in the
  // header's place would make the next start-up throw the whole log away.
  const bool written =
      (whole != 0 || write_header(file)) && std::fwrite(&entry, sizeof entry, 1, file) == 1 && std::fflush(file) == 0;
  if (!written) {
    std::clearerr(file);
    dos_set_file_end(file, whole);
  }
  return written;
}

// Offset 147 of the last record, in 32 bits: logs pass 32,767 bytes.
int32_t last_status_position(int32_t records) {
  return log_record_size * records - (log_record_size - log_status_offset);
}

}  // namespace

bool run_log_header_is_valid(std::FILE* file) {
  char name[log_name_length] = {};
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(name, 1, sizeof name, file) != sizeof name ||
      std::memcmp(name, log_file_name, sizeof name) != 0) {
    return false;
  }
  return std::fseek(file, log_marker_offset, SEEK_SET) == 0 && std::fgetc(file) == log_marker;
}

bool read_log_record(std::FILE* file, int32_t record, LogEntry& entry) {
  entry = LogEntry{};
  return std::fseek(file, static_cast<long>(log_record_size) * record, SEEK_SET) == 0 &&
         std::fread(&entry, 1, sizeof entry, file) > static_cast<size_t>(log_status_offset);
}

// INT 21h AH=23h on the FCB "VELMAK  LOG" of the default drive.
int32_t log_records() {
  uint8_t fcb[fcb_size] = {};
  std::memcpy(fcb + fcb_name, "VELMAK  LOG", 11);
  fcb[fcb_record_size] = log_record_size;
  if (fcb_file_size(fcb) != 0x2300) {
    return 0;
  }
  const uint8_t* records = fcb + fcb_random_record;
  return static_cast<int32_t>(static_cast<uint32_t>(records[0]) | (static_cast<uint32_t>(records[1]) << 8) |
                              (static_cast<uint32_t>(records[2]) << 16) | (static_cast<uint32_t>(records[3]) << 24));
}

bool create_run_log() { return dos_replace_file(log_file_name, false, write_header); }

void check_run_log() {
  std::FILE* file = dos_fopen(log_file_name, "rb");
  if (file == nullptr) {
    create_run_log();
    return;
  }
  const bool valid = run_log_header_is_valid(file);
  std::fclose(file);
  if (!valid) {
    create_run_log();
  }
}

bool append_run_log(int16_t line) {
  enter_directory(program.scheduler_dir);
  bool written = false;
  if (std::FILE* file = dos_fopen(log_file_name, "ab")) {
    written = append_entry(file, schedule_table.lines[line]);
    std::fclose(file);
  }
  enter_directory(screen.current_path);
  return written;
}

bool write_run_log(LogStatus status) {
  enter_directory(program.scheduler_dir);
  const int32_t records = log_records();
  if (records == 0) {
    return true;
  }
  std::FILE* file = dos_fopen(log_file_name, "r+b");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fseek(file, last_status_position(records), SEEK_SET) == 0 &&
                       std::fputc(static_cast<char>(status), file) != EOF;
  // The letter reaches the file at the close, where a failing disk says so.
  return std::fclose(file) == 0 && written;
}

bool read_log_entry(int32_t from_last, LogEntry& entry) {
  enter_directory(program.scheduler_dir);
  const int32_t records = log_records();
  if (from_last < 0 || records - 1 - from_last < 1) {
    return false;  // no such entry: the header is none
  }
  std::FILE* file = dos_fopen(log_file_name, "rb");
  if (file == nullptr) {
    return false;
  }
  const bool read = read_log_record(file, records - 1 - from_last, entry);
  std::fclose(file);
  return read;
}
