// Schedule and log texts hold bytes of code page 437, as the PC screen shows
// them; outside they are UTF-8 (platform/host/utf8_text.h).
#pragma once

#include <string>
#include <string_view>

// A JSON string, quotes included, of code page 437 bytes.
std::string json_string(std::string_view bytes);
