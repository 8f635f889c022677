/*
 * Builds the notice line by line: what is too small and the size found, then the remedy, and last
 * the way out.
 */
#include "platform/terminal/size_notice.h"

#include "platform/dos/video.h"

namespace {

constexpr int fewest_rows = screen_rows - 1;  // the view that leaves one empty row out

const char* const taller_hint = "(in tmux, turn the status line off: tmux set status off),";

}  // namespace

std::vector<std::string> size_notice_lines(int columns, int rows, bool row_can_go) {
  const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
  std::vector<std::string> lines;
  if (columns < screen_columns) {
    lines.push_back("velmak needs at least 80 columns; this terminal has " + size + ".");
    lines.push_back("Make the window wider or the font smaller,");
  }
  // Tested apart from the width: 70 x 20 gets both pairs of complaints, while 70 x 24 gets the
  // width lines alone, even when no row can go.
  if (rows < fewest_rows) {
    lines.push_back("velmak needs at least 24 rows; this terminal has " + size + ".");
    lines.push_back("Make the window taller: 25 rows show every screen whole");
    lines.push_back(taller_hint);
  } else if (rows == fewest_rows && !row_can_go && columns >= screen_columns) {
    lines.push_back("This screen needs all 25 rows; this terminal has " + size + ".");
    lines.push_back("Make the window one row taller");
    lines.push_back(taller_hint);
  }
  // Completes the sentence the hints leave open at a comma; at 80 x 25 it is the only line.
  lines.push_back("or press Ctrl-C to end.");
  return lines;
}
