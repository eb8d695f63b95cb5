/*
 * Draws the status screen once per frame: the hero's statistics and ailment icons, one of the
 * skill, second skill, combination or magic pages, the equipment, play time, key items and pouch,
 * and outside battle the scroll reader. It also handles the keys for turning pages, moving the
 * key-item cursor, opening the map and toggling a scroll. status_menu calls the draw and key
 * helpers in a fixed order, and key_item_actions can end the frame early while the kingdom map
 * covers the menu. State kept between frames is the page, the key-item cursor, the scroll flags
 * stored in menu_box_sprite's game_ints and the built flags inside the ailment icon sprites.
 * status_menu_release frees the lazily built sprites, and status_menu_reset also closes the scroll
 * and returns page and cursor to their first values.
 */
#include "ui/status_menu.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "ui/kingdom_map.h"
#include "ui/menu_common.h"

// The shown page. It is set to the first skill page by a press of S and turned by X and W in
// page_keys.
int32_t status_menu_page;
// Index into hero->key_items. cursor_keys wraps it within 0..KEY_ITEM_COUNT-1 and moves it only
// outside battle.
int32_t key_item_cursor;
// Built only when a scroll is drawn with its loaded flag at 0, and destroyed when the scroll is
// closed or the menu is released.
Sprite scroll_picture;
// Built from a cell of guis.bmp only while its ailment byte is set; see draw_ailment_icons.
Sprite defense_down_icon;
Sprite attack_down_icon;

// ---------------------------------------------------------------------------
// Texts and their places

// The left column at x 100, by line; the values are filled in by the code.
enum StatRow : int {
    // The order must match stat_lines and the rows of values in draw_statistics. STAT_STRENGTH
    // through STAT_SPEED must stay contiguous, because that range selects the equipment modifier
    // for the colour.
    STAT_LEVEL, STAT_HP, STAT_MP, STAT_STRENGTH, STAT_DEFENSE, STAT_MAGIC, STAT_MAGIC_DEFENSE, STAT_SPEED,
    STAT_EXP, STAT_NEXT_LEVEL, STAT_GOLD, STAT_ROW_COUNT,
};

// Each format is passed three ints. Formats with fewer %d simply leave the extra arguments unused.
struct StatLine {
    int y;
    const char* format;
};

// Indexed by StatRow and drawn at x 100.
static const StatLine stat_lines[STAT_ROW_COUNT] = {
    {65, "LEVEL %d"},
    {80, "HP %d / %d (%d)"},
    {95, "MP %d / %d (%d)"},
    {110, "Strength %d (%d)"},
    {125, "Defense %d (%d)"},
    {140, "Magic %d (%d)"},
    {155, "Magic Defense %d (%d)"},
    {170, "Speed %d (%d)"},
    {185, "Exp %d"},
    {200, "Next LEVEL %d"},
    {215, "Gold %d / 5000"},
};

// Drawn green at (40, 120) after the statistics.
static const MenuLine name_line = {40, 120, "Kiyoki"};

// Each entry gives a skill index, a count of lines, and for each line its y and three texts for LV
// 1 to LV 3. menu_skill_entry draws them at x 340.
static const SkillEntryLines first_page_entries[] = {
    {SKILL_AIR_STRIKE, 1, {
        {80, {"* Air Strike (Str +3) (3MP) (LV 1)(%d)", "* Air Strike (Str +4) (3MP) (LV 2)(%d)",
              "* Air Strike (Str +5) (3MP) (LV 3)(%d)"}},
    }},
    {SKILL_ESCAPE, 2, {
        {95, {"* Escape (Escape from Battle)", "* Escape (Escape from Battle)", "* Escape (Escape from Battle)"}},
        {110, {"  (Low Success Rate) (LV 1)(%d)", "  (Medium Success Rate) (LV 2)(%d)",
               "  (High Success Rate) (LV 3)(%d)"}},
    }},
    {SKILL_BLADE_THROW, 2, {
        {125, {"* Blade Throw (Str +6) (6MP)", "* Blade Throw (Str +7) (6MP)", "* Blade Throw (Str +8) (6MP)"}},
        {140, {"  (LV 1)(%d)", "  (LV 2)(%d)", "  (LV 3)(%d)"}},
    }},
    {SKILL_MOON_BLADE, 2, {
        {155, {"* Moon Blade (Str +6) (All)", "* Moon Blade (Str +7) (All)", "* Moon Blade (Str +9) (All)"}},
        {170, {"  (8MP) (LV 1)(%d)", "  (8MP) (LV 2)(%d)", "  (8MP) (LV 3)(%d)"}},
    }},
    {SKILL_TWIRL_THROW, 2, {
        {185, {"* Twirl Throw (Str +1) ", "* Twirl Throw (Str +2) ", "* Twirl Throw (Str +3) "}},
        {200, {"  (Magic Down) (3MP) (LV 1)(%d)", "  (Magic Down) (3MP) (LV 2)(%d)",
               "  (Magic Down) (3MP) (LV 3)(%d)"}},
    }},
};

