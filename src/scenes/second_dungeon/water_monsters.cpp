/*
 * Builds the water dungeon's ordinary monster rooms and its two bosses from constant tables, and
 * runs them each frame. For a monster room, water_monsters_setup fills room_monsters,
 * room_monster_sprites, the slot routes in dungeon_waypoints and the chase rectangles in
 * collision_rects, so it must run before water_monsters_roam reads them. Roam patrols until
 * contact sets battle_record.battle_active; from then water_monsters_battle hands every frame to
 * battle_driver and re-aims the special attacks at each turn change. Leaving resets the records
 * and routes. Bosses follow the same shape: water_boss_build and water_placeholders_build, then
 * water_boss_hold each frame, then water_boss_battle.
 */
#include "scenes/second_dungeon/water_monsters.h"

#include "battle/battle_driver.h"
#include "battle/battle_hero_turn.h"
#include "battle/boss_second_dungeon.h"
#include "battle/encounters.h"
#include "battle/monster_turns.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/water_shared.h"

// Written by real_monster_build for the real slots only, read as patrol paths by
// water_monsters_roam, and zeroed by water_monsters_leave; the table routes fill at most 4 of the
// WATER_ROUTE_POINTS entries.
PatrolWaypoint dungeon_waypoints[BATTLE_SLOT_COUNT][WATER_ROUTE_POINTS];
// Handed by pointer to monster_patrol, which advances it; water_monsters_leave puts every slot
// back to 0.
int32_t dungeon_waypoint_index[BATTLE_SLOT_COUNT];

namespace {

// Indexes kind_rows directly, so the enum order and the row order must stay the same.
enum WaterMonster : uint8_t {
    MONSTER_LEECH,
    MONSTER_PIG,
    MONSTER_GREEN_SLIME,
    MONSTER_WATER_ELEMENTAL,
    MONSTER_PLACEHOLDER,
};

// What a statistic is formed from, at the room's set-up.
enum StatBase : uint8_t {
    FROM_BASE_STRENGTH,
    FROM_STRENGTH,            // the strength with equipment
    FROM_BASE_DEFENSE,
    FROM_BASE_MAGIC,
    FROM_BASE_MAGIC_DEFENSE,
    FROM_BASE_SPEED,          // truncated after the sum
    FIXED,
};

// stat_value adds `add` to the hero statistic named by base, reading hero_state when the room is
// set up; for example, a leech's melee attack is the hero's base defense plus 3, so 10 gives 13.
struct Stat {
    StatBase base;
    float add;
};

// The special attack a kind readies for its battles.
enum Special : uint8_t {
    SPECIAL_NONE,
    SPECIAL_GLOW,     // rises above the monster, waits, sinks and bursts: a power-up
    SPECIAL_SPIT,     // an arc from the leech onto the hero
    SPECIAL_SHARDS,   // four ice shards rising at the hero
};

struct KindRow {
    const char* pictures[8];     // frame pictures 0, 1, 3, 2, 5, 4, 6, then the left-facing one
    int32_t kind;                // MonsterKind; the placeholder writes none
    Stat melee_attack, defense, magic_attack, magic_defense, speed;
    int32_t setup_extra;
    int32_t exp_reward, raw_reward;
    int32_t thunder_weak;
    int32_t anim_speed;
    float patrol_speed;
    int32_t charge_ms;
    Special special;
    bool burst_at_setup;         // burst byte 0 written with the special byte at set-up
    const char* effect_picture;
    // Dereferenced once in real_monster_build and the handles copied into the record, so a later
    // change to a sound variable does not reach a built monster; the placeholder row's null
    // entries are never read.
    int32_t* sounds[5];          // hit, death, cry, projectile, burst
};

// Expands to the eight KindRow pictures in the order the pictures field documents, e.g. "leech"
// gives leech0, leech1, leech3, leech2, leech5, leech4, leech6, leech0l.
#define MONSTER_PICTURES(name)                                                                       \
    {"./Monsters/" name "0.bmp", "./Monsters/" name "1.bmp", "./Monsters/" name "3.bmp",              \
     "./Monsters/" name "2.bmp", "./Monsters/" name "5.bmp", "./Monsters/" name "4.bmp",              \
     "./Monsters/" name "6.bmp", "./Monsters/" name "0l.bmp"}

// By WaterMonster. The placeholder's pictures are those of the real monster
// built before it, with the ogre's left-facing one.
const KindRow kind_rows[] = {
    {MONSTER_PICTURES("leech"), MONSTER_KIND_DRAIN,
     {FROM_BASE_DEFENSE, 3}, {FROM_BASE_STRENGTH, -4}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FROM_BASE_MAGIC, -4},
     {FIXED, 2}, 8, 70, 100, 4, 3, 2.0f, 400, SPECIAL_SPIT, false, "./Particles/liquid.bmp",
     {&snd_monster_hit, &snd_monster_slice, &snd_leech, &snd_monster_twirl, &snd_monster_hit}},
    {MONSTER_PICTURES("pig"), MONSTER_KIND_POWER_UP,
     {FROM_BASE_DEFENSE, 8}, {FROM_BASE_STRENGTH, -2}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FROM_BASE_MAGIC, -5},
     {FROM_BASE_SPEED, 3}, 8, 90, 120, 4, 3, 3.0f, 400, SPECIAL_GLOW, true, "./Particles/cirlce.bmp",
     {&snd_monster_hit, &snd_monster_slice, &snd_monster_growl, &snd_monster_heal, &snd_monster_heal2}},
    {MONSTER_PICTURES("green_slime"), MONSTER_KIND_POWER_UP,
     {FROM_BASE_DEFENSE, 6}, {FROM_BASE_STRENGTH, -5}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FROM_BASE_MAGIC, -5},
     {FIXED, 5}, 8, 85, 90, 4, 3, 3.0f, 400, SPECIAL_GLOW, true, "./Particles/cirlce.bmp",
     {&snd_monster_hit, &snd_monster_slice, &snd_leech, &snd_monster_heal, &snd_monster_heal2}},
    {MONSTER_PICTURES("water_elemental"), MONSTER_KIND_DEFENSE_DOWN,
     {FROM_BASE_DEFENSE, 7}, {FROM_STRENGTH, 5}, {FROM_BASE_MAGIC_DEFENSE, 5}, {FROM_BASE_MAGIC, -5},
     {FIXED, 7}, 5, 180, 200, 1, 4, 4.0f, 400, SPECIAL_SHARDS, false, "./Particles/sparks_water.bmp",
     {&hero_state.battle_sounds[BATTLE_SOUND_STRIKE], &snd_monster_slice, &snd_monster_ice, &snd_monster_ice,
      &snd_monster_ice}},
    {{}, 0,
     {FROM_BASE_DEFENSE, 5}, {FIXED, 3}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FIXED, 2},
     {FIXED, 5}, 5, 100, 320, 0, 0, 0.0f, 0, SPECIAL_NONE, false, nullptr, {}},
};
#undef MONSTER_PICTURES

