// The standard prompts of every screen.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "screen/messages.h"

// Shows an error; on the full screen waits for ENTER, otherwise prints it at program.report_pos.
void show_error(MessageId id);
// Blinking notice at (13, 18); waits for ENTER, then blanks it.
void show_notice(MessageId id);
// 'Y' (89) or 'N' (78); on the start-up window also 59 (F1) or 63 (F5).
int ask_yes_no(ScreenPos answer_pos);
// Program type at (4, 5): 1-3 .COM, .EXE, .BAT; anything else four blanks.
void show_command_type(int type);
// Writes the text at (4, 36) in red and waits for ESC.
void wait_escape_message(MessageId id);
// show_error for a text of its own.
void show_error_text(const char* text);

// A program without a screen of its own takes the errors itself: while a
// report is set, show_error_text hands the text over and draws nothing.
using ErrorReport = void (*)(const char* text);
void set_error_report(ErrorReport report);
