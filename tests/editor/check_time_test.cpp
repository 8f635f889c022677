#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "editor/draw_field.h"
#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keys.h"

namespace {

constexpr MessageId continue_on_first_line = 12;
constexpr MessageId illegal_time = 43;

class CheckTimeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (int line = 0; line < 4; ++line) {
      put_line(line, "C:\\UTIL\\BACKUP", " 1:00A", "01-02-27", "D");
    }
  }
};

struct TimeCase {
  const char* typed;
  char separator;
  const char* stored;  // nullptr: refused with ILLEGAL TIME
};

TEST_F(CheckTimeTest, TypedTimesAreStoredOnTheTwelveHourClock) {
  const TimeCase cases[] = {
      {"9:05", ':', " 9:05A"},   {"21:30", ':', " 9:30P"},  {"12:00", ':', "12:00P"},  {"0:15", ':', " 0:15A"},
      {"12:15A", ':', "12:15A"}, {"13:00A", ':', " 1:00P"}, {"11:59P", ':', "11:59P"}, {"23:59", ':', "11:59P"},
      {"00:00", ':', " 0:00A"},  {" 7:45", ':', " 7:45A"},  {"9:05 ", ':', " 9:05A"},  {"9:05A7", ':', " 9:05A"},
      {"9.05", '.', " 9.05A"},   {"9:05", '.', " 9.05A"},   {"9:5", ':', nullptr},     {"24:00", ':', nullptr},
      {"9:60", ':', nullptr},    {"905", ':', nullptr},     {":05", ':', nullptr},     {"123:00", ':', nullptr},
      {"9:05C", ':', nullptr},   {"9:05 A", ':', nullptr},  {"9.05", ':', nullptr},    {"9:055", ':', nullptr},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' separator " + c.separator);
    SetUp();
    country_settings.time_separator = c.separator;
    const bool refused = c.stored == nullptr;
    const int16_t result = enter_field(field::start_time, 2, c.typed, refused ? 1 : 0, refused);
    EXPECT_EQ(std::string(schedule_table.lines[2].start_time), refused ? " 1:00A" : c.stored);
    EXPECT_EQ(result, refused ? edit_result::abandoned : edit_result::stored);
    EXPECT_EQ(host.texts_seen(),
              refused ? std::vector<std::string>{error_line(illegal_time)} : std::vector<std::string>{});
    EXPECT_EQ(editor.changes_made, refused ? 0 : 1);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

TEST_F(CheckTimeTest, ARefusedTimeKeepsTheEditOpenAtTheStartOfTheField) {
  open_field(field::start_time, 1, "9:5");
  host.push_key(key::enter);
  host.push_key(key::enter);  // the message
  host.push_text("09:05");    // over the refused text, from its first character
  host.push_key(key::tab);
  EXPECT_EQ(run_edit(), edit_result::stored);
  EXPECT_EQ(std::string(schedule_table.lines[1].start_time), " 9:05A");
  EXPECT_EQ(screen_text(9, 39, 7), " 9:05A ");
  EXPECT_TRUE(screen_attributes_are(9, 39, 7, attr::reverse));
}

TEST_F(CheckTimeTest, ContinueIsRefusedOnTheFirstLine) {
  EXPECT_EQ(enter_field(field::start_time, 0, "C", 1, true), edit_result::abandoned);
  EXPECT_EQ(host.texts_seen(), std::vector<std::string>{error_line(continue_on_first_line)});
  EXPECT_EQ(std::string(schedule_table.lines[0].start_time), " 1:00A");
  EXPECT_EQ(editor.changes_made, 0);
}

TEST_F(CheckTimeTest, ContinueEmptiesTheDateAndRepeatOnScreenAndInTheLine) {
  const int row = 8 + 3;
  draw_field(field::start_date, 3, attr::yellow, field_pos(field::start_date, 3), 0);
  draw_field(field::how_often, 3, attr::yellow, field_pos(field::how_often, 3), 0);
  EXPECT_EQ(screen_text(row, 50, 8), "01-02-27");

  EXPECT_EQ(enter_field(field::start_time, 3, "C5", 0, false), edit_result::stored);
  const ScheduleRecord& line = schedule_table.lines[3];
  EXPECT_EQ(std::string(line.start_time, sizeof line.start_time), std::string("C\0\0\0\0\0\0", 7));
  EXPECT_EQ(std::string(line.start_date, sizeof line.start_date), std::string(9, '\0'));
  EXPECT_EQ(std::string(line.how_often, sizeof line.how_often), std::string(3, '\0'));
  EXPECT_EQ(screen_text(row, 39, 7), "C      ");
  EXPECT_EQ(screen_text(row, 50, 8), "        ");
  EXPECT_TRUE(screen_attributes_are(row, 50, 8, attr::yellow));
  EXPECT_EQ(screen_text(row, 69, 2), "  ");
  EXPECT_TRUE(screen_attributes_are(row, 69, 2, attr::yellow));
  EXPECT_EQ(editor.changes_made, 1);
  EXPECT_EQ(editor.continuation_redraw, 0);
}

}  // namespace
