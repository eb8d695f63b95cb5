/*
 * Sets up, moves and fights the monsters of the south forest's monster rooms from constant tables.
 * forest_monster_room finds a room's row. forest_monsters_setup then builds three slot records and
 * battle Sprites from per-kind tables of pictures, sounds and stats, where the stats are computed
 * from the hero's values at that moment; it also writes each slot's patrol points and chase
 * rectangle. Each frame forest_monsters_roam walks the patrols and, once a battle is active,
 * forest_monsters_battle drives it, with special-attack streams written from the current positions
 * of the monster and the hero. Escape, depth and release work on the same shared room_monsters,
 * room_monster_sprites, waypoints and collision_rects.
 */
#include "scenes/south_forest/forest_monsters.h"

#include "battle/battle_driver.h"
#include "battle/battle_hero_turn.h"
#include "battle/monster_turns.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/sound.h"
#include "scenes/south_forest/forest_scene.h"

// Written by slot_setup for real monsters only and cleared to zero by forest_monsters_release.
PatrolWaypoint south_forest_waypoints[BATTLE_SLOT_COUNT][FOREST_WAYPOINT_COUNT];
// The patrol's current point for each slot. It is handed to monster_patrol by pointer and reset to
// 0 on release.
int32_t south_forest_waypoint_index[BATTLE_SLOT_COUNT];

static const float monster_width = 113.0f;
static const float monster_height = 72.0f;
static const int monster_build_extra = 29;
static const int monster_build_flags = MONSTER_BUILD_MELEE | MONSTER_BUILD_ALT_WALK;
static const int death_cry_rate = 4000;
static const int death_cry_volume = 70;
// The point count in each slot's PatrolPath: slot 1 walks all three written points, while slots 2
// and 3 walk only the first two.
static const int patrol_points_walked[BATTLE_SLOT_COUNT] = {3, 2, 2};

// ---------------------------------------------------------------------------
// The kinds.

constexpr int KIND_PICTURES = 7;

struct KindRow {
    const char* frames[KIND_PICTURES];   // the set's pictures 0, 1, 3, 2, 5, 4, 6, in the order passed
    const char* left;                    // the left-facing picture
    int32_t kind;                        // MonsterKind
    int32_t thunder_weak;
    int32_t anim_speed;
    float patrol_speed;
    int32_t charge_ms;
    uint8_t special;                     // stream_running[0] at set-up: it has a special attack
    float special_speed;
    int32_t burst_anim_speed;
};

// Indexed by ForestKind, so the row order must follow that enum. There is no filler row, and every
// index into this table below is a real kind.
static constexpr KindRow kind_rows[] = {
    {{"./Monsters/pig0.bmp", "./Monsters/pig1.bmp", "./Monsters/pig3.bmp", "./Monsters/pig2.bmp",
      "./Monsters/pig5.bmp", "./Monsters/pig4.bmp", "./Monsters/pig6.bmp"},
     "./Monsters/pig0l.bmp", MONSTER_KIND_POWER_UP, 4, 3, 3.0f, 400, 1, 3.0f, 6},
    {{"./Monsters/ogre0.bmp", "./Monsters/ogre1.bmp", "./Monsters/ogre3.bmp", "./Monsters/ogre2.bmp",
      "./Monsters/ogre5.bmp", "./Monsters/ogre4.bmp", "./Monsters/ogre6.bmp"},
     "./Monsters/ogre0l.bmp", MONSTER_KIND_ATTACK_DOWN, 1, 3, 3.0f, 500, 1, 5.0f, 4},
    {{"./Monsters/wolf0.bmp", "./Monsters/wolf1.bmp", "./Monsters/wolf3.bmp", "./Monsters/wolf2.bmp",
      "./Monsters/wolf5.bmp", "./Monsters/wolf4.bmp", "./Monsters/ogre6.bmp"},
     "./Monsters/wolf0l.bmp", MONSTER_KIND_DEFENSE_DOWN, 0, 3, 5.0f, 400, 0, 5.0f, 0},
    {{"./Monsters/hell_wolf0.bmp", "./Monsters/hell_wolf1.bmp", "./Monsters/hell_wolf3.bmp",
      "./Monsters/hell_wolf2.bmp", "./Monsters/hell_wolf5.bmp", "./Monsters/hell_wolf4.bmp",
      "./Monsters/hell_wolf0.bmp"},
     "./Monsters/hell_wolf0l.bmp", MONSTER_KIND_PLAIN, 3, 3, 5.0f, 400, 1, 5.0f, 1},
    {{"./Monsters/abird0.bmp", "./Monsters/abird1.bmp", "./Monsters/abird3.bmp", "./Monsters/abird2.bmp",
      "./Monsters/abird5.bmp", "./Monsters/abird0.bmp", "./Monsters/abird0.bmp"},
     "./Monsters/abird0l.bmp", MONSTER_KIND_PLAIN, 0, 2, 5.0f, 400, 1, 5.0f, 1},
};