// The left-facing picture every placeholder gets, in monster rooms and beside the bosses alike.
constexpr const char* placeholder_left = "./Monsters/ogre0l.bmp";
constexpr int32_t PLACEHOLDER_HP = 50;
// The placeholders' effect pictures, by slot; they never take a turn.
constexpr const char* placeholder_effects[BATTLE_SLOT_COUNT] = {
    nullptr, "./Particles/sparks2.bmp", "./Particles/sparks.bmp"};

// One point of a patrol route; a pause of 0 is no pause.
struct RoutePoint {
    float x, y;
    float pause_ms;
};

// One fighter of a room; route_points says how many route entries real_monster_build copies, and
// zone becomes the slot's chase rectangle.
struct SlotRow {
    WaterMonster kind;
    int32_t hp;
    int8_t route_points;
    RoutePoint route[4];
    ChaseZone zone;
    float chase_speed;
    bool special_off;       // only melee: the special is switched off at every turn
};

struct MonsterRoomRow {
    int8_t room;
    int8_t count;           // monsters that show and fight; the other slots hold placeholders
    SlotRow slots[BATTLE_SLOT_COUNT];
    BattleSpot escape;      // where a successful escape puts the hero
};

// Fills the slots past a room's count; its route and zone are never copied, because only real
// slots go through real_monster_build.
constexpr SlotRow spare = {MONSTER_PLACEHOLDER, PLACEHOLDER_HP, 0, {}, {}, 0.0f, false};

// The routes the rooms share.
#define CORNER_ROUTE(last_y) 3, {{215, 210, 5000}, {435, 280, 3000}, {250, last_y, 0}}
#define SQUARE_ROUTE 4, {{141, 80, 1000}, {450, 80, 1000}, {450, 320, 0}, {141, 320, 0}}
#define TOP_ROUTE 3, {{141, 80, 1000}, {450, 80, 1000}, {450, 80, 0}}
#define LOW_ROUTE 3, {{215, 300, 1000}, {380, 300, 1500}, {250, 300, 0}}
// A two-point walk along one row y; every second and third slot in monster_rooms uses it, which
// matches the fixed count of 2 that water_monsters_roam gives those slots.
#define PACE(x1, y, x2, ms1, ms2) 2, {{x1, y, ms1}, {x2, y, ms2}}

