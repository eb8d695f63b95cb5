/*
 * Runs the equipment shops and the item seller, one frame per call. Armour and weapons share
 * equip_shop. An EquipShop tells them apart with member pointers to the record's goods and the
 * hero's worn slot, plus the result global to write. The item seller moves between the choice, buy
 * and sell pages held in item_shop_page, which npc_shop_items dispatches. Results stay in globals
 * between frames and reset when the talk toggle reports the dialogue closed. Each message is
 * chosen before that frame's keys act, so an answer shows from the next frame.
 */
#include "scenes/towns/city_shops.h"

#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "ui/panels.h"

#include <cstdio>

// There is one result per equipment shop, so an armour answer never shows at the weapon seller.
int32_t armour_shop_result;
int32_t weapon_shop_result;
int32_t item_shop_result;
// Persists across frames and goes back to the choice page only when the dialogue closes or a back
// key is pressed.
int32_t item_shop_page;
// Set on the buy page; on the next frame npc_shop_items turns it into npc_menu_action and ends the
// dialogue.
uint8_t item_shop_paid;

static const uint32_t purchase_wait_ms = 300;
static const uint32_t page_wait_ms = 100;
// Applies only where a sale adds gold; purchases go through npc_gold_after.
static const int32_t gold_cap = 5000;
static const float list_extra_width = 10.0f;
static const int list_text_dx = 30;
static const int list_first_line_y = 35;
// Sell-page rows sit at 35 + 15 × slot, so slot 2 is drawn at y 65.
static const int list_line_step = 15;

static const char thanks_text[] = "Thank You!";
static const char equip_no_gold_text[] = "You don't have enough gold to buy that.";
static const char one_action_no_gold_text[] = "You don't have enough gold.";
static const char nothing_to_sell_text[] = "You don't have any Raw Materials to sell.";
static const char item_no_gold_text[] = "You don't have enough gold to buy that!";
static const char pouch_full_text[] = "My Pouch is full.";
static const char pouch_full_speaker[] = "Kiyoki:";

// What tells the two equipment shops apart.
struct EquipShop {
    // Member pointer to the record's array of equipment rows that this shop lists.
    NpcEquipEntry (NpcRecord::*goods)[NPC_LIST_ROWS];
    // Member pointer to the hero field that a purchase overwrites and that the worn check compares
    // against.
    int32_t HeroState::*worn;
    int32_t* result;
    const char* already_worn_text;
    // Extra width of the list panel, passed to npc_list_draw.
    float extra_width;
};

static const EquipShop armour_shop = {&NpcRecord::armour_goods, &HeroState::armour, &armour_shop_result,
                                      "You already have that Armor.", 20.0f};
static const EquipShop weapon_shop = {&NpcRecord::weapon_goods, &HeroState::weapon, &weapon_shop_result,
                                      "You already have that Weapon.", 10.0f};

// ALREADY_WORN shares the value 4 with POUCH_FULL, so this switch reads 4 as the worn message;
// one-action records get the shorter no-gold line.
static const char* equip_message(const NpcRecord* record, const EquipShop& shop)
{
    switch (*shop.result) {
    case SHOP_RESULT_THANKS:
        return thanks_text;
    case SHOP_RESULT_NO_GOLD:
        return record->one_action ? one_action_no_gold_text : equip_no_gold_text;
    case SHOP_RESULT_REPLY:
        return record->reply_text;
    case SHOP_RESULT_ALREADY_WORN:
        return shop.already_worn_text;
    case SHOP_RESULT_NOTHING_TO_SELL:
        return nothing_to_sell_text;
    default:
        return record->greeting;
    }
}

