/*
 * Turns DOS path text into checked parts and brings names into the forms that comparison, display
 * and FCBs need. Paths are cut at backslashes, each component loses its padding, and only then is
 * it held against the 8.3 rules; the order matters because a blank fails those rules. Everything
 * works on the text alone.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>

namespace {

// Only a to z change, whatever the locale; bytes from 80h up stay as they are.
char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Characters a DOS directory entry may hold besides letters and digits; the
// code page's letters and signs from 80h up are taken as DOS takes them.
bool fits_dos_name(char c) {
  // The cast is needed where char is signed: there a byte such as 84h is negative and would fail
  // the comparison.
  if (is_ascii_letter(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) {
    return true;
  }
  return std::string_view{"!#$%&'()-@^_`{}~"}.find(c) != std::string_view::npos;
}

std::string_view trim_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

bool all_fit(std::string_view text) { return std::all_of(text.begin(), text.end(), fits_dos_name); }

// The views point into the name that was split and must not outlive it.
struct NameParts {
  std::string_view base;
  std::string_view extension;  // after the first dot
  bool dotted = false;
};

NameParts split_at_dot(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    return {name, {}, false};
  }
  return {name.substr(0, dot), name.substr(dot + 1), true};
}

}  // namespace

std::string trim_padded_name(std::string_view name) {
  const size_t dot = name.find('.');
  // A leading dot is left alone, so "." and ".." come through whole for parse_dos_path.
  if (dot == 0 || dot == std::string_view::npos) {
    return std::string{trim_trailing_blanks(name)};
  }
  std::string result{trim_trailing_blanks(name.substr(0, dot))};
  const std::string_view extension = trim_trailing_blanks(name.substr(dot));
  // "NAME." is NAME without an extension, as DOS reads it.
  if (extension != ".") {
    result += extension;
  }
  return result;
}

std::string dos_upper(std::string_view text) {
  std::string result{text};
  std::transform(result.begin(), result.end(), result.begin(), upper_char);
  return result;
}

bool dos_names_equal(std::string_view left, std::string_view right) {
  // Passing both ends makes names of different length unequal instead of reading past the shorter
  // one.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return upper_char(a) == upper_char(b); });
}

std::string dos_directory_text(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    // The root, with no names, gives an empty text.
    if (!text.empty()) {
      text += '\\';
    }
    text += dos_upper(name);
  }
  return text;
}

std::optional<DosPath> parse_dos_path(std::string_view text) {
  DosPath path;
  if (text.size() >= 2 && text[1] == ':') {
    if (!is_ascii_letter(text[0])) {
      return std::nullopt;
    }
    path.drive = upper_char(text[0]) - 'A';
    text.remove_prefix(2);
  }
  // A bare "C:" ends here: a drive alone is no path.
  if (text.empty()) {
    return std::nullopt;
  }
  path.from_root = text.front() == '\\';
  while (!text.empty()) {
    const size_t end = std::min(text.find('\\'), text.size());
    const std::string_view raw = text.substr(0, end);
    // The last component has no backslash behind it, so the step is capped at what is left.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Leading and doubled backslashes give empty components. "c:\jobs\\.\week" becomes drive 2,
    // from_root, and the parts "jobs" and "week", their case kept.
    if (raw.empty()) {
      continue;
    }
    std::string name = trim_padded_name(raw);
    if (name != "." && name != ".." && !is_dos_name(name)) {
      return std::nullopt;
    }
    if (name != ".") {
      path.parts.push_back(std::move(name));
    }
  }
  return path;
}

bool is_dos_name(std::string_view name) {
  const NameParts parts = split_at_dot(name);
  // "NAME." fails here, so callers with raw text trim it first.
  const bool extension_fits = !parts.dotted || (!parts.extension.empty() && parts.extension.size() <= 3);
  // A second dot is no character of the set, so it fails with the extension.
  return !parts.base.empty() && parts.base.size() <= 8 && extension_fits && all_fit(parts.base) &&
         all_fit(parts.extension);
}

std::optional<std::string> fcb_form(std::string_view name) {
  if (!is_dos_name(name)) {
    return std::nullopt;
  }
  const NameParts parts = split_at_dot(name);
  // The length test above keeps both copies inside the 11 bytes: "a.c" becomes A, seven blanks, C,
  // two blanks.
  std::string form(11, ' ');
  std::transform(parts.base.begin(), parts.base.end(), form.begin(), upper_char);
  std::transform(parts.extension.begin(), parts.extension.end(), form.begin() + 8, upper_char);
  return form;
}