// Used on the second skill page, which page_keys only reaches once Double Strike is learned.
static const SkillEntryLines second_page_entries[] = {
    {SKILL_DOUBLE_STRIKE, 2, {
        {80, {"* Double Strike (Str +7) ", "* Double Strike (Str +8) ", "* Double Strike (Str +9) "}},
        {95, {"  (Defense Down) (8MP) (LV 1)(%d)", "  (Defense Down) (8MP) (LV 2)(%d)",
              "  (Defense Down) (8MP) (LV 3)(%d)"}},
    }},
    {SKILL_SHADOWS_STRIKE, 3, {
        {110, {"* Shadows Strike (Str +4) ", "* Shadows Strike (Str +5) ", "* Shadows Strike (Str +6) "}},
        {125, {"  (Magic Defense Down)", "  (Magic Defense Down)", "  (Magic Defense Down)"}},
        {140, {"  (5MP) (LV 1)(%d)", "  (5MP) (LV 2)(%d)", "  (5MP) (LV 3)(%d)"}},
    }},
    {SKILL_FAST_STRIKE, 2, {
        {155, {"* Fast Strike (Str +7) ", "* Fast Strike (Str +8) ", "* Fast Strike (Str +9) "}},
        {170, {"  (Attack Down) (7MP) (LV 1)(%d)", "  (Attack Down) (7MP) (LV 2)(%d)",
               "  (Attack Down) (7MP) (LV 3)(%d)"}},
    }},
};

// Both magic entries go together to menu_magic_entries on the magic page.
static const MagicEntryLines thunder_entry = {2, -1, {
    {80, {"* Thunder Magic (Thunder Element)", "* Thunder Magic (Thunder Element)",
          "* Thunder Magic (Thunder Element)"}},
    {95, {"  (Mag +2) (3MP) (LV 1)(%d)", "  (Mag +3) (3MP) (LV 2)(%d)", "  (Mag +4) (3MP) (LV 3)(%d)"}},
}};

static const MagicEntryLines water_entry = {3, 1, {
    {110, {"* Water Magic (Water Element)", "* Water Magic (Water Element)", "* Water Magic (Water Element)"}},
    {125, {"  (Recover 10 + %d %% HP)", "  (Recover 20 + %d %% HP)", "  (Recover 30 + %d %% HP)"}},
    {140, {"  (6MP) (LV 1)(%d)", "  (6MP) (LV 2)(%d)", "  (6MP) (LV 3)(%d)"}},
}};

// Indexed by status_menu_page & 3, so every value of the mask has a title.
static const char* const page_titles[4] = {"SKILL", "SKILL", "COMBO SLOTS", "MAGIC"};

// The armour's modifier lines at (410, 305) and (410, 320), by ArmourKind;
// its name comes from the equipment table.
static const char* const armour_lines[ARMOUR_KIND_COUNT][2] = {
    {"", ""},
    {"(+2 Def)", ""},
    {"(+3 Def) (-1 Speed)", ""},
    {"(+2 Def) (+2 Magic Def)", ""},
    {"(+5 Def) (-5 MP) (+1 DB)", ""},
    {"(+3 Def) (-6 MP) ", "(+3 Magic Def)"},
    {"(+7 Def) (+3 MP) ", "(-3 Magic Def) (-2 Speed)"},
    {"(+7 Def) (-10 MP) ", "(+5 Magic Def) (+2 Speed)"},
};

