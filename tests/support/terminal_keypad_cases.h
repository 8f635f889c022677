// What six terminals send for each key the screens use, with the keypad in
// its local mode (rmkx) and in transmit mode (smkx, as velmak sets it), and
// the DOS key each is. From the terminals' terminfo entries (the transmit
// forms) and their documented key tables: xterm's ctlseqs, urxvt(7), st's
// config.def.h, VTE's keymap, kitty's legacy encoding, alacritty's bindings.
// The keypad's keys are those of NumLock off.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal/key_table.h"

struct TerminalKeypadCase {
  const char* terminal;
  const char* term;  // the terminal's own terminfo entry
  KeypadMode mode;
  const char* key;
  std::string_view bytes;
  uint8_t first;
  uint8_t second;
};

namespace keypad_cases {
constexpr KeypadMode local = KeypadMode::local;
constexpr KeypadMode transmit = KeypadMode::transmit;
}  // namespace keypad_cases

// clang-format off
inline constexpr TerminalKeypadCase terminal_keypad_cases[] = {
    // xterm: smkx turns on application cursor keys and the application keypad.
    {"xterm", "xterm-256color", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"xterm", "xterm-256color", keypad_cases::local, "Down", "\x1b[B", 0, 80},
    {"xterm", "xterm-256color", keypad_cases::local, "Left", "\x1b[D", 0, 75},
    {"xterm", "xterm-256color", keypad_cases::local, "Right", "\x1b[C", 0, 77},
    {"xterm", "xterm-256color", keypad_cases::local, "Home", "\x1b[H", 0, 71},
    {"xterm", "xterm-256color", keypad_cases::local, "End", "\x1b[F", 0, 79},
    {"xterm", "xterm-256color", keypad_cases::local, "keypad 5", "\x1b[E", 0, 76},
    {"xterm", "xterm-256color", keypad_cases::local, "keypad Enter", "\r", 13, 0},
    {"xterm", "xterm-256color", keypad_cases::transmit, "Up", "\x1bOA", 0, 72},
    {"xterm", "xterm-256color", keypad_cases::transmit, "Down", "\x1bOB", 0, 80},
    {"xterm", "xterm-256color", keypad_cases::transmit, "Left", "\x1bOD", 0, 75},
    {"xterm", "xterm-256color", keypad_cases::transmit, "Right", "\x1bOC", 0, 77},
    {"xterm", "xterm-256color", keypad_cases::transmit, "Home", "\x1bOH", 0, 71},
    {"xterm", "xterm-256color", keypad_cases::transmit, "End", "\x1bOF", 0, 79},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad 5", "\x1bOE", 0, 76},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad Enter", "\x1bOM", 13, 0},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad Home (ka1)", "\x1bOw", 0, 71},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad PgUp (ka3)", "\x1bOy", 0, 73},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad End (kc1)", "\x1bOq", 0, 79},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad PgDn (kc3)", "\x1bOs", 0, 81},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad centre (kb2)", "\x1bOu", 0, 76},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad +", "\x1bOk", '+', 0},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad -", "\x1bOm", '-', 0},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad *", "\x1bOj", '*', 0},
    {"xterm", "xterm-256color", keypad_cases::transmit, "keypad /", "\x1bOo", '/', 0},
    {"xterm", "xterm-256color", keypad_cases::local, "Alt-Up", "\x1b[1;3A", 0, 152},
    // urxvt: smkx is the application keypad alone; the cursor keys stay ANSI.
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "Home", "\x1b[7~", 0, 71},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "End", "\x1b[8~", 0, 79},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "F1", "\x1b[11~", 0, 59},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "F2", "\x1b[12~", 0, 60},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "F3", "\x1b[13~", 0, 61},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "F4", "\x1b[14~", 0, 62},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::local, "Alt-Up", "\x1b\x1b[A", 0, 152},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "Up", "\x1b[A", 0, 72},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "Home", "\x1b[7~", 0, 71},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "Shift-Tab", "\x1b[Z", 0, 15},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Ins", "\x1bOp", 0, 82},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad End", "\x1bOq", 0, 79},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Down", "\x1bOr", 0, 80},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad PgDn", "\x1bOs", 0, 81},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Left", "\x1bOt", 0, 75},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad centre", "\x1bOu", 0, 76},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Right", "\x1bOv", 0, 77},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Home", "\x1bOw", 0, 71},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Up", "\x1bOx", 0, 72},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad PgUp", "\x1bOy", 0, 73},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Del", "\x1bOn", 0, 83},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "keypad Enter", "\x1bOM", 13, 0},
    {"urxvt", "rxvt-unicode-256color", keypad_cases::transmit, "Alt-Up", "\x1b\x1b[A", 0, 152},
    // st: Insert and Delete depend on the keypad mode, Home on the cursor mode.
    {"st", "st-256color", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"st", "st-256color", keypad_cases::local, "Home", "\x1b[H", 0, 71},
    {"st", "st-256color", keypad_cases::local, "End", "\x1b[4~", 0, 79},
    {"st", "st-256color", keypad_cases::local, "Insert", "\x1b[4h", 0, 82},
    {"st", "st-256color", keypad_cases::local, "Delete", "\x1b[P", 0, 83},
    {"st", "st-256color", keypad_cases::local, "keypad 5", "\x1b[E", 0, 76},
    {"st", "st-256color", keypad_cases::local, "F1", "\x1bOP", 0, 59},
    {"st", "st-256color", keypad_cases::transmit, "Up", "\x1bOA", 0, 72},
    {"st", "st-256color", keypad_cases::transmit, "Home", "\x1b[1~", 0, 71},
    {"st", "st-256color", keypad_cases::transmit, "End", "\x1b[4~", 0, 79},
    {"st", "st-256color", keypad_cases::transmit, "Insert", "\x1b[2~", 0, 82},
    {"st", "st-256color", keypad_cases::transmit, "Delete", "\x1b[3~", 0, 83},
    {"st", "st-256color", keypad_cases::transmit, "PgUp", "\x1b[5~", 0, 73},
    {"st", "st-256color", keypad_cases::transmit, "PgDn", "\x1b[6~", 0, 81},
    {"st", "st-256color", keypad_cases::transmit, "F1", "\x1bOP", 0, 59},
    {"st", "st-256color", keypad_cases::transmit, "F6", "\x1b[17~", 0, 64},
    {"st", "st-256color", keypad_cases::transmit, "Shift-F1", "\x1b[1;2P", 0, 84},
    {"st", "st-256color", keypad_cases::transmit, "keypad Up", "\x1bOx", 0, 72},
    {"st", "st-256color", keypad_cases::transmit, "keypad Down", "\x1bOr", 0, 80},
    {"st", "st-256color", keypad_cases::transmit, "keypad Left", "\x1bOt", 0, 75},
    {"st", "st-256color", keypad_cases::transmit, "keypad Right", "\x1bOv", 0, 77},
    {"st", "st-256color", keypad_cases::transmit, "keypad centre (kb2)", "\x1bOu", 0, 76},
    {"st", "st-256color", keypad_cases::transmit, "keypad Enter", "\x1bOM", 13, 0},
    // VTE (xfce4-terminal, GNOME Terminal): xterm's forms; Alt is ESC and the key.
    {"VTE", "vte-256color", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"VTE", "vte-256color", keypad_cases::local, "Home", "\x1b[H", 0, 71},
    {"VTE", "vte-256color", keypad_cases::local, "End", "\x1b[F", 0, 79},
    {"VTE", "vte-256color", keypad_cases::local, "Alt-x", "\x1bx", 0, 45},
    {"VTE", "vte-256color", keypad_cases::local, "Alt-1", "\x1b" "1", 0, 120},
    {"VTE", "vte-256color", keypad_cases::transmit, "Up", "\x1bOA", 0, 72},
    {"VTE", "vte-256color", keypad_cases::transmit, "Home", "\x1bOH", 0, 71},
    {"VTE", "vte-256color", keypad_cases::transmit, "End", "\x1bOF", 0, 79},
    {"VTE", "vte-256color", keypad_cases::transmit, "Insert", "\x1b[2~", 0, 82},
    {"VTE", "vte-256color", keypad_cases::transmit, "Delete", "\x1b[3~", 0, 83},
    {"VTE", "vte-256color", keypad_cases::transmit, "keypad centre (kb2)", "\x1b[E", 0, 76},
    {"VTE", "vte-256color", keypad_cases::transmit, "keypad Enter", "\x1bOM", 13, 0},
    {"VTE", "vte-256color", keypad_cases::transmit, "F10", "\x1b[21~", 0, 68},
    {"VTE", "vte-256color", keypad_cases::transmit, "Alt-Up", "\x1b[1;3A", 0, 152},
    {"VTE", "vte-256color", keypad_cases::transmit, "Alt-y", "\x1by", 0, 21},
    // kitty, in its legacy encoding: smkx is the cursor mode alone.
    {"kitty", "xterm-kitty", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"kitty", "xterm-kitty", keypad_cases::local, "Home", "\x1b[H", 0, 71},
    {"kitty", "xterm-kitty", keypad_cases::local, "End", "\x1b[F", 0, 79},
    {"kitty", "xterm-kitty", keypad_cases::local, "keypad 5", "\x1b[E", 0, 76},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "Up", "\x1bOA", 0, 72},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "Home", "\x1bOH", 0, 71},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "End", "\x1bOF", 0, 79},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "PgDn", "\x1b[6~", 0, 81},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "F2", "\x1bOQ", 0, 60},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "F12", "\x1b[24~", 0, 134},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "Shift-Tab", "\x1b[Z", 0, 15},
    {"kitty", "xterm-kitty", keypad_cases::transmit, "Alt-e", "\x1b" "e", 0, 18},
    // alacritty: xterm's forms in both modes.
    {"alacritty", "alacritty", keypad_cases::local, "Up", "\x1b[A", 0, 72},
    {"alacritty", "alacritty", keypad_cases::local, "Home", "\x1b[H", 0, 71},
    {"alacritty", "alacritty", keypad_cases::local, "End", "\x1b[F", 0, 79},
    {"alacritty", "alacritty", keypad_cases::transmit, "Up", "\x1bOA", 0, 72},
    {"alacritty", "alacritty", keypad_cases::transmit, "Home", "\x1bOH", 0, 71},
    {"alacritty", "alacritty", keypad_cases::transmit, "End", "\x1bOF", 0, 79},
    {"alacritty", "alacritty", keypad_cases::transmit, "keypad centre (kb2)", "\x1bOE", 0, 76},
    {"alacritty", "alacritty", keypad_cases::transmit, "keypad Enter", "\x1bOM", 13, 0},
    {"alacritty", "alacritty", keypad_cases::transmit, "Insert", "\x1b[2~", 0, 82},
    {"alacritty", "alacritty", keypad_cases::transmit, "PgUp", "\x1b[5~", 0, 73},
    {"alacritty", "alacritty", keypad_cases::transmit, "F4", "\x1bOS", 0, 62},
    {"alacritty", "alacritty", keypad_cases::transmit, "Alt-0", "\x1b" "0", 0, 129},
};
// clang-format on

