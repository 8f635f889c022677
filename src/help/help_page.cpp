#include "common/types.h"
#include "help/help_file.h"
#include "screen/attributes.h"
#include "screen/screen_output.h"

namespace {

constexpr uint8_t line_break = 0x0D;
constexpr int page_end = 0xFF;
constexpr uint8_t topic_end = '~';
constexpr uint8_t reverse_switch = '@';
constexpr uint8_t highlight_switch = '#';
constexpr uint8_t right_arrow_sign = '|';
constexpr uint8_t left_arrow_sign = '!';
constexpr uint8_t right_arrow = 0x1A;
constexpr uint8_t left_arrow = 0x1B;

// The page starts on the frame's top line; its text fills rows 5 to 17 and
// row 18 belongs to the paging line. Nothing is drawn outside these cells,
// however long a damaged page runs.
constexpr int first_row = 4;
constexpr int last_text_row = 17;
constexpr int first_column = 36;
constexpr int last_column = 71;
// A damaged file of any size cannot hold the viewer up: a page ends after
// 64 KiB, far beyond what the window shows.
constexpr long max_page_bytes = 65536;

long file_size(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) {
    return 0;
  }
  const long size = std::ftell(file);
  return size < 0 ? 0 : size;
}

uint8_t switch_attribute(uint8_t attribute, uint8_t switched_on) {
  return attribute == attr::green ? switched_on : attr::green;
}

uint8_t shown_character(uint8_t byte) {
  if (byte == right_arrow_sign) {
    return right_arrow;
  }
  if (byte == left_arrow_sign) {
    return left_arrow;
  }
  return byte;
}

}  // namespace

long help_page_offset(int page) {
  if (page < 0 || page >= help_page_count) {
    return -1;
  }
  const auto word = static_cast<uint16_t>(help.help_index[2 * page] | (help.help_index[2 * page + 1] << 8));
  return static_cast<int16_t>(word);
}

bool draw_help_page(std::FILE* file, int page, uint8_t& attribute) {
  bool more_pages = true;
  const long offset = help_page_offset(page);
  // An offset into the index itself or past the end of the file gives an
  // empty page rather than the index bytes or whatever the seek left.
  if (offset < help_index_size || offset >= file_size(file) || std::fseek(file, offset, SEEK_SET) != 0) {
    return more_pages;
  }
  int row = first_row;
  int column = first_column;
  for (long count = 0; count < max_page_bytes; ++count) {
    const int byte = std::fgetc(file);
    if (byte == EOF || byte == page_end) {
      break;
    }
    switch (byte) {
      case line_break:
        // The LF of the pair is skipped unread, whatever it is.
        std::fgetc(file);
        ++row;
        column = first_column;
        break;
      case topic_end:
        more_pages = false;
        break;
      case reverse_switch:
        attribute = switch_attribute(attribute, attr::reverse);
        break;
      case highlight_switch:
        attribute = switch_attribute(attribute, attr::yellow);
        break;
      default:
        if (row <= last_text_row && column <= last_column) {
          put_char(shown_character(static_cast<uint8_t>(byte)), attribute, screen_pos(row, column));
        }
        ++column;
        break;
    }
  }
  return more_pages;
}
