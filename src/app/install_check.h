// The installation record as start-up uses it.
#pragma once

#include <cstdint>

int16_t installed_mark_value();
// Whether the installation routine must run before the main menu.
bool installation_needed();
