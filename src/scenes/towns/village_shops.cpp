/*
 * Runs the village's shops, the bed nap and the square's save icon. Each talk function draws the
 * dialogue box, the speaker, the current message and the price list, then reads digit keys in the
 * same call. A handled key changes hero_state (gold, worn equipment, pouch, HP, MP or the leaf
 * quest) and writes a message code into the zone's page or the item seller's sprite int, and later
 * frames draw that code. Every accepted key pauses the frame clock for shop_wait_ms, so one press
 * counts once. village_shop_messages_clear puts those codes back to the greetings, and
 * village_equipment_update applies a bought item once equipment_changed is set.
 */
#include "scenes/towns/village_shops.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/save_icon.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_scene.h"
#include "ui/menu_common.h"

#include <cstdio>
#include <iterator>

// Every accepted key of a shop holds the frame this long, so that one press
// is taken once.
static const uint32_t shop_wait_ms = 300;

// Both flags must be exactly 1: the hero's dialogue switch and the zone's own. Any other value, 2
// included, counts as not talking.
static bool talking(const TalkZone& zone)
{
    return hero_state.dialogue_open == 1 && zone.talking == 1;
}

static void play_once(int32_t sound)
{
    sound_play(sound, 0);
}

static void bell()
{
    play_once(snd_village_bell);
}

static void beep()
{
    // The beep is whatever sound the hero's battle sound table holds in its beep slot.
    play_once(hero_state.battle_sounds[BATTLE_SOUND_BEEP]);
}

// Formats into the shared text_buffer, so the line is drawn before anything else writes there.
// snprintf cuts an over-long line at the buffer's size.
static void gold_line(int x, int y)
{
    std::snprintf(text_buffer, sizeof text_buffer, "Gold : %d", hero_state.gold);
    text_draw(text_buffer, x, y, TEXT_YELLOW, back_surface);
}

// A message of one or two lines at (50, 375) and (50, 390).
struct ShopMessage {
    // One-line messages leave the second entry nullptr, and message_lines always hands on both
    // entries.
    const char* lines[2];
};

static void message_lines(const ShopMessage& message)
{
    village_lines(message.lines, int(std::size(message.lines)));
}

template <size_t N>
static const ShopMessage& message_of(const ShopMessage (&messages)[N], int32_t message)
{
    // A code outside the table falls back to entry 0, the greeting. For example, TAVERN_LEAF (3)
    // against the three tavern messages would show the greeting, which is why the tavern tests
    // that code before calling this.
    return messages[message >= 0 && message < int32_t(N) ? message : 0];
}

void village_shop_messages_clear()
{
    // The item seller keeps his message in a sprite game int rather than a zone page. His page,
    // meaning the buy or sell list he shows, is left as it is.
    item_seller_sprite.game_ints[ITEM_SELLER_INT_MESSAGE] = ITEM_SELLER_GREETING;
    weapon_seller_zone.page = SELLER_GREETING;
    tavern_keeper_zone.page = TAVERN_GREETING;
    armour_seller_zone.page = SELLER_GREETING;
}

void village_equipment_update()
{
    // equipment_buy sets the flag. The bonuses are applied once and the flag is cleared, so later
    // frames do nothing until the next purchase.
    if (hero_state.equipment_changed != 1)
        return;
    hero_apply_equipment(&hero_state);
    hero_state.equipment_changed = 0;
}

// Raw materials for gold at the weapon and armour sellers.
static void raw_materials_sell(int32_t* message)
{
    // Any value below 1, a negative one included, counts as nothing to sell.
    if (hero_state.raw_materials_value < 1) {
        *message = SELLER_NOTHING_TO_SELL;
        beep();
    } else {
        hero_state.gold += hero_state.raw_materials_value;
        // Gold is capped at VILLAGE_GOLD_CAP. For example, 4950 gold plus a 120 sale gives 5070,
        // which is stored as 5000.
        if (hero_state.gold > VILLAGE_GOLD_CAP - 1)
            hero_state.gold = VILLAGE_GOLD_CAP;
        hero_state.raw_materials_value = 0;
        bell();
        *message = SELLER_THANKS;
    }
    // The wait runs on both outcomes, so a held key is not read again on the very next frame.
    clock_wait(shop_wait_ms);
}

