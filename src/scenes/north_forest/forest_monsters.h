// The north forest's monsters: the four kinds (wolf, ogre, hell wolf, water
// elemental) built from the hero's statistics, which room holds which (six
// rooms roll one of two groups), their routes and chase zones, the roaming
// frame that may start a battle, the battle frame around the driver with the
// aimed specials, the escape spots, and what leaving a room resets.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

constexpr int FOREST_ROUTE_POINTS = 10;
constexpr float FOREST_CONTACT_DISTANCE = 100.0f;

// The route tables of slots 1, 2 and 3 and the point each walks to.
extern PatrolWaypoint north_forest_waypoints[BATTLE_SLOT_COUNT][FOREST_ROUTE_POINTS];
extern int32_t north_forest_waypoint_index[BATTLE_SLOT_COUNT];

// The monster part of an ordinary room's set-up: rolls the group where the
// room rolls, builds the fighters and the placeholders, writes the routes and
// zones and puts each fighter at its first point.
void forest_monsters_build();
// Where a successful escape from the room's battle puts the hero (beyond an
// edge of the room); false for a room without one.
bool forest_escape_spot(int room, float* x, float* y);
// The monster Sprites the room's draw list holds this visit.
int forest_monsters_listed();
// Whether the room has fighters this visit.
bool forest_monsters_active();
// One frame out of battle: the patrol, which may start a battle.
void forest_roaming_frame();
// One battle frame: the scenery beneath the fighters, the specials aimed
// anew after a turn, the driver, the escape to the room's spot.
void forest_battle_frame();
// Leaving a room with fighters: the records reset, the Sprites freed, the
// routes cleared.
void forest_monsters_leave();
// The same for every way out of the scene: whatever the room.
void forest_monsters_release();

// The glade's ogres and their battles.
// Builds an ogre in `slot` (0 to 2) with the glade's hit points and rewards.
void forest_glade_ogre_build(int slot, int32_t hp);
// Sets the death sound's frequency and volume as every monster set-up does.
void forest_death_sound_tune();
// Writes an ogre's two arcs over and under the hero, starting at the given points.
void forest_ogre_special(MonsterRecord* record, float start0_x, float start0_y, float start1_x, float start1_y);
// The driver with the forest's values; `count` slots take turns with the
// standard routine, each with its effect picture.
void forest_battle_driver(int count, const char* const pictures[BATTLE_SLOT_COUNT]);
