// The field editor on the fake host, in the editor window, with an empty schedule.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "schedule/schedule_record.h"
#include "screen/messages.h"
#include "support/fake_host.h"
#include "support/watching_host.h"

class EditorTest : public HostTest {
 protected:
  void SetUp() override;

  // Opens a field of a line as the editor does for a typed key: the first
  // character of typed is the opening key, the others are scripted.
  void open_field(int16_t field_number, int16_t line, const std::string& typed);
  // Opens a field with text in the buffer and the cursor on its first character (F2).
  void open_with_contents(int16_t field_number, int16_t line, const std::string& text);
  // Runs edit_field with the current field's row of the field table.
  int16_t run_edit();
  // Types into a field as the editor opens it and ends the edit with ENTER; one
  // ENTER acknowledges each message expected, and ESC leaves a refused edit.
  int16_t enter_field(int16_t field_number, int16_t line, const std::string& typed, size_t messages, bool refused);

  WatchingHost host;
};

// Line 0 starts at 1:00 AM on 06-15-27 every weekday; line 1 continues after it.
class ContinuedLineTest : public EditorTest {
 protected:
  void SetUp() override;
};

// Covers the whole screen with '#' in an attribute no drawing uses.
void fill_marks();

// A message as the error line shows it, trailing blanks dropped.
std::string error_line(MessageId id);

// Copies text into a record field, the field otherwise zero.
template <size_t N>
void set_field(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Stores a line into the schedule table at index line.
void put_line(int line, const std::string& command, const std::string& time, const std::string& date,
              const std::string& how_often, ProgramType type = ProgramType::exe);
