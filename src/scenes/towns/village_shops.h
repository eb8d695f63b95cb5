// The village's trade and rest: the tavern keeper's drinks and the Purple
// Leaf, the weapon and armour sellers of the tavern, the item seller of the
// east part, the nap in the hero's bed and the save icon of the square.
#pragma once

#include <cstdint>

// Game ints of item_seller_sprite.
constexpr int ITEM_SELLER_INT_MESSAGE = 0;   // item_seller_message
constexpr int ITEM_SELLER_INT_DELAY = 2;     // item_seller_delay: frames spent settling a list

// The sellers' messages (their zones' pages; the item seller's game int).
enum SellerMessage : int32_t {
    SELLER_GREETING = 0,
    SELLER_THANKS = 1,
    SELLER_ALREADY_OWNED = 2,      // weapon and armour sellers
    SELLER_NO_GOLD = 3,
    SELLER_NOTHING_TO_SELL = 4,
};
enum TavernMessage : int32_t {
    TAVERN_GREETING = 0,
    TAVERN_THANKS = 1,
    TAVERN_NO_GOLD = 2,
    TAVERN_LEAF = 3,
};
enum ItemSellerMessage : int32_t {
    ITEM_SELLER_GREETING = 0,
    ITEM_SELLER_THANKS = 1,
    ITEM_SELLER_NO_GOLD = 2,
    ITEM_SELLER_POUCH_FULL = 3,
};
// item_seller_page values.
enum ItemSellerPage : int32_t {
    ITEM_PAGE_CHOICE = 0,
    ITEM_PAGE_BUY_SETTLING = 1,
    ITEM_PAGE_BUY = 2,
    ITEM_PAGE_SELL_SETTLING = 3,
    ITEM_PAGE_SELL = 4,
};
// Frames a list settles before it takes keys.
constexpr int32_t ITEM_SELLER_SETTLE_FRAMES = 5;
// Gold after a sale never stays above this.
constexpr int32_t VILLAGE_GOLD_CAP = 5000;
// The nap lasts this many frames.
constexpr int32_t NAP_FRAMES = 100;

// Every frame without an open dialogue: the four sellers' messages back to
// their greetings.
void village_shop_messages_clear();
// Room 4, before the dialogues: the worn equipment re-applied after a purchase.
void village_equipment_update();
void village_tavern_keeper_talk();
void village_weapon_seller_talk();
void village_armour_seller_talk();
void village_item_seller_talk();
// Room 5: the bed's menu and the nap.
void village_nap();
// Room 1 behind the hero: the icon's pulse and, once the journey is under way
// and the title card gone, the icon.
void village_save_icon_show();
// Room 1 after the hero: the icon touched. True when the return jump left the
// scene.
bool village_save_icon_touch();
