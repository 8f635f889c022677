// Turns the editable help source into the bytes of VELMAK.HLP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help_source.h"

namespace helpc {

struct HelpBuild {
  std::vector<uint8_t> image;  // empty when there are errors
  std::vector<HelpError> errors;
};

// Checks that every page fits the help window and that the pages chain into
// topics as the viewer pages through them.
void check_help_source(const HelpSource& source, std::vector<HelpError>& errors);

// The 50-word index followed by the pages, each line led by CR LF and each
// page ended by FFh.
std::vector<uint8_t> build_help_image(const HelpSource& source, std::vector<HelpError>& errors);

HelpBuild compile_help(std::string_view source);

// "file:line: page p: text", leaving out the parts that do not apply.
std::string format_help_error(const HelpError& error, std::string_view file_name);

}  // namespace helpc
