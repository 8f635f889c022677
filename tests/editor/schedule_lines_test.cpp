#include "editor/schedule_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "files/file_list.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t mark_attribute = 0x4F;

using ScheduleLinesTest = EditorTest;

TEST_F(ScheduleLinesTest, LinesAreDrawnDownToTheFirstEmptyOneWithOneFieldHighlighted) {
  put_line(0, "C:\\UTIL\\BACKUP A: /S", " 9:05A", "01-02-27", "D", ProgramType::com);
  put_line(1, "C:\\BAT\\CLEANUP", "C", "", "", ProgramType::bat);
  put_line(3, "C:\\NEVER\\SHOWN", " 1:00P", "01-02-27", "");  // after the empty line 2
  editor.current_line = 1;
  fill_marks();
  draw_schedule_lines(0, field::start_date);

  EXPECT_EQ(screen_text(8, 6, 20), "C:\\UTIL\\BACKUP A: /S");
  EXPECT_EQ(screen_text(8, 39, 6), " 9:05A");
  EXPECT_EQ(screen_text(8, 50, 9), "01-02-27 ");
  EXPECT_TRUE(screen_attributes_are(8, 50, 9, attr::reverse));
  EXPECT_TRUE(screen_attributes_are(8, 39, 6, attr::yellow));
  EXPECT_EQ(screen_text(8, 69, 1), "D");
  EXPECT_EQ(screen_text(9, 6, 14), "C:\\BAT\\CLEANUP");
  EXPECT_EQ(screen_text(9, 39, 1), "C");
  // Rows 8 to 19 are blanked from column 6 to 77, the rest is left alone.
  EXPECT_EQ(screen_text(10, 6, 72), std::string(72, ' '));
  EXPECT_TRUE(screen_attributes_are(19, 6, 72, attr::cyan));
  EXPECT_EQ(screen_attribute(19, 78), mark_attribute);
  EXPECT_EQ(screen_attribute(20, 6), mark_attribute);
  // The type of the editor's current line, and the help of the highlighted field.
  EXPECT_EQ(screen_text(4, 5, 4), ".BAT");
  EXPECT_EQ(screen_text(21, 45, 24), "0 - 9 to begin editing  ");
  EXPECT_EQ(screen_text(22, 45, 34), "LEGAL FORMAT: mm-dd-yy" + std::string(12, ' '));
}

TEST_F(ScheduleLinesTest, AnEmptyScheduleShowsOnlyTheHighlightedCommandCell) {
  fill_marks();
  draw_schedule_lines(0, field::command);
  EXPECT_EQ(screen_text(8, 6, 31), std::string(31, ' '));
  EXPECT_TRUE(screen_attributes_are(8, 6, 31, attr::reverse));
  EXPECT_EQ(screen_attribute(8, 37), attr::cyan);
  EXPECT_EQ(screen_text(4, 5, 4), "    ");
}

TEST_F(ScheduleLinesTest, WithoutAHighlightOutsideTheEditorNoHelpIsWritten) {
  screen.current_window = window::start_up;
  put_line(0, "C:\\UTIL\\BACKUP", " 9:05A", "01-02-27", "D");
  fill_marks();
  draw_schedule_lines(-1, -1);
  EXPECT_TRUE(screen_attributes_are(8, 6, 14, attr::yellow));
  EXPECT_TRUE(screen_attributes_are(8, 39, 6, attr::yellow));
  EXPECT_EQ(screen_text(21, 45, 1), "#");
}

TEST_F(ScheduleLinesTest, TheFileListShowsSevenNamesARow) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  for (int i = 0; i < 9; ++i) {
    std::memset(file_list_slot(i), 0, file_slot_size);
    std::memcpy(file_list_slot(i), (std::string(names[i]) + "       ").c_str(), file_name_characters);
  }
  fill_marks();
  draw_file_list(7, 9);
  EXPECT_EQ(screen_text(8, 7, 8), "A       ");
  EXPECT_EQ(screen_attribute(8, 7), attr::yellow);
  EXPECT_EQ(screen_text(8, 67, 1), "G");
  EXPECT_EQ(screen_text(9, 7, 1), "H");
  EXPECT_TRUE(screen_attributes_are(9, 7, 8, attr::reverse));
  EXPECT_EQ(screen_text(9, 17, 1), "I");
  EXPECT_EQ(screen_attribute(9, 17), attr::yellow);
  EXPECT_EQ(screen_text(10, 6, 72), std::string(72, ' '));
  EXPECT_TRUE(screen_attributes_are(7, 6, 72, attr::cyan));
  EXPECT_EQ(screen_attribute(20, 6), mark_attribute);
  EXPECT_EQ(screen_attribute(7, 5), mark_attribute);
}

}  // namespace
