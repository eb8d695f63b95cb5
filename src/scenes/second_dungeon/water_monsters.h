// The water dungeon's monsters: the leeches, pigs, green slimes and water
// elementals of twenty rooms, who walk their patrols, chase the hero and start
// a battle on contact, and the two bosses with their placeholder companions.
// The battles themselves are the battle driver's.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

constexpr int WATER_ROUTE_POINTS = 10;

extern PatrolWaypoint dungeon_waypoints[BATTLE_SLOT_COUNT][WATER_ROUTE_POINTS];   // each slot's route
extern int32_t dungeon_waypoint_index[BATTLE_SLOT_COUNT];                         // the point walked to

// Whether the room has ordinary monsters, and how many fight there.
bool water_monster_room(int room);
// Where a successful escape from the room's battle puts the hero; false for a
// room without monsters.
bool water_escape_spot(int room, float* x, float* y);
int water_monster_count(int room);

// Builds the room's monsters, their routes and chase zones (set-up).
void water_monsters_setup(int room);
// One frame out of battle while the first monster lives: the patrol, and the
// special attacks readied when it starts a battle. True when a battle started.
bool water_monsters_roam(int room);
// One battle frame: the special attacks readied at each turn change, the
// driver, and the escape that puts the hero on the room's escape spot.
void water_monsters_battle(int room);
// The records released and the routes forgotten (the Sprites are the room's
// and go with it).
void water_monsters_leave();

// The two bosses, each in slot 1 with placeholders in slots 3 and 2.
enum WaterBoss : uint8_t {
    BOSS_CYCLOPS,
    BOSS_OMNICLOPS,
};

// The boss Sprite's game float: the y at which the cyclops is held.
constexpr int BOSS_FLOAT_HOLD_Y = 0;

// Builds the boss's record and Sprite (slot 1).
void water_boss_build(WaterBoss boss);
// Builds the placeholders of slots 3 and 2.
void water_placeholders_build();
// One frame of the boss held at (x, y) out of battle: contact within 200
// pixels starts the battle. True when it started.
bool water_boss_hold(float x, float y);
// One battle frame against the boss.
void water_boss_battle(WaterBoss boss);