// ---------------------------------------------------------------------------
// The tavern keeper

static constexpr VillageText tavern_list[] = {
    {380, 35, "1 : Buy Beer (Restore 30 HP)"},
    {380, 50, "     (10 Gold)"},
    {380, 65, "2 : Buy Grape Juice"},
    {380, 80, "     (Restore 30 MP)(5 Gold)"},
    {380, 95, "3 : Buy Fresh Milk"},
    {380, 110, "     (Restore HP to max)(15 Gold)"},
};
// Both leaf lines share one place under the drinks. The talk function draws at most one of them,
// chosen by the leaf state.
static constexpr VillageText tavern_ask_about_leaf = {380, 125, "4 : Ask to help with what?"};
static constexpr VillageText tavern_give_leaf = {380, 125, "4 : Give the Purple Leaf"};

static constexpr ShopMessage tavern_messages[] = {
    {{"Hello Kiyoki. What can I get you?", nullptr}},
    {{"Thank You.", nullptr}},
    {{"You don't have enough gold to buy that.", nullptr}},
};
static constexpr const char* tavern_quest[] = {
    "I heard that The Purple Leaf can be found somewhere in the Woods around here.",
    "I love collecting rare items. If you can find it",
    "and bring it to me, I will give you this Magic Gold Ring.",
};

// The tavern's menu box stands further right than the other sellers' box. The talk function moves
// the shared sprite here and then back to 0.
static const float tavern_menu_x = 350.0f;
// This matches the "Gained 300 Exp Points!" line shown after the handover.
static const int32_t leaf_exp = 300;

// What a drink does.
enum DrinkEffect { DRINK_HP, DRINK_MP, DRINK_HP_FULL };

// digit is the key that buys the drink. amount is added to HP or MP, and DRINK_HP_FULL ignores it.
struct Drink {
    int digit;
    int price;
    DrinkEffect effect;
    float amount;
};

static constexpr Drink tavern_drinks[] = {
    {1, 10, DRINK_HP, 30.0f},        // Beer
    {2, 5, DRINK_MP, 30.0f},         // Grape Juice
    {3, 15, DRINK_HP_FULL, 0.0f},    // Fresh Milk
};

// The maxima already hold the equipment's bonuses, so a drink fills to them.
static void drink(const Drink& drink, int32_t* message)
{
    HeroState* hero = &hero_state;
    // The price is checked against current gold, so 9 gold cannot buy the 10-gold beer.
    if (hero->gold < drink.price) {
        *message = TAVERN_NO_GOLD;
        beep();
    } else {
        *message = TAVERN_THANKS;
        hero->gold -= drink.price;
        switch (drink.effect) {
        case DRINK_HP:
            // HP is added and then clamped, so it never ends above hp_max. For example, 85 of 100
            // plus 30 ends at 100.
            hero->hp += drink.amount;
            if (hero->hp_max <= hero->hp)
                hero->hp = hero->hp_max;
            break;
        case DRINK_MP:
            hero->mp += drink.amount;
            if (hero->mp >= hero->mp_max)
                hero->mp = hero->mp_max;
            break;
        case DRINK_HP_FULL:
            hero->hp = hero->hp_max;
            break;
        }
        bell();
    }
    clock_wait(shop_wait_ms);
}

