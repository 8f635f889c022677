#pragma once

// The EDIT .SKD FILE action: 0 no file made current, 1 after ESC or F3, 64 after F6.
int edit_schedule();
