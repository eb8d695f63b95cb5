// The status menu as a player sees it after a new game: S opens it, its lines
// stand at their places in their colours, X and W turn the pages, the arrows
// browse the key items, A reads a scroll, D leads to the combination screen.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/text.h"
#include "support/key_script.h"
#include "ui/status_menu.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    int x, y;
    const char* text;
    uint32_t colour;
};

// Each place gets its own expectation with its text and position, so one missing line does not
// hide the others.
void expect_places(const MenuRun& run, int pass, const std::vector<Place>& places)
{
    for (const Place& place : places)
        EXPECT_TRUE(run.drawn(pass, place.x, place.y, place.text, place.colour))
            << "\"" << place.text << "\" at (" << place.x << ", " << place.y << ")";
}

} // namespace

TEST(StatusMenu, NewGameSheetStandsAtItsPlaces)
{
    // S on pass 1 opens the sheet; the sheet is drawn on pass 2.
    const MenuRun run = menu_room_run("1 1 S\n", 3);
    EXPECT_EQ(hero_state.status_menu_open, 1);
    EXPECT_EQ(hero_state.input_blocked, 1);
    expect_places(run, 2, {
        {100, 65, "LEVEL 1", TEXT_GREEN},
        {100, 80, "HP 100 / 100 (0)", TEXT_GREEN},
        {100, 95, "MP 15 / 15 (0)", TEXT_GREEN},
        {100, 110, "Strength 7 (2)", TEXT_GREEN},
        {100, 125, "Defense 5 (2)", TEXT_GREEN},
        {100, 140, "Magic 8 (2)", TEXT_GREEN},
        {100, 155, "Magic Defense 5 (2)", TEXT_GREEN},
        {100, 170, "Speed 6 (0)", TEXT_GREEN},
        {100, 185, "Exp 200", TEXT_GREEN},
        {100, 200, "Next LEVEL 100", TEXT_GREEN},
        {100, 215, "Gold 1000 / 5000", TEXT_GREEN},
        {40, 120, "Kiyoki", TEXT_GREEN},
        {470, 245, "d : Create COMBO", TEXT_YELLOW},
        {340, 65, "SKILL", TEXT_GREEN},
        {340, 80, "* Air Strike (Str +3) (3MP) (LV 1)(0)", TEXT_GREEN},
        {340, 95, "* Escape (Escape from Battle)", TEXT_GREEN},
        {340, 110, "  (Low Success Rate) (LV 1)(0)", TEXT_GREEN},
        {340, 125, "* Blade Throw (Str +6) (6MP)", TEXT_GREEN},
        {340, 140, "  (LV 1)(0)", TEXT_GREEN},
        {340, 245, "w : Show MAGIC", TEXT_YELLOW},
        {340, 445, "Esc : Quit Game", TEXT_YELLOW},
        {340, 290, "ARMOR", TEXT_GREEN},
        {410, 290, "Enhanced Leather Armor", TEXT_GREEN},
        {410, 305, "(+2 Def) (+2 Magic Def)", TEXT_GREEN},
        {340, 335, "WEAPON", TEXT_GREEN},
        {410, 335, "Enhanced Blades", TEXT_GREEN},
        {410, 350, "(+2 Str) (+2 Mag)", TEXT_GREEN},
        {340, 385, "Collected Raw Materials value", TEXT_GREEN},
        {340, 400, "0 / 5000 Gold", TEXT_GREEN},
        {40, 245, "KEY ITEMS", TEXT_GREEN},
        {40, 260, "(3)", TEXT_GREEN},
        {40, 395, "right : Next Key Item slot", TEXT_YELLOW},
        {40, 410, "left : Previous Key Item slot", TEXT_YELLOW},
        {120, 245, "1. Talisman from Kiyoki's", TEXT_GREEN},
        {120, 260, "    father (It has ", TEXT_GREEN},
        {120, 275, "    mysterious powers).", TEXT_GREEN},
        {40, 300, "ITEMS", TEXT_GREEN},
        {90, 300, "1. Ether", TEXT_GREEN},
        {90, 315, "2. Potion", TEXT_GREEN},
        {90, 330, "3. Antidote", TEXT_GREEN},
        {90, 345, "4. Potion", TEXT_GREEN},
        {90, 360, "5. Ether", TEXT_GREEN},
    });
    // Without Double Strike or a combination, X has nowhere to go: no hint.
    EXPECT_FALSE(run.drawn_anywhere(2, "x : Next SKILL page"));
    EXPECT_FALSE(run.drawn_anywhere(2, "x : COMBO SKILL page"));
    // Only the Medium Pouch lists a sixth slot.
    EXPECT_FALSE(run.drawn_anywhere(2, "6. Empty"));
    // A second S closes it and unblocks the hero.
    const MenuRun closed = menu_room_run("1 1 S\n4 4 S\n", 6);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    // With the sheet's dozens of lines gone, pass 5 draws fewer than ten.
    EXPECT_TRUE(closed.at(5).size() < 10);
}

