// The resident killed at each of its system calls from the due moment to the
// moment its job has begun (strace fault injection), then loaded again: the
// job runs exactly once and continuation mode follows it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"
#include "platform/dos/history_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path strace = "/usr/bin/strace";
constexpr const char* one_cycle = "ran one two\nvelmak\n";

// A system call of the traced resident: its name and which call of that name it is.
struct Call {
  std::string name;
  int occurrence = 0;
};

// The calls of the trace from the read of the due timer to the read that
// tells the resident its job has begun.
std::vector<Call> start_window(const std::string& trace) {
  std::vector<Call> window;
  std::map<std::string, int> seen;
  std::istringstream lines{trace};
  std::string line;
  std::string timer_fd;
  bool inside = false;
  const std::regex call{R"(^([a-z0-9_]+)\((\d*))"};
  while (std::getline(lines, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, call)) {
      continue;
    }
    const std::string name = match[1];
    const int occurrence = ++seen[name];
    if (name == "timerfd_create") {
      timer_fd = line.substr(line.rfind("= ") + 2);
    }
    if (!inside && name == "read" && !timer_fd.empty() && match[2] == timer_fd) {
      inside = true;
    }
    if (inside) {
      window.push_back({name, occurrence});
      // The relay's report that the job began, read after the go byte was sent.
      if (name == "read" && line.find("\"B\\0\\0\\0") != std::string::npos) {
        break;
      }
    }
  }
  return window;
}

// The window's calls are shared out among shards, each a test of its own, so
// that each stays short also under the sanitizers.
constexpr int shards = 8;

class StartWindowKillTest : public KivoProgramTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (!fs::exists(strace)) {
      GTEST_SKIP() << "needs " << strace;
    }
    KivoProgramTest::SetUp();
  }

  // The request waits in the block before the resident is loaded; its due
  // moment, a tick after the load, comes without any other event.
  void prepare_request() {
    fs::remove(drive_ / "JOBS" / "out.txt");
    fs::remove_all(state_);
    BlockBytes image{};
    put_request(image, batch_request(1, 1));
    write_block(image);
  }

  // The resident's pid, from its block, once the scheduler can find it.
  pid_t resident_pid() const { return read_resident_pid(block()); }

  void end_wrapped() {
    if (resident_found()) {
      kill(resident_pid(), SIGTERM);
    }
    waitpid(foreground_pid_, nullptr, 0);
    foreground_pid_ = -1;
  }
};

TEST_P(StartWindowKillTest, AKillAtAnyCallOfTheStartWindowLeavesOneRunOfTheJob) {
  prepare_request();
  const fs::path trace = root_ / "trace.txt";
  start_wrapped({strace.string(), "-qq", "-o", trace.string(), "-s", "8"});
  ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 10000)) << log_text();
  end_wrapped();
  std::ifstream in{trace};
  const std::string traced{std::istreambuf_iterator<char>{in}, {}};
  const std::vector<Call> window = start_window(traced);
  // The window holds at least the pending flag's clearing and the go byte.
  ASSERT_GT(window.size(), 5u) << traced;

  size_t killed = 0;
  size_t tried = 0;
  std::string calls;
  for (size_t index = static_cast<size_t>(GetParam()); index < window.size(); index += shards) {
    const Call& call = window[index];
    ++tried;
    const std::string where = call.name + " #" + std::to_string(call.occurrence);
    prepare_request();
    start_wrapped({strace.string(), "-qq", "-o", "/dev/null", "-e",
                   "inject=" + call.name + ":signal=SIGKILL:when=" + std::to_string(call.occurrence)});
    int status = 0;
    // Killed at that call, or, where the count of this run differs, not at all.
    const bool ended = wait_until([&] { return waitpid(foreground_pid_, &status, WNOHANG) == foreground_pid_; }, 10000);
    if (!ended) {
      end_wrapped();
    }
    // strace ends as its tracee did.
    if (ended && (WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WEXITSTATUS(status) == 128 + SIGKILL)) {
      ++killed;
    }
    calls += where + " ";
    foreground_pid_ = -1;
    start_foreground();
    ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 10000)) << where << "\n" << log_text();
    ASSERT_TRUE(wait_until([&] { return block()[state_offset::run_phase] == 0; }, 10000)) << where;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The job once; continuation mode at least once (a kill that lands while
    // it runs has it run again, which it is made to bear).
    const std::string out = drive_file("JOBS/out.txt");
    EXPECT_EQ(out.rfind(one_cycle, 0), 0u) << where << "\n" << log_text();
    EXPECT_EQ(out.find("ran one two", 1), std::string::npos) << where << "\n" << out;
    // The history agrees: one run, with the job's own exit status.
    const std::vector<HistoryRecord> history = read_history();
    ASSERT_EQ(history.size(), 1u) << where << "\n" << log_text();
    EXPECT_EQ(history[0].outcome, RunOutcome::exited) << where;
    EXPECT_EQ(history[0].number, 3) << where;
    stop_foreground();
  }
  // The kills did fall into the window, not only past it. Under the address
  // sanitizer the resident's count of calls differs from run to run, so an
  // injection may find no such call; most must still land.
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_GE(killed * 2, tried) << calls;
#else
  EXPECT_EQ(killed, tried) << calls;
#endif
  RecordProperty("calls", calls);
}

INSTANTIATE_TEST_SUITE_P(Shards, StartWindowKillTest, testing::Range(0, shards));

}  // namespace
