// skdtext: a schedule file as text and text as a schedule file; the run log as text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/shell_interface.h"
#include "skdtext/print_log.h"
#include "skdtext/print_schedule.h"
#include "skdtext/print_starts.h"
#include "skdtext/schedule_session.h"
#include "skdtext/write_schedule.h"

namespace {

constexpr char usage[] =
    "usage: skdtext [--json] FILE.SKD            the schedule as text (or JSON)\n"
    "       skdtext [--json] --next N FILE.SKD   the next N starts of its cycle (1 to 1000)\n"
    "       skdtext --write FILE.SKD [TEXT|-]    TEXT (a file, - or nothing: standard input) as the schedule\n"
    "       skdtext --log [--json] [--tail N] [VELMAK.LOG]\n"
    "                                            the run log, newest last (default: the per-user log)\n"
    "       skdtext -h | --help | -V | --version\n"
    "Exit status: 0 done, 1 a file cannot be read or written, 2 wrong use.\n";

int usage_error(const std::string& why) { return ::usage_error(why, usage); }

int run(const std::vector<std::string>& args);

std::optional<std::string> read_text(const std::string& source) {
  std::ostringstream text;
  if (source == "-") {
    text << std::cin.rdbuf();
    return std::cin.bad() ? std::nullopt : std::optional<std::string>(text.str());
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  text << in.rdbuf();
  return in.bad() ? std::nullopt : std::optional<std::string>(text.str());
}

int with_session(const std::string& file, const std::function<int()>& work) {
  if (const std::optional<std::string> problem = open_schedule_session(file)) {
    std::fprintf(stderr, "skdtext: %s\n", problem->c_str());
    return 1;
  }
  return work();
}

int write_command(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    return usage_error("--write takes FILE.SKD and at most one TEXT");
  }
  const std::string source = args.size() == 2 ? args[1] : "-";
  // Named as it stands here, before the session moves into the schedule's
  // directory; read only once the schedule has been taken as it stands, so
  // that a save while the text is on its way is seen.
  std::error_code error;
  const std::string path = source == "-" ? source : std::filesystem::absolute(source, error).string();
  const auto text = [&]() -> std::optional<std::string> {
    const std::optional<std::string> read = error ? std::nullopt : read_text(path);
    if (!read) {
      std::fprintf(stderr, "skdtext: %s: %s\n", source.c_str(), std::strerror(error ? error.value() : errno));
    }
    return read;
  };
  return with_session(args[0], [&] { return write_schedule(text, stderr); });
}

constexpr long most_starts_ahead = 1000;

std::optional<long> count_argument(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long count = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || count < 0) {
    return std::nullopt;
  }
  return count;
}

int log_command(const std::vector<std::string>& args) {
  bool json = false;
  std::optional<long> tail;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--tail") {
      if (i + 1 == args.size() || !(tail = count_argument(args[i + 1]))) {
        return usage_error("--tail takes a number of entries, 0 or more");
      }
      ++i;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() > 1) {
    return usage_error("--log takes at most one log file");
  }
  const std::string log = files.empty() ? default_log_path() : files[0];
  if (log.empty()) {
    std::fputs("skdtext: no home directory (HOME, XDG_DATA_HOME), so no run log to read\n", stderr);
    return 1;
  }
  return print_log(log, json, tail, stdout, stderr);
}

int schedule_command(const std::vector<std::string>& args) {
  bool json = false;
  std::optional<long> starts;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--next") {
      if (i + 1 == args.size() || !(starts = count_argument(args[i + 1])) || *starts < 1 ||
          *starts > most_starts_ahead) {
        return usage_error("--next takes a number of starts, 1 to 1000");
      }
      ++i;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() == 1 && files[0].size() > 1 && files[0][0] == '-') {
    return usage_error("unknown option " + files[0]);
  }
  if (files.size() != 1) {
    return usage_error(files.empty() ? "no schedule file named" : "one schedule file and no other option");
  }
  return with_session(files[0], [&] {
    return starts ? print_starts(static_cast<int>(*starts), json, stdout, stderr)
                  : print_schedule(json, stdout, stderr);
  });
}

int run(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--write") {
    return write_command({args.begin() + 1, args.end()});
  }
  if (!args.empty() && args[0] == "--log") {
    return log_command({args.begin() + 1, args.end()});
  }
  return schedule_command(args);
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name("skdtext");
  if (const std::optional<int> answered = answer_help_or_version(argc, argv, usage)) {
    return *answered;
  }
  report_closed_pipe();
  return finish_output(run({argv + 1, argv + argc}));
}
