// The part of a command interpreter that scheduled batch lines need:
// "/CNAME ARGS" (or "/C NAME ARGS") runs NAME.BAT of the current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct BatchCall {
  std::string name;  // as given, without ".BAT"
  std::vector<std::string> arguments;
};

// nullopt when the arguments do not begin with /C and a name.
std::optional<BatchCall> parse_batch_call(const std::vector<std::string>& arguments);

// The host name of NAME.BAT in directory, found as DOS finds it (any case, or
// the alias of a long name); nullopt when there is none (or the name holds a path).
std::optional<std::string> find_batch_file(const std::string& directory, const std::string& name);
