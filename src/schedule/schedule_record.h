// One line of a schedule as it lies in a .SKD file and in memory, and the
// header record that opens every schedule file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

constexpr int schedule_record_size = 150;
constexpr int max_schedule_lines = 10;
constexpr int command_text_size = 129;  // 128 characters and the NUL
constexpr int start_time_size = 7;
constexpr int start_date_size = 9;
constexpr int how_often_size = 3;

enum class ProgramType : uint8_t { none = 0, com = 1, exe = 2, bat = 3 };
enum class RunMark : uint8_t { due = 0, has_run = 2 };

// Text fields are NUL-terminated when the program wrote them; a damaged file
// may leave them unterminated, so readers stay inside the field.
struct ScheduleRecord {
  ProgramType program_type = ProgramType::none;
  RunMark run_mark = RunMark::due;
  char command_text[command_text_size] = {};
  char start_time[start_time_size] = {};  // "C", or the 12-hour form " 9:05A"
  char start_date[start_date_size] = {};  // "mm-dd-yy", any separator
  char how_often[how_often_size] = {};    // "D", "W", "01".."31" or empty
};

static_assert(sizeof(ScheduleRecord) == schedule_record_size);
static_assert(offsetof(ScheduleRecord, program_type) == 0);
static_assert(offsetof(ScheduleRecord, run_mark) == 1);
static_assert(offsetof(ScheduleRecord, command_text) == 2);
static_assert(offsetof(ScheduleRecord, start_time) == 131);
static_assert(offsetof(ScheduleRecord, start_date) == 138);
static_assert(offsetof(ScheduleRecord, how_often) == 147);

constexpr int header_name_size = 13;  // the 12-character padded name and its NUL
constexpr uint8_t end_of_text = 0x1A;

struct ScheduleHeader {
  char name[header_name_size] = {};
  uint8_t end_of_text_mark = end_of_text;
  uint8_t filler[schedule_record_size - header_name_size - 1] = {};
};

static_assert(sizeof(ScheduleHeader) == schedule_record_size);
static_assert(offsetof(ScheduleHeader, end_of_text_mark) == 13);
static_assert(offsetof(ScheduleHeader, filler) == 14);

// A continue line runs straight after the line above it.
inline bool is_continue_line(const ScheduleRecord& line) { return line.start_time[0] == 'C'; }

// The text of a record field up to its NUL or its last byte, whichever comes first.
template <size_t N>
std::string_view field_text(const char (&field)[N]) {
  return {field, strnlen(field, N)};
}
