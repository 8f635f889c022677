// kivo.log with the real kivo: every line stamped and named for where it came
// from, the programs' own lines included; the ends of jobs; the cap; SIGHUP.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kivo/kivo_log.h"
#include "kivo_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::regex stamped_line{R"(^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})([+-])(\d\d):(\d\d) )"
                              R"((kivo|job \d+|velmak \d+): .*$)"};

// A batch line of the test's own: C:\JOBS\NAME.BAT through COMMAND.COM.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in{text};
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The texts of the lines from that source, in order.
std::vector<std::string> lines_from(const std::string& log, const std::string& source) {
  std::vector<std::string> texts;
  const std::string mark = " " + source + ": ";
  for (const std::string& line : lines_of(log)) {
    const size_t at = line.find(mark);
    if (at != std::string::npos) {
      texts.push_back(line.substr(at + mark.size()));
    }
  }
  return texts;
}

// The moment a stamp names, in milliseconds since the epoch.
int64_t stamp_ms(const std::smatch& stamp) {
  std::tm fields{};
  fields.tm_year = std::stoi(stamp[1]) - 1900;
  fields.tm_mon = std::stoi(stamp[2]) - 1;
  fields.tm_mday = std::stoi(stamp[3]);
  fields.tm_hour = std::stoi(stamp[4]);
  fields.tm_min = std::stoi(stamp[5]);
  fields.tm_sec = std::stoi(stamp[6]);
  const int64_t zone_seconds = (stamp[8] == "-" ? -1 : 1) * (std::stoi(stamp[9]) * 3600 + std::stoi(stamp[10]) * 60);
  return (static_cast<int64_t>(timegm(&fields)) - zone_seconds) * 1000 + std::stoi(stamp[7]);
}

double ran_seconds(const std::string& end_line) {
  std::smatch ran;
  return std::regex_search(end_line, ran, std::regex{R"(, ran (\d+\.\d{3}) s)"}) ? std::stod(ran[1]) : -1;
}

std::string read_file(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

// User and system CPU time of a process, in clock ticks.
long cpu_ticks(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields{stat.substr(stat.rfind(')') + 2)};
  std::string field;
  long ticks = 0;
  // utime and stime are fields 14 and 15; the state after the name is field 3.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index >= 14) {
      ticks += std::stol(field);
    }
  }
  return ticks;
}

constexpr const char* talking_batch =
    "echo out one\n"
    "echo err two >&2\n"
    "printf 'tab\\there\\n'\n"
    "printf '\\033[2Jescape\\n'\n"
    "head -c 5000 /dev/zero | tr '\\0' x; echo\n"
    "echo out three\n"
    "printf 'no newline'\n";

constexpr const char* talking_velmak =
    "#!/bin/sh\n"
    "echo velmak says hi\n"
    "echo velmak >> ../JOBS/out.txt\n";

TEST_F(KivoProgramTest, EveryLineIsStampedWithItsSourceAndTheJobsOwnLinesKeepTheirOrder) {
  write_drive_file("JOBS/TALK.BAT", talking_batch, false);
  write_drive_file("VELMAK/VELMAK.EXE", talking_velmak, true);
  std::string output;
  // In the background: nothing of the resident's own reaches the log unstamped.
  ASSERT_EQ(run_kivo("", output), 0) << output;
  hand_over(batch_line("TALK"));
  ASSERT_TRUE(log_shows("velmak 2: ended")) << log_text();

  const std::string log = log_text();
  for (const std::string& line : lines_of(log)) {
    EXPECT_TRUE(std::regex_match(line, stamped_line)) << line;
  }
  const std::vector<std::string> job = lines_from(log, "job 1");
  ASSERT_EQ(job.size(), 10u) << log;
  EXPECT_EQ(job[0].rfind("started C:\\VELMAK\\COMMAND.COM /CTALK (pid ", 0), 0u) << job[0];
  const std::vector<std::string> printed(job.begin() + 1, job.end() - 1);
  EXPECT_EQ(printed, (std::vector<std::string>{"out one", "err two", "tab\there", "\\x1B[2Jescape",
                                               std::string(4096, 'x') + " [line goes on]", std::string(904, 'x'),
                                               "out three", "no newline"}));
  EXPECT_EQ(job.back().rfind("ended C:\\VELMAK\\COMMAND.COM /CTALK, exit status 0, ran ", 0), 0u) << job.back();
  EXPECT_EQ(job.back().find("FAILED"), std::string::npos) << job.back();
  const std::vector<std::string> velmak = lines_from(log, "velmak 2");
  ASSERT_EQ(velmak.size(), 3u) << log;
  EXPECT_EQ(velmak[1], "velmak says hi");
}

