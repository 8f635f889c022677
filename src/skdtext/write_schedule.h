// skdtext --write: a text made into the current schedule file, byte for byte
// as the editor saves the same lines.
#pragma once

#include <cstdio>
#include <string_view>

// With the session open on the file. 0 written (warnings on err); 1 refused
// with "skdtext: LINE n: ..." on err, the file as it was.
int write_schedule(std::string_view text, std::FILE* err);