TEST(StatusMenu, LoweredStatisticsAreRed)
{
    // The armour and weapon pair chosen so that exactly one statistic falls. Its line at y is
    // expected in red.
    struct Case {
        int32_t armour, weapon;
        int y;
        const char* text;
    } cases[] = {
        {ARMOUR_LEATHER_VEST, WEAPON_AURA_SILVER_BLADES, 80, "HP 80 / 80 (-10)"},
        {ARMOUR_SILVER_LEATHER, WEAPON_TWIN_BLADE, 170, "Speed 5 (-1)"},
        {ARMOUR_GLUZ_STEEL, WEAPON_TWIN_BLADE, 155, "Magic Defense 0 (-3)"},
        {ARMOUR_WHITE, WEAPON_TWIN_BLADE, 95, "MP 10 / 10 (-5)"},
        {ARMOUR_LEATHER_VEST, WEAPON_BLUE_BLADES, 110, "Strength 3 (-2)"},
    };
    for (const Case& c : cases) {
        // A static, so the captureless setup lambda can read the current case.
        static Case current;
        current = c;
        menu_room_setup = [] {
            hero_state.armour = current.armour;
            hero_state.weapon = current.weapon;
            // HP is set before the equipment is applied. The leather vest with the silver blades
            // takes 90 down to 80, drawn as "(-10)".
            hero_state.hp_max = hero_state.hp = 90.0f;
            hero_apply_equipment(&hero_state);
            hero_state.status_menu_open = 1;
        };
        const MenuRun run = menu_room_run("", 2);
        EXPECT_TRUE(run.drawn(1, 100, c.y, c.text, TEXT_RED)) << c.text;
        // A raised value stays green.
        EXPECT_TRUE(run.drawn(1, 100, 65, "LEVEL 1", TEXT_GREEN));
    }
}

TEST(StatusMenu, PlayTimeAndNextLevel)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.exp = 300;     // the threshold reached: a level-up is due
        // Play time is shown as 3725 seconds, which is 1 h, 2 min and 5 s, drawn without padding
        // as "1:2:5".
        play_time_start = -3725.0f;
    };
    const MenuRun run = menu_room_run("", 2);
    EXPECT_TRUE(run.drawn(1, 340, 420, "Play Time 1:2:5", TEXT_GREEN));
    // The new game shows Exp 200 and Next LEVEL 100. At 300 the gap is 0, and the value is not
    // pushed to the following level.
    EXPECT_TRUE(run.drawn(1, 100, 200, "Next LEVEL 0", TEXT_GREEN));
}

TEST(StatusMenu, PagesTurnWithXAndW)
{
    struct Case {
        const char* name;
        bool double_strike, combo;
        const char* keys;
        int pass;
        int32_t page;
        // The keys fall on passes 2 and 5, and a turned page shows on the pass after the key.
        // Running pass + 1 passes makes sure the checked pass is drawn.
        const char* hint;   // at (340, 230) on that pass, or null
    } cases[] = {
        {"no way on", false, false, "2 2 X\n", 2, STATUS_PAGE_SKILLS, nullptr},
        {"combo from the first", false, true, "2 2 X\n", 3, STATUS_PAGE_COMBOS, "x : First SKILL page"},
        {"combo and back", false, true, "2 2 X\n5 5 X\n", 6, STATUS_PAGE_SKILLS, "x : COMBO SKILL page"},
        {"second page", true, false, "2 2 X\n", 3, STATUS_PAGE_SKILLS_2, "x : First SKILL page"},
        {"second to first", true, false, "2 2 X\n5 5 X\n", 6, STATUS_PAGE_SKILLS, "x : Next SKILL page"},
        {"second to combo", true, true, "2 2 X\n5 5 X\n", 6, STATUS_PAGE_COMBOS, "x : First SKILL page"},
        {"magic", false, false, "2 2 W\n", 3, STATUS_PAGE_MAGIC, nullptr},
        {"magic and back", false, false, "2 2 W\n5 5 W\n", 6, STATUS_PAGE_SKILLS, nullptr},
        {"S starts afresh", false, false, "2 2 W\n5 5 S\n8 8 S\n", 9, STATUS_PAGE_SKILLS, nullptr},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        menu_room_setup = [] {
            hero_state.status_menu_open = 1;
            hero_state.input_blocked = 1;
            // Reset here because the page is a global that earlier tests may leave turned.
            status_menu_page = STATUS_PAGE_SKILLS;
            hero_state.skill_learned[SKILL_DOUBLE_STRIKE] = current.double_strike;
            if (current.combo) {
                ComboSlot& slot = hero_state.combo_slots[0];
                slot = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_BLADE_THROW, 3, 6, "Air Strike", "Blade Throw"};
            }
        };
        const MenuRun run = menu_room_run(c.keys, c.pass + 1);
        EXPECT_EQ(status_menu_page, c.page) << c.name;
        if (c.hint)
            EXPECT_TRUE(run.drawn(c.pass, 340, 230, c.hint, TEXT_YELLOW)) << c.name;
        else
            for (const MenuTextLine& line : run.at(c.pass))
                EXPECT_FALSE(line.x == 340 && line.y == 230) << c.name << ": " << line.text;
    }
}

