#include "app/options.h"

#include <cctype>

#include "screen/messages.h"

namespace {

// Only one argument has its letter turned to upper case, so "-i -s" keeps "-s" as a name.
void upper_option_letter(std::string& first, std::string& second) {
  std::string& argument = (!first.empty() && first[0] == '-') ? first : second;
  if (argument.size() > 1 && argument[0] == '-') {
    argument[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
  }
}

}  // namespace

Options read_options(std::string first, std::string second) {
  upper_option_letter(first, second);
  Options options;
  options.file_argument = first;
  const std::string install_text = message_text(msg::install_option);
  const std::string start_text = message_text(msg::start_option);
  if (first == install_text) {
    options.install = true;
    options.file_argument = second;
  } else if (second == install_text) {
    options.install = true;
  }
  if (!options.install) {
    if (first == start_text) {
      options.start = true;
      options.file_argument = second;
    } else if (second == start_text) {
      options.start = true;
    }
  }
  return options;
}
