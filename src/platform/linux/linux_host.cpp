#include "platform/linux/linux_host.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/dos/config_file.h"
#include "platform/host/clock_offset.h"
#include "platform/host/country_source.h"
#include "platform/host/cp437.h"
#include "platform/host/shell_interface.h"
#include "platform/host/wall_moment.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_keys.h"

namespace {

constexpr DosKey break_key{3, 0, true};

// A locale that cannot be loaded as a whole may still give its characters or
// its dates; what cannot be loaded stays "C".
void load_locale() {
  if (std::setlocale(LC_ALL, "") == nullptr) {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_TIME, "");
  }
}

class LinuxHost final : public Host {
 public:
  LinuxHost() {
    load_locale();
    utf8_ = std::string_view{nl_langinfo(CODESET)} == "UTF-8";
    install_terminal_signals();
    key_settings_.escape_delay_ms = escape_delay_from(std::getenv("ESCDELAY"));
    termios mode{};
    if (isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &mode) == 0) {
      set_fault_restore(STDIN_FILENO, mode);
      key_settings_.erase_character = mode.c_cc[VERASE];
    }
  }

  HostDateTime now() override {
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    return local_reading(static_cast<int64_t>(moment.tv_sec) + clock_offset(),
                         static_cast<int>(moment.tv_nsec / 10'000'000));
  }

  int64_t now_seconds() override {
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    return static_cast<int64_t>(moment.tv_sec) + clock_offset();
  }

  bool poll_key(int timeout_ms, DosKey& key) override {
    if (break_signal_pending()) {
      return take_break(key);
    }
    const bool full_screen = screen_.active();
    const bool got = input_.wait_key(timeout_ms, !full_screen, key_settings_, key);
    if (take_continue()) {
      screen_.continued();
      take_window_resize();  // continued() has taken the size already
    } else if (take_window_resize()) {
      screen_.resized();
    }
    if (break_signal_pending()) {
      return take_break(key);
    }
    // While the screen cannot be seen, only the break gets through; the
    // caller waits on.
    return got && (!full_screen || screen_.fits() || key.is_break);
  }

  void present(const VideoScreen& screen) override { screen_.present(screen); }

  void begin_full_screen() override {
    std::string failure;
    if (screen_.start(failure)) {
      key_settings_.terminfo_keys = terminfo_key_sequences();
      key_settings_.keypad = screen_.keypad_mode();
      static const bool registered = std::atexit(leave_at_exit) == 0;
      (void)registered;
      return;
    }
    tell_error("cannot show the full screen: " + failure);
    end_program(1);
  }

  void write_plain(const char* text, size_t length) override {
    std::string shown;
    for (size_t index = 0; index < length; ++index) {
      const auto code = static_cast<uint8_t>(text[index]);
      if ((code >= 0x20 && code < 0x7F) || code == '\n' || code == '\r' || code == '\t') {
        shown += static_cast<char>(code);
      } else if (utf8_) {
        append_utf8(shown, cp437_to_unicode(code));
      } else {
        shown += cp437_ascii(code);  // also keeps a stray ESC from reaching the terminal
      }
    }
    if (screen_.active()) {
      held_output_ += shown;  // shown once the full screen has ended
      return;
    }
    // What the program says without its screen is its reports and errors,
    // never data: it goes where a shell expects them.
    std::fwrite(shown.data(), 1, shown.size(), stderr);
  }

  void bell() override {
    if (screen_.active()) {
      screen_.bell();
    } else if (isatty(STDOUT_FILENO) != 0) {
      std::fputc('\a', stdout);  // a bell byte is noise in a redirected output
      std::fflush(stdout);
    }
  }

  bool country_record(uint8_t record[34]) override {
    const std::optional<Setting> setting = country_setting();
    const CountryOverride country_override = parse_country_override(setting ? setting->value.c_str() : nullptr);
    warn(country_override.warning);
    if (country_override.format) {
      fill_country_record(*country_override.format, record);
      return true;
    }
    if (is_default_locale(std::setlocale(LC_TIME, nullptr))) {
      return false;
    }
    fill_country_record(country_from_formats(nl_langinfo(D_FMT), nl_langinfo(T_FMT)), record);
    return true;
  }

  // A program ended by a signal tells its caller so, as the shell's own convention has it.
  [[noreturn]] void end_program(int status) override {
    if (status == 0 && break_signal_number() != 0) {
      status = 128 + break_signal_number();
    }
    leave_full_screen();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
  }

  void leave_full_screen() {
    if (!screen_.active()) {
      return;
    }
    screen_.stop();
    key_settings_.keypad = screen_.keypad_mode();
    std::fwrite(held_output_.data(), 1, held_output_.size(), stderr);
    std::fputs(held_warnings_.c_str(), stderr);
    held_output_.clear();
    held_warnings_.clear();
  }

 private:
  int64_t clock_offset() {
    if (!clock_offset_seconds_) {
      const std::optional<Setting> setting = clock_offset_setting();
      const ParsedClockOffset offset = parse_clock_offset(setting ? setting->value.c_str() : nullptr);
      warn(offset.warning);
      clock_offset_seconds_ = offset.seconds;
    }
    return *clock_offset_seconds_;
  }

  static void leave_at_exit();

  static bool take_break(DosKey& key) {
    key = break_key;
    return true;
  }

  // A warning would tear the full screen: it waits until the screen has ended.
  void warn(const std::string& line) {
    if (line.empty()) {
      return;
    }
    const std::string signed_line = std::string(program_name()) + ": " + line + "\n";
    if (screen_.active()) {
      held_warnings_ += signed_line;
    } else {
      std::fputs(signed_line.c_str(), stderr);
    }
  }

  CursesScreen screen_;
  TerminalInput input_;
  KeyDecoderSettings key_settings_;
  bool utf8_ = false;
  std::optional<int64_t> clock_offset_seconds_;
  std::string held_output_;
  std::string held_warnings_;
};

LinuxHost& the_host() {
  static LinuxHost instance;
  return instance;
}

// Any end of the process, std::exit from anywhere included, leaves the terminal as it was.
void LinuxHost::leave_at_exit() { the_host().leave_full_screen(); }

}  // namespace

Host& linux_host() { return the_host(); }
