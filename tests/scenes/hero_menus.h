// His menus as the scene tests look at them.
#pragma once

#include "hero/hero_state.h"
#include "platform/keyboard.h"

#include <cstdint>

// Whether any menu of his shows: status, items, skills, the combination
// screen or the map.
inline bool hero_menu_shows()
{
    const HeroState& h = hero_state;
    return h.status_menu_open || h.item_menu_open || h.skill_menu_open || h.combo_screen_open || h.map_open;
}

// The key that closes his menu on top: S for the status menu and for the
// combination screen and the map made from it; 0 when none shows.
inline uint8_t hero_menu_close_key()
{
    const HeroState& h = hero_state;
    if (h.combo_screen_open || h.map_open || h.status_menu_open)
        return DIK_S;
    if (h.item_menu_open)
        return DIK_X;
    if (h.skill_menu_open)
        return DIK_W;
    return 0;
}
