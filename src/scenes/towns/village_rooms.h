// The village's rooms: each one's blocking tests, doors and edges, and its
// drawing before the hero, in front of him and after him, in the order the
// scene's frame calls them.
#pragma once

// The room's walls, doors and edges and its drawing behind the hero. True
// when the scene was left and the call must end.
bool village_room_before();
// The pieces of rooms 5 and 4 drawn in front of the hero.
void village_room_front();
// What rooms 7, 6 and 1 draw and test after the hero has moved. True when the
// save point's return jump left the scene.
bool village_room_after_hero();
// The room's people's dialogues and shops; room 7 blocks the hero first.
void village_room_dialogues();

// The walls and edges of the current room's part before the hero moves, in
// its order, without its pictures: where the hero goes. On BOUND_ROOM the
// room has changed and the hero stands placed in it; a scene named is left by
// the caller. BOUND_HELD: something holds him, and neither walls nor ways out
// were tested.
enum VillageBound : int {
    BOUND_STAY,
    BOUND_HELD,
    BOUND_ROOM,
    BOUND_MOUNTAIN,
    BOUND_SOUTH_FOREST,
    BOUND_NORTH_FOREST,
};
VillageBound village_room_bounds();
// Room 6's master door, tested after the room's pictures: true when the hero
// went in (the room has changed and he stands placed in it).
bool village_master_door_pass();
// Room 7's walls, made after the hero has moved.
void village_master_house_walls();
