#include "command/batch_command.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool is_switch_c(const std::string& argument) {
  return argument.size() >= 2 && argument[0] == '/' && (argument[1] == 'C' || argument[1] == 'c');
}

bool ends_with_bat(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".BAT") == 0;
}

}  // namespace

std::optional<BatchCall> parse_batch_call(const std::vector<std::string>& arguments) {
  if (arguments.empty() || !is_switch_c(arguments[0])) {
    return std::nullopt;
  }
  // The scheduler writes "/CNAME"; a typed command line may read "/C NAME".
  size_t next = 1;
  BatchCall call;
  call.name = arguments[0].substr(2);
  if (call.name.empty()) {
    if (arguments.size() < 2) {
      return std::nullopt;
    }
    call.name = arguments[1];
    next = 2;
  }
  if (ends_with_bat(call.name)) {
    call.name.resize(call.name.size() - 4);
  }
  call.arguments.assign(arguments.begin() + static_cast<long>(next), arguments.end());
  return call;
}

std::optional<std::string> find_batch_file(const std::string& directory, const std::string& name) {
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos) {
    return std::nullopt;
  }
  const std::string wanted = name + ".BAT";
  std::optional<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string entry_name = entry.path().filename().string();
    // Of several spellings the first in byte order wins, so the choice is stable.
    if (strcasecmp(entry_name.c_str(), wanted.c_str()) == 0 && entry.is_regular_file(error) &&
        (!found || entry_name < *found)) {
      found = entry_name;
    }
  }
  return found;
}