static void equip_shop(NpcRecord* record, HeroState* hero, Sprite* panel, NpcBreaks breaks, Sprite* list_panel,
                       int32_t purchase_sound, const EquipShop& shop)
{
    sprite_animate(record->sprite);
    npc_block(record, hero, NPC_SELLER_BLOCK_BOX);
    const NpcToggle toggle = npc_talk_toggle(record, hero, NPC_SELLER_TALK_BOX);
    if (toggle == NPC_TOGGLE_END_FRAME)
        return;
    if (toggle == NPC_TOGGLE_CLOSED) {
        *shop.result = SHOP_RESULT_NONE;
        hero_apply_equipment(hero);
    }
    if (!record->talking)
        return;

    // The message and the list show this frame's state before the keys change it.
    const char* message = equip_message(record, shop);
    NpcEquipEntry* goods = record->*shop.goods;
    const char* lines[PANEL_SHOP_LINES] = {};
    npc_list_lines(goods, lines);
    npc_list_draw(lines, list_panel, hero, shop.extra_width, npc_gold_y(record));

    int32_t& worn = hero->*shop.worn;
    // The loop is bounded by both entry_count and NPC_LIST_ROWS, so a large count cannot index
    // past goods.
    for (int row = 0; row < record->entry_count && row < NPC_LIST_ROWS; ++row) {
        const NpcEquipEntry& entry = goods[row];
        if (entry.price == 0.0f || !npc_digit_pressed(row + 1))
            continue;
        // The worn check comes first: choosing what is already worn beeps and costs nothing, even
        // with enough gold.
        if (entry.item == worn) {
            *shop.result = SHOP_RESULT_ALREADY_WORN;
            npc_beep(hero);
        } else if (float(hero->gold) >= entry.price) {
            worn = entry.item;
            *shop.result = SHOP_RESULT_THANKS;
            hero->gold = npc_gold_after(hero->gold, entry.price);
            sound_play(purchase_sound, 0);
        } else {
            npc_beep(hero);
            *shop.result = SHOP_RESULT_NO_GOLD;
        }
        clock_wait(purchase_wait_ms);
    }

    // The digit after the entries sells all raw materials; with 3 entries it is key 4. Gold 4900
    // plus 300 of materials gives 5200, which is cut to 5000, and the excess is lost.
    if (npc_digit_pressed(record->entry_count + 1)) {
        if (hero->raw_materials_value > 0) {
            hero->gold += hero->raw_materials_value;
            hero->raw_materials_value = 0;
            if (hero->gold > gold_cap)
                hero->gold = gold_cap;
            sound_play(purchase_sound, 0);
            *shop.result = SHOP_RESULT_THANKS;
        } else {
            *shop.result = SHOP_RESULT_NOTHING_TO_SELL;
            npc_beep(hero);
        }
        clock_wait(purchase_wait_ms);
    }

    npc_face(record, hero);
    // Placement follows npc_placement_for, while the item and service sellers use the bottom
    // panel.
    npc_dialogue_draw(message, record->speaker, panel, npc_placement_for(hero), breaks);
}

void npc_shop_armour(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                     Sprite* list_panel, int32_t purchase_sound)
{
    equip_shop(record, hero, panel, NpcBreaks{b1, b2, b3, b4, b5}, list_panel, purchase_sound, armour_shop);
}

void npc_shop_weapon(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                     Sprite* list_panel, int32_t purchase_sound)
{
    equip_shop(record, hero, panel, NpcBreaks{b1, b2, b3, b4, b5}, list_panel, purchase_sound, weapon_shop);
}

// ---------------------------------------------------------------------------
// The item seller

static const char* const choice_lines[PANEL_SHOP_LINES] = {"1. Buy Items", "2. Sell Items"};
static const float choice_gold_y = 80.0f;
static const float buy_gold_y = 195.0f;
// Five rows of two lines fill ten entries of lines, so PANEL_SHOP_LINES must be at least ten.
static const int buy_rows_shown = 5;
static const char sell_back_line[] = "%d : Back to Buy/Sell Menu";

// Only kinds strictly between ITEM_NONE and ITEM_KIND_COUNT are used to index item_names and
// item_sale_prices.
static bool item_sellable(int32_t kind)
{
    return kind > ITEM_NONE && kind < ITEM_KIND_COUNT;
}

// There is no worn or nothing-to-sell case here, so the value 4 reads as the pouch-full line.
static const char* item_message(const NpcRecord* record)
{
    switch (item_shop_result) {
    case SHOP_RESULT_THANKS:
        return thanks_text;
    case SHOP_RESULT_NO_GOLD:
        return item_no_gold_text;
    case SHOP_RESULT_REPLY:
        return record->reply_text;
    case SHOP_RESULT_POUCH_FULL:
        return pouch_full_text;
    default:
        return record->greeting;
    }
}

