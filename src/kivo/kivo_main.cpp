// kivo: the resident program that keeps the scheduler's one waiting request,
// runs its program when it falls due and starts VELMAK.EXE again afterwards.

#include <cstdio>
#include <cstring>

#include "kivo/residency.h"

namespace {

constexpr const char* usage_text =
    "Usage: kivo [-f | -u | -h]\n"
    "  (none)  load KIVO: it stays resident in the background; status 0, also\n"
    "          when it is already resident\n"
    "  -f      stay in the foreground (tests, service managers); status 1 when\n"
    "          KIVO is already resident\n"
    "  -u      unload the resident KIVO; a waiting request stays for the next\n"
    "          load; status 1 when none is resident\n"
    "  -h      this text\n"
    "Its block file and its log kivo.log lie in VELMAK_STATE_DIR, else\n"
    "$XDG_STATE_HOME/velmak, else ~/.local/state/velmak.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    return load_resident(false);
  }
  if (argc == 2 && std::strcmp(argv[1], "-f") == 0) {
    return load_resident(true);
  }
  if (argc == 2 && std::strcmp(argv[1], "-u") == 0) {
    return unload_resident();
  }
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(usage_text, stdout);
    return 0;
  }
  std::fputs(usage_text, stderr);
  return 2;
}
