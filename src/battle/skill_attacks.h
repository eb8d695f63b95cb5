// The hero's seven battle skills. Each runs one frame of its skill while its
// chosen flag is set, keeps its own state across frames and ends the hero's
// action with battle_hero_action_end. The hero's side calls them in the
// order Fast, Shadows, Double, Twirl, Moon, Blade, Air Strike.
#pragma once

#include <cstdint>

struct HeroTurn;
struct HeroState;
struct MonsterRecord;

void skill_fast_strike(const HeroTurn* turn);       // skill_chosen[CHOSEN_FAST_STRIKE]
void skill_shadows_strike(const HeroTurn* turn);    // skill_chosen[CHOSEN_SHADOWS_STRIKE]
void skill_double_strike(const HeroTurn* turn);     // skill_chosen[CHOSEN_DOUBLE_STRIKE]
void skill_twirl_throw(const HeroTurn* turn);       // skill_chosen[CHOSEN_TWIRL_THROW]
void skill_moon_blade(const HeroTurn* turn);        // skill_chosen[CHOSEN_MOON_BLADE]
void skill_blade_throw(const HeroTurn* turn);       // skill_chosen[CHOSEN_BLADE_THROW]
void skill_air_strike(const HeroTurn* turn);        // air_strike_chosen

// Releases what a skill cut off in the middle still holds (its effect
// Sprites and sound copies) and forgets it; for leaving the game during a
// battle, while the sound slots are still loaded.
void skill_attacks_release();

// The level (1 to 3) that a use counter gives: 2 from `level2_from` uses, 3
// from `level3_from`. The skills and both spells have their own bands.
int skill_level(int32_t uses, int32_t level2_from, int32_t level3_from);
// The level of a skill (SkillIndex) from the hero's use counter.
int skill_level_of(const HeroState* hero, int skill);
// A skill's strength bonus at a level (SkillIndex; 0 for Escape).
int skill_bonus(int skill, int level);
// Takes whole points off a monster, as the skills' and Thunder's blows do:
// hp := trunc(hp - points), and below 1 it is 0. Nothing happens unless the
// points are above 0.
void monster_wound(MonsterRecord* monster, float points);
