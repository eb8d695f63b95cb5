// The city's sellers of goods: armour and weapons, bought with the digit
// keys and worn once the dialogue closes, raw materials sold for Gold, and
// the item seller, who buys and sells what fits in the hero's pouch.
#pragma once

#include <cstdint>

#include "scenes/towns/city_npc_records.h"

// What a shop answered last; shown until the dialogue closes.
enum ShopResult : int32_t {
    SHOP_RESULT_NONE = 0,
    SHOP_RESULT_THANKS = 1,
    SHOP_RESULT_NO_GOLD = 2,
    SHOP_RESULT_REPLY = 3,
    SHOP_RESULT_ALREADY_WORN = 4,      // equipment shops
    SHOP_RESULT_POUCH_FULL = 4,        // item shop
    SHOP_RESULT_NOTHING_TO_SELL = 5,   // equipment shops
};

// The item seller's pages.
enum ItemShopPage : int32_t {
    ITEM_PAGE_CHOICE = 0,
    ITEM_PAGE_BUY = 1,
    ITEM_PAGE_SELL = 2,
};

extern int32_t armour_shop_result;   // ShopResult of npc_shop_armour
extern int32_t weapon_shop_result;   // ShopResult of npc_shop_weapon
extern int32_t item_shop_result;     // ShopResult of npc_shop_items
extern int32_t item_shop_page;       // ItemShopPage
extern uint8_t item_shop_paid;       // a one-action item seller took a purchase

// One frame of an equipment seller: list, purchases, the raw-materials sale
// and the dialogue; the bought armour or weapon is applied when the
// dialogue closes.
void npc_shop_armour(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                     Sprite* list_panel, int32_t purchase_sound);
void npc_shop_weapon(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                     Sprite* list_panel, int32_t purchase_sound);
// One frame of the item seller: the Buy/Sell choice, the Buy page and the
// Sell page; `portrait` is the hero's face, shown when his pouch is full.
void npc_shop_items(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                    Sprite* list_panel, int32_t purchase_sound, Sprite* portrait);
