// The installation record as start-up uses it.
#pragma once

#include <cstdint>

int16_t installed_mark_value();
// Copies the installed directory into scheduler_dir and the resident block.
void take_over_installed_directory();
// Whether the installation routine must run before the main menu.
bool installation_needed();