// The weapon's modifier line at (410, 350), by WeaponKind.
static const char* const weapon_lines[WEAPON_KIND_COUNT] = {
    "",
    "(+2 Str)",
    "(+3 Str) (-1 Mag)",
    "(+2 Str) (+2 Mag)",
    "(-2 Str) (+5 Mag)",
    "(+5 Str) (-2 Mag)",
    "(+3 Str) (-2 Mag)",
    "(+6 Str) (-5 Mag) (+50 HP)",
    "(-2 Str) (+5 Mag)",
    "(+5 Str) (+5 Mag) (-10 HP)",
};

// Drawn one at a time in draw_equipment so each label comes right before its own armour, weapon or
// materials line.
static const MenuLine equipment_labels[] = {
    {340, 290, "ARMOR"},
    {340, 335, "WEAPON"},
    {340, 385, "Collected Raw Materials value"},
};

// Drawn on every frame, in battle too.
static const MenuLine quit_hint = {340, 445, "Esc : Quit Game"};
static const MenuLine key_items_label = {40, 245, "KEY ITEMS"};
static const MenuLine items_label = {40, 300, "ITEMS"};
// map_hint and scroll_hint share the place (40, 380). key_item_actions draws each one only under
// its own cursor condition.
static const MenuLine map_hint = {40, 380, "a : See Kingdom Of Jiran Map"};
static const MenuLine scroll_hint = {40, 380, "a : Read/Unread Scroll"};
// Drawn only outside battle, and only while the map is not covering the menu.
static const MenuLine cursor_hints[] = {
    {40, 395, "right : Next Key Item slot"},
    {40, 410, "left : Previous Key Item slot"},
};

// A key item's description at x 120, y 245, 260 and 275, shown while its
// slot holds `value`.
struct KeyItemText {
    // The key_items index this text describes.
    int slot;            // key_items index
    // Matched exactly against key_items[slot], so one slot can carry several texts. For example,
    // bag level 2 selects the Medium Pouch entry.
    int32_t value;
    const char* lines[3];
};

// key_item_text returns the first entry matching both slot and value. Lines not given in an entry
// are null, and the drawing loop stops at the first null line.
static const KeyItemText key_item_texts[] = {
    {KEY_TALISMAN_OWNED, 1, {"1. Talisman from Kiyoki's", "    father (It has ", "    mysterious powers)."}},
    {KEY_BASTILIK_STEEL_OWNED, 1, {"2. Bastilik Steel", "    (A very rare steel)."}},
    {KEY_RIDDLE_READ, 1, {"4. First Scroll"}},
    {KEY_SECOND_SCROLL_TAKEN, 1, {"5. Second Scroll"}},
    {KEY_DARK_WOOD_OWNED, 1, {"11. Dark Wood (A dark", "      colored wood)."}},
    {KEY_PURPLE_LEAF_TAKEN, 1, {"12. Purple Leaf (A purple", "      colored leaf)."}},
    {KEY_PURPLE_LEAF_TAKEN, 2, {"12. Magic Gold Ring", "      (A ring augmented", "      with magic)."}},
    {KEY_BAG_LEVEL, 1, {"13. Small Pouch (Can", "      carry up", "      to 5 ITEMS)."}},
    {KEY_BAG_LEVEL, 2, {"13. Medium Pouch (Can", "      carry up", "      to 7 ITEMS)."}},
    {KEY_BAG_LEVEL, 3, {"13. Large Pouch (Can", "      carry up", "      to 8 ITEMS)."}},
    {KEY_KINGDOM_MAP_OWNED, 1, {"14. Kingdom Of Jiran Map."}},
};

// The carried stone reads as the Gold Stone in the first dungeon until it is
// set into the pedestal (puzzle byte 5), as the Snake Stone everywhere else.
static const KeyItemText gold_stone_text = {
    KEY_HELD_STONE, 1, {"3. Gold Stone (A strange", "    gold stone you get", "    in this dungeon)."}};
// Only two lines are given, so the third is null and not drawn.
static const KeyItemText snake_stone_text = {KEY_HELD_STONE, 1, {"3. Snake Stone (A strange", "    and rare stone)."}};

// The two scrolls: their reader panel width, picture and verses at x 340.
struct ScrollPage {
    // The key_items index of the scroll. panel_width is the width the menu box is scaled to behind
    // the verses, and picture is the bitmap built as a 200 by 180 cell.
    int slot;
    int panel_width;
    const char* picture;
    uint32_t colour;
    const MenuLine* verses;
    int verse_count;
};

