#include "hero/hero_hold.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "platform/keyboard.h"

// hero_control read his menu keys on the pass under way.
static bool menu_keys_read;
// The menus he opens that showed when the hold last looked, one bit each.
static uint8_t menus_seen;

static constexpr uint32_t bit(HoldKind kind)
{
    return uint32_t(1) << kind;
}

static uint8_t hero_menus(const HeroState* hero)
{
    return uint8_t((hero->status_menu_open ? 1 : 0) | (hero->item_menu_open ? 2 : 0) |
                   (hero->skill_menu_open ? 4 : 0) | (hero->combo_screen_open ? 8 : 0) | (hero->map_open ? 16 : 0));
}

bool hold_hero_menu_over(const HeroState* hero)
{
    return hero_menus(hero) != 0;
}

// A menu of his that closed since the last look sets aside the keys held
// down through its close, as one that opens sets aside those held into it:
// they act under it only once let go and pressed again. A key pressed
// together with the key that closed it acts as the press it is.
static void menus_look()
{
    const uint8_t now = hero_menus(&hero_state);
    if (menus_seen & ~now)
        key_hold_all();
    menus_seen = now;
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
    menus_look();
    return !hold_menu_over(&hero_state) && key_take(key);
}

bool hold_level_up_key_take(uint8_t key)
{
    menus_look();
    return !hold_hero_menu_over(&hero_state) && key_take(key);
}

bool hold_key_pressed(uint8_t key)
{
    menus_look();
    return !hold_hero_menu_over(&hero_state) && key_pressed(key);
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
    // A menu closed after the last pass's readers: its keys are set aside
    // before the next snapshot, which then shows any new press as new.
    menus_look();
}
