// A schedule started from the menu on a real terminal, with a resident KIVO:
// seen waiting, cancelled before its minute (and never run), then started
// again and run, its log entry going from W to F.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The line's minute on the shifted clock; each part shifts the clock so that
// it shows lead_seconds before it.
constexpr int start_hour = 10;
constexpr int start_minute = 1;
constexpr int lead_seconds = 9;

struct ShiftedDay {
  long offset_seconds = 0;  // VELMAK_CLOCK_OFFSET
  Clock::time_point start;  // when the shifted clock reaches the line's minute
  std::string date;         // the shifted day as a schedule stores it, mm-dd-yy
};

// A clock offset under which the line's minute on today's date lies lead_seconds ahead.
ShiftedDay shift_before_start() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = start_hour;
  local.tm_min = start_minute;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const std::time_t start = std::mktime(&local);
  ShiftedDay day;
  day.offset_seconds = static_cast<long>(start - now) - lead_seconds;
  day.start = Clock::now() + std::chrono::seconds(lead_seconds);
  char date[32] = {};
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", local.tm_mon + 1, local.tm_mday, (local.tm_year + 1900) % 100);
  day.date = date;
  return day;
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream file{path, std::ios::binary};
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// RUNONCE.SKD: one line that runs HELLO.BAT once at the line's minute.
void write_schedule(const VelmakScene& scene, const std::string& date) {
  std::string header(150, '\0');
  header.replace(0, 12, "RUNONCE .SKD");
  header[13] = '\x1a';
  std::string line(150, '\0');
  line[0] = 3;  // .BAT
  line.replace(2, 13, "C:\\JOBS\\HELLO");
  char time[8] = {};
  std::snprintf(time, sizeof time, "%2d:%02dA", start_hour, start_minute);
  line.replace(131, 6, time);
  line.replace(138, 8, date);
  std::ofstream{scene.drive() / "JOBS" / "RUNONCE.SKD", std::ios::binary} << header << line;
  std::ofstream{scene.drive() / "JOBS" / "HELLO.BAT", std::ios::binary} << "echo ran >> RAN.TXT\n";
}

TmuxSession::Environment shifted_environment(const VelmakScene& scene, const ShiftedDay& day) {
  TmuxSession::Environment environment = scene.environment();
  environment.emplace_back("VELMAK_CLOCK_OFFSET", std::to_string(day.offset_seconds));
  return environment;
}

// KIVO loaded again on the shifted clock, so that it and velmak agree on the minute.
bool reload_kivo(const VelmakScene& scene, const ShiftedDay& day) {
  std::string variables;
  for (const auto& [name, value] : shifted_environment(scene, day)) {
    variables += name + "=" + shell_quote(value) + " ";
  }
  const std::string kivo = shell_quote((scene.drive() / "VELMAK" / "KIVO.EXE").string());
  return std::system((variables + kivo + " -u >/dev/null 2>&1").c_str()) == 0 &&
         std::system((variables + kivo + " >/dev/null 2>&1").c_str()) == 0;
}

bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool screen_has(TmuxSession& session, const std::string& text) {
  for (const std::string& row : session.capture()) {
    if (row.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The last character inside the frame of a list row: an entry's status letter.
char status_letter(TmuxSession& session, int row) {
  const std::string text = session.capture()[static_cast<size_t>(row)];
  const size_t frame = text.rfind("║");
  const size_t letter = frame == std::string::npos ? std::string::npos : text.find_last_not_of(' ', frame - 1);
  return letter == std::string::npos ? '?' : text[letter];
}

bool row_is_highlighted(TmuxSession& session, int row, const std::string& text) {
  std::vector<std::string> rows;
  std::stringstream screen{session.capture_with_attributes()};
  for (std::string line; std::getline(screen, line);) {
    rows.push_back(line);
  }
  return static_cast<size_t>(row) < rows.size() &&
         rows[static_cast<size_t>(row)].find("\x1b[30m\x1b[47m" + text) != std::string::npos;
}

char last_log_status(const VelmakScene& scene) {
  const std::string log = read_bytes(scene.drive() / "VELMAK" / "VELMAK.LOG");
  return log.size() > 150 ? log[log.size() - 3] : '?';
}

void print_screen(TmuxSession& session) {
  for (const std::string& row : session.capture()) {
    std::fprintf(stderr, "|%s\n", row.c_str());
  }
}

// KIVO and velmak on the shifted clock, and from the menu START UP of
// RUNONCE answered Y.
bool start_runonce(const VelmakScene& scene, const ShiftedDay& day, TmuxSession& session) {
  if (!reload_kivo(scene, day)) {
    return false;
  }
  session.start(scene.velmak_command("runonce"), shifted_environment(scene, day));
  if (!session.wait_for("EDIT .SKD FILE")) {
    return false;
  }
  session.send_text("s");
  if (!session.wait_for("DO YOU WISH TO START UP THIS SCHEDULE Y/N?")) {
    return false;
  }
  session.send_text("y");
  return wait_until([&] { return !screen_has(session, "DO YOU WISH"); }, 5000);
}

// LOOK AT VELMAK.LOG from the menu: the status letters of the entries, then back to the menu.
std::string shown_statuses(TmuxSession& session, int entries) {
  session.send_text("l");
  if (!session.wait_for("TOTAL LINES: " + std::to_string(entries))) {
    print_screen(session);
    return "no log viewer";
  }
  std::string letters;
  for (int row = 8; row < 8 + entries; ++row) {
    letters += status_letter(session, row);
  }
  session.send_keys({"Escape"});
  return wait_until([&] { return !screen_has(session, "TOTAL LINES"); }, 5000) ? letters : "viewer stays";
}

void leave_velmak(TmuxSession& session) {
  session.send_keys({"Escape"});
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST(VelmakTerminal, AWaitingStartIsCancelledAndNeverRunsThenStartedAgainItRuns) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  const std::filesystem::path ran = scene.drive() / "JOBS" / "RAN.TXT";

  {
    const ShiftedDay day = shift_before_start();
    write_schedule(scene, day.date);
    TmuxSession session;
    ASSERT_TRUE(start_runonce(scene, day, session));
    session.send_text("v");
    ASSERT_TRUE(wait_until([&] { return row_is_highlighted(session, 8, "C:\\JOBS\\HELLO"); }, 5000));
    session.send_keys({"F2"});
    ASSERT_TRUE(session.wait_for("CANCEL WAITING PROCESS Y/N?"));
    session.send_text("y");
    ASSERT_TRUE(wait_until([&] { return !screen_has(session, "C:\\JOBS\\HELLO"); }, 5000));
    ASSERT_LT(Clock::now(), day.start) << "cancelled too late to tell";
    EXPECT_EQ(last_log_status(scene), 'C');

    // Past the minute: the job has not run.
    std::this_thread::sleep_until(day.start + std::chrono::seconds(3));
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_EQ(shown_statuses(session, 1), "C");
    leave_velmak(session);
  }

  {
    const ShiftedDay day = shift_before_start();
    TmuxSession session;
    ASSERT_TRUE(start_runonce(scene, day, session));
    EXPECT_EQ(shown_statuses(session, 2), "CW");
    EXPECT_TRUE(wait_until([&] { return std::filesystem::exists(ran); }, (lead_seconds + 10) * 1000))
        << "the job did not run";
    EXPECT_TRUE(wait_until([&] { return last_log_status(scene) == 'F'; }, 10000)) << "continuation did not mark it";
    EXPECT_EQ(read_bytes(ran), "ran\n");
    EXPECT_EQ(shown_statuses(session, 2), "CF");
    leave_velmak(session);
  }
}

}  // namespace
