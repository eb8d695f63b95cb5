// The monsters' turns in battle. Each routine runs one frame of the turn of
// the monster whose slot is in battle_turn, as a small state machine: it
// moves and animates the monster, shows its attack, opens and closes the
// hero's dodge window, hurts the hero and at the end hands the turn back
// (battle_actor_done 1, battle_turn -1).
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

struct HeroState;
struct Sprite;

// A monster's turn as the battle driver calls it: the monster, the hero, the
// battle, the approach speed and dodge distance of the room, and the slot's
// effect picture.
using MonsterTurnRoutine = void (*)(MonsterRecord* monster, HeroState* hero, BattleRecord* battle,
                                    float approach_speed, float dodge_distance, const char* effect_picture);

// Game ints of a monster Sprite that keep monster_attack_laser's turn.
constexpr int MONSTER_INT_LASER_WAIT = 0;    // paced calls waited
constexpr int MONSTER_INT_LASER_PHASE = 1;   // melee: 0 approach, 1 strike, 2 return, 3 finish
constexpr int MONSTER_INT_LASER_HIT = 2;     // melee: the blow has fallen
// Game int of the laser Sprite: the laser is shown.
constexpr int LASER_INT_SHOWN = 0;

// monster_attack_throw's types.
constexpr int THROW_TYPE_THROWN = 1;
constexpr int THROW_TYPE_FALLING = 3;

// The ordinary monster: after a 1000 ms wait a walk-up melee, or one turn in
// three (when stream_running[0] is set) the charged special along the
// projectile streams. Its hit, projectile and burst effects are cut from
// `effect_picture`.
void monster_attack_standard(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float approach_speed,
                             float dodge_distance, const char* effect_picture);

// The zombies: a laser drawn stretched to laser_width x laser_height at
// (laser_x, laser_y), or a walk-up melee. `laser` and `hit_effect` are the
// caller's Sprites.
void monster_attack_laser(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* laser,
                          Sprite* hit_effect, float laser_x, float laser_y, float laser_width, float laser_height);

// The snakes: a growing spit or a pounce. `spit` and `hit_effect` are the
// caller's Sprites; home is the slot's spot.
void monster_attack_spit(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* spit,
                         Sprite* hit_effect, int32_t spit_speed, int32_t spit_drift, int32_t spit_growth,
                         int32_t hit_distance, int32_t window_near, int32_t window_far, float home_x, float home_y,
                         float leap_distance);

// The mountain's monsters: a thrown (type 1) or falling (type 3) projectile,
// or a pounce. `projectile`, `hit_effect` and `impact` (may be null) are the
// caller's Sprites.
void monster_attack_throw(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, int32_t type,
                          Sprite* projectile, Sprite* hit_effect, Sprite* impact, float offset_x, float offset_y,
                          int32_t divisor, float impact_dx, float impact_dy, int32_t window_near,
                          int32_t window_far, float home_x, float home_y, int32_t contact_distance,
                          float leap_distance, float target_dx, float target_dy);

// Shared with the bosses' routines.
// Whether a paced routine moves on this frame: the hero's battle Sprite shows
// one of its pacing frames.
bool monster_turn_paced(const HeroState* hero);
// A hit on the hero: attack minus the defense comes off hp when above 0 and
// the hero is not dodging; hp never stays below 0. Answers the difference,
// applied or not. The melee and magic hits pit the monster's attack against
// the hero's defense and magic defense.
float monster_hit(HeroState* hero, float attack, float defense);
float monster_hit_melee(const MonsterRecord* monster, HeroState* hero);
float monster_hit_magic(const MonsterRecord* monster, HeroState* hero);
// The hero shows his hurt row, unless he is dodging.
void monster_hero_hurt(HeroState* hero);
// The end every turn shares: the turn is handed back, the monster idles, the
// hero stands and the dodge window closes.
void monster_turn_end(MonsterRecord* monster, HeroState* hero, BattleRecord* battle);

// Forgets every monster turn in progress: the records' turn_started and the
// routines' own state, releasing what a cut-off turn still holds (effect
// Sprites, sound replicas). The hero's side calls it at every battle start; a
// scene that leaves in the middle of a battle may call it too.
void monster_turns_clear(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3);
