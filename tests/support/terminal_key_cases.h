// What each sequence of the common terminals is as a DOS key: first code,
// then the scan code after 0. Shared by the decoder's tests and the test of
// the real terminal's key path.
#pragma once

#include <cstdint>
#include <string_view>

struct TerminalKeyCase {
  const char* terminal;
  std::string_view bytes;
  uint8_t first;
  uint8_t second;
};

constexpr uint8_t unknown_scan_code = 0xFF;

inline constexpr TerminalKeyCase terminal_key_cases[] = {
    // Cursor keys, normal and application mode, and xterm's Home, End and keypad centre.
    {"ANSI", "\x1b[A", 0, 72},
    {"ANSI", "\x1b[B", 0, 80},
    {"ANSI", "\x1b[C", 0, 77},
    {"ANSI", "\x1b[D", 0, 75},
    {"xterm", "\x1b[H", 0, 71},
    {"xterm", "\x1b[F", 0, 79},
    {"xterm", "\x1b[E", 0, 76},
    {"Linux console", "\x1b[G", 0, 76},
    {"xterm", "\x1b[Z", 0, 15},
    {"application mode", "\x1bOA", 0, 72},
    {"application mode", "\x1bOB", 0, 80},
    {"application mode", "\x1bOC", 0, 77},
    {"application mode", "\x1bOD", 0, 75},
    {"application mode", "\x1bOH", 0, 71},
    {"application mode", "\x1bOF", 0, 79},
    {"application mode", "\x1bOE", 0, 76},
    {"keypad Enter", "\x1bOM", 13, 0},
    {"VT100 PF keys", "\x1bOP", 0, 59},
    {"VT100 PF keys", "\x1bOQ", 0, 60},
    {"VT100 PF keys", "\x1bOR", 0, 61},
    {"VT100 PF keys", "\x1bOS", 0, 62},
    {"CSI F1-F4", "\x1b[Q", 0, 60},
    {"CSI F1-F4", "\x1b[R", 0, 61},
    {"CSI F1-F4", "\x1b[S", 0, 62},
    // VT220 editing keys, as tmux, screen and the Linux console send Home and End.
    {"VT220 Find", "\x1b[1~", 0, 71},
    {"VT220 Insert", "\x1b[2~", 0, 82},
    {"VT220 Remove", "\x1b[3~", 0, 83},
    {"VT220 Select", "\x1b[4~", 0, 79},
    {"VT220 Prior", "\x1b[5~", 0, 73},
    {"VT220 Next", "\x1b[6~", 0, 81},
    {"rxvt Home", "\x1b[7~", 0, 71},
    {"rxvt End", "\x1b[8~", 0, 79},
    // Function keys.
    {"rxvt", "\x1b[11~", 0, 59},
    {"rxvt", "\x1b[12~", 0, 60},
    {"rxvt", "\x1b[13~", 0, 61},
    {"rxvt", "\x1b[14~", 0, 62},
    {"VT220", "\x1b[15~", 0, 63},
    {"VT220", "\x1b[17~", 0, 64},
    {"VT220", "\x1b[18~", 0, 65},
    {"VT220", "\x1b[19~", 0, 66},
    {"VT220", "\x1b[20~", 0, 67},
    {"VT220", "\x1b[21~", 0, 68},
    {"VT220", "\x1b[23~", 0, 133},
    {"VT220", "\x1b[24~", 0, 134},
    {"Linux console", "\x1b[[A", 0, 59},
    {"Linux console", "\x1b[[B", 0, 60},
    {"Linux console", "\x1b[[C", 0, 61},
    {"Linux console", "\x1b[[D", 0, 62},
    {"Linux console", "\x1b[[E", 0, 63},
    // rxvt's shifted function and cursor keys, Ctrl with the cursor keys.
    {"rxvt Shift-F3", "\x1b[25~", 0, 86},
    {"rxvt Shift-F4", "\x1b[26~", 0, 87},
    {"rxvt Shift-F5", "\x1b[28~", 0, 88},
    {"rxvt Shift-F6", "\x1b[29~", 0, 89},
    {"rxvt Shift-F7", "\x1b[31~", 0, 90},
    {"rxvt Shift-F8", "\x1b[32~", 0, 91},
    {"rxvt Shift-F9", "\x1b[33~", 0, 92},
    {"rxvt Shift-F10", "\x1b[34~", 0, 93},
    {"rxvt Shift-Up", "\x1b[a", 0, 72},
    {"rxvt Shift-Down", "\x1b[b", 0, 80},
    {"rxvt Shift-Right", "\x1b[c", 0, 77},
    {"rxvt Shift-Left", "\x1b[d", 0, 75},
    {"rxvt Ctrl-Up", "\x1bOa", 0, 141},
    {"rxvt Ctrl-Down", "\x1bOb", 0, 145},
    {"rxvt Ctrl-Right", "\x1bOc", 0, 116},
    {"rxvt Ctrl-Left", "\x1bOd", 0, 115},
    {"rxvt Shift-PgDn", "\x1b[6$", 0, 81},
    {"rxvt Ctrl-Home", "\x1b[7^", 0, 119},
    {"rxvt Ctrl-Shift-Del", "\x1b[3@", 0, 147},
    {"rxvt Ctrl-F1", "\x1b[11^", 0, 94},
    // xterm's modifiers: 2 Shift, 3 Alt, 5 Ctrl, 9 Meta, and their sums.
    {"xterm Shift-Up", "\x1b[1;2A", 0, 72},
    {"xterm Ctrl-Up", "\x1b[1;5A", 0, 141},
    {"xterm Alt-Down", "\x1b[1;3B", 0, 160},
    {"xterm Ctrl-Left", "\x1b[1;5D", 0, 115},
    {"xterm Ctrl-Alt-Right", "\x1b[1;7C", 0, 157},
    {"xterm Ctrl-Home", "\x1b[1;5H", 0, 119},
    {"xterm Meta-End", "\x1b[1;9F", 0, 159},
    {"xterm Shift-F1", "\x1b[1;2P", 0, 84},
    {"xterm Ctrl-F4", "\x1b[1;5S", 0, 97},
    {"xterm Ctrl-PgDn", "\x1b[6;5~", 0, 118},
    {"xterm Alt-PgUp", "\x1b[5;3~", 0, 153},
    {"xterm Shift-Del", "\x1b[3;2~", 0, 83},
    {"xterm Ctrl-Insert", "\x1b[2;5~", 0, 146},
    {"xterm Shift-F5", "\x1b[15;2~", 0, 88},
    {"xterm Alt-F10", "\x1b[21;3~", 0, 113},
    {"xterm Ctrl-F12", "\x1b[24;5~", 0, 138},
    {"older xterm Shift-F1", "\x1bO2P", 0, 84},
    {"xterm Ctrl-keypad 5", "\x1b[1;5E", 0, 143},
    // Complete sequences that stand for no key of the PC: swallowed whole, refused.
    {"unknown CSI", "\x1b[99~", 0, unknown_scan_code},
    {"unknown SS3", "\x1bOz", 0, unknown_scan_code},
    {"xterm modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", 0, unknown_scan_code},
    {"kitty Ctrl-a", "\x1b[97;5u", 0, unknown_scan_code},
    {"private parameters", "\x1b[?1;2c", 0, unknown_scan_code},
    {"cursor key with a count", "\x1b[2A", 0, unknown_scan_code},
    {"Linux console beyond F5", "\x1b[[Z", 0, unknown_scan_code},
    {"keypad centre with Alt", "\x1b[1;3E", 0, unknown_scan_code},
};
