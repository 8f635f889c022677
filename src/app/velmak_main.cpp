#include <cstdio>
#include <string>

#include "app/program_entry.h"
#include "platform/platform_start.h"

int main(int argc, char** argv) {
  std::string problem;
  if (!platform_start(problem)) {
    std::fprintf(stderr, "velmak: %s\n", problem.c_str());
    return 1;
  }
  return velmak_main(argc, argv);
}
