#define NCURSES_NOMACROS
#include "support/terminfo_entry.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminal/terminfo_keys.h"

std::optional<std::vector<TerminfoKey>> terminfo_keys_of(const char* term) {
  const int fd = open("/dev/null", O_WRONLY);
  int status = 0;
  if (setupterm(term, fd, &status) != OK) {
    close(fd);
    return std::nullopt;
  }
  std::vector<TerminfoKey> keys = terminfo_key_sequences();
  del_curterm(cur_term);
  close(fd);
  return keys;
}
