/*
 * Runs the combination screen one frame per combo_menu call. The first call while the pictures are
 * not loaded runs set_up, which builds them, empties every slot and counts the learned skills, so
 * each opening starts from empty slots. Each frame the player picks a first skill, then a second,
 * into the slot at combo_slot_index; A marks the slot defined and moves to the next slot base
 * Strength opens, or to COMBO_SLOT_COUNT when none is left. S closes through combo_screen_close, X
 * empties every slot and restarts at slot 0, and an active battle closes the screen and frees its
 * pictures.
 */
#include "ui/combo_screen.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "ui/menu_common.h"

#include <cstring>

uint8_t combo_sprites_loaded;
int32_t combo_slot_index;
int32_t combo_phase;
uint8_t combo_first_chosen;
uint8_t combo_second_chosen;
int32_t combo_skill_count;
Sprite combo_panel_sprite;
Sprite combo_cursor_sprite;

// The skills offered, in key order; Escape is never offered.
struct ComboSkillRow {
    // The DIK key code that picks this row's skill.
    uint8_t key;
    SkillEntryLines entry;
};

// Each entry carries the skill, its number of lines, and per line a y position and three texts
// marked LV 1 to 3, all read by menu_skill_entry.
static const ComboSkillRow combo_skill_rows[] = {
    {DIK_1, {SKILL_AIR_STRIKE, 1, {
        {55, {"1. Air Strike (Str +3) (3MP) (LV 1)(%d)", "1. Air Strike (Str +4) (3MP) (LV 2)(%d)",
              "1. Air Strike (Str +5) (3MP) (LV 3)(%d)"}},
    }}},
    {DIK_2, {SKILL_BLADE_THROW, 2, {
        {70, {"2. Blade Throw (Str +6) (6MP)", "2. Blade Throw (Str +7) (6MP)", "2. Blade Throw (Str +8) (6MP)"}},
        {85, {"    (LV 1)(%d)", "    (LV 2)(%d)", "    (LV 3)(%d)"}},
    }}},
    {DIK_3, {SKILL_MOON_BLADE, 2, {
        {100, {"3. Moon Blade (Str +6) (All)", "3. Moon Blade (Str +7) (All)", "3. Moon Blade (Str +9) (All)"}},
        {115, {"    (8MP) (LV 1)(%d)", "    (8MP) (LV 2)(%d)", "    (8MP) (LV 3)(%d)"}},
    }}},
    {DIK_4, {SKILL_TWIRL_THROW, 2, {
        {130, {"4. Twirl Throw (Str +1) ", "4. Twirl Throw (Str +2) ", "4. Twirl Throw (Str +3) "}},
        {145, {"    (Magic Down) (3MP) (LV 1)(%d)", "    (Magic Down) (3MP) (LV 2)(%d)",
               "    (Magic Down) (3MP) (LV 3)(%d)"}},
    }}},
    {DIK_5, {SKILL_DOUBLE_STRIKE, 2, {
        {160, {"5. Double Strike (Str +7) ", "5. Double Strike (Str +8) ", "5. Double Strike (Str +9) "}},
        {175, {"    (Defense Down) (8MP) (LV 1)(%d)", "    (Defense Down) (8MP) (LV 2)(%d)",
               "    (Defense Down) (8MP) (LV 3)(%d)"}},
    }}},
    {DIK_6, {SKILL_SHADOWS_STRIKE, 3, {
        {190, {"6. Shadows Strike (Str +4) ", "6. Shadows Strike (Str +5) ", "6. Shadows Strike (Str +6) "}},
        {205, {"    (Magic Defense Down)", "    (Magic Defense Down)", "    (Magic Defense Down)"}},
        {220, {"    (5MP) (LV 1)(%d)", "    (5MP) (LV 2)(%d)", "    (5MP) (LV 3)(%d)"}},
    }}},
    {DIK_7, {SKILL_FAST_STRIKE, 2, {
        {235, {"7. Fast Strike (Str +7) ", "7. Fast Strike (Str +8) ", "7. Fast Strike (Str +9) "}},
        {250, {"    (Attack Down) (7MP) (LV 1)(%d)", "    (Attack Down) (7MP) (LV 2)(%d)",
               "    (Attack Down) (7MP) (LV 3)(%d)"}},
    }}},
};

static const MenuLine available_label = {60, 35, "AVAILABLE SKILLS"};

static const MenuLine right_labels[] = {
    {350, 35, "SKILLS COMBINATION"},
    {350, 55, "SKILL 1 :"},
    {350, 85, "SKILL 2 :"},
    {350, 125, "COMBO SLOTS :"},
};

static const MenuLine key_hints[] = {
    {350, 315, "s : Finish COMBO creation"},
    {350, 330, "x : Restart COMBO creation"},
};

