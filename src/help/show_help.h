// The paged help viewer over VELMAK.HLP in the scheduler directory.
#pragma once

// Shows the help for a page (0 to 49) in the HELP window until ESC, then
// restores the caller's window, drive and directory. Returns 1.
int show_help(int page);

// Interactive start-up: opens VELMAK.HLP in the current directory and reads
// its page index into help.help_index, or sets help.help_missing when it cannot be opened.
void read_help_index();
