// The first dungeon, scene 3: where every new game begins. One call runs one
// frame: the delayed load, the ambience, the room, the hero, the overlays and
// menus, the death sequence, and the ways out of the scene.
#pragma once

// Loading waits this many main-loop passes after the scene is entered.
constexpr int DUNGEON_LOAD_PASSES = 1530;

void scene_first_dungeon();

// Frees what the scene still holds when the game ends inside it (shutdown).
void first_dungeon_release();

// Leaves the scene through room 1's portal once its sound has ended: frees
// everything the scene made, then the villain's story follows once the first
// scroll is read, else the mountain's portal room. The caller's frame ends at
// once, without the hero, the overlays, the wait or the present.
void dungeon_leave_through_portal();