// The verse positions are absolute, and menu_lines draws them in the page's colour.
static const MenuLine first_scroll_verses[] = {
    {340, 40, "First Scroll"},
    {340, 60, "Far away in the virgin Forest"},
    {340, 75, "In the heart of Yama Island"},
    {340, 90, "Near a luminous Cave"},
    {340, 105, "Where legion of Bats resides"},
    {340, 120, "The legend of Omniclops comes true"},
    {340, 140, "A thousand eyes that never shut"},
    {340, 155, "And flying deadly horns"},
    {340, 170, "Pray not to fall victim"},
    {340, 185, "For it will be a fate worse than death"},
    {340, 205, "To enter the Cave "},
    {340, 220, "Use the Talisman "},
    {340, 235, "Observed carefully"},
    {340, 250, "The Color of the Stones"},
    {340, 265, "Blood comes first"},
    {340, 280, "followed by Death"},
    {340, 295, "and the Soul goes up"},
    {340, 310, "in the Sky"},
};

static const MenuLine second_scroll_verses[] = {
    {340, 40, "Meje City and Tuiga Ruins"},
    {340, 55, "Those names bring shiver to the spines"},
    {340, 70, "Whatever lies ahead"},
    {340, 85, "Only for the bravest, finest young man"},
    {340, 100, "And the purest of heart"},
    {340, 120, "Release the people of Meje"},
    {340, 135, "From the clutches of the giant golumn"},
    {340, 150, "And the living dead that haunt the"},
    {340, 165, "Once most beautiful Tuiga Castle"},
    {340, 180, "Now lies in ruins"},
    {340, 200, "Crossing the mercilles sea"},
    {340, 215, "Won't be a breeze"},
    {340, 230, "But the reward is justified"},
    {340, 245, "Should you choose to continue"},
    {340, 260, "This most dangerous journey"},
};

// Searched by slot in scroll_page. An owned scroll slot with no page here can be toggled open, but
// then nothing is drawn for it.
static const ScrollPage scroll_pages[] = {
    {KEY_RIDDLE_READ, 370, "./Particles/scrolls.bmp", TEXT_VERSE, first_scroll_verses,
     sizeof first_scroll_verses / sizeof first_scroll_verses[0]},
    {KEY_SECOND_SCROLL_TAKEN, 400, "./Particles/scrolls2.bmp", TEXT_SAND, second_scroll_verses,
     sizeof second_scroll_verses / sizeof second_scroll_verses[0]},
};

// The ailment icons: the byte that shows each, its Sprite, cell and place.
struct AilmentIcon {
    // A pointer to the HeroState byte whose nonzero value shows the icon.
    uint8_t HeroState::*ailment;
    // The icon sprite. Its game_ints[AILMENT_ICON_INT_MADE] records whether the cell is built.
    Sprite* icon;
    // The cell of guis.bmp, in 44 by 44 cells.
    int column, row;
    float x, y;
};

static const AilmentIcon ailment_icons[] = {
    {&HeroState::defense_down, &defense_down_icon, 4, 1, 35.0f, 150.0f},
    {&HeroState::attack_down, &attack_down_icon, 3, 1, 35.0f, 180.0f},
};

// The first key-item slot that holds a scroll, and one past the last.
static const int scroll_slot_first = 3;
// The scroll slots form the half-open range 3 to 9 inclusive.
static const int scroll_slot_end = 10;

// ---------------------------------------------------------------------------

static int32_t& scroll_open()
{
    // Kept in the menu box sprite's game_ints so that it lasts across frames. A reference is
    // returned so callers can assign through it.
    return menu_box_sprite.game_ints[MENU_BOX_INT_SCROLL_OPEN];
}

static int32_t& scroll_picture_loaded()
{
    // 0 makes draw_scroll_reader rebuild the picture, which is how opening a scroll picks up the
    // current slot's bitmap.
    return menu_box_sprite.game_ints[MENU_BOX_INT_SCROLL_LOADED];
}

static const ScrollPage* scroll_page(int slot)
{
    // A linear search over scroll_pages. It returns null when no page has this slot.
    for (const ScrollPage& page : scroll_pages)
        if (page.slot == slot)
            return &page;
    return nullptr;
}

// Red where the worn equipment lowers the value.
static uint32_t modifier_colour(int32_t modifier)
{
    // Zero counts as green, so rows without an equipment effect draw green.
    return modifier < 0 ? TEXT_RED : TEXT_GREEN;
}

