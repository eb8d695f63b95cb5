// Stand-ins until the spells and combinations are built: a chosen spell or
// combination gives up the hero's action at once, so a battle never waits on
// something that does nothing.
#include "battle/battle_magic.h"

#include <cstring>

#include "battle/battle_hero_turn.h"
#include "hero/hero_state.h"

void magic_water(const HeroTurn* turn)
{
    turn->hero->water_chosen = 0;
    battle_hero_action_end(turn);
}

void magic_thunder(const HeroTurn* turn)
{
    turn->hero->thunder_chosen = 0;
    battle_hero_action_end(turn);
}

void combo_start(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    for (uint8_t chosen : hero->combo_chosen)
        if (chosen) {
            std::memset(hero->combo_chosen, 0, sizeof hero->combo_chosen);
            battle_hero_action_end(turn);
            return;
        }
}

void combo_chain(const HeroTurn*)
{
}
