/*
 * Runs one frame of a service seller: npc_buy_menu handles the talk toggle, then, while the record
 * is talking, draws the list, lets menu_keys act on the digit keys and draws the message that
 * menu_message picks. buy_menu_result and buy_menu_paid carry state from frame to frame and are
 * shared by every record that uses this menu. Closing the dialogue or starting the paid action
 * clears both.
 */
#include "scenes/towns/city_services.h"

#include "hero/hero_state.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "ui/panels.h"

int32_t buy_menu_result;
uint8_t buy_menu_paid;

static const uint32_t purchase_wait_ms = 300;
static const float list_extra_width = 10.0f;

static const char* menu_message(const NpcRecord* record)
{
    switch (buy_menu_result) {
    case BUY_MENU_THANKS:
        return "Thank You!";
    case BUY_MENU_NO_GOLD:
        return record->one_action ? "You don't have enough gold." : "You don't have enough gold to buy that.";
    case BUY_MENU_REPLY:
        return record->reply_text;
    default:
        return record->greeting;
    }
}

// Adds the amount and clamps only at the top: hp 90, max 100 and amount 25 give 100.
static void points_restore(float* points, float maximum, int32_t amount)
{
    *points += float(amount);
    if (*points >= maximum)
        *points = maximum;
}

static void menu_keys(NpcRecord* record, HeroState* hero, int32_t purchase_sound)
{
    const int rows = npc_rows_bought(record);
    for (int row = 0; row < rows; ++row) {
        const NpcMenuEntry& entry = record->menu[row];
        // Rows priced 0 are skipped, and row n answers to digit n+1.
        if (entry.price == 0.0f || !npc_digit_pressed(row + 1))
            continue;
        if (float(hero->gold) >= entry.price) {
            points_restore(&hero->hp, hero->hp_max, entry.hp_restore);
            points_restore(&hero->mp, hero->mp_max, entry.mp_restore);
            buy_menu_result = BUY_MENU_THANKS;
            hero->gold = npc_gold_after(hero->gold, entry.price);
            sound_play(purchase_sound, 0);
            // Only row 0 of a one-action record marks the payment, which hides the list and the
            // keys from the next frame on.
            if (row == 0 && record->one_action)
                buy_menu_paid = 1;
        } else {
            npc_beep(hero);
            buy_menu_result = BUY_MENU_NO_GOLD;
        }
        clock_wait(purchase_wait_ms);
    }

    const int talk_row = record->entry_count;
    // The reply key is the digit after the entries, and only for 4 to 6 entries with a priced row
    // there: 5 entries means key 6 and menu[5].
    if (talk_row >= 4 && talk_row <= 6 && npc_digit_pressed(talk_row + 1) && record->menu[talk_row].price != 0.0f) {
        buy_menu_result = BUY_MENU_REPLY;
        clock_wait(purchase_wait_ms);
    }
}

void npc_buy_menu(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                  Sprite* list_panel, int32_t purchase_sound)
{
    sprite_animate(record->sprite);
    npc_block(record, hero, NPC_SELLER_BLOCK_BOX);
    if (npc_in_box(record, hero, NPC_SELLER_TALK_BOX)) {
        if (buy_menu_paid && key_take(DIK_A)) {
            // The paid action starts at once: no wait, nothing drawn.
            hero->npc_menu_action = 1;
            npc_dialogue_end(record, hero);
            buy_menu_result = BUY_MENU_NONE;
            buy_menu_paid = 0;
            return;
        }
        // While the paid action is raised, the talk toggle is not consulted.
        if (!hero->npc_menu_action) {
            const NpcToggle toggle = npc_talk_toggle(record, hero, NPC_SELLER_TALK_BOX);
            if (toggle == NPC_TOGGLE_END_FRAME)
                return;
            if (toggle == NPC_TOGGLE_CLOSED) {
                buy_menu_result = BUY_MENU_NONE;
                buy_menu_paid = 0;
            }
        }
    }
    // Outside the talk box the dialogue still draws while the record is talking.
    if (!record->talking)
        return;

    const char* message = menu_message(record);
    if (!buy_menu_paid) {
        const char* lines[PANEL_SHOP_LINES] = {};
        npc_list_lines(record->menu, lines);
        npc_list_draw(lines, list_panel, hero, list_extra_width, npc_gold_y(record));
        menu_keys(record, hero, purchase_sound);
    }
    npc_face(record, hero);
    npc_dialogue_draw(message, record->speaker, panel, NPC_PANEL_BOTTOM, NpcBreaks{b1, b2, b3, b4, b5});
}