// Searched linearly by room number; the real monsters occupy slots 0 to count - 1, and the escape
// spot may lie off-screen, e.g. x of -30 or 700.
const MonsterRoomRow monster_rooms[] = {
    {3, 1, {{MONSTER_LEECH, 60, CORNER_ROUTE(320), {110, 400, 180, 362}, 2, false}, spare, spare}, {244, 450}},
    {5, 1, {{MONSTER_PIG, 50, CORNER_ROUTE(320), {90, 420, 160, 362}, 4, false}, spare, spare}, {-30, 400}},
    {9, 1, {{MONSTER_GREEN_SLIME, 40, SQUARE_ROUTE, {90, 450, 80, 362}, 3, false}, spare, spare}, {238, 500}},
    {10, 2,
     {{MONSTER_PIG, 30, CORNER_ROUTE(320), {90, 440, 180, 362}, 4, false},
      {MONSTER_GREEN_SLIME, 20, PACE(141, 150, 380, 1000, 1000), {141, 530, 110, 150}, 3, true}, spare},
     {-30, 400}},
    {11, 2,
     {{MONSTER_PIG, 35, 3, {{215, 335, 5000}, {435, 280, 3000}, {250, 350, 0}}, {50, 500, 280, 340}, 4, false},
      {MONSTER_PIG, 35, PACE(215, 140, 400, 5000, 3000), {215, 420, 150, 140}, 3, true}, spare},
     {-30, 400}},
    {13, 2,
     {{MONSTER_PIG, 40, CORNER_ROUTE(320), {215, 435, 210, 320}, 4, false},
      {MONSTER_LEECH, 30, PACE(215, 140, 380, 5000, 3000), {215, 380, 240, 140}, 2, false}, spare},
     {-30, 400}},
    {15, 3,
     {{MONSTER_WATER_ELEMENTAL, 25, 3, {{215, 110, 5000}, {435, 110, 3000}, {250, 110, 0}}, {120, 440, 110, 120},
       5, false},
      {MONSTER_GREEN_SLIME, 20, PACE(141, 180, 380, 1000, 1000), {121, 400, 140, 180}, 3, false},
      {MONSTER_PIG, 40, PACE(215, 280, 435, 5000, 3000), {120, 440, 270, 362}, 4, false}},
     {-100, 278}},
    {16, 2,
     {{MONSTER_PIG, 40, CORNER_ROUTE(290), {215, 435, 210, 300}, 4, false},
      {MONSTER_LEECH, 30, PACE(215, 140, 380, 5000, 3000), {215, 380, 240, 140}, 2, false}, spare},
     {700, 278}},
    {18, 1, {{MONSTER_GREEN_SLIME, 40, SQUARE_ROUTE, {90, 450, 80, 362}, 3, false}, spare, spare}, {238, 400}},
    {19, 2,
     {{MONSTER_LEECH, 30, LOW_ROUTE, {50, 380, 250, 330}, 4, false},
      {MONSTER_LEECH, 30, PACE(215, 140, 340, 5000, 3000), {215, 380, 130, 190}, 2, false}, spare},
     {-300, 330}},
    {20, 3,
     {{MONSTER_GREEN_SLIME, 40, TOP_ROUTE, {90, 450, 80, 362}, 3, false},
      {MONSTER_LEECH, 60, PACE(141, 230, 435, 2000, 2000), {110, 400, 180, 362}, 2, false},
      {MONSTER_LEECH, 60, PACE(141, 310, 435, 1000, 1000), {110, 400, 180, 362}, 2, false}},
     {324, -100}},
    {23, 3,
     {{MONSTER_GREEN_SLIME, 40, TOP_ROUTE, {90, 450, 80, 362}, 3, false},
      {MONSTER_LEECH, 60, PACE(141, 230, 435, 2000, 2000), {110, 400, 180, 362}, 2, false},
      {MONSTER_LEECH, 60, PACE(141, 310, 435, 1000, 1000), {110, 400, 180, 362}, 2, false}},
     {-100, 310}},
    {25, 2,
     {{MONSTER_GREEN_SLIME, 40, LOW_ROUTE, {50, 380, 250, 330}, 4, false},
      {MONSTER_GREEN_SLIME, 40, PACE(215, 140, 340, 5000, 3000), {215, 380, 130, 190}, 2, false}, spare},
     {-300, 330}},
    {27, 3,
     {{MONSTER_GREEN_SLIME, 20, TOP_ROUTE, {90, 450, 80, 362}, 3, false},
      {MONSTER_LEECH, 30, PACE(141, 230, 435, 2000, 2000), {110, 400, 180, 362}, 2, false},
      {MONSTER_LEECH, 30, PACE(141, 310, 435, 1000, 1000), {110, 400, 180, 362}, 2, false}},
     {324, -100}},
    {29, 3,
     {{MONSTER_WATER_ELEMENTAL, 25, TOP_ROUTE, {90, 450, 80, 362}, 3, false},
      {MONSTER_LEECH, 60, PACE(141, 230, 435, 2000, 2000), {110, 400, 180, 362}, 2, false},
      {MONSTER_LEECH, 60, PACE(141, 310, 435, 1000, 1000), {110, 400, 180, 362}, 2, false}},
     {-100, 310}},
    {32, 1, {{MONSTER_PIG, 50, CORNER_ROUTE(320), {90, 420, 160, 362}, 4, false}, spare, spare}, {-30, 400}},
    {35, 2,
     {{MONSTER_PIG, 40, CORNER_ROUTE(290), {215, 435, 210, 300}, 4, false},
      {MONSTER_LEECH, 30, PACE(215, 140, 380, 5000, 3000), {215, 380, 240, 140}, 2, false}, spare},
     {700, 278}},
    {37, 1, {{MONSTER_GREEN_SLIME, 40, SQUARE_ROUTE, {90, 450, 80, 362}, 3, false}, spare, spare}, {238, 500}},
    {40, 3,
     {{MONSTER_GREEN_SLIME, 20, TOP_ROUTE, {90, 450, 80, 362}, 3, false},
      {MONSTER_LEECH, 30, PACE(141, 230, 435, 2000, 2000), {110, 400, 180, 362}, 2, false},
      {MONSTER_LEECH, 30, PACE(435, 310, 141, 1000, 1000), {110, 400, 180, 362}, 2, false}},
     {324, -100}},
    {45, 2,
     {{MONSTER_LEECH, 30, LOW_ROUTE, {50, 380, 250, 330}, 4, false},
      {MONSTER_LEECH, 30, PACE(215, 140, 340, 5000, 3000), {215, 380, 130, 190}, 2, false}, spare},
     {-300, 330}},
};
#undef CORNER_ROUTE
#undef SQUARE_ROUTE
#undef TOP_ROUTE
#undef LOW_ROUTE
#undef PACE

