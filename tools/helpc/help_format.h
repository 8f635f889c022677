// The layout of VELMAK.HLP as the help viewer reads it.
#pragma once

#include <cstdint>

namespace helpc {

constexpr int page_count = 50;
constexpr int index_size = 2 * page_count;
// Pages 0 to 4 (introduction and general pages) lead on to a topic.
constexpr int general_page_count = 5;
constexpr int line_width = 36;
constexpr int max_lines = 13;
// Offsets are read as signed 16-bit words.
constexpr int max_page_offset = 32767;

constexpr uint8_t page_end = 0xFF;
constexpr char topic_end = '~';
constexpr char reverse_switch = '@';
constexpr char highlight_switch = '#';

}  // namespace helpc
