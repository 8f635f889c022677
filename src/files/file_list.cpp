#include "files/file_list.h"

#include <cstring>

#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/screen_output.h"

ChooserState chooser;

static_assert(max_listed_files * file_slot_size <= schedule_storage_size);

namespace {

constexpr int first_blanked_row = 7;
constexpr int last_blanked_row = 19;
constexpr int blanked_column = 6;
constexpr int blanked_cells = 72;
constexpr int first_name_row = 8;
constexpr int first_name_column = 7;
constexpr int name_spacing = 10;

}  // namespace

char* file_list_slot(int index) {
  return reinterpret_cast<char*>(schedule_storage()) + static_cast<size_t>(index) * file_slot_size;
}

void draw_file_list(int highlighted, int count) {
  for (int row = first_blanked_row; row <= last_blanked_row; ++row) {
    clear_cells(screen_pos(row, blanked_column), attr::cyan, blanked_cells);
  }
  for (int i = 0; i < max_listed_files && i < count; ++i) {
    draw_file_name(i, i == highlighted ? attr::reverse : attr::yellow);
  }
}

void draw_file_name(int index, uint8_t attribute) {
  // The slot's own zeros end the name; a full slot is cut at its last byte.
  char name[file_slot_size + 1] = {};
  std::memcpy(name, file_list_slot(index), file_slot_size);
  const ScreenPos pos =
      screen_pos(first_name_row + index / files_per_row, first_name_column + name_spacing * (index % files_per_row));
  put_message(name, attribute, pos);
}
