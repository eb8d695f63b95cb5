// The south forest's rooms at work: each room's set-up on its first frame,
// its monsters, its exits, the depth sort and the walls on every frame, its
// drawing in the shared frame, and its release when the hero leaves it.
#pragma once

#include <cstdint>

struct Sprite;
struct ForestRoom;
struct RoomExit;

// The room's part of a frame, setting it up first when it is not; false when
// the hero left the room or the scene, which ends the frame at once.
bool forest_room_frame();
// The room's drawing in the shared frame (while the map is closed).
void forest_room_draw();
// The room's event after the overlay: the purple-leaf prompt, the spring;
// false when the spring's return road left the scene.
bool forest_room_events();
// The first of the room's exits, in its order, that holds for the hero at
// (x, y), or null.
const RoomExit* south_forest_exit_find(const ForestRoom* room, float x, float y);
// Whether the room draws the hero itself rather than through its draw list.
bool forest_room_shows_hero_itself();
// Frees what the room set up: the Sprites it made, the effect bytes of its
// copies, the draw list, its walls and its monsters. Nothing when no room is set up.
void forest_room_release();
// A pool slot the room makes itself: freed first should it still be made,
// and destroyed when the room is released.
Sprite* forest_pool_make(int slot);
