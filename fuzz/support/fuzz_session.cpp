#include "support/fuzz_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/types.h"
#include "editor/command_request_rule.h"
#include "execution/hand_over_check.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "screen/screen_state.h"

namespace {

constexpr int drive_c = 2;

// HostTest's set-up is the program's fresh start; a fuzz target borrows it
// without the test framework running it.
class StartState : public HostTest {
 public:
  void TestBody() override {}
  void start() { SetUp(); }
  FakeHost& fake_host() { return fake; }
};

}  // namespace

struct FuzzSession::State {
  TempDrive drive{'C'};
  StartState start;
};

void fuzz_failure(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

FuzzSession::FuzzSession() : state_(new State) {}

FuzzSession& FuzzSession::get() {
  static FuzzSession session;
  return session;
}

FakeHost& FuzzSession::reset() {
  // A fresh host for each input: no keys, clock reads or output left over.
  state_->start.fake_host() = FakeHost{};
  state_->start.start();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(root(), ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(entry.path(), ignored);
  }
  drive_map_set(drive_c, root().string());
  drive_map_set_current_drive(drive_c);
  // The editor's command check asks the hand-over, as in velmak and skdtext.
  set_command_request_rule(hand_over_problem);
  return host();
}

FakeHost& FuzzSession::reset_in_jobs() {
  reset();
  for (const char* program : {"UTIL/BACKUP.EXE", "UTIL/CLEAN.COM", "JOBS/HELLO.BAT", "VELMAK/COMMAND.COM"}) {
    write_file(program, "");
  }
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  enter_directory(screen.current_path);
  read_current_path(1);
  return host();
}

FakeHost& FuzzSession::host() { return state_->start.fake_host(); }

const std::filesystem::path& FuzzSession::root() const { return state_->drive.root(); }

void FuzzSession::write_file(const std::string& relative, std::string_view bytes) const {
  state_->drive.write_file(relative, std::string(bytes));
}

std::string FuzzSession::read_file(const std::string& relative) const { return state_->drive.read_file(relative); }

void FuzzSession::make_directory(const std::string& relative) const {
  std::filesystem::create_directories(root() / relative);
}
