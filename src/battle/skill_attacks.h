// The hero's seven battle skills. Each runs one frame of its skill while its
// chosen flag is set, keeps its own state across frames and ends the hero's
// action with battle_hero_action_end. The hero's side calls them in the
// order Fast, Shadows, Double, Twirl, Moon, Blade, Air Strike.
#pragma once

struct HeroTurn;

void skill_fast_strike(const HeroTurn* turn);       // skill_chosen[CHOSEN_FAST_STRIKE]
void skill_shadows_strike(const HeroTurn* turn);    // skill_chosen[CHOSEN_SHADOWS_STRIKE]
void skill_double_strike(const HeroTurn* turn);     // skill_chosen[CHOSEN_DOUBLE_STRIKE]
void skill_twirl_throw(const HeroTurn* turn);       // skill_chosen[CHOSEN_TWIRL_THROW]
void skill_moon_blade(const HeroTurn* turn);        // skill_chosen[CHOSEN_MOON_BLADE]
void skill_blade_throw(const HeroTurn* turn);       // skill_chosen[CHOSEN_BLADE_THROW]
void skill_air_strike(const HeroTurn* turn);        // air_strike_chosen
