// A program on a real terminal: tmux runs it in a detached window of 80
// columns (25 rows unless told) on a private server, so tests can type keys
// and read the screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/scratch.h"

class TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // True when a tmux program can be run.
  static bool available();

  // The window's height; 80 columns always.
  explicit TmuxSession(int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs a shell command line in the window with environment added to the
  // server's. The window stays after the command ended, to be read.
  void start(const std::string& command, const Environment& environment = {});
  // tmux key names ("Escape", "F1", "Enter", "C-c", "Up") or single characters;
  // after ESC a pause, as a person makes it, so the next key is no Alt key.
  void send_keys(const std::vector<std::string>& keys);
  // Types text character by character.
  void send_text(const std::string& text);
  // Sends bytes to the program exactly as they are, in one write.
  void send_bytes(std::string_view bytes);
  void resize(int columns, int rows);
  // From now on, what the program writes to the terminal goes to path too.
  void record_output(const std::filesystem::path& path);

  // The rows of the window as UTF-8, trailing blanks removed.
  std::vector<std::string> capture();
  // The same with the terminal's colour and attribute sequences kept.
  std::string capture_with_attributes();
  // Waits until text shows anywhere in the window or in the lines scrolled
  // off its top; false after timeout_ms.
  bool wait_for(const std::string& text, int timeout_ms = 5000);
  // The exit status once the command has ended (128 + n for signal n), nothing
  // after timeout_ms.
  std::optional<int> wait_for_exit(int timeout_ms = 5000);
  // A tmux format about the window, such as "#{cursor_x},#{cursor_y}".
  std::string query(const std::string& format);

  // A scratch directory that lives as long as the session.
  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::string tmux(const std::vector<std::string>& arguments, int* status = nullptr) const;
  std::filesystem::path exit_status_file() const { return directory_ / "exit-status"; }

  TempDirectory scratch_;
  std::filesystem::path directory_;
  std::filesystem::path socket_;
  int rows_;
  bool started_ = false;
};

// A shell word that stands for text exactly.
std::string shell_quote(const std::string& text);
// The rows one to a line, each behind a bar, for a failure message.
std::string describe_rows(const std::vector<std::string>& rows);
// A file's whole text; empty when it cannot be read.
std::string read_text(const std::filesystem::path& path);
