#include "execution/end_to_end_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "execution/engine_fixture.h"
#include "execution/resident.h"
#include "support/program_runner.h"

namespace fs = std::filesystem;

namespace {

const fs::path bin_dir = VELMAK_BIN_DIR;

}  // namespace

std::string read_text(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

void write_text(const fs::path& path, const std::string& text, fs::perms permissions) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary} << text;
  fs::permissions(path, permissions);
}

bool comes_true(const std::function<bool()>& condition, int tries) {
  for (int i = 0; i < tries && !condition(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

std::string time_text(const std::tm& moment) {
  const int hour = moment.tm_hour % 12 == 0 ? 12 : moment.tm_hour % 12;
  char text[40] = {};
  std::snprintf(text, sizeof text, "%2d:%02d%c", hour, moment.tm_min, moment.tm_hour < 12 ? 'A' : 'P');
  return text;
}

std::string date_text(const std::tm& moment) {
  char text[40] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", moment.tm_mon + 1, moment.tm_mday, moment.tm_year % 100);
  return text;
}

std::tm local_moment(time_t seconds) {
  std::tm moment{};
  localtime_r(&seconds, &moment);
  return moment;
}

std::string status_letters(const std::string& log) {
  std::string letters;
  for (size_t offset = 150 + 147; offset < log.size(); offset += 150) {
    letters += log[offset];
  }
  return letters;
}

std::string entry_field(const std::string& log, int entry, size_t offset) {
  return log.substr(150 * (entry + 1) + offset).c_str();
}

uint32_t delay_ticks_of(const std::string& request) {
  uint32_t ticks = 0;
  for (int i = 3; i >= 0; --i) {
    ticks = (ticks << 8) | static_cast<uint8_t>(request[385 + i]);
  }
  return ticks;
}

void EndToEndTest::SetUp() {
  // The stand-in lets go of the block so that the real kivo takes it over.
  if (real_kivo_) {
    resident_.unload();
  }
  state_ = resident_.state_dir();
  drive_ = drive_dir_.root();
  for (const char* program : {"velmak", "kivo", "command", "velmak-setdir"}) {
    ASSERT_TRUE(fs::exists(bin_dir / program)) << "build " << program << " first";
  }
  fs::create_directories(drive_ / "VELMAK");
  fs::copy_file(bin_dir / "velmak", drive_ / "VELMAK" / "VELMAK.EXE");
  fs::copy_file(bin_dir / "command", drive_ / "VELMAK" / "COMMAND.COM");
  ASSERT_EQ(run({(bin_dir / "velmak-setdir").string(), (drive_ / "VELMAK" / "VELMAK.EXE").string(), "C:\\VELMAK"},
                state_, "setdir"),
            0);
}

void EndToEndTest::TearDown() {
  if (kivo_pid_ > 0) {
    kill(kivo_pid_, SIGTERM);
    waitpid(kivo_pid_, nullptr, 0);
  }
}

std::vector<std::string> EndToEndTest::environment() const {
  std::vector<std::string> entries = environment_without({"VELMAK_", "COMSPEC="});
  entries.push_back("VELMAK_STATE_DIR=" + state_.string());
  entries.push_back("VELMAK_DRIVE_C=" + drive_.string());
  entries.push_back(clock_in_file_ ? "VELMAK_CONFIG=" + (state_ / "velmak.conf").string()
                                   : "VELMAK_CLOCK_OFFSET=" + std::to_string(clock_offset_seconds_));
  entries.insert(entries.end(), more_variables_.begin(), more_variables_.end());
  return entries;
}

pid_t EndToEndTest::spawn(std::vector<std::string> words, const fs::path& directory, const std::string& name) const {
  return spawn_in(environment(), std::move(words), directory, name);
}

pid_t EndToEndTest::spawn_in(std::vector<std::string> entries, std::vector<std::string> words,
                             const fs::path& directory, const std::string& name) const {
  const int output = open_output(state_ / (name + ".txt"), true);
  if (output < 0) {
    return -1;
  }
  const pid_t pid = start_program(words, entries, directory, output);
  close(output);
  return pid;
}

int EndToEndTest::run(const std::vector<std::string>& words, const fs::path& directory, const std::string& name) const {
  return exit_status_of(spawn(words, directory, name));
}

void EndToEndTest::start_kivo() {
  kivo_pid_ = spawn({(bin_dir / "kivo").string(), "-f"}, state_, "kivo");
  ASSERT_TRUE(comes_true([] { return find_resident() != 0; }, 250)) << diagnostics();
}

int EndToEndTest::start_schedule(const std::string& base) const {
  return run({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", base}, drive_ / "JOBS", "velmak");
}

void EndToEndTest::set_clock_to(long second_of_day) {
  const std::tm now = local_moment(std::time(nullptr));
  const long present = now.tm_hour * 3600L + now.tm_min * 60L + now.tm_sec;
  clock_offset_seconds_ = ((second_of_day - present) % 86400 + 86400) % 86400;
}

std::tm EndToEndTest::scheduler_moment(long seconds) const {
  return local_moment(std::time(nullptr) + clock_offset_seconds_ + seconds);
}

void EndToEndTest::keep_clock_in_file() {
  clock_in_file_ = true;
  write_text(state_ / "velmak.conf", "CLOCK_OFFSET=" + std::to_string(clock_offset_seconds_) + "\n",
             fs::perms::owner_read | fs::perms::owner_write);
}

std::string EndToEndTest::clock_step_script(long seconds) const {
  const std::string offset = std::to_string(clock_offset_seconds_ + seconds);
  const std::string config = "'" + (state_ / "velmak.conf").string() + "'";
  const std::string kivo_log = "'" + (state_ / "kivo.log").string() + "'";
  const std::string moved = "'clock offset " + offset + " s,'";
  return "echo CLOCK_OFFSET=" + offset + " > " + config + "\n" + "kill -HUP " + std::to_string(kivo_pid_) + "\n" +
         "tries=0\n" + "until grep -qF " + moved + " " + kivo_log + "; do\n" +
         "  tries=$((tries + 1)); [ $tries -lt 250 ] || exit 1; sleep 0.02\n" + "done\n";
}

void EndToEndTest::step_clock(long seconds) {
  ASSERT_TRUE(clock_in_file_);
  ASSERT_EQ(std::system(clock_step_script(seconds).c_str()), 0) << diagnostics();
  clock_offset_seconds_ += seconds;
}

void EndToEndTest::write_job(const std::string& name, const std::string& script) const {
  write_text(drive_ / "JOBS" / name, "#!/bin/sh\n" + script, fs::perms::owner_all);
}

void EndToEndTest::write_schedule(const std::string& base, const std::vector<LineParts>& lines) const {
  std::string bytes = header_record(base + std::string(8 - base.size(), ' ') + ".SKD");
  for (const LineParts& line : lines) {
    bytes += record_bytes(make_line(line));
  }
  write_text(drive_ / "JOBS" / (base + ".SKD"), bytes, fs::perms::owner_read | fs::perms::owner_write);
}

std::string EndToEndTest::block() const { return read_text(state_ / "resident.block"); }
std::string EndToEndTest::request() const { return block().substr(3, 390); }
bool EndToEndTest::pending() const {
  const std::string bytes = block();
  return bytes.size() > 390 && bytes[3 + 384] == 1;
}
std::string EndToEndTest::log() const { return read_text(drive_ / "VELMAK" / "VELMAK.LOG"); }
std::string EndToEndTest::schedule_file(const std::string& base) const {
  return read_text(drive_ / "JOBS" / (base + ".SKD"));
}
std::string EndToEndTest::diagnostics() const {
  return "kivo.log:\n" + read_text(state_ / "kivo.log") + "velmak:\n" + read_text(state_ / "velmak.txt");
}
