#include "skdtext/text_to_table.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "schedule/schedule_table.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "skdtext/headless.h"
#include "skdtext/message_line.h"

namespace {

constexpr const char* field_names[field::count] = {"COMMAND LINE", "START TIME", "START DATE", "HOW OFTEN"};

std::string shown_character(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < ' ' || code == 0x7F) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02Xh", code);
    return std::string("CHARACTER ") + hex;
  }
  return std::string("\"") + c + "\"";
}

// line_editor.edit_buffer as the field editor hands it to the check after the text was
// typed: upper case, trailing blanks removed. A key the field refuses (the
// editor rings the bell and drops it) refuses the line: nothing typed is lost.
std::optional<std::string> type_into_field(const std::string& text, int16_t field_number) {
  const FieldSpec& entry = field_table[field_number];
  std::string typed;
  for (const char c : text) {
    const int key = to_upper(static_cast<uint8_t>(c));
    if (accepts_key(key, entry.key_class) == 0) {
      return std::string(field_names[field_number]) + ": " + shown_character(c) + " CANNOT BE TYPED THERE";
    }
    typed += static_cast<char>(key);
  }
  if (typed.size() > static_cast<size_t>(entry.max_length)) {
    return std::string(field_names[field_number]) + ": LONGER THAN " + std::to_string(entry.max_length) + " CHARACTERS";
  }
  typed.erase(typed.find_last_not_of(' ') + 1);
  std::memset(line_editor.edit_buffer, 0, edit_buffer_size);
  std::memcpy(line_editor.edit_buffer, typed.data(), typed.size());
  return std::nullopt;
}

// Types the text into the field and runs its check; the refusal, if any.
std::optional<std::string> enter_field(const std::string& text, int16_t field_number, int line,
                                       std::vector<LineMessage>& warnings) {
  if (std::optional<std::string> refused = type_into_field(text, field_number)) {
    return refused;
  }
  take_reported_errors();
  const int16_t result = field_table[field_number].check();
  const std::vector<std::string> shown = take_reported_errors();
  if (result == 1) {
    for (const std::string& text_shown : shown) {
      // A check that ends the edit with any other message has stored nothing.
      if (text_shown != message_line(msg::date_has_passed)) {
        return text_shown;
      }
      warnings.push_back({line, text_shown});
    }
    return std::nullopt;
  }
  if (result == 2) {
    std::string refusal = shown.empty() ? std::string() : shown.front();
    // The command as the check expanded it, as the editor shows it in the field.
    return refusal + " (" + line_editor.edit_buffer + ")";
  }
  return message_line(result);
}

// A stored time's separator is the country's at the time it was typed; the
// text keeps it, and so does the check when the text is typed again.
char time_separator_of(const std::string& time) { return time.find('.') != std::string::npos ? '.' : ':'; }

std::optional<std::string> enter_line(const TextLine& text, std::vector<LineMessage>& warnings) {
  if (std::optional<std::string> refused = enter_field(text.command, field::command, text.number, warnings)) {
    return refused;
  }
  if (text.time.empty()) {
    return message_line(msg::incomplete_line);
  }
  country_settings.time_separator = time_separator_of(text.time);
  if (std::optional<std::string> refused = enter_field(text.time, field::start_time, text.number, warnings)) {
    return refused;
  }
  const bool continues = is_continue_line(schedule_table.lines[editor.current_line]);
  if (text.date.empty() && !continues) {
    return message_line(msg::incomplete_line);
  }
  if (!text.date.empty()) {
    if (std::optional<std::string> refused = enter_field(text.date, field::start_date, text.number, warnings)) {
      return refused;
    }
  }
  if (!text.how_often.empty()) {
    return enter_field(text.how_often, field::how_often, text.number, warnings);
  }
  return std::nullopt;
}

}  // namespace

std::optional<LineMessage> table_from_text(const std::vector<TextLine>& lines, std::vector<LineMessage>& warnings) {
  schedule_table = ScheduleTable{};
  // The stored forms are month first; "." is a separator some countries store.
  country_settings = CountrySettings{};
  country_settings.date_separator = '.';
  for (const TextLine& line : lines) {
    editor.current_line = table_line_count();
    editor.current_field = field::command;
    if (std::optional<std::string> refused = enter_line(line, warnings)) {
      return LineMessage{line.number, *refused};
    }
  }
  return std::nullopt;
}
