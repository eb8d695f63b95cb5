// The water dungeon's room framework: a room's set-up from its catalogue row,
// its first pass (battle or roaming, exits, walls, depth keys, sorting), its
// draw pass, the hero's reflection and ripple in the water under the floor,
// and the leave step that frees what the room made.
#pragma once

#include "platform/sprite.h"

extern Sprite hero_reflection;   // the hero mirrored in the water; made by the rooms that show it

// The animated pieces of the rooms, made for the current room: a pool
// (two frames), falling water 300 wide (the narrow strip takes its last two
// frames from the pictures' corner), the ripple under the hero.
void water_pool_make(Sprite* sprite, int width, int height);
void water_falling_make(Sprite* sprite, int height, bool narrow);
void water_ripple_make(Sprite* sprite);

// Builds hero_reflection (38 frames, numbered as the hero's field Sprite's).
void dungeon_reflection_create();
// Puts the reflection and the room's ripple under the hero, showing his frame.
void dungeon_reflection_place(Sprite* ripple);

// Leaves the current room for `target`, the hero arriving at (x, y) (KEEP
// keeps that coordinate): frees what the room made, releases its monsters,
// clears its walls. The caller's frame ends at once.
void dungeon_room_leave(int target, float x, float y);

struct RoomExit;
// The first of the catalogued room's edge exits that holds for the hero at
// (x, y), or null.
const RoomExit* water_exit_find(int room, float x, float y);

// The first pass of the current room; 1 when the frame ends because the hero
// left the room or the scene.
int water_room_block();
// The draw pass of the current room.
void water_room_draw();
