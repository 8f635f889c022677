#include "editor/editor_save.h"

#include "schedule/schedule_file.h"
#include "schedule/sort_schedule.h"
#include "screen/prompts.h"

bool save_edited_schedule() {
  sort_schedule();
  if (save_schedule()) {
    return true;
  }
  show_error_text(save_failed_text);
  return false;
}
