// velmak-helpc SOURCE OUTPUT: compiles the help source into VELMAK.HLP.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "help_compiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velmak-helpc SOURCE OUTPUT\n";
    return 2;
  }
  const std::string source_name = argv[1];
  const std::string output_name = argv[2];
  std::ifstream in(source_name, std::ios::binary);
  if (!in) {
    std::cerr << source_name << ": cannot be read\n";
    return 1;
  }
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  const helpc::HelpBuild build = helpc::compile_help(source);
  if (!build.errors.empty()) {
    for (const helpc::HelpError& error : build.errors) {
      std::cerr << helpc::format_help_error(error, source_name) << '\n';
    }
    return 1;
  }
  // Written beside the target and renamed, so a failed write leaves no half file.
  const std::string partial_name = output_name + ".part";
  {
    std::ofstream out(partial_name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(build.image.data()), static_cast<std::streamsize>(build.image.size()));
    if (!out.flush()) {
      std::cerr << partial_name << ": cannot be written\n";
      std::remove(partial_name.c_str());
      return 1;
    }
  }
  if (std::rename(partial_name.c_str(), output_name.c_str()) != 0) {
    std::cerr << output_name << ": cannot be written\n";
    std::remove(partial_name.c_str());
    return 1;
  }
  return 0;
}
