#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "screen_fixture.h"

namespace {

using WindowsTest = ScreenTest;

std::string repeated(char c, int count) { return std::string(static_cast<size_t>(count), c); }

struct Rect {
  int top;
  int bottom;
  int left;
  int right;
};

bool inside(const Rect& r, int row, int column) {
  return row >= r.top && row <= r.bottom && column >= r.left && column <= r.right;
}

// Every cell in the rectangle is a cyan blank and every other cell still holds its mark.
void expect_only_blanked(const Rect& r, const std::string& label) {
  const ScreenCells cells = screen_cells();
  int wrong = 0;
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = cells[row][column];
      const bool blanked = cell.character == ' ' && cell.attribute == attr::cyan;
      const bool marked = cell.character == mark_cell.character && cell.attribute == mark_cell.attribute;
      if (inside(r, row, column) ? !blanked : !marked) {
        if (++wrong <= 3) {
          ADD_FAILURE() << label << ": cell (" << row << ", " << column << ")";
        }
      }
    }
  }
}

TEST_F(WindowsTest, MainMenuWindowWithNoFile) {
  draw_window(window::main_menu);
  EXPECT_EQ(screen_text(2, 9, 12), "   NO FILE  ");
  EXPECT_TRUE(screen_attributes_are(2, 9, 12, attr::reverse));
  EXPECT_EQ(screen_attribute(2, 8), 7);
  EXPECT_EQ(screen_attribute(2, 21), 7);

  EXPECT_EQ(screen_text(3, 0, 31), "\xc9" + repeated('\xcd', 29) + "\xbb");
  EXPECT_EQ(screen_text(19, 0, 31), "\xc8" + repeated('\xcd', 29) + "\xbc");
  for (int row = 4; row <= 18; ++row) {
    EXPECT_EQ(screen_text(row, 0, 1), "\xba") << "row " << row;
    EXPECT_EQ(screen_text(row, 30, 1), "\xba") << "row " << row;
  }
  EXPECT_TRUE(screen_attributes_are(3, 0, 31, attr::cyan));
  EXPECT_TRUE(screen_attributes_are(19, 0, 31, attr::cyan));
  EXPECT_EQ(screen_text(3, 31, 1), " ");

  EXPECT_EQ(screen_text(4, 1, 14), "      COMMANDS");
  EXPECT_EQ(screen_text(5, 1, 14), "      --------");
  EXPECT_TRUE(screen_attributes_are(4, 1, 14, attr::yellow));

  // Help box: 31 reverse cells a row, the rest of rows 21-24 blanked in cyan.
  for (int row = 21; row <= 24; ++row) {
    EXPECT_TRUE(screen_attributes_are(row, 0, 31, attr::reverse)) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 31, 49, attr::cyan)) << "row " << row;
  }
  EXPECT_EQ(screen_text(21, 0, 17), " F1 -  Help      ");
  EXPECT_EQ(screen_text(24, 0, 1), " ");
}

TEST_F(WindowsTest, MainMenuTitleIsTheCurrentFileName) {
  set_current_file("week");
  draw_window(window::main_menu);
  EXPECT_EQ(screen_text(2, 9, 12), "WEEK    .SKD");
}

struct TitleCase {
  WindowType type;
  int row;
  int column;
  MessageId title;
};

TEST_F(WindowsTest, TitlesAreCentredAboveTheFrame) {
  const TitleCase cases[] = {{2, 4, 36, 11}, {3, 4, 35, 18}, {4, 4, 35, 20},  {5, 4, 36, 22},
                             {6, 9, 24, 27}, {8, 3, 48, 6},  {10, 4, 36, 48}, {11, 4, 34, 59}};
  for (const TitleCase& c : cases) {
    video_reset();
    draw_window(c.type);
    const int length = static_cast<int>(std::strlen(message_text(c.title)));
    EXPECT_EQ(screen_text(c.row, c.column, length), message_text(c.title)) << "window " << c.type;
    EXPECT_TRUE(screen_attributes_are(c.row, c.column, length, attr::reverse)) << "window " << c.type;
    EXPECT_EQ(screen_attribute(c.row, c.column - 1), 7) << "window " << c.type;
  }
}

struct HelpBoxCase {
  WindowType type;
  int column;
  int width;
  MessageId help;
};

TEST_F(WindowsTest, HelpBoxesCoverWidthPlusOneCells) {
  const HelpBoxCase cases[] = {{2, 5, 73, 14},  {3, 5, 73, 19},  {4, 5, 73, 21}, {5, 5, 73, 23},
                               {6, 14, 45, 28}, {10, 5, 73, 71}, {11, 5, 73, 77}};
  for (const HelpBoxCase& c : cases) {
    video_reset();
    draw_window(c.type);
    for (int row = 21; row <= 24; ++row) {
      EXPECT_TRUE(screen_attributes_are(row, c.column, c.width + 1, attr::reverse)) << "window " << c.type;
      EXPECT_EQ(screen_attribute(row, c.column - 1), attr::cyan) << "window " << c.type;
      if (c.column + c.width + 1 < screen_columns) {
        EXPECT_EQ(screen_attribute(row, c.column + c.width + 1), attr::cyan) << "window " << c.type;
      }
    }
    const std::string help = message_text(c.help);
    const std::string first_line = help.substr(0, help.find('\n'));
    EXPECT_EQ(screen_text(21, c.column, static_cast<int>(first_line.size())), first_line) << "window " << c.type;
  }
}