// The reach handed to every ordinary slot's PatrolPath in water_monsters_roam; the bosses use
// BOSS_CONTACT_DISTANCE instead.
constexpr int32_t CONTACT_DISTANCE = 100;
constexpr float MELEE_WALK_SPEED = 3.0f;
constexpr float DODGE_DISTANCE = 30.0f;
// Points per projectile stream; stream_point places stream k's points at k *
// MONSTER_STREAM_POINTS, so this must not exceed that stride.
constexpr int STREAM_POINTS = 3;

// The hero's side of every battle here; the bosses' hit flash stands further right.
const HeroActionValues monster_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, -5.0f, -33.0f};
// Differs from monster_values only in the field that is 20.0f there and 100.0f here.
const HeroActionValues boss_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, -5.0f, -33.0f};

// Returns the first row whose room matches, or nullptr for a room with no ordinary monsters; every
// public entry point below treats nullptr as "nothing to do".
const MonsterRoomRow* monster_room(int room)
{
    for (const MonsterRoomRow& row : monster_rooms)
        if (row.room == room)
            return &row;
    return nullptr;
}

// FROM_BASE_SPEED truncates the sum toward zero, e.g. base speed 4.6 plus 3 gives 7; FIXED falls
// out of the switch and returns add alone.
float stat_value(Stat stat)
{
    const HeroState& hero = hero_state;
    switch (stat.base) {
    case FROM_BASE_STRENGTH: return hero.base_strength + stat.add;
    case FROM_STRENGTH: return hero.strength + stat.add;
    case FROM_BASE_DEFENSE: return hero.base_defense + stat.add;
    case FROM_BASE_MAGIC: return hero.base_magic + stat.add;
    case FROM_BASE_MAGIC_DEFENSE: return hero.base_magic_defense + stat.add;
    case FROM_BASE_SPEED: return float(int32_t(hero.base_speed + stat.add));
    case FIXED: break;
    }
    return stat.add;
}

// Frees the slot's Sprite before building into it, then adopts it for the room's lifetime; only
// pictures 0 to 6 are passed, with `left` in place of the eighth.
void monster_picture_build(const char* const pictures[8], const char* left, Sprite* sprite)
{
    water_sprite_free(sprite);
    monster_sprite_build(pictures[0], pictures[1], pictures[2], pictures[3], pictures[4], pictures[5],
                         pictures[6], left, sprite, 113.0f, 72.0f, 29,
                         MONSTER_BUILD_MELEE | MONSTER_BUILD_ALT_WALK);
    water_sprite_adopt(sprite, WATER_LIFE_ROOM);
}

// Speed is truncated to an integer here as well, so a FIXED speed of 2.0 becomes 2.
void record_setup(MonsterRecord* record, Sprite* sprite, const KindRow& kind, int32_t hp)
{
    monster_setup(record, sprite, stat_value(kind.melee_attack), stat_value(kind.defense),
                  stat_value(kind.magic_attack), stat_value(kind.magic_defense), hp, kind.setup_extra,
                  int32_t(stat_value(kind.speed)), kind.exp_reward, kind.raw_reward);
}

// A placeholder in `slot` with the pictures of the kind built before it.
void placeholder_build(int slot, const KindRow& pictures_from)
{
    Sprite* sprite = &room_monster_sprites[slot];
    monster_picture_build(pictures_from.pictures, placeholder_left, sprite);
    record_setup(&room_monsters[slot], sprite, kind_rows[MONSTER_PLACEHOLDER], PLACEHOLDER_HP);
}