TEST(StatusMenu, PageContents)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.base_strength = 20.0f;
        hero_state.skill_learned[SKILL_MOON_BLADE] = 1;
        hero_state.skill_uses[SKILL_MOON_BLADE] = 101;
        hero_state.skill_uses[SKILL_BLADE_THROW] = 205;
        hero_state.skill_learned[SKILL_DOUBLE_STRIKE] = 1;
        hero_state.skill_learned[SKILL_SHADOWS_STRIKE] = 1;
        hero_state.skill_uses[SKILL_SHADOWS_STRIKE] = 181;
        hero_state.water_learned = 1;
        hero_state.water_uses = 250;
        hero_state.combo_slots[0] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_MOON_BLADE, 3, 8, "Air Strike", "Moon Blade"};
        hero_state.combo_slots[1] = ComboSlot{1, SKILL_ID_BLADE_THROW, SKILL_ID_BLADE_THROW, 6, 6, "Blade Throw",
                                              "Blade Throw"};
        hero_state.combo_slots[2] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_AIR_STRIKE, 3, 3, "Air Strike",
                                              "Air Strike"};
    };
    // First page, second page, combinations, then the magic page.
    const MenuRun run = menu_room_run("2 2 X\n5 5 X\n8 8 W\n", 10);
    // With these uses, Blade Throw at 205 reads LV 3 and Moon Blade at 101 reads LV 2.
    expect_places(run, 1, {
        {340, 125, "* Blade Throw (Str +8) (6MP)", TEXT_GREEN},
        {340, 140, "  (LV 3)(205)", TEXT_GREEN},
        {340, 155, "* Moon Blade (Str +7) (All)", TEXT_GREEN},
        {340, 170, "  (8MP) (LV 2)(101)", TEXT_GREEN},
    });
    expect_places(run, 3, {
        {340, 80, "* Double Strike (Str +7) ", TEXT_GREEN},
        {340, 95, "  (Defense Down) (8MP) (LV 1)(0)", TEXT_GREEN},
        {340, 110, "* Shadows Strike (Str +6) ", TEXT_GREEN},
        {340, 125, "  (Magic Defense Down)", TEXT_GREEN},
        {340, 140, "  (5MP) (LV 3)(181)", TEXT_GREEN},
    });
    // Slot 1 costs 3 + 8 = 11 MP and slot 2 costs 6 + 6 = 12 MP.
    expect_places(run, 6, {
        {340, 65, "COMBO SLOTS", TEXT_GREEN},
        {340, 80, "* Slot1 :", TEXT_GREEN},
        {405, 80, "Air Strike", TEXT_GREEN},
        {405, 95, "+", TEXT_GREEN},
        {415, 95, "(11MP)", TEXT_GREEN},
        {405, 110, "Moon Blade", TEXT_GREEN},
        {340, 125, "* Slot2 :", TEXT_GREEN},
        {415, 140, "(12MP)", TEXT_GREEN},
    });
    // Base Strength 20 opens the second slot only.
    EXPECT_FALSE(run.drawn_anywhere(6, "* Slot3 :"));
    // Water at 250 uses reads LV 2, and its recovery is 20 where the skill-menu test shows 10 at
    // LV 1.
    expect_places(run, 9, {
        {340, 65, "MAGIC", TEXT_GREEN},
        {340, 80, "* Thunder Magic (Thunder Element)", TEXT_GREEN},
        {340, 95, "  (Mag +3) (3MP) (LV 2)(205)", TEXT_GREEN},
        {340, 110, "* Water Magic (Water Element)", TEXT_GREEN},
        {340, 125, "  (Recover 20 + 8 % HP)", TEXT_GREEN},
        {340, 140, "  (6MP) (LV 2)(250)", TEXT_GREEN},
        {340, 245, "w : Show SKILL", TEXT_YELLOW},
    });
}

