// The south forest's monsters: the five kinds (pig, ogre, wolf, hell wolf,
// bird) with their pictures, sounds, statistics and special attacks, and the
// seventeen monster rooms' slots, paths, chase zones and battle values. A
// monster room builds its monsters afresh at every set-up, from the hero's
// base statistics at that moment; they roam and chase through the patrol,
// fight through the battle driver and are released when the room is left.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"
#include "battle/encounters.h"
#include "scenes/south_forest/forest_room_data.h"

constexpr int FOREST_WAYPOINT_COUNT = 10;
constexpr int FOREST_PATH_POINTS = 3;       // points a room writes into each table
constexpr int FOREST_CONTACT_DISTANCE = 100;

// The patrol tables A, B and C of slots 1, 2 and 3, and the point each slot
// walks to next; all zero whenever a room is entered.
extern PatrolWaypoint south_forest_waypoints[BATTLE_SLOT_COUNT][FOREST_WAYPOINT_COUNT];
extern int32_t south_forest_waypoint_index[BATTLE_SLOT_COUNT];

enum ForestKind : uint8_t {
    FOREST_PIG,
    FOREST_OGRE,
    FOREST_WOLF,
    FOREST_HELL_WOLF,
    FOREST_BIRD,
    FOREST_FILLER,    // a slot the room does not use: built and set up, never seen or fought
};

// A path point; a negative pause_ms is a point without a pause.
struct ForestWaypoint {
    float x, y;
    float pause_ms;
};

constexpr float NO_PAUSE = -1.0f;

struct ForestMonster {
    ForestKind kind;
    int32_t hp;                                  // 0: the kind's own
    ForestWaypoint path[FOREST_PATH_POINTS];     // it starts on the first
    ChaseZone zone;
    float fixed_depth;                           // 0: its depth key is its y every frame
};

struct MonsterRoom {
    int8_t room;
    ForestMonster slots[BATTLE_SLOT_COUNT];
    int32_t battle_size;                         // slots 1 to battle_size fight
    float chase_speeds[BATTLE_SLOT_COUNT];
    float approach_speed;                        // a melee run's pixels per frame
    float approach_distance;                     // nearer than this the hero cannot dodge
    const char* particles[BATTLE_SLOT_COUNT];    // each slot's effect picture
    BattleSpot escape;                           // beyond an edge: the exit takes him on
    TableRef<int8_t> battle_covers;              // pool slots drawn over a battle, in order
    bool battle_goes_on;                         // exits, depth, sort and walls also on battle frames
    bool cry_stops_on_exit;                      // slot 1's cry is stopped when the room is left
};

// The monster room of that number, or null.
const MonsterRoom* forest_monster_room(int32_t room);
// Whether slot (1 to 3) fights in the room.
bool forest_monster_fights(const MonsterRoom* room, int slot);
// The set-up: every slot's Sprite, record, path, start and chase zone.
void forest_monsters_setup(const MonsterRoom* room);
// Outside a battle: the roaming, which may start a battle.
void forest_monsters_roam(const MonsterRoom* room);
// A battle frame: the special attacks armed again after a turn, then the
// driver (the monsters, the hero's side and the turn of the one acting).
void forest_monsters_battle(const MonsterRoom* room);
// After the driver: an escape puts the hero's field Sprite at the room's
// escape spot, shown, and clears the two bytes that told of it.
void forest_monsters_escape(const MonsterRoom* room);
// The depth keys of the fighting slots' Sprites, before the sort.
void forest_monsters_depth(const MonsterRoom* room);
// Releases the three slots: records reset, Sprites destroyed, paths cleared;
// slot 1's cry stopped first where the room says. Null: any room.
void forest_monsters_release(const MonsterRoom* room);