// A filler is built from the pictures of the slot built before it, facing
// left with the ogre's picture.
static const char* const filler_left = "./Monsters/ogre0l.bmp";

// The sound slots of each kind, read at set-up; null: not written.
struct KindSounds {
    const int32_t* hit;
    const int32_t* death;
    const int32_t* cry;
    const int32_t* special;
    const int32_t* burst;
};

// A pointer to the hero's strike slot. Like every entry in kind_sounds it is dereferenced in
// slot_setup, so the sound value current at set-up is what gets copied.
static constexpr const int32_t* strike = &hero_state.battle_sounds[BATTLE_SOUND_STRIKE];

// Holding pointers lets the constant table refer to sound slots that are only filled when the
// scene loads. The wolf's null special and burst leave those two record sounds unwritten.
static constexpr KindSounds kind_sounds[] = {
    {&snd_south_hit, &snd_south_slice, &snd_pig_growl, &snd_south_heal, &snd_south_heal2},
    {strike, &snd_south_slice, &snd_ogre_growl, &snd_south_twirl, &snd_south_explode},
    {&snd_south_explode, &snd_south_slice, &snd_dog, nullptr, nullptr},
    {&snd_south_explode, &snd_south_slice, &snd_dog, &snd_south_fire, &snd_south_fire},
    {strike, &snd_south_slice, &snd_raven, &snd_south_twirl, &snd_south_explode},
};

// A statistic: a constant, or one of the hero's values at set-up plus a constant.
enum StatBase : uint8_t {
    STAT_CONSTANT,
    STAT_BASE_STRENGTH,
    STAT_BASE_DEFENSE,
    STAT_BASE_MAGIC,
    STAT_BASE_MAGIC_DEFENSE,
    STAT_BASE_SPEED,
    STAT_MAGIC,          // the effective magic
    STAT_BATTLE_SPEED,   // the hero's integer turn speed
};

struct Stat {
    StatBase base;
    float add;
};

struct KindStats {
    Stat melee_attack, defense, magic_attack, magic_defense;
    int32_t hp;
    int32_t extra;
    Stat speed;          // truncated to an integer
    int32_t exp, raw;
};

// Short builders that keep the kind_stats rows readable: c gives a constant, and each b_ helper
// gives a hero base value plus a constant.
constexpr Stat c(float value) { return {STAT_CONSTANT, value}; }
constexpr Stat b_strength(float add) { return {STAT_BASE_STRENGTH, add}; }
constexpr Stat b_defense(float add) { return {STAT_BASE_DEFENSE, add}; }
constexpr Stat b_magic(float add) { return {STAT_BASE_MAGIC, add}; }
constexpr Stat b_magic_defense(float add) { return {STAT_BASE_MAGIC_DEFENSE, add}; }
constexpr Stat b_speed(float add) { return {STAT_BASE_SPEED, add}; }

// By ForestKind, the filler last.
static constexpr KindStats kind_stats[] = {
    {b_defense(8), b_strength(-2), b_magic_defense(3), b_magic(-5), 50, 8, b_speed(3), 90, 120},
    {b_defense(5), c(3), b_magic_defense(3), c(2), 20, 5, c(5), 100, 50},
    {b_defense(3), c(3), b_magic_defense(3), b_magic(-1), 25, 8, c(6), 50, 100},
    {b_defense(5), c(6), b_magic_defense(10), b_magic(-1), 30, 5, {STAT_BATTLE_SPEED, 2}, 70, 150},
    {b_defense(5), c(3), b_magic_defense(10), {STAT_MAGIC, 0}, 30, 5, {STAT_BATTLE_SPEED, 5}, 120, 100},
    {b_defense(5), c(3), b_magic_defense(3), c(2), 50, 5, c(5), 100, 320},
};

