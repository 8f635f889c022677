// The 26-entry window under long runs of moves: whatever the keys, it holds
// consecutive entries read from their own places, with the highlighted one on a list row.
#include "runlog/log_window.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "log_viewer_fixture.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_map.h"
#include "runlog/run_log.h"

namespace {

std::string held_command(int slot) { return window_slot(slot).command_text; }

std::string expected_command(int32_t entry, int32_t total) {
  return entry >= 1 && entry <= total ? "C:\\JOBS\\PROG" + std::to_string(entry) : "";
}

// The window's invariants, as a text naming the first one broken ("" when all hold).
std::string broken_invariant(int32_t total) {
  const LogWindow& w = log_window;
  if (w.list_slot != w.list_top + w.list_row || w.list_row < 0 || w.list_row >= log_list_rows || w.list_top < 0 ||
      w.list_top + log_list_rows > log_window_slots) {
    return "positions top " + std::to_string(w.list_top) + " row " + std::to_string(w.list_row) + " slot " +
           std::to_string(w.list_slot);
  }
  for (int slot = 0; slot < log_window_slots; ++slot) {
    const int32_t entry = w.log_current - w.list_slot + slot;
    // Slots past the last entry are empty; slots before entry 1 cannot exist.
    if (entry < 1 || held_command(slot) != expected_command(entry, total)) {
      return "slot " + std::to_string(slot) + " holds '" + held_command(slot) + "', not entry " + std::to_string(entry);
    }
  }
  return "";
}

class LogWindowTest : public LogViewerTest {
 protected:
  void open_window() {
    drive_map_change_directory("C:\\VELMAK");
    drive_map_set_current_drive(2);
    load_log_window(dos_fopen("VELMAK  .LOG", "rb"), log_records());
  }
};

TEST_F(LogWindowTest, RandomMovesKeepConsecutiveEntriesAroundTheHighlight) {
  const int32_t sizes[] = {1, 2, 9, 10, 11, 13, 14, 25, 26, 27, 39, 40, 41, 100};
  std::mt19937 random(20240611);
  for (const int32_t total : sizes) {
    restart();
    write_log(total);
    open_window();
    int32_t expected_current = 1;
    std::string keys;
    // Runs of one key, long enough to cross the window's ends.
    for (int run = 0; run < 120; ++run) {
      const int choice = static_cast<int>(random() % 10);
      const int repeats = choice < 2 ? 1 : 1 + static_cast<int>(random() % 30);
      for (int i = 0; i < repeats; ++i) {
        if (choice == 0) {
          window_home();
          expected_current = 1;
          keys += 'H';
        } else if (choice == 1) {
          window_end();
          expected_current = total;
          keys += 'E';
        } else if (choice < 6) {
          window_up();
          expected_current = std::max(expected_current - 1, 1);
          keys += 'U';
        } else {
          window_down();
          expected_current = std::min(expected_current + 1, total);
          keys += 'D';
        }
        ASSERT_EQ(log_window.log_current, expected_current) << total << " entries after " << keys;
        ASSERT_EQ(broken_invariant(total), "") << total << " entries after " << keys;
      }
    }
  }
}

}  // namespace
