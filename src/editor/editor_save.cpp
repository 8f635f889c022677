#include "editor/editor_save.h"

#include "schedule/schedule_file.h"
#include "schedule/sort_schedule.h"
#include "screen/prompts.h"

namespace {

constexpr MessageId write_failed = 50;

}  // namespace

bool save_edited_schedule() {
  sort_schedule();
  if (save_schedule()) {
    return true;
  }
  show_error(write_failed);
  return false;
}