// Copies the kind's sounds, pictures and statistics into the slot, then its route and chase zone;
// the sprite starts on the route's first point.
void real_monster_build(int slot, const SlotRow& row)
{
    const KindRow& kind = kind_rows[row.kind];
    MonsterRecord* record = &room_monsters[slot];
    Sprite* sprite = &room_monster_sprites[slot];
    // The record's sound entries in the same order as KindRow::sounds: hit, death, cry,
    // projectile, burst.
    static constexpr MonsterSound sound_entries[] = {MONSTER_SOUND_HIT, MONSTER_SOUND_DEATH, MONSTER_SOUND_CRY,
                                                     MONSTER_SOUND_PROJECTILE, MONSTER_SOUND_BURST};
    for (int i = 0; i < 5; ++i)
        record->monster_sounds[sound_entries[i]] = *kind.sounds[i];
    // These settings apply to the shared slice sound, so every build sets them again to the same
    // values.
    sound_set_frequency(snd_monster_slice, 4000);
    sound_set_volume(snd_monster_slice, 70);
    monster_picture_build(kind.pictures, kind.pictures[7], sprite);
    record_setup(record, sprite, kind, row.hp);
    record->thunder_weak = kind.thunder_weak;
    record->kind = kind.kind;
    record->attack_anim_speed = kind.anim_speed;
    record->patrol_speed = kind.patrol_speed;
    record->charge_ms = kind.charge_ms;
    // Spit and glow monsters start with stream 0 running; glow kinds (pig, green slime) also start
    // with burst 0 showing, while the water elemental starts with neither.
    if (kind.special == SPECIAL_SPIT || kind.special == SPECIAL_GLOW)
        record->stream_running[0] = 1;
    if (kind.burst_at_setup)
        record->burst_showing[0] = 1;

    PatrolWaypoint* points = dungeon_waypoints[slot];
    for (int i = 0; i < row.route_points; ++i) {
        const RoutePoint& point = row.route[i];
        points[i].x = point.x;
        points[i].y = point.y;
        // A route pause of 0 clears the flag, unlike stream_point, where 0 still counts as a
        // pause.
        points[i].pause = point.pause_ms > 0.0f ? 1 : 0;
        points[i].pause_ms = point.pause_ms;
    }
    sprite->x = row.route[0].x;
    sprite->y = row.route[0].y;
    // chase_zone_index takes the slot plus one; chase_zone below reads the same index back when
    // the patrol runs.
    CollisionRect& zone = collision_rects[chase_zone_index(slot + 1)];
    zone.x_min = row.zone.x_min;
    zone.x_max = row.zone.x_max;
    zone.y_min = row.zone.y_min;
    zone.y_max = row.zone.y_max;
}

// Writes point `point` of stream `stream`; the default of -1 means no pause, while any value of 0
// or more sets the pause flag, even 0.
void stream_point(MonsterRecord* record, int stream, int point, float x, float y, float pause_ms = -1.0f)
{
    PatrolWaypoint& waypoint = record->projectile_points[stream * MONSTER_STREAM_POINTS + point];
    waypoint.x = x;
    waypoint.y = y;
    waypoint.pause = pause_ms >= 0.0f ? 1 : 0;
    waypoint.pause_ms = pause_ms >= 0.0f ? pause_ms : 0.0f;
}

// The special attack of one monster, from where it and the hero stand now.
// Room 3's leech spits from lower down, and bursts slower, when the battle
// starts.
void special_ready(MonsterRecord* record, const SlotRow& row, bool crossing_start)
{
    // Room 10's green slime and room 11's second pig have this set; both flags are cleared each
    // time and nothing else is written.
    if (row.special_off) {
        record->stream_running[0] = 0;
        record->burst_showing[0] = 0;
        return;
    }
    const KindRow& kind = kind_rows[row.kind];
    const Sprite* m = record->monster_sprite;
    const Sprite* h = hero_state.battle_sprite;
    if (!m || !h || kind.special == SPECIAL_NONE)
        return;
    // Shards fire four streams and the other specials fire one; each stream used gets three points
    // and is set running.
    const int streams = kind.special == SPECIAL_SHARDS ? 4 : 1;
    for (int k = 0; k < streams; ++k) {
        record->stream_point_count[k] = STREAM_POINTS;
        record->stream_running[k] = 1;
    }
    switch (kind.special) {
    // With the monster at (200, 150), the glow goes from (230, 170) up to (230, 160), waits 1500
    // ms, returns to (230, 170), and bursts at (230, 140).
    case SPECIAL_GLOW:
        record->burst_showing[0] = 1;
        record->projectile_speed = 3.0f;
        record->projectile_anim_speed = 1;
        record->burst_anim_speed = 6;
        stream_point(record, 0, 0, m->x + 30, m->y + 20);
        stream_point(record, 0, 1, m->x + 30, m->y + 10, 1500);
        stream_point(record, 0, 2, m->x + 30, m->y + 20);
        record->burst_points[0][0] = m->x + 30;
        record->burst_points[0][1] = m->y - 10;
        break;
    // Starts 10 or 30 pixels above the monster, peaks 100 pixels above the hero's x, and lands at
    // the hero plus 30, bursting at the hero plus 20.
    case SPECIAL_SPIT:
        record->burst_showing[0] = 1;
        record->projectile_speed = 10.0f;
        record->projectile_anim_speed = 1;
        record->burst_anim_speed = crossing_start ? 2 : 4;
        stream_point(record, 0, 0, m->x + 30, crossing_start ? m->y - 10 : m->y - 30);
        stream_point(record, 0, 1, h->x, h->y - 100);
        stream_point(record, 0, 2, h->x + 30, h->y + 30);
        record->burst_points[0][0] = h->x + 20;
        record->burst_points[0][1] = h->y + 20;
        break;
    // Every shard starts 80 below the hero, rises to 40 below, then slides to x + 10; with the
    // hero at (100, 200), shard 2 goes (120, 280), (130, 240), (110, 240) and bursts at (110,
    // 210). Shards 0 to 2 carry a 0 ms pause and shard 3 one of 500 ms.
    case SPECIAL_SHARDS: {
        static constexpr float rise_dx[4] = {10, 0, 30, 40};
        static constexpr float pause_ms[4] = {0, 0, 0, 500};
        static constexpr float burst_d[4] = {20, 30, 10, 25};
        record->projectile_speed = 3.0f;
        record->projectile_anim_speed = 1;
        record->burst_anim_speed = 1;
        for (int k = 0; k < 4; ++k) {
            stream_point(record, k, 0, h->x + 20, h->y + 80);
            stream_point(record, k, 1, h->x + rise_dx[k], h->y + 40);
            stream_point(record, k, 2, h->x + 10, h->y + 40, pause_ms[k]);
            record->burst_points[k][0] = h->x + burst_d[k];
            record->burst_points[k][1] = h->y + burst_d[k];
        }
        break;
    }
    case SPECIAL_NONE: break;
    }
}

