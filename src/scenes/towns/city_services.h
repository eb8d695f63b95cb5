// The city's sellers of services: the bartender's drinks, paid and drunk on
// the spot, with a line to hear his news, and the one-action menus of the inn
// keeper and the ship's captain, whose paid entry closes the dialogue on the
// next A and raises npc_menu_action for the scene to act on.
#pragma once

#include <cstdint>

#include "scenes/towns/city_npc_records.h"

// What the menu answered last; shown until the dialogue closes.
enum BuyMenuResult : int32_t {
    BUY_MENU_NONE = 0,
    BUY_MENU_THANKS = 1,
    BUY_MENU_NO_GOLD = 2,
    BUY_MENU_REPLY = 3,
};

extern int32_t buy_menu_result;   // BuyMenuResult
extern uint8_t buy_menu_paid;     // a one-action record was paid

// One frame of a service menu.
void npc_buy_menu(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                  Sprite* list_panel, int32_t purchase_sound);
