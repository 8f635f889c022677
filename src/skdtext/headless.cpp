/*
 * Lets library code run without a terminal: key polls find nothing, drawing and sound are dropped,
 * and error texts gather in a shared list. start_headless installs both the host and the error
 * collector, and take_reported_errors later empties the list.
 */
#include "skdtext/headless.h"

#include <cstdlib>
#include <optional>

#include "platform/host/host.h"
#include "platform/host/wall_moment.h"
#include "platform/linux/linux_host.h"
#include "screen/prompts.h"
#include "skdtext/message_line.h"

namespace {

std::vector<std::string> reported;
std::optional<int64_t> pinned_moment;

void collect_error(const char* text) { reported.push_back(message_line(text)); }

class HeadlessHost final : public Host {
 public:
  // The real host is made at the first reading: it takes over Ctrl-C, which
  // must still end the program while a text is read from standard input.
  HostDateTime now() override { return pinned_moment ? local_reading(*pinned_moment, 0) : linux_host().now(); }
  // Follows the same pin as now(), so the two readings cannot disagree about the moment.
  int64_t now_seconds() override { return pinned_moment ? *pinned_moment : linux_host().now_seconds(); }
  bool poll_key(int, DosKey& key) override {
    // Reset even though no key is reported, so the caller is not left with an old key.
    key = DosKey{};
    return false;
  }
  void present(const VideoScreen&) override {}
  void begin_full_screen() override {}
  void write_plain(const char*, size_t) override {}
  void bell() override {}
  bool country_record(uint8_t*) override { return false; }
  [[noreturn]] void end_program(int status) override { std::exit(status); }
};

}  // namespace

void collect_errors() { set_error_report(collect_error); }

void start_headless() {
  // Static because the host is installed by address and has to outlive this call.
  static HeadlessHost headless;
  set_host(&headless);
  collect_errors();
}

void pin_headless_clock(std::optional<int64_t> seconds) { pinned_moment = seconds; }

std::vector<std::string> take_reported_errors() {
  std::vector<std::string> errors;
  // The swap empties the shared list, so each message is handed out once.
  errors.swap(reported);
  return errors;
}
