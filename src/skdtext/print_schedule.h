// skdtext FILE.SKD: the current schedule as text, or as one JSON object.
#pragma once

#include <cstdio>

// With the session open on the file: prints it to out, problems to err. 0, or
// 1 when the file is no sound schedule (nothing printed to out).
int print_schedule(bool json, std::FILE* out, std::FILE* err);
