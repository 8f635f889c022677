// Code page 437 texts as JSON strings, for every program that prints JSON.
#pragma once

#include <string>
#include <string_view>

enum class JsonCharacters {
  utf8,   // characters beyond ASCII as UTF-8
  ascii,  // characters beyond ASCII as \u escapes of their Unicode glyphs
};

// A JSON string, quotes included, of code page 437 bytes. Control characters
// are \u00XX of the byte itself, never its screen glyph, so that a line byte
// stays visible.
std::string json_string(std::string_view cp437, JsonCharacters characters = JsonCharacters::utf8);
