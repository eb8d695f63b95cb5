#include "scenes/towns/city_services.h"

#include "hero/hero_state.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "ui/panels.h"

int32_t buy_menu_result;
uint8_t buy_menu_paid;

static constexpr NpcBox seller_block_box = {30.0f, 10.0f};
static constexpr NpcBox seller_talk_box = {80.0f, 80.0f};
static const uint32_t purchase_wait_ms = 300;
static const float list_extra_width = 10.0f;

// The list shows line1 and line2 of rows 0 to 6 and line1 of row 7.
static const int list_rows_with_two_lines = 7;

// The Gold line of a menu that is neither one-action nor four rows long
// keeps the distance the four-row menu has below its last line.
static float menu_gold_y(const NpcRecord* record)
{
    if (record->one_action)
        return NPC_GOLD_Y_ONE_ACTION;
    return NPC_GOLD_Y_FOUR_ROWS + 30.0f * float(record->entry_count - 4);
}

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

// The rows the digits buy: four, or five or six when the record has that many.
static int menu_rows_bought(const NpcRecord* record)
{
    return record->entry_count == 5 || record->entry_count == 6 ? record->entry_count : 4;
}

static void points_restore(float* points, float maximum, int32_t amount)
{
    *points += float(amount);
    if (*points >= maximum)
        *points = maximum;
}

static void menu_keys(NpcRecord* record, HeroState* hero, int32_t purchase_sound)
{
    const int rows = menu_rows_bought(record);
    for (int row = 0; row < rows; ++row) {
        const NpcMenuEntry& entry = record->menu[row];
        if (entry.price == 0.0f || !npc_digit_down(row + 1))
            continue;
        if (float(hero->gold) >= entry.price) {
            points_restore(&hero->hp, hero->hp_max, entry.hp_restore);
            points_restore(&hero->mp, hero->mp_max, entry.mp_restore);
            buy_menu_result = BUY_MENU_THANKS;
            hero->gold = int32_t(float(hero->gold) - entry.price);
            sound_play(purchase_sound, 0);
            if (row == 0 && record->one_action)
                buy_menu_paid = 1;
        } else {
            sound_play(hero->battle_sounds[BATTLE_SOUND_BEEP], 0);
            buy_menu_result = BUY_MENU_NO_GOLD;
        }
        clock_wait(purchase_wait_ms);
    }

    const int talk_row = record->entry_count;
    if (talk_row >= 4 && talk_row <= 6 && npc_digit_down(talk_row + 1) && record->menu[talk_row].price != 0.0f) {
        buy_menu_result = BUY_MENU_REPLY;
        clock_wait(purchase_wait_ms);
    }
}

void npc_buy_menu(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5,
                  Sprite* list_panel, int32_t purchase_sound)
{
    sprite_animate(record->sprite);
    npc_block(record, hero, seller_block_box);
    if (npc_in_box(record, hero, seller_talk_box)) {
        if (buy_menu_paid && key_state[DIK_A]) {
            // The paid action starts at once: no wait, nothing drawn.
            hero->npc_menu_action = 1;
            npc_dialogue_end(record, hero);
            buy_menu_result = BUY_MENU_NONE;
            buy_menu_paid = 0;
            return;
        }
        if (!hero->npc_menu_action) {
            const NpcToggle toggle = npc_talk_toggle(record, hero, seller_talk_box);
            if (toggle == NPC_TOGGLE_END_FRAME)
                return;
            if (toggle == NPC_TOGGLE_CLOSED) {
                buy_menu_result = BUY_MENU_NONE;
                buy_menu_paid = 0;
            }
        }
    }
    if (!record->talking)
        return;

    const char* message = menu_message(record);
    if (!buy_menu_paid) {
        const char* lines[PANEL_SHOP_LINES] = {};
        for (int row = 0; row < list_rows_with_two_lines; ++row) {
            lines[2 * row] = record->menu[row].line1;
            lines[2 * row + 1] = record->menu[row].line2;
        }
        lines[2 * list_rows_with_two_lines] = record->menu[list_rows_with_two_lines].line1;
        npc_list_draw(lines, list_panel, hero, list_extra_width, menu_gold_y(record));
        menu_keys(record, hero, purchase_sound);
    }
    npc_face(record, hero);
    npc_dialogue_draw(message, record->speaker, panel, NPC_PANEL_BOTTOM, NpcBreaks{b1, b2, b3, b4, b5});
}
