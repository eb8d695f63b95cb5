// The mountain's eleven rooms with code of their own: the outdoor paths 1, 2,
// 4, 11, 13, 21, 24 and 32, the cave 22, the vertical climb 33 and the wide
// portal ledge 34. Each sets itself up on entry (placing the hero by the room
// he came from), draws its picture and layers and makes its walls and exits
// in its own order.
#pragma once

#include "platform/sprite.h"

extern Sprite room24_backdrop;          // "mountain11.bmp" behind room 24
extern Sprite room32_backdrop;          // "mountain11.bmp" behind room 32
extern Sprite fly_sprite;               // the fly circling in room 33
extern Sprite climb_far_sprite;         // room 33's three climbing layers, back to front
extern Sprite climb_near_sprite;
extern Sprite climb_front_sprite;
extern Sprite portal_panorama_sprite;   // "mountain14.bmp"; game floats 0 to 9 hold the wall limits
extern Sprite pillar_sprite_left;       // room 34's pillars; game floats 0 and 1 hold the blocked x range
extern Sprite pillar_sprite_right;
extern Sprite pillar_glow_sprite;       // drawn on the pillars while the portal is open
extern Sprite portal_circle_sprite;     // the open portal's circle

struct MountainRoomTests;
// The room's entries and its two lists of tests; false for a room not one of the eleven.
bool mountain_path_tests(int room, MountainRoomTests* out);
// Whether `room` is one of the eleven.
bool mountain_path_room(int room);
// One frame of the current room, which is one of the eleven.
void mountain_paths_frame();
// Room 34's layer in front of the hero: the glowing pillars of the open
// portal, and each pillar again while the hero walks behind it.
void mountain_paths_front_layer();
// Frees every Sprite of these rooms that is still made.
void mountain_paths_free();
