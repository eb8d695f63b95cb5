/*
 * Draws the skill menu beside the field or the battle. It has four pages (two skill pages, the
 * combination slots and magic), which the 1 and D keys turn between, each drawn from the tables
 * below through menu_common. In a battle, when battle_hero_may_choose allows it, a per-page cursor
 * picks a place with Left/Right and A activates it. activate spends the MP, sets the entry's
 * chosen byte, counts a use up to its cap, closes the menu and sets action_running.
 * skill_menu_page and skill_menu_cursor persist across frames and openings until skill_menu_reset.
 */
#include "ui/skill_menu.h"

#include "battle/battle_records.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "ui/menu_common.h"

// The page shown, a SkillPage value; selection and draw_page mask it with 3.
int32_t skill_menu_page;
// One cursor per page, counted from place 1. activate sets it to 0, and selection clamps it back
// into 1 to the page's count when the page is next shown.
int32_t skill_menu_cursor[SKILL_PAGE_COUNT] = {1, 1, 1, 1};

// ---------------------------------------------------------------------------
// Texts and their places

static const char* const page_titles[SKILL_PAGE_COUNT] = {"SKILL", "SKILL", "COMBO SLOTS", "MAGIC"};

// Each entry is drawn at x 340 in the form of the skill's level. An unlearned skill's rows stay
// blank, so every entry keeps its fixed height.
static const SkillEntryLines first_page_entries[] = {
    {SKILL_AIR_STRIKE, 1, {
        {60, {"* Air Strike (Str +3) (3MP) (LV 1)", "* Air Strike (Str +4) (3MP) (LV 2)",
              "* Air Strike (Str +5) (3MP) (LV 3)"}},
    }},
    {SKILL_ESCAPE, 2, {
        {75, {"* Escape (Escape from Battle)", "* Escape (Escape from Battle)", "* Escape (Escape from Battle)"}},
        {90, {"  (Low Success Rate) (LV 1)", "  (Medium Success Rate) (LV 2)", "  (High Success Rate) (LV 3)"}},
    }},
    {SKILL_BLADE_THROW, 2, {
        {105, {"* Blade Throw (Str +6) (6MP)", "* Blade Throw (Str +7) (6MP)", "* Blade Throw (Str +8) (6MP)"}},
        {120, {"  (LV 1)", "  (LV 2)", "  (LV 3)"}},
    }},
    {SKILL_MOON_BLADE, 2, {
        {135, {"* Moon Blade (Str +6) (All)", "* Moon Blade (Str +7) (All)", "* Moon Blade (Str +9) (All)"}},
        {150, {"  (8MP) (LV 1)", "  (8MP) (LV 2)", "  (8MP) (LV 3)"}},
    }},
    {SKILL_TWIRL_THROW, 2, {
        {165, {"* Twirl Throw (Str +1) ", "* Twirl Throw (Str +2) ", "* Twirl Throw (Str +3) "}},
        {180, {"  (Magic Down) (3MP) (LV 1)", "  (Magic Down) (3MP) (LV 2)", "  (Magic Down) (3MP) (LV 3)"}},
    }},
};

static const SkillEntryLines second_page_entries[] = {
    {SKILL_DOUBLE_STRIKE, 2, {
        {60, {"* Double Strike (Str +7) ", "* Double Strike (Str +8) ", "* Double Strike (Str +9) "}},
        {75, {"  (Defense Down) (8MP) (LV 1)", "  (Defense Down) (8MP) (LV 2)", "  (Defense Down) (8MP) (LV 3)"}},
    }},
    {SKILL_SHADOWS_STRIKE, 3, {
        {90, {"* Shadows Strike (Str +4) ", "* Shadows Strike (Str +5) ", "* Shadows Strike (Str +6) "}},
        {105, {"  (Magic Defense Down)", "  (Magic Defense Down)", "  (Magic Defense Down)"}},
        {120, {"  (5MP) (LV 1)", "  (5MP) (LV 2)", "  (5MP) (LV 3)"}},
    }},
    {SKILL_FAST_STRIKE, 2, {
        {135, {"* Fast Strike (Str +7) ", "* Fast Strike (Str +8) ", "* Fast Strike (Str +9) "}},
        {150, {"  (Attack Down) (7MP) (LV 1)", "  (Attack Down) (7MP) (LV 2)", "  (Attack Down) (7MP) (LV 3)"}},
    }},
};

