// The installation record as start-up uses it.
#pragma once

// Whether the installation routine must run before the main menu.
bool installation_needed();
