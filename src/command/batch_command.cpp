#include "command/batch_command.h"

#include <strings.h>

#include <filesystem>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_files.h"
#include "platform/host/utf8_text.h"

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
  // The name comes from the host in UTF-8 and names a DOS entry: its alias or
  // its own name, in any case, as the scheduler found it.
  const std::string dos_name = cp437_from_utf8(name).value_or(name) + ".BAT";
  if (name.empty() || !is_dos_name(dos_name)) {
    return std::nullopt;
  }
  const std::optional<std::string> found = look_up_entry(directory, dos_name).host_name;
  if (!found || !std::filesystem::is_regular_file(host_join(directory, *found))) {
    return std::nullopt;
  }
  return found;
}
