// Small rules every part of the battle shares: sounds that start only when
// silent, animation rows that restart only when changed, the slots' spots and
// the distances the routines measure.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

struct Sprite;

// Battle rows of the hero's battle Sprite.
enum HeroBattleRow : int {
    HERO_BATTLE_ROW_STRIKE_1 = 0,
    HERO_BATTLE_ROW_STAND = 1,
    HERO_BATTLE_ROW_STRIKE_2 = 2,
    HERO_BATTLE_ROW_RUN = 3,        // run and jump; moves on frame 12
    HERO_BATTLE_ROW_STANCE = 4,
    HERO_BATTLE_ROW_HURT = 10,
    HERO_BATTLE_ROW_DEATH = 12,
};
constexpr int HERO_BATTLE_FRAME_MOVE = 12;    // the frame of the run row on which the hero moves
constexpr float HERO_BATTLE_ANIM_MS = 50.0f;  // the battle Sprite steps on the shared timer

// Battle rows of a monster Sprite.
enum MonsterRow : int {
    MONSTER_ROW_IDLE = 0,
    MONSTER_ROW_CAST = 1,
    MONSTER_ROW_HURT = 2,
    MONSTER_ROW_DEATH = 3,
    MONSTER_ROW_POUNCE_CONTACT = 4,
    MONSTER_ROW_MELEE = 5,
    MONSTER_ROW_GUARD = 6,
    MONSTER_ROW_CREEP_LEFT = 7,
    MONSTER_ROW_WALK_RIGHT = 8,
    MONSTER_ROW_WALK_LEFT = 9,
    MONSTER_ROW_SPECIAL = 11,
    MONSTER_ROW_PATROL_IDLE = 12,
};

// Plays a sound unless it is playing; a slot without a sound is left alone.
void battle_sound_start(int32_t id);
// Selects an animation row unless it is the one selected, so a row that stays
// selected over many calls plays on.
void battle_sprite_row(Sprite* sprite, int row);
// The spot of monster slot 1, 2 or 3 in battle; slot 1's for any other value.
BattleSpot battle_slot_spot(int slot);
// Puts a Sprite on a spot.
void battle_sprite_place(Sprite* sprite, BattleSpot spot);
// The centre of a Sprite: its corner plus half its size in whole pixels.
float battle_centre_x(const Sprite* sprite);
float battle_centre_y(const Sprite* sprite);
// The distance in whole pixels: both differences truncated, the root truncated.
int battle_whole_distance(float dx, float dy);
// Moves a Sprite `step` pixels toward (x, y); nothing when it stands there.
void battle_sprite_step_toward(Sprite* sprite, float x, float y, float step);
// The record of battle slot 1, 2 or 3 among the three given; null otherwise.
MonsterRecord* battle_slot_record(MonsterRecord* const slots[BATTLE_SLOT_COUNT], int slot);