TEST(StatusMenu, KeyItemCursorWrapsAndShowsEachSlot)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.key_items[KEY_PURPLE_LEAF_TAKEN] = 2;
        hero_state.key_items[KEY_BAG_LEVEL] = 2;
        hero_state.pouch[5] = ITEM_RESOPIA;
    };
    // Left from slot 1 wraps to slot 20, Right from slot 20 to slot 1; then
    // one slot a press down through the map, the pouch and the ring.
    const MenuRun run = menu_room_run("2 2 LEFT\n4 4 RIGHT\n" + key_taps("LEFT", 6, 2, 22), 24);
    EXPECT_TRUE(run.drawn(2, 120, 245, "20. Empty"));
    EXPECT_TRUE(run.drawn(4, 120, 245, "1. Talisman from Kiyoki's"));
    EXPECT_TRUE(run.drawn(18, 120, 245, "14. Kingdom Of Jiran Map."));
    EXPECT_TRUE(run.drawn(18, 40, 380, "a : See Kingdom Of Jiran Map", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(20, 120, 245, "13. Medium Pouch (Can"));
    EXPECT_TRUE(run.drawn(20, 120, 260, "      carry up"));
    EXPECT_TRUE(run.drawn(20, 120, 275, "      to 7 ITEMS)."));
    EXPECT_TRUE(run.drawn(22, 120, 245, "12. Magic Gold Ring"));
    EXPECT_TRUE(run.drawn(22, 120, 260, "      (A ring augmented"));
    EXPECT_TRUE(run.drawn(22, 120, 275, "      with magic)."));
    EXPECT_EQ(key_item_cursor, KEY_PURPLE_LEAF_TAKEN);
    // Bag level 2 is the Medium Pouch, which opens a sixth pouch line at y 375 for the Resopia put
    // in pouch[5].
    EXPECT_TRUE(run.drawn(2, 90, 375, "6. Resopia"));
    EXPECT_TRUE(run.drawn(2, 40, 260, "(4)"));
}

TEST(StatusMenu, TheStoneReadsByScene)
{
    struct Case {
        int scene;
        uint8_t pedestal;
        const char* first;
        const char* second;
    } cases[] = {
        {SCENE_FIRST_DUNGEON, 0, "3. Gold Stone (A strange", "    gold stone you get"},
        {SCENE_FIRST_DUNGEON, 1, "3. Snake Stone (A strange", "    and rare stone)."},
        {SCENE_MOUNTAIN, 0, "3. Snake Stone (A strange", "    and rare stone)."},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        // Set outside the setup hook and before each run, so the room starts the case in that
        // scene.
        menu_room_scene_id = c.scene;
        menu_room_setup = [] {
            hero_state.status_menu_open = 1;
            hero_state.key_items[KEY_HELD_STONE] = 1;
            // On the first dungeon this flag switches the stone between Gold and Snake. On the
            // mountain the stone reads Snake with the flag clear.
            hero_state.puzzle_flags[5] = current.pedestal;
            key_item_cursor = KEY_HELD_STONE;
        };
        const MenuRun run = menu_room_run("", 2);
        EXPECT_TRUE(run.drawn(1, 120, 245, c.first)) << c.first;
        EXPECT_TRUE(run.drawn(1, 120, 260, c.second)) << c.second;
    }
}

