// The bat flock: five bats, drawn with one Sprite, cross the screen from right
// to left each time the hero enters cave 5, 10, 14 or 17. Decoration only.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int BAT_COUNT = 5;

extern Sprite bat_sprite;                 // "Monsters/bat.bmp"; after a flight frame at the last bat
extern int32_t bat_x[BAT_COUNT];          // the bats' top-left corners
extern int32_t bat_y[BAT_COUNT];
extern int32_t bat_direction;             // 1: the flock drifts down; else up
extern int32_t bat_direction_chosen;      // 1 once this flight's drift is drawn

// Makes the Sprite as the scene's load does (the wings up).
void bat_flock_make();
// A new flight: the Sprite rebuilt at (0, 0) and the bats back on the right
// at heights drawn anew.
void bat_flock_reset();
// Draws this frame's flight, if the flock flies.
void bat_flock_frame();
// Forgets the flock: the Sprite freed and the positions zeroed.
void bat_flock_free();