struct SharedKeyForm {
  const char* key;
  std::string_view bytes;
  uint8_t first;
  uint8_t second;
};

// Sent alike by all six terminals in both modes.
inline constexpr SharedKeyForm shared_key_forms[] = {
    {"PgUp", "\x1b[5~", 0, 73},  {"PgDn", "\x1b[6~", 0, 81},     {"F5", "\x1b[15~", 0, 63},
    {"F6", "\x1b[17~", 0, 64},   {"F7", "\x1b[18~", 0, 65},      {"F8", "\x1b[19~", 0, 66},
    {"F9", "\x1b[20~", 0, 67},   {"F10", "\x1b[21~", 0, 68},     {"F11", "\x1b[23~", 0, 133},
    {"F12", "\x1b[24~", 0, 134}, {"Shift-Tab", "\x1b[Z", 0, 15}, {"Backspace", "\x7f", 8, 0},
    {"Tab", "\t", 9, 0},         {"Enter", "\r", 13, 0},         {"ESC, then nothing", "\x1b", 27, 0},
};

// Sent alike by all but urxvt, in both modes.
inline constexpr SharedKeyForm vt100_function_keys[] = {
    {"F1", "\x1bOP", 0, 59},
    {"F2", "\x1bOQ", 0, 60},
    {"F3", "\x1bOR", 0, 61},
    {"F4", "\x1bOS", 0, 62},
};