TEST_F(WindowsTest, HeadingLinesOfTheWideWindows) {
  draw_window(window::log_viewer);
  EXPECT_EQ(screen_text(6, 6, 69), message_text(16));
  EXPECT_EQ(screen_text(7, 6, 69), message_text(17));
  EXPECT_TRUE(screen_attributes_are(6, 6, 69, attr::yellow));
  EXPECT_EQ(screen_text(5, 5, 1), "\xc9");
  EXPECT_EQ(screen_text(20, 78, 1), "\xbc");
}

TEST_F(WindowsTest, WindowsWithoutTitleOrHelpBox) {
  fill_screen_with_marks();
  draw_window(window::credit_box);
  EXPECT_EQ(screen_text(5, 40, 1), "\xc9");
  EXPECT_EQ(screen_text(11, 71, 1), "\xbc");
  EXPECT_EQ(screen_text(4, 40, 32), repeated('#', 32));
  EXPECT_EQ(screen_text(21, 0, screen_columns), repeated('#', screen_columns));
  EXPECT_EQ(screen_text(6, 41, 30), repeated('#', 30));
}

TEST_F(WindowsTest, TypeSevenAndUnknownTypesChangeNothing) {
  fill_screen_with_marks();
  for (WindowType type : {WindowType{7}, WindowType{0}, WindowType{12}, WindowType{-1}}) {
    draw_window(type);
    for (int mode : {0, 1, 2}) {
      erase_window(type, mode);
    }
  }
  expect_only_blanked(Rect{0, -1, 0, -1}, "nothing");
}

struct EraseCase {
  WindowType type;
  int mode;
  Rect area;
};

TEST_F(WindowsTest, EraseAreas) {
  const EraseCase cases[] = {
      {1, 1, {4, 18, 1, 29}},  {1, 2, {3, 19, 0, 30}},  {2, 1, {6, 19, 6, 77}},  {2, 0, {4, 20, 5, 78}},
      {3, 1, {6, 19, 6, 77}},  {4, 2, {4, 20, 5, 78}},  {5, 1, {6, 19, 6, 77}},  {6, 1, {11, 13, 16, 59}},
      {6, 2, {9, 14, 15, 60}}, {8, 1, {5, 18, 36, 71}}, {8, 2, {3, 19, 35, 72}}, {9, 1, {6, 10, 41, 70}},
      {9, 2, {4, 11, 40, 71}}, {10, 2, {4, 20, 5, 78}}, {11, 1, {6, 19, 6, 77}}, {11, 3, {4, 20, 5, 78}},
  };
  for (const EraseCase& c : cases) {
    fill_screen_with_marks();
    erase_window(c.type, c.mode);
    expect_only_blanked(c.area, "window " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
  }
}

TEST_F(WindowsTest, ErasingTheMainMenuKeepsThePathLineAndTitle) {
  show_current_path("C:\\WORK");
  draw_window(window::main_menu);
  erase_window(window::main_menu, 2);
  EXPECT_EQ(screen_text(1, 0, 22), "CURRENT PATH:  C:\\WORK");
  EXPECT_EQ(screen_text(2, 9, 12), "   NO FILE  ");
  EXPECT_EQ(screen_text(3, 0, 31), repeated(' ', 31));
}

struct ClearRectCase {
  int with_title;
  Rect area;
};

TEST_F(WindowsTest, ClearRectBlanksTheInsideOrFromTheTopRow) {
  const ClearRectCase cases[] = {{0, {11, 14, 21, 29}}, {1, {10, 14, 21, 29}}};
  for (const ClearRectCase& c : cases) {
    fill_screen_with_marks();
    clear_rect(20, 10, 30, 15, c.with_title);
    expect_only_blanked(c.area, "with_title " + std::to_string(c.with_title));
  }
}

TEST_F(WindowsTest, DrawHelpBoxTakesAText) {
  fill_screen_with_marks();
  draw_help_box("one\ntwo", screen_pos(21, 10), 5);
  EXPECT_EQ(screen_text(21, 10, 6), "one   ");
  EXPECT_EQ(screen_text(22, 10, 6), "two   ");
  for (int row = 21; row <= 24; ++row) {
    EXPECT_TRUE(screen_attributes_are(row, 10, 6, attr::reverse)) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 0, 10, attr::cyan)) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 16, 64, attr::cyan)) << "row " << row;
  }
  EXPECT_EQ(screen_text(20, 0, screen_columns), repeated('#', screen_columns));
}

TEST_F(WindowsTest, FieldHelpArea) {
  fill_screen_with_marks();
  clear_field_help();
  for (int row = 21; row <= 24; ++row) {
    EXPECT_EQ(screen_text(row, 45, 34), repeated(' ', 34)) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 45, 34, attr::reverse)) << "row " << row;
    EXPECT_EQ(screen_text(row, 44, 1), "#") << "row " << row;
    EXPECT_EQ(screen_text(row, 79, 1), "#") << "row " << row;
  }
  EXPECT_EQ(screen_text(20, 45, 34), repeated('#', 34));
}

TEST_F(WindowsTest, EditState) {
  show_edit_state(1);
  EXPECT_EQ(screen_text(19, 7, 17), "EDITING          ");
  EXPECT_TRUE(screen_attributes_are(19, 7, 17, attr::reverse));
  show_edit_state(0);
  EXPECT_EQ(screen_text(19, 7, 17), "NOT EDITING      ");
}

}  // namespace
