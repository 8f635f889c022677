// skdtext --write: a text made into the current schedule file, byte for byte
// as the editor saves the same lines.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// With the session open on the file. The file is taken as it stands before
// read_text gives the text (nullopt: it could not be read, and read_text has
// said so), and
// a file that another program has saved meanwhile is not written over. 0
// written (warnings on err); 1 refused with "skdtext: LINE n: ..." or a word
// about the file on err, the file as it was.
int write_schedule(const std::function<std::optional<std::string>()>& read_text, std::FILE* err);
