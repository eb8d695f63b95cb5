/*
 * Ties the hero's menus together. menus_draw runs the level-up menu, then menus_draw_open, which
 * draws the requested menus in a fixed priority. menus_close, menus_release and menus_reset hand
 * closing, freeing and resetting on to each menu's own file.
 */
#include "ui/menu_order.h"

#include "battle/battle_records.h"
#include "frame/shared_pictures.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "ui/battle_overlay.h"
#include "ui/combo_screen.h"
#include "ui/item_menu.h"
#include "ui/kingdom_map.h"
#include "ui/level_up_menu.h"
#include "ui/skill_menu.h"
#include "ui/status_menu.h"

void menus_close(HeroState* hero)
{
    // The combination screen and the map go through their own close calls so their pictures are
    // freed; the other three are plain request bytes.
    if (hero->combo_screen_open)
        combo_screen_close(hero);
    if (hero->map_open)
        kingdom_map_close(hero);
    hero->status_menu_open = 0;
    hero->item_menu_open = 0;
    hero->skill_menu_open = 0;
}

void menus_close_unread(HeroState* hero)
{
    if (!hold_menu_keys_were_read())
        menus_close(hero);
}

void menus_draw_open(HeroState* hero)
{
    menus_close_unread(hero);
    if (hero->combo_screen_open) {
        hero->status_menu_open = 0;
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
        combo_menu(hero, &battle_record, hero->battle_sounds[BATTLE_SOUND_STAR],
                   hero->battle_sounds[BATTLE_SOUND_BEEP]);
    }
    // Clearing the two requests below keeps the item and skill menus from drawing over the status
    // menu on the same frame.
    if (hero->status_menu_open == 1) {
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
        status_menu(hero);
    }
    // When both are requested, the item menu is drawn and the skill request is dropped.
    if (hero->item_menu_open == 1) {
        item_menu(hero);
        hero->skill_menu_open = 0;
        hero->status_menu_open = 0;
    } else if (hero->skill_menu_open == 1) {
        skill_menu(hero);
        hero->item_menu_open = 0;
        hero->status_menu_open = 0;
    }
}

void menus_draw(HeroState* hero, MenuDialogueRule rule)
{
    if (hero->level_up_pending == 1) {
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
        if (rule == MENUS_LEVEL_UP_CLOSES_DIALOGUE)
            hero->dialogue_open = 0;
        level_up_menu(hero, &menu_box_sprite, &battle_record);
    }
    menus_draw_open(hero);
}

void menus_release()
{
    kingdom_map_release();
    combo_screen_release();
    status_menu_release();
    battle_overlay_release();
}

void menus_reset(HeroState* hero)
{
    level_up_menu_reset();
    combo_screen_reset();
    kingdom_map_reset(hero);
    status_menu_reset();
    skill_menu_reset();
    battle_overlay_reset();
}
