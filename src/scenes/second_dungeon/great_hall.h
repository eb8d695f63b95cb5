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
// The spring room's ways out for the hero at (x, y): down to the hall, up to
// room 3, or up out to the forest when the story sends him back.
enum SpringExit { SPRING_STAYS, SPRING_TO_HALL, SPRING_TO_ROOM_3, SPRING_TO_FOREST };
SpringExit spring_room_exit(float x, float y);
// Its walls into collision_rects (set-up), and their push-back (every frame).
void spring_walls_write();
void spring_walls_apply();
void spring_room_draw();
// The water windows forgotten, as every way out of the scene leaves them.
void hall_windows_clear();
