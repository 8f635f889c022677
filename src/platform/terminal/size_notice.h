// What the terminal shows instead of the screen while it is too small: what
// is short, the real minimum, and how to get it.
#pragma once

#include <string>
#include <vector>

// columns, rows: the terminal's size. row_can_go: on 24 rows, whether the
// screen shown has a row of nothing that its view may leave out.
std::vector<std::string> size_notice_lines(int columns, int rows, bool row_can_go);
