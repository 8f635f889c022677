// Shared types and program-wide state of the scheduler program.
#pragma once

#include <cstdint>

// Row in the high byte, column in the low byte, both from 0.
using ScreenPos = uint16_t;

constexpr ScreenPos screen_pos(int row, int column) {
  return static_cast<ScreenPos>(((row & 0xFF) << 8) | (column & 0xFF));
}
constexpr int pos_row(ScreenPos pos) { return pos >> 8; }
constexpr int pos_column(ScreenPos pos) { return pos & 0xFF; }

// The program's present moment, refreshed only by get_key.
struct CurrentTime {
  int16_t year = 0;    // years since 1900 (126 in 2026)
  int16_t month = 0;   // 1-12
  int16_t day = 0;     // 1-31
  int16_t hhmm = 0;    // hour x 100 + minute on the 24-hour clock
  int16_t hour = 0;    // as shown: 0-11 A, 12 and 1-11 P on the 12-hour clock
  int16_t minute = 0;  // 0-59
  int16_t second = 0;  // 0-59
  char suffix = ' ';   // 'A', 'P', or blank on the 24-hour clock
};

struct CountrySettings {
  char date_separator = '-';
  int16_t date_order = 0;  // 0 month-day-year, anything else day-month-year
  char time_separator = ':';
  uint8_t clock_24h = 0;  // 0 = 12-hour clock with A/P
};

extern CurrentTime current_time;
extern CountrySettings country_settings;

// Mode flags and values set at start-up and read everywhere; a fresh
// ProgramState{} is the state of a program that has just started.
constexpr int scheduler_dir_size = 64;
struct ProgramState {
  int16_t start_option = 0;
  int16_t install_option = 0;
  int16_t continuation_mode = 0;
  // Where errors go when no full screen is drawn.
  ScreenPos report_pos = 0;
  // The installed scheduler directory, drive letter first, taken from the InstallArea.
  char scheduler_dir[scheduler_dir_size] = {};
};
extern ProgramState program;

// Help state read at start-up and used by the help viewer.
constexpr int help_index_size = 100;
struct HelpState {
  int16_t help_intro_pending = 0;
  int16_t help_missing = 0;
  int16_t help_from_menu = 0;
  uint8_t help_index[help_index_size] = {};
};
extern HelpState help;