// Key 4: the quest told, or the leaf handed over for the ring and 300 Exp.
static void tavern_leaf(int32_t* message)
{
    HeroState* hero = &hero_state;
    // This is a reference, so setting it to 2 below writes back into key_items. Below 1 the leaf
    // is not held, 1 means it is held, and 2 means it was handed over.
    int32_t& leaf = hero->key_items[KEY_PURPLE_LEAF_TAKEN];   // purple_leaf_taken
    *message = TAVERN_LEAF;
    if (leaf == 1) {
        hero->exp += leaf_exp;
        // A level-up is flagged only when exp strictly passes next_level_exp. The sound also plays
        // if a level-up was already pending.
        if (hero->next_level_exp < hero->exp)
            hero->level_up_pending = 1;
        if (hero->level_up_pending)
            play_once(hero->battle_sounds[BATTLE_SOUND_LEVEL_UP]);
        bell();
        // The talk function reads key 4 only while leaf is 1 or less, so after this the reward
        // cannot be taken again.
        leaf = 2;
    }
    clock_wait(shop_wait_ms);
}

void village_tavern_keeper_talk()
{
    if (!talking(tavern_keeper_zone))
        return;
    // This is a reference to the zone's page, so message codes written by the helpers persist into
    // later frames.
    int32_t& message = tavern_keeper_zone.page;   // tavern_keeper_message
    // The leaf state is read once, before any key is handled, so a handover in this frame shows
    // its text from the next frame on.
    const int32_t leaf = hero_state.key_items[KEY_PURPLE_LEAF_TAKEN];
    village_dialogue_box();
    village_speaker("Tavern Keeper:");
    // The leaf code has its own texts: the quest while the leaf is not held, and the thanks after
    // the handover.
    if (message == TAVERN_LEAF) {
        if (leaf < 1) {
            village_lines(tavern_quest, int(std::size(tavern_quest)));
        } else if (leaf == 2) {
            village_text(50, 375, TEXT_GREEN, "Thanks Kiyoki, here is your Magic Gold Ring!");
            village_text(50, 405, TEXT_YELLOW, "Gained 300 Exp Points!");
        }
    } else {
        message_lines(message_of(tavern_messages, message));
        // The hint is added under the greeting only while the leaf is not yet held.
        if (message == TAVERN_GREETING && leaf < 1)
            village_text(50, 390, TEXT_GREEN, "By the way if you have time, do you mind helping me?");
    }

    // The box sprite is shared. x goes back to 0 because the other sellers draw the box without
    // setting x.
    menu_box_sprite.x = tavern_menu_x;
    sprite_draw(&menu_box_sprite, back_surface);
    menu_box_sprite.x = 0.0f;
    village_texts(tavern_list);
    if (leaf < 1)
        village_text(tavern_ask_about_leaf.x, tavern_ask_about_leaf.y, TEXT_GREEN, tavern_ask_about_leaf.text);
    else if (leaf == 1)
        village_text(tavern_give_leaf.x, tavern_give_leaf.y, TEXT_GREEN, tavern_give_leaf.text);
    gold_line(380, 155);

    // The first pressed drink key is handled and the function returns, so key 4 is not read in
    // that frame.
    for (const Drink& d : tavern_drinks) {
        if (village_digit_pressed(d.digit)) {
            drink(d, &message);
            return;
        }
    }
    // Once the leaf has been handed over (leaf 2), key 4 does nothing.
    if (village_digit_pressed(4) && leaf <= 1)
        tavern_leaf(&message);
}

// ---------------------------------------------------------------------------
// The weapon and armour sellers

// One piece of equipment for sale: its key, what it is and its price.
struct Ware {
    // digit is the key that buys the item. kind is stored into the hero's weapon or armour slot,
    // and price is in gold.
    int digit;
    int32_t kind;
    int32_t price;
};

