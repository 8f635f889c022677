#include "editor/editor_save.h"

#include <cstring>

#include "editor/editor_question.h"
#include "schedule/loaded_file.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

bool save_edited_schedule(RunMarks run_marks, const std::function<bool()>& overwrite_changed) {
  const FileIdentity on_disk = identify_schedule_file(chosen_file_name());
  if (on_disk != loaded_file.identity) {
    if (!overwrite_changed()) {
      return false;
    }
    // A file that has gone has no lines past the tenth to keep: it is written
    // anew, as after a deletion.
    if (!on_disk.stamp) {
      schedule_table.lines_deleted = 1;
    }
  }
  sort_schedule();
  if (save_schedule(chosen_file_name(), run_marks)) {
    remember_loaded_file(chosen_file_name());
    return true;
  }
  show_error_text(save_failed_text);
  return false;
}

bool overwrite_changed_file() {
  const bool yes = answered_yes(msg::overwrite_question, attr::red);
  clear_question(static_cast<int>(std::strlen(message_text(msg::overwrite_question))));
  return yes;
}
