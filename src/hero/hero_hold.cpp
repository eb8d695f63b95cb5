#include "hero/hero_hold.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "platform/keyboard.h"

// hero_control read his menu keys on the pass under way.
static bool menu_keys_read;

static constexpr uint32_t bit(HoldKind kind)
{
    return uint32_t(1) << kind;
}

bool hold_hero_menu_over(const HeroState* hero)
{
    return hero->status_menu_open || hero->item_menu_open || hero->skill_menu_open || hero->combo_screen_open ||
           hero->map_open;
}

static bool menu_shows(const HeroState* hero)
{
    return hold_hero_menu_over(hero) || (hero->holds & bit(HOLD_LEVEL_UP));
}

static bool held_but_for_talk(const HeroState* hero)
{
    return hero->holds != 0 || hero->npc_menu_action || menu_shows(hero);
}

static bool held(const HeroState* hero)
{
    return hero->dialogue_open || held_but_for_talk(hero);
}

void hold_refresh(HeroState* hero)
{
    hero->input_blocked = held(hero) ? 1 : 0;
}

void hold_open(HeroState* hero, HoldKind kind)
{
    hero->holds |= bit(kind);
    hold_refresh(hero);
}

void hold_close(HeroState* hero, HoldKind kind)
{
    hero->holds &= ~bit(kind);
    hold_refresh(hero);
}

bool hold_is_open(const HeroState* hero, HoldKind kind)
{
    return (hero->holds & bit(kind)) != 0;
}

void hold_scene_clear(HeroState* hero)
{
    hero->holds &= bit(HOLD_LEVEL_UP);
    hold_refresh(hero);
}

void hold_reset(HeroState* hero)
{
    hero->holds = 0;
    hold_refresh(hero);
}

bool hero_held(const HeroState* hero)
{
    return !battle_record.battle_active && held(hero);
}

bool hero_held_but_for_talk(const HeroState* hero)
{
    return !battle_record.battle_active && held_but_for_talk(hero);
}

bool hold_menu_over(const HeroState* hero)
{
    return menu_shows(hero);
}

bool hold_key_take(uint8_t key)
{
    return !hold_menu_over(&hero_state) && key_take(key);
}

bool hold_level_up_key_take(uint8_t key)
{
    return !hold_hero_menu_over(&hero_state) && key_take(key);
}

void hold_menu_keys_read()
{
    menu_keys_read = true;
}

bool hold_menu_keys_were_read()
{
    return menu_keys_read;
}

void hold_pass_start()
{
    menu_keys_read = false;
}