static void equipment_buy(int32_t* worn, const Ware& ware, int32_t* message)
{
    HeroState* hero = &hero_state;
    // Ownership is checked before gold, so a hero short of gold who asks for the item he already
    // wears hears "already have".
    if (*worn == ware.kind) {
        *message = SELLER_ALREADY_OWNED;
        beep();
    } else if (hero->gold >= ware.price) {
        bell();
        *worn = ware.kind;
        // village_equipment_update applies the new item's stats when it sees this flag.
        hero->equipment_changed = 1;
        hero->gold -= ware.price;
        *message = SELLER_THANKS;
    } else {
        *message = SELLER_NO_GOLD;
        beep();
    }
    clock_wait(shop_wait_ms);
}

// Keys 1 to 5 buy weapons, and the sell key comes right after them at 6.
static constexpr Ware weapon_wares[] = {
    {1, WEAPON_IMPROVED_TWIN_BLADE, 150},
    {2, WEAPON_SILVER_TWIN_BLADE, 230},
    {3, WEAPON_ENHANCED_BLADES, 420},
    {4, WEAPON_BLUE_BLADES, 620},
    {5, WEAPON_CURVE_BLADES, 720},
};
static const int weapon_sell_digit = 6;

static constexpr ShopMessage weapon_messages[] = {
    {{"Hello, see any Weapon you like to buy?", "We have high quality Weapons here."}},
    {{"Thank You!", nullptr}},
    {{"You already have that Weapon.", nullptr}},
    {{"You don't have enough gold to buy that.", nullptr}},
    {{"You don't have any Raw Materials to sell.", nullptr}},
};

static constexpr VillageText weapon_list[] = {
    {30, 35, "1 : Buy Improved Twin Blade"},
    {30, 50, "     (+2 Str)(150 Gold)"},
    {30, 65, "2 : Buy Silver Twin Blade"},
    {30, 80, "     (+3 Str)(-1 Mag)(230 Gold)"},
    {30, 95, "3 : Buy Enhanced Blades"},
    {30, 110, "     (+2 Str)(+2 Mag)"},
    {30, 125, "     (420 Gold)"},
    {30, 140, "4 : Buy Blue Blades"},
    {30, 155, "     (-2 Str)(+5 Mag)"},
    {30, 170, "     (620 Gold)"},
    {30, 185, "5 : Buy Curve Blades"},
    {30, 200, "     (+5 Str)(-2 Mag)"},
    {30, 215, "     (720 Gold)"},
    {30, 230, "6 : Sell collected Raw"},
    {30, 245, "     Materials"},
};

void village_weapon_seller_talk()
{
    // The armour seller's panel has the place while he talks.
    if (!talking(weapon_seller_zone) || armour_seller_zone.talking != 0)
        return;
    // This is a reference to the zone's page, so the codes written by the helpers persist into
    // later frames.
    int32_t& message = weapon_seller_zone.page;   // weapon_seller_message
    village_dialogue_box();
    // The box is drawn at x 0, where the tavern leaves the shared sprite.
    sprite_draw(&menu_box_sprite, back_surface);
    village_speaker("Weapon seller :");
    message_lines(message_of(weapon_messages, message));
    village_texts(weapon_list);
    gold_line(30, 275);

    // A purchase returns at once, so the sell key is not read in the same frame.
    for (const Ware& ware : weapon_wares) {
        if (village_digit_pressed(ware.digit)) {
            equipment_buy(&hero_state.weapon, ware, &message);
            return;
        }
    }
    if (village_digit_pressed(weapon_sell_digit))
        raw_materials_sell(&message);
}

static constexpr Ware armour_wares[] = {
    {1, ARMOUR_IMPROVED_LEATHER, 120},
    {2, ARMOUR_SILVER_LEATHER, 200},
    {3, ARMOUR_ENHANCED_LEATHER, 400},
};
// The sell key comes right after the three armour keys.
static const int armour_sell_digit = 4;

static constexpr ShopMessage armour_messages[] = {
    {{"Hello, see anything you want to buy?", "We have high quality Armors here."}},
    {{"Thank You!", nullptr}},
    {{"You already have that Armor.", nullptr}},
    {{"You don't have enough gold to buy that Armor.", nullptr}},
    {{"You don't have any Raw Materials to sell.", nullptr}},
};

