// The options of the first two command-line arguments.
#pragma once

#include <string>

struct Options {
  bool install = false;  // "-I"
  bool start = false;    // "-S", only looked at without "-I"
  std::string file_argument;
};

Options read_options(std::string first, std::string second);
