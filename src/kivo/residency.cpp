#include "kivo/residency.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "kivo/block_io.h"
#include "kivo/clock_setting.h"
#include "kivo/kivo_drives.h"
#include "kivo/kivo_log.h"
#include "kivo/process_watch.h"
#include "kivo/resident.h"
#include "kivo/rules/resident_state.h"
#include "platform/dos/config_file.h"
#include "platform/dos/resident_block_file.h"
#include "platform/dos/resident_drives.h"
#include "platform/host/shell_interface.h"
#include "platform/host/user_directories.h"

namespace {

constexpr int unload_wait_ms = 5000;
// A resident killed a moment ago lets go of its lock once its exit is through;
// the first moments of that exit (the kill not yet taken) look like life.
constexpr int dying_holder_wait_ms = 5000;
constexpr int kill_grace_ms = 250;

// Closes the block on every way out; the lock goes with it.
struct BlockFile {
  int fd = -1;
  BlockFile() = default;
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;
  ~BlockFile() {
    if (fd >= 0) {
      close(fd);
    }
  }
};

void say(const std::string& message) { tell_error(message); }

int fail(const std::string& message) {
  say(message);
  return 1;
}

// The lock, once no live resident holds it: a holder that is no live
// resident (one in its exit, or a fork of one a moment before it lets go)
// is waited out.
bool take_lock_from_the_dead(int fd) {
  const auto start = std::chrono::steady_clock::now();
  while (!take_resident_lock(fd)) {
    const auto waited = std::chrono::steady_clock::now() - start;
    BlockBytes block{};
    const bool holder_lives = read_block(fd, block) && process_lives_on(read_resident_pid(block));
    if ((holder_lives && waited > std::chrono::milliseconds(kill_grace_ms)) ||
        waited > std::chrono::milliseconds(dying_holder_wait_ms)) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The signature, the process id and the clock, written once the resident can
// take requests.
bool announce(int fd, const SchedulerClock& clock) {
  BlockBytes block{};
  if (!read_block(fd, block)) {
    return false;
  }
  std::memcpy(block.data() + resident_signature_offset, resident_signature, resident_signature_length);
  put_resident_pid(block, getpid());
  return write_block_range(fd, block, state_offset::resident_pid, 4) && write_clock_offset(fd, clock.offset_seconds) &&
         write_block_range(fd, block, resident_signature_offset, resident_signature_length);
}

// Sets up and runs the loop; ready_fd (or -1) hears "ok" or why not.
int become_resident(int block_fd, KivoLog& log, const ClockSetting& clock, int ready_fd) {
  Resident resident{block_fd, resident_block_path(), log, clock};
  std::string error;
  if (!resident.prepare(error) || !announce(block_fd, clock.clock)) {
    if (error.empty()) {
      error = std::string("cannot write the block file: ") + std::strerror(errno);
    }
    log.line(error);
    if (ready_fd >= 0) {
      [[maybe_unused]] const ssize_t written = write(ready_fd, error.data(), error.size());
    }
    return 1;
  }
  log.line("resident (pid " + std::to_string(getpid()) + "), block " + resident_block_path());
  if (ready_fd >= 0) {
    [[maybe_unused]] const ssize_t written = write(ready_fd, "ok", 2);
    close(ready_fd);
  }
  return resident.run();
}

// Parent side of the background start: waits until the resident says it is ready.
int await_resident(int ready_fd, pid_t child) {
  std::string answer;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(ready_fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
    answer.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
  }
  close(ready_fd);
  if (answer != "ok") {
    return fail(answer.empty() ? "the resident process ended at once" : answer);
  }
  std::printf("KIVO is resident (pid %d); its log is %s\n", static_cast<int>(child), kivo_log_path().c_str());
  return 0;
}

// In the background process: a session of its own, no terminal. Everything it
// says goes through the log, stamped; the programs it starts write into pipes.
void detach() {
  setsid();
  const int null_fd = open("/dev/null", O_RDWR);
  if (null_fd >= 0) {
    for (const int stream : {0, 1, 2}) {
      dup2(null_fd, stream);
    }
    close(null_fd);
  }
  // Keeps no directory in use; the drive map already knows its host paths.
  [[maybe_unused]] const int changed = chdir("/");
}

// A KIVO loaded before velmak's first use, as a service may be, has the velmak
// home as V: all the same, as velmak will have it.
void make_velmak_home() {
  const std::string home = velmak_data_home();
  if (drive_setting(velmak_home_drive) || home.empty()) {
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path{home}.parent_path(), ignored);
  mkdir(home.c_str(), 0700);
}

// The map is recorded for the scheduler, which hands over nothing KIVO would
// find elsewhere.
bool map_drives() {
  make_velmak_home();
  const DriveMapStatus status = map_kivo_drives();
  for (const std::string& warning : status.warnings) {
    say(warning);
  }
  std::string error;
  if (!status.ok || !record_resident_drives(error)) {
    say(status.ok ? error : status.message);
    return false;
  }
  return true;
}

// A second load says so; one with a drive map that differs from the
// resident's names the drives and how to load this map instead.
int already_resident(bool foreground) {
  const std::vector<int> otherwise = map_kivo_drives().ok ? resident_drives_otherwise() : std::vector<int>{};
  if (otherwise.empty()) {
    std::printf("KIVO is already resident\n");
    return foreground ? already_resident_status : 0;
  }
  std::string drives;
  for (const int drive : otherwise) {
    drives += std::string{drives.empty() ? "" : ", "} + static_cast<char>('A' + drive) + ":";
  }
  std::printf(
      "KIVO is already resident, with %s on another host directory than here; kivo -u, then kivo, "
      "loads it with this drive map\n",
      drives.c_str());
  return foreground ? already_resident_status : 1;
}

}  // namespace

int load_resident(bool foreground) {
  std::string problem;
  // A bad line stops the load before the block or the log is touched.
  if (!load_config_file(problem)) {
    return fail(problem);
  }
  // What KIVO runs by, and the jobs it starts after it.
  take_zone_setting();
  BlockFile block;
  const BlockFileResult opened = open_block_file(true);
  if (opened.fd < 0) {
    return fail(opened.error);
  }
  block.fd = opened.fd;
  // A program KIVO starts must not inherit the block, or it would keep the lock.
  fcntl(block.fd, F_SETFD, FD_CLOEXEC);
  if (!take_lock_from_the_dead(block.fd)) {
    return already_resident(foreground);
  }
  const ClockSetting clock = load_clock_setting();
  if (!map_drives()) {
    return 1;
  }
  KivoLog log;
  std::string error;
  if (!log.open(kivo_log_path(), error)) {
    return fail(error);
  }
  log.set_clock(clock.clock);
  log.set_echo(foreground);
  if (!clock.warning.empty()) {
    log.line(clock.warning);
  }
  if (foreground) {
    return become_resident(block.fd, log, clock, -1);
  }
  int ready[2] = {-1, -1};
  if (pipe2(ready, O_CLOEXEC) != 0) {
    return fail(std::string("pipe: ") + std::strerror(errno));
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    return fail(std::string("fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    close(ready[0]);
    detach();
    std::_Exit(become_resident(block.fd, log, clock, ready[1]));
  }
  close(ready[1]);
  return await_resident(ready[0], child);
}

int unload_resident() {
  if (!std::filesystem::exists(resident_block_path())) {
    std::printf("KIVO is not resident\n");
    return 1;
  }
  BlockFile block;
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    return fail(opened.error);
  }
  block.fd = opened.fd;
  BlockBytes bytes{};
  if (!block_has_resident(block.fd) || !read_block(block.fd, bytes)) {
    std::printf("KIVO is not resident\n");
    return 1;
  }
  const pid_t pid = read_resident_pid(bytes);
  if (pid <= 1) {
    return fail("the block does not name the resident's process");
  }
  if (kill(pid, SIGTERM) != 0) {
    return fail("cannot signal process " + std::to_string(pid) + ": " + std::strerror(errno));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unload_wait_ms);
  while (block_has_resident(block.fd)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return fail("the resident (pid " + std::to_string(pid) + ") did not unload");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("KIVO unloaded\n");
  return 0;
}