// The last slot base_strength opens (0 to 2).
static int last_open_slot(const HeroState* hero)
{
    // Same thresholds as create_key: below 20 only slot 0, from 20 slot 1, from 30 slot 2.
    if (hero->base_strength >= 30.0f)
        return 2;
    if (hero->base_strength >= 20.0f)
        return 1;
    return 0;
}

static void clear_slots(HeroState* hero)
{
    // Empties ids and costs of every slot, defined or not; the stored names stay as they are.
    for (ComboSlot& slot : hero->combo_slots) {
        slot.defined = 0;
        slot.skill1 = SKILL_ID_NONE;
        slot.skill2 = SKILL_ID_NONE;
        slot.cost1 = 0;
        slot.cost2 = 0;
    }
    combo_first_chosen = 0;
    combo_second_chosen = 0;
}

void combo_screen_release()
{
    // Destroys only when the pictures were built, so a repeat call does nothing.
    if (!combo_sprites_loaded)
        return;
    sprite_destroy(&combo_panel_sprite);
    sprite_destroy(&combo_cursor_sprite);
    combo_sprites_loaded = 0;
}

void combo_screen_reset()
{
    combo_screen_release();
    combo_slot_index = 0;
    combo_phase = 0;
    combo_first_chosen = 0;
    combo_second_chosen = 0;
    combo_skill_count = 0;
}

static void set_up(HeroState* hero)
{
    build_cell(&combo_panel_sprite, "window2.bmp", 320, 320, 0, 0);
    build_cell(&combo_cursor_sprite, "guis.bmp", 44, 44, 6, 0);
    combo_sprites_loaded = 1;
    combo_slot_index = 0;
    combo_phase = 0;
    // Clears all slots, so combinations made before are lost on each opening.
    clear_slots(hero);
    combo_skill_count = 0;
    // Counts every learned skill but Escape; the count only feeds the "1 - %d" prompt.
    for (int skill = 0; skill < SKILL_COUNT; ++skill)
        if (skill != SKILL_ESCAPE && hero->skill_learned[skill] == 1)
            combo_skill_count += 1;
}

static void draw_panels()
{
    // One panel picture drawn twice: at x 30 scaled to 350x320 for the skill list and at x 320
    // scaled to 375x360 for the right side.
    combo_panel_sprite.x = 30;
    combo_panel_sprite.y = 0;
    sprite_draw_scaled(&combo_panel_sprite, 350, 320, back_surface);
    combo_panel_sprite.x = 320;
    sprite_draw_scaled(&combo_panel_sprite, 375, 360, back_surface);
}

static void store_skill(ComboSlot* slot, int phase, int skill)
{
    const SkillInfo& info = skill_table[skill];
    // Phase 0 fills the slot's first skill, any other phase the second.
    int32_t* id = phase == 0 ? &slot->skill1 : &slot->skill2;
    int32_t* cost = phase == 0 ? &slot->cost1 : &slot->cost2;
    char* name = phase == 0 ? slot->name1 : slot->name2;
    *id = info.id;
    *cost = info.mp_cost;
    // strncpy does not terminate a name that fills the buffer, so the last byte is set by hand;
    // longer names are cut to COMBO_NAME_SIZE - 1 characters.
    std::strncpy(name, info.name, COMBO_NAME_SIZE - 1);
    name[COMBO_NAME_SIZE - 1] = '\0';
}

// Lists the learned skills and takes their keys.
static void skill_keys(HeroState* hero, int32_t confirm_sound, int32_t refuse_sound)
{
    for (const ComboSkillRow& row : combo_skill_rows) {
        const int skill = row.entry.skill;
        // Only learned skills are listed and take keys.
        if (hero->skill_learned[skill] != 1)
            continue;
        menu_skill_entry(hero, row.entry, 60);
        // key_take consumes the press; rows whose key was not pressed skip the 100 ms wait.
        if (!key_take(row.key))
            continue;
        // Keys do nothing once every open slot is made (index COMBO_SLOT_COUNT) or on a defined
        // slot; a slot whose second skill is set refuses further picks until A or X, otherwise the
        // skill goes to the phase's half.
        if (combo_slot_index < COMBO_SLOT_COUNT && !hero->combo_slots[combo_slot_index].defined) {
            ComboSlot* slot = &hero->combo_slots[combo_slot_index];
            if (slot->skill2 != SKILL_ID_NONE) {
                sound_play(refuse_sound, 0);
            } else {
                store_skill(slot, combo_phase, skill);
                (combo_phase == 0 ? combo_first_chosen : combo_second_chosen) = 1;
                sound_play(confirm_sound, 0);
            }
        }
        clock_wait(100);
    }
}