TEST(StatusMenu, ScrollReaderOpensAndHoldsTheCursor)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.key_items[KEY_RIDDLE_READ] = 1;
        key_item_cursor = KEY_RIDDLE_READ;
    };
    // A opens the reader; Right does nothing while it is open; A closes it.
    const MenuRun run = menu_room_run("2 2 A\n5 5 RIGHT\n8 8 A\n11 11 RIGHT\n", 13);
    EXPECT_TRUE(run.drawn(1, 120, 245, "4. First Scroll"));
    EXPECT_TRUE(run.drawn(1, 40, 380, "a : Read/Unread Scroll", TEXT_YELLOW));
    EXPECT_FALSE(run.drawn_anywhere(1, "First Scroll"));
    EXPECT_TRUE(run.drawn(2, 340, 40, "First Scroll", TEXT_VERSE));
    EXPECT_TRUE(run.drawn(6, 340, 310, "in the Sky", TEXT_VERSE));
    EXPECT_TRUE(run.drawn(6, 120, 245, "4. First Scroll"));
    EXPECT_FALSE(run.drawn_anywhere(9, "in the Sky"));
    EXPECT_EQ(key_item_cursor, KEY_RIDDLE_READ + 1);
    EXPECT_EQ(menu_box_sprite.game_ints[MENU_BOX_INT_SCROLL_OPEN], 0);
}

TEST(StatusMenu, SecondScrollInSand)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1;
        key_item_cursor = KEY_SECOND_SCROLL_TAKEN;
    };
    const MenuRun run = menu_room_run("2 2 A\n", 4);
    // This scroll is drawn in a colour given as a raw value, not as one of the TEXT_ constants.
    EXPECT_TRUE(run.drawn(3, 340, 40, "Meje City and Tuiga Ruins", 0x64C8FA));
    EXPECT_TRUE(run.drawn(3, 340, 260, "This most dangerous journey", 0x64C8FA));
}

TEST(StatusMenu, DOpensTheCombinationScreenOnlyOutsideBattle)
{
    menu_room_setup = [] { hero_state.status_menu_open = 1; };
    // D on pass 2 closes the status menu and opens the combination screen. Pass 2 draws neither;
    // pass 3 shows the screen.
    const MenuRun run = menu_room_run("2 2 D\n", 4);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.combo_screen_open, 1);
    // The frame of D draws neither; the screen shows from the next one.
    EXPECT_TRUE(run.drawn_anywhere(1, "LEVEL 1"));
    EXPECT_FALSE(run.drawn_anywhere(2, "LEVEL 1"));
    EXPECT_FALSE(run.drawn_anywhere(2, "AVAILABLE SKILLS"));
    EXPECT_TRUE(run.drawn_anywhere(3, "AVAILABLE SKILLS"));

    // In battle the same menu offers no actions: no D, no arrows, no combination hint.
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        battle_record.battle_active = 1;
        battle_record.battle_turn = 1;
    };
    // In battle, D on pass 2 and Right on pass 3 both change nothing. The menu stays open and the
    // key-item cursor stays at 0.
    const MenuRun battle = menu_room_run("2 2 D\n3 3 RIGHT\n", 4);
    EXPECT_EQ(hero_state.status_menu_open, 1);
    EXPECT_EQ(hero_state.combo_screen_open, 0);
    EXPECT_TRUE(battle.drawn(2, 100, 65, "LEVEL 1"));
    EXPECT_FALSE(battle.drawn_anywhere(2, "d : Create COMBO"));
    EXPECT_FALSE(battle.drawn_anywhere(2, "right : Next Key Item slot"));
    EXPECT_EQ(key_item_cursor, 0);
}

TEST(StatusMenu, AilmentIconsComeAndGo)
{
    menu_room_setup = [] {
        hero_state.status_menu_open = 1;
        hero_state.defense_down = 1;
    };
    // Set once for both runs of this test. The first run has only 2 passes and never reaches pass
    // 3, so defense_down stays set there.
    menu_room_before_frame = [](int pass) {
        if (pass == 3)
            hero_state.defense_down = 0;
    };
    menu_room_after_last_frame = [] {
        EXPECT_EQ(defense_down_icon.game_ints[AILMENT_ICON_INT_MADE], 1);
        EXPECT_NE(defense_down_icon.frames[0], nullptr);
        EXPECT_EQ(attack_down_icon.game_ints[AILMENT_ICON_INT_MADE], 0);
    };
    // After two passes with defense_down set, the defense icon has been made with its first frame
    // loaded, and the attack icon has not.
    menu_room_run("", 2);
    menu_room_after_last_frame = [] {
        EXPECT_EQ(defense_down_icon.game_ints[AILMENT_ICON_INT_MADE], 0);
        EXPECT_EQ(defense_down_icon.frames[0], nullptr);
    };
    // Once pass 3 clears the flag, the icon is unmade by the end of the run and its frame is
    // released.
    menu_room_run("", 5);
}
