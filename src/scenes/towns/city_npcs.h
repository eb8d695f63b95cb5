// The people of the port city: who stands in which room with which Sprite,
// words and goods, the two walkers and their paths, and which handler serves
// each of them on every frame.
#pragma once

#include <cstdint>

// npc_slots entries of the two walkers.
constexpr int CITY_SLOT_YOUNG_MAN = 2;
constexpr int CITY_SLOT_KID = 3;
// npc_slots entry of the seller or service of rooms 3, 4, 6, 8, 10 and 13.
constexpr int CITY_SLOT_SERVICE = 1;

// Pool slots of the walkers (kept for the whole visit) and of the Captain.
constexpr int CITY_POOL_KID = 3;
constexpr int CITY_POOL_YOUNG_MAN = 9;
constexpr int CITY_POOL_CAPTAIN = 14;

// The Captain's menu runs only while the hero stands this high on the dock.
constexpr float CITY_CAPTAIN_REACH_Y = 72.0f;

// The walkers, made once at the scene's load and set on their paths.
void city_npcs_walkers_load();
// Before the room's code: the shown room for both walkers, and each walker
// hidden while his point lies in another room.
void city_npcs_walkers_room(int32_t room);
// The walkers' frame, in every room.
void city_npcs_walk();
// A room's people made and their records filled, at the room's set-up.
void city_npcs_setup(int32_t room);
// What the room's people need before its door logic on every frame.
void city_npcs_room_frame(int32_t room);
// The room's people served for one frame (the walkers excepted).
void city_npcs_serve(int32_t room);
// A room left: its people's Sprites destroyed and records emptied.
void city_npcs_leave(int32_t room);
// The scene left: every record emptied, the walkers' Sprites destroyed.
void city_npcs_leave_scene();
