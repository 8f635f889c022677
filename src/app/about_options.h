// "-h", "--help", "-V" and "--version", read only as the one argument and
// before the program's own argument rules, which give every other word its
// DOS meaning.
#pragma once

#include <optional>

// The exit status when the arguments are one of the four words, else nullopt.
std::optional<int> answer_about_option(int argument_count, char** arguments);
// "-S" without a name is wrong use: the usage on standard error; usage_status.
int start_option_usage();