static constexpr VillageText armour_list[] = {
    {30, 35, "1 : Buy Improved Leather Armor"},
    {30, 50, "     (+2 Def)(120 Gold)"},
    {30, 65, "2 : Buy Silver Leather Armor"},
    {30, 80, "     (+3 Def)(-1 Speed)(200 Gold)"},
    {30, 95, "3 : Buy Enhanced Leather Armor"},
    {30, 110, "     (+2 Def)(+2 Magic Def)"},
    {30, 125, "     (400 Gold)"},
    {30, 140, "4 : Sell collected Raw"},
    {30, 155, "     Materials"},
};

void village_armour_seller_talk()
{
    if (!talking(armour_seller_zone))
        return;
    int32_t& message = armour_seller_zone.page;   // armour_seller_message
    village_dialogue_box();
    sprite_draw(&menu_box_sprite, back_surface);
    village_speaker("Armor seller :");
    message_lines(message_of(armour_messages, message));
    village_texts(armour_list);
    gold_line(30, 185);

    // Keys 1 and 2 are each taken on their own, both in one frame if held.
    for (int i = 0; i < 2; ++i)
        if (village_digit_pressed(armour_wares[i].digit))
            equipment_buy(&hero_state.armour, armour_wares[i], &message);
    // Key 3 and the sell key exclude each other. A purchase with key 1 or 2 earlier in this frame
    // does not stop them being read, and each accepted key waits shop_wait_ms.
    if (village_digit_pressed(armour_wares[2].digit))
        equipment_buy(&hero_state.armour, armour_wares[2], &message);
    else if (village_digit_pressed(armour_sell_digit))
        raw_materials_sell(&message);
}

// ---------------------------------------------------------------------------
// The item seller

struct ItemWare {
    // digit is the buying key, kind is the value stored into a pouch slot, and price is in gold.
    int digit;
    int32_t kind;
    int32_t price;
};

// In the order the keys are tested.
static constexpr ItemWare item_wares[] = {
    {1, ITEM_POTION, 25},
    {3, ITEM_ANTIDOTE, 35},
    {2, ITEM_ETHER, 30},
    {4, ITEM_REFRESHER, 30},
};
// Key 5 leaves the buy list for the buy/sell choice.
static const int item_buy_back_digit = 5;

static constexpr ShopMessage item_seller_messages[] = {
    {{"Hello, need any Potions?", nullptr}},
    {{"Thank you!", nullptr}},
    {{"You don't have enough gold.", nullptr}},
};

static constexpr VillageText item_choice_list[] = {
    {30, 35, "1 : Buy Items"},
    {30, 50, "2 : Sell Items"},
};
static constexpr VillageText item_buy_list[] = {
    {30, 35, "1 : Buy Potion (Restores 30 HP)"},
    {30, 50, "     (25 Gold)"},
    {30, 65, "2 : Buy Ether (Restores 30 MP)"},
    {30, 80, "     (30 Gold)"},
    {30, 95, "3 : Buy Antidote (Cures Poison)"},
    {30, 110, "     (35 Gold)"},
    {30, 125, "4 : Buy Refresher"},
    {30, 140, "     (Restores Dodge Bar) "},
    {30, 155, "     (30 Gold)"},
    {30, 170, "5 : Back to main Buy/Sell Menu"},
};

// The sell list's last slot and back key by bag_level (1 to 3), and where the
// back line stands.
struct SellLayout {
    // slots is how many pouch slots the sell list shows, and back_digit is the key right after
    // them, or 0 for none. back_y = 35 + 15 * slots puts the back line under the last slot; for
    // example, 35 + 15 * 7 = 140.
    int slots;
    int back_digit;
    int back_y;
};
// The table is indexed by bag level, and entry 0 is the fallback.
static constexpr SellLayout sell_layouts[4] = {
    {5, 0, 0},      // any other bag: five slots and no way back but walking off
    {5, 6, 110},
    {7, 8, 140},
    {8, 9, 155},
};

