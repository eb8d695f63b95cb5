// Stand-ins until the skills are built: a chosen skill gives up the hero's
// action at once, so a battle never waits on a skill that does nothing.
#include "battle/skill_attacks.h"

#include "battle/battle_hero_turn.h"
#include "hero/hero_state.h"

static void skill_stand_in(const HeroTurn* turn, uint8_t* chosen)
{
    *chosen = 0;
    battle_hero_action_end(turn);
}

void skill_fast_strike(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_FAST_STRIKE]);
}

void skill_shadows_strike(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_SHADOWS_STRIKE]);
}

void skill_double_strike(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_DOUBLE_STRIKE]);
}

void skill_twirl_throw(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_TWIRL_THROW]);
}

void skill_moon_blade(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_MOON_BLADE]);
}

void skill_blade_throw(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->skill_chosen[CHOSEN_BLADE_THROW]);
}

void skill_air_strike(const HeroTurn* turn)
{
    skill_stand_in(turn, &turn->hero->air_strike_chosen);
}