static void item_choice_page(const NpcRecord* record, HeroState* hero, Sprite* panel, NpcBreaks breaks,
                             Sprite* list_panel, const char* message)
{
    npc_list_draw(choice_lines, list_panel, hero, list_extra_width, choice_gold_y);
    npc_dialogue_draw(message, record->speaker, panel, NPC_PANEL_BOTTOM, breaks);
    // Key 1 wins if both keys are down, and the wait runs only when the page changes.
    if (npc_digit_pressed(1))
        item_shop_page = ITEM_PAGE_BUY;
    else if (npc_digit_pressed(2))
        item_shop_page = ITEM_PAGE_SELL;
    else
        return;
    clock_wait(page_wait_ms);
}

// The first empty slot the bag allows, or -1.
static int pouch_free_slot(const HeroState* hero)
{
    // Capacity comes from the bag level, so empty slots past it are never used.
    const int capacity = hero_pouch_size(hero->key_items[KEY_BAG_LEVEL]);
    for (int slot = 0; slot < capacity; ++slot)
        if (hero->pouch[slot] == ITEM_NONE)
            return slot;
    return -1;
}

static void item_buy_page(NpcRecord* record, HeroState* hero, Sprite* panel, NpcBreaks breaks, Sprite* list_panel,
                          int32_t purchase_sound, Sprite* portrait, const char* message)
{
    const char* lines[PANEL_SHOP_LINES] = {};
    // The list always shows menu rows 0 to 4 whatever entry_count is, but only npc_rows_bought
    // rows can be bought.
    for (int row = 0; row < buy_rows_shown; ++row) {
        lines[2 * row] = record->menu[row].line1;
        lines[2 * row + 1] = record->menu[row].line2;
    }
    npc_list_draw(lines, list_panel, hero, list_extra_width, buy_gold_y);

    const int rows = npc_rows_bought(record);
    for (int row = 0; row < rows; ++row) {
        const NpcMenuEntry& entry = record->menu[row];
        if (entry.price == 0.0f || !npc_digit_pressed(row + 1))
            continue;
        if (float(hero->gold) >= entry.price) {
            // A full pouch beeps and takes no gold.
            const int slot = pouch_free_slot(hero);
            if (slot >= 0) {
                hero->pouch[slot] = entry.item;
                item_shop_result = SHOP_RESULT_THANKS;
                hero->gold = npc_gold_after(hero->gold, entry.price);
                sound_play(purchase_sound, 0);
            } else {
                item_shop_result = SHOP_RESULT_POUCH_FULL;
                npc_beep(hero);
            }
            // Marked whenever the gold sufficed, whether or not the pouch took the item.
            if (record->one_action)
                item_shop_paid = 1;
        } else {
            npc_beep(hero);
            item_shop_result = SHOP_RESULT_NO_GOLD;
        }
        clock_wait(purchase_wait_ms);
    }

    // For 4 to 6 entries, the back key is the digit after the entries; it also clears the result,
    // so the choice page shows the greeting.
    if (record->entry_count >= 4 && record->entry_count <= 6 && npc_digit_pressed(record->entry_count + 1)) {
        item_shop_page = ITEM_PAGE_CHOICE;
        item_shop_result = SHOP_RESULT_NONE;
        clock_wait(page_wait_ms);
    }

    npc_face(record, hero);
    // The pouch-full line is spoken under pouch_full_speaker, with the portrait drawn at (5, 260).
    if (item_shop_result == SHOP_RESULT_POUCH_FULL) {
        npc_dialogue_draw(message, pouch_full_speaker, panel, NPC_PANEL_BOTTOM, breaks);
        portrait->x = 5.0f;
        portrait->y = 260.0f;
        sprite_draw(portrait, back_surface);
    } else {
        npc_dialogue_draw(message, record->speaker, panel, NPC_PANEL_BOTTOM, breaks);
    }
}

