/*
 * Gives each listed cave room its three battle slots from monster_room_rows: the Sprites are cut
 * from seven pictures per kind, the stats come from stat_rows with some of them added to the
 * hero's base values, and the sounds come from the slot's set. The effect Sprites are rebuilt for
 * the room. mountain_monsters_setup must run before mountain_monsters_frame for a room. Each
 * frame, mountain_monsters_frame chooses by battle_active: the lead monster's chase and drawing,
 * or one battle frame in driver order (pay, turn advance, deaths, drawing, monster turn, escape).
 * Shared state goes through room_monsters, room_monster_sprites, battle_record and hero_state.
 */
#include "scenes/mountain/mountain_monsters.h"

#include <cstring>
#include <iterator>

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_hero_turn.h"
#include "battle/battle_records.h"
#include "battle/encounters.h"
#include "battle/monster_turns.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/mountain/monster_rooms.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/mountain/room_tests.h"
#include "ui/battle_overlay.h"

Sprite mountain_fireball_sprite;
Sprite mountain_fire_sprite;
Sprite mountain_fireball_sprite_2;
Sprite mountain_fire_sprite_2;
Sprite mountain_ice_sprite;
Sprite mountain_ice_sprite_copy;
Sprite mountain_spray_sprite;
Sprite mountain_blue_particle_sprite;

namespace {

// ---------------------------------------------------------------------------
// Monster Sprites: 113x72 frames cut from seven pictures of 2x2 cells.

constexpr int MONSTER_PICTURES = 7;

// The row is picked by the monster's kind value itself, so a kind must be a valid row index here,
// from 0 to 4.
constexpr const char* monster_pictures[][MONSTER_PICTURES] = {
    {"./Monsters/skel0.bmp", "./Monsters/skel1.bmp", "./Monsters/skel2.bmp", "./Monsters/skel3.bmp",
     "./Monsters/skel4.bmp", "./Monsters/skel5.bmp", "./Monsters/skel6.bmp"},
    {"./Monsters/skel0b.bmp", "./Monsters/skel1b.bmp", "./Monsters/skel2.bmp", "./Monsters/skel3b.bmp",
     "./Monsters/skel4b.bmp", "./Monsters/skel5b.bmp", "./Monsters/skel6b.bmp"},
    {"./Monsters/sdrsp0.bmp", "./Monsters/sdrsp1.bmp", "./Monsters/sdrsp2.bmp", "./Monsters/sdrsp3.bmp",
     "./Monsters/sdrsp4.bmp", "./Monsters/sdrsp5.bmp", "./Monsters/sdrsp6.bmp"},
    {"./Monsters/fly0.bmp", "./Monsters/fly1.bmp", "./Monsters/fly2.bmp", "./Monsters/fly3.bmp",
     "./Monsters/fly4.bmp", "./Monsters/fly5.bmp", "./Monsters/fly6.bmp"},
    {"./Monsters/snake0.bmp", "./Monsters/snake1.bmp", "./Monsters/snake2.bmp", "./Monsters/snake3.bmp",
     "./Monsters/snake4.bmp", "./Monsters/snake5.bmp", "./Monsters/snake6.bmp"},
};

// Frame k is cut from cell (column, row) of picture P`picture`.
struct MonsterCell {
    int8_t picture, column, row;
};

// Entry k cuts frame k. Picture 1, for example, gives frames 4, 5, 11 and 12, so frames from one
// picture need not be in sequence.
constexpr MonsterCell monster_cells[] = {
    {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0},
    {2, 0, 1}, {2, 1, 1}, {3, 0, 0}, {1, 0, 1}, {1, 1, 1}, {3, 1, 0}, {3, 0, 1}, {5, 0, 0},
    {5, 1, 0}, {5, 0, 1}, {4, 0, 1}, {4, 1, 1}, {4, 0, 0}, {4, 1, 0}, {6, 0, 1}, {6, 1, 1},
};
// The fly's cells differ from the others in its first four frames and its last three, and there
// are 25 of them, one more than the others have.
constexpr MonsterCell fly_cells[] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0},
    {2, 0, 1}, {2, 1, 1}, {3, 0, 0}, {1, 0, 1}, {1, 1, 1}, {3, 1, 0}, {3, 0, 1}, {5, 0, 0},
    {5, 1, 0}, {5, 0, 1}, {4, 0, 1}, {4, 1, 1}, {4, 0, 0}, {4, 1, 0}, {6, 1, 0}, {6, 0, 1},
    {6, 1, 1},
};

// Each row lists frame numbers played in order. A frame that repeats is held for that many steps,
// as in row 0, which shows frames 0 and 1 for four steps each.
constexpr AnimRow monster_rows[] = {
    {0, {0, 0, 0, 0, 1, 1, 1, 1, ROW_END}},
    {1, {2, 2, 2, 2, 3, 3, 3, 3, ROW_END}},
    {2, {4, 5, ROW_END}},
    {3, {6, 7, 8, 9, 10, ROW_END}},
    {4, {11, 12, ROW_END}},
    {5, {13, 14, ROW_END}},
    {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15, ROW_END}},
    {7, {18, 18, 19, 19, ROW_END}},
    {8, {20, 20, 21, 21, ROW_END}},
    {9, {22, 22, 22, 22, 23, 23, 23, 23, ROW_END}},
};
constexpr AnimRow fly_rows[] = {
    {0, {2, 1, 0, 1, ROW_END}},
    {1, {2, 2, 2, 2, 3, 3, 3, 3, ROW_END}},
    {2, {4, 5, ROW_END}},
    {3, {6, 7, 8, 9, 10, ROW_END}},
    {4, {11, 12, ROW_END}},
    {5, {13, 14, ROW_END}},
    {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15, ROW_END}},
    {7, {18, 18, 19, 19, ROW_END}},
    {8, {20, 20, 21, 21, ROW_END}},
    {9, {22, 23, 24, 23, ROW_END}},
};

