// The village's rooms: each one's blocking tests, doors and edges, and its
// drawing before the hero, in front of him and after him, in the order the
// scene's frame calls them.
#pragma once

#include <cstdint>

// What the scene's frame is to do after a room's part.
enum VillageRoomResult : int {
    ROOM_GOES_ON = 0,     // the frame goes on in this room
    ROOM_CHANGED = 1,     // an exit wrote another room: the frame goes on with it
    ROOM_LEFT_SCENE = 2,  // the scene was left: the call ends at once
};

// Where an exit puts the hero: KEEP leaves that coordinate as it is.
constexpr float VILLAGE_KEEP = -99999.0f;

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
// Writes the room and places the hero; VILLAGE_KEEP keeps a coordinate.
void village_room_enter(int32_t room, float x, float y);
