/*
 * Sets up, moves and fights the north forest's roaming monsters from constant tables: each kind's
 * pictures, sounds and stat terms, and for each room and rolled group its fighters, patrol routes,
 * chase zones, special-attack aims and particle pictures. forest_monsters_build runs at room
 * set-up: it rolls the group in rolling rooms, fills room_monsters and room_monster_sprites slot
 * by slot, and writes routes into north_forest_waypoints and chase zones into collision_rects.
 * Each frame forest_roaming_frame patrols the fighters until monster_patrol starts a battle. After
 * that, forest_battle_frame drives the battle, re-aiming specials after turns and moving an
 * escaping hero. The current row is looked up on every call from current_room and the group stored
 * in slot 0's record, and forest_monsters_release clears records, sprites and waypoints.
 */
#include "scenes/north_forest/forest_monsters.h"

#include <cstdlib>
#include <cstring>

#include "battle/battle_driver.h"
#include "battle/encounters.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/sound.h"
#include "scenes/north_forest/forest_rooms.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/scene_shared.h"

// Patrol routes per battle slot, filled by route_write from a room's RoutePoint table and handed
// to monster_patrol through PatrolPath each roaming frame; forest_monsters_release zeroes them.
PatrolWaypoint north_forest_waypoints[BATTLE_SLOT_COUNT][FOREST_ROUTE_POINTS];
// Each slot's position in its route, passed by pointer so monster_patrol can advance it; set back
// to 0 on release.
int32_t north_forest_waypoint_index[BATTLE_SLOT_COUNT];