static const SellLayout& sell_layout()
{
    const int32_t bag = hero_state.key_items[KEY_BAG_LEVEL];
    // A bag level outside 1 to 3 uses entry 0, which gives five slots and no back line.
    return sell_layouts[bag >= 1 && bag <= 3 ? bag : 0];
}

static bool item_sellable(int32_t kind)
{
    // This excludes ITEM_NONE and any kind at or past ITEM_KIND_COUNT, which also keeps the
    // item_names and item_sale_prices lookups inside their tables.
    return kind > ITEM_NONE && kind < ITEM_KIND_COUNT;
}

static void item_buy(const ItemWare& ware, int32_t* message)
{
    HeroState* hero = &hero_state;
    // Gold is checked first, so a hero short of gold sees the gold message even when the pouch is
    // full.
    if (hero->gold >= ware.price) {
        int slot = 0;
        // The first empty slot among hero_pouch_size(bag level) slots takes the item. If the scan
        // reaches the end, the pouch is full.
        const int slots = hero_pouch_size(hero->key_items[KEY_BAG_LEVEL]);
        while (slot < slots && hero->pouch[slot] != ITEM_NONE)
            ++slot;
        if (slot == slots) {
            *message = ITEM_SELLER_POUCH_FULL;
            beep();
        } else {
            *message = ITEM_SELLER_THANKS;
            hero->gold -= ware.price;
            bell();
            hero->pouch[slot] = ware.kind;
        }
    } else {
        *message = ITEM_SELLER_NO_GOLD;
        beep();
    }
    clock_wait(shop_wait_ms);
}

// Slot `digit` (1 to 8) sold; an empty slot sells nothing.
static void item_sell(int digit, int32_t* message)
{
    HeroState* hero = &hero_state;
    // This is a reference into the pouch, so clearing it empties the slot. Key 1 sells pouch[0].
    int32_t& slot = hero->pouch[digit - 1];
    if (!item_sellable(slot))
        return;
    // The price is looked up before the slot is cleared, because clearing turns the kind into
    // ITEM_NONE.
    hero->gold += item_sale_prices[slot];
    slot = ITEM_NONE;
    *message = ITEM_SELLER_THANKS;
    bell();
    // This is the same cap as the raw materials sale. There is no wait here; the sell page waits
    // after calling.
    if (hero->gold > VILLAGE_GOLD_CAP - 1)
        hero->gold = VILLAGE_GOLD_CAP;
}

// Goes back to the buy/sell choice with the greeting. Callers decide whether to wait.
static void item_back(int32_t* page, int32_t* message)
{
    *page = ITEM_PAGE_CHOICE;
    *message = ITEM_SELLER_GREETING;
}

static void item_buy_page(int32_t* page, int32_t* message)
{
    // The list is drawn on both the settling page and the buy page, but keys are read only once
    // the page has settled.
    village_texts(item_buy_list);
    gold_line(30, 200);
    if (*page != ITEM_PAGE_BUY)
        return;
    // Keys are tried in item_wares order, and the first pressed one buys.
    for (const ItemWare& ware : item_wares) {
        if (village_digit_pressed(ware.digit)) {
            item_buy(ware, message);
            return;
        }
    }
    if (village_digit_pressed(item_buy_back_digit)) {
        item_back(page, message);
        clock_wait(shop_wait_ms);
    }
}

