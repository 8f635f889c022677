#include "terminal/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/program_runner.h"

namespace {

constexpr const char* session_name = "velmak-test";
constexpr int window_columns = 80;
constexpr auto poll_interval = std::chrono::milliseconds(30);
// Longer than velmak's ESC wait.
constexpr auto escape_pause = std::chrono::milliseconds(150);

// Runs argv with stdout and stderr together; returns the output.
std::string run(const std::vector<std::string>& argv, int* status) {
  // A test run inside someone's tmux must not talk to that server.
  const Outcome outcome = run_program(argv, environment_without({"TMUX="}), {});
  if (status != nullptr) {
    *status = outcome.status;
  }
  return outcome.output;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream{text};
  std::string line;
  while (std::getline(stream, line)) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (const char character : text) {
    if (character == '\'') {
      quoted += "'\\''";
    } else {
      quoted += character;
    }
  }
  return quoted + "'";
}

std::string describe_rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += "|" + row + "\n";
  }
  return text;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream file{path};
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TmuxSession::available() {
  int status = -1;
  run({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(int rows) : rows_(rows) {
  directory_ = scratch_.path();
  socket_ = directory_ / "socket";
}

namespace {

// The session id of a process, or 0 when it cannot be read.
pid_t session_of(pid_t pid) {
  const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  const size_t end_of_name = stat.rfind(')');
  if (end_of_name == std::string::npos) {
    return 0;
  }
  std::istringstream fields{stat.substr(end_of_name + 1)};
  std::string state;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  fields >> state >> parent >> group >> session;
  return fields ? session : 0;
}

// Everything still running on the pane's terminal ends here. Left to the
// hang-up alone, a sanitizer build's leak check at exit can spin for good once
// its terminal is gone, and the processes would load the rest of the run.
void kill_terminal_session(pid_t leader) {
  if (leader <= 1) {
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    if (session_of(pid) == leader) {
      kill(pid, SIGKILL);
    }
  }
}

}  // namespace

TmuxSession::~TmuxSession() {
  if (started_) {
    if (query("#{pane_dead}") != "1") {
      kill_terminal_session(static_cast<pid_t>(std::atol(query("#{pane_pid}").c_str())));
    }
    tmux({"kill-server"});
  }
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, int* status) const {
  std::vector<std::string> argv = {"tmux", "-S", socket_.string(), "-f", (directory_ / "tmux.conf").string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv, status);
}

void TmuxSession::start(const std::string& command, const Environment& environment) {
  {
    // No status line, so the window is the whole terminal; a dead pane stays
    // readable. tmux's own terminal type where the system describes it.
    int known = -1;
    run({"infocmp", "tmux-256color"}, &known);
    const char* terminal_type = known == 0 ? "tmux-256color" : "screen";
    std::ofstream config{directory_ / "tmux.conf"};
    config << "set -g status off\n"
           << "set -g remain-on-exit on\n"
           << "set -g default-size " << window_columns << "x" << rows_ << "\n"
           << "set -g default-terminal " << terminal_type << "\n";
  }
  std::vector<std::string> arguments = {
      "new-session", "-d", "-s", session_name, "-x", std::to_string(window_columns), "-y", std::to_string(rows_)};
  for (const auto& [name, value] : environment) {
    arguments.push_back("-e");
    arguments.push_back(name + "=" + value);
  }
  // tmux 3.3 does not always keep a dead pane's exit status: the shell writes it
  // down, and outlives a Ctrl-C that the terminal sends to the whole group.
  arguments.push_back("trap : INT; sh -c " + shell_quote(command) + "; echo $? > " +
                      shell_quote(exit_status_file().string()));
  int status = -1;
  const std::string output = tmux(arguments, &status);
  if (status != 0) {
    throw std::runtime_error("tmux new-session failed: " + output);
  }
  started_ = true;
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", session_name};
  for (const std::string& key : keys) {
    arguments.push_back(key);
    // As a person presses it: a key soon after ESC would be Alt and that key.
    if (key == "Escape") {
      tmux(arguments);
      arguments.resize(3);
      std::this_thread::sleep_for(escape_pause);
    }
  }
  if (arguments.size() > 3) {
    tmux(arguments);
  }
}

void TmuxSession::send_text(const std::string& text) { tmux({"send-keys", "-t", session_name, "-l", text}); }

void TmuxSession::send_bytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", session_name, "-H"};
  for (const char byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    arguments.emplace_back(hex);
  }
  tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
  rows_ = rows;
  tmux({"resize-window", "-t", session_name, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::record_output(const std::filesystem::path& path) {
  tmux({"pipe-pane", "-O", "-t", session_name, "cat > " + shell_quote(path.string())});
}

std::vector<std::string> TmuxSession::capture() {
  std::vector<std::string> lines = split_lines(tmux({"capture-pane", "-p", "-t", session_name}));
  lines.resize(static_cast<size_t>(rows_));
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of(' ') + 1);
  }
  return lines;
}

std::string TmuxSession::capture_with_attributes() { return tmux({"capture-pane", "-p", "-e", "-t", session_name}); }

bool TmuxSession::wait_for(const std::string& text, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    // tmux scrolls a line off when the command ends, so the history counts too;
    // a long line wrapped by the window is read as one.
    if (tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", session_name}).find(text) != std::string::npos) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(poll_interval);
  }
}

std::optional<int> TmuxSession::wait_for_exit(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (query("#{pane_dead}") != "1") {
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(poll_interval);
  }
  std::ifstream file{exit_status_file()};
  int status = 0;
  if (!(file >> status)) {
    return std::nullopt;
  }
  return status;
}

std::string TmuxSession::query(const std::string& format) {
  std::string answer = tmux({"display-message", "-p", "-t", session_name, format});
  while (!answer.empty() && answer.back() == '\n') {
    answer.pop_back();
  }
  return answer;
}