TEST_F(KivoProgramTest, AJobsEndGivesItsStatusAndHowLongItRanAndFailuresSayFailed) {
  const struct {
    const char* script;
    const char* end;  // after "ended C:\VELMAK\COMMAND.COM /CEND, "
    bool failed;
    double at_least_s;
  } rows[] = {
      {"sleep 1\nexit 0\n", "exit status 0", false, 1.0},
      {"exit 3\n", "exit status 3", true, 0},
      {"kill -9 $$\n", "killed by signal 9", true, 0},
  };
  start_foreground();
  int starts = 0;
  for (const auto& row : rows) {
    write_drive_file("JOBS/END.BAT", row.script, false);
    const std::string source = "job " + std::to_string(starts + 1);
    hand_over(batch_line("END"));
    ASSERT_TRUE(log_shows("velmak " + std::to_string(starts + 2) + ": ended")) << row.script << log_text();
    starts += 2;
    const std::string end_line = lines_from(log_text(), source).back();
    EXPECT_EQ(end_line.rfind(std::string("ended C:\\VELMAK\\COMMAND.COM /CEND, ") + row.end + ", ran ", 0), 0u)
        << end_line;
    EXPECT_EQ(end_line.find(", FAILED") != std::string::npos, row.failed) << end_line;
    const double ran_s = ran_seconds(end_line);
    EXPECT_GE(ran_s, row.at_least_s) << end_line;
    EXPECT_LT(ran_s, row.at_least_s + 5) << end_line;
  }
}

TEST_F(KivoProgramTest, AJobThatClosesItsOutputOrLeavesAProcessHoldingItEndsAtItsExit) {
  const struct {
    const char* what;
    const char* script;
  } rows[] = {
      {"closes its output, then runs on", "echo before\nexec >&- 2>&-\nsleep 1\n"},
      {"leaves a process holding its output", "echo before\nsleep 6 &\n"},
  };
  start_foreground();
  int starts = 0;
  for (const auto& row : rows) {
    write_drive_file("JOBS/HOLD.BAT", row.script, false);
    const long cpu_before = cpu_ticks(foreground_pid_);
    hand_over(batch_line("HOLD"));
    const std::string source = "job " + std::to_string(starts + 1);
    ASSERT_TRUE(log_shows("velmak " + std::to_string(starts + 2) + ": ended", 4000)) << row.what << "\n" << log_text();
    starts += 2;
    const std::vector<std::string> job = lines_from(log_text(), source);
    ASSERT_EQ(job.size(), 3u) << row.what << "\n" << log_text();
    EXPECT_EQ(job[1], "before") << row.what;
    EXPECT_NE(job[2].find("exit status 0"), std::string::npos) << row.what << ": " << job[2];
    // A closed pipe read again and again would spin the resident.
    EXPECT_LT(cpu_ticks(foreground_pid_) - cpu_before, 50) << row.what;
  }
}

TEST_F(KivoProgramTest, AJobRunningOnAfterTheUnloadKeepsItsLinesAndIsNotKilled) {
  write_drive_file("JOBS/LATE.BAT", "echo first\nsleep 1\necho second\necho done >> out.txt\n", false);
  start_foreground();
  hand_over(batch_line("LATE"));
  ASSERT_TRUE(log_shows("job 1: first")) << log_text();
  EXPECT_EQ(stop_foreground(), 0);
  ASSERT_TRUE(wait_until([&] { return drive_file("JOBS/out.txt") == "done\n"; }, 4000)) << log_text();
  EXPECT_TRUE(log_shows("job 1: second")) << log_text();
}

