/*
 * Holds the city's six person records and the helpers every person's handler uses each frame:
 * binding and emptying a record, the block and talk boxes, opening and closing a dialogue with A,
 * turning hero and person to face each other, and placing dialogue and list panels away from the
 * hero. An open dialogue is state split between the record (talking) and the hero (dialogue_open,
 * with talking_to set to the record's id). For that reason npc_talk_toggle opens only when both
 * are clear and closes only when both are set. Buying handlers use the list, digit, Gold and beep
 * helpers.
 */
#include "scenes/towns/city_npc_records.h"

#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "ui/panels.h"

#include <cstdio>
#include <cstring>

NpcRecord npc_slots[NPC_SLOT_COUNT];

static const char close_hint[] = "a: Close Dialogue";
static const uint32_t toggle_wait_ms = 100;
static const float list_right_x = 350.0f;
static const float list_hero_limit_x = 250.0f;
static const float panel_top_hero_y = 250.0f;

// Standing frames of people and of the hero.
static const int npc_frame_down = 0;
static const int npc_frame_left = 1;
static const int npc_frame_up = 2;
static const int npc_frame_right = 3;
static const int hero_frame_down = 0;
static const int hero_frame_up = 5;
static const int hero_frame_right = 10;
static const int hero_frame_left = 15;

void npc_mirror(Sprite* sprite, uint8_t on)
{
    sprite->effect_on = on;
    sprite->mirror_left_right = on;
}

void npc_place(NpcRecord* record, Sprite* sprite, float x, float y)
{
    record->sprite = sprite;
    sprite->x = x;
    sprite->y = y;
}

void npc_reset(NpcRecord* record)
{
    // The mirror is cleared first, because the memset drops the sprite pointer too. An empty
    // record has a null sprite and id 0.
    if (record->sprite)
        npc_mirror(record->sprite, 0);
    std::memset(record, 0, sizeof *record);
}

bool npc_in_box(const NpcRecord* record, const HeroState* hero, NpcBox box)
{
    const Sprite* npc = record->sprite;
    const Sprite* field = hero->field_sprite;
    // Bounds are inclusive. With the talk box {80, 80} and a person at (200, 100), the hero's x
    // may be 120 to 280 and his y 20 to 180.
    return npc->x - box.half_width <= field->x && field->x <= npc->x + box.half_width &&
           npc->y - box.half_height <= field->y && field->y <= npc->y + box.half_height;
}

void npc_block(const NpcRecord* record, HeroState* hero, NpcBox box)
{
    if (npc_in_box(record, hero, box))
        hero_step_back(hero);
}

void npc_dialogue_end(NpcRecord* record, HeroState* hero)
{
    hero->dialogue_open = 0;
    record->talking = 0;
    hero->item_menu_open = 0;
    hero->skill_menu_open = 0;
    hero->status_menu_open = 0;
    hero->talking_to = 0;
}

// Every reader of a frame sees a press, so where two talk boxes overlap the
// press that closes one person's dialogue would open the next one's: the
// first to use it takes it. Under one of his menus, A is the menu's.
static bool talk_press()
{
    return hold_key_pressed(DIK_A) && !key_acted_this_frame(DIK_A);
}

NpcToggle npc_talk_toggle(NpcRecord* record, HeroState* hero, NpcBox box)
{
    if (!npc_in_box(record, hero, box))
        return NPC_TOGGLE_NONE;
    const bool a_down = talk_press();
    // While someone else's dialogue is open, a press here yields END_FRAME without being marked as
    // used, and no wait runs.
    if (hero->dialogue_open && hero->talking_to != record->id)
        return a_down ? NPC_TOGGLE_END_FRAME : NPC_TOGGLE_NONE;
    if (!a_down)
        return NPC_TOGGLE_NONE;

    NpcToggle result = NPC_TOGGLE_NONE;
    // Opens only when neither the hero nor this person is in a dialogue; the person is drawn
    // unmirrored while talking.
    if (!hero->dialogue_open && !record->talking) {
        npc_mirror(record->sprite, 0);
        hero->dialogue_open = 1;
        record->talking = 1;
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
        hero->status_menu_open = 0;
        hero->talking_to = record->id;
        // A digit held from walking does not choose in his menu until pressed again.
        key_hold_all();
    } else if (hero->dialogue_open && record->talking) {
        npc_dialogue_end(record, hero);
        result = NPC_TOGGLE_CLOSED;
    }
    // Marking A as used stops an overlapping talk box from acting on the same press in this frame.
    key_acted(DIK_A);
    clock_wait(toggle_wait_ms);
    return result;
}

