#include "platform/terminal/blank_runs.h"

#include <cstdint>

namespace {

// Shorter runs cost curses less to write than to erase.
constexpr int shortest_erased_run = 3;

}  // namespace

bool in_blank_run(const std::array<Cell, screen_columns>& row, int column) {
  if (row[column].character != ' ') {
    return false;
  }
  const uint8_t attribute = row[column].attribute;
  const auto same = [&](int index) { return row[index].character == ' ' && row[index].attribute == attribute; };
  int first = column;
  while (first > 0 && same(first - 1)) {
    --first;
  }
  int last = column;
  while (last + 1 < screen_columns && same(last + 1)) {
    ++last;
  }
  return last - first + 1 >= shortest_erased_run;
}
