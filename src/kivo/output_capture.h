// What a started program writes on its standard output and error: read from a
// pipe as it comes (by the program's relay, output_relay.h) and logged a line
// at a time under the program's source.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kivo/kivo_log.h"

class OutputCapture {
 public:
  // A longer line is logged in pieces of this size, each but the last marked.
  static constexpr size_t max_line_bytes = 4096;

  OutputCapture() = default;
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // A new pipe for the program of that source: its write end for the program
  // (the caller closes it once the program has it), or -1 with error set.
  int open(std::string source, std::string& error);
  // The read end while open, for the caller's poll; -1 otherwise.
  int fd() const { return fd_; }
  // Logs the whole lines of what can be read now. At the end of the output
  // (every writer closed) the last partial line is logged and the pipe closed.
  void read_available(KivoLog& log);
  // Once the program has ended: what is in the pipe by now, then the partial
  // line; the pipe stays open for what a process it left behind writes later.
  void read_now(KivoLog& log);
  // The last lines logged, as logged, oldest first.
  static constexpr size_t kept_lines = 20;
  const std::deque<std::string>& last_lines() const { return last_lines_; }

 private:
  // false at the end of the output or on an error, with the pipe closed.
  bool read_some(KivoLog& log, size_t most);
  void take(std::string_view bytes, KivoLog& log);
  void log_partial(KivoLog& log);
  void log_lines(const std::vector<std::string>& lines, KivoLog& log);
  void close_pipe(KivoLog& log);

  int fd_ = -1;
  std::string source_;
  std::string partial_;
  std::vector<char> buffer_;
  std::deque<std::string> last_lines_;
};
