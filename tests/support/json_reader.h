// A small strict JSON reader, so that tests and fuzz targets can read back
// what the programs write for scripts: any syntax error gives nullopt.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's characters in UTF-8
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  bool has(const std::string& name) const { return members.count(name) != 0; }
  const JsonValue& operator[](const std::string& name) const { return members.at(name); }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_{text} {}

  // The one value of the whole text, blanks around it allowed.
  std::optional<JsonValue> read_document() {
    JsonValue value;
    if (!read_value(value, 0)) {
      return std::nullopt;
    }
    skip_blanks();
    return at_ == text_.size() ? std::optional<JsonValue>{std::move(value)} : std::nullopt;
  }

 private:
  static constexpr int max_depth = 64;

  void skip_blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool take(char c) {
    skip_blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool take_word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) {
      return false;
    }
    at_ += word.size();
    return true;
  }

  bool read_value(JsonValue& value, int depth) {
    skip_blanks();
    if (at_ >= text_.size() || depth > max_depth) {
      return false;
    }
    const char c = text_[at_];
    if (c == '{') {
      value.kind = JsonValue::Kind::object;
      return read_object(value, depth);
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::array;
      return read_array(value, depth);
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::string;
      return read_string(value.text);
    }
    if (take_word("null")) {
      return true;
    }
    if (take_word("true") || take_word("false")) {
      value.kind = JsonValue::Kind::boolean;
      value.boolean = c == 't';
      return true;
    }
    value.kind = JsonValue::Kind::number;
    return read_number(value.number);
  }

  bool read_object(JsonValue& value, int depth) {
    ++at_;
    if (take('}')) {
      return true;
    }
    do {
      std::string name;
      JsonValue member;
      skip_blanks();
      if (at_ >= text_.size() || text_[at_] != '"' || !read_string(name) || !take(':') ||
          !read_value(member, depth + 1) || !value.members.emplace(name, std::move(member)).second) {
        return false;
      }
    } while (take(','));
    return take('}');
  }

  bool read_array(JsonValue& value, int depth) {
    ++at_;
    if (take(']')) {
      return true;
    }
    do {
      JsonValue item;
      if (!read_value(item, depth + 1)) {
        return false;
      }
      value.items.push_back(std::move(item));
    } while (take(','));
    return take(']');
  }

  bool read_number(double& number) {
    const size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') {
      ++at_;
    }
    const size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      ++at_;
    }
    if (at_ == digits || (text_[digits] == '0' && at_ - digits > 1)) {
      return false;
    }
    number = std::strtod(std::string{text_.substr(start, at_ - start)}.c_str(), nullptr);
    return true;
  }

  static void append_utf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
      text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      text.push_back(static_cast<char>(0xC0 | code >> 6));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      text.push_back(static_cast<char>(0xE0 | code >> 12));
      text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // Raw bytes of 80h and above are refused: what velmak writes for scripts is ASCII.
  bool read_string(std::string& text) {
    ++at_;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') {
        return true;
      }
      if (c < 0x20 || c >= 0x80) {
        return false;
      }
      if (c != '\\') {
        text.push_back(static_cast<char>(c));
        continue;
      }
      if (at_ >= text_.size()) {
        return false;
      }
      const char escape = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const size_t which = simple.find(escape); which != std::string_view::npos) {
        text.push_back(meant[which]);
        continue;
      }
      if (escape != 'u' || at_ + 4 > text_.size()) {
        return false;
      }
      uint32_t code = 0;
      for (int i = 0; i < 4; ++i) {
        const auto digit = static_cast<unsigned char>(text_[at_++]);
        if (std::isxdigit(digit) == 0) {
          return false;
        }
        const uint32_t value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
        code = code << 4 | value;
      }
      if (code >= 0xD800 && code <= 0xDFFF) {
        return false;  // surrogates: nothing of code page 437 needs them
      }
      append_utf8(text, code);
    }
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
};

inline std::optional<JsonValue> parse_json(std::string_view text) { return JsonReader{text}.read_document(); }
