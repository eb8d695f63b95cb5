// Room 6, the scrolling glade: a 1024x1024 map of which the screen shows a
// part. The hero walks inside a box in the middle of the screen; pushing
// against it moves the map and everything on it the other way. Three ogres,
// three trees, three rocks, a prop, the blue talisman symbol and a front
// layer of 25 trees over everything.
#pragma once

#include "platform/sprite.h"

extern Sprite scroll_map_sprite;   // "forest4.bmp"; its position is the map offset

// The room's per-frame block (frame step 4c); sets the room up first when
// room_ready is 0.
void glade_frame();
// The room's branch of the draw pass.
void glade_draw();
// Leaves the glade for room 7 or room 8 and frees what it made; the pass goes on.
void glade_leave(int target);
// Frees the glade's own map picture (the scene's exits).
void glade_release();
