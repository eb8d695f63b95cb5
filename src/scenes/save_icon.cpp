/*
 * Drives the shared save_icon_sprite: its pulse, its drawing, the hero's nearness and a spring's
 * healing. The pulse's size and direction live in the Sprite's game ints, so every scene that
 * calls these advances the same state.
 */
#include "scenes/save_icon.h"

#include "battle/battle_common.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include "scenes/scene_shared.h"

void save_icon_pulse()
{
    int32_t* ints = save_icon_sprite.game_ints;
    // Direction 0 grows by 1, 1 shrinks by 1, and any other value freezes the pulse. Width and
    // height move together, so the width runs from 0 to 50: at 50 it turns to shrink, at 0 it
    // turns to grow.
    const int32_t step = ints[SAVE_ICON_INT_DIRECTION] == 0 ? 1 : ints[SAVE_ICON_INT_DIRECTION] == 1 ? -1 : 0;
    ints[SAVE_ICON_INT_WIDTH] += step;
    ints[SAVE_ICON_INT_HEIGHT] += step;
    if (ints[SAVE_ICON_INT_WIDTH] > SAVE_ICON_PULSE_MAX)
        ints[SAVE_ICON_INT_DIRECTION] = 1;
    if (ints[SAVE_ICON_INT_WIDTH] < SAVE_ICON_PULSE_MIN)
        ints[SAVE_ICON_INT_DIRECTION] = 0;
}

void save_icon_draw()
{
    const int width = save_icon_sprite.game_ints[SAVE_ICON_INT_WIDTH];
    sprite_draw_scaled(&save_icon_sprite, width, width, back_surface);
}

bool save_icon_hero_near()
{
    return scene_centre_distance(&save_icon_sprite, &hero_sprite) <= SAVE_ICON_NEAR;
}

void save_icon_menus_close()
{
    HeroState& hero = hero_state;
    hero.status_menu_open = 0;
    hero.skill_menu_open = 0;
    hero.item_menu_open = 0;
    hero.combo_screen_open = 0;
}

void save_icon_spring_heal(float hook_value, int32_t hook_number, bool hook_due)
{
    HeroState& hero = hero_state;
    // The star sound starts once for each refilled stat, so twice when HP and MP were both short.
    const int32_t star = hero.battle_sounds[BATTLE_SOUND_STAR];
    if (hero.hp < hero.hp_max) {
        hero.hp = hero.hp_max;
        battle_sound_start(star);
    }
    if (hero.mp < hero.mp_max) {
        hero.mp = hero.mp_max;
        battle_sound_start(star);
    }
    save_icon_menus_close();
    if (hook_due)
        save_load_hook(hook_value, hook_number);
}
