#include "platform/host/shell_interface.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "velmak_version.h"

namespace {

const char* own_name = "velmak";

}  // namespace

void set_program_name(const char* name) { own_name = name; }

const char* program_name() { return own_name; }

void tell_error(const std::string& text) { std::fprintf(stderr, "%s: %s\n", own_name, text.c_str()); }

bool asks_help_or_version(int argument_count, char** arguments) {
  if (argument_count != 2) {
    return false;
  }
  const std::string_view word = arguments[1];
  return word == "-h" || word == "--help" || word == "-V" || word == "--version";
}

std::optional<int> answer_help_or_version(int argument_count, char** arguments, const char* usage,
                                          const char* version_name) {
  if (!asks_help_or_version(argument_count, arguments)) {
    return std::nullopt;
  }
  const std::string_view word = arguments[1];
  const bool help = word == "-h" || word == "--help";
  report_closed_pipe();
  if (help) {
    std::fputs(usage, stdout);
  } else {
    std::printf("%s %s\nCopyright (c) 2026 the velmak authors. MIT License: see the LICENSE file.\n", version_name,
                velmak_version);
  }
  return finish_output(0);
}

int usage_error(const std::string& why, const char* usage) {
  if (!why.empty()) {
    tell_error(why);
  }
  std::fputs(usage, stderr);
  return usage_status;
}

void report_closed_pipe() { std::signal(SIGPIPE, SIG_IGN); }

int finish_output(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
    return status;
  }
  const int error = errno;
  tell_error(std::string("cannot write to standard output: ") + (error != 0 ? std::strerror(error) : "write error"));
  return 1;
}
