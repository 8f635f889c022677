// The list of the schedule files of the current directory.
#pragma once

#include <cstdint>

// Lists up to 70 .SKD files of the current directory, seven to a row, and makes
// the one chosen with ENTER (or created with F2) current and loaded: 1, or 27
// after ESC, the chooser's window then still on screen. With no .SKD file at all
// it asks straight away for the name of a new one.
int16_t choose_schedule_file();