TEST_F(KivoProgramTest, AJobPrintingOnAfterAKillOfKivoRunsToItsEndWithEveryLineLoggedBeforeItsEnd) {
  // Three seconds of a line every 100 ms, a burst at its exit; a print into a
  // pipe nobody reads would end it before its note.
  constexpr int ticks = 30;
  constexpr int burst = 3000;
  write_drive_file("JOBS/TICK.BAT",
                   "i=1\nwhile [ $i -le " + std::to_string(ticks) +
                       " ]; do echo \"tick $i\"; sleep 0.1; i=$((i+1)); done\necho \"job ran to tick $((i-1))\" "
                       ">> out.txt\nseq -f 'burst %g' " +
                       std::to_string(burst) + "\n",
                   false);
  start_foreground();
  hand_over(batch_line("TICK"));
  ASSERT_TRUE(log_shows("job 1: tick 5")) << log_text();
  kill_foreground();
  // Loaded again while the job runs: nothing of the killed resident's holds the block.
  start_foreground();
  ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 8000)) << drive_file("JOBS/out.txt") << log_text();

  EXPECT_EQ(drive_file("JOBS/out.txt").rfind("job ran to tick 30\n", 0), 0u) << drive_file("JOBS/out.txt");
  const std::string log = log_text();
  const std::vector<std::string> job = lines_from(log, "job 1");
  // Its start, its lines, and its end told by its relay, which outlived the kill.
  ASSERT_EQ(job.size(), static_cast<size_t>(1 + ticks + burst + 1)) << log.substr(0, 4000);
  for (int tick = 1; tick <= ticks; ++tick) {
    EXPECT_EQ(job[static_cast<size_t>(tick)], "tick " + std::to_string(tick));
  }
  EXPECT_EQ(job[job.size() - 2], "burst " + std::to_string(burst));
  EXPECT_EQ(job.back().rfind("ended C:\\VELMAK\\COMMAND.COM /CTICK, ", 0), 0u) << job.back();
  EXPECT_NE(job.back().find("exit status 0, ran "), std::string::npos) << job.back();
  // The next resident goes on only once the last of them is in.
  const size_t ended = log.find("kivo: the job of the resident before (pid ");
  ASSERT_NE(ended, std::string::npos) << log;
  EXPECT_NE(log.find(") has ended; its relaunch follows", ended), std::string::npos) << log.substr(ended);
  EXPECT_GT(log.find(") has ended; its relaunch follows"), log.rfind(" job 1: ")) << log.substr(log.size() - 2000);
  EXPECT_TRUE(log_shows("velmak 1: ended")) << log_text();
}

TEST_F(KivoProgramTest, TheLogStaysUnderItsCapAsKivoLogAndOneKivoLog1) {
  // 15000 lines of about 100 bytes each, logged: one rotation and a half.
  constexpr int lines = 15000;
  write_drive_file("JOBS/BIG.BAT",
                   "i=1\nwhile [ $i -le " + std::to_string(lines) + " ]; do echo \"line $i " + std::string(50, 'y') +
                       "\"; i=$((i+1)); done\n",
                   false);
  start_foreground();
  // The rotation replaces a symbolic link in its way, never writes through it.
  { std::ofstream{root_ / "victim.txt"} << "victim\n"; }
  fs::create_symlink(root_ / "victim.txt", state_ / "kivo.log.1");
  hand_over(batch_line("BIG"));
  ASSERT_TRUE(log_shows("velmak 2: ended", 20000)) << read_file(state_ / "kivo.log").substr(0, 2000);

  EXPECT_EQ(read_file(root_ / "victim.txt"), "victim\n");
  for (const char* name : {"kivo.log", "kivo.log.1"}) {
    const fs::path path = state_ / name;
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << name;
    EXPECT_LE(fs::file_size(path), static_cast<uintmax_t>(KivoLog::cap_bytes)) << name;
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600)) << name;
  }
  // Nothing lost, nothing out of order, the newest lines in kivo.log.
  const std::string older = read_file(state_ / "kivo.log.1");
  const std::string newer = log_text();
  std::vector<std::string> job = lines_from(older + newer, "job 1");
  ASSERT_EQ(job.size(), static_cast<size_t>(lines) + 2);
  for (int line = 1; line <= lines; ++line) {
    ASSERT_EQ(job[line], "line " + std::to_string(line) + " " + std::string(50, 'y'));
  }
  EXPECT_NE(newer.find("job 1: ended"), std::string::npos);
  EXPECT_NE(newer.find("job 1: line " + std::to_string(lines) + " "), std::string::npos);
  EXPECT_EQ(newer.find("job 1: line 1 "), std::string::npos);
}

