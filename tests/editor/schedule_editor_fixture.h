// The whole schedule editor on the fake host: drive C: whose root holds the
// schedule WEEK.SKD and the program HELLO.COM, the editor entered from the main
// menu.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "schedule/schedule_record.h"
#include "screen/keys.h"
#include "support/fake_host.h"

// Runs an action when a given number of scripted keys is left, as if the user
// did something outside the program meanwhile.
class MeddlingHost : public WatchingHost {
 public:
  size_t when_keys_left = 0;
  std::function<void()> meddle;
  bool poll_key(int timeout_ms, DosKey& key) override;
};

// A scripted key: an ordinary character, or 0 and a scan code.
struct Key {
  uint8_t code = 0;
  bool extended = false;
};
constexpr Key scan(uint8_t scan_code) { return {scan_code, true}; }
constexpr Key typed(char character) { return {static_cast<uint8_t>(character), false}; }

namespace editor_keys {
constexpr Key up = scan(key::up);
constexpr Key down = scan(key::down);
constexpr Key left = scan(key::left);
constexpr Key right = scan(key::right);
constexpr Key home = scan(key::home);
constexpr Key end = scan(key::end);
constexpr Key f2 = scan(key::f2);
constexpr Key f3 = scan(key::f3);
constexpr Key f4 = scan(key::f4);
constexpr Key f5 = scan(key::f5);
constexpr Key f6 = scan(key::f6);
constexpr Key enter = typed(key::enter);
constexpr Key tab = typed(key::tab);
constexpr Key escape = typed(key::escape);
}  // namespace editor_keys

class ScheduleEditorTest : public EditorTest {
 protected:
  void SetUp() override;

  // WEEK.SKD holding the lines that put_line has put into the table; the table is emptied after.
  void write_week_from_table();
  // WEEK.SKD of count complete daily lines.
  void write_daily_week(int count);
  std::string week_bytes() const { return drive.read_file("WEEK.SKD"); }
  // The lines of WEEK.SKD after its header.
  std::vector<ScheduleRecord> week_lines() const;
  // Runs the editor until it returns or waits for a key that was not scripted (-1).
  int run_editor();
  void push(const std::vector<Key>& keys);
  void push_text(const std::string& text) { meddler.push_text(text); }
  // The errors shown, as the error line read, without the Y/N questions asked there.
  std::vector<std::string> errors() const;

  TempDrive drive{'C'};
  MeddlingHost meddler;
};

// A complete line that runs C:\HELLO at a time of day, daily.
void put_daily_line(int line, const std::string& time, const std::string& date = "01-15-27");

// The one (line, field) drawn highlighted; (-1, -1) for none, (-2, -2) for several.
std::pair<int, int> highlighted_field();
// The indicator at row 19: "EDITING" or "NOT EDITING".
std::string edit_state_shown();