// Thunder has no %d line (magic_line -1), so its texts take no number.
static const MagicEntryLines thunder_entry = {3, -1, {
    {60, {"* Thunder Magic", "* Thunder Magic", "* Thunder Magic"}},
    {75, {"  (Thunder Element) (Mag +2)", "  (Thunder Element) (Mag +3)", "  (Thunder Element) (Mag +4)"}},
    {90, {"  (3MP) (LV 1)", "  (3MP) (LV 2)", "  (3MP) (LV 3)"}},
}};

// Only the third line carries a %d, and magic_line 2 gives it the hero's Magic; the %% prints a
// percent sign.
static const MagicEntryLines water_entry = {4, 2, {
    {105, {"* Water Magic", "* Water Magic", "* Water Magic"}},
    {120, {"  (Water Element)", "  (Water Element)", "  (Water Element)"}},
    {135, {"  (Recover 10 + %d %% HP) (6MP)", "  (Recover 20 + %d %% HP) (6MP)", "  (Recover 30 + %d %% HP) (6MP)"}},
    {150, {"  (LV 1)", "  (LV 2)", "  (LV 3)"}},
}};

// The marker's y for cursor places 1 to 5 of each page, at x 290.
static const int marker_y[SKILL_PAGE_COUNT][5] = {
    {45, 60, 90, 120, 150},
    {45, 75, 120, 0, 0},
    {45, 90, 135, 0, 0},
    {45, 90, 105, 0, 0},
};

// The skills of the two skill pages, by place from 1.
static const int first_page_skills[] = {SKILL_AIR_STRIKE, SKILL_ESCAPE, SKILL_BLADE_THROW, SKILL_MOON_BLADE,
                                        SKILL_TWIRL_THROW};
// Each skill page's places are tied to these skills in the order of the page's entries, whether or
// not each skill is learned.
static const int second_page_skills[] = {SKILL_DOUBLE_STRIKE, SKILL_SHADOWS_STRIKE, SKILL_FAST_STRIKE};

// ---------------------------------------------------------------------------

uint8_t* skill_chosen_byte(HeroState* hero, int skill)
{
    // The row's chosen value names the byte: two values point to bytes of their own, and any other
    // value indexes skill_chosen.
    const int chosen = skill_menu_rows[skill].chosen;
    if (chosen == CHOSEN_BYTE_AIR_STRIKE)
        return &hero->air_strike_chosen;
    if (chosen == CHOSEN_BYTE_ESCAPE)
        return &hero->escape_chosen;
    return &hero->skill_chosen[chosen];
}

// The entry at one place of a page: what it needs, costs, sets and counts.
struct MenuEntry {
    bool available;      // learned, or the slot defined
    float cost;
    // The byte activate sets to 1.
    uint8_t* chosen;
    int32_t* uses;       // null: the battle counts it
    // The counter stops rising once it reaches this cap.
    int32_t uses_below;
    // Set only on the combinations page, where both of the slot's skills also advance their
    // counters.
    const ComboSlot* combo;
};

