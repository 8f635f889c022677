// kivo: the resident program that keeps the scheduler's one waiting request,
// runs its program when it falls due and starts VELMAK.EXE again afterwards.

#include <cstdio>
#include <cstring>
#include <optional>

#include "kivo/history_command.h"
#include "kivo/kivo_status.h"
#include "kivo/residency.h"
#include "platform/host/shell_interface.h"

namespace {

constexpr const char* usage_text =
    "Usage: kivo [-f | -u | -s [--json] | --history [--json] [--tail N] | -h | -V]\n"
    "  (none)  load KIVO: it stays resident in the background; status 0, also\n"
    "          when it is already resident\n"
    "  -f      stay in the foreground (tests, service managers); status 3 when\n"
    "          KIVO is already resident\n"
    "  -u      unload the resident KIVO; a waiting request stays for the next\n"
    "          load; status 1 when none is resident\n"
    "  -s, --status [--json]\n"
    "          whether KIVO is resident, the request that waits (its schedule\n"
    "          line and command, when it is due) and the program that runs;\n"
    "          and the last run; --json: one JSON object. Status 0 a request\n"
    "          waits, 5 a job runs, 6 its job ended and continuation mode runs,\n"
    "          3 resident with none of these, 4 not resident, 1 the block is\n"
    "          unreadable\n"
    "  --history [--json] [--tail N]\n"
    "          every run recorded, newest last (the last N): its real start,\n"
    "          exit status or signal, how long it ran, its schedule line\n"
    "  -h      this text (also --help)\n"
    "  -V      the version of KIVO (also --version)\n"
    "Wrong use: this text on standard error, status 2.\n"
    "Its block file, its log kivo.log and the run history lie in\n"
    "VELMAK_STATE_DIR, else\n"
    "$XDG_STATE_HOME/velmak, else ~/.local/state/velmak.\n";

bool is(const char* argument, const char* short_form, const char* long_form = nullptr) {
  return std::strcmp(argument, short_form) == 0 || (long_form != nullptr && std::strcmp(argument, long_form) == 0);
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name("kivo");
  if (const std::optional<int> answered = answer_help_or_version(argc, argv, usage_text)) {
    return *answered;
  }
  if (argc == 1) {
    return load_resident(false);
  }
  if (argc == 2 && is(argv[1], "-f")) {
    return load_resident(true);
  }
  if (argc == 2 && is(argv[1], "-u")) {
    return unload_resident();
  }
  if ((argc == 2 || (argc == 3 && std::strcmp(argv[2], "--json") == 0)) && is(argv[1], "-s", "--status")) {
    report_closed_pipe();
    return finish_output(show_status(argc == 3));
  }
  if (std::strcmp(argv[1], "--history") == 0) {
    if (const std::optional<HistoryOptions> options = history_options(argc - 2, argv + 2)) {
      report_closed_pipe();
      return finish_output(show_history(*options));
    }
  }
  return usage_error("", usage_text);
}
