// PC text-mode attribute bytes used by the screens.
#pragma once

#include <cstdint>

namespace attr {
constexpr uint8_t green = 2;      // version line, credit lines, help text
constexpr uint8_t cyan = 3;       // frames, blanking
constexpr uint8_t grey = 7;       // start-up clear, clock line
constexpr uint8_t red = 12;       // errors
constexpr uint8_t yellow = 14;    // headings, unselected items
constexpr uint8_t reverse = 112;  // titles, selections, help boxes
constexpr uint8_t blinking_yellow = 0x8E;
constexpr uint8_t blinking_red = 140;  // notices
}  // namespace attr