static MenuEntry entry_at(HeroState* hero, int page, int place)
{
    // A place off the page, or an unknown page, gives back this unavailable entry, so activate
    // beeps.
    MenuEntry entry{false, 0.0f, nullptr, nullptr, 0, nullptr};
    const int index = place - 1;
    if (page == SKILL_PAGE_SKILLS || page == SKILL_PAGE_SKILLS_2) {
        const int* skills = page == SKILL_PAGE_SKILLS ? first_page_skills : second_page_skills;
        // Five places on the first skill page and three on the second.
        const int count = page == SKILL_PAGE_SKILLS ? 5 : 3;
        if (index < 0 || index >= count)
            return entry;
        const int skill = skills[index];
        const SkillMenuRow& row = skill_menu_rows[skill];
        entry.available = hero->skill_learned[skill] == 1;
        entry.cost = float(row.mp_cost);
        entry.chosen = skill_chosen_byte(hero, skill);
        // A row whose cap is not above 0 gets no counter here.
        entry.uses = row.uses_below > 0 ? &hero->skill_uses[skill] : nullptr;
        entry.uses_below = row.uses_below;
    } else if (page == SKILL_PAGE_COMBOS) {
        if (index < 0 || index >= COMBO_SLOT_COUNT)
            return entry;
        const ComboSlot& slot = hero->combo_slots[index];
        entry.available = slot.defined != 0;
        entry.cost = float(slot.cost1 + slot.cost2);
        entry.chosen = &hero->combo_chosen[index];
        entry.combo = &slot;
    } else if (page == SKILL_PAGE_MAGIC) {
        // Magic has two places: place 1 is Thunder and place 2 is Water.
        if (index < 0 || index > 1)
            return entry;
        const bool thunder = index == 0;
        entry.available = (thunder ? hero->thunder_learned : hero->water_learned) == 1;
        entry.cost = float(thunder ? THUNDER_MP_COST : WATER_MP_COST);
        entry.chosen = thunder ? &hero->thunder_chosen : &hero->water_chosen;
        entry.uses = thunder ? &hero->thunder_uses : &hero->water_uses;
        entry.uses_below = MAGIC_USES_BELOW;
    }
    return entry;
}

// The selectable entries of a page: its learned skills or defined slots.
static int entry_count(HeroState* hero, int page)
{
    int count = 0;
    // Counts how many places from 1 to 5 are available, not where they stand. With only Air Strike
    // and Moon Blade learned the count is 2, though Moon Blade stands at place 4.
    for (int place = 1; place <= 5; ++place)
        count += entry_at(hero, page, place).available;
    return count;
}

// A combination advances the counters of both its skills by SkillId.
static void advance_combo_counters(HeroState* hero, const ComboSlot& slot)
{
    const int32_t ids[2] = {slot.skill1, slot.skill2};
    for (int32_t id : ids)
        for (int skill = 0; skill < SKILL_COUNT; ++skill) {
            // SKILL_ID_NONE matches nothing, so an empty half of a slot counts nothing.
            if (skill_table[skill].id != id || id == SKILL_ID_NONE)
                continue;
            const int32_t below = skill_menu_rows[skill].combo_uses_below;
            int32_t& uses = hero->skill_uses[skill];
            // A negative cap counts without end, 0 never counts, and a positive cap stops there:
            // with cap 3, 2 uses become 3 and then stay. If both halves name the same skill, it is
            // counted twice.
            if (below < 0 || (below > 0 && uses < below))
                uses += 1;
        }
}

static void set_action_key_presses(HeroState* hero, int32_t presses)
{
    // Writes only when the hero has a battle sprite.
    if (hero->battle_sprite)
        hero->battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = presses;
}

static void activate(HeroState* hero, int page)
{
    int32_t& cursor = skill_menu_cursor[page];
    const MenuEntry entry = entry_at(hero, page, cursor);
    // An unavailable or too costly entry gets the beep, a press count of 0 and a wait; no MP is
    // spent and the menu stays open.
    if (!entry.available || !(hero->mp >= entry.cost)) {
        set_action_key_presses(hero, 0);
        sound_play(hero->battle_sounds[BATTLE_SOUND_BEEP], 0);
        clock_wait(100);
        return;
    }
    hero->mp -= entry.cost;
    *entry.chosen = 1;
    // Only Escape sets the press count to 1.
    if (entry.chosen == &hero->escape_chosen)
        set_action_key_presses(hero, 1);
    hero->command_phase = 0;
    hero->skill_menu_open = 0;
    // Cursor 0 is put back to 1 by selection's clamp the next time this page is shown on a turn.
    cursor = 0;
    // Example with a cap of 100: a counter at 99 becomes 100 and stays there.
    if (entry.uses && *entry.uses < entry.uses_below)
        *entry.uses += 1;
    if (entry.combo)
        advance_combo_counters(hero, *entry.combo);
    hero->action_running = 1;
}

