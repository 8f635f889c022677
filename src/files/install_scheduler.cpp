#include "files/install_scheduler.h"

#include <cstring>
#include <optional>
#include <string>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/field_table.h"
#include "files/path_prompt.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/host/install_record.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos install_text_pos = screen_pos(6, 8);
constexpr ScreenPos directory_field_pos = screen_pos(10, 35);
// The record holds 63 characters and a zero, so the field stops there.
constexpr int directory_max_length = scheduler_dir_size - 1;
constexpr ScreenPos notice_pos = screen_pos(18, 7);
constexpr const char* program_name = "VELMAK.EXE";
constexpr const char* program_fcb_name = "VELMAK  EXE";
constexpr const char* program_not_written = "ERROR -- VELMAK.EXE could not be written";
constexpr int search_buffer_size = 38;

// The notice of this window stands on the error line and blinks until ENTER.
void show_bad_pathname() {
  hide_cursor();
  put_message(msg::bad_pathname, attr::blinking_red, notice_pos);
  for (int key = get_key(0); key != key::enter; key = get_key(0)) {
    if (key == 0) {
      console_read_key();
    }
  }
  clear_cells(notice_pos, attr::yellow, static_cast<int>(std::strlen(message_text(msg::bad_pathname))));
}

// Makes the typed directory current on its drive; the directory as DOS then
// names it (drive, colon, backslash, path), or nothing when it is missing or
// too long for the record. A text without a drive letter is on the current
// drive, and a relative one is recorded whole, so that later starts and the
// resident program, whatever their own directories, find the same place.
std::optional<std::string> enter_typed_directory(const char* typed) {
  const std::string path = with_current_drive(typed);
  char directory[scheduler_dir_size] = {};
  if (!enter_directory(path.c_str()) || get_current_directory(directory, static_cast<int16_t>(path[0] - 'A')) != 0) {
    return std::nullopt;
  }
  std::string absolute = std::string{path[0], ':', '\\'} + directory;
  if (absolute.size() > static_cast<size_t>(directory_max_length)) {
    return std::nullopt;
  }
  return absolute;
}

// INT 21h AH=11h with one zeroed buffer as both the search FCB and the
// transfer area, as the installer always did: whether VELMAK.EXE is there at all.
bool program_file_listed() {
  uint8_t search[search_buffer_size] = {};
  std::memcpy(search + fcb_name, program_fcb_name, std::strlen(program_fcb_name));
  set_dta(search);
  return fcb_find_first(search) == 0;
}

// Whether VELMAK.EXE in the current directory could be opened for update. The
// running program's own file cannot be opened for writing on this host, so
// its attributes decide.
bool program_file_writable() {
  const int16_t attributes = get_file_attributes(program_name);
  return attributes >= 0 && (attributes & (attribute_read_only | attribute_directory)) == 0;
}

// Records the directory in VELMAK.EXE of the current directory; false when
// the file is missing, read-only or cannot be written, its error shown.
bool write_program_record(const std::string& directory) {
  if (!program_file_writable()) {
    show_error(program_file_listed() ? msg::program_read_only : msg::program_missing);
    return false;
  }
  const std::optional<std::string> host_path = resolve_existing(program_name);
  if (!host_path || !write_install_record(*host_path, directory).ok) {
    show_error_text(program_not_written);
    return false;
  }
  return true;
}

// One answer at the prompt, begun by a key; true once it is installed.
bool install_typed_directory(int first_key, const InstallerActions& actions) {
  // No help in this window.
  if (edit_path_text(directory_field_pos, directory_max_length, first_key, nullptr) == edit_result::abandoned) {
    show_error(msg::must_enter_directory);
    return false;
  }
  const std::optional<std::string> directory = enter_typed_directory(line_editor.edit_buffer);
  if (!directory) {
    show_bad_pathname();
    return false;
  }
  // The record is written first, so a failed write leaves the old directory in use.
  if (!write_program_record(*directory)) {
    return false;
  }
  std::memcpy(program.scheduler_dir, directory->c_str(), directory->size() + 1);
  screen.cursor_wanted = 0;
  actions.directory_installed(program.scheduler_dir);
  return true;
}

}  // namespace

void install_scheduler(const InstallerActions& actions) {
  erase_window(screen.current_window, 1);
  screen.current_window = window::installation;
  erase_window(window::installation, 1);
  draw_window(window::installation);
  put_message(msg::install_text, attr::yellow, install_text_pos);
  blank_path_field(directory_field_pos);
  screen.cursor_wanted = 1;
  for (;;) {
    const int key = get_key(directory_field_pos);
    if (key == key::escape) {
      actions.end_program();
    }
    if (key == 0) {
      console_read_key();
      beep();  // no help in this window
    } else if (accepts_key(key, KeyClass::any_character) == 0) {
      beep();
    } else if (install_typed_directory(key, actions)) {
      break;
    }
  }
  enter_directory(screen.current_path);
  erase_window(window::installation, 2);
}
