#pragma once

// CHANGE CURRENT PATH: asks for a new current directory, on any drive. Returns 1.
int change_current_path();