static void item_sell_page(int32_t* page, int32_t* message)
{
    // The same layout drives both the lines drawn and the keys read.
    const SellLayout& layout = sell_layout();
    for (int digit = 1; digit <= layout.slots; ++digit) {
        const int32_t kind = hero_state.pouch[digit - 1];
        if (item_sellable(kind))
            std::snprintf(text_buffer, sizeof text_buffer, "%d : Sell %s (%d Gold)", digit, item_names[kind],
                          item_sale_prices[kind]);
        else
            std::snprintf(text_buffer, sizeof text_buffer, "%d : Empty", digit);
        // Rows are 15 pixels apart from y 35, so slot 1 sits at 35 and slot 8 at 140.
        text_draw(text_buffer, 30, 35 + 15 * (digit - 1), TEXT_GREEN, back_surface);
    }
    // The fallback layout draws no back line.
    if (layout.back_digit) {
        std::snprintf(text_buffer, sizeof text_buffer, "%d : Back to Buy/Sell Menu", layout.back_digit);
        text_draw(text_buffer, 30, layout.back_y, TEXT_GREEN, back_surface);
    }
    if (*page != ITEM_PAGE_SELL)
        return;

    // The back key and the slots above 5 first, then slots 1 to 5.
    bool held = false;
    // The back key and slots 6 and up exclude each other, and one wait covers whichever was taken.
    if (layout.back_digit && village_digit_pressed(layout.back_digit)) {
        item_back(page, message);
        held = true;
    } else {
        for (int digit = 6; digit <= layout.slots && !held; ++digit) {
            if (village_digit_pressed(digit)) {
                item_sell(digit, message);
                held = true;
            }
        }
    }
    if (held)
        clock_wait(shop_wait_ms);
    // Slots 1 to 5 are read through village_digit_chosen(5), and any nonzero result is sold as
    // that slot. This happens even in a frame where the back key or a higher slot was already
    // handled.
    if (const int digit = village_digit_chosen(5)) {
        item_sell(digit, message);
        clock_wait(shop_wait_ms);
    }
}

void village_item_seller_talk()
{
    if (!talking(item_seller_zone))
        return;
    // All three values live outside this function, so the message, the settle count and the page
    // survive between frames.
    int32_t& message = item_seller_sprite.game_ints[ITEM_SELLER_INT_MESSAGE];   // item_seller_message
    int32_t& delay = item_seller_sprite.game_ints[ITEM_SELLER_INT_DELAY];       // item_seller_delay
    int32_t& page = item_seller_zone.page;                                      // item_seller_page
    village_dialogue_box();
    sprite_draw(&menu_box_sprite, back_surface);
    // A full pouch is reported by the hero himself, with his face, instead of by the seller.
    if (message == ITEM_SELLER_POUCH_FULL) {
        village_speaker("Kiyoki:", &face_kiyoki_sprite, 5.0f, 260.0f);
        village_text(50, 375, TEXT_GREEN, "My Pouch is full.");
    } else {
        village_speaker("Item seller :");
        message_lines(message_of(item_seller_messages, message));
    }

    switch (page) {
    case ITEM_PAGE_CHOICE:
        village_texts(item_choice_list);
        gold_line(30, 80);
        // If keys 1 and 2 are both pressed, the later test wins and the sell list opens. There is
        // no wait here because the settling frames let the key go instead.
        if (village_digit_pressed(1))
            page = ITEM_PAGE_BUY_SETTLING;
        if (village_digit_pressed(2))
            page = ITEM_PAGE_SELL_SETTLING;
        break;
    case ITEM_PAGE_BUY_SETTLING:
    case ITEM_PAGE_BUY:
        item_buy_page(&page, &message);
        break;
    case ITEM_PAGE_SELL_SETTLING:
    case ITEM_PAGE_SELL:
        item_sell_page(&page, &message);
        break;
    default:
        break;
    }

    // A list takes no keys on its first frames, so the key that opened it is let go.
    if (page == ITEM_PAGE_BUY_SETTLING || page == ITEM_PAGE_SELL_SETTLING) {
        // After five settling frames the page goes up by one: BUY_SETTLING (1) becomes BUY (2),
        // and SELL_SETTLING (3) becomes SELL (4). This relies on the enum's numbering. delay
        // restarts at 0 for the next list.
        if (++delay >= ITEM_SELLER_SETTLE_FRAMES) {
            delay = 0;
            ++page;
        }
    }
}