static void draw_statistics(const HeroState* hero)
{
    // This can be negative when exp has passed next_level_exp. The Next LEVEL row clamps it to 0.
    const int32_t to_next = hero->next_level_exp - hero->exp;
    // Each row holds the three ints given to its format, padded with 0. For example, hp 30, hp_max
    // 40 and equip_hp_bonus 5 print "HP 30 / 40 (5)".
    const int32_t values[STAT_ROW_COUNT][3] = {
        {hero->level, 0, 0},
        {int32_t(hero->hp), int32_t(hero->hp_max), hero->equip_hp_bonus},
        {int32_t(hero->mp), int32_t(hero->mp_max), hero->equip_mp_bonus},
        {int32_t(hero->shown_strength), int32_t(hero->weapon_strength_bonus), 0},
        {int32_t(hero->shown_defense), int32_t(hero->armour_defense_bonus), 0},
        {int32_t(hero->shown_magic), int32_t(hero->weapon_magic_bonus), 0},
        {int32_t(hero->shown_magic_defense), int32_t(hero->armour_magic_defense_bonus), 0},
        {int32_t(hero->speed), hero->equip_speed_bonus, 0},
        {hero->exp, 0, 0},
        {to_next > 0 ? to_next : 0, 0, 0},
        {hero->gold, 0, 0},
    };
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        // The HP and MP lines carry their modifier third, the others second.
        int32_t modifier = 0;
        if (row == STAT_HP || row == STAT_MP)
            modifier = values[row][2];
        else if (row >= STAT_STRENGTH && row <= STAT_SPEED)
            modifier = values[row][1];
        // The colour covers the whole line. For example, a weapon_strength_bonus of -2 makes the
        // entire Strength row red, and rows outside HP, MP and Strength through Speed keep
        // modifier 0 and draw green.
        menu_textf(100, stat_lines[row].y, modifier_colour(modifier), stat_lines[row].format, values[row][0],
                   values[row][1], values[row][2]);
    }
    menu_lines(&name_line, 1, TEXT_GREEN);
}

static void draw_ailment_icons(const HeroState* hero)
{
    // The poison icon uses the shared poison_icon_sprite, which this function draws but never
    // builds or destroys. It shows only when hero_poisoned is exactly 1.
    if (hero->hero_poisoned == 1)
        sprite_draw_at(&poison_icon_sprite, 40.0f, 130.0f);
    for (const AilmentIcon& entry : ailment_icons) {
        // A reference into the sprite's own game_ints, so the built flag lasts across frames.
        int32_t& made = entry.icon->game_ints[AILMENT_ICON_INT_MADE];
        if (hero->*entry.ailment) {
            // The cell is built once when the ailment appears. It is destroyed when the ailment
            // clears, so it is built again the next time.
            if (!made) {
                build_cell(entry.icon, "./guis.bmp", 44, 44, entry.column, entry.row);
                made = 1;
            }
            sprite_draw_at(entry.icon, entry.x, entry.y);
        } else if (made) {
            sprite_destroy(entry.icon);
            made = 0;
        }
    }
}

static void draw_page(const HeroState* hero)
{
    // Masking keeps the title index within the four entries. The switch below draws nothing for a
    // page value outside the four cases.
    menu_text(340, 65, TEXT_GREEN, page_titles[status_menu_page & 3]);
    switch (status_menu_page) {
    case STATUS_PAGE_SKILLS:
        for (const SkillEntryLines& entry : first_page_entries)
            menu_skill_entry(hero, entry, 340);
        break;
    case STATUS_PAGE_SKILLS_2:
        for (const SkillEntryLines& entry : second_page_entries)
            menu_skill_entry(hero, entry, 340);
        break;
    case STATUS_PAGE_COMBOS:
        menu_combo_slots(hero, 340, 80, 45);
        break;
    case STATUS_PAGE_MAGIC:
        menu_magic_entries(hero, thunder_entry, water_entry);
        break;
    }
}