TEST_F(KivoProgramTest, AWriterBesideOneThatRotatedGoesOnInTheNewLog) {
  // The resident and a relay, each with its own description of kivo.log.
  const std::string path = (root_ / "kivo.log").string();
  KivoLog rotating;
  KivoLog beside;
  std::string error;
  ASSERT_TRUE(rotating.open(path, error)) << error;
  ASSERT_TRUE(beside.open(path, error)) << error;
  beside.line_from("relay", "before");
  // Long lines, so that the full file keeps room for a short one.
  while (!fs::exists(path + ".1")) {
    rotating.line(std::string(999, 'r'));
  }
  const uintmax_t rotated_size = fs::file_size(path + ".1");
  ASSERT_LE(rotated_size + 64, static_cast<uintmax_t>(KivoLog::cap_bytes)) << "room for the line after";
  beside.line_from("relay", "after");
  EXPECT_EQ(fs::file_size(path + ".1"), rotated_size);
  EXPECT_EQ(lines_from(read_file(path), "relay"), std::vector<std::string>{"after"});
  EXPECT_EQ(lines_from(read_file(path + ".1"), "relay"), std::vector<std::string>{"before"});
}

TEST_F(KivoProgramTest, SighupReopensALogMovedAway) {
  start_foreground();
  fs::rename(state_ / "kivo.log", state_ / "kivo.log.moved");
  ASSERT_EQ(kill(foreground_pid_, SIGHUP), 0);
  ASSERT_TRUE(log_shows("kivo: log reopened on SIGHUP")) << read_file(state_ / "kivo.log.moved");
  EXPECT_TRUE(resident_found());
  hand_over(batch_request(1, 1));
  ASSERT_TRUE(log_shows("job 1: batch says hello")) << log_text();
  EXPECT_EQ(read_file(state_ / "kivo.log.moved").find("job 1"), std::string::npos);
  EXPECT_EQ(fs::status(state_ / "kivo.log").permissions(), fs::perms(0600));
}

TEST_F(KivoProgramTest, InTheForegroundEveryLineAlsoGoesToStandardErrorStampedOnTheSchedulerClock) {
  constexpr int64_t offset_seconds = 90061;  // a day, an hour, a minute and a second ahead
  const int64_t loaded_ms = real_now_ms();
  start_foreground(offset_seconds);
  hand_over(batch_request(1, 1));
  ASSERT_TRUE(log_shows("velmak 2: ended")) << log_text();
  EXPECT_EQ(stop_foreground(), 0);
  const int64_t stopped_ms = real_now_ms();

  const std::string log = log_text();
  EXPECT_EQ(foreground_text(), log);
  EXPECT_NE(log.find("job 1: batch says hello\n"), std::string::npos) << log;
  for (const std::string& line : lines_of(log)) {
    std::smatch stamp;
    ASSERT_TRUE(std::regex_match(line, stamp, stamped_line)) << line;
    EXPECT_GE(stamp_ms(stamp), loaded_ms + offset_seconds * 1000) << line;
    EXPECT_LE(stamp_ms(stamp), stopped_ms + offset_seconds * 1000) << line;
  }
}

}  // namespace

namespace {

// A process the job leaves behind keeps its reader: its lines after the job's
// end reach the log (no SIGPIPE), and the cycle does not wait for it.
TEST_F(KivoProgramTest, AProcessTheJobLeftBehindIsReadToItsEndWithoutHoldingTheCycle) {
  write_drive_file("JOBS/LEAVE.BAT",
                   "(sleep 1; echo late line; echo survived >> out.txt) &\n"
                   "echo job done\n",
                   false);
  start_foreground();
  hand_over(batch_line("LEAVE"));
  ASSERT_TRUE(log_shows("job 1: late line", 6000)) << log_text();
  ASSERT_TRUE(wait_until([&] { return drive_file("JOBS/out.txt").find("survived") != std::string::npos; }, 3000))
      << drive_file("JOBS/out.txt");
  const std::string log = log_text();
  EXPECT_LT(log.find("job 1: job done"), log.find("job 1: ended")) << log;
  EXPECT_LT(log.find("velmak 2: started"), log.find("job 1: late line")) << log;
  EXPECT_TRUE(velmak_ran());
}

}  // namespace