namespace {

// Indexes kinds[], so the order here must match the order of its rows.
enum ForestKind : uint8_t { WOLF, OGRE, HELL_WOLF, WATER_ELEMENTAL };

// A statistic worked out from the hero's: stat + add, or add alone.
enum HeroStat : uint8_t { NO_STAT, DEF, MDEF, MAG, STR, SPD };
// Example: {DEF, 3} with a hero base_defense of 10 gives 13; {NO_STAT, 8} gives 8 whatever the
// hero's values.
struct StatTerm {
    HeroStat stat;
    float add;
};

// fighter_build reads a NO_STAT term with a negative add as "use the kind's speed", so a fixed
// speed must be zero or more to be taken as given.
constexpr StatTerm KIND_SPEED = {NO_STAT, -1};   // a fighter that keeps its kind's speed
// A Fighter whose extra equals this takes the kind's extra instead, which is 5 for every row of
// kinds.
constexpr int32_t KIND_EXTRA = -1;

// One row per ForestKind. The sound members point at sound handles that fighter_build dereferences
// when it builds, so the record keeps the value present at that moment. raw is the reward passed
// to monster_setup for ordinary fighters.
struct KindRow {
    const char* pictures[8];     // the seven in argument order, then the left-facing one
    int32_t kind;
    int32_t thunder_weak;
    int32_t anim_speed;
    float patrol_speed;
    int32_t charge_ms;
    const int32_t* hit;
    const int32_t* cry;
    const int32_t* projectile;   // null: not written (a wolf has no special)
    const int32_t* burst;
    // Passed to monster_setup in this order as melee, defense, magic and magic defense; with a
    // hero magic of 12, the wolf's {MAG, -1} gives a magic defense of 11.
    StatTerm melee, defense, magic, magic_defense;
    int32_t extra;
    StatTerm speed;
    int32_t exp, raw;
};

// Prefix joined to each picture name by string-literal concatenation; undefined again after
// placeholder_left.
#define MONSTERS "./Monsters/"
// Points into hero_state's battle sound table, so kinds using it get whatever strike sound that
// table holds when the fighter is built.
constexpr const int32_t* strike = &hero_state.battle_sounds[BATTLE_SOUND_STRIKE];

// Rows in ForestKind order: wolf, ogre, hell wolf, water elemental. Only the wolf has a null
// projectile, so fighter_build leaves its projectile and burst sounds unwritten.
constexpr KindRow kinds[] = {
    {{MONSTERS "wolf0.bmp", MONSTERS "wolf1.bmp", MONSTERS "wolf3.bmp", MONSTERS "wolf2.bmp",
      MONSTERS "wolf5.bmp", MONSTERS "wolf4.bmp", MONSTERS "ogre6.bmp", MONSTERS "wolf0l.bmp"},
     MONSTER_KIND_DEFENSE_DOWN, 0, 3, 5.0f, 400, &snd_explode_effect, &snd_forest_dog, nullptr, nullptr,
     {DEF, 3}, {NO_STAT, 3}, {MDEF, 3}, {MAG, -1}, 5, {SPD, 1}, 50, 100},
    {{MONSTERS "ogre0.bmp", MONSTERS "ogre1.bmp", MONSTERS "ogre3.bmp", MONSTERS "ogre2.bmp",
      MONSTERS "ogre5.bmp", MONSTERS "ogre4.bmp", MONSTERS "ogre6.bmp", MONSTERS "ogre0l.bmp"},
     MONSTER_KIND_ATTACK_DOWN, 1, 3, 3.0f, 500, strike, &snd_forest_ogre_growl, &snd_twirl_effect,
     &snd_explode_effect, {DEF, 5}, {NO_STAT, 3}, {MDEF, 3}, {NO_STAT, 2}, 5, {NO_STAT, 5}, 100, 50},
    {{MONSTERS "hell_wolf0.bmp", MONSTERS "hell_wolf1.bmp", MONSTERS "hell_wolf3.bmp", MONSTERS "hell_wolf2.bmp",
      MONSTERS "hell_wolf5.bmp", MONSTERS "hell_wolf4.bmp", MONSTERS "hell_wolf0.bmp", MONSTERS "hell_wolf0l.bmp"},
     MONSTER_KIND_PLAIN, 3, 3, 5.0f, 400, &snd_explode_effect, &snd_forest_dog, &snd_fire_effect, &snd_fire_effect,
     {DEF, 2}, {NO_STAT, 6}, {MDEF, 10}, {MAG, -1}, 5, {SPD, 2}, 70, 150},
    {{MONSTERS "water_elemental0.bmp", MONSTERS "water_elemental1.bmp", MONSTERS "water_elemental3.bmp",
      MONSTERS "water_elemental2.bmp", MONSTERS "water_elemental5.bmp", MONSTERS "water_elemental4.bmp",
      MONSTERS "water_elemental6.bmp", MONSTERS "water_elemental0l.bmp"},
     MONSTER_KIND_DEFENSE_DOWN, 1, 4, 4.0f, 400, strike, &snd_ice, &snd_ice, &snd_ice,
     {DEF, 7}, {STR, 5}, {MDEF, 5}, {MAG, -5}, 5, {NO_STAT, 7}, 180, 200},
};

// A spare slot's monster: never shown, never patrols, never fights, never paid.
constexpr const char* placeholder_left = MONSTERS "ogre0l.bmp";
#undef MONSTERS
// Used by placeholder_build in place of a kind's terms, in the same melee, defense, magic,
// magic-defense order.
constexpr StatTerm placeholder_stats[] = {{DEF, 5}, {NO_STAT, 3}, {MDEF, 3}, {NO_STAT, 2}};
constexpr int32_t placeholder_extra = 5, placeholder_speed = 5, placeholder_exp = 100, placeholder_raw = 320;
// The reward passed for the ogre built by forest_glade_ogre_build, instead of the ogre kind's raw
// of 50.
constexpr int32_t glade_ogre_raw = 320;

// One battle slot of a room. hp is taken as given; speed, extra and anim_speed fall back to the
// kind's values when set to their markers.
struct Fighter {
    ForestKind kind;
    int16_t hp;
    StatTerm speed;             // KIND_SPEED: the kind's
    int32_t extra;              // KIND_EXTRA: the kind's
    int8_t anim_speed;          // 0: the kind's
};

struct RoutePoint {
    float x, y;
    float pause_ms;             // 0: passed without stopping
};

// How a slot's special attack is aimed.
enum PathKind : uint8_t {
    // Value 0, so any slot left out of a row's paths initializer is PATH_NOTHING and paths_write
    // does nothing for it.
    PATH_NOTHING,               // nothing written
    PATH_WOLF,                  // no special: stream 0 stays off
    PATH_OGRE,
    PATH_OGRE_FROM_SLOT1,       // the ogre's arcs, from slot 1's Sprite
    PATH_HELL_WOLF,
    PATH_WATER,
};

// Bits OR-ed into MonsterRoom.flags and tested by paths_write and forest_battle_frame.
enum PathFlags : uint8_t {
    PATHS_PLAIN = 0,
    PATHS_AT_START_ONLY = 1,    // not rewritten after each turn
    OGRE_CLEARS_UPPER = 2,      // the ogre's writes also switch streams 2 and 3 off
    HELL_BURSTS_ALWAYS = 4,     // the hell wolf's writes also set its four bursts
    HELL_BURSTS_ON_TURNS = 8,   // the same, after turns only
};

constexpr int NO_GROUP = -1;

// A room may have two rows, one per rolled group; current_monster_room matches both room and
// group, so a non-rolling room must use NO_GROUP and a rolling room 0 or 1. Every array is indexed
// by slot; fighters, routes and zones are read only below count, placeholder_hp only at or above
// it.
struct MonsterRoom {
    int8_t room;
    int8_t group;               // NO_GROUP, or 0 (A) and 1 (B) in the rooms that roll
    int8_t count;               // fighters in slots 1..count
    Fighter fighters[BATTLE_SLOT_COUNT];
    int16_t placeholder_hp[BATTLE_SLOT_COUNT];
    const RoutePoint* routes[BATTLE_SLOT_COUNT];
    ChaseZone zones[BATTLE_SLOT_COUNT];
    float chase[BATTLE_SLOT_COUNT];
    PathKind paths[BATTLE_SLOT_COUNT];
    const char* particles[BATTLE_SLOT_COUNT];
    uint8_t flags;
};

// Points route_write copies per slot; slot 0's routes need at least three points and the others at
// least two, because exactly this many are read.
constexpr int route_points[BATTLE_SLOT_COUNT] = {3, 2, 2};

// Example: slot 0 waits 5 s at (135, 282), 3 s at (415, 122), then passes (250, 130) without
// stopping. Rooms may share a route, as r17 serves rooms 17, 20 and 22.
constexpr RoutePoint r3[] = {{135, 282, 5000}, {415, 122, 3000}, {250, 130, 0}};
constexpr RoutePoint r4[] = {{135, 282, 5000}, {415, 122, 0}, {250, 130, 3000}};
constexpr RoutePoint r5_1[] = {{135, 282, 4000}, {185, 122, 5000}, {35, 130, 2000}};
constexpr RoutePoint r5_2[] = {{405, 98, 4000}, {165, 98, 5000}};
constexpr RoutePoint r9_1[] = {{435, 92, 4000}, {185, 150, 5000}, {270, 200, 2000}};
constexpr RoutePoint r9_2[] = {{235, 202, 4000}, {185, 300, 3000}};
constexpr RoutePoint r11_1[] = {{150, 282, 5000}, {350, 200, 3000}, {250, 200, 3000}};
constexpr RoutePoint r11_2[] = {{150, 100, 2000}, {415, 190, 5000}};
constexpr RoutePoint r12a_1[] = {{450, 282, 5000}, {350, 200, 3000}, {250, 200, 3000}};
constexpr RoutePoint r12a_3[] = {{150, 290, 0}, {415, 290, 5000}};
constexpr RoutePoint r13_1[] = {{150, 182, 5000}, {350, 100, 3000}, {250, 140, 3000}};
constexpr RoutePoint r13_2[] = {{180, 200, 5000}, {300, 300, 3000}};
constexpr RoutePoint r13_3[] = {{150, 320, 5000}, {350, 350, 3000}};
constexpr RoutePoint r17[] = {{435, 282, 5000}, {215, 122, 3000}, {250, 130, 0}};
constexpr RoutePoint r18[] = {{135, 302, 5000}, {415, 122, 3000}, {250, 130, 0}};
constexpr RoutePoint r19_1[] = {{135, 282, 5000}, {345, 322, 3000}, {35, 130, 2000}};
constexpr RoutePoint r19_2[] = {{95, 98, 4000}, {405, 98, 2000}};
constexpr RoutePoint r22_2[] = {{235, 300, 5000}, {400, 400, 5000}};
constexpr RoutePoint r24a_1[] = {{235, 282, 0}, {415, 80, 3000}, {430, 100, 5000}};
constexpr RoutePoint r24a_2[] = {{400, 300, 5000}, {230, 400, 5000}};
constexpr RoutePoint r24b_1[] = {{215, 202, 5000}, {435, 80, 3000}, {250, 130, 0}};
constexpr RoutePoint r24b_2[] = {{400, 300, 5000}, {235, 400, 5000}};
constexpr RoutePoint r26_1[] = {{215, 210, 5000}, {435, 280, 3000}, {250, 320, 0}};
constexpr RoutePoint r26_2[] = {{315, 202, 5000}, {135, 80, 3000}};
constexpr RoutePoint r28_1[] = {{215, 210, 2000}, {435, 280, 3000}, {250, 320, 0}};
constexpr RoutePoint r28_2[] = {{150, 202, 5000}, {435, 80, 3000}};
constexpr RoutePoint r29_1[] = {{215, 210, 2000}, {380, 280, 3000}, {250, 320, 0}};
constexpr RoutePoint r29_2[] = {{150, 202, 5000}, {380, 80, 3000}};
constexpr RoutePoint r31_1[] = {{315, 210, 2000}, {435, 280, 3000}, {250, 320, 0}};

// Fills the zone entries of unused slots; forest_monsters_build writes zones only for slots below
// count, so these are never stored.
constexpr ChaseZone no_zone = {0, 0, 0, 0};
// Fields are x_min, x_max, y_min, y_max, copied into a collision rect by zone_write; this one
// spans x 145 to 580 and y 100 to 500.
constexpr ChaseZone z_wide = {145, 580, 100, 500};
constexpr ChaseZone z28_1 = {145, 580, 210, 320};
constexpr ChaseZone z28_2 = {145, 580, 80, 202};

// The helpers fill a Fighter with markers: ogre and water keep the kind's speed, ogre and
// hell_wolf the kind's extra, and anim 0 keeps the kind's attack animation speed.
constexpr Fighter wolf(int16_t hp, StatTerm speed, int32_t extra, int8_t anim = 0)
{
    return Fighter{WOLF, hp, speed, extra, anim};
}
constexpr Fighter ogre(int16_t hp)
{
    return Fighter{OGRE, hp, KIND_SPEED, KIND_EXTRA, 0};
}
constexpr Fighter hell_wolf(int16_t hp, StatTerm speed = KIND_SPEED)
{
    return Fighter{HELL_WOLF, hp, speed, KIND_EXTRA, 0};
}
constexpr Fighter water(int16_t hp, int32_t extra = KIND_EXTRA)
{
    return Fighter{WATER_ELEMENTAL, hp, KIND_SPEED, extra, 0};
}
// Fills slots at or above a row's count; those entries are never read, since every loop over
// fighters stops at count.
constexpr Fighter none = {WOLF, 0, KIND_SPEED, KIND_EXTRA, 0};

constexpr StatTerm spd1 = {SPD, 1};
// Gives a speed independent of the hero: fixed(8) yields 8.
constexpr StatTerm fixed(float speed)
{
    return StatTerm{NO_STAT, speed};
}

constexpr const char* sparks = "./Particles/sparks.bmp";
constexpr const char* sparks2 = "./Particles/sparks2.bmp";
constexpr const char* sparks_water = "./Particles/sparks_water.bmp";
// Particle pictures per slot, passed through forest_battle_driver to battle_driver.
#define WOLF_PARTICLES {sparks2, sparks2, sparks}
#define MIXED_PARTICLES {sparks, sparks2, sparks}
#define SPARKS {sparks, sparks, sparks}

// Searched in order by current_monster_room. Example, room 5: slot 0 an ogre of 30 hp, slot 1 a
// wolf of 30 hp with speed 8, extra 5 and attack animation speed 2, slot 2 a placeholder of 50 hp;
// routes r5_1 and r5_2, chase values 4 and 6.
constexpr MonsterRoom monster_rooms[] = {
    {3, NO_GROUP, 1, {wolf(30, spd1, 5), none, none}, {0, 50, 50}, {r3, nullptr, nullptr},
     {z_wide, no_zone, no_zone}, {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {4, NO_GROUP, 1, {wolf(30, spd1, 5), none, none}, {0, 50, 50}, {r4, nullptr, nullptr},
     {{245, 580, 100, 300}, no_zone, no_zone}, {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {5, NO_GROUP, 2, {ogre(30), wolf(30, fixed(8), 5, 2), none}, {0, 0, 50}, {r5_1, r5_2, nullptr},
     {{40, 350, 102, 380}, {100, 600, 50, 100}, no_zone}, {4, 6, 6}, {PATH_OGRE, PATH_WOLF}, MIXED_PARTICLES,
     PATHS_PLAIN},
    {9, 1, 2, {ogre(30), ogre(25), none}, {0, 0, 30}, {r9_1, r9_2, nullptr},
     {{170, 450, 92, 200}, {170, 450, 205, 390}, no_zone}, {4, 4, 6}, {PATH_OGRE, PATH_OGRE_FROM_SLOT1}, SPARKS,
     PATHS_AT_START_ONLY},
    {11, NO_GROUP, 2, {hell_wolf(30), hell_wolf(25), none}, {0, 0, 50}, {r11_1, r11_2, nullptr},
     {{150, 580, 200, 500}, {150, 580, 100, 190}, no_zone}, {6, 6, 6}, {PATH_HELL_WOLF, PATH_HELL_WOLF},
     WOLF_PARTICLES, PATHS_PLAIN},
    {12, 0, 3, {hell_wolf(25), wolf(30, spd1, 5), wolf(30, fixed(8), 5)}, {0, 0, 0}, {r12a_1, r11_2, r12a_3},
     {{150, 580, 200, 400}, {150, 580, 100, 190}, {150, 580, 290, 320}}, {6, 6, 6},
     {PATH_HELL_WOLF, PATH_WOLF, PATH_WOLF}, {sparks2, sparks2, sparks2}, PATHS_PLAIN},
    {12, 1, 2, {hell_wolf(30), ogre(32), none}, {0, 0, 50}, {r11_1, r11_2, nullptr},
     {{150, 580, 200, 500}, {150, 580, 100, 190}, no_zone}, {6, 6, 6}, {PATH_HELL_WOLF, PATH_OGRE},
     {sparks2, sparks, sparks}, OGRE_CLEARS_UPPER},
    {13, NO_GROUP, 3, {water(30, 7), hell_wolf(20), ogre(30)}, {0, 0, 0}, {r13_1, r13_2, r13_3},
     {{150, 580, 100, 180}, {150, 580, 200, 300}, {150, 580, 320, 350}}, {5, 6, 4},
     {PATH_WATER, PATH_HELL_WOLF, PATH_OGRE}, {sparks_water, sparks2, sparks}, OGRE_CLEARS_UPPER},
    {17, 0, 1, {wolf(30, fixed(8), 5), none, none}, {0, 50, 36}, {r17, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {17, 1, 1, {hell_wolf(30, spd1), none, none}, {0, 50, 36}, {r17, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {6, 6, 6}, {PATH_HELL_WOLF}, WOLF_PARTICLES, HELL_BURSTS_ON_TURNS},
    {18, 0, 1, {wolf(30, fixed(6), 8), none, none}, {0, 50, 50}, {r18, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {18, 1, 1, {hell_wolf(30), none, none}, {0, 50, 50}, {r18, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {6, 6, 6}, {PATH_HELL_WOLF}, WOLF_PARTICLES, HELL_BURSTS_ON_TURNS},
    {19, NO_GROUP, 2, {ogre(30), wolf(20, spd1, 5, 2), none}, {0, 0, 50}, {r19_1, r19_2, nullptr},
     {{40, 350, 102, 380}, {100, 600, 50, 99}, no_zone}, {4, 6, 6}, {PATH_OGRE, PATH_WOLF}, MIXED_PARTICLES,
     PATHS_PLAIN},
    {20, NO_GROUP, 1, {ogre(25), none, none}, {0, 50, 50}, {r17, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {4, 6, 6}, {PATH_OGRE}, SPARKS, PATHS_PLAIN},
    {21, NO_GROUP, 1, {water(20), none, none}, {0, 40, 30}, {r18, nullptr, nullptr}, {z_wide, no_zone, no_zone},
     {5, 6, 6}, {PATH_WATER}, {sparks_water, sparks, sparks}, PATHS_PLAIN},
    {22, 0, 2, {wolf(30, fixed(8), 5), wolf(30, fixed(8), 5), none}, {0, 0, 50}, {r17, r22_2, nullptr},
     {{145, 580, 100, 280}, {145, 580, 300, 400}, no_zone}, {6, 6, 6}, {PATH_WOLF, PATH_WOLF}, WOLF_PARTICLES,
     PATHS_PLAIN},
    {22, 1, 2, {ogre(30), hell_wolf(20), none}, {0, 0, 50}, {r17, r22_2, nullptr},
     {{145, 580, 100, 280}, {145, 580, 300, 400}, no_zone}, {5, 6, 6}, {PATH_OGRE, PATH_HELL_WOLF},
     MIXED_PARTICLES, HELL_BURSTS_ALWAYS},
    {24, 0, 2, {wolf(30, fixed(8), 5), wolf(30, fixed(8), 5), none}, {0, 0, 50}, {r24a_1, r24a_2, nullptr},
     {{145, 580, 80, 100}, {145, 580, 300, 400}, no_zone}, {6, 6, 6}, {PATH_WOLF, PATH_WOLF}, WOLF_PARTICLES,
     PATHS_PLAIN},
    {24, 1, 2, {ogre(30), hell_wolf(30), none}, {0, 0, 50}, {r24b_1, r24b_2, nullptr},
     {{145, 580, 80, 200}, {145, 580, 300, 400}, no_zone}, {5, 6, 6}, {PATH_OGRE, PATH_HELL_WOLF},
     MIXED_PARTICLES, HELL_BURSTS_ALWAYS},
    {26, NO_GROUP, 2, {ogre(30), ogre(30), none}, {0, 0, 50}, {r26_1, r26_2, nullptr}, {z28_1, z28_2, no_zone},
     {4, 4, 6}, {PATH_OGRE, PATH_OGRE}, SPARKS, PATHS_PLAIN},
    {27, NO_GROUP, 2, {wolf(25, fixed(6), 8), wolf(30, fixed(6), 8), none}, {0, 0, 50}, {r26_1, r26_2, nullptr},
     {z28_1, z28_2, no_zone}, {4, 4, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {28, NO_GROUP, 2, {ogre(20), ogre(30), none}, {0, 0, 50}, {r28_1, r28_2, nullptr}, {z28_1, z28_2, no_zone},
     {4, 4, 6}, {PATH_OGRE, PATH_OGRE}, SPARKS, PATHS_PLAIN},
    {29, NO_GROUP, 2, {water(30), water(20), none}, {0, 0, 50}, {r29_1, r29_2, nullptr}, {z28_1, z28_2, no_zone},
     {5, 4, 6}, {PATH_WATER, PATH_WATER}, {sparks_water, sparks_water, sparks}, PATHS_PLAIN},
    {30, NO_GROUP, 2, {ogre(20), ogre(30), none}, {0, 0, 50}, {r28_1, r28_2, nullptr}, {z28_1, z28_2, no_zone},
     {4, 4, 6}, {PATH_OGRE, PATH_OGRE}, SPARKS, PATHS_PLAIN},
    {31, NO_GROUP, 2, {wolf(20, fixed(6), 8), wolf(30, fixed(6), 8), none}, {0, 0, 50}, {r31_1, r28_2, nullptr},
     {z28_1, z28_2, no_zone}, {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
    {32, NO_GROUP, 2, {ogre(20), ogre(30), none}, {0, 0, 50}, {r28_1, r28_2, nullptr}, {z28_1, z28_2, no_zone},
     {4, 4, 6}, {PATH_OGRE, PATH_OGRE}, SPARKS, PATHS_PLAIN},
    {33, NO_GROUP, 2, {ogre(20), wolf(30, fixed(6), 8), none}, {0, 0, 50}, {r31_1, r28_2, nullptr},
     {z28_1, z28_2, no_zone}, {4, 6, 6}, {PATH_OGRE, PATH_WOLF}, MIXED_PARTICLES, PATHS_PLAIN},
    {34, NO_GROUP, 2, {wolf(20, fixed(6), 8), wolf(20, fixed(6), 8), none}, {0, 0, 50}, {r28_1, r28_2, nullptr},
     {z28_1, z28_2, no_zone}, {6, 6, 6}, {PATH_NOTHING}, WOLF_PARTICLES, PATHS_PLAIN},
};
#undef WOLF_PARTICLES
#undef MIXED_PARTICLES
#undef SPARKS

// The rooms that roll one of two groups; room 9's group A has no monsters.
constexpr int8_t rolling_rooms[] = {9, 12, 17, 18, 22, 24};

// Rooms first_room to last_room inclusive share one spot; escape_spot returns the first match.
struct EscapeSpot {
    int8_t first_room, last_room;
    float x, y;
};

// Each lies beyond one of the room's edges, so the room's exit takes the hero on.
constexpr EscapeSpot escape_spots[] = {
    {3, 4, 670, 122},   {17, 17, 670, 122}, {5, 5, 200, -70},   {9, 9, 370, 600},    {11, 13, -100, 380},
    {18, 18, -60, 122}, {19, 19, 200, -50}, {20, 21, 700, 150}, {22, 22, -200, 150}, {24, 24, -200, 150},
    {26, 27, 300, -50}, {28, 34, -100, 250},
};

// Passed unchanged to battle_driver each battle frame, together with the skill and item particle
// sprites it names.
const HeroActionValues forest_hero_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, -5.0f, -33.0f};
// Passed to battle_driver along with dodge_distance.
constexpr float walking_speed = 5.0f;
constexpr float dodge_distance = 30.0f;

// Checks the room against rolling_rooms through scene_room_in; only these rooms look at the stored
// group.
bool room_rolls(int room)
{
    return scene_room_in(room, rolling_rooms);
}

// The current room's monsters for the group rolled at its set-up, or null.
const MonsterRoom* current_monster_room()
{
    // The group lives in slot 0's record and is written by forest_monsters_build, so before build
    // runs in a rolling room this reads whatever that record holds. Room 9 with group 0 has no row
    // and returns null, leaving the room without monsters.
    const int group = room_rolls(current_room) ? room_monsters[0].monster_group : NO_GROUP;
    for (const MonsterRoom& row : monster_rooms)
        if (row.room == current_room && row.group == group)
            return &row;
    return nullptr;
}

// Adds term.add to the hero's stat chosen by term.stat, or returns add alone for NO_STAT;
// battle_speed is converted to float first.
float stat_value(StatTerm term)
{
    const HeroState& hero = hero_state;
    switch (term.stat) {
    case DEF: return hero.base_defense + term.add;
    case MDEF: return hero.base_magic_defense + term.add;
    case MAG: return hero.base_magic + term.add;
    case STR: return hero.strength + term.add;
    case SPD: return float(hero.battle_speed) + term.add;
    case NO_STAT: break;
    }
    return term.add;
}

// Destroys the slot's old sprite before building, so rebuilding a slot replaces it. The first
// seven pictures go in array order; left is passed separately so placeholders can use another
// left-facing picture.
void sprite_build(int slot, const char* const pictures[8], const char* left)
{
    Sprite* sprite = &room_monster_sprites[slot];
    sprite_destroy(sprite);
    monster_sprite_build(pictures[0], pictures[1], pictures[2], pictures[3], pictures[4], pictures[5], pictures[6],
                         left, sprite, 113.0f, 72.0f, 29, MONSTER_BUILD_MELEE | MONSTER_BUILD_ALT_WALK);
}

// Copies the kind's sounds into the record, builds the sprite and works out stats from the hero's
// current values. It then calls monster_setup and writes the kind's fields that monster_setup does
// not take.
void fighter_build(int slot, const Fighter& fighter, int32_t raw_reward)
{
    const KindRow& kind = kinds[fighter.kind];
    MonsterRecord* record = &room_monsters[slot];
    record->monster_sounds[MONSTER_SOUND_HIT] = *kind.hit;
    record->monster_sounds[MONSTER_SOUND_DEATH] = snd_monster_death;
    // Runs after the death sound is copied and adjusts the global death sound's frequency and
    // volume on every build.
    forest_death_sound_tune();
    record->monster_sounds[MONSTER_SOUND_CRY] = *kind.cry;
    // Wolves have no projectile sound, so these record entries keep what they held.
    if (kind.projectile) {
        record->monster_sounds[MONSTER_SOUND_PROJECTILE] = *kind.projectile;
        record->monster_sounds[MONSTER_SOUND_BURST] = *kind.burst;
    }
    sprite_build(slot, kind.pictures, kind.pictures[7]);
    // Example: wolf(30, fixed(8), 5) gives {NO_STAT, 8} and a speed of 8; ogre(30) carries
    // KIND_SPEED, so the ogre's {NO_STAT, 5} is used and the speed is 5. The result is truncated
    // to int32_t.
    const StatTerm speed = fighter.speed.stat == NO_STAT && fighter.speed.add < 0 ? kind.speed : fighter.speed;
    monster_setup(record, &room_monster_sprites[slot], stat_value(kind.melee), stat_value(kind.defense),
                  stat_value(kind.magic), stat_value(kind.magic_defense), fighter.hp,
                  fighter.extra == KIND_EXTRA ? kind.extra : fighter.extra, int32_t(stat_value(speed)), kind.exp,
                  raw_reward);
    record->kind = kind.kind;
    record->thunder_weak = kind.thunder_weak;
    record->attack_anim_speed = fighter.anim_speed ? fighter.anim_speed : kind.anim_speed;
    record->patrol_speed = kind.patrol_speed;
    record->charge_ms = kind.charge_ms;
    // A wolf has no special attack, so stream 0 is kept off from the start.
    if (fighter.kind == WOLF)
        record->stream_running[0] = 0;
}

// Builds a slot past the row's count with the last real fighter's pictures, placeholder_left as
// its left-facing picture, placeholder stats and the row's placeholder_hp. No sounds, route or
// zone are written for it.
void placeholder_build(int slot, ForestKind last_kind, int16_t hp)
{
    sprite_build(slot, kinds[last_kind].pictures, placeholder_left);
    monster_setup(&room_monsters[slot], &room_monster_sprites[slot], stat_value(placeholder_stats[0]),
                  stat_value(placeholder_stats[1]), stat_value(placeholder_stats[2]),
                  stat_value(placeholder_stats[3]), hp, placeholder_extra, placeholder_speed, placeholder_exp,
                  placeholder_raw);
}

// Copies count points into the slot's waypoints and sets each pause flag from pause_ms (5000 gives
// 1, 0 gives 0). It puts the sprite at the first point so the patrol starts there.
void route_write(int slot, const RoutePoint* points, int count)
{
    for (int i = 0; i < count; ++i) {
        PatrolWaypoint& point = north_forest_waypoints[slot][i];
        point.x = points[i].x;
        point.y = points[i].y;
        point.pause = points[i].pause_ms > 0.0f ? 1 : 0;
        point.pause_ms = points[i].pause_ms;
    }
    room_monster_sprites[slot].x = points[0].x;
    room_monster_sprites[slot].y = points[0].y;
}

// Slot k's chase zone lives in the collision rect at chase_zone_index(k + 1); the fifth field is
// written as 0.
void zone_write(int slot, const ChaseZone& zone)
{
    collision_rects[chase_zone_index(slot + 1)] = CollisionRect{zone.x_min, zone.x_max, zone.y_min, zone.y_max, 0};
}

// Read back each roaming frame, so the zone in force is whatever collision_rects holds then.
ChaseZone zone_read(int slot)
{
    const CollisionRect& rect = collision_rects[chase_zone_index(slot + 1)];
    return ChaseZone{rect.x_min, rect.x_max, rect.y_min, rect.y_max};
}

// Streams lie one after another in projectile_points, MONSTER_STREAM_POINTS each: stream 2, point
// 1 is entry 2 * MONSTER_STREAM_POINTS + 1.
PatrolWaypoint& stream_point(MonsterRecord* record, int stream, int point)
{
    return record->projectile_points[stream * MONSTER_STREAM_POINTS + point];
}

void point_set(MonsterRecord* record, int stream, int point, float x, float y)
{
    stream_point(record, stream, point).x = x;
    stream_point(record, stream, point).y = y;
}

// The middle point of a stream is where its projectile gathers; the stream's
// pause is kept there.
void stream_pause(MonsterRecord* record, int stream, float pause_ms)
{
    stream_point(record, stream, 1).pause = 1;
    stream_point(record, stream, 1).pause_ms = pause_ms;
}

// Burst k lands at the hero plus offsets[k]: with the hero at (300, 200) and offset {20, 20}, at
// (320, 220). Only the first count burst points are written.
void bursts_at_hero(MonsterRecord* record, const Sprite* h, const float (*offsets)[2], int count)
{
    for (int k = 0; k < count; ++k) {
        record->burst_points[k][0] = h->x + offsets[k][0];
        record->burst_points[k][1] = h->y + offsets[k][1];
    }
}

// Burst offsets and middle-point pauses for both four-stream specials; only the last stream waits,
// 500 ms, at its middle point.
constexpr float four_bursts[MONSTER_STREAM_COUNT][2] = {{20, 20}, {30, 30}, {10, 10}, {25, 25}};
constexpr float four_pauses[MONSTER_STREAM_COUNT] = {0, 0, 0, 500};

// Switches every stream on with three points and its pause, sets the projectile speed and both
// animation speeds to 1, and places the bursts around the hero. Callers write the three points of
// each stream first.
void fan_streams_on(MonsterRecord* record, float speed)
{
    for (int k = 0; k < MONSTER_STREAM_COUNT; ++k) {
        record->stream_point_count[k] = 3;
        record->stream_running[k] = 1;
        stream_pause(record, k, four_pauses[k]);
    }
    record->projectile_speed = speed;
    record->projectile_anim_speed = 1;
    record->burst_anim_speed = 1;
    bursts_at_hero(record, hero_state.battle_sprite, four_bursts, MONSTER_STREAM_COUNT);
}

// Four shots from beside the wolf's body onto the hero.
void hell_wolf_special(MonsterRecord* record, bool bursts)
{
    const Sprite* s = record->monster_sprite;
    const Sprite* h = hero_state.battle_sprite;
    // Each stream starts level with the wolf at its own x offset and moves right before heading
    // for the hero: for k = 1 with the wolf at x 100, from x 175 to 180, then to the hero plus
    // (30, 30).
    constexpr float starts[MONSTER_STREAM_COUNT][2] = {{60, 60}, {75, 80}, {90, 90}, {105, 105}};
    for (int k = 0; k < MONSTER_STREAM_COUNT; ++k) {
        point_set(record, k, 0, s->x + starts[k][0], s->y);
        point_set(record, k, 1, s->x + starts[k][1], s->y);
        point_set(record, k, 2, h->x + 30, h->y + 30);
    }
    fan_streams_on(record, 5.0f);
    // burst_showing is set as a whole only when asked; otherwise it keeps its state.
    if (bursts)
        std::memset(record->burst_showing, 1, sizeof record->burst_showing);
}

// Four bubbles rising under the hero.
void water_special(MonsterRecord* record)
{
    const Sprite* h = hero_state.battle_sprite;
    // Each bubble starts 80 px below the hero's y, sways sideways at 40 px below, then ends 10 px
    // left of the start column. For k = 0 with the hero at (300, 200): (320, 280), (310, 240),
    // (310, 240).
    const float x = h->x + 20;
    constexpr float sway[MONSTER_STREAM_COUNT] = {-10, -20, 10, 20};
    for (int k = 0; k < MONSTER_STREAM_COUNT; ++k) {
        point_set(record, k, 0, x, h->y + 80);
        point_set(record, k, 1, x + sway[k], h->y + 40);
        point_set(record, k, 2, x - 10, h->y + 40);
    }
    fan_streams_on(record, 3.0f);
}

// Rewrites each slot's special-attack path from the row's PathKind, aimed at the hero battle
// sprite's position now. at_start is true when a battle begins and false after a turn; it matters
// only for HELL_BURSTS_ON_TURNS.
void paths_write(const MonsterRoom& row, bool at_start)
{
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        MonsterRecord* record = &room_monsters[slot];
        const Sprite* s = record->monster_sprite;
        const Sprite* first = room_monsters[0].monster_sprite;
        switch (row.paths[slot]) {
        case PATH_NOTHING:
            break;
        case PATH_WOLF:
            record->stream_running[0] = 0;
            break;
        case PATH_OGRE:
        case PATH_OGRE_FROM_SLOT1: {
            // With PATH_OGRE_FROM_SLOT1 the shots come from the first slot's sprite instead of the
            // slot's own; both start points are 30 px right of and 30 px above that sprite.
            const Sprite* from = row.paths[slot] == PATH_OGRE ? s : first;
            forest_ogre_special(record, from->x + 30, from->y - 30, from->x + 30, from->y - 30);
            // forest_ogre_special sets only streams 0 and 1, so without this flag streams 2 and up
            // keep the state they had.
            if (row.flags & OGRE_CLEARS_UPPER)
                for (int k = 2; k < MONSTER_STREAM_COUNT; ++k) {
                    record->stream_running[k] = 0;
                    record->burst_showing[k] = 0;
                }
            break;
        }
        case PATH_HELL_WOLF: {
            // Bursts show on every write with HELL_BURSTS_ALWAYS, on writes after turns only with
            // HELL_BURSTS_ON_TURNS, and otherwise not at all.
            const bool bursts = (row.flags & HELL_BURSTS_ALWAYS) || ((row.flags & HELL_BURSTS_ON_TURNS) && !at_start);
            hell_wolf_special(record, bursts);
            break;
        }
        case PATH_WATER:
            water_special(record);
            break;
        }
    }
}

// The hero's field sprite, which an escape moves; the battle specials aim at battle_sprite
// instead.
Sprite* hero()
{
    return hero_state.field_sprite;
}

// First escape spot whose range holds room, or null; room 30 falls in 28 to 34 and gives (-100,
// 250).
const EscapeSpot* escape_spot(int room)
{
    for (const EscapeSpot& spot : escape_spots)
        if (room >= spot.first_room && room <= spot.last_room)
            return &spot;
    return nullptr;
}

} // namespace

// Writes x and y only when the room has a spot and leaves them untouched otherwise.
bool forest_escape_spot(int room, float* x, float* y)
{
    const EscapeSpot* spot = escape_spot(room);
    if (!spot)
        return false;
    *x = spot->x;
    *y = spot->y;
    return true;
}

// Sets frequency and volume on the global death sound itself.
void forest_death_sound_tune()
{
    sound_set_frequency(snd_monster_death, 4000);
    sound_set_volume(snd_monster_death, 70);
}

// Must run at room set-up before the frame functions, since it stores the rolled group they look
// up. In a rolling room rand() % 3 == 0 picks group 0 one time in three, and group 1 otherwise.
// Fighters are built first, then placeholders, then routes and zones for the fighters only. Every
// row has a count of at least 1, which reading fighters[count - 1] needs.
void forest_monsters_build()
{
    if (room_rolls(current_room))
        room_monsters[0].monster_group = std::rand() % 3 == 0 ? 0 : 1;
    const MonsterRoom* row = current_monster_room();
    // Rooms without a row, and room 9 when group 0 is rolled, build nothing.
    if (!row)
        return;
    for (int slot = 0; slot < row->count; ++slot)
        fighter_build(slot, row->fighters[slot], kinds[row->fighters[slot].kind].raw);
    const ForestKind last = row->fighters[row->count - 1].kind;
    for (int slot = row->count; slot < BATTLE_SLOT_COUNT; ++slot)
        placeholder_build(slot, last, row->placeholder_hp[slot]);
    for (int slot = 0; slot < row->count; ++slot) {
        route_write(slot, row->routes[slot], route_points[slot]);
        zone_write(slot, row->zones[slot]);
    }
}

bool forest_monsters_active()
{
    return current_monster_room() != nullptr;
}

// The catalogue's count of monster sprites for the draw list, or 0 when the room has no row or no
// monsters for the rolled group.
int forest_monsters_listed()
{
    const ForestRoom* room = forest_room_row(current_room);
    return room && forest_monsters_active() ? room->list_monsters : 0;
}

void forest_roaming_frame()
{
    const MonsterRoom* row = current_monster_room();
    // Patrol stops once slot 0's hp is 0 or less.
    if (!row || room_monsters[0].hp <= 0)
        return;
    const int n = row->count;
    // Resets the battle bookkeeping every roaming frame, so a battle started by monster_patrol
    // begins with n monsters alive, no actor done and battle_target 1.
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = n;
    battle_record.battle_monster_count = n;
    // Placeholder sprites are hidden every frame so they never show.
    for (int slot = n; slot < BATTLE_SLOT_COUNT; ++slot)
        sprite_hide(&room_monster_sprites[slot]);

    // Contact distance truncated to whole pixels for PatrolPath.
    const int32_t contact = int32_t(FOREST_CONTACT_DISTANCE);
    PatrolPath paths[BATTLE_SLOT_COUNT];
    // Paths are built for every slot, but monster_patrol gets null records for slots at or above
    // n.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        paths[slot] = PatrolPath{north_forest_waypoints[slot], route_points[slot], &north_forest_waypoint_index[slot],
                                 contact};
    monster_patrol(&room_monsters[0], n >= 2 ? &room_monsters[1] : nullptr, n >= 3 ? &room_monsters[2] : nullptr,
                   &hero_state, &battle_record, paths[0], paths[1], paths[2], monster_battle_spots[1],
                   monster_battle_spots[0], monster_battle_spots[2], zone_read(0), zone_read(1), zone_read(2),
                   row->chase[0], row->chase[1], row->chase[2]);
    // Only the real fighters animate.
    for (int slot = 0; slot < n; ++slot)
        sprite_animate(&room_monster_sprites[slot]);
    // When monster_patrol has just started a battle, the specials are aimed at once, with at_start
    // true.
    if (battle_record.battle_active)
        paths_write(*row, true);
}

// Draws the battle scenery even when the room has no monsters. When an actor has just finished
// (battle_actor_done == 1), the specials are re-aimed at the hero unless the row has
// PATHS_AT_START_ONLY; then the battle driver runs.
void forest_battle_frame()
{
    const MonsterRoom* row = current_monster_room();
    forest_room_battle_scenery();
    if (!row)
        return;
    if (battle_record.battle_actor_done == 1 && !(row->flags & PATHS_AT_START_ONLY))
        paths_write(*row, false);
    forest_battle_driver(row->count, row->particles);
    // An escape takes effect once the acting is done. The flags are cleared and the hero shown
    // even when the room has no escape spot, in which case the hero stays where it was.
    if (hero_state.escape_chosen && battle_record.battle_actor_done) {
        if (const EscapeSpot* spot = escape_spot(current_room)) {
            hero()->x = spot->x;
            hero()->y = spot->y;
        }
        hero_state.escape_chosen = 0;
        battle_record.battle_actor_done = 0;
        sprite_show(hero());
    }
}

// Clears every slot, fighters and placeholders alike: records reset, sprites destroyed, waypoints
// zeroed and indices set back to 0.
void forest_monsters_release()
{
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        monster_reset(&room_monsters[slot]);
        sprite_destroy(&room_monster_sprites[slot]);
        north_forest_waypoint_index[slot] = 0;
        for (PatrolWaypoint& point : north_forest_waypoints[slot])
            point = PatrolWaypoint{};
    }
}

// Judged from current_room and the stored group, so it must run while current_room still names the
// room being left; rooms without monsters release nothing.
void forest_monsters_leave()
{
    if (forest_monsters_active())
        forest_monsters_release();
}

// Builds an ogre in the given slot with the glade reward; hp is narrowed to int16_t, so it must
// fit that range. No route or zone is written.
void forest_glade_ogre_build(int slot, int32_t hp)
{
    const Fighter fighter = ogre(int16_t(hp));
    fighter_build(slot, fighter, glade_ogre_raw);
}

// Two streams arc onto the hero: stream 0 through a point 100 px above it, stream 1 through 100 px
// below, both ending at the hero plus (30, 30). With the hero at (300, 200), the midpoints are
// (300, 100) and (300, 300) and the end is (330, 230). Only streams 0 and 1 and the first two
// bursts are written.
void forest_ogre_special(MonsterRecord* record, float start0_x, float start0_y, float start1_x, float start1_y)
{
    const Sprite* h = hero_state.battle_sprite;
    point_set(record, 0, 0, start0_x, start0_y);
    point_set(record, 0, 1, h->x, h->y - 100);
    point_set(record, 0, 2, h->x + 30, h->y + 30);
    point_set(record, 1, 0, start1_x, start1_y);
    point_set(record, 1, 1, h->x, h->y + 100);
    point_set(record, 1, 2, h->x + 30, h->y + 30);
    for (int k = 0; k < 2; ++k) {
        record->stream_point_count[k] = 3;
        record->stream_running[k] = 1;
    }
    record->projectile_speed = 5.0f;
    record->projectile_anim_speed = 1;
    record->burst_anim_speed = 4;
    constexpr float two_bursts[2][2] = {{20, 20}, {30, 30}};
    bursts_at_hero(record, h, two_bursts, 2);
}

// Only slots below count, capped at BATTLE_SLOT_COUNT, get monster_attack_standard; the rest stay
// null, so placeholders take no turns. pictures gives each slot's particle picture.
void forest_battle_driver(int count, const char* const pictures[BATTLE_SLOT_COUNT])
{
    MonsterTurnRoutine turns[BATTLE_SLOT_COUNT] = {};
    for (int slot = 0; slot < count && slot < BATTLE_SLOT_COUNT; ++slot)
        turns[slot] = monster_attack_standard;
    battle_driver(&hero_state, &battle_record, &room_monsters[0], &room_monsters[1], &room_monsters[2],
                  &poison_icon_sprite, &battle_done_sprite, &forest_particle_sprite, &forest_hero_values,
                  battle_hero_actions, turns[0], turns[1], turns[2], walking_speed, dodge_distance, pictures[0],
                  pictures[1], pictures[2]);
}
