#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "schedule/schedule_table.h"

namespace {

constexpr MessageId only_1_to_31 = 46;
constexpr MessageId how_often_on_continue_line = 65;

struct HowOftenCase {
  const char* typed;
  const char* stored;  // nullptr: refused
};

using CheckHowOftenTest = ContinuedLineTest;

TEST_F(CheckHowOftenTest, RepeatsAreDaysUpTo31OrTheWildcards) {
  const HowOftenCase cases[] = {
      {"0", ""},    {"00", ""},      {" ", ""},       {"5", "05"},     {" 7", "07"},
      {"5 ", "05"}, {"31", "31"},    {"D", "D"},      {"W5", "W5"},    {"DW", "DW"},
      {"D ", "D"},  {"32", nullptr}, {"99", nullptr}, {"1D", nullptr}, {"5W", nullptr},
  };
  for (const HowOftenCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    SetUp();
    const bool refused = c.stored == nullptr;
    const int16_t result = enter_field(field::how_often, 0, c.typed, refused ? 1 : 0, refused);
    EXPECT_EQ(std::string(schedule_table.lines[0].how_often), refused ? "W" : c.stored);
    EXPECT_EQ(result, refused ? edit_result::abandoned : edit_result::stored);
    EXPECT_EQ(host.texts_seen(),
              refused ? std::vector<std::string>{error_line(only_1_to_31)} : std::vector<std::string>{});
    EXPECT_EQ(editor.changes_made, refused ? 0 : 1);
  }
}

TEST_F(CheckHowOftenTest, ARepeatOnAContinueLineEndsTheEditAndStoresNothing) {
  EXPECT_EQ(enter_field(field::how_often, 1, "5", 1, false), edit_result::stored);
  EXPECT_EQ(host.texts_seen(), std::vector<std::string>{error_line(how_often_on_continue_line)});
  EXPECT_EQ(std::string(schedule_table.lines[1].how_often, 3), std::string(3, '\0'));
  EXPECT_EQ(editor.changes_made, 0);
}

}  // namespace
