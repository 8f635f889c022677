#include "screen/screen_state.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "platform/dos/video.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"

ScreenState screen;

namespace {

constexpr int base_name_length = 8;
constexpr int directory_buffer_size = 64;  // what INT 21h AH=47h may write
constexpr int current_path_row = 1;

}  // namespace

void set_current_file(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    std::snprintf(screen.current_file_name, file_name_size, "%s", message_text(msg::no_file_name));
    screen.no_file = 1;
    return;
  }
  screen.no_file = 0;
  make_display_name(name);
}

const char* chosen_file_name() { return screen.no_file != 0 ? nullptr : screen.current_file_name; }

void make_display_name(const char* name) {
  int length = 0;
  // A longer base name is cut at 8, so the padded name always fits its 12 characters.
  for (; length < base_name_length && name[length] != '\0' && name[length] != '.'; ++length) {
    screen.current_file_name[length] = to_upper(name[length]);
  }
  for (; length < base_name_length; ++length) {
    screen.current_file_name[length] = ' ';
  }
  std::memcpy(screen.current_file_name + base_name_length, ".SKD", 5);
}

void read_current_path(int count_drives) {
  screen.current_drive = static_cast<uint8_t>(get_current_drive());
  if (count_drives != 0) {
    // Selecting the drive that is already current only to learn the count.
    screen.drive_count = select_drive(screen.current_drive);
  }
  char directory[directory_buffer_size] = {};
  get_current_directory(directory, screen.current_drive);
  directory[directory_buffer_size - 1] = '\0';

  screen.current_path[0] = static_cast<char>('A' + screen.current_drive);
  screen.current_path[1] = ':';
  screen.current_path[2] = '\\';
  std::strcpy(screen.current_path + 3, directory);
  for (char* at = screen.current_path; *at != '\0'; ++at) {
    *at = to_upper(*at);
  }
  if (program.start_option == 0) {
    show_current_path(screen.current_path);
  }
}

void show_current_path(const char* path) {
  const int label_length = static_cast<int>(std::strlen(message_text(msg::current_path_label)));
  clear_cells(screen_pos(current_path_row, label_length), attr::yellow, screen_columns - label_length);
  put_message(msg::current_path_label, attr::cyan, screen_pos(current_path_row, 0));
  put_message(path, attr::yellow, screen_pos(current_path_row, label_length));
}
