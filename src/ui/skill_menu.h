// The skill menu: the learned skills, the combinations and the magics on four
// pages. On the field it only shows them; on the hero's turn in a battle a
// cursor picks an entry and A chooses it for the battle: the MP is paid, the
// entry's chosen byte set, its use counter advanced and the menu closed.
#pragma once

#include <cstdint>

#include "hero/hero_state.h"

// Pages.
enum SkillMenuPage : int32_t {
    SKILL_PAGE_SKILLS = 0,
    SKILL_PAGE_SKILLS_2 = 1,
    SKILL_PAGE_COMBOS = 2,
    SKILL_PAGE_MAGIC = 3,
    SKILL_PAGE_COUNT = 4,
};

// The chosen bytes that are not skill_chosen entries.
constexpr int CHOSEN_BYTE_AIR_STRIKE = -1;   // air_strike_chosen
constexpr int CHOSEN_BYTE_ESCAPE = -2;       // escape_chosen

// What choosing a skill in battle does, by skill index.
struct SkillMenuRow {
    const char* name;
    int chosen;                  // SkillChosen byte set, or CHOSEN_BYTE_AIR_STRIKE / CHOSEN_BYTE_ESCAPE
    int mp_cost;                 // paid when the skill is chosen from the menu
    int32_t uses_below;          // choosing it advances the counter while below this; 0: the battle does
    int32_t combo_uses_below;    // as one half of a combination; 0: never; -1: no limit
};

constexpr SkillMenuRow skill_menu_rows[SKILL_COUNT] = {
    {skill_table[SKILL_AIR_STRIKE].name,     CHOSEN_BYTE_AIR_STRIKE, 3, 250, -1},
    {skill_table[SKILL_ESCAPE].name,         CHOSEN_BYTE_ESCAPE,     0, 0,   0},
    {skill_table[SKILL_BLADE_THROW].name,    CHOSEN_BLADE_THROW,     6, 0,   0},
    {skill_table[SKILL_MOON_BLADE].name,     CHOSEN_MOON_BLADE,      8, 252, 251},
    {skill_table[SKILL_TWIRL_THROW].name,    CHOSEN_TWIRL_THROW,     3, 102, 101},
    {skill_table[SKILL_DOUBLE_STRIKE].name,  CHOSEN_DOUBLE_STRIKE,   8, 252, 251},
    {skill_table[SKILL_SHADOWS_STRIKE].name, CHOSEN_SHADOWS_STRIKE,  5, 181, 181},
    {skill_table[SKILL_FAST_STRIKE].name,    CHOSEN_FAST_STRIKE,     7, 252, 251},
};

// The magics: cost, and the counter advanced while below 250.
constexpr int THUNDER_MP_COST = 3;
constexpr int WATER_MP_COST = 6;
constexpr int32_t MAGIC_USES_BELOW = 250;

extern int32_t skill_menu_page;                       // SkillMenuPage; back to the first on every opening
extern int32_t skill_menu_cursor[SKILL_PAGE_COUNT];   // battle cursor per page, from 1; 0 right after a choice

// The chosen byte of a skill, by skill index.
uint8_t* skill_chosen_byte(HeroState* hero, int skill);

// One frame of the menu. Keys W, D, 1, Left, Right and A from key_state.
void skill_menu(HeroState* hero);

// The first page and every page's cursor on its first entry, as the program
// starts them.
void skill_menu_reset();
