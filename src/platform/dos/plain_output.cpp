#include "platform/dos/plain_output.h"

#include <string>

#include "platform/host/cp437.h"
#include "platform/host/host.h"

namespace {

int line_row = -1;    // row of the line being written, -1 when none is open
int next_column = 0;  // column after the last character written on it

void emit(const std::string& text) { host().write_plain(text.data(), text.size()); }

}  // namespace

void plain_output_write(int row, int column, uint8_t character, int count) {
  std::string text;
  if (row != line_row) {
    if (line_row >= 0) {
      text += '\n';
    }
    // A message's first column is its indentation on screen, not in a shell.
    line_row = row;
    next_column = column;
  } else if (column > next_column) {
    text.append(static_cast<size_t>(column - next_column), ' ');
  } else if (column < next_column) {
    text += '\n';
  }
  // Blanking runs only pad a line; they are not worth a shell line of blanks.
  if (character == ' ' && count > 1) {
    emit(text);
    next_column = column;
    return;
  }
  // The shell reads UTF-8: a code page 437 letter goes as the character it shows.
  const std::string shown = utf8_from_cp437(std::string(1, static_cast<char>(character)));
  for (int i = 0; i < count; ++i) {
    text += shown;
  }
  next_column = column + count;
  emit(text);
}

void plain_output_end_line() {
  if (line_row >= 0) {
    emit("\n");
    line_row = -1;
  }
}

void plain_output_newline() {
  emit("\n");
  line_row = -1;
}

void plain_output_reset() {
  line_row = -1;
  next_column = 0;
}