// ---------------------------------------------------------------------------
// The nap

static const float bed_bottom_y = 137.0f;
static const float bed_left_x = 336.0f;

void village_nap()
{
    HeroState* hero = &hero_state;
    // The bed menu shows only with the hero at y 137 or less and x 336 or more.
    if (hero_sprite.y > bed_bottom_y || hero_sprite.x < bed_left_x)
        return;
    menu_box_sprite.x = 0.0f;
    sprite_draw(&menu_box_sprite, back_surface);
    village_text(30, 35, TEXT_YELLOW, "ACTION");
    village_text(30, 50, TEXT_GREEN, "1. Take a Nap");

    // The nap state lives in the fire sprite's game ints, so it lasts across frames.
    int32_t& running = village_fire_sprite.game_ints[FIRE_INT_NAP_RUNNING];   // nap_running
    int32_t& frames = village_fire_sprite.game_ints[FIRE_INT_NAP_FRAMES];     // nap_frames
    if (running == 1) {
        ++frames;
        bitmap_draw_to_back(&village_black_image, 0);
        village_dialogue_box();
        // The hold is opened on every nap frame and closed only when the nap ends. The three menu
        // flags are cleared on each of those frames.
        hold_open(hero, HOLD_NAP);
        hero->status_menu_open = 0;
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
        // The maxima already hold the equipment's bonuses.
        hero->hp = hero->hp_max;
        hero->mp = hero->mp_max;
        village_text(50, 360, TEXT_GREEN, "Sleeping (HP and MP restored to max!) ");
        // With NAP_FRAMES at 100, frames > 99 ends the nap on its 100th frame.
        if (frames > NAP_FRAMES - 1) {
            frames = 0;
            running = 0;
            hold_close(hero, HOLD_NAP);
            play_once(hero->battle_sounds[BATTLE_SOUND_HEAL2]);
        }
    }
    // Key 1 starts a nap. Pressed during a nap, it keeps the nap running without resetting frames.
    if (village_digit_pressed(1)) {
        running = 1;
        hold_open(hero, HOLD_NAP);
        clock_wait(shop_wait_ms);
    }
}

// ---------------------------------------------------------------------------
// The save icon of the square

static const float save_icon_x = 355.0f;
static const float save_icon_y = 90.0f;

// The icon works once the journey is under way and the title card is gone.
static bool save_icon_active()
{
    // story_stage must be 1 or more, and the title counter must equal VILLAGE_CARD_GONE exactly.
    return hero_state.story_stage >= 1 && village_title_counter == VILLAGE_CARD_GONE;
}

void village_save_icon_show()
{
    // The pulse runs and the position is set even while the icon is hidden.
    save_icon_pulse();
    save_icon_sprite.x = save_icon_x;
    save_icon_sprite.y = save_icon_y;
    if (save_icon_active())
        save_icon_draw();
}

bool village_save_icon_touch()
{
    // Without an active icon and a nearby hero, the function returns false and does nothing.
    if (!save_icon_active() || !save_icon_hero_near())
        return false;
    HeroState* hero = &hero_state;
    // No menu stays open on the icon; this one heals nothing.
    save_icon_menus_close();
    save_load_hook(0.0f, 30);

    int32_t& request = save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST];   // restore_request
    // Only a request of exactly 1 triggers the jump.
    if (request != 1)
        return false;
    // The return point: nothing in the game asks for it.
    current_scene = hero->saved_scene;
    current_room = hero->saved_room;
    scene_loaded = 0;
    room_ready = 0;
    previous_room = 0;
    village_leave();
    village_hero_place(hero->saved_position[0], hero->saved_position[1]);
    // The request is cleared so the jump happens once, and the arrival float is set to 1.
    request = 0;
    save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f;
    // True tells the caller that the scene was left this frame.
    return true;
}
