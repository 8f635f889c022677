#pragma once

#include "nowtime/stamp_format.h"

// Writes the stamp to fd as it is, with no translation of CR or LF, retrying short
// writes. Returns 0, or the errno of the write that failed.
int write_stamp(int fd, const StampText& text);
