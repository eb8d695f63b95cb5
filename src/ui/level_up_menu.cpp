#include "ui/level_up_menu.h"

#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "ui/menu_common.h"

uint8_t level_up_choice;
uint8_t level_up_stat_chosen[LEVEL_UP_STAT_COUNT];

static const MenuLine title_line = {30, 35, "LEVEL UP"};

static const MenuLine choice_lines[] = {
    {30, 65, "1: Increase Strength by 1 Point"},
    {30, 80, "2: Increase Defense by 1 Point"},
    {30, 95, "3: Increase Magic by 1 Point"},
    {30, 110, "4: Increase Magic Defense "},
    {30, 125, "    by 1 Point"},
    {30, 140, "5: Increase Speed by 1 Point"},
};

// The result shown after a choice, by LevelUpStat; a second line where the
// first does not hold it all.
struct ResultLines {
    MenuLine first;
    MenuLine second;
};

static const ResultLines result_lines[LEVEL_UP_STAT_COUNT] = {
    {{30, 65, "Strength increased by 1 Point."}, {0, 0, nullptr}},
    {{30, 65, "Defense increased by 1 Point."}, {0, 0, nullptr}},
    {{30, 65, "Magic increased by 1 Point."}, {0, 0, nullptr}},
    {{30, 65, "Magic Defense increased"}, {30, 80, "by 1 Point."}},
    {{30, 65, "Speed increased by 1 Point."}, {0, 0, nullptr}},
};

static const MenuLine close_line = {30, 110, "1: Close this Menu"};

static const uint8_t stat_keys[LEVEL_UP_STAT_COUNT] = {DIK_1, DIK_2, DIK_3, DIK_4, DIK_5};

// The menu closed with another level to raise: the next one opens on the next
// call, with the hero still held.
static bool next_opening;

// The new levels that bring one more dodge bar.
static const int32_t dodge_bar_levels[] = {10, 15, 20, 30, 35, 40};

static void raise_stat(HeroState* hero, int stat)
{
    switch (stat) {
    case LEVEL_UP_STRENGTH:
        hero->base_strength += 1.0f;
        hero->strength = hero->shown_strength = hero->base_strength + hero->weapon_strength_bonus;
        break;
    case LEVEL_UP_DEFENSE:
        hero->base_defense += 1.0f;
        hero->hp_max += 1.0f;
        hero->defense = hero->shown_defense = hero->base_defense + hero->armour_defense_bonus;
        break;
    case LEVEL_UP_MAGIC:
        hero->base_magic += 1.0f;
        hero->magic = hero->shown_magic = hero->base_magic + hero->weapon_magic_bonus;
        break;
    case LEVEL_UP_MAGIC_DEFENSE:
        hero->base_magic_defense += 1.0f;
        hero->mp_max += 1.0f;
        hero->magic_defense = hero->shown_magic_defense = hero->base_magic_defense + hero->armour_magic_defense_bonus;
        break;
    case LEVEL_UP_SPEED:
        hero->base_speed += 1.0f;
        hero->battle_speed = int32_t(hero->base_speed + float(hero->equip_speed_bonus));
        hero->speed = float(hero->battle_speed);
        hero->dodge_refill_period = hero_dodge_refill_period(hero->battle_speed, hero->dodge_refill_period);
        break;
    }
}

static void close_menu(HeroState* hero)
{
    if (hero->level != 99)
        hero->level += 1;
    for (int32_t level : dodge_bar_levels)
        if (hero->level == level)
            hero->dodge_bars_max += 1;
    hero->dodge_bars = hero->dodge_bars_max;
    hero->hp_max += 10.0f;
    hero->mp_max += 2.0f;
    hero->hp = hero->hp_max;
    hero->mp = hero->mp_max;
    for (uint8_t& chosen : level_up_stat_chosen)
        chosen = 0;
    hero->next_level_exp = hero_next_level_exp(hero->next_level_exp);
    hero->level_up_pending = hero->exp > hero->next_level_exp ? 1 : 0;
    next_opening = hero->level_up_pending == 1 && hero->level <= LEVEL_UP_LAST_OPEN_LEVEL;
    if (!next_opening)
        hold_close(hero, HOLD_LEVEL_UP);
    level_up_choice = 0;
    clock_wait(100);
}

void level_up_menu_reset()
{
    level_up_choice = 0;
    next_opening = false;
    for (uint8_t& chosen : level_up_stat_chosen)
        chosen = 0;
}

void level_up_menu(HeroState* hero, Sprite* panel, BattleRecord*)
{
    if (hero->level_up_pending != 1 || hero->level > LEVEL_UP_LAST_OPEN_LEVEL)
        return;
    hero->hero_moving = 0;
    hero_run_anim = 0;
    hero_running = 0;
    if (hero->exp < hero->next_level_exp) {
        hero->level_up_pending = 0;
        level_up_choice = 0;
        next_opening = false;
        hold_close(hero, HOLD_LEVEL_UP);
        return;
    }
    // The fanfare greets each menu as it opens.
    if (!hold_is_open(hero, HOLD_LEVEL_UP) || next_opening)
        sound_play(hero->battle_sounds[BATTLE_SOUND_LEVEL_UP], 0);
    next_opening = false;
    hold_open(hero, HOLD_LEVEL_UP);

    sprite_draw(panel, back_surface);
    menu_lines(&title_line, 1, TEXT_GREEN);

    // While one of his menus is drawn over it, the keys are that menu's: the
    // level-up takes none, neither a choice nor its close. A choice is shown
    // and can be closed only from the next call on, so the key that chose is
    // not taken for the close on the same frame.
    if (!level_up_choice) {
        menu_lines(choice_lines, sizeof choice_lines / sizeof choice_lines[0], TEXT_GREEN);
        for (int stat = 0; stat < LEVEL_UP_STAT_COUNT; ++stat) {
            if (!hold_level_up_key_take(stat_keys[stat]))
                continue;
            raise_stat(hero, stat);
            sound_play(hero->battle_sounds[BATTLE_SOUND_STAR], 0);
            level_up_choice = 1;
            level_up_stat_chosen[stat] = 1;
            clock_wait(100);
            break;
        }
        return;
    }

    for (int stat = 0; stat < LEVEL_UP_STAT_COUNT; ++stat) {
        if (!level_up_stat_chosen[stat])
            continue;
        menu_lines(&result_lines[stat].first, 1, TEXT_GREEN);
        if (result_lines[stat].second.text)
            menu_lines(&result_lines[stat].second, 1, TEXT_GREEN);
    }
    menu_lines(&close_line, 1, TEXT_GREEN);
    if (hold_level_up_key_take(DIK_1))
        close_menu(hero);
}