// The selection on the hero's turn: cursor, marker, Left/Right and A.
static void selection(HeroState* hero)
{
    // The mask keeps the page index inside the four-row tables.
    const int page = skill_menu_page & 3;
    int32_t& cursor = skill_menu_cursor[page];
    const int count = entry_count(hero, page);
    // With nothing available the count is 0, which the next test turns into 1.
    if (cursor > count)
        cursor = count;
    if (cursor <= 0)
        cursor = 1;
    // While attack_down is set, the combination page goes back to place 1; the frame that does
    // this draws no marker and reads no key.
    if (page == SKILL_PAGE_COMBOS && hero->attack_down && cursor != 1) {
        cursor = 1;
        return;
    }
    // marker_y gives the marker's height for the place; x 290 puts it left of the entries at 340.
    if (cursor <= 5)
        sprite_draw_at(&target_cursor_sprite, 290.0f, float(marker_y[page][cursor - 1]));
    // Left is read before Right, so pressing both moves left only; the wait follows either press
    // even when the cursor is already at an end.
    if (key_take_repeating(DIK_LEFT)) {
        if (cursor > 1)
            cursor -= 1;
        clock_wait(200);
    } else if (key_take_repeating(DIK_RIGHT)) {
        if (cursor < count)
            cursor += 1;
        clock_wait(200);
    }
    // A is read after the move, so A pressed with an arrow activates the new place.
    if (key_take(DIK_A))
        activate(hero, page);
}

// The combination page's first key turns back to the skills, and returns
// before anything else is drawn.
static bool page_keys(const HeroState* hero, bool in_battle)
{
    // These decide the page cycle. With Double Strike, 1 goes from the first page to the second,
    // then to the combinations if slot 1 is defined, else back to the first. Without it, 1 swaps
    // the first page and the combinations when slot 1 is defined and does nothing when it is not.
    const bool double_strike = hero->skill_learned[SKILL_DOUBLE_STRIKE] == 1;
    const bool combo_made = hero->combo_slots[0].defined != 0;
    const bool thunder = hero->thunder_learned == 1;
    int32_t& page = skill_menu_page;
    switch (page) {
    case SKILL_PAGE_SKILLS:
    case SKILL_PAGE_SKILLS_2:
        // D turns to the magic page only once Thunder is learned; its hint shows then, whether or
        // not the page turned.
        if (thunder) {
            if (key_take(DIK_D)) {
                page = SKILL_PAGE_MAGIC;
                clock_wait(100);
            }
            menu_text(340, 290, TEXT_YELLOW, "d : Show MAGIC");
        }
        if (key_take(DIK_1)) {
            if (double_strike) {
                if (page == SKILL_PAGE_SKILLS)
                    page = SKILL_PAGE_SKILLS_2;
                else if (page == SKILL_PAGE_SKILLS_2)
                    page = combo_made ? SKILL_PAGE_COMBOS : SKILL_PAGE_SKILLS;
            } else if (combo_made) {
                page = page == SKILL_PAGE_SKILLS ? SKILL_PAGE_COMBOS : SKILL_PAGE_SKILLS;
            }
            clock_wait(100);
        }
        // These are field hints only; in battle, battle_hints draws the skill pages' hints at
        // other heights.
        if (!in_battle) {
            const char* hint = nullptr;
            if (page == SKILL_PAGE_SKILLS)
                hint = double_strike ? "1 : Next SKILL page" : combo_made ? "1 : COMBO SKILL page" : nullptr;
            else if (page == SKILL_PAGE_SKILLS_2)
                hint = combo_made ? "1 : COMBO SKILL page" : "1 : Previous SKILL page";
            if (hint)
                menu_text(340, 275, TEXT_YELLOW, hint);
        }
        break;
    case SKILL_PAGE_COMBOS:
        if (key_take(DIK_1)) {
            page = SKILL_PAGE_SKILLS;
            clock_wait(100);
            // Returning true makes skill_menu skip the page, the hints and the selection for this
            // frame.
            return true;
        }
        if (thunder) {
            if (key_take(DIK_D)) {
                page = SKILL_PAGE_MAGIC;
                clock_wait(100);
            }
            menu_text(340, 290, TEXT_YELLOW, "d : Show MAGIC");
        }
        if (!in_battle) {
            menu_text(340, 275, TEXT_YELLOW, "1 : First SKILL page");
        } else {
            menu_text(340, 245, TEXT_YELLOW, "1 : First SKILL page");
            menu_text(340, 260, TEXT_YELLOW, "a : Activate SKILL");
            menu_text(340, 275, TEXT_YELLOW, "Left/Right : Select SKILL");
        }
        break;
    case SKILL_PAGE_MAGIC:
        // D is the only way off the magic page, and it always leads to the first skill page.
        if (key_take(DIK_D)) {
            page = SKILL_PAGE_SKILLS;
            clock_wait(100);
        }
        menu_text(340, 290, TEXT_YELLOW, "d : Show SKILL");
        break;
    }
    return false;
}

