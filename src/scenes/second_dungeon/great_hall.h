// The dungeon's entrance: the great hall (room 1), one tall picture that
// scrolls under the hero, with its waterfalls, pools, bats and the cyclops;
// and the spring room (room 2) with its healing save icon.
#pragma once

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/second_dungeon/water_catalogue.h"

constexpr int HALL_BAT_COUNT = 6;
constexpr int HALL_WINDOW_COUNT = 2;

extern Sprite hall_bats[HALL_BAT_COUNT];                  // fly out once per visit; the first owns the frames
extern HeroArea hall_water_windows[HALL_WINDOW_COUNT];    // where the ripples and the reflection show
extern BitmapImage spring_room_background;                // room 2's picture

// The hall's background y in each layout.
constexpr float HALL_BOTTOM_Y = -537.0f;
constexpr float HALL_TOP_Y = 0.0f;

int hall_block();
void hall_draw();
int spring_room_block();
void spring_room_draw();
// The water windows forgotten, as every way out of the scene leaves them.
void hall_windows_clear();
