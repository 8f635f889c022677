// The main menu: five commands in window 1 beside the credit box.
#pragma once

#include "common/types.h"
#include "screen/messages.h"

extern int16_t current_item;

// Never returns: ESC ends the program through exit_program.
[[noreturn]] void main_menu();
void draw_menu_items(int selected_item);
void draw_credit_box();
void move_highlight(MessageId old_id, ScreenPos old_pos, MessageId new_id, ScreenPos new_pos);