static void draw_page(const HeroState* hero)
{
    const int page = skill_menu_page & 3;
    // The title row is at y 45, the same height as place 1's marker.
    menu_text(340, 45, TEXT_GREEN, page_titles[page]);
    switch (page) {
    case SKILL_PAGE_SKILLS:
        for (const SkillEntryLines& entry : first_page_entries)
            menu_skill_entry(hero, entry, 340);
        break;
    case SKILL_PAGE_SKILLS_2:
        for (const SkillEntryLines& entry : second_page_entries)
            menu_skill_entry(hero, entry, 340);
        break;
    case SKILL_PAGE_COMBOS:
        // The slots stand at 60, 105 and 150, each 15 below this page's marker rows 45, 90 and
        // 135.
        menu_combo_slots(hero, 340, 60, 45);
        break;
    case SKILL_PAGE_MAGIC:
        menu_magic_entries(hero, thunder_entry, water_entry);
        break;
    }
}

// The selection hints of the two skill pages in battle.
static void battle_hints(const HeroState* hero)
{
    const int page = skill_menu_page;
    if (page != SKILL_PAGE_SKILLS && page != SKILL_PAGE_SKILLS_2)
        return;
    const bool double_strike = hero->skill_learned[SKILL_DOUBLE_STRIKE] == 1;
    const bool combo_made = hero->combo_slots[0].defined != 0;
    // Covers the two skill pages only: the combinations page draws its battle hints in page_keys,
    // and the magic page has just its D hint.
    menu_text(340, 275, TEXT_YELLOW, "Left/Right : Select SKILL");
    menu_text(340, 260, TEXT_YELLOW, "a : Activate SKILL");
    const char* hint = nullptr;
    if (page == SKILL_PAGE_SKILLS)
        hint = double_strike ? "1 : Next SKILL page" : combo_made ? "1 :  COMBO SKILL page" : nullptr;
    else
        hint = combo_made ? "1 : COMBO SKILL page" : "1 : Previous SKILL page";
    if (hint)
        menu_text(340, 245, TEXT_YELLOW, hint);
}

void skill_menu(HeroState* hero)
{
    // The hero is stopped on every frame the menu is requested, even one on which it is not drawn.
    hero->hero_moving = 0;
    hero_run_anim = 0;
    hero_running = 0;
    // The press of W that opened the menu shows the skills; a page turned
    // while W is still down stays turned.
    if (key_acted_this_frame(DIK_W))
        skill_menu_page = SKILL_PAGE_SKILLS;
    // A dialogue or a pending level-up means this frame draws nothing of the menu.
    if (hero->dialogue_open || hero->level_up_pending)
        return;
    // menu_box_sprite is shared: it is moved to x 300 for this draw and put back at 0, because the
    // level-up menu draws it where it stands.
    menu_box_sprite.x = 300.0f;
    sprite_draw(&menu_box_sprite, back_surface);
    menu_box_sprite.x = 0.0f;

    // Outside a battle the menu only shows its pages, with no cursor and no activation.
    const bool in_battle = battle_record.battle_active == 1;
    if (page_keys(hero, in_battle))
        return;
    draw_page(hero);
    if (!in_battle)
        return;
    battle_hints(hero);
    // The cursor and A work only on frames when battle_hero_may_choose allows it.
    if (battle_hero_may_choose(hero, &battle_record))
        selection(hero);
}

void skill_menu_reset()
{
    // Restores the starting values: the first page, and every cursor at place 1.
    skill_menu_page = SKILL_PAGE_SKILLS;
    for (int32_t& cursor : skill_menu_cursor)
        cursor = 1;
}
