#include "schedule/schedule_file.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"

namespace {

// An unopened FCB for the padded name: "WEEK    .SKD" gives WEEK, blanks, SKD.
void fill_measuring_fcb(uint8_t* fcb, const char* padded_name) {
  std::memset(fcb, 0, fcb_size);
  std::memset(fcb + fcb_name, ' ', 11);
  const char* dot = std::strchr(padded_name, '.');
  const size_t name_length = dot != nullptr ? static_cast<size_t>(dot - padded_name) : std::strlen(padded_name);
  std::memcpy(fcb + fcb_name, padded_name, name_length < 8 ? name_length : 8);
  if (dot != nullptr) {
    const size_t extension_length = strnlen(dot + 1, 3);
    std::memcpy(fcb + fcb_extension, dot + 1, extension_length);
  }
  fcb[fcb_record_size] = schedule_record_size & 0xFF;
  fcb[fcb_record_size + 1] = schedule_record_size >> 8;
}

// line_order must name every line once; anything else (a caller that did not set
// it) would drop or double a line, so the lines are then written as they stand.
bool line_order_is_complete(int16_t line_count) {
  bool seen[max_schedule_lines] = {};
  for (int16_t place = 0; place < line_count; ++place) {
    const int16_t index = schedule_table.line_order[place];
    if (index < 0 || index >= line_count || seen[index]) {
      return false;
    }
    seen[index] = true;
  }
  return true;
}

}  // namespace

int32_t schedule_file_records(const char* padded_name) {
  uint8_t fcb[fcb_size];
  fill_measuring_fcb(fcb, padded_name);
  // INT 21h AH=23h: file size in records of the FCB's record size, rounded up.
  if (fcb_file_size(fcb) != 0x2300) {
    return 0;
  }
  const uint8_t* records = fcb + fcb_random_record;
  return static_cast<int32_t>(records[0] | (records[1] << 8) | (records[2] << 16) |
                              (static_cast<uint32_t>(records[3]) << 24));
}

void load_schedule(const char* padded_name) {
  const int32_t lines_in_file = schedule_file_records(padded_name) - 1;
  // A file holding more than ten lines: the first ten are read, the rest stay in the file.
  const int16_t wanted =
      lines_in_file < 0 ? 0 : (lines_in_file > max_schedule_lines ? max_schedule_lines : lines_in_file);
  clear_schedule_storage();
  schedule_table.line_count = 0;
  std::FILE* file = dos_fopen(padded_name, "rb");
  if (file == nullptr) {
    return;
  }
  int16_t read = 0;
  if (std::fseek(file, schedule_record_size, SEEK_SET) == 0) {
    // A partial last record counts as a line; its missing bytes stay zero.
    while (read < wanted && std::fread(&schedule_table.lines[read], 1, schedule_record_size, file) > 0) {
      ++read;
    }
  }
  std::fclose(file);
  schedule_table.line_count = read;
}

bool save_schedule(const char* padded_name, RunMarks run_marks) {
  // After a deletion the file is written anew from its header; otherwise the
  // lines go over a copy of the old file, which never shrinks.
  const bool recreate = schedule_table.lines_deleted != 0;
  if (padded_name == nullptr) {
    return false;  // "   NO FILE  " names no schedule, and must not become one
  }
  const int16_t line_count = table_line_count();
  if (run_marks == RunMarks::all_due) {
    for (int16_t i = 0; i < line_count; ++i) {
      schedule_table.lines[i].run_mark = RunMark::due;
    }
  }
  const bool ordered = line_order_is_complete(line_count);
  const bool written = dos_replace_file(padded_name, !recreate, [&](std::FILE* file) {
    bool ok =
        recreate ? write_schedule_header(file, padded_name) : std::fseek(file, schedule_record_size, SEEK_SET) == 0;
    for (int16_t place = 0; ok && place < line_count; ++place) {
      const ScheduleRecord& line = schedule_table.lines[ordered ? schedule_table.line_order[place] : place];
      ok = std::fwrite(&line, sizeof line, 1, file) == 1;
    }
    return ok;
  });
  if (written) {
    // Kept after a failed save, so that the next save still cuts the file back.
    schedule_table.lines_deleted = 0;
  }
  return written;
}
