#include "platform/dos/host_names.h"

#include <cstdint>

#include "platform/dos/dos_names.h"
#include "platform/host/cp437.h"
#include "platform/host/utf8_text.h"

namespace {

constexpr size_t alias_letters = 3;
constexpr size_t alias_check_length = 4;
constexpr size_t extension_length = 3;

// The characters of a host name: a name that is no UTF-8 counts by its ASCII bytes.
std::u32string characters_of(std::string_view text) {
  if (std::optional<std::u32string> characters = decode_utf8(text)) {
    return *characters;
  }
  std::u32string characters;
  for (const char c : text) {
    if (static_cast<uint8_t>(c) < 0x80) {
      characters += static_cast<char32_t>(c);
    }
  }
  return characters;
}

// Up to count characters of text that a DOS name may hold, upper case; the
// rest (blanks, dots, characters code page 437 lacks) are passed over.
std::string dos_letters(std::string_view text, size_t count) {
  std::string letters;
  for (const char32_t character : characters_of(text)) {
    if (letters.size() == count) {
      break;
    }
    std::string one;
    if (character < 0x80) {
      one = dos_upper(std::string(1, static_cast<char>(character)));
    } else if (const std::optional<uint8_t> code = cp437_from_unicode(character); code && *code >= 0x80) {
      one = std::string(1, static_cast<char>(*code));
    }
    if (!one.empty() && is_dos_name(one)) {
      letters += one;
    }
  }
  return letters;
}

// FNV-1a over the name's bytes: fixed for good, whatever the host.
uint32_t name_check(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return hash;
}

std::string check_characters(uint32_t check) {
  static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text(alias_check_length, '0');
  for (size_t i = alias_check_length; i-- > 0;) {
    text[i] = digits[check % 36];
    check /= 36;
  }
  return text;
}

}  // namespace

std::optional<std::string> exact_dos_name(std::string_view host_name) {
  std::optional<std::string> name = cp437_from_utf8(host_name);
  if (!name || !is_dos_name(*name)) {
    return std::nullopt;
  }
  return name;
}

std::string dos_alias(std::string_view host_name) {
  // A leading dot marks a hidden name, not an extension.
  const size_t dot = host_name.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = has_extension ? host_name.substr(0, dot) : host_name;
  std::string alias = dos_letters(stem, alias_letters) + "~" + check_characters(name_check(host_name));
  if (has_extension) {
    const std::string extension = dos_letters(host_name.substr(dot + 1), extension_length);
    if (!extension.empty()) {
      alias += "." + extension;
    }
  }
  return alias;
}

DosEntryName dos_entry_name(std::string_view host_name) {
  if (const std::optional<std::string> exact = exact_dos_name(host_name)) {
    return {dos_upper(*exact), false};
  }
  return {dos_alias(host_name), true};
}

std::string host_spelling(std::string_view dos_name) { return utf8_from_cp437(dos_name); }