// Only the real slots are readied; crossing_start is true solely when a battle opens in room 3.
void specials_ready(const MonsterRoomRow& row, bool battle_start)
{
    for (int slot = 0; slot < row.count; ++slot)
        special_ready(&room_monsters[slot], row.slots[slot], battle_start && row.room == 3);
}

// For a placeholder slot this reads whatever the rectangle last held, since setup writes only the
// real slots' zones.
ChaseZone chase_zone(int slot)
{
    const CollisionRect& rect = collision_rects[chase_zone_index(slot + 1)];
    return {rect.x_min, rect.x_max, rect.y_min, rect.y_max};
}

// Placeholders get no turn routine, so the driver never lets them act.
MonsterTurnRoutine slot_turn(const MonsterRoomRow& row, int slot)
{
    return slot < row.count ? monster_attack_standard : nullptr;
}

const char* slot_effect(const MonsterRoomRow& row, int slot)
{
    // Slot 0 is always real, so the null first entry of placeholder_effects is never returned.
    return slot < row.count ? kind_rows[row.slots[slot].kind].effect_picture : placeholder_effects[slot];
}

} // namespace

// Leaves *x and *y untouched when the room has no monsters.
bool water_escape_spot(int room, float* x, float* y)
{
    const MonsterRoomRow* row = monster_room(room);
    if (!row)
        return false;
    *x = row->escape.x;
    *y = row->escape.y;
    return true;
}

bool water_monster_room(int room)
{
    return monster_room(room) != nullptr;
}

int water_monster_count(int room)
{
    const MonsterRoomRow* row = monster_room(room);
    return row ? row->count : 0;
}

// Real slots are built upward and placeholders from the last slot down; each placeholder copies
// the last real monster's pictures, so room 10 (pig, then green slime) puts slime pictures in slot
// 2, and room 3 puts leech pictures in slots 1 and 2.
void water_monsters_setup(int room)
{
    const MonsterRoomRow* row = monster_room(room);
    if (!row)
        return;
    for (int slot = 0; slot < row->count; ++slot)
        real_monster_build(slot, row->slots[slot]);
    // count is at least 1 in every row, so count - 1 indexes a real slot.
    const KindRow& last = kind_rows[row->slots[row->count - 1].kind];
    for (int slot = BATTLE_SLOT_COUNT - 1; slot >= row->count; --slot)
        placeholder_build(slot, last);
}

bool water_monsters_roam(int room)
{
    const MonsterRoomRow* row = monster_room(room);
    MonsterRecord* m = room_monsters;
    // Once the first monster's HP reaches 0 the room no longer patrols, even if other slots live.
    if (!row || m[0].hp <= 0)
        return false;
    // The battle counters are reset to the room's count on every roaming frame, before the patrol
    // can start a battle.
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = row->count;
    battle_record.battle_monster_count = row->count;
    for (int slot = row->count; slot < BATTLE_SLOT_COUNT; ++slot)
        sprite_hide(&room_monster_sprites[slot]);

    PatrolPath paths[BATTLE_SLOT_COUNT];
    // Slot 0 uses its own point count and slots 1 and 2 always use 2, the PACE length; the paths
    // of slots past count are built but their records are passed as null below.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        paths[slot] = {dungeon_waypoints[slot], slot == 0 ? row->slots[0].route_points : 2,
                       &dungeon_waypoint_index[slot], CONTACT_DISTANCE};
    monster_patrol(&m[0], row->count >= 2 ? &m[1] : nullptr, row->count == 3 ? &m[2] : nullptr, &hero_state,
                   &battle_record, paths[0], paths[1], paths[2], monster_battle_spots[1], monster_battle_spots[0],
                   monster_battle_spots[2], chase_zone(0), chase_zone(1), chase_zone(2), row->slots[0].chase_speed,
                   row->slots[1].chase_speed, row->slots[2].chase_speed);
    // monster_patrol sets battle_active on contact; the specials are readied in that same frame,
    // with battle_start true.
    const bool started = battle_record.battle_active != 0;
    if (started)
        specials_ready(*row, true);
    for (int slot = 0; slot < row->count; ++slot)
        sprite_animate(&room_monster_sprites[slot]);
    return started;
}

