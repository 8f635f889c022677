#include "files/check_schedule_file.h"

#include "common/types.h"
#include "files/file_list.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/loaded_file.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

namespace {

constexpr ScreenPos file_name_pos = screen_pos(2, 9);

// The message, then no file is current any more.
int16_t refuse(MessageId id, std::FILE* stream) {
  if (program.start_option == 0) {
    clear_cells(screen_pos(19, 7), attr::cyan, 50);
  }
  show_error(id);
  std::fclose(stream);
  set_current_file(nullptr);
  return 0;
}

}  // namespace

int16_t check_schedule_file(std::FILE* stream) {
  if (stream == nullptr) {
    show_error(program.start_option != 0 ? msg::file_must_exist : msg::error_in_opening_file);
    set_current_file(nullptr);
    return 0;
  }
  // Attributes that cannot be read count as read-only.
  const int16_t attributes = get_file_attributes(screen.current_file_name);
  if (attributes < 0 || (attributes & attribute_read_only) != 0) {
    return refuse(msg::read_only_file, stream);
  }
  if (!schedule_header_matches(stream, screen.current_file_name)) {
    return refuse(msg::not_in_correct_format, stream);
  }
  screen.no_file = 0;
  if (program.start_option == 0) {
    put_message(screen.current_file_name, attr::reverse, file_name_pos);
  }
  // The header alone: a file without lines, which START UP cannot start.
  if (schedule_file_records(screen.current_file_name) <= 1 && chooser.chooser_caller_window == window::start_up) {
    schedule_table.line_count = 0;
    std::fclose(stream);
    show_error(msg::blank_file);
    return 2;
  }
  clear_schedule_storage();
  load_schedule(screen.current_file_name);
  remember_loaded_file(screen.current_file_name);
  std::fclose(stream);
  return 1;
}
