// The innermost loops of the blits, fills and picture draws: one row of
// 16-bit pixels at a time.
#pragma once

#include <cstdint>

// Copies `count` pixels, leaving the target's pixel where the source's equals `key`.
void pixel_row_copy_keyed(uint16_t* out, const uint16_t* in, int count, uint16_t key);

// Sets `count` pixels to `value`.
void pixel_row_fill(uint16_t* out, int count, uint16_t value);

// Moves the row's pixels `shift` places to the left, the first ones coming
// round to the end; `scratch` holds `width` pixels.
void pixel_row_rotate_left(uint16_t* line, int width, int shift, uint16_t* scratch);
