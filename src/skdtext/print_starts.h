// skdtext --next N FILE.SKD: the starts ahead as text, or as one JSON object.
#pragma once

#include <cstdio>

// With the session open on the file: prints the next count starts to out,
// problems to err. 0, or 1 when the file is no sound schedule.
int print_starts(int count, bool json, std::FILE* out, std::FILE* err);