// For example, b_defense(8) with a hero base_defense of 12 gives 20, while c(3) gives 3 whatever
// the hero has. The values are read when slot_setup runs, so later changes to the hero do not
// affect monsters already set up.
static float stat_value(Stat stat)
{
    const HeroState& hero = hero_state;
    switch (stat.base) {
    case STAT_BASE_STRENGTH: return hero.base_strength + stat.add;
    case STAT_BASE_DEFENSE: return hero.base_defense + stat.add;
    case STAT_BASE_MAGIC: return hero.base_magic + stat.add;
    case STAT_BASE_MAGIC_DEFENSE: return hero.base_magic_defense + stat.add;
    case STAT_BASE_SPEED: return hero.base_speed + stat.add;
    case STAT_MAGIC: return hero.magic + stat.add;
    case STAT_BATTLE_SPEED: return float(hero.battle_speed) + stat.add;
    // A constant falls out of the switch and returns only its add.
    case STAT_CONSTANT: break;
    }
    return stat.add;
}

// ---------------------------------------------------------------------------
// The special attacks: each stream's three points and its burst, from the
// monster's (m) and the hero's battle Sprite's (h) top-left corners.

enum Anchor : uint8_t { AT_MONSTER, AT_HERO };

struct StreamCoord {
    Anchor at;
    float d;
};

struct StreamPoint {
    StreamCoord x, y;
    uint8_t pause;
    float pause_ms;
};

struct StreamRow {
    StreamPoint points[FOREST_PATH_POINTS];
    StreamCoord burst_x, burst_y;
};

// m and h pick the anchor, and at and pause build points. A pause point sets the flag even for 0
// ms, as in the hell wolf's first three shots.
constexpr StreamCoord m(float d) { return {AT_MONSTER, d}; }
constexpr StreamCoord h(float d) { return {AT_HERO, d}; }
constexpr StreamPoint at(StreamCoord x, StreamCoord y) { return {x, y, 0, 0.0f}; }
constexpr StreamPoint pause(StreamCoord x, StreamCoord y, float ms) { return {x, y, 1, ms}; }

// The pig's stream stays on the pig: a rise, a 1.5 s hold and a fall.
static constexpr StreamRow pig_streams[] = {
    {{at(m(30), m(20)), pause(m(30), m(10), 1500), at(m(30), m(20))}, m(30), m(-10)},
};
// Two arcs, over and under the hero.
static constexpr StreamRow ogre_streams[] = {
    {{at(m(30), m(-30)), at(h(0), h(-100)), at(h(30), h(30))}, h(20), h(20)},
    {{at(m(30), m(-30)), at(h(0), h(100)), at(h(30), h(30))}, h(30), h(30)},
};
// Four shots fanned from the body onto the hero.
static constexpr StreamRow hell_wolf_streams[] = {
    {{at(m(60), m(0)), at(m(60), m(0)), pause(h(30), h(30), 0)}, h(20), h(20)},
    {{at(m(75), m(0)), at(m(80), m(0)), pause(h(30), h(30), 0)}, h(30), h(30)},
    {{at(m(90), m(0)), at(m(90), m(0)), pause(h(30), h(30), 0)}, h(10), h(10)},
    {{at(m(105), m(0)), at(m(105), m(0)), pause(h(30), h(30), 500)}, h(25), h(25)},
};
// A bird in slot 1 shoots level at its own height towards the hero's column.
static constexpr StreamRow bird_streams_slot1[] = {
    {{at(m(20), m(0)), at(m(20), m(0)), pause(h(30), m(0), 0)}, h(20), m(0)},
    {{at(m(20), m(10)), at(m(20), m(10)), pause(h(30), m(10), 0)}, h(30), m(10)},
    {{at(m(20), m(-10)), at(m(20), m(-10)), pause(h(30), m(-10), 0)}, h(20), m(-10)},
    {{at(m(20), m(20)), at(m(20), m(20)), pause(h(20), m(20), 200)}, h(10), m(20)},
};
// A bird in slot 2 aims at the hero's body.
static constexpr StreamRow bird_streams_slot2[] = {
    {{at(m(20), m(0)), at(m(20), m(0)), pause(h(30), h(20), 0)}, h(20), h(20)},
    {{at(m(20), m(10)), at(m(20), m(10)), pause(h(30), h(30), 0)}, h(30), h(30)},
    {{at(m(20), m(-10)), at(m(20), m(-10)), pause(h(30), h(40), 0)}, h(20), h(40)},
    {{at(m(20), m(20)), at(m(20), m(20)), pause(h(20), h(50), 200)}, h(10), h(50)},
};

