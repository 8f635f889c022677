#include "kivo/run_history.h"

#include "kivo/capped_file.h"

bool append_history(const HistoryRecord& record) {
  CappedFile file;
  std::string error;
  return file.open(history_path(), error) && file.append(history_line(record) + "\n");
}
