#include "runlog/log_window.h"

#include <algorithm>
#include <cstring>

#include "runlog/log_record.h"

LogWindow log_window;

namespace {

const ScheduleRecord no_entry{};

// Entries first to last (from 1) into consecutive slots from slot. The slots
// asked for are cleared first, so an entry past the end reads as empty.
void read_entries(int32_t first, int32_t last, int slot) {
  const int wanted = static_cast<int>(std::min<int32_t>(last - first + 1, log_window_slots - slot));
  if (wanted <= 0) {
    return;
  }
  std::memset(static_cast<void*>(&schedule_table.lines[slot]), 0, static_cast<size_t>(wanted) * log_record_size);
  const int32_t held = std::min<int32_t>(wanted, log_window.log_total - first + 1);
  if (log_window.log == nullptr || held <= 0) {
    return;
  }
  // Entry k lies at 150 x k; long keeps logs beyond 2 GB in reach too.
  if (std::fseek(log_window.log, static_cast<long>(log_record_size) * first, SEEK_SET) == 0) {
    const size_t got =
        std::fread(&schedule_table.lines[slot], log_record_size, static_cast<size_t>(held), log_window.log);
    static_cast<void>(got);  // a short log leaves the rest of the slots empty
  }
}

void move_slots(int from, int to, int count) {
  std::memmove(static_cast<void*>(&schedule_table.lines[to]), &schedule_table.lines[from],
               static_cast<size_t>(count) * log_record_size);
}

void place(int top, int row) {
  log_window.list_top = top;
  log_window.list_row = row;
  log_window.list_slot = top + row;
}

WindowMove one_row_from(int previous_row, int previous_slot) {
  return {ListRedraw::one_row, previous_row, previous_slot};
}

constexpr WindowMove redraw_list{ListRedraw::list, 0, 0};
constexpr WindowMove redraw_blank_list{ListRedraw::blank_and_list, 0, 0};

}  // namespace

void load_log_window(std::FILE* log, int32_t log_records) {
  log_window = LogWindow{};
  log_window.log = log;
  log_window.log_total = log != nullptr && log_records > 1 ? log_records - 1 : 0;
  log_window.log_current = log_window.log_total != 0 ? 1 : 0;
  clear_schedule_storage();
  read_entries(1, log_window_slots, 0);
}

void close_log_window() {
  if (log_window.log != nullptr) {
    std::fclose(log_window.log);
  }
  log_window = LogWindow{};
}

WindowMove window_up() {
  LogWindow& w = log_window;
  if (w.log_current == 0) {
    return {};
  }
  if (w.list_slot > 0) {
    --w.log_current;
    if (w.list_row > 0) {
      place(w.list_top, w.list_row - 1);
      return one_row_from(w.list_row + 1, w.list_slot + 1);
    }
    place(w.list_top - 1, 0);
    return redraw_list;
  }
  if (w.log_current == 1) {
    return {};
  }
  if (w.log_current > log_window_step) {
    // Back by half a window: the first half moves up to the second.
    move_slots(0, log_window_step, log_window_step);
    read_entries(w.log_current - log_window_step, w.log_current - 1, 0);
    --w.log_current;
    place(log_window_step - 1, 0);
    return redraw_list;
  }
  // Near the start the window is read again from entry 1.
  read_entries(1, log_window_slots, 0);
  --w.log_current;
  place(w.log_current - 1, 0);
  return redraw_list;
}

WindowMove window_down() {
  LogWindow& w = log_window;
  if (w.log_current >= w.log_total) {
    return {};
  }
  ++w.log_current;
  const int last_slot = log_window_slots - 1;
  const int last_row = log_list_rows - 1;
  if (w.list_slot < last_slot) {
    if (w.list_row < last_row) {
      place(w.list_top, w.list_row + 1);
      return one_row_from(w.list_row - 1, w.list_slot - 1);
    }
    place(w.list_top + 1, last_row);
    return redraw_list;
  }
  // On by half a window: the second half moves down to the first.
  move_slots(log_window_step, 0, log_window_step);
  read_entries(w.log_current, w.log_current + log_window_step - 1, log_window_step);
  place(log_window_step - last_row, last_row);
  return redraw_list;
}

WindowMove window_home() {
  LogWindow& w = log_window;
  if (w.log_current == 0) {
    return {};
  }
  w.log_current = 1;
  read_entries(1, log_window_slots, 0);
  place(0, 0);
  return redraw_blank_list;
}

WindowMove window_end() {
  LogWindow& w = log_window;
  if (w.log_current == 0) {
    return {};
  }
  const int32_t first = std::max<int32_t>(w.log_total - (log_window_slots - 1), 1);
  read_entries(first, w.log_total, 0);
  w.log_current = w.log_total;
  const int last_row = log_list_rows - 1;
  if (w.log_total <= last_row) {
    place(0, static_cast<int>(w.log_total) - 1);
  } else if (w.log_total < log_window_slots) {
    place(static_cast<int>(w.log_total) - log_list_rows, last_row);
  } else {
    place(log_window_slots - log_list_rows, last_row);
  }
  return redraw_blank_list;
}

const ScheduleRecord& window_slot(int slot) {
  return slot >= 0 && slot < log_window_slots ? schedule_table.lines[slot] : no_entry;
}
