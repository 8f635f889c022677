// Text crossing between the DOS world (code page 437 bytes) and the host
// (UTF-8); the other way is utf8_from_cp437 (platform/host/cp437.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of UTF-8 text; nullopt when it is not well-formed UTF-8
// (a stray byte, an overlong form, a surrogate or a code above U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view text);
// UTF-8 text as code page 437 bytes; nullopt when it is not UTF-8 or holds a
// character beyond ASCII that the code page lacks.
std::optional<std::string> cp437_from_utf8(std::string_view text);
// Bytes of unknown origin (a job's output) as UTF-8: well-formed sequences as
// they are, every other byte as \xHH.
std::string utf8_escaped(std::string_view bytes);
