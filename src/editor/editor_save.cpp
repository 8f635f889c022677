#include "editor/editor_save.h"

#include "schedule/schedule_file.h"
#include "schedule/sort_schedule.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

bool save_edited_schedule(RunMarks run_marks) {
  sort_schedule();
  if (save_schedule(chosen_file_name(), run_marks)) {
    return true;
  }
  show_error_text(save_failed_text);
  return false;
}