// What each battle slot's Sprite holds: its frame slots, the frames cut and
// the rows stored (slot 3, always a spider that never chases, holds fewer).
struct SlotShape {
    int frame_slots, frames, rows;
};
// Indexed by slot - 1. Slot 3 cuts only frames 0 to 17 and stores rows 0 to 6, so rows 7 to 9,
// which use frames 18 and up, do not exist for it. Both shapes keep more frame slots than frames
// cut.
constexpr SlotShape slot_shapes[3] = {{24, 24, 10}, {27, 24, 10}, {27, 18, 7}};
constexpr SlotShape fly_slot_shapes[3] = {{25, 25, 10}, {25, 25, 10}, {27, 18, 7}};

// ---------------------------------------------------------------------------
// Statistics rows, some from the hero's base values at the room's set-up.

enum StatBase : uint8_t { FLAT, HERO_DEFENSE, HERO_MAGIC, HERO_MAGIC_DEFENSE };

struct StatRow {
    uint8_t melee_base;
    float melee;
    float defense;
    uint8_t magic_base;
    float magic_attack;
    float magic_defense;
    int32_t hp, extra, speed, exp, raw;
};

enum StatRowId : uint8_t { ROW_S, ROW_SB, ROW_S2, ROW_S2_STRONG, ROW_P, ROW_P3, ROW_F, ROW_N };
// stat_value adds a row's melee or magic value to the hero's base value named by its base field.
// Example: for S, magic attack is the hero's base magic defense plus 3, while its melee is 4 flat.
// P and P3 differ only in speed, 5 against 3.
constexpr StatRow stat_rows[] = {
    {FLAT, 4, 2, HERO_MAGIC_DEFENSE, 3, 2, 5, 5, 10, 50, 20},              // S: skeleton, slot 1
    {FLAT, 4, 2, HERO_MAGIC_DEFENSE, 5, 2, 12, 5, 10, 50, 20},             // SB: skeleton B, slot 1
    {FLAT, 4, 2, HERO_MAGIC_DEFENSE, 3, 2, 5, 5, 10, 50, 20},              // S2: a skeleton in slot 2
    {FLAT, 4, 2, HERO_MAGIC_DEFENSE, 5, 2, 5, 5, 10, 50, 20},              // S2 of rooms 17, 18, 28
    {HERO_DEFENSE, 3, 2, FLAT, 6, 2, 15, 5, 5, 50, 200},                   // P: spider, slots 1, 2
    {HERO_DEFENSE, 3, 2, FLAT, 6, 2, 15, 5, 3, 50, 200},                   // P3: spider, slot 3
    {HERO_DEFENSE, 3, 2, HERO_MAGIC_DEFENSE, 5, 2, 20, 5, 20, 100, 50},    // F: fly
    {HERO_DEFENSE, 3, 3, HERO_MAGIC, 2, 2, 35, 5, 5, 50, 200},             // N: snake
};

// The sounds a slot plays: on its throw or spit, its hit, its death, and a cry.
enum SlotSounds : uint8_t {
    SOUNDS_FIRE,         // firec, hit2, slice
    SOUNDS_SPRAY,        // spray, hit2, slice
    SOUNDS_ICE,          // ice, hit2, slice, the bat wings' cry
    SOUNDS_SNAKE,        // spray, hit, slice, the snake's cry
    SOUNDS_SNAKE_ROOM,   // spray, hit, slice
};

struct MonsterSlot {
    uint8_t kind;        // MountainMonsterKind
    uint8_t stats;       // StatRowId
    uint8_t sounds;      // SlotSounds
};

// A room's three slots, how many fight, and the lead monster's chase: its
// start, where slots 2 and 3 stand, the zone in which it chases the hero, how
// slowly; and where a successful escape puts the hero (y KEEP: y stays).
struct MonsterRoomRow {
    int8_t room;
    MonsterSlot slots[3];
    int8_t size;
    BattleSpot start, spot2, spot3;
    ChaseZone zone;
    int32_t divisor;
    float escape_x, escape_y;
};

constexpr MonsterSlot SKEL_S = {MOUNTAIN_SKELETON, ROW_S, SOUNDS_FIRE};
constexpr MonsterSlot SKEL_B = {MOUNTAIN_SKELETON_B, ROW_SB, SOUNDS_FIRE};
constexpr MonsterSlot FLY = {MOUNTAIN_FLY, ROW_F, SOUNDS_ICE};
constexpr MonsterSlot SNAKE_LEAD = {MOUNTAIN_SNAKE, ROW_N, SOUNDS_SNAKE};
// A slot-2 skeleton always plays the fire sounds, with the kind and stats it is given.
constexpr MonsterSlot skel_second(uint8_t kind, uint8_t stats)
{
    return {kind, stats, SOUNDS_FIRE};
}
// Sounds default to the spray set. Rooms 18, 20 and 28 give their slot-3 spider the fire set, and
// rooms 35 and 36 the snake-room set.
constexpr MonsterSlot spider(uint8_t stats, uint8_t sounds = SOUNDS_SPRAY)
{
    return {MOUNTAIN_SPIDER, stats, sounds};
}