// X turns the skill and combination pages, W the magic page.
static void page_keys(const HeroState* hero)
{
    // Once Double Strike is learned, the second skill page is part of the X cycle.
    const bool double_strike = hero->skill_learned[SKILL_DOUBLE_STRIKE] == 1;
    // Only the first combination slot decides whether the combination page can be reached.
    const bool combo_made = hero->combo_slots[0].defined != 0;
    // On the magic page X does nothing, and W returns to the first skill page.
    if (status_menu_page == STATUS_PAGE_MAGIC) {
        if (key_take(DIK_W)) {
            status_menu_page = STATUS_PAGE_SKILLS;
            clock_wait(100);
        }
        menu_text(340, 245, TEXT_YELLOW, "w : Show SKILL");
        return;
    }
    if (key_take(DIK_X)) {
        int32_t& page = status_menu_page;
        // With Double Strike, X cycles SKILLS, then SKILLS_2, then COMBOS if a combination is
        // made, otherwise back to SKILLS. Without it, X toggles between SKILLS and COMBOS, and
        // stays on SKILLS if no combination exists.
        if (double_strike) {
            if (page == STATUS_PAGE_SKILLS)
                page = STATUS_PAGE_SKILLS_2;
            else if (page == STATUS_PAGE_SKILLS_2)
                page = combo_made ? STATUS_PAGE_COMBOS : STATUS_PAGE_SKILLS;
            else
                page = STATUS_PAGE_SKILLS;
        } else if (page == STATUS_PAGE_SKILLS) {
            if (combo_made)
                page = STATUS_PAGE_COMBOS;
        } else if (page == STATUS_PAGE_COMBOS) {
            page = STATUS_PAGE_SKILLS;
        }
        clock_wait(100);
    }
    // The hint names the page X leads to under the same rules. No hint is shown on the first page
    // when neither a second page nor a combination exists.
    const char* hint = nullptr;
    if (status_menu_page == STATUS_PAGE_SKILLS)
        hint = double_strike ? "x : Next SKILL page" : combo_made ? "x : COMBO SKILL page" : nullptr;
    else if (status_menu_page == STATUS_PAGE_SKILLS_2)
        hint = combo_made ? "x : COMBO SKILL page" : "x : First SKILL page";
    else if (status_menu_page == STATUS_PAGE_COMBOS)
        hint = "x : First SKILL page";
    if (hint)
        menu_text(340, 230, TEXT_YELLOW, hint);
    // The magic-page branch has already returned, so W here always goes to the magic page. It is
    // read after X, so pressing both in one frame ends on magic.
    if (hero->thunder_learned == 1) {
        if (key_take(DIK_W)) {
            status_menu_page = STATUS_PAGE_MAGIC;
            clock_wait(100);
        }
        menu_text(340, 245, TEXT_YELLOW, "w : Show MAGIC");
    }
}

static void draw_equipment(const HeroState* hero)
{
    menu_lines(&equipment_labels[0], 1, TEXT_GREEN);
    // The bounds checks guard the three table lookups. An out-of-range kind draws only the label.
    if (hero->armour >= 0 && hero->armour < ARMOUR_KIND_COUNT) {
        menu_text(410, 290, TEXT_GREEN, armour_table[hero->armour].name);
        menu_text(410, 305, TEXT_GREEN, armour_lines[hero->armour][0]);
        menu_text(410, 320, TEXT_GREEN, armour_lines[hero->armour][1]);
    }
    menu_lines(&equipment_labels[1], 1, TEXT_GREEN);
    if (hero->weapon >= 0 && hero->weapon < WEAPON_KIND_COUNT) {
        menu_text(410, 335, TEXT_GREEN, weapon_table[hero->weapon].name);
        menu_text(410, 350, TEXT_GREEN, weapon_lines[hero->weapon]);
    }
    menu_lines(&equipment_labels[2], 1, TEXT_GREEN);
    menu_textf(340, 400, TEXT_GREEN, "%d / 5000 Gold", hero->raw_materials_value);
}

static void cursor_keys(const HeroState* hero)
{
    // The cursor is frozen while the map or a scroll is open, so the slot being read cannot change
    // under the reader.
    if (hero->map_open != 0 || scroll_open() != 0)
        return;
    if (key_take_repeating(DIK_RIGHT)) {
        // The cursor wraps in both directions: right from the last slot gives 0, and left from 0
        // gives the last slot.
        key_item_cursor = key_item_cursor >= KEY_ITEM_COUNT - 1 ? 0 : key_item_cursor + 1;
        clock_wait(100);
    }
    if (key_take_repeating(DIK_LEFT)) {
        key_item_cursor = key_item_cursor <= 0 ? KEY_ITEM_COUNT - 1 : key_item_cursor - 1;
        clock_wait(100);
    }
}

