// velmak-setdir PROGRAM_FILE DIRECTORY: records the scheduler directory in a
// built scheduler program, as its installation screen would.
#include <cstdio>
#include <string>

#include "platform/dos/dos_names.h"
#include "platform/host/install_record.h"

namespace {

constexpr int status_failed = 1;
constexpr int status_usage = 2;

void usage() {
  std::fputs(
      "usage: velmak-setdir PROGRAM_FILE DIRECTORY\n"
      "  Records DIRECTORY, in DOS form such as C:\\VELMAK, as the scheduler directory\n"
      "  inside PROGRAM_FILE and marks the program installed.\n",
      stderr);
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The scheduler selects the drive by the directory's first letter, so only the
// full DOS form is taken, and only names that DOS can hold.
bool dos_form(const std::string& directory) {
  return directory.size() >= 3 && is_letter(directory[0]) && directory[1] == ':' && directory[2] == '\\' &&
         parse_dos_path(directory).has_value();
}

std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    usage();
    return status_usage;
  }
  const std::string program_file = argv[1];
  const std::string directory = upper_case(argv[2]);
  if (!dos_form(directory)) {
    std::fprintf(stderr,
                 "velmak-setdir: %s is not a DOS directory such as C:\\VELMAK (drive letter, colon, backslash, "
                 "names of 1 to 8 letters or digits, a dot and 1 to 3 more).\n",
                 argv[2]);
    return status_usage;
  }
  const InstallWriteResult result = write_install_record(program_file, directory);
  if (!result.ok) {
    std::fprintf(stderr, "velmak-setdir: %s\n", result.error.c_str());
    return status_failed;
  }
  std::printf("%s: scheduler directory %s\n", program_file.c_str(), directory.c_str());
  return 0;
}
