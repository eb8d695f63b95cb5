/*
 * Runs the first dungeon's ordinary monster rooms from tables keyed by room number: what each of
 * up to three slots looks like, how it attacks, its statistics and sounds, where it roams, where
 * an escape leaves the hero, and which victories advance the quest. monster_room_frame sets the
 * room up on its first frame (room_ready 0). That set-up resolves the room's rows once into
 * `current` and makes the lasers, spray, background and monster Sprites. Each later frame draws
 * the background and torches, then runs either the battle frame or the roaming chase, then the
 * walls and exits. monster_room_leave frees what the set-up made, and `current` is overwritten by
 * the next set-up.
 */
#include "scenes/first_dungeon/monster_rooms.h"

#include <initializer_list>

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_hero_turn.h"
#include "battle/battle_records.h"
#include "battle/encounters.h"
#include "battle/monster_turns.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/boss_battle.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "ui/battle_overlay.h"

// One laser per slot, indexed slot - 1; made at every set-up and freed when the room is left.
Sprite laser_sprites[3];

namespace {

// A set of rooms, bit n for room n.
using RoomSet = uint64_t;

// Example: rooms({3, 6}) sets bits 3 and 6, giving 8 + 64 = 72. Room numbers must lie in 0 to 63,
// or the shift is not defined.
constexpr RoomSet rooms(std::initializer_list<int> list)
{
    RoomSet set = 0;
    for (int room : list)
        set |= RoomSet(1) << room;
    return set;
}

// The range test makes a room outside 0 to 63 count as absent instead of shifting out of range.
constexpr bool room_in(RoomSet set, int room)
{
    return room >= 0 && room < 64 && ((set >> room) & 1) != 0;
}

// Indexes the first dimension of monster_picture_files; PICTURES_COUNT sizes that array.
enum MonsterPictures : uint8_t {
    PICTURES_ZOMBIE,
    PICTURES_ZOMBIE_TWO_HEAD,
    PICTURES_ZOMBIE_BLUE,
    PICTURES_SNAKE,
    PICTURES_SNAKE_BLUE,
    PICTURES_COUNT,
};

// Each set has seven picture files, P0 to P6; MonsterFrame::picture selects one of them.
constexpr int MONSTER_PICTURE_FILES = 7;

// P0 to P6 of each set; the blue kinds borrow P2 of their plain kind.
constexpr const char* monster_picture_files[PICTURES_COUNT][MONSTER_PICTURE_FILES] = {
    {"./Monsters/zombie0.bmp", "./Monsters/zombie1.bmp", "./Monsters/zombie2.bmp", "./Monsters/zombie3.bmp",
     "./Monsters/zombie4.bmp", "./Monsters/zombie5.bmp", "./Monsters/zombie6.bmp"},
    {"./Monsters/zombie_two_head0.bmp", "./Monsters/zombie_two_head1.bmp", "./Monsters/zombie_two_head2.bmp",
     "./Monsters/zombie_two_head3.bmp", "./Monsters/zombie_two_head4.bmp", "./Monsters/zombie_two_head5.bmp",
     "./Monsters/zombie_two_head6.bmp"},
    {"./Monsters/zombie_blue0.bmp", "./Monsters/zombie_blue1.bmp", "./Monsters/zombie2.bmp",
     "./Monsters/zombie_blue3.bmp", "./Monsters/zombie_blue4.bmp", "./Monsters/zombie_blue5.bmp",
     "./Monsters/zombie_blue6.bmp"},
    {"./Monsters/snake0.bmp", "./Monsters/snake1.bmp", "./Monsters/snake2.bmp", "./Monsters/snake3.bmp",
     "./Monsters/snake4.bmp", "./Monsters/snake5.bmp", "./Monsters/snake6.bmp"},
    {"./Monsters/snake_blue0.bmp", "./Monsters/snake_blue1.bmp", "./Monsters/snake2.bmp",
     "./Monsters/snake_blue3.bmp", "./Monsters/snake_blue4.bmp", "./Monsters/snake_blue5.bmp",
     "./Monsters/snake_blue6.bmp"},
};

// How a slot takes its turn.
enum MonsterTurn : uint8_t {
    // The slot does nothing on its turn; slots beyond a room's count carry it.
    TURN_NONE,
    TURN_NEAR_LASER,    // slot 1's laser from close by
    TURN_FAR_LASER,     // slot 1's longer laser of the two-headed zombies
    TURN_LASER,         // slots 2 and 3
    TURN_SPIT,
};

// One- and two-letter aliases that keep each monster_room_rows line short.
constexpr MonsterPictures Z = PICTURES_ZOMBIE;
constexpr MonsterPictures ZT = PICTURES_ZOMBIE_TWO_HEAD;
constexpr MonsterPictures ZB = PICTURES_ZOMBIE_BLUE;
constexpr MonsterPictures S = PICTURES_SNAKE;
constexpr MonsterPictures SB = PICTURES_SNAKE_BLUE;

// One row per room; a room not in the table has no row, so `current.row` is null and
// monster_count() is 0.
struct MonsterRoomRow {
    // Matched exactly against the room number by monster_room_row, not through a RoomSet.
    int8_t room;
    int8_t count;                   // monsters that show and fight
    MonsterPictures pictures[3];    // slots 1, 2, 3
    MonsterTurn turns[3];
};

// All three slots' pictures are loaded even when count is smaller, because set-up makes every
// slot. Example: room 8 makes a snake and two zombies, but only slots 1 and 2 show and fight.
constexpr MonsterRoomRow monster_room_rows[] = {
    {3, 3, {Z, Z, Z}, {TURN_NEAR_LASER, TURN_LASER, TURN_LASER}},
    {5, 3, {S, S, S}, {TURN_SPIT, TURN_SPIT, TURN_SPIT}},
    {6, 1, {Z, Z, Z}, {TURN_NEAR_LASER, TURN_NONE, TURN_NONE}},
    {8, 2, {S, Z, Z}, {TURN_SPIT, TURN_LASER, TURN_NONE}},
    {9, 1, {ZT, Z, Z}, {TURN_FAR_LASER, TURN_NONE, TURN_NONE}},
    {10, 1, {ZB, Z, Z}, {TURN_NEAR_LASER, TURN_NONE, TURN_NONE}},
    {12, 1, {S, S, S}, {TURN_SPIT, TURN_NONE, TURN_NONE}},
    {14, 2, {SB, SB, SB}, {TURN_SPIT, TURN_SPIT, TURN_NONE}},
    {15, 2, {SB, Z, Z}, {TURN_SPIT, TURN_LASER, TURN_NONE}},
    {16, 2, {ZT, Z, Z}, {TURN_FAR_LASER, TURN_LASER, TURN_NONE}},
    {22, 1, {SB, SB, SB}, {TURN_SPIT, TURN_NONE, TURN_NONE}},
    {25, 3, {SB, SB, SB}, {TURN_SPIT, TURN_SPIT, TURN_SPIT}},
    {26, 3, {SB, SB, SB}, {TURN_SPIT, TURN_SPIT, TURN_SPIT}},
    {30, 1, {ZT, Z, Z}, {TURN_FAR_LASER, TURN_NONE, TURN_NONE}},
    {33, 1, {ZT, Z, Z}, {TURN_FAR_LASER, TURN_NONE, TURN_NONE}},
    {34, 1, {ZB, Z, Z}, {TURN_NEAR_LASER, TURN_NONE, TURN_NONE}},
    {35, 1, {SB, SB, SB}, {TURN_SPIT, TURN_NONE, TURN_NONE}},
    {36, 1, {S, S, S}, {TURN_SPIT, TURN_NONE, TURN_NONE}},
};

// The rooms whose slot gets the laser frames and rows, by slot.
constexpr RoomSet laser_variant_rooms[3] = {
    rooms({3, 6, 9, 10, 16, 30, 33, 34}),
    rooms({3, 6, 8, 9, 15, 16, 30, 33}),
    rooms({3, 6}),
};

// One frame of a monster Sprite: grid cell of picture P0 to P6.
struct MonsterFrame {
    // Which of the seven files holds this frame; column and row pick the cell within that file's
    // grid.
    int8_t picture;
    int8_t column, row;
};

// Frame slots reserved in each monster Sprite.
constexpr int MONSTER_FRAME_SLOTS = 26;
// Frames 0 to 23 are always cut; frame 24 is cut only when the slot is the laser variant, so only
// monster_rows_laser may refer to it.
constexpr int MONSTER_LASER_FRAME = 24;    // made only for the laser variant

// The array index is the frame number; monster_sprite_make scans this table once per file, so
// frames from one file need not be adjacent.
constexpr MonsterFrame monster_frames[] = {
    {0, 0, 0}, {0, 1, 0},                         //  0,  1
    {0, 0, 1}, {0, 1, 1},                         //  2,  3
    {1, 0, 0}, {1, 1, 0},                         //  4,  5
    {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {2, 1, 1},   //  6 -  9
    {3, 0, 0},                                    // 10
    {1, 0, 1}, {1, 1, 1},                         // 11, 12
    {3, 1, 0}, {3, 0, 1},                         // 13, 14
    {5, 0, 0}, {5, 1, 0}, {5, 0, 1},              // 15 - 17
    {4, 0, 1}, {4, 1, 1},                         // 18, 19
    {4, 0, 0}, {4, 1, 0},                         // 20, 21
    {6, 0, 1}, {6, 1, 1},                         // 22, 23
    {3, 1, 1},                                    // 24, laser variant
};

// A frame sequence and its length, passed as-is to dungeon_sprite_row.
struct AnimationRow {
    const int* frames;
    int count;
};

// Frame 0 is held for four steps, then frame 1 for four, and the row repeats.
constexpr int anim_idle[] = {0, 0, 0, 0, 1, 1, 1, 1};
constexpr int anim_cast[] = {2, 2, 2, 2, 3, 3, 3, 3};
constexpr int anim_hurt[] = {4, 5};
constexpr int anim_death[] = {6, 7, 8, 9, 10};
constexpr int anim_pounce_contact[] = {11, 12};
constexpr int anim_melee[] = {13, 14};
// Uses frame 24, so this row is valid only on a Sprite made as the laser variant.
constexpr int anim_melee_laser[] = {14, 14, 24, 24, 13, 13, 24, 24};
constexpr int anim_guard[] = {15, 16, 17, 17, 17, 17, 17, 17, 16, 15};
constexpr int anim_creep_left[] = {18, 18, 18, 18, 19, 19, 19, 19};
constexpr int anim_walk_right[] = {20, 20, 21, 21};
constexpr int anim_walk_right_laser[] = {21, 21, 21, 21, 20, 20, 20, 20};
constexpr int anim_walk_left[] = {23, 23, 23, 23, 22, 22, 22, 22};

// Takes the length from the array type, so a row's count always matches its frames.
template <int N>
constexpr AnimationRow animation_row(const int (&frames)[N])
{
    return {frames, N};
}

// Row numbers double as animation numbers: monster_sprite_make gives row n the sequence at index
// n, and it starts each monster on row 0.
constexpr int MONSTER_ROW_COUNT = 10;
// By row, as the battle routines select them.
constexpr AnimationRow monster_rows[MONSTER_ROW_COUNT] = {
    animation_row(anim_idle),
    animation_row(anim_cast),
    animation_row(anim_hurt),
    animation_row(anim_death),
    animation_row(anim_pounce_contact),
    animation_row(anim_melee),
    animation_row(anim_guard),
    animation_row(anim_creep_left),
    animation_row(anim_walk_right),
    animation_row(anim_walk_left),
};
// The zombies that fire lasers show the laser frame in their melee and walk.
constexpr AnimationRow monster_rows_laser[MONSTER_ROW_COUNT] = {
    animation_row(anim_idle),
    animation_row(anim_cast),
    animation_row(anim_hurt),
    animation_row(anim_death),
    animation_row(anim_pounce_contact),
    animation_row(anim_melee_laser),
    animation_row(anim_guard),
    animation_row(anim_creep_left),
    animation_row(anim_walk_right_laser),
    animation_row(anim_walk_left),
};

// Laser Sprites: three files of one frame each.
using LaserFiles = const char* [3];
// Slot 1's laser files unless the room picks twin or yellow; slots 2 and 3 always use the b and c
// files.
constexpr LaserFiles green_laser = {"./Particles/green_laser1.bmp", "./Particles/green_laser2.bmp",
                                    "./Particles/green_laser3.bmp"};
constexpr LaserFiles twin_laser = {"./Particles/twin_laser1.bmp", "./Particles/twin_laser2.bmp",
                                   "./Particles/twin_laser3.bmp"};
constexpr LaserFiles yellow_laser = {"./Particles/yellow_laser1.bmp", "./Particles/yellow_laser2.bmp",
                                     "./Particles/yellow_laser3.bmp"};
constexpr LaserFiles green_laser_b = {"./Particles/green_laser1a.bmp", "./Particles/green_laser2a.bmp",
                                      "./Particles/green_laser3a.bmp"};
constexpr LaserFiles green_laser_c = {"./Particles/green_laser1b.bmp", "./Particles/green_laser2b.bmp",
                                      "./Particles/green_laser3b.bmp"};
// Chooses slot 1's laser files in monster_room_setup; a room in neither set gets green_laser.
constexpr RoomSet twin_laser_rooms = rooms({9, 16, 30, 33});
constexpr RoomSet yellow_laser_rooms = rooms({10, 34});
// Rooms whose spray uses the yellow picture; every other room uses the purple one.
constexpr RoomSet yellow_spray_rooms = rooms({14, 15, 22, 25, 26, 35});

// Where the laser of a slot starts, relative to its monster, and how wide it is drawn.
struct LaserAim {
    // dx and dy are added to the monster Sprite's x and y to place the laser start; width is the
    // laser's drawn width.
    float dx, dy, width;
};
// Replaces slot 1's aim when its turn is TURN_FAR_LASER. Example: a monster at x 300 fires from
// 350 and 180 wide, against 370 and 150 wide with the near aim.
constexpr LaserAim far_laser_aim = {50.0f, -55.0f, 180.0f};
constexpr LaserAim near_laser_aim = {70.0f, -55.0f, 150.0f};
// By slot; slots 2 and 3 differ from slot 1 only in height (-25 and -88 against -55).
constexpr LaserAim slot_laser_aims[3] = {near_laser_aim, {70.0f, -25.0f, 150.0f}, {70.0f, -88.0f, 150.0f}};

// Which base value a monster's magic grows from.
enum MagicBase : uint8_t {
    MAGIC_FROM_MAGIC_DEFENSE,   // the zombies: base_magic_defense
    MAGIC_FROM_MAGIC,           // the snakes: base_magic
};

// Statistics of a slot in a set of rooms; the attacks follow the hero's base values.
struct MonsterStatRow {
    // 1 to 3; matched together with `rooms` by monster_stat_row.
    int8_t slot;
    RoomSet rooms;
    float melee_add;            // melee_attack = base_defense + this
    MagicBase magic_base;
    // Added to the hero base that magic_base selects, giving the monster's magic attack.
    float magic_add;
    // Passed in this order to monster_setup, except kind, which monster_setup_slot writes into the
    // record afterwards.
    int32_t hp, setup_extra, battle_speed, exp_reward, raw_reward, kind;
};

// Every monster in these rooms gets these physical and magic defences, whatever its row.
constexpr float MONSTER_DEFENSE = 3.0f;
constexpr float MONSTER_MAGIC_DEFENSE = 2.0f;

// The first row whose slot and room set both match wins. Example: slot 1 in room 8 takes the
// second row, so melee is base_defense + 3, magic is base_magic + 2, and hp is 25.
constexpr MonsterStatRow monster_stat_rows[] = {
    {1, rooms({3, 6}), 5, MAGIC_FROM_MAGIC_DEFENSE, 3, 15, 5, 5, 100, 50, 0},
    {1, rooms({5, 8, 12, 36}), 3, MAGIC_FROM_MAGIC, 2, 25, 5, 5, 100, 60, 2},
    {1, rooms({14, 15, 22, 25, 26, 35}), 1, MAGIC_FROM_MAGIC, 4, 25, 5, 5, 105, 80, 2},
    {1, rooms({9, 16, 30, 33}), 5, MAGIC_FROM_MAGIC_DEFENSE, 6, 30, 10, 10, 110, 60, 0},
    {1, rooms({10, 34}), 1, MAGIC_FROM_MAGIC_DEFENSE, 8, 30, 10, 10, 105, 60, 0},
    {2, rooms({3, 6, 8, 9, 10, 15, 16, 30, 33, 34}), 5, MAGIC_FROM_MAGIC_DEFENSE, 3, 15, 5, 5, 100, 40, 0},
    {2, rooms({5, 12, 36}), 3, MAGIC_FROM_MAGIC, 2, 30, 5, 5, 100, 50, 2},
    {2, rooms({14, 22, 25, 26, 35}), 1, MAGIC_FROM_MAGIC, 4, 25, 5, 5, 110, 30, 2},
    {3, rooms({3, 6, 9, 10, 16, 30, 33, 34}), 5, MAGIC_FROM_MAGIC_DEFENSE, 3, 20, 5, 5, 100, 50, 0},
    {3, rooms({5, 8, 12, 36}), 3, MAGIC_FROM_MAGIC, 2, 25, 5, 5, 100, 60, 2},
    {3, rooms({14, 15, 22, 25, 26, 35}), 1, MAGIC_FROM_MAGIC, 4, 30, 5, 5, 105, 30, 2},
};

// The monster_sounds entries a slot gets, as bits 0 to 4: spit, hit, death
// cry, cry, laser. Entries not given keep what they held.
constexpr uint8_t SOUNDS_ALL = 0x1F;
constexpr uint8_t SOUNDS_SNAKE = 0x0F;          // [0] to [3]
constexpr uint8_t SOUNDS_ZOMBIE = 0x17;         // [0], [1], [2], [4]

// The bit masks for slots 1, 2 and 3, in that order, for the rooms in the set.
struct MonsterSoundRow {
    RoomSet rooms;
    uint8_t entries[3];
};

// First match wins. Example: in room 15, slot 2 gets 0x1E (hit, death cry, cry, laser, but no
// spit) and slot 3 gets 0x10 (laser only).
constexpr MonsterSoundRow monster_sound_rows[] = {
    {rooms({3, 6, 9, 10, 16, 30, 33, 34}), {SOUNDS_ALL, SOUNDS_ZOMBIE, SOUNDS_ZOMBIE}},
    {rooms({5, 12, 14, 22, 25, 26, 35, 36}), {SOUNDS_SNAKE, SOUNDS_SNAKE, SOUNDS_SNAKE}},
    {rooms({8}), {SOUNDS_SNAKE, SOUNDS_ALL, 0x07}},
    {rooms({15}), {SOUNDS_SNAKE, 0x1E, 0x10}},
};

// Outside battles: the lead's start, where slots 2 and 3 stand, the rectangle
// in which the lead creeps toward the hero and the fraction it closes per frame.
struct MonsterRoamRow {
    // Passed to encounter_chase_trigger together with the battle spots of monster_battle_spots.
    RoomSet rooms;
    BattleSpot lead, slot2, slot3;
    ChaseZone zone;
    // Smaller values mean a faster approach: 30 closes a larger part of the gap per frame than 60.
    int32_t divisor;
};

// Used for the start of a slot that has no roaming spot in that room.
constexpr BattleSpot NOWHERE = {0.0f, 0.0f};
// WHOLE_ROOM and CORRIDOR differ only in their last two values, which narrow the zone to the
// corridor band.
constexpr ChaseZone WHOLE_ROOM = {100, 473, 100, 268};
constexpr ChaseZone CORRIDOR = {100, 473, 172, 249};

// First match wins. Every room of monster_room_rows appears in one row; a room matching no row
// would skip the chase entirely.
constexpr MonsterRoamRow monster_roam_rows[] = {
    {rooms({3}), {200, 130}, {250, 70}, {150, 70}, WHOLE_ROOM, 60},
    {rooms({5, 25}), {200, 230}, {150, 100}, {250, 100}, WHOLE_ROOM, 30},
    {rooms({14}), {200, 170}, {150, 100}, NOWHERE, {100, 473, 100, 200}, 30},
    {rooms({6, 9, 10, 30, 33, 34}), {240, 200}, NOWHERE, NOWHERE, CORRIDOR, 60},
    {rooms({35}), {240, 200}, NOWHERE, NOWHERE, CORRIDOR, 30},
    {rooms({8}), {240, 200}, {250, 120}, NOWHERE, CORRIDOR, 60},
    {rooms({15, 16}), {340, 200}, {440, 120}, NOWHERE, CORRIDOR, 60},
    {rooms({12, 22, 36}), {200, 230}, NOWHERE, NOWHERE, WHOLE_ROOM, 40},
    {rooms({26}), {340, 200}, {440, 120}, {150, 70}, CORRIDOR, 60},
};

// The distance passed to the chase trigger as the touch that starts a battle.
constexpr int32_t TOUCH_DISTANCE = 80;

// Where an escape puts the hero: beyond an exit, which the same frame's exit test takes.
struct MonsterEscapeRow {
    // Written straight into the hero's field Sprite position by battle_escape.
    RoomSet rooms;
    float x, y;
};

// Each point lies outside the screen, for example x -30 in room 5, so the exit test in the same
// frame moves the hero on.
constexpr MonsterEscapeRow monster_escape_rows[] = {
    {rooms({3}), 275, 605},
    {rooms({5}), -30, 232},
    {rooms({6}), -30, 232},
    {rooms({8}), -30, 210},
    {rooms({9}), 277, 600},
    {rooms({10, 12, 14}), -20, 215},
    {rooms({15}), -20, 218},
    {rooms({16}), 192, 500},
    {rooms({22}), 605, 211},
    {rooms({25}), 278, -50},
    {rooms({26}), -20, 184},
    {rooms({30}), 665, 211},
    {rooms({33, 34, 35, 36}), 665, 211},
};

// The three victories, in order, that open room 3's north passage.
struct QuestStep {
    // The room whose victory makes this step.
    int8_t room;
    int8_t needs_flag;          // -1: none
    int8_t sets_flag;
};

// A chain: room 10 sets flag 0, room 22 sets flag 1 only once flag 0 is set, and room 16 sets flag
// 2 only once flag 1 is set. Flag 2 then starts the portal sound in room 3.
constexpr QuestStep quest_steps[] = {
    {10, -1, 0},
    {22, 0, 1},
    {16, 1, 2},
};

// What these rooms' battles pass to the hero's actions: the ordinary values
// but Blade Throw aimed further left.
const HeroActionValues hero_action_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, -23.0f, -33.0f,
};

// Arguments of the snakes' spit.
constexpr int32_t SPIT_SPEED = 2, SPIT_DRIFT = 2, SPIT_GROWTH = 2;
// Slot 3's spit hits from 38 instead of 30.
constexpr int32_t SPIT_HIT_DISTANCE = 30, SPIT_HIT_DISTANCE_SLOT_3 = 38;
constexpr int32_t SPIT_WINDOW_NEAR = 70, SPIT_WINDOW_FAR = 90;
constexpr float SPIT_LEAP_DISTANCE = 50.0f;

// The room being played, resolved once at its set-up.
struct MonsterRoomState {
    // Null when the room is not in monster_room_rows; the monster set-up, monster_count and
    // monster_turn_run all check for that.
    const MonsterRoomRow* row;
    const MonsterRoamRow* roam;
    const MonsterEscapeRow* escape;
    // Per slot, copied from slot_laser_aims at set-up; only slot 1's entry can be replaced, by
    // far_laser_aim.
    LaserAim aims[3];
};

// Shared by every function below; monster_room_setup clears it before resolving a new room.
MonsterRoomState current;

// The first row of a table whose room set holds `room`.
template <typename Row, int N>
const Row* row_for_room(const Row (&rows)[N], int room)
{
    // A linear scan in table order, so where room sets overlap the earlier row wins.
    for (const Row& row : rows)
        if (room_in(row.rooms, room))
            return &row;
    return nullptr;
}

// Unlike row_for_room, this compares the row's single room number.
const MonsterRoomRow* monster_room_row(int room)
{
    for (const MonsterRoomRow& row : monster_room_rows)
        if (row.room == room)
            return &row;
    return nullptr;
}

// Null when no row covers both the slot and the room.
const MonsterStatRow* monster_stat_row(int slot, int room)
{
    for (const MonsterStatRow& row : monster_stat_rows)
        if (row.slot == slot && room_in(row.rooms, room))
            return &row;
    return nullptr;
}

// A 200x144 Sprite of three frames, each cut from cell (0, 0) of its own file. Row 0 plays 0, 1,
// 2, 1, so the beam swells and shrinks.
void laser_make(Sprite* laser, const LaserFiles& files)
{
    static constexpr FrameCell cell = {0, 0};
    static constexpr int steps[] = {0, 1, 2, 1};
    dungeon_sprite_make(laser, 200, 144, 3, SPRITE_SEQUENCE);
    for (int frame = 0; frame < 3; ++frame)
        dungeon_sprite_cut(laser, files[frame], frame, &cell, 1);
    dungeon_sprite_row(laser, 0, steps, 4);
    sprite_set_anim_speed(laser, 4);
}

// shared_bitmap_file holds one file at a time, so each of the seven files is loaded, cut for every
// frame it holds, and unloaded before the next. The blue kinds' P2 entries point at the plain
// kinds' file.
void monster_sprite_make(Sprite* sprite, MonsterPictures pictures, bool laser_variant)
{
    dungeon_sprite_make(sprite, 113, 72, MONSTER_FRAME_SLOTS, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int frame_count = laser_variant ? MONSTER_LASER_FRAME + 1 : MONSTER_LASER_FRAME;
    // One load per picture file, cutting every frame it holds.
    for (int picture = 0; picture < MONSTER_PICTURE_FILES; ++picture) {
        bitmap_file_load(&shared_bitmap_file, monster_picture_files[pictures][picture]);
        for (int frame = 0; frame < frame_count; ++frame) {
            const MonsterFrame& cut = monster_frames[frame];
            if (cut.picture == picture)
                sprite_load_frame(sprite, &shared_bitmap_file, frame, cut.column, cut.row, 0);
        }
        bitmap_file_unload(&shared_bitmap_file);
    }
    const AnimationRow* rows = laser_variant ? monster_rows_laser : monster_rows;
    for (int index = 0; index < MONSTER_ROW_COUNT; ++index)
        dungeon_sprite_row(sprite, index, rows[index].frames, rows[index].count);
    sprite_set_anim_speed(sprite, 4);
    sprite_set_animation(sprite, 0);
}

// Bit n selects sounds[n]. Example: SOUNDS_ZOMBIE, 0x17, writes entries 0, 1, 2 and 4 and leaves
// entry 3 alone.
void monster_sounds_give(MonsterRecord* monster, uint8_t entries)
{
    const int32_t sounds[5] = {snd_spray, snd_monster_hit, snd_monster_death, snd_snake, snd_laser};
    for (int entry = 0; entry < 5; ++entry)
        if (entries & (1 << entry))
            monster->monster_sounds[entry] = sounds[entry];
}

// The slot is 1-based; the caller must have a non-null `current.row`. The Sprite is made even when
// no stat row matches, but then the record is left without monster_setup.
void monster_setup_slot(int slot, int room)
{
    MonsterRecord* monster = &room_monsters[slot - 1];
    Sprite* sprite = &room_monster_sprites[slot - 1];
    monster_sprite_make(sprite, current.row->pictures[slot - 1], room_in(laser_variant_rooms[slot - 1], room));
    const MonsterStatRow* stats = monster_stat_row(slot, room);
    if (!stats)
        return;
    // The zombie rows grow magic from base_magic_defense and the snake rows from base_magic.
    const float magic_base =
        stats->magic_base == MAGIC_FROM_MAGIC ? hero_state.base_magic : hero_state.base_magic_defense;
    monster_setup(monster, sprite, hero_state.base_defense + stats->melee_add, MONSTER_DEFENSE,
                  magic_base + stats->magic_add, MONSTER_MAGIC_DEFENSE, stats->hp, stats->setup_extra,
                  stats->battle_speed, stats->exp_reward, stats->raw_reward);
    monster->kind = stats->kind;
}

// The monsters' part of an ordinary room's set-up, after its background.
void monster_room_setup_monsters(int room)
{
    // Sounds are given before the slots are set up; a room with no sound row keeps the previous
    // entries.
    if (const MonsterSoundRow* sounds = row_for_room(monster_sound_rows, room))
        for (int slot = 0; slot < 3; ++slot)
            monster_sounds_give(&room_monsters[slot], sounds->entries[slot]);
    // These frequency and volume settings are applied again at every monster room's set-up.
    sound_set_frequency(snd_monster_death, 4000);
    sound_set_volume(snd_monster_death, 70);
    sound_set_volume(snd_spray, 50);
    sound_set_volume(snd_monster_hit, 70);
    for (int slot = 1; slot <= 3; ++slot)
        monster_setup_slot(slot, room);
}

void monster_room_setup(int room)
{
    // Clearing first keeps the previous room's rows and aims from surviving into a room missing
    // from a table.
    current = MonsterRoomState{};
    current.row = monster_room_row(room);
    current.roam = row_for_room(monster_roam_rows, room);
    current.escape = row_for_room(monster_escape_rows, room);
    for (int slot = 0; slot < 3; ++slot)
        current.aims[slot] = slot_laser_aims[slot];
    // Only slot 1 can use the far aim; the two-headed zombies' rows give TURN_FAR_LASER only to
    // slot 1.
    if (current.row && current.row->turns[0] == TURN_FAR_LASER)
        current.aims[0] = far_laser_aim;

    dungeon_room_place_hero();
    // All three lasers are made even when fewer slots fire, so monster_room_leave can free all
    // three unconditionally.
    laser_make(&laser_sprites[0], room_in(twin_laser_rooms, room)     ? twin_laser
                                  : room_in(yellow_laser_rooms, room) ? yellow_laser
                                                                      : green_laser);
    laser_make(&laser_sprites[1], green_laser_b);
    laser_make(&laser_sprites[2], green_laser_c);
    dungeon_spray_make(room_in(yellow_spray_rooms, room) ? "./Particles/Yellow_spray.bmp"
                                                         : "./Particles/Purple_Spray.bmp");
    dungeon_room_load_background();
    if (current.row)
        monster_room_setup_monsters(room);
    // Arriving from room 2, its door and cover Sprites are freed here.
    if (previous_room == 2) {
        dungeon_sprite_free(&door_sprite);
        dungeon_sprite_free(&cover_sprite);
    }
    // Room 33's cover, drawn in front of everything by monster_room_tail and freed by
    // monster_room_leave.
    if (room == 33) {
        static constexpr FrameCell cell = {0, 0};
        dungeon_sprite_make(&cover_sprite, 298, 482, 1, SPRITE_STATIC | SPRITE_VISIBLE);
        dungeon_sprite_cut(&cover_sprite, "./Maps/Dungeon1/dungeon1_cover2.bmp", 0, &cell, 1);
    }
    // Flag 2 is the third quest step, so the portal sound plays in room 3 only after it.
    if (room == 3 && hero_state.puzzle_flags[2] == 1)
        dungeon_sound_start(snd_dungeon_portal);
    dungeon_room_ready();
}

// The room must have a row in room_row. One animation step is shared by all torches; in room 3,
// torches from the second on get one more step, so they run out of step with the first.
void torches_draw(int room)
{
    const RoomRow* row = room_row(room);
    sprite_animate(&torch_sprite);
    for (int i = 0; i < row->torch_count; ++i) {
        if (i == 1 && room == 3)
            sprite_animate(&torch_sprite);
        torch_sprite.x = row->torches[i].x;
        torch_sprite.y = row->torches[i].y;
        sprite_draw_scaled(&torch_sprite, 32, 34, back_surface);
    }
}

// Zero when the room has no monster row, which also stops roaming draws and turns.
int monster_count()
{
    return current.row ? current.row->count : 0;
}

// Null for a slot beyond the room's count, so the chase trigger leaves it out.
MonsterRecord* present_slot(int slot)
{
    return slot <= monster_count() ? &room_monsters[slot - 1] : nullptr;
}

void monster_draw(int slot)
{
    sprite_draw(&room_monster_sprites[slot - 1], back_surface);
}

// Runs only outside battle while slot 1 lives. It primes the battle record with the room's monster
// count and targets slot 1, so a touch in the chase trigger begins a battle ready to run.
void monsters_roam()
{
    MonsterRecord* lead = &room_monsters[0];
    battle_record.battle_actor_done = 0;
    spray_sprite.x = room_monster_sprites[0].x;
    spray_sprite.y = room_monster_sprites[0].y;
    battle_record.monsters_alive = battle_record.battle_monster_count = monster_count();
    hero_state.battle_target = 1;
    if (const MonsterRoamRow* roam = current.roam) {
        const BattleSpot* spots = monster_battle_spots;
        encounter_chase_trigger(lead, present_slot(2), present_slot(3), &hero_state, &battle_record, roam->lead,
                                roam->slot2, roam->slot3, TOUCH_DISTANCE, spots[0], spots[1], spots[2], roam->zone,
                                roam->divisor);
    }
    // Only the slots that show are animated and drawn; the others stay made but hidden.
    for (int slot = 1; slot <= monster_count(); ++slot) {
        sprite_animate(&room_monster_sprites[slot - 1]);
        monster_draw(slot);
    }
}

// The quest step of a victory in this room.
void quest_victory(int room)
{
    for (const QuestStep& step : quest_steps)
        if (step.room == room && (step.needs_flag < 0 || hero_state.puzzle_flags[step.needs_flag] == 1))
            hero_state.puzzle_flags[step.sets_flag] = 1;
}

// The three records, in slot order, for the victory payout and the escape close.
MonsterRecord* const all_slots[BATTLE_SLOT_COUNT] = {&room_monsters[0], &room_monsters[1], &room_monsters[2]};

void battle_victory(int room)
{
    // The quest step is taken only when battle_victory_pay returns true.
    if (battle_victory_pay(&hero_state, &battle_record, all_slots))
        quest_victory(room);
}

// All three slots every frame, whatever the room's size.
void battle_deaths()
{
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        battle_death_step(&battle_record, &room_monsters[slot], &room_monster_sprites[slot], slot + 1,
                          &battle_done_sprite);
}

// Back to front; each monster drawn once, the ones in front of the hero's
// target after him.
void battle_draw()
{
    // Resulting order, back to front. Target 1: slot 2, slot 1, hero, particle, slot 3. Target 2:
    // slot 2, hero, particle, slot 1, slot 3. Target 3: slot 2, slot 1, slot 3, hero, particle.
    const int count = monster_count();
    const int target = hero_state.battle_target;
    if (count >= 2)
        monster_draw(2);
    if (target == 1 || target == 3)
        monster_draw(1);
    if (target == 3 && count == 3)
        monster_draw(3);
    // With an item queued, the hero is drawn before the actions, so their particles land on top of
    // him.
    if (battle_item_queued(&hero_state))
        sprite_draw(hero_state.battle_sprite, back_surface);
    battle_hero_actions(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                        &hero_action_values);
    if (!battle_item_queued(&hero_state))
        sprite_draw(hero_state.battle_sprite, back_surface);
    sprite_animate(&particle_sprite);
    sprite_draw_scaled(&particle_sprite, 100, 100, back_surface);
    if (target == 2)
        monster_draw(1);
    if ((target == 1 || target == 2) && count == 3)
        monster_draw(3);
}

// Laser example: slot 2 at (300, 200) fires from (370, 175), 150 wide, as tall as its laser
// Sprite. The spit uses the slot's battle spot as its home.
void monster_turn_run(int slot)
{
    MonsterRecord* monster = &room_monsters[slot - 1];
    const Sprite* sprite = &room_monster_sprites[slot - 1];
    switch (current.row ? current.row->turns[slot - 1] : TURN_NONE) {
    case TURN_NONE:
        break;
    case TURN_NEAR_LASER:
    case TURN_FAR_LASER:
    case TURN_LASER: {
        const LaserAim& aim = current.aims[slot - 1];
        Sprite* laser = &laser_sprites[slot - 1];
        monster_attack_laser(monster, &hero_state, &battle_record, laser, &particle_sprite, sprite->x + aim.dx,
                             sprite->y + aim.dy, aim.width, float(laser->height));
        break;
    }
    case TURN_SPIT: {
        const BattleSpot& home = monster_battle_spots[slot - 1];
        monster_attack_spit(monster, &hero_state, &battle_record, &spray_sprite, &particle_sprite, SPIT_SPEED,
                            SPIT_DRIFT, SPIT_GROWTH, slot == 3 ? SPIT_HIT_DISTANCE_SLOT_3 : SPIT_HIT_DISTANCE,
                            SPIT_WINDOW_NEAR, SPIT_WINDOW_FAR, home.x, home.y, SPIT_LEAP_DISTANCE);
        break;
    }
    }
}

// The monster whose turn it is acts; unlike the driver, the hero's hit points
// are not looked at, so a turn that kills him runs to its end.
void battle_monster_turn()
{
    // Only values 1 to 3 name a monster slot; any other value leaves the turn alone.
    const int slot = battle_record.battle_turn;
    if (slot < 1 || slot > BATTLE_SLOT_COUNT)
        return;
    // A dead slot marks its turn done at once, so it never acts.
    if (room_monsters[slot - 1].hp < 1)
        battle_record.battle_actor_done = 1;
    // Nothing acts while the intro banner shows, or once the turn is done.
    if (battle_record.intro_banner == 0 && battle_record.battle_actor_done == 0)
        monster_turn_run(slot);
}

void battle_escape(int room)
{
    // In room 16, escaping after slot 1 dies, with flag 1 set, still takes the third quest step.
    if (room == 16 && hero_state.puzzle_flags[1] == 1 && room_monsters[0].hp < 1)
        hero_state.puzzle_flags[2] = 1;
    battle_escape_close(&hero_state, &battle_record, all_slots);
    // Cleared after the close so the next battle starts with no turn done and no escape pending.
    battle_record.battle_actor_done = 0;
    hero_state.escape_chosen = 0;
    // A room with no escape row leaves the hero where he stood.
    if (current.escape) {
        hero_state.field_sprite->x = current.escape->x;
        hero_state.field_sprite->y = current.escape->y;
    }
}

void battle_frame(int room)
{
    // Victory is paid only when no monster is left and the hero is back at command phase 1.
    if (battle_record.monsters_alive == 0 && hero_state.command_phase == 1)
        battle_victory(room);
    // Each frame, in order: advance the turn, then deaths, then drawing, then the monster's turn,
    // then an escape once the acting turn is done.
    dungeon_battle_turn_advance();
    battle_deaths();
    battle_draw();
    battle_monster_turn();
    if (hero_state.escape_chosen == 1 && battle_record.battle_actor_done == 1)
        battle_escape(room);
}

} // namespace

int monster_room_frame()
{
    // Returns the exit's ends_frame, or 0 when the frame goes on. The set-up frame also draws,
    // since set-up runs first.
    const int room = current_room;
    if (room_ready == 0)
        monster_room_setup(room);
    bitmap_draw_to_back(&first_dungeon_background, false);
    torches_draw(room);
    // While slot 1 is dead outside a battle, nothing is drawn for the monsters and no chase runs.
    if (battle_record.battle_active == 1)
        battle_frame(room);
    else if (room_monsters[0].hp >= 1)
        monsters_roam();
    // Walls and exits are tested only once the room is ready, so an escape point written during
    // the battle is taken in this same frame.
    if (room_ready == 1) {
        if (const RoomTest* exit = dungeon_room_walls_and_exits())
            return exit->ends_frame;
    }
    return 0;
}

void monster_room_tail(DungeonTailStage stage)
{
    // Only room 33's cover, at (350, 0), in the front stage, once the room is ready.
    if (stage == TAIL_FRONT && current_room == 33 && room_ready == 1) {
        cover_sprite.x = 350.0f;
        cover_sprite.y = 0.0f;
        sprite_draw(&cover_sprite, back_surface);
    }
}

void monster_room_leave(DungeonLeave)
{
    // All three slots are cleared whatever the room's count, matching the set-up, which makes all
    // three.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        dungeon_sprite_free(&laser_sprites[slot]);
        monster_reset(&room_monsters[slot]);
        dungeon_sprite_free(&room_monster_sprites[slot]);
    }
    if (current_room == 33)
        dungeon_sprite_free(&cover_sprite);
}