float npc_hero_centre_x(const HeroState* hero)
{
    const Sprite* field = hero->field_sprite;
    // The width is halved before conversion, so a width of 31 adds 15.
    return field->x + float(field->width / 2);
}

void npc_face(const NpcRecord* record, HeroState* hero)
{
    Sprite* npc = record->sprite;
    Sprite* field = hero->field_sprite;
    const float centre_x = npc_hero_centre_x(hero);
    // Left or right is chosen first. When the hero's centre lies strictly within the person's
    // width, up or down overrides it. For example, a person at x 200 with width 32 and a hero
    // centre at 210, with the hero below, makes the person face down and the hero face up.
    if (field->x > npc->x) {
        field->current_frame = hero_frame_left;
        npc->current_frame = npc_frame_right;
    } else {
        field->current_frame = hero_frame_right;
        npc->current_frame = npc_frame_left;
    }
    if (centre_x > npc->x && centre_x < npc->x + float(npc->width)) {
        if (field->y > npc->y) {
            npc->current_frame = npc_frame_down;
            field->current_frame = hero_frame_up;
        } else {
            field->current_frame = hero_frame_down;
            npc->current_frame = npc_frame_up;
        }
    }
}

NpcPlacement npc_placement_for(const HeroState* hero)
{
    // A hero below y 250 gets the panel at the top, away from him.
    return hero->field_sprite->y > panel_top_hero_y ? NPC_PANEL_TOP : NPC_PANEL_BOTTOM;
}

void npc_dialogue_draw(const char* message, const char* speaker, Sprite* panel, NpcPlacement placement,
                       NpcBreaks breaks)
{
    panel_dialogue(message, speaker, close_hint, panel, placement.panel_y, placement.speaker_y, placement.hint_y,
                   breaks.b1, breaks.b2, breaks.b3, breaks.b4, breaks.b5);
}

float npc_list_x(const HeroState* hero)
{
    // A hero left of x 250 gets the list at x 350; otherwise it stands at 0.
    return hero->field_sprite->x < list_hero_limit_x ? list_right_x : 0.0f;
}

void npc_list_draw(const char* const* lines, Sprite* list_panel, const HeroState* hero, float extra_width,
                   float gold_y)
{
    panel_shop_list(lines, list_panel, npc_list_x(hero), 0.0f, float(list_panel->width) + extra_width,
                    float(list_panel->height), gold_y, float(hero->gold));
    list_panel->x = 0.0f;
    list_panel->y = 0.0f;
}

bool npc_digit_pressed(int digit)
{
    // Digits outside 1 to 9 return false without reading a key. The DirectInput codes for 1 to 9
    // run one after another, so DIK_1 plus the offset reaches the right key.
    return digit >= 1 && digit <= 9 && hold_key_take(uint8_t(DIK_1 + digit - 1));
}

void npc_text_set(char* buffer, int size, const char* text)
{
    // A null text writes an empty string; snprintf cuts to size minus one and always terminates.
    std::snprintf(buffer, size_t(size), "%s", text ? text : "");
}

float npc_gold_y(const NpcRecord* record)
{
    if (record->one_action)
        return NPC_GOLD_Y_ONE_ACTION;
    // Each row beyond four moves the line down by 30. For example, 6 rows give 255 and 3 rows give
    // 165.
    return NPC_GOLD_Y_FOUR_ROWS + 30.0f * float(record->entry_count - 4);
}

int npc_rows_bought(const NpcRecord* record)
{
    // Any other count answers four rows: 7 gives 4, and so does 3.
    return record->entry_count == 5 || record->entry_count == 6 ? record->entry_count : 4;
}

int32_t npc_gold_after(int32_t gold, float price)
{
    // The float result is truncated toward zero: 100 Gold less 30.5 gives 69.
    return int32_t(float(gold) - price);
}

void npc_beep(const HeroState* hero)
{
    sound_play(hero->battle_sounds[BATTLE_SOUND_BEEP], 0);
}