// Does nothing for a room without monsters.
void water_monsters_battle(int room)
{
    const MonsterRoomRow* row = monster_room(room);
    if (!row)
        return;
    // A nonzero battle_actor_done marks a finished turn, so the specials are re-aimed from the
    // positions at that point, before the driver continues.
    if (battle_record.battle_actor_done)
        specials_ready(*row, false);
    MonsterRecord* m = room_monsters;
    battle_driver(&hero_state, &battle_record, &m[0], &m[1], &m[2], &poison_icon_sprite, &battle_done_sprite,
                  &dungeon_particle_sprite, &monster_values, battle_hero_actions, slot_turn(*row, 0),
                  slot_turn(*row, 1), slot_turn(*row, 2), MELEE_WALK_SPEED, DODGE_DISTANCE, slot_effect(*row, 0),
                  slot_effect(*row, 1), slot_effect(*row, 2));
    // After a successful escape the field sprite goes to the room's escape spot and both flags are
    // cleared, so the next frame does not re-ready specials or repeat the move.
    if (hero_state.escape_chosen == 1 && battle_record.battle_actor_done == 1) {
        Sprite* hero = hero_state.field_sprite;
        hero->x = row->escape.x;
        hero->y = row->escape.y;
        hero_state.escape_chosen = 0;
        battle_record.battle_actor_done = 0;
        sprite_show(hero);
    }
}

// Resets all three records, including placeholders, and zeroes every waypoint and index so the
// next room's routes start clean.
void water_monsters_leave()
{
    for (MonsterRecord& record : room_monsters)
        monster_reset(&record);
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        dungeon_waypoint_index[slot] = 0;
        for (PatrolWaypoint& point : dungeon_waypoints[slot]) {
            point.x = 0.0f;
            point.y = 0.0f;
            point.pause = 0;
            point.pause_ms = 0.0f;
        }
    }
}

// ---------------------------------------------------------------------------
// The bosses

namespace {

// frames_11_12 is cut into frames 11 and 12 after the 14 pictures are built; turn is the boss's
// only turn routine and approach_speed replaces MELEE_WALK_SPEED in water_boss_battle.
struct BossRow {
    const char* pictures[14];
    const char* frames_11_12;    // the horns' pose, cut twice
    Stat melee_attack, defense, magic_attack, magic_defense;
    int32_t exp_reward, raw_reward;
    MonsterTurnRoutine turn;
    float approach_speed;
    const char* effect_pictures[BATTLE_SLOT_COUNT];
};

#define D2(name) "./Maps/Dungeon2/" name

// By WaterBoss.
const BossRow boss_rows[] = {
    {{D2("cyclop0.bmp"), D2("cyclop1.bmp"), D2("cyclop2.bmp"), D2("cyclop3.bmp"), D2("cyclop4.bmp"),
      D2("cyclop5.bmp"), D2("cyclop6.bmp"), D2("cyclop7.bmp"), D2("cyclop8.bmp"), D2("cyclop9.bmp"),
      D2("cyclop10.bmp"), D2("cyclop11.bmp"), D2("cyclop12.bmp"), D2("cyclop13.bmp")},
     D2("cyclop14.bmp"),
     {FROM_BASE_DEFENSE, 5}, {FROM_BASE_STRENGTH, -2}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FROM_BASE_MAGIC, -10},
     4000, 1000, boss_attack_cyclops, 5.0f,
     {"./Particles/sparks2.bmp", "./Particles/sparks2.bmp", "./Particles/sparks.bmp"}},
    {{D2("omniclop0.bmp"), D2("omniclop1.bmp"), D2("omniclop2.bmp"), D2("omniclop3.bmp"), D2("omniclop4.bmp"),
      D2("omniclop5.bmp"), D2("omniclop6.bmp"), D2("omniclop7.bmp"), D2("omniclop8.bmp"), D2("omniclop9.bmp"),
      D2("omniclop10.bmp"), D2("omniclop11.bmp"), D2("omniclop12.bmp"), D2("cyclop13.bmp")},
     D2("omniclop14.bmp"),
     {FROM_BASE_DEFENSE, 7}, {FROM_BASE_STRENGTH, -3}, {FROM_BASE_MAGIC_DEFENSE, 3}, {FROM_BASE_MAGIC, -7},
     6000, 1500, boss_attack_omniclops, 3.0f,
     {"./Particles/cirlce.bmp", "./Particles/sparks2.bmp", "./Particles/sparks.bmp"}},
};
#undef D2

// The placeholders beside a boss: wolves with an ogre's pose.
const char* const boss_companion_pictures[8] = {
    "./Monsters/wolf0.bmp", "./Monsters/wolf1.bmp", "./Monsters/wolf3.bmp", "./Monsters/wolf2.bmp",
    "./Monsters/wolf5.bmp", "./Monsters/wolf4.bmp", "./Monsters/ogre6.bmp", "./Monsters/ogre0l.bmp"};

constexpr float CYCLOPS_HOLD_Y = -450.0f;
// Added to the hero's maximum HP at build time, e.g. a hero with 120 maximum HP faces a 320 HP
// boss.
constexpr int32_t BOSS_HP_ABOVE_MAX = 200;
constexpr int32_t BOSS_SETUP_EXTRA = 8;
constexpr int32_t BOSS_SPEED = 6;
constexpr int BOSS_ROW_HORNS_FRAMES[] = {11, 12};
constexpr int BOSS_ROW_EYE_FRAMES[] = {0};
constexpr BattleSpot boss_battle_spot = {180, 130};
constexpr BattleSpot companion_holds[2] = {{100, 250}, {178, 260}};
constexpr int32_t BOSS_CONTACT_DISTANCE = 200;

} // namespace

