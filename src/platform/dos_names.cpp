#include "platform/dos_names.h"

#include <algorithm>

#include "platform/drive_map.h"

namespace {

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Characters a DOS directory entry may hold besides letters and digits.
bool fits_dos_name(char c) {
  if (is_ascii_letter(c) || (c >= '0' && c <= '9')) {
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

// A name DOS can look up: something before the dot, and nothing that would
// let the host read it as more than one name.
bool acceptable_part(std::string_view raw, const std::string& name) {
  if (raw.find_first_of(std::string_view{"/:\0", 3}) != std::string_view::npos) {
    return false;
  }
  if (name == "." || name == "..") {
    return true;
  }
  return !name.empty() && name.front() != '.';
}

}  // namespace

std::string trim_padded_name(std::string_view name) {
  const size_t dot = name.find('.');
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
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return upper_char(a) == upper_char(b); });
}

std::string dos_directory_text(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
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
  if (text.empty()) {
    return std::nullopt;
  }
  path.from_root = text.front() == '\\';
  while (!text.empty()) {
    const size_t end = std::min(text.find('\\'), text.size());
    const std::string_view raw = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (raw.empty()) {
      continue;
    }
    std::string name = trim_padded_name(raw);
    if (!acceptable_part(raw, name)) {
      return std::nullopt;
    }
    if (name != ".") {
      path.parts.push_back(std::move(name));
    }
  }
  return path;
}

std::optional<std::string> fcb_form(std::string_view host_name) {
  const size_t dot = host_name.find('.');
  const std::string_view base = host_name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : host_name.substr(dot + 1);
  const bool dot_without_extension = dot != std::string_view::npos && extension.empty();
  if (base.empty() || base.size() > 8 || extension.size() > 3 || dot_without_extension ||
      !std::all_of(base.begin(), base.end(), fits_dos_name) ||
      !std::all_of(extension.begin(), extension.end(), fits_dos_name)) {
    return std::nullopt;
  }
  std::string form(11, ' ');
  std::transform(base.begin(), base.end(), form.begin(), upper_char);
  std::transform(extension.begin(), extension.end(), form.begin() + 8, upper_char);
  return form;
}

std::string dos_short_name(const std::string& host_name) {
  const std::optional<std::string> form = fcb_form(host_name);
  if (!form) {
    return "";
  }
  std::string name{trim_trailing_blanks(std::string_view{*form}.substr(0, 8))};
  const std::string_view extension = trim_trailing_blanks(std::string_view{*form}.substr(8));
  if (!extension.empty()) {
    name += '.';
    name += extension;
  }
  return name;
}