// Marks a spot that is not used, for slots 2 and 3 in rooms with fewer fighters.
constexpr BattleSpot NO_SPOT = {0, 0};
constexpr ChaseZone JUNCTION_ZONE = {277, 472, 64, 240};
constexpr ChaseZone LOW_JUNCTION_ZONE = {277, 472, 175, 240};
constexpr ChaseZone NORTH_CAVE_ZONE = {80, 320, 51, 271};
constexpr ChaseZone SOUTH_CAVE_ZONE = {235, 504, 70, 270};
constexpr ChaseZone FLY_CAVE_ZONE = {112, 442, 75, 220};
constexpr ChaseZone LEDGE_CAVE_ZONE = {176, 404, 146, 182};

// In each row, size says how many slots fight, from 1 to 3. All three slots are still set up, with
// slot 3 always a P3 spider. The last two numbers are the escape x and y.
constexpr MonsterRoomRow monster_room_rows[] = {
    {3, {SKEL_S, spider(ROW_P), spider(ROW_P3)}, 3, {200, 130}, {250, 70}, {150, 70}, {100, 473, 100, 268}, 30, -30, 308.5f},
    {5, {SKEL_S, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 3, {240, 190}, {400, 110}, {400, 220}, {222, 500, 45, 277}, 30, 30, 160},
    {6, {SKEL_S, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 2, {350, 120}, {250, 120}, NO_SPOT, {100, 473, 0, 300}, 30, 300, 430},
    {7, {spider(ROW_P), spider(ROW_P), spider(ROW_P3)}, 3, {400, 180}, {250, 120}, {420, 70}, {100, 473, 0, 300}, 50, -10, 259},
    {8, {FLY, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 3, {180, 200}, {80, 105}, {120, 243}, NORTH_CAVE_ZONE, 20, 484, 30},
    {9, {FLY, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 3, {300, 200}, {240, 250}, {380, 250}, {228.5f, 492, 141, 276}, 20, 368, 30},
    {10, {FLY, FLY, spider(ROW_P3)}, 2, {300, 200}, {140, 250}, NO_SPOT, FLY_CAVE_ZONE, 20, 211, 30},
    {12, {SKEL_B, spider(ROW_P), spider(ROW_P3)}, 3, {300, 200}, {240, 130}, {400, 130}, {241, 472, 64, 240}, 30, 627, 307},
    {14, {SKEL_B, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, JUNCTION_ZONE, 30, -20, KEEP},
    {15, {SKEL_B, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, JUNCTION_ZONE, 30, -20, 178},
    {16, {SKEL_B, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, JUNCTION_ZONE, 30, -20, KEEP},
    {17, {FLY, skel_second(MOUNTAIN_SKELETON_B, ROW_S2_STRONG), spider(ROW_P3)}, 3, {340, 180}, {200, 80}, {380, 80}, NORTH_CAVE_ZONE, 20, 390, 500},
    {18, {SKEL_B, skel_second(MOUNTAIN_SKELETON, ROW_S2_STRONG), spider(ROW_P3, SOUNDS_FIRE)}, 2, {340, 100}, {400, 180}, NO_SPOT, SOUTH_CAVE_ZONE, 20, 342, 20},
    {19, {FLY, skel_second(MOUNTAIN_SKELETON_B, ROW_S2), spider(ROW_P3)}, 3, {340, 180}, {200, 80}, {380, 80}, NORTH_CAVE_ZONE, 20, 390, 500},
    {20, {SKEL_B, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3, SOUNDS_FIRE)}, 2, {340, 100}, {400, 180}, NO_SPOT, SOUTH_CAVE_ZONE, 20, 342, 20},
    {23, {FLY, spider(ROW_P), spider(ROW_P3)}, 1, {0, 200}, NO_SPOT, NO_SPOT, {0, 0, 146, 300}, 20, 436, KEEP},
    {25, {SKEL_S, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, LOW_JUNCTION_ZONE, 30, 700, KEEP},
    {26, {SKEL_S, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, LOW_JUNCTION_ZONE, 30, 700, KEEP},
    {27, {FLY, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 3, {340, 180}, {200, 80}, {380, 80}, NORTH_CAVE_ZONE, 20, 390, 500},
    {28, {SKEL_B, skel_second(MOUNTAIN_SKELETON, ROW_S2_STRONG), spider(ROW_P3, SOUNDS_FIRE)}, 2, {340, 100}, {400, 180}, NO_SPOT, SOUTH_CAVE_ZONE, 20, 342, 20},
    {29, {SKEL_S, spider(ROW_P), spider(ROW_P3)}, 1, {300, 170}, NO_SPOT, NO_SPOT, LOW_JUNCTION_ZONE, 30, 700, KEEP},
    {30, {FLY, skel_second(MOUNTAIN_SKELETON, ROW_S2), spider(ROW_P3)}, 3, {340, 180}, {200, 80}, {380, 80}, NORTH_CAVE_ZONE, 20, 390, 500},
    {31, {FLY, FLY, spider(ROW_P3)}, 2, {300, 200}, {290, 280}, NO_SPOT, FLY_CAVE_ZONE, 20, 322, 0},
    {35, {SNAKE_LEAD, spider(ROW_P, SOUNDS_SNAKE_ROOM), spider(ROW_P3, SOUNDS_SNAKE_ROOM)}, 1, {180, 170}, NO_SPOT, NO_SPOT, LEDGE_CAVE_ZONE, 50, 600, 148},
    {36, {SNAKE_LEAD, spider(ROW_P, SOUNDS_SNAKE_ROOM), spider(ROW_P3, SOUNDS_SNAKE_ROOM)}, 1, {300, 170}, NO_SPOT, NO_SPOT, LEDGE_CAVE_ZONE, 50, -10, 156},
};

// Room 23's zone runs between two of its moving limits.
constexpr int ROOM23_ZONE_FROM = 13, ROOM23_ZONE_TO = 12;

// Passed to encounter_chase_trigger as the distance of the lead monster's touch.
constexpr int32_t TOUCH_DISTANCE = 80;

const HeroActionValues hero_action_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, -5.0f, -33.0f,
};

// The throw of skeletons (thrown) and flies (falling from above).
struct ThrowValues {
    int32_t type;
    float offset_x, offset_y;
    int32_t divisor;
    float impact_dx, impact_dy;
};
// skeleton_throw is used by both skeleton kinds, fly_throw by the fly. Both use the shared window,
// contact, leap and target values below.
constexpr ThrowValues skeleton_throw = {THROW_TYPE_THROWN, -65, 10, 10, -100, 30};
constexpr ThrowValues fly_throw = {THROW_TYPE_FALLING, -35, -5, 10, -85, 300};
constexpr int32_t THROW_WINDOW_NEAR = 20, THROW_WINDOW_FAR = 50, THROW_CONTACT = 30;
constexpr float THROW_LEAP = 50, THROW_TARGET_DX = -30, THROW_TARGET_DY = -50;

constexpr int32_t SPIT_SPEED = 2, SPIT_DRIFT = 2, SPIT_GROWTH = 2;
// A spitter in slot 3 uses the larger hit distance, 38 instead of 30.
constexpr int32_t SPIT_HIT_DISTANCE = 30, SPIT_HIT_DISTANCE_SLOT_3 = 38;
constexpr int32_t SPIT_WINDOW_NEAR = 70, SPIT_WINDOW_FAR = 90;
constexpr float SPIT_LEAP = 50;

// ---------------------------------------------------------------------------
// Effect Sprites.

constexpr int fireball_b_rooms[] = {12, 14, 15, 16, 17, 18, 19, 20, 28};
// Only these rooms build a second fire pair. Slot 2, a skeleton in each of them, throws with it,
// so its throw does not share the lead's fireball.
constexpr int second_pair_rooms[] = {18, 20, 28};
constexpr int purple_spray_rooms[] = {35, 36};

constexpr FrameCut fireball_cuts[] = {
    {nullptr, 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0}, {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1}, {nullptr, 7, 2, 1},
};
// Row 0 plays the eight fireball frames backwards. Row 1 swings between frames 4 and 0 and back to
// 3.
constexpr AnimRow fireball_rows[] = {
    {0, {7, 6, 5, 4, 3, 2, 1, 0, ROW_END}},
    {1, {4, 3, 2, 1, 0, 1, 2, 3, ROW_END}},
};
constexpr FrameCut fire_cuts[] = {
    {nullptr, 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1}, {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
constexpr AnimRow fire_rows[] = {{0, {0, 1, 2, 3, 4, 5, ROW_END}}};
// Frame 14 of the ice and the spray gets no picture: it shows nothing.
constexpr FrameCut ice_cuts[] = {
    {"./Particles/ice.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0}, {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1}, {nullptr, 7, 2, 1},
    {nullptr, 8, 3, 1}, {nullptr, 9, 4, 1}, {nullptr, 10, 0, 2}, {nullptr, 11, 1, 2},
    {nullptr, 12, 2, 2}, {nullptr, 13, 3, 2},
};
constexpr FrameCut spray_cuts[] = {
    {nullptr, 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0}, {nullptr, 5, 5, 0}, {nullptr, 6, 0, 1}, {nullptr, 7, 1, 1},
    {nullptr, 8, 2, 1}, {nullptr, 9, 3, 1}, {nullptr, 10, 4, 1}, {nullptr, 11, 5, 1},
    {nullptr, 12, 0, 2}, {nullptr, 13, 1, 2},
};
// The ice and the spray share this row. They cut only frames 0 to 13, so step 14 shows the empty
// frame.
constexpr AnimRow fifteen_frames_row[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ROW_END}}};
// All four frames come from the picture's fourth row, in column order 1, 2, 3, 0.
constexpr FrameCut blue_particle_cuts[] = {
    {"./Particles/Blue_Particle.bmp", 0, 1, 3}, {nullptr, 1, 2, 3}, {nullptr, 2, 3, 3}, {nullptr, 3, 0, 3},
};
constexpr AnimRow blue_particle_rows[] = {{0, {0, 1, 2, 3, 2, 1, 1, 1, ROW_END}}};

// Makes a Sprite whose cuts all come from `picture`.
void effect_make(Sprite* sprite, const char* picture, int width, int height, int frame_slots, uint32_t attributes,
                 const FrameCut* cuts, int cut_count, const AnimRow* rows, int row_count, int ticks)
{
    // Destroys whatever the Sprite held first, so the same Sprite can be rebuilt on every room
    // set-up.
    sprite_destroy(sprite);
    build_sprite(sprite, width, height, frame_slots, attributes);
    build_picture_load(picture);
    build_frames(sprite, cuts, cut_count);
    build_rows(sprite, rows, row_count);
    sprite_set_anim_speed(sprite, ticks);
    sprite_set_animation(sprite, 0);
}

// b_pictures chooses only the file names; the size, cuts and rows are the same. Both Sprites stay
// hidden until a throw uses them.
void fire_pair_make(Sprite* fireball, Sprite* fire, bool b_pictures)
{
    effect_make(fireball, b_pictures ? "./Particles/fireballb.bmp" : "./Particles/fireball.bmp", 30, 22, 8,
                SEQUENCE_SPRITE, BUILD_TABLE(fireball_cuts), BUILD_TABLE(fireball_rows), 4);
    effect_make(fire, b_pictures ? "./Particles/fire2b.bmp" : "./Particles/fire2.bmp", 84, 88, 6, SEQUENCE_SPRITE,
                BUILD_TABLE(fire_cuts), BUILD_TABLE(fire_rows), 4);
    sprite_hide(fireball);
    sprite_hide(fire);
}

// The copy shares the ice's frames: it goes when they go.
void ice_free()
{
    sprite_destroy(&mountain_ice_sprite);
    // The copy is only zeroed, not destroyed, so its shared frames are freed just once, through
    // the ice Sprite.
    std::memset(&mountain_ice_sprite_copy, 0, sizeof mountain_ice_sprite_copy);
}

void effects_make(int room)
{
    // The first pair is rebuilt in every room, and the second pair only in its three rooms. In
    // other rooms the second pair is neither rebuilt nor drawn.
    fire_pair_make(&mountain_fireball_sprite, &mountain_fire_sprite, scene_room_in(room, fireball_b_rooms));
    if (scene_room_in(room, second_pair_rooms))
        fire_pair_make(&mountain_fireball_sprite_2, &mountain_fire_sprite_2, false);
    // Clears the copy before the ice is rebuilt, so the copy never refers to frames destroyed by
    // the rebuild.
    ice_free();
    mountain_sprite_remake({&mountain_ice_sprite, 61, 63, 15, SEQUENCE_SPRITE, BUILD_TABLE(ice_cuts),
                            BUILD_TABLE(fifteen_frames_row), 4, 0});
    sprite_hide(&mountain_ice_sprite);
    // The copy is taken after the hide, so it also starts hidden. As a member-wise copy it uses
    // the ice's frames, and the fly's throw uses it as the second Sprite.
    mountain_ice_sprite_copy = mountain_ice_sprite;
    effect_make(&mountain_spray_sprite,
                scene_room_in(room, purple_spray_rooms) ? "./Particles/Purple_Spray.bmp"
                                                        : "./Particles/Green_Spray.bmp",
                42, 36, 15, SEQUENCE_SPRITE, BUILD_TABLE(spray_cuts), BUILD_TABLE(fifteen_frames_row), 2);
    mountain_sprite_remake({&mountain_blue_particle_sprite, 44, 44, 4, SPRITE_SEQUENCE, BUILD_TABLE(blue_particle_cuts),
                            BUILD_TABLE(blue_particle_rows), 4, 0});
}

// ---------------------------------------------------------------------------
// Sounds.

struct SoundSet {
    int32_t* attack;
    int32_t* hit;
    int32_t* cry;        // null: the record keeps its cry
};

// SOUNDS_SPRAY falls to the default: spray and hit2.
SoundSet sound_set(uint8_t sounds)
{
    switch (sounds) {
    case SOUNDS_FIRE:
        return {&snd_mountain_firec, &snd_mountain_hit2, nullptr};
    case SOUNDS_ICE:
        return {&snd_mountain_ice, &snd_mountain_hit2, &snd_bat_wings};
    case SOUNDS_SNAKE:
        return {&snd_mountain_spray, &snd_mountain_hit, &snd_mountain_snake};
    case SOUNDS_SNAKE_ROOM:
        return {&snd_mountain_spray, &snd_mountain_hit, nullptr};
    default:
        return {&snd_mountain_spray, &snd_mountain_hit2, nullptr};
    }
}

constexpr int spray_volume_rooms[] = {3, 5, 6, 7, 12, 14, 15, 16, 23, 25, 26, 29, 35, 36};

// The slots' sound ids, and the volumes and rates of the sounds they play.
void sounds_give(const MonsterRoomRow& row)
{
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        const SoundSet set = sound_set(row.slots[slot].sounds);
        int32_t* sounds = room_monsters[slot].monster_sounds;
        // These read the sound ids as they are at set-up time. Every slot gets slice as its death
        // sound.
        sounds[MONSTER_SOUND_SPIT] = *set.attack;
        sounds[MONSTER_SOUND_HIT] = *set.hit;
        sounds[MONSTER_SOUND_DEATH] = snd_mountain_slice;
        // With no cry in the set, the record keeps the cry it already had.
        if (set.cry)
            sounds[MONSTER_SOUND_CRY] = *set.cry;
    }
    // Only the lead slot's set decides the volumes and rates below. Sets used only by slots 2 and
    // 3 do not change them.
    const uint8_t lead = row.slots[0].sounds;
    if (lead == SOUNDS_ICE) {
        sound_set_frequency(snd_mountain_ice, 4000);
        sound_set_volume(snd_mountain_ice, 50);
    }
    if (lead == SOUNDS_FIRE)
        sound_set_volume(snd_mountain_firec, 100);
    sound_set_frequency(snd_mountain_slice, 4000);
    sound_set_volume(snd_mountain_slice, 70);
    // A snake lead sets the volume of hit, and every other lead the volume of hit2. Whichever one
    // is not set keeps its previous volume.
    if (lead == SOUNDS_SNAKE)
        sound_set_volume(snd_mountain_hit, 70);
    else
        sound_set_volume(snd_mountain_hit2, 70);
    // Rooms outside this list leave the spray at its previous volume.
    if (scene_room_in(row.room, spray_volume_rooms))
        sound_set_volume(snd_mountain_spray, 50);
}

// ---------------------------------------------------------------------------

const MonsterRoomRow* row_of(int room)
{
    // A linear search of the table. A room that is not listed gets null, and setup and frame then
    // do nothing.
    for (const MonsterRoomRow& row : monster_room_rows)
        if (row.room == room)
            return &row;
    return nullptr;
}

// Example: base HERO_DEFENSE with add 3 and a hero base defense of 10 gives 13. FLAT, or any other
// value, returns add alone.
float stat_value(uint8_t base, float add)
{
    switch (base) {
    case HERO_DEFENSE:
        return hero_state.base_defense + add;
    case HERO_MAGIC:
        return hero_state.base_magic + add;
    case HERO_MAGIC_DEFENSE:
        return hero_state.base_magic_defense + add;
    default:
        return add;
    }
}

void slot_setup(const MonsterRoomRow& row, int slot)
{
    const MonsterSlot& config = row.slots[slot];
    Sprite* sprite = &room_monster_sprites[slot];
    MonsterRecord* record = &room_monsters[slot];
    // The slot is 1-based here, to pick the slot shape; slot 3 gets the smaller shape.
    mountain_monster_sprite_make(sprite, config.kind, slot + 1);
    const StatRow& stats = stat_rows[config.stats];
    monster_setup(record, sprite, stat_value(stats.melee_base, stats.melee), stats.defense,
                  stat_value(stats.magic_base, stats.magic_attack), stats.magic_defense, stats.hp, stats.extra,
                  stats.speed, stats.exp, stats.raw);
    // Only the snake makes a poison monster; all the others are plain.
    record->kind = config.kind == MOUNTAIN_SNAKE ? MONSTER_KIND_POISON : MONSTER_KIND_PLAIN;
}

MonsterRecord* fighting_slot(const MonsterRoomRow& row, int slot)
{
    // slot is 1-based. Example: in room 6 (size 2), slot 2 gives room_monsters[1] and slot 3 gives
    // null, so the chase takes no third monster.
    return slot <= row.size ? &room_monsters[slot - 1] : nullptr;
}

void monster_draw(int slot)
{
    sprite_draw(&room_monster_sprites[slot - 1], back_surface);
}

// Out of battle: the lead monster creeps towards the hero within its zone.
void monsters_wait(const MonsterRoomRow& row)
{
    // Once the lead is dead the room stays quiet: no chase, and no drawing or animation of any
    // slot.
    if (room_monsters[0].hp <= 0)
        return;
    mountain_spray_sprite.x = room_monster_sprites[0].x;
    mountain_spray_sprite.y = room_monster_sprites[0].y;
    battle_record.battle_actor_done = 0;
    // These are set on every waiting frame, so a battle always starts with the room's full count
    // alive and the first slot targeted.
    battle_record.monsters_alive = row.size;
    battle_record.battle_monster_count = row.size;
    hero_state.battle_target = 1;

    BattleSpot start = row.start;
    ChaseZone zone = row.zone;
    // In room 23 the lead starts at room23_chase_x, and the zone's x bounds are taken from entries
    // 13 and 12 of room23_limits. Its y bounds still come from the table.
    if (row.room == 23) {
        start.x = float(room23_chase_x);
        zone.x_min = room23_limits[ROOM23_ZONE_FROM];
        zone.x_max = room23_limits[ROOM23_ZONE_TO];
    }
    encounter_chase_trigger(&room_monsters[0], fighting_slot(row, 2), fighting_slot(row, 3), &hero_state,
                            &battle_record, start, row.spot2, row.spot3, TOUCH_DISTANCE, monster_battle_spots[0],
                            monster_battle_spots[1], monster_battle_spots[2], zone, row.divisor);
    // Only the fighting slots, 1 to size, animate and are drawn.
    for (int slot = 1; slot <= row.size; ++slot) {
        sprite_animate(&room_monster_sprites[slot - 1]);
        monster_draw(slot);
    }
}

// The form battle_escape_close and battle_victory_pay take: all three records, whatever the room's
// size.
MonsterRecord* const all_slots[BATTLE_SLOT_COUNT] = {&room_monsters[0], &room_monsters[1], &room_monsters[2]};

// All three slots every frame, whatever the room's size; a living monster
// just animates.
void battle_deaths()
{
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        Sprite* sprite = &room_monster_sprites[slot];
        // A slot with hp of 0 or less takes a step of its death each frame, passing its 1-based
        // slot number.
        if (room_monsters[slot].hp > 0)
            sprite_animate(sprite);
        else
            battle_death_step(&battle_record, &room_monsters[slot], sprite, slot + 1, &battle_done_sprite);
    }
}

void effects_draw(int room)
{
    // The blue particle is the only effect animated here. The others are drawn as they stand, and
    // the fire and the ice are scaled.
    sprite_animate(&mountain_blue_particle_sprite);
    sprite_draw_scaled(&mountain_blue_particle_sprite, 100, 100, back_surface);
    sprite_draw(&mountain_fireball_sprite, back_surface);
    sprite_draw_scaled(&mountain_fire_sprite, 70, 88, back_surface);
    if (scene_room_in(room, second_pair_rooms)) {
        sprite_draw(&mountain_fireball_sprite_2, back_surface);
        sprite_draw_scaled(&mountain_fire_sprite_2, 70, 88, back_surface);
    }
    sprite_draw_scaled(&mountain_ice_sprite, 100, 100, back_surface);
    sprite_draw_scaled(&mountain_ice_sprite_copy, 100, 100, back_surface);
}

// The fighters back to front: the monsters on the target's row and above it
// under the hero, those below it over him.
void battle_draw(const MonsterRoomRow& row)
{
    // Trace for target 2: slot 2, then the hero and the effects, then slot 1, and slot 3 if the
    // room has three. For target 3, all the monsters are drawn under the hero. Slot 2 is always
    // drawn under him.
    const int target = hero_state.battle_target;
    if (row.size >= 2)
        monster_draw(2);
    if (target == 1 || target == 3)
        monster_draw(1);
    if (target == 3 && row.size == 3)
        monster_draw(3);
    // With an item queued, the hero is drawn before battle_hero_actions, so the item's drawing
    // lies over him. Otherwise he is drawn over his actions.
    if (battle_item_queued(&hero_state))
        sprite_draw(hero_state.battle_sprite, back_surface);
    battle_hero_actions(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                        &hero_action_values);
    if (!battle_item_queued(&hero_state))
        sprite_draw(hero_state.battle_sprite, back_surface);
    effects_draw(row.room);
    if (target == 2)
        monster_draw(1);
    if ((target == 1 || target == 2) && row.size == 3)
        monster_draw(3);
    battle_cursors_draw(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                        &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
}

void monster_turn_run(const MonsterRoomRow& row, int slot)
{
    MonsterRecord* monster = &room_monsters[slot - 1];
    // The slot's battle spot is where a throw or spit returns the monster to.
    const float home_x = monster_battle_spots[slot - 1].x;
    const float home_y = monster_battle_spots[slot - 1].y;
    // True only for slot 2 in rooms 18, 20 and 28, which switches its throw to the second fire
    // pair.
    const bool second_pair = slot == 2 && scene_room_in(row.room, second_pair_rooms);
    switch (row.slots[slot - 1].kind) {
    case MOUNTAIN_SKELETON:
    case MOUNTAIN_SKELETON_B:
        monster_attack_throw(monster, &hero_state, &battle_record, skeleton_throw.type,
                             second_pair ? &mountain_fireball_sprite_2 : &mountain_fireball_sprite,
                             &mountain_blue_particle_sprite, second_pair ? &mountain_fire_sprite_2 : &mountain_fire_sprite,
                             skeleton_throw.offset_x, skeleton_throw.offset_y, skeleton_throw.divisor,
                             skeleton_throw.impact_dx, skeleton_throw.impact_dy, THROW_WINDOW_NEAR, THROW_WINDOW_FAR,
                             home_x, home_y, THROW_CONTACT, THROW_LEAP, THROW_TARGET_DX, THROW_TARGET_DY);
        break;
    case MOUNTAIN_FLY:
        // A fly drops the ice from above, with the ice copy as the second Sprite. It uses the same
        // windows and leap as the skeleton.
        monster_attack_throw(monster, &hero_state, &battle_record, fly_throw.type, &mountain_ice_sprite,
                             &mountain_blue_particle_sprite, &mountain_ice_sprite_copy, fly_throw.offset_x,
                             fly_throw.offset_y, fly_throw.divisor, fly_throw.impact_dx, fly_throw.impact_dy,
                             THROW_WINDOW_NEAR, THROW_WINDOW_FAR, home_x, home_y, THROW_CONTACT, THROW_LEAP,
                             THROW_TARGET_DX, THROW_TARGET_DY);
        break;
    // Spiders and the snake spit the spray; only the hit distance depends on the slot.
    default:
        monster_attack_spit(monster, &hero_state, &battle_record, &mountain_spray_sprite,
                            &mountain_blue_particle_sprite, SPIT_SPEED, SPIT_DRIFT, SPIT_GROWTH,
                            slot == 3 ? SPIT_HIT_DISTANCE_SLOT_3 : SPIT_HIT_DISTANCE, SPIT_WINDOW_NEAR,
                            SPIT_WINDOW_FAR, home_x, home_y, SPIT_LEAP);
        break;
    }
}

void battle_monster_turn(const MonsterRoomRow& row)
{
    // battle_turn is 1-based. Any turn outside 1 to 3 leaves the monsters idle.
    const int slot = battle_record.battle_turn;
    if (slot < 1 || slot > BATTLE_SLOT_COUNT)
        return;
    // A dead monster's turn is marked done at once, so the turn can move past it.
    if (room_monsters[slot - 1].hp <= 0) {
        battle_record.battle_actor_done = 1;
        return;
    }
    // Waits until the intro banner is over. A slot past the room's size never acts.
    if (!battle_record.intro_banner && !battle_record.battle_actor_done && slot <= row.size)
        monster_turn_run(row, slot);
}

// A successful escape: the monsters counted dead are paid, and the hero is
// put beyond one of the room's exits.
void battle_escape(const MonsterRoomRow& row)
{
    // counted_dead is zeroed after the escape closes, so monsters counted by this battle are not
    // counted again in the next one.
    battle_escape_close(&hero_state, &battle_record, all_slots);
    battle_record.battle_actor_done = 0;
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    hero_state.escape_chosen = 0;
    Sprite* field = hero_state.field_sprite;
    field->x = row.escape_x;
    // KEEP leaves y as it was, so the hero keeps his height as he is moved past the exit's x.
    if (row.escape_y != KEEP)
        field->y = row.escape_y;
}

// One battle frame in the order of the battle driver.
bool battle_frame(const MonsterRoomRow& row)
{
    // Payment and turn advance are checked at the start of the frame, before this frame's deaths
    // and the monster's turn change the counts.
    if (battle_record.monsters_alive == 0 && hero_state.command_phase)
        battle_victory_pay(&hero_state, &battle_record, all_slots);
    if (battle_record.battle_actor_done && hero_state.command_phase)
        battle_turn_advance(&hero_state, &battle_record, &poison_icon_sprite);
    battle_deaths();
    battle_draw(row);
    battle_monster_turn(row);
    // An escape closes only once the actor has finished. The true result tells
    // mountain_monsters_frame's caller that the hero has left the battle.
    if (hero_state.escape_chosen && battle_record.battle_actor_done) {
        battle_escape(row);
        return true;
    }
    return false;
}

} // namespace

void mountain_battle_close()
{
    battle_close(&hero_state, &battle_record);
    // Cleared after battle_close, so the next waiting frame starts with no actor done.
    battle_record.battle_actor_done = 0;
}

void mountain_monster_sprite_make(Sprite* sprite, int kind, int slot)
{
    const bool fly = kind == MOUNTAIN_FLY;
    // slot is 1-based and picks the shape, while kind picks both the pictures and, for the fly,
    // its own cells and rows.
    const SlotShape& shape = (fly ? fly_slot_shapes : slot_shapes)[slot - 1];
    const MonsterCell* cells = fly ? fly_cells : monster_cells;
    sprite_destroy(sprite);
    build_sprite(sprite, 113, 72, shape.frame_slots, SEQUENCE_SPRITE);
    // One load per picture, cutting every frame it holds.
    for (int picture = 0; picture < MONSTER_PICTURES; ++picture) {
        // All seven pictures are loaded and unloaded, even one that gives no frame to a small
        // slot-3 shape.
        build_picture_load(monster_pictures[kind][picture]);
        for (int frame = 0; frame < shape.frames; ++frame)
            if (cells[frame].picture == picture)
                sprite_load_frame(sprite, &shared_bitmap_file, frame, cells[frame].column, cells[frame].row, 0);
        bitmap_file_unload(&shared_bitmap_file);
    }
    // Only shape.rows rows are stored, so slot 3 gets rows 0 to 6.
    build_rows(sprite, fly ? fly_rows : monster_rows, shape.rows);
    sprite_set_anim_speed(sprite, 4);
    sprite_set_animation(sprite, 0);
}

void mountain_monsters_setup(int room)
{
    const MonsterRoomRow* row = row_of(room);
    if (!row)
        return;
    effects_make(room);
    sounds_give(*row);
    // All three slots are built and given stats, even when the room's size is smaller.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        slot_setup(*row, slot);
}

bool mountain_monsters_frame(int room)
{
    const MonsterRoomRow* row = row_of(room);
    if (!row)
        return false;
    // While a battle is active the chase does not run. Only battle_frame can return true.
    if (battle_record.battle_active)
        return battle_frame(*row);
    monsters_wait(*row);
    return false;
}

void mountain_monsters_free()
{
    // ice_free clears the copy, so it is not destroyed a second time. Every other Sprite is
    // destroyed, including the second fire pair in rooms that never built it.
    ice_free();
    for (Sprite& sprite : room_monster_sprites)
        sprite_destroy(&sprite);
    for (Sprite* sprite : {&mountain_spray_sprite, &mountain_blue_particle_sprite, &mountain_fireball_sprite,
                           &mountain_fire_sprite, &mountain_fireball_sprite_2, &mountain_fire_sprite_2})
        sprite_destroy(sprite);
}
