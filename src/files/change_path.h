#pragma once

// CHANGE CURRENT PATH.
int change_current_path();