// The key items' actions outside battle; true while the map covers the menu.
static bool key_item_actions(HeroState* hero)
{
    // The map action applies only when the cursor is on the map slot and that slot holds exactly
    // 1.
    if (key_item_cursor == KEY_KINGDOM_MAP_OWNED && hero->key_items[KEY_KINGDOM_MAP_OWNED] == 1) {
        menu_lines(&map_hint, 1, TEXT_YELLOW);
        // A only opens the map. This function never closes it.
        if (hero->map_open == 0 && key_take(DIK_A)) {
            kingdom_map_open(hero);
            clock_wait(100);
        }
        if (hero->map_open == 1) {
            // While the map is shown, the item, skill and combination menu flags are cleared.
            hero->item_menu_open = 0;
            hero->skill_menu_open = 0;
            hero->combo_screen_open = 0;
            kingdom_map_view(hero, current_scene);
            // Returning true makes status_menu skip the description, pouch and scroll reader for
            // this frame.
            return true;
        }
    }
    // Only an owned scroll slot, one holding exactly 1, responds to A.
    if (key_item_cursor >= scroll_slot_first && key_item_cursor < scroll_slot_end &&
        hero->key_items[key_item_cursor] == 1) {
        // A toggles the reader. Opening clears the loaded flag so the picture is rebuilt, and
        // closing destroys the picture.
        if (key_take(DIK_A)) {
            if (scroll_open() == 0) {
                scroll_open() = 1;
                scroll_picture_loaded() = 0;
            } else {
                scroll_open() = 0;
                sprite_destroy(&scroll_picture);
            }
            clock_wait(100);
        }
        menu_lines(&scroll_hint, 1, TEXT_YELLOW);
    }
    menu_lines(cursor_hints, 2, TEXT_YELLOW);
    return false;
}

static const KeyItemText* key_item_text(const HeroState* hero, int slot)
{
    const int32_t value = hero->key_items[slot];
    // The held stone bypasses the table. Only value 1 has a text, and which text depends on the
    // scene and puzzle_flags[5].
    if (slot == KEY_HELD_STONE) {
        if (value != 1)
            return nullptr;
        const bool in_dungeon = current_scene == SCENE_FIRST_DUNGEON && hero->puzzle_flags[5] == 0;
        return in_dungeon ? &gold_stone_text : &snake_stone_text;
    }
    for (const KeyItemText& text : key_item_texts)
        if (text.slot == slot && text.value == value)
            return &text;
    return nullptr;
}

static void draw_key_item_count(const HeroState* hero)
{
    // Counts every nonzero slot once, so a bag at level 3 adds 1, not 3.
    int owned = 0;
    for (int32_t entry : hero->key_items)
        owned += entry != 0;
    menu_lines(&key_items_label, 1, TEXT_GREEN);
    menu_textf(40, 260, TEXT_GREEN, "(%d)", owned);
}

static void draw_key_item_description(const HeroState* hero)
{
    const KeyItemText* text = key_item_text(hero, key_item_cursor);
    if (!text) {
        // Slots are numbered from 1 for display, so cursor 0 prints "1. Empty".
        menu_textf(120, 245, TEXT_GREEN, "%d. Empty", key_item_cursor + 1);
        return;
    }
    // Stops at three lines or at the first null line, whichever comes first.
    for (int line = 0; line < 3 && text->lines[line]; ++line)
        menu_text(120, 245 + 15 * line, TEXT_GREEN, text->lines[line]);
}

static void draw_pouch(const HeroState* hero)
{
    menu_lines(&items_label, 1, TEXT_GREEN);
    // Six pouch slots are listed when the bag level is exactly 2, and five for any other value.
    const int listed = hero->key_items[KEY_BAG_LEVEL] == 2 ? 6 : 5;
    for (int slot = 0; slot < listed; ++slot) {
        const int32_t kind = hero->pouch[slot];
        // Kinds outside the range between ITEM_NONE and ITEM_KIND_COUNT are shown as Empty.
        const char* name = kind > ITEM_NONE && kind < ITEM_KIND_COUNT ? item_names[kind] : "Empty";
        menu_textf(90, 300 + 15 * slot, TEXT_GREEN, "%d. %s", slot + 1, name);
    }
}

