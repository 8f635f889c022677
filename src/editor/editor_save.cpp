#include "editor/editor_save.h"

#include <cstring>

#include "editor/editor_question.h"
#include "schedule/loaded_file.h"
#include "schedule/schedule_file.h"
#include "schedule/sort_schedule.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

bool save_edited_schedule(RunMarks run_marks, const std::function<bool()>& overwrite_changed) {
  if (!loaded_file_unchanged(chosen_file_name()) && !overwrite_changed()) {
    return false;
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
