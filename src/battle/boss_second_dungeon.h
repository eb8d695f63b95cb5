// The water dungeon's two bosses: the cyclops of the hall and the Omniclops.
// Each turn the boss picks an attack at random, winds up for a second with
// the dodge window open, plays the attack with effect Sprites of its own and
// ends the turn. The battle driver calls them for slot 1 as it calls
// monster_attack_standard; they use only the first three arguments.
#pragma once

struct BattleRecord;
struct HeroState;
struct MonsterRecord;

// The boss Sprite's rows these routines select besides the common ones.
constexpr int SECOND_BOSS_ROW_HORNS = 4;
constexpr int SECOND_BOSS_ROW_EYE = 5;

// Horn volley, eye blast, charge or water ray (the heal).
void boss_attack_cyclops(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float approach_speed,
                         float dodge_distance, const char* effect_picture);
// The cyclops's four attacks in larger forms, and the sequence strike.
void boss_attack_omniclops(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float approach_speed,
                           float dodge_distance, const char* effect_picture);

// Forgets a boss turn cut off in the middle (the hero fell), releasing its
// Sprites. Every battle start calls it.
void boss_second_dungeon_clear();
