#include "skdtext/write_schedule.h"

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_save.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/host/cp437.h"
#include "schedule/loaded_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "skdtext/headless.h"
#include "skdtext/message_line.h"
#include "skdtext/text_encoding.h"
#include "skdtext/text_to_table.h"

namespace {

void print_line_message(std::FILE* err, const LineMessage& message) {
  std::fprintf(err, "skdtext: LINE %d: %s\n", message.line, utf8_from_cp437(message.text).c_str());
}

void print_file_message(std::FILE* err, const std::string& text) {
  std::fprintf(err, "skdtext: %s: %s\n", trim_padded_name(screen.current_file_name).c_str(),
               message_line(text.c_str()).c_str());
}

// A file that is there already is replaced only when the editor would open it.
std::optional<MessageId> existing_file_refusal() {
  if (!resolve_existing(screen.current_file_name)) {
    return std::nullopt;
  }
  const int16_t attributes = get_file_attributes(screen.current_file_name);
  if (attributes < 0 || (attributes & attribute_read_only) != 0) {
    return msg::read_only_file;
  }
  std::FILE* file = dos_fopen(screen.current_file_name, "rb");
  const bool named = file != nullptr && schedule_header_matches(file, screen.current_file_name);
  if (file != nullptr) {
    std::fclose(file);
  }
  return named ? std::nullopt : std::optional<MessageId>(msg::not_in_correct_format);
}

// Another program's save since the file was read is kept, not written over.
bool refuse_changed_file(std::FILE* err) {
  std::fprintf(err,
               "skdtext: %s: the file changed while its new text was read (another program saved it); it is left "
               "as that save made it: look at it with skdtext and write again\n",
               trim_padded_name(screen.current_file_name).c_str());
  return false;
}

}  // namespace

int write_schedule(const std::function<std::optional<std::string>()>& read_text, std::FILE* err) {
  remember_loaded_file(screen.current_file_name);
  const std::optional<std::string> text = read_text();
  if (!text) {
    return 1;
  }
  const TextReading reading = read_schedule_text(*text);
  if (reading.bad_line != 0) {
    print_line_message(err, {reading.bad_line, reading.problem});
    return 1;
  }
  if (const std::optional<MessageId> refusal = existing_file_refusal()) {
    print_file_message(err, message_text(*refusal));
    return 1;
  }
  std::vector<LineMessage> warnings;
  if (const std::optional<LineMessage> refused = table_from_text(reading.lines, warnings)) {
    print_line_message(err, *refused);
    return 1;
  }
  for (const LineMessage& warning : warnings) {
    print_line_message(err, warning);
  }
  // The run marks stay as the text gives them, as a save outside the editor
  // keeps them, so that a schedule in the middle of its cycle comes back as it
  // was; a text of lines all due gives the editor's own bytes.
  for (size_t i = 0; i < reading.lines.size(); ++i) {
    schedule_table.lines[i].run_mark = reading.lines[i].has_run ? RunMark::has_run : RunMark::due;
  }
  // The file is written anew from its header, as a new file is.
  schedule_table.lines_deleted = 1;
  if (!save_edited_schedule(RunMarks::kept, [err] { return refuse_changed_file(err); })) {
    for (const std::string& shown : take_reported_errors()) {
      print_file_message(err, shown);
    }
    return 1;
  }
  return 0;
}