static void draw_scroll_reader(const HeroState* hero)
{
    // The reader draws only for an owned scroll slot whose scroll_open is exactly 1.
    if (key_item_cursor < scroll_slot_first || key_item_cursor >= scroll_slot_end ||
        hero->key_items[key_item_cursor] != 1 || scroll_open() != 1)
        return;
    const ScrollPage* page = scroll_page(key_item_cursor);
    if (!page)
        return;
    // The shared menu box is moved to x 300 for this scaled draw, then put back at 0, 0 so later
    // drawing of the same sprite starts from the origin.
    menu_box_sprite.x = 300.0f;
    sprite_draw_scaled(&menu_box_sprite, page->panel_width, 370, back_surface);
    menu_box_sprite.x = 0.0f;
    menu_box_sprite.y = 0.0f;
    // The loaded flag is 0 after opening a scroll or after status_menu_release, so the picture is
    // destroyed and built again from this page's bitmap.
    if (scroll_picture_loaded() == 0) {
        sprite_destroy(&scroll_picture);
        build_cell(&scroll_picture, page->picture, 200, 180, 0, 0);
        scroll_picture_loaded() = 1;
    }
    sprite_draw_at(&scroll_picture, 380.0f, 100.0f);
    menu_lines(page->verses, page->verse_count, page->colour);
}

void status_menu(HeroState* hero)
{
    const bool in_battle = battle_record.battle_active != 0;
    // The map is not shown in battle, and while it is open the hero's keys
    // for the menus are ignored: a battle starting closes it.
    if (in_battle && hero->map_open)
        kingdom_map_close(hero);

    // The press of S that opened the menu shows the skills; a page turned
    // while S is still down stays turned.
    if (key_acted_this_frame(DIK_S))
        status_menu_page = STATUS_PAGE_SKILLS;
    // Outside battle, with the map closed, D swaps this menu for the combination screen. It calls
    // key_hold_all and returns before anything is drawn.
    if (!in_battle && hero->map_open == 0 && key_take(DIK_D)) {
        hero->status_menu_open = 0;
        hero->combo_screen_open = 1;
        key_hold_all();
        clock_wait(100);
        return;
    }
    // Movement and run flags are cleared each frame the menu is shown, so the hero stands still.
    hero->hero_moving = 0;
    hero_run_anim = 0;
    hero_running = 0;
    // The background is drawn only when status_menu_open is 1. Otherwise the text is drawn over
    // what is already on the back surface.
    if (hero->status_menu_open == 1)
        bitmap_draw_to_back(&status_image, 1);

    draw_statistics(hero);
    draw_ailment_icons(hero);
    // When Thunder is learned, the hint moves to x 470, because "w : Show MAGIC" occupies (340,
    // 245).
    if (!in_battle)
        menu_text(hero->thunder_learned ? 470 : 340, 245, TEXT_YELLOW, "d : Create COMBO");
    draw_page(hero);
    page_keys(hero);
    // Play time is truncated to whole seconds and printed without zero padding. For example, 3725
    // seconds prints "1:2:5".
    const int32_t t = int32_t(play_time_seconds);
    menu_textf(340, 420, TEXT_GREEN, "Play Time %d:%d:%d", t / 3600, t % 3600 / 60, t % 60);
    menu_lines(&quit_hint, 1, TEXT_YELLOW);
    draw_equipment(hero);

    // In battle the cursor and key actions are skipped, but the description of the current slot is
    // still drawn.
    if (!in_battle)
        cursor_keys(hero);
    draw_key_item_count(hero);
    if (!in_battle && key_item_actions(hero))
        return;
    draw_key_item_description(hero);
    draw_pouch(hero);
    if (!in_battle)
        draw_scroll_reader(hero);
}

void status_menu_release()
{
    // Only built icons are destroyed, and their flags are always cleared.
    for (const AilmentIcon& entry : ailment_icons) {
        int32_t& made = entry.icon->game_ints[AILMENT_ICON_INT_MADE];
        if (made)
            sprite_destroy(entry.icon);
        made = 0;
    }
    // The scroll picture is destroyed regardless of state, and its flag is cleared so the next
    // draw rebuilds it.
    sprite_destroy(&scroll_picture);
    scroll_picture_loaded() = 0;
}

void status_menu_reset()
{
    // Frees the sprites first, then closes the scroll and returns the page and cursor to their
    // first values.
    status_menu_release();
    scroll_open() = 0;
    status_menu_page = STATUS_PAGE_SKILLS;
    key_item_cursor = 0;
}