// Every slot the bag holds, each sold with its digit, and the digit after
// them goes back to the choice.
static void item_sell_page(const NpcRecord* record, HeroState* hero, Sprite* panel, NpcBreaks breaks,
                           Sprite* list_panel, int32_t purchase_sound, const char* message)
{
    // Draws the panel itself at y 0, widened by list_extra_width, and leaves its x at 0
    // afterwards.
    const float list_x = npc_list_x(hero);
    list_panel->x = list_x;
    list_panel->y = 0.0f;
    sprite_draw_scaled(list_panel, list_panel->width + int(list_extra_width), list_panel->height, back_surface);
    list_panel->x = 0.0f;

    const int text_x = int(list_x) + list_text_dx;
    const int slots = hero_pouch_size(hero->key_items[KEY_BAG_LEVEL]);
    char line[64];
    for (int slot = 0; slot < slots; ++slot) {
        const int32_t kind = hero->pouch[slot];
        // Kinds outside the sellable range print as Empty.
        if (item_sellable(kind))
            std::snprintf(line, sizeof line, "%d : Sell %s (%d Gold)", slot + 1, item_names[kind],
                          item_sale_prices[kind]);
        else
            std::snprintf(line, sizeof line, "%d : Empty", slot + 1);
        text_draw(line, text_x, list_first_line_y + list_line_step * slot, TEXT_GREEN, back_surface);
    }
    for (int slot = 0; slot < slots; ++slot) {
        // Every pressed non-empty slot is sold in the same frame; a kind outside the sellable
        // range is removed for 0 gold.
        if (!npc_digit_pressed(slot + 1) || hero->pouch[slot] == ITEM_NONE)
            continue;
        const int32_t kind = hero->pouch[slot];
        hero->gold += item_sellable(kind) ? item_sale_prices[kind] : 0;
        sound_play(purchase_sound, 0);
        hero->pouch[slot] = ITEM_NONE;
        if (hero->gold > gold_cap)
            hero->gold = gold_cap;
        item_shop_result = SHOP_RESULT_THANKS;
        clock_wait(purchase_wait_ms);
    }
    // The back line follows the slots: a pouch of 4 slots puts key 5 at y 95.
    std::snprintf(line, sizeof line, sell_back_line, slots + 1);
    text_draw(line, text_x, list_first_line_y + list_line_step * slots, TEXT_GREEN, back_surface);
    if (npc_digit_pressed(slots + 1)) {
        item_shop_page = ITEM_PAGE_CHOICE;
        clock_wait(page_wait_ms);
    }

    npc_dialogue_draw(message, record->speaker, panel, NPC_PANEL_BOTTOM, breaks);
}

void npc_shop_items(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                    Sprite* list_panel, int32_t purchase_sound, Sprite* portrait)
{
    const NpcBreaks breaks = {b1, b2, b3, b4, b5};
    sprite_animate(record->sprite);
    npc_block(record, hero, NPC_SELLER_BLOCK_BOX);
    const NpcToggle toggle = npc_talk_toggle(record, hero, NPC_SELLER_TALK_BOX);
    if (toggle == NPC_TOGGLE_END_FRAME)
        return;
    // Closing resets the result, the payment and the page, so the next talk opens on the choice
    // page with the greeting.
    if (toggle == NPC_TOGGLE_CLOSED) {
        item_shop_result = SHOP_RESULT_NONE;
        item_shop_paid = 0;
        item_shop_page = ITEM_PAGE_CHOICE;
    }
    // Runs before the talking check, on the frame after the purchase that set the flag.
    if (item_shop_paid) {
        hero->npc_menu_action = 1;
        npc_dialogue_end(record, hero);
        item_shop_result = SHOP_RESULT_NONE;
        item_shop_paid = 0;
    }
    if (!record->talking)
        return;

    npc_face(record, hero);
    const char* message = item_message(record);
    // For an unknown page, only the earlier npc_face call has any effect.
    switch (item_shop_page) {
    case ITEM_PAGE_CHOICE:
        item_choice_page(record, hero, panel, breaks, list_panel, message);
        break;
    case ITEM_PAGE_BUY:
        item_buy_page(record, hero, panel, breaks, list_panel, purchase_sound, portrait, message);
        break;
    case ITEM_PAGE_SELL:
        item_sell_page(record, hero, panel, breaks, list_panel, purchase_sound, message);
        break;
    default:
        break;
    }
}
