#include "platform/terminal/blank_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row from text: each character a cell, "." a blank of the other attribute.
std::array<Cell, screen_columns> row_of(const std::string& text) {
  std::array<Cell, screen_columns> row{};
  for (int column = 0; column < screen_columns; ++column) {
    const char shown = column < static_cast<int>(text.size()) ? text[static_cast<size_t>(column)] : 'x';
    row[static_cast<size_t>(column)] =
        Cell{static_cast<uint8_t>(shown == '.' ? ' ' : shown), static_cast<uint8_t>(shown == '.' ? 0x70 : 0x0E)};
  }
  return row;
}

TEST(BlankRuns, ThreeBlanksOfOneAttributeInARowMakeARun) {
  const struct {
    const char* row;
    int column;
    bool in_run;
  } cases[] = {
      {"a b", 1, false},    {"a  b", 1, false}, {"a   b", 1, true},  {"a   b", 3, true}, {"   b", 0, true},
      {"a ...b", 1, false}, {"a...b", 2, true}, {"a . b", 2, false}, {"abc", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.row} + " at " + std::to_string(c.column));
    EXPECT_EQ(in_blank_run(row_of(c.row), c.column), c.in_run);
  }
  std::array<Cell, screen_columns> blanks{};
  blanks.fill(Cell{' ', 0x03});
  EXPECT_TRUE(in_blank_run(blanks, screen_columns - 1)) << "a run to the row's end";
}

}  // namespace
