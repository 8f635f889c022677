// "kivo --history [--json] [--tail N]".
#pragma once

#include <optional>

struct HistoryOptions {
  bool json = false;
  std::optional<long> tail;  // the last N runs only
};

// The words after --history; nullopt for a wrong use.
std::optional<HistoryOptions> history_options(int count, char** words);
// Prints the history; 0, or 1 when it cannot be printed.
int show_history(const HistoryOptions& options);
