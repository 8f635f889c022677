// VELMAK.HLP: a 50-word page index, then pages of text ended by FFh.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr char help_file_name[] = "VELMAK.HLP";
constexpr int help_page_count = 50;

// Where page begins, from the index read at start-up; offsets are signed
// 16-bit words. -1 for a page number outside 0 to 49.
long help_page_offset(int page);

// Draws the page from file into the HELP window, starting on the frame's top
// line. attribute is the colour in force; the page's switches change it and it
// carries over to the next page. Returns the more-pages flag: false when the
// page is the last of its topic.
bool draw_help_page(std::FILE* file, int page, uint8_t& attribute);