// Builds the boss into slot 0 only; the companions come from water_placeholders_build, and the
// statistics are taken from the hero at call time.
void water_boss_build(WaterBoss which)
{
    const BossRow& row = boss_rows[which];
    MonsterRecord* boss = &room_monsters[0];
    Sprite* sprite = &room_monster_sprites[0];
    const char* const* p = row.pictures;
    water_sprite_free(sprite);
    boss_sprite_build(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13],
                      sprite);
    water_sprite_adopt(sprite, WATER_LIFE_ROOM);
    // Frames 11 and 12 are cut first; the horns row then groups those two frames and the eye row
    // uses frame 0.
    const WaterCut horns[] = {{row.frames_11_12, 11, 0, 0, false}, {nullptr, 12, 0, 0, false}};
    water_sprite_cut(sprite, horns, 2);
    water_sprite_row(sprite, SECOND_BOSS_ROW_HORNS, BOSS_ROW_HORNS_FRAMES, 2);
    water_sprite_row(sprite, SECOND_BOSS_ROW_EYE, BOSS_ROW_EYE_FRAMES, 1);

    monster_setup(boss, sprite, stat_value(row.melee_attack), stat_value(row.defense),
                  stat_value(row.magic_attack), stat_value(row.magic_defense),
                  int32_t(hero_state.hp_max + float(BOSS_HP_ABOVE_MAX)), BOSS_SETUP_EXTRA, BOSS_SPEED,
                  row.exp_reward, row.raw_reward);
    // Sound entries are assigned one by one here, unlike the table copy for ordinary monsters, and
    // the shared slice and laser sounds get their frequency and volume set again.
    int32_t* sounds = boss->monster_sounds;
    sounds[MONSTER_SOUND_HIT] = snd_boss_explode;
    sounds[MONSTER_SOUND_DEATH] = snd_monster_slice;
    sound_set_frequency(snd_monster_slice, 4000);
    sound_set_volume(snd_monster_slice, 70);
    sounds[MONSTER_SOUND_CRY] = snd_monster_twirl;
    sounds[MONSTER_SOUND_PROJECTILE] = snd_boss_laser;
    sound_set_volume(snd_boss_laser, 100);
    sounds[MONSTER_SOUND_BURST] = snd_monster_hit;
    sounds[MONSTER_SOUND_BOSS_6] = snd_monster_heal;
    sounds[MONSTER_SOUND_BOSS_7] = snd_monster_heal2;
    if (which == BOSS_OMNICLOPS) {
        // The leech's call opens the sequence strike, which plays entry 9.
        sounds[MONSTER_SOUND_BOSS_8] = snd_leech;
        sounds[MONSTER_SOUND_BOSS_9] = snd_leech;
    }
    boss->stream_running[0] = 0;
    boss->thunder_weak = 1;
    boss->is_boss = 1;
    // Only the cyclops stores a hold y in the sprite's game floats.
    if (which == BOSS_CYCLOPS)
        sprite->game_floats[BOSS_FLOAT_HOLD_Y] = CYCLOPS_HOLD_Y;
}

// Builds slots 2 and then 1 from the wolf pictures with the ogre's left picture, using the
// placeholder row's statistics and 50 HP.
void water_placeholders_build()
{
    const KindRow& placeholder = kind_rows[MONSTER_PLACEHOLDER];
    for (int slot = BATTLE_SLOT_COUNT - 1; slot >= 1; --slot) {
        Sprite* sprite = &room_monster_sprites[slot];
        monster_picture_build(boss_companion_pictures, boss_companion_pictures[7], sprite);
        record_setup(&room_monsters[slot], sprite, placeholder, PLACEHOLDER_HP);
    }
}

// Runs every frame before the battle: the counters are reset to one monster, slots 1 and 2 are
// hidden, and encounter_trigger holds the boss at (x, y), starting the battle when the hero comes
// within 200 pixels.
bool water_boss_hold(float x, float y)
{
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = 1;
    battle_record.battle_monster_count = 1;
    sprite_hide(&room_monster_sprites[2]);
    sprite_hide(&room_monster_sprites[1]);
    encounter_trigger(&room_monsters[0], nullptr, nullptr, &hero_state, &battle_record, {x, y}, companion_holds[0],
                      companion_holds[1], BOSS_CONTACT_DISTANCE, boss_battle_spot, {0, 0}, {0, 0});
    sprite_animate(&room_monster_sprites[0]);
    return battle_record.battle_active != 0;
}

// Only slot 0 gets a turn routine. On escape the hero is shown again where it stands rather than
// moved, and both flags are cleared as in the ordinary rooms.
void water_boss_battle(WaterBoss which)
{
    const BossRow& row = boss_rows[which];
    MonsterRecord* m = room_monsters;
    battle_driver(&hero_state, &battle_record, &m[0], &m[1], &m[2], &poison_icon_sprite, &battle_done_sprite,
                  &dungeon_particle_sprite, &boss_values, battle_hero_actions, row.turn, nullptr, nullptr,
                  row.approach_speed, DODGE_DISTANCE, row.effect_pictures[0], row.effect_pictures[1],
                  row.effect_pictures[2]);
    if (hero_state.escape_chosen == 1 && battle_record.battle_actor_done == 1) {
        hero_state.escape_chosen = 0;
        battle_record.battle_actor_done = 0;
        sprite_show(hero_state.field_sprite);
    }
}
