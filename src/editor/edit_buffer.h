// The text that every field edit and text prompt works on.
#pragma once

#include <cstdint>

constexpr int edit_buffer_size = 129;  // 128 characters and the NUL
constexpr int edit_text_max_length = 128;

struct LineEditor {
  char edit_buffer[edit_buffer_size] = {};
  // 1: edit_field draws the text cell by cell, cut to the field's width, in every
  // window; set by the path prompts, whose texts are longer than their fields.
  int16_t raw_drawing = 0;
};
extern LineEditor line_editor;
