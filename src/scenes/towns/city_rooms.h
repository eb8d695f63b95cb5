// The twelve rooms of the port city: seven streets and five interiors, each
// a table of the pictures it puts in the room Sprite pool, its draw list,
// its walls, its door and its exits, run by one routine.
#pragma once

#include <cstdint>

// Room numbers.
constexpr int32_t CITY_ROOM_GATE = 1;         // main street, the north gate
constexpr int32_t CITY_ROOM_NORTH_EAST = 2;
constexpr int32_t CITY_ROOM_BAR = 3;
constexpr int32_t CITY_ROOM_INN = 4;
constexpr int32_t CITY_ROOM_NORTH_WEST = 5;
constexpr int32_t CITY_ROOM_ITEM_SHOP = 6;
constexpr int32_t CITY_ROOM_SQUARE = 7;
constexpr int32_t CITY_ROOM_WEAPON_SHOP = 8;
constexpr int32_t CITY_ROOM_ARMOUR_SHOP = 10;
constexpr int32_t CITY_ROOM_SOUTH = 11;
constexpr int32_t CITY_ROOM_SOUTH_WEST = 12;
constexpr int32_t CITY_ROOM_DOCK = 13;

// Pool slots of the dock's ship and of the cover drawn over its deck.
constexpr int CITY_POOL_SHIP = 1;
constexpr int CITY_POOL_SHIP_COVER = 2;

// Walls cleared when a room is left.
constexpr int CITY_WALLS_CLEARED = 20;

// Frame step 6: the current room's set-up when it is not ready, its door,
// its exits, its depth keys, the sort and its walls. True when an exit left
// the room or the scene: the frame ends there.
bool city_room_run();
// A room's walls written into collision_rects as its set-up writes them;
// answers how many it applies every frame.
int city_room_walls_write(int32_t room);
// The room's exits: how many; the first that holds for the hero at (x, y), in
// the room's order, or -1; and where one puts the hero (answering the room
// entered, 0 when it leaves the city).
int city_room_exit_count(int32_t room);
int city_room_exit_find(int32_t room, float x, float y);
struct Sprite;
int32_t city_room_exit_place(int32_t room, int exit, Sprite* hero);
// The small fire of the bar, the inn and the item shop, animated and drawn.
void city_room_fire_draw();
// What every way out of a room or the scene undoes: the room's mirrored
// slots straightened, its draw list freed, its walls cleared.
void city_room_clear();
