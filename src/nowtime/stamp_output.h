#pragma once

#include <string_view>

#include "nowtime/stamp_format.h"

// Writes the bytes to fd as they are, with no translation of CR or LF,
// retrying short writes. Returns 0, or the errno of the write that failed.
int write_text(int fd, std::string_view text);
inline int write_stamp(int fd, const StampText& text) { return write_text(fd, {text.data(), text.size()}); }
