// The twenty-five monster rooms of the mountain share one block: one set-up,
// one way of drawing the picture, one rule for walls and exits, and per room
// a list of placements, walls and exits, made in a fixed order of rooms.
// Room 23 scrolls sideways between two layers; room 31 holds the chest.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int ROOM23_LIMIT_COUNT = 16;

extern Sprite room23_near_sprite;                   // "mountain10.bmp", moves with the walking hero
extern Sprite room23_far_sprite;                    // "mountain11.bmp", moves slower behind it
extern float room23_limits[ROOM23_LIMIT_COUNT];     // room 23's limits L0 to L15; the x limits scroll
extern int32_t room23_chase_x;                      // the lead monster's start x, set at the set-up

// Whether `room` is a monster room.
bool mountain_monster_room(int room);
struct MountainRoomTests;
// The monster room's entries, its block of tests and its tail's tests; false
// for another room.
bool mountain_monster_tests(int room, MountainRoomTests* out);
// One frame of the current room, a monster room.
void mountain_monster_room_frame();
// Frees room 23's layers and room 31's chest if still made.
void mountain_monster_rooms_free();
