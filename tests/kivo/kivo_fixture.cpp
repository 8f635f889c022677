#include "kivo_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/dos/resident_block_file.h"
#include "support/program_runner.h"

namespace fs = std::filesystem;

namespace {

void write_text(const fs::path& path, const std::string& text, bool executable) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary} << text;
  if (executable) {
    fs::permissions(path, fs::perms::owner_all);
  }
}

std::string read_text(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

// The batch line: in its directory, it records its arguments and the moment it ran.
constexpr const char* append_batch =
    "echo \"ran $1 $2\" >> out.txt\n"
    "date +%s%N >> started.txt\n"
    "echo batch says hello\n"
    "exit 3\n";

// Stands in for VELMAK.EXE: records its arguments in hex and that it ran.
constexpr const char* fake_velmak =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s' \"$a\" | od -An -v -tx1 | tr -d ' \\n'; echo; done > args.txt\n"
    "echo velmak >> ../JOBS/out.txt\n";

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_{fd} {}
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace

int64_t real_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
  const int64_t deadline = real_now_ms() + timeout_ms;
  while (!condition()) {
    if (real_now_ms() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<int64_t> recorded_starts(const std::string& text) {
  std::vector<int64_t> starts;
  std::istringstream lines{text};
  std::string nanoseconds;
  while (lines >> nanoseconds) {
    starts.push_back(std::stoll(nanoseconds) / 1000000);
  }
  return starts;
}

std::vector<std::string> recorded_arguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::istringstream lines{text};
  std::string line;
  while (std::getline(lines, line)) {
    arguments.push_back(line);
  }
  return arguments;
}

std::string hex(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    char pair[3] = {};
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
    text += pair;
  }
  return text;
}

void KivoProgramTest::SetUp() {
  root_ = scratch_.path();
  drive_ = root_ / "c";
  state_ = root_ / "state";
  if (const char* old = std::getenv("VELMAK_STATE_DIR")) {
    saved_state_dir_ = old;
  }
  // The test's own block accesses go to the same state directory.
  setenv("VELMAK_STATE_DIR", state_.c_str(), 1);
  fs::create_directories(drive_ / "VELMAK");
  fs::copy_file(COMMAND_PATH, drive_ / "VELMAK" / "COMMAND.COM");
  write_text(drive_ / "VELMAK" / "VELMAK.EXE", fake_velmak, true);
  // Lower case on the host: the DOS names find it all the same.
  write_text(drive_ / "JOBS" / "append.bat", append_batch, false);
}

void KivoProgramTest::TearDown() {
  if (foreground_pid_ > 0) {
    stop_foreground();
  }
  // A background resident of a failed test must not outlive it.
  if (resident_found()) {
    std::string output;
    run_kivo("-u", output);
  }
  if (saved_state_dir_) {
    setenv("VELMAK_STATE_DIR", saved_state_dir_->c_str(), 1);
  } else {
    unsetenv("VELMAK_STATE_DIR");
  }
}

std::vector<std::string> KivoProgramTest::kivo_environment(const std::optional<int64_t>& clock_offset_seconds) const {
  std::vector<std::string> environment = environment_without({"VELMAK_"});
  environment.push_back("VELMAK_STATE_DIR=" + state_.string());
  environment.push_back("VELMAK_DRIVE_C=" + drive_.string());
  // Missing unless a test writes it.
  environment.push_back("VELMAK_CONFIG=" + config_file().string());
  environment.insert(environment.end(), extra_environment_.begin(), extra_environment_.end());
  if (clock_offset_seconds) {
    environment.push_back("VELMAK_CLOCK_OFFSET=" + std::to_string(*clock_offset_seconds));
  }
  return environment;
}

std::vector<std::string> KivoProgramTest::kivo_words(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{KIVO_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

void KivoProgramTest::start_foreground(const std::optional<int64_t>& clock_offset_seconds) {
  foreground_output_ = root_ / ("foreground-" + std::to_string(runs_++) + ".txt");
  const int output = open_output(foreground_output_, false);
  ASSERT_GE(output, 0);
  foreground_pid_ = start_program(kivo_words({"-f"}), kivo_environment(clock_offset_seconds), {}, output);
  close(output);
  ASSERT_GT(foreground_pid_, 0);
  ASSERT_TRUE(wait_until([&] { return resident_found(); }, 5000)) << log_text();
}

void KivoProgramTest::start_wrapped(const std::vector<std::string>& wrapper) {
  foreground_output_ = root_ / ("foreground-" + std::to_string(runs_++) + ".txt");
  const int output = open_output(foreground_output_, false);
  ASSERT_GE(output, 0);
  std::vector<std::string> words = wrapper;
  for (const std::string& word : kivo_words({"-f"})) {
    words.push_back(word);
  }
  foreground_pid_ = start_program(words, kivo_environment(std::nullopt), {}, output);
  close(output);
  ASSERT_GT(foreground_pid_, 0);
}

void KivoProgramTest::write_block(const BlockBytes& image) const {
  const BlockFileResult opened = open_block_file(true);
  ASSERT_GE(opened.fd, 0) << opened.error;
  const Descriptor fd{opened.fd};
  ASSERT_EQ(pwrite(fd.get(), image.data(), image.size(), 0), static_cast<ssize_t>(image.size()));
}

int KivoProgramTest::stop_foreground() {
  kill(foreground_pid_, SIGTERM);
  const int status = exit_status_of(foreground_pid_);
  foreground_pid_ = -1;
  return status;
}

void KivoProgramTest::kill_foreground() {
  kill(foreground_pid_, SIGKILL);
  waitpid(foreground_pid_, nullptr, 0);
  foreground_pid_ = -1;
}

int KivoProgramTest::run_kivo(const std::string& option, std::string& output) {
  return run_kivo(option.empty() ? std::vector<std::string>{} : std::vector{option}, output);
}

int KivoProgramTest::run_kivo(const std::vector<std::string>& arguments, std::string& output) {
  const fs::path output_file = root_ / ("run-" + std::to_string(runs_++) + ".txt");
  const int status = run_program_into(kivo_words(arguments), kivo_environment(std::nullopt), {}, output_file, false);
  output = read_text(output_file);
  return status;
}

bool KivoProgramTest::resident_found() const {
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    return false;
  }
  const Descriptor fd{opened.fd};
  char signature[resident_signature_length] = {};
  return pread(fd.get(), signature, sizeof signature, resident_signature_offset) ==
             static_cast<ssize_t>(sizeof signature) &&
         std::memcmp(signature, resident_signature, sizeof signature) == 0 && block_has_resident(fd.get());
}

void KivoProgramTest::hand_over(const RequestParts& parts) const {
  BlockBytes image{};
  put_request(image, parts);
  hand_over_image(image);
}

void KivoProgramTest::hand_over_image(const BlockBytes& image) const {
  ASSERT_TRUE(resident_found());
  const BlockFileResult opened = open_block_file(false);
  ASSERT_GE(opened.fd, 0) << opened.error;
  const Descriptor fd{opened.fd};
  ASSERT_EQ(pwrite(fd.get(), image.data() + block_offset::scheduler_dir, path_field_size, block_offset::scheduler_dir),
            path_field_size);
  ASSERT_EQ(pwrite(fd.get(), image.data() + block_offset::request, exec_request_size, block_offset::request),
            exec_request_size);
}

BlockBytes KivoProgramTest::block() const {
  BlockBytes bytes{};
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd >= 0) {
    const Descriptor fd{opened.fd};
    [[maybe_unused]] const ssize_t got = pread(fd.get(), bytes.data(), bytes.size(), 0);
  }
  return bytes;
}

void KivoProgramTest::clear_pending() const {
  const BlockFileResult opened = open_block_file(false);
  ASSERT_GE(opened.fd, 0) << opened.error;
  const Descriptor fd{opened.fd};
  const uint8_t zero = 0;
  ASSERT_EQ(pwrite(fd.get(), &zero, 1, block_offset::pending), 1);
}

std::string KivoProgramTest::log_text() const { return read_text(state_ / "kivo.log"); }

std::string KivoProgramTest::foreground_text() const { return read_text(foreground_output_); }

bool KivoProgramTest::log_shows(const std::string& text, int timeout_ms) const {
  return wait_until([&] { return log_text().find(text) != std::string::npos; }, timeout_ms);
}

std::string KivoProgramTest::drive_file(const std::string& relative) const { return read_text(drive_ / relative); }

void KivoProgramTest::write_drive_file(const std::string& relative, const std::string& text, bool executable) const {
  write_text(drive_ / relative, text, executable);
}

bool KivoProgramTest::drive_has(const std::string& relative) const { return fs::exists(drive_ / relative); }

bool KivoProgramTest::velmak_ran() const { return drive_file("JOBS/out.txt").find("velmak") != std::string::npos; }
