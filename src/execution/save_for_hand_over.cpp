#include "execution/save_for_hand_over.h"

#include "schedule/schedule_file.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

namespace {

constexpr char not_saved[] = "SCHEDULE FILE CANNOT BE WRITTEN, NOTHING HANDED OVER ";

}  // namespace

bool save_for_hand_over() {
  if (save_schedule(chosen_file_name(), RunMarks::kept)) {
    return true;
  }
  show_error_text(not_saved);
  return false;
}
