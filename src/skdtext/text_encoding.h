// Schedule and log texts hold bytes of code page 437, as the PC screen shows
// them; outside they are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The reverse of utf8_from_cp437 (platform/host/cp437.h); nullopt for a text that is no UTF-8 or holds a character code
// page 437 has not.
std::optional<std::string> cp437_from_utf8(std::string_view text);
