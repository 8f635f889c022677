// Text crossing between the DOS world (code page 437 bytes) and the host (UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of UTF-8 text; nullopt when it is not well-formed UTF-8
// (a stray byte, an overlong form, a surrogate or a code above U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view text);
// Code page 437 bytes as UTF-8: ASCII as it is, 80h-FFh as the glyph the PC shows.
std::string cp437_to_utf8(std::string_view text);
// UTF-8 text as code page 437 bytes; nullopt when it is not UTF-8 or holds a
// character beyond ASCII that the code page lacks.
std::optional<std::string> utf8_to_cp437(std::string_view text);
// Bytes of unknown origin (a job's output) as UTF-8: well-formed sequences as
// they are, every other byte as \xHH.
std::string utf8_escaped(std::string_view bytes);