// Wolves and fillers get the empty table, with a count of 0. The bird's two tables are both
// wrapped in TableRef so the two arms of the ternary share one type. Any bird not in slot 1,
// including slot 3, gets the slot 2 table.
static TableRef<StreamRow> kind_streams(ForestKind kind, int slot)
{
    switch (kind) {
    case FOREST_PIG: return pig_streams;
    case FOREST_OGRE: return ogre_streams;
    case FOREST_HELL_WOLF: return hell_wolf_streams;
    case FOREST_BIRD: return slot == 1 ? TableRef<StreamRow>(bird_streams_slot1) : bird_streams_slot2;
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// The monster rooms.

static constexpr float SPOT = 0.0f;   // a depth key that follows the Sprite's y

// A filler has hp 0, an empty path and zone, and depth 0, so it follows its y. slot_setup never
// reads its path or zone.
constexpr ForestMonster filler = {FOREST_FILLER, 0, {}, {}, 0.0f};

constexpr ForestMonster monster(ForestKind kind, ForestWaypoint p1, ForestWaypoint p2, ForestWaypoint p3,
                                ChaseZone zone, float fixed_depth = SPOT, int32_t hp = 0)
{
    // An hp of 0 means the kind's own hp from kind_stats. For example, room 10's pig gets 30
    // instead of the pig row's 50.
    return {kind, hp, {p1, p2, p3}, zone, fixed_depth};
}

// Three points on one spot: it stands still until it chases.
constexpr ForestMonster standing(ForestKind kind, float x, float y, ChaseZone zone)
{
    // The first two points pause 25 s and 3 s. Since slot_setup writes a pause for any pause_ms of
    // 0 or more, the third point's NO_PAUSE only writes none if it is negative.
    return monster(kind, {x, y, 25000}, {x, y, 3000}, {x, y, NO_PAUSE}, zone);
}

constexpr ForestWaypoint wp(float x, float y, float pause_ms) { return {x, y, pause_ms}; }

// The hell wolf's, wolf's and bird's walk along one height.
constexpr ForestMonster walker(ForestKind kind, float y, ChaseZone zone, float fixed_depth = SPOT, int32_t hp = 0)
{
    // The walk runs from x 450 to 250 to 150 with pauses of 2, 3 and 2 s. Slots 2 and 3 walk only
    // the first two of these points, because of patrol_points_walked.
    return monster(kind, wp(450, y, 2000), wp(250, y, 3000), wp(150, y, 2000), zone, fixed_depth, hp);
}

// The pig of rooms 9, 10, 11 and 21 (and room 24's ogre) along y 126.
constexpr ForestMonster pacer(ForestKind kind, float start_x, float fixed_depth = SPOT, int32_t hp = 0)
{
    // Every pacer shares the chase zone x 50 to 600, y 50 to 160.
    return monster(kind, wp(start_x, 126, 5000), wp(250, 126, 3000), wp(120, 126, NO_PAUSE), {50, 600, 50, 160},
                   fixed_depth, hp);
}

// The hell wolf of rooms 9 and 11 walks a triangle down to (250, 320).
constexpr ForestMonster triangle_walker =
    monster(FOREST_HELL_WOLF, wp(450, 186, 2000), wp(250, 320, 3000), wp(150, 186, 2000), {50, 500, 170, 230});

static const char* const cirlce = "./Particles/cirlce.bmp";
static const char* const sparks = "./Particles/sparks.bmp";
static const char* const sparks2 = "./Particles/sparks2.bmp";
static const char* const torn = "./Particles/torn.bmp";

static constexpr int8_t covers_1_to_5[] = {1, 2, 3, 4, 5};
static constexpr int8_t covers_1_to_6[] = {1, 2, 3, 4, 5, 6};
static constexpr int8_t covers_1_to_7[] = {1, 2, 3, 4, 5, 6, 7};
static constexpr int8_t covers_1_to_8[] = {1, 2, 3, 4, 5, 6, 7, 8};
static constexpr int8_t covers_room6[] = {6, 1, 2, 3, 4, 5};

// ChaseZone fields run x_min, x_max, y_min, y_max, the same order chase_zone rebuilds from
// collision_rects.
constexpr ChaseZone zone_west_clearing = {90, 270, 160, 416};
constexpr ChaseZone zone_east_clearing = {280, 600, 160, 416};
constexpr ChaseZone zone_sky = {50, 500, -100, 230};
constexpr float ABOVE = 6000.0f;   // drawn over every cover

// In each row the real monsters come first and battle_size counts them, with fillers after. For
// example, room 7 has one hell wolf and two fillers, so its battle_size is 1.
static constexpr MonsterRoom monster_rooms[] = {
    {3,
     {standing(FOREST_PIG, 182, 416, zone_west_clearing), standing(FOREST_PIG, 392, 416, zone_east_clearing), filler},
     2, {5, 5, 4}, 5, 30, {cirlce, cirlce, sparks}, {-200, 300}, covers_1_to_5, true, false},
    {4,
     {standing(FOREST_OGRE, 182, 416, zone_west_clearing), standing(FOREST_PIG, 392, 416, zone_east_clearing), filler},
     2, {5, 5, 4}, 5, 30, {sparks, cirlce, sparks}, {-200, 300}, covers_1_to_5, true, false},
    {6,
     {standing(FOREST_OGRE, 482, 286, {200, 490, 140, 326}), standing(FOREST_PIG, 392, 416, {200, 600, 356, 600}),
      standing(FOREST_WOLF, 250, 416, {50, 270, 150, 600})},
     3, {5, 5, 6}, 5, 30, {sparks, cirlce, sparks2}, {-200, 300}, covers_room6, true, false},
    {7, {walker(FOREST_HELL_WOLF, 186, {50, 500, 50, 230}), filler, filler},
     1, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {280, -60}, covers_1_to_5, false, true},
    {8,
     {walker(FOREST_HELL_WOLF, 186, {50, 500, 170, 230}), walker(FOREST_PIG, 136, {50, 500, 50, 160}), filler},
     2, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {-200, 110}, covers_1_to_7, false, true},
    {9, {triangle_walker, pacer(FOREST_PIG, 450), filler},
     2, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {700, 140}, covers_1_to_5, false, true},
    {10, {walker(FOREST_BIRD, -86, zone_sky), pacer(FOREST_PIG, 350, ABOVE, 30), filler},
     2, {6, 5, 6}, 5, 30, {torn, cirlce, sparks2}, {700, 140}, covers_1_to_6, false, true},
    {11,
     {triangle_walker, pacer(FOREST_PIG, 450),
      monster(FOREST_WOLF, wp(280, 90, 7000), wp(160, 90, 3000), wp(250, 90, NO_PAUSE), {50, 450, 70, 110})},
     3, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {280, -60}, covers_1_to_5, false, true},
    {12, {walker(FOREST_HELL_WOLF, 186, {50, 500, 50, 230}), filler, filler},
     1, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {-280, 160}, covers_1_to_6, false, true},
    {13, {walker(FOREST_BIRD, -86, zone_sky, ABOVE, 60), filler, filler},
     1, {5, 5, 6}, 8, 20, {torn, cirlce, sparks2}, {-280, 160}, covers_1_to_7, false, false},
    {15, {walker(FOREST_HELL_WOLF, 186, {50, 500, 50, 230}), filler, filler},
     1, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {700, 170}, covers_1_to_8, false, true},
    {17,
     {walker(FOREST_BIRD, 500, {90, 500, 50, 700}, ABOVE),
      monster(FOREST_BIRD, wp(100, 500, 2000), wp(100, 500, 3000), wp(100, 500, 2000), {90, 500, 60, 700}, ABOVE, 60),
      filler},
     2, {6, 6, 6}, 5, 30, {torn, torn, sparks2}, {-280, 160}, covers_1_to_6, false, true},
    {18, {walker(FOREST_WOLF, 186, {50, 500, 50, 230}), filler, filler},
     1, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {-780, 190}, covers_1_to_7, false, true},
    {19, {walker(FOREST_WOLF, 186, {50, 500, 50, 230}), filler, filler},
     1, {5, 5, 6}, 5, 30, {sparks2, cirlce, sparks2}, {780, 190}, covers_1_to_7, false, true},
    {21, {walker(FOREST_BIRD, -86, zone_sky), pacer(FOREST_PIG, 350, ABOVE, 30), filler},
     2, {6, 5, 6}, 5, 30, {torn, cirlce, sparks2}, {700, 140}, covers_1_to_6, false, true},
    {23,
     {walker(FOREST_BIRD, 500, {90, 500, 50, 700}, ABOVE),
      monster(FOREST_BIRD, wp(100, 500, 2000), wp(100, 500, 3000), wp(100, 500, 2000), {90, 500, 60, 700}, ABOVE, 60),
      filler},
     2, {6, 6, 6}, 5, 30, {torn, torn, sparks2}, {250, -200}, covers_1_to_7, false, true},
    {24, {walker(FOREST_BIRD, -86, zone_sky), pacer(FOREST_OGRE, 350, ABOVE), filler},
     2, {6, 4, 6}, 5, 30, {torn, sparks, sparks2}, {700, 140}, covers_1_to_6, false, true},
};

// A linear search by room number. Rooms without monsters return nullptr, and every check below
// treats that as no fight.
const MonsterRoom* forest_monster_room(int32_t room)
{
    for (const MonsterRoom& row : monster_rooms)
        if (row.room == room)
            return &row;
    return nullptr;
}

bool forest_monster_fights(const MonsterRoom* room, int slot)
{
    // Slots past battle_size, which hold fillers, never fight, and a null room has no fighters.
    return room && slot >= 1 && slot <= room->battle_size;
}

// ---------------------------------------------------------------------------
// Set-up.

static void slot_setup(const MonsterRoom* room, int slot, ForestKind pictures_of)
{
    // Slots are numbered 1 to 3 here, while the arrays below are indexed from 0.
    const ForestMonster& setup = room->slots[slot - 1];
    MonsterRecord* record = &room_monsters[slot - 1];
    Sprite* sprite = &room_monster_sprites[slot - 1];
    const bool real = setup.kind != FOREST_FILLER;

    // A filler writes no sounds, so whatever its record already holds stays.
    if (real) {
        const KindSounds& sounds = kind_sounds[setup.kind];
        record->monster_sounds[MONSTER_SOUND_HIT] = *sounds.hit;
        record->monster_sounds[MONSTER_SOUND_DEATH] = *sounds.death;
        record->monster_sounds[MONSTER_SOUND_CRY] = *sounds.cry;
        if (sounds.special) {
            record->monster_sounds[MONSTER_SOUND_PROJECTILE] = *sounds.special;
            record->monster_sounds[MONSTER_SOUND_BURST] = *sounds.burst;
        }
        // Every kind's death cry is this sound played low.
        sound_set_frequency(snd_south_slice, death_cry_rate);
        sound_set_volume(snd_south_slice, death_cry_volume);
    }

    // pictures_of is always a real kind, so a filler borrows the previous slot's seven pictures
    // but uses the ogre's left-facing one.
    const KindRow& look = kind_rows[pictures_of];
    // Never made twice without being freed.
    sprite_destroy(sprite);
    monster_sprite_build(look.frames[0], look.frames[1], look.frames[2], look.frames[3], look.frames[4],
                         look.frames[5], look.frames[6], real ? look.left : filler_left, sprite, monster_width,
                         monster_height, monster_build_extra, monster_build_flags);

    // A filler reads kind_stats' last row through its own kind, so its stats do not follow the
    // kind it looks like.
    const KindStats& stats = kind_stats[setup.kind];
    monster_setup(record, sprite, stat_value(stats.melee_attack), stat_value(stats.defense),
                  stat_value(stats.magic_attack), stat_value(stats.magic_defense), setup.hp ? setup.hp : stats.hp,
                  stats.extra, int32_t(stat_value(stats.speed)), stats.exp, stats.raw);
    // A filler stops here, with no kind fields, path, position or chase zone written.
    if (!real)
        return;

    const KindRow& kind = kind_rows[setup.kind];
    record->thunder_weak = kind.thunder_weak;
    record->kind = kind.kind;
    record->attack_anim_speed = kind.anim_speed;
    record->patrol_speed = kind.patrol_speed;
    record->charge_ms = kind.charge_ms;
    record->stream_running[0] = kind.special;
    // Only the pig starts with its first burst showing, and streams_write sets it again each time
    // it runs.
    if (setup.kind == FOREST_PIG)
        record->burst_showing[0] = 1;
    for (int i = 0; i < FOREST_PATH_POINTS; ++i) {
        const ForestWaypoint& point = setup.path[i];
        PatrolWaypoint& entry = south_forest_waypoints[slot - 1][i];
        entry.x = point.x;
        entry.y = point.y;
        // Only a negative pause_ms writes no pause. For a point with no pause, pause_ms is left as
        // it was.
        entry.pause = point.pause_ms >= 0.0f ? 1 : 0;
        if (entry.pause)
            entry.pause_ms = point.pause_ms;
    }
    // The monster starts on its first waypoint.
    sprite->x = setup.path[0].x;
    sprite->y = setup.path[0].y;
    const ChaseZone& zone = setup.zone;
    // Only the rectangle bounds change, and the slot's existing collision type is kept.
    collision_rects[chase_zone_index(slot)] = {zone.x_min, zone.x_max, zone.y_min, zone.y_max,
                                               collision_rects[chase_zone_index(slot)].type};
}

void forest_monsters_setup(const MonsterRoom* room)
{
    // Slot 1 first; with one real monster the two fillers follow, slot 3
    // before slot 2. A filler looks like the slot built before it.
    const int order[BATTLE_SLOT_COUNT] = {1, room->battle_size == 1 ? 3 : 2, room->battle_size == 1 ? 2 : 3};
    ForestKind last = room->slots[0].kind;
    for (int slot : order) {
        const ForestKind kind = room->slots[slot - 1].kind;
        if (kind != FOREST_FILLER)
            last = kind;
        slot_setup(room, slot, last);
    }
}

// ---------------------------------------------------------------------------
// Roaming and battles.

static float anchor_value(StreamCoord coord, float monster, float hero)
{
    // For example, m(30) with the monster at x 400 gives 430, and h(-100) with the hero at y 250
    // gives 150.
    return (coord.at == AT_MONSTER ? monster : hero) + coord.d;
}

// A slot's special attack written from where the monster and the hero
// stand now.
static void streams_write(const MonsterRoom* room, int slot)
{
    const ForestKind kind = room->slots[slot - 1].kind;
    MonsterRecord* record = &room_monsters[slot - 1];
    // Clearing both flags here undoes the wolf's kind_rows special value of 0 and any burst left
    // showing.
    if (kind == FOREST_WOLF) {
        // No wolf ever uses a special attack.
        record->stream_running[0] = 0;
        record->burst_showing[0] = 0;
        return;
    }
    const TableRef<StreamRow> streams = kind_streams(kind, slot);
    // A kind without streams keeps whatever its record holds.
    if (!streams.count)
        return;
    const Sprite* mon = record->monster_sprite;
    const Sprite* hero = &hero_battle_sprite;
    if (!mon)
        return;
    for (int k = 0; k < streams.count; ++k) {
        const StreamRow& row = streams.rows[k];
        for (int i = 0; i < FOREST_PATH_POINTS; ++i) {
            const StreamPoint& point = row.points[i];
            // Row k's points start at k * MONSTER_STREAM_POINTS, so the hell wolf's four rows fill
            // k from 0 to 3.
            PatrolWaypoint& entry = record->projectile_points[k * MONSTER_STREAM_POINTS + i];
            entry.x = anchor_value(point.x, mon->x, hero->x);
            entry.y = anchor_value(point.y, mon->y, hero->y);
            entry.pause = point.pause;
            entry.pause_ms = point.pause_ms;
        }
        // Every row written is marked as running with all its points, and its burst is placed from
        // the same two anchors.
        record->stream_point_count[k] = FOREST_PATH_POINTS;
        record->stream_running[k] = 1;
        record->burst_points[k][0] = anchor_value(row.burst_x, mon->x, hero->x);
        record->burst_points[k][1] = anchor_value(row.burst_y, mon->y, hero->y);
    }
    const KindRow& row = kind_rows[kind];
    record->projectile_speed = row.special_speed;
    record->projectile_anim_speed = 1;
    record->burst_anim_speed = row.burst_anim_speed;
    if (kind == FOREST_PIG)
        record->burst_showing[0] = 1;
}

static void streams_write_all(const MonsterRoom* room)
{
    // Only fighting slots get streams. A filler in slot 3 would go to kind_streams' empty default
    // anyway.
    for (int slot = 1; slot <= room->battle_size; ++slot)
        streams_write(room, slot);
}

static MonsterRecord* fighter(const MonsterRoom* room, int slot)
{
    // A null entry tells monster_patrol that the slot takes no part.
    return forest_monster_fights(room, slot) ? &room_monsters[slot - 1] : nullptr;
}

static ChaseZone chase_zone(int slot)
{
    const CollisionRect& rect = collision_rects[chase_zone_index(slot)];
    // The rectangle is read back from collision_rects, where slot_setup wrote it, so this returns
    // the slot's current chase zone.
    return {rect.x_min, rect.x_max, rect.y_min, rect.y_max};
}

void forest_monsters_roam(const MonsterRoom* room)
{
    // A room whose monsters were beaten stays quiet until it is left.
    if (room_monsters[0].hp <= 0)
        return;
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    // These counts are reset every roaming frame, so a battle always starts with battle_size
    // monsters alive and slot 1 targeted.
    battle_record.monsters_alive = room->battle_size;
    battle_record.battle_monster_count = room->battle_size;
    // Filler Sprites past battle_size are hidden every frame.
    for (int slot = room->battle_size + 1; slot <= BATTLE_SLOT_COUNT; ++slot)
        sprite_hide(&room_monster_sprites[slot - 1]);

    PatrolPath paths[BATTLE_SLOT_COUNT];
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        paths[k] = {south_forest_waypoints[k], patrol_points_walked[k], &south_forest_waypoint_index[k],
                    FOREST_CONTACT_DISTANCE};
    monster_patrol(fighter(room, 1), fighter(room, 2), fighter(room, 3), &hero_state, &battle_record, paths[0],
                   paths[1], paths[2], monster_battle_spots[1], monster_battle_spots[0], monster_battle_spots[2],
                   chase_zone(1), chase_zone(2), chase_zone(3), room->chase_speeds[0], room->chase_speeds[1],
                   room->chase_speeds[2]);
    // While a battle is active the streams are rewritten each frame from the current positions.
    if (battle_record.battle_active)
        streams_write_all(room);
    // Only fighting slots animate while roaming.
    for (int slot = 1; slot <= room->battle_size; ++slot)
        sprite_animate(&room_monster_sprites[slot - 1]);
}

// What every battle of the forest hands the hero's side.
static HeroActionValues hero_action_values()
{
    // Built fresh on each call. battle_driver gets a pointer to the caller's local copy, which
    // lives only for that call.
    return {10,   65,   &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1,
            &item_particle_sprite_2, &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f,
            20.0f, -5.0f, -33.0f};
}

void forest_monsters_battle(const MonsterRoom* room)
{
    // Streams are rewritten while battle_actor_done is set, using the positions at that moment.
    if (battle_record.battle_actor_done)
        streams_write_all(room);
    const HeroActionValues values = hero_action_values();
    MonsterTurnRoutine turns[BATTLE_SLOT_COUNT];
    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot)
        turns[slot - 1] = forest_monster_fights(room, slot) ? monster_attack_standard : nullptr;
    battle_driver(&hero_state, &battle_record, &room_monsters[0], &room_monsters[1], &room_monsters[2],
                  &poison_icon_sprite, &battle_done_sprite, &south_forest_blue_particle_sprite, &values,
                  battle_hero_actions, turns[0], turns[1], turns[2], room->approach_speed, room->approach_distance,
                  room->particles[0], room->particles[1], room->particles[2]);
}

void forest_monsters_escape(const MonsterRoom* room)
{
    // Both flags must be set: the hero chose to escape and battle_actor_done is set.
    if (!hero_state.escape_chosen || !battle_record.battle_actor_done)
        return;
    Sprite* field = hero_state.field_sprite;
    // For example, room 7 sends the hero to (280, -60), the escape point in its row.
    field->x = room->escape.x;
    field->y = room->escape.y;
    hero_state.escape_chosen = 0;
    // Clearing both flags stops the move from repeating on the next call. The field Sprite is then
    // shown again.
    battle_record.battle_actor_done = 0;
    sprite_show(field);
}

void forest_monsters_depth(const MonsterRoom* room)
{
    for (int slot = 1; slot <= room->battle_size; ++slot) {
        Sprite* sprite = &room_monster_sprites[slot - 1];
        const float fixed = room->slots[slot - 1].fixed_depth;
        // A fixed depth of SPOT (0) follows y each frame. For example, room 10's pig is fixed at
        // 6000 so it draws over every cover, while its bird follows its y.
        sprite->depth_key = fixed != SPOT ? fixed : sprite->y;
    }
}

void forest_monsters_release(const MonsterRoom* room)
{
    // Only slot 1's cry is stopped, and only when the room asks for it. A null room skips this but
    // still frees everything below.
    if (room && room->cry_stops_on_exit)
        sound_stop(room_monsters[0].monster_sounds[MONSTER_SOUND_CRY]);
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        // All three slots are reset and destroyed, fillers included, so the next set-up builds on
        // empty Sprites.
        monster_reset(&room_monsters[k]);
        sprite_destroy(&room_monster_sprites[k]);
    }
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        // Indices go back to 0 and points are zeroed, so the next room's patrols start on their
        // first point.
        south_forest_waypoint_index[k] = 0;
        for (PatrolWaypoint& point : south_forest_waypoints[k])
            point = PatrolWaypoint{};
    }
}