static void draw_right_side(const HeroState* hero)
{
    menu_lines(right_labels, sizeof right_labels / sizeof right_labels[0], TEXT_GREEN);
    // Shows the edited slot's picks only while they were chosen on this screen.
    if (combo_slot_index < COMBO_SLOT_COUNT) {
        const ComboSlot& slot = hero->combo_slots[combo_slot_index];
        if (combo_first_chosen) {
            menu_text(415, 55, TEXT_GREEN, slot.name1);
            menu_textf(415, 70, TEXT_GREEN, "(%dMP)", slot.cost1);
        }
        if (combo_second_chosen) {
            menu_text(415, 85, TEXT_GREEN, slot.name2);
            menu_textf(415, 100, TEXT_GREEN, "(%dMP)", slot.cost2);
        }
    }
    menu_combo_slots(hero, 350, 145, 50);
}

// The create hint and A, while the edited slot has both its skills.
static void create_key(HeroState* hero, int32_t confirm_sound)
{
    // Needs both picks made on this screen and both ids set.
    if (combo_slot_index >= COMBO_SLOT_COUNT || !combo_first_chosen || !combo_second_chosen)
        return;
    ComboSlot* slot = &hero->combo_slots[combo_slot_index];
    if (slot->skill1 == SKILL_ID_NONE || slot->skill2 == SKILL_ID_NONE)
        return;
    menu_textf(350, 300, TEXT_YELLOW, "a : Create a new SKILL COMBO for Slot%d", combo_slot_index + 1);
    if (!key_take(DIK_A))
        return;
    slot->defined = 1;
    sound_play(confirm_sound, 0);
    combo_phase = 0;
    const int made = combo_slot_index;
    const float strength = hero->base_strength;
    // True when the slot just made is the last one base Strength opens: with Strength 25, making
    // slot 0 gives index 1, making slot 1 gives COMBO_SLOT_COUNT, which stops further picks.
    const bool last = (strength < 20.0f && made == 0) || (strength >= 20.0f && strength < 30.0f && made == 1) ||
                      made + 1 >= COMBO_SLOT_COUNT;
    combo_slot_index = last ? COMBO_SLOT_COUNT : made + 1;
    combo_first_chosen = 0;
    combo_second_chosen = 0;
    clock_wait(100);
}

void combo_screen_close(HeroState* hero)
{
    hero->status_menu_open = 0;
    hero->combo_screen_open = 0;
    combo_first_chosen = 0;
    combo_second_chosen = 0;
    combo_screen_release();
    combo_slot_index = 0;
    combo_phase = 0;
    combo_skill_count = 0;
    // Only slot 0 is emptied, and only when not defined; other slots and all names stay as they
    // are.
    ComboSlot& first = hero->combo_slots[0];
    if (!first.defined) {
        first.skill1 = SKILL_ID_NONE;
        first.skill2 = SKILL_ID_NONE;
        first.cost1 = 0;
        first.cost2 = 0;
    }
}

void combo_menu(HeroState* hero, BattleRecord* battle, int32_t confirm_sound, int32_t refuse_sound)
{
    // During a battle nothing draws: both menus close and the pictures are freed, so the next
    // opening runs set_up again.
    if (battle->battle_active) {
        hero->status_menu_open = 0;
        hero->combo_screen_open = 0;
        combo_screen_release();
        return;
    }
    if (!combo_sprites_loaded)
        set_up(hero);

    draw_panels();
    combo_cursor_sprite.x = 305;
    // The cursor points at the SKILL 1 line in phase 0 and the SKILL 2 line in phase 1, and hides
    // once the last open slot is defined.
    combo_cursor_sprite.y = combo_phase == 0 ? 38 : 68;
    if (!hero->combo_slots[last_open_slot(hero)].defined)
        sprite_draw(&combo_cursor_sprite, back_surface);
    menu_textf(60, 293, TEXT_YELLOW, "1 - %d : Select Available Skill", combo_skill_count);
    menu_lines(&available_label, 1, TEXT_GREEN);

    skill_keys(hero, confirm_sound, refuse_sound);
    // The phase advances after the key pass, so the second pick comes from a press on a later
    // frame.
    if (combo_phase == 0 && combo_first_chosen)
        combo_phase = 1;
    draw_right_side(hero);
    create_key(hero, confirm_sound);
    menu_lines(key_hints, 2, TEXT_YELLOW);

    // S is checked after A, so a frame with both keys makes the combination before closing.
    if (key_take(DIK_S)) {
        combo_screen_close(hero);
        return;
    }
    // X restarts at slot 0 and empties every slot, defined ones included.
    if (key_take(DIK_X)) {
        combo_slot_index = 0;
        combo_phase = 0;
        clear_slots(hero);
        clock_wait(100);
    }
}
