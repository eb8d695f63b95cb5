// The combination screen played from the status menu: two skill keys and A
// make a combination, a third skill key is refused, the slots open with base
// Strength, S and X finish and restart, a battle closes the screen.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "platform/text.h"
#include "ui/combo_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The screen open from the start, as D in the status menu leaves it.
void screen_open()
{
    hero_state.combo_screen_open = 1;
    hero_state.input_blocked = 1;
}

} // namespace

TEST(ComboScreen, TwoSkillsAndAMakeSlotOne)
{
    menu_room_setup = [] { hero_state.status_menu_open = 1; };
    // D in the status menu, then Air Strike, Blade Throw and A.
    const MenuRun run = menu_room_run("1 1 D\n4 4 1\n7 7 2\n10 10 A\n", 13);
    const ComboSlot& slot = hero_state.combo_slots[0];
    EXPECT_EQ(slot.defined, 1);
    EXPECT_EQ(slot.skill1, SKILL_ID_AIR_STRIKE);
    EXPECT_EQ(slot.skill2, SKILL_ID_BLADE_THROW);
    EXPECT_EQ(slot.cost1, 3);
    EXPECT_EQ(slot.cost2, 6);
    EXPECT_STREQ(slot.name1, "Air Strike");
    EXPECT_STREQ(slot.name2, "Blade Throw");
    EXPECT_EQ(hero_state.combo_screen_open, 1);

    // The screen as it first shows: Air Strike, Escape not offered, Blade Throw.
    EXPECT_TRUE(run.drawn(2, 60, 35, "AVAILABLE SKILLS", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(2, 60, 293, "1 - 2 : Select Available Skill", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(2, 60, 55, "1. Air Strike (Str +3) (3MP) (LV 1)(0)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(2, 60, 70, "2. Blade Throw (Str +6) (6MP)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(2, 60, 85, "    (LV 1)(0)", TEXT_GREEN));
    EXPECT_FALSE(run.drawn_anywhere(2, "3. Moon Blade (Str +6) (All)"));
    EXPECT_TRUE(run.drawn(2, 350, 35, "SKILLS COMBINATION", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(2, 350, 55, "SKILL 1 :"));
    EXPECT_TRUE(run.drawn(2, 350, 85, "SKILL 2 :"));
    EXPECT_TRUE(run.drawn(2, 350, 125, "COMBO SLOTS :"));
    EXPECT_TRUE(run.drawn(2, 350, 145, "* Slot1 :"));
    EXPECT_FALSE(run.drawn_anywhere(2, "* Slot2 :"));
    EXPECT_TRUE(run.drawn(2, 350, 315, "s : Finish COMBO creation", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(2, 350, 330, "x : Restart COMBO creation", TEXT_YELLOW));

    // After the first skill its name and cost show; after the second the create hint.
    EXPECT_TRUE(run.drawn(5, 415, 55, "Air Strike"));
    EXPECT_TRUE(run.drawn(5, 415, 70, "(3MP)"));
    EXPECT_TRUE(run.drawn(8, 415, 85, "Blade Throw"));
    EXPECT_TRUE(run.drawn(8, 415, 100, "(6MP)"));
    EXPECT_TRUE(run.drawn(8, 350, 300, "a : Create a new SKILL COMBO for Slot1", TEXT_YELLOW));
    // Made: listed under the slots, the edit lines empty again.
    EXPECT_TRUE(run.drawn(11, 415, 145, "Air Strike"));
    EXPECT_TRUE(run.drawn(11, 415, 160, "+"));
    EXPECT_TRUE(run.drawn(11, 425, 160, "(9MP)"));
    EXPECT_TRUE(run.drawn(11, 415, 175, "Blade Throw"));
    EXPECT_FALSE(run.drawn(11, 415, 55, "Air Strike"));
    EXPECT_EQ(combo_slot_index, 3);

    EXPECT_EQ(run.plays("star.wav", 4), 1);
    EXPECT_EQ(run.plays("star.wav", 7), 1);
    EXPECT_EQ(run.plays("star.wav", 10), 1);
    EXPECT_EQ(run.plays("beep.wav"), 0);
}

TEST(ComboScreen, AThirdSkillIsRefusedWithTheBeep)
{
    menu_room_setup = screen_open;
    const MenuRun run = menu_room_run("2 2 1\n5 5 2\n8 8 1\n", 10);
    const ComboSlot& slot = hero_state.combo_slots[0];
    EXPECT_EQ(slot.skill1, SKILL_ID_AIR_STRIKE);
    EXPECT_EQ(slot.skill2, SKILL_ID_BLADE_THROW);
    EXPECT_EQ(slot.defined, 0);
    EXPECT_EQ(run.plays("beep.wav", 8), 1);
    EXPECT_EQ(run.plays("star.wav", 8), 0);
}

TEST(ComboScreen, TheSameSkillTwice)
{
    menu_room_setup = screen_open;
    menu_room_run("2 2 2\n5 5 2\n8 8 A\n", 10);
    const ComboSlot& slot = hero_state.combo_slots[0];
    EXPECT_EQ(slot.defined, 1);
    EXPECT_EQ(slot.skill1, SKILL_ID_BLADE_THROW);
    EXPECT_EQ(slot.skill2, SKILL_ID_BLADE_THROW);
    EXPECT_EQ(slot.cost1 + slot.cost2, 12);
}

TEST(ComboScreen, SlotsOpenWithBaseStrength)
{
    struct Case {
        float strength;
        bool slot2, slot3;
        int32_t index_after_first;   // the slot edited after slot 1 is made
    } cases[] = {
        {15.0f, false, false, 3},
        {19.9f, false, false, 3},
        {20.0f, true, false, 1},
        {25.0f, true, false, 1},
        {30.0f, true, true, 1},
    };
    for (const Case& c : cases) {
        static float strength;
        strength = c.strength;
        menu_room_setup = [] {
            screen_open();
            hero_state.base_strength = strength;
        };
        const MenuRun run = menu_room_run("2 2 1\n5 5 1\n8 8 A\n", 10);
        EXPECT_EQ(run.drawn(9, 350, 195, "* Slot2 :"), c.slot2) << c.strength;
        EXPECT_EQ(run.drawn(9, 350, 245, "* Slot3 :"), c.slot3) << c.strength;
        EXPECT_EQ(combo_slot_index, c.index_after_first) << c.strength;
    }
}

TEST(ComboScreen, SecondSlotThenNoMore)
{
    menu_room_setup = [] {
        screen_open();
        hero_state.base_strength = 25.0f;
        hero_state.skill_learned[SKILL_MOON_BLADE] = 1;
    };
    const MenuRun run = menu_room_run("2 2 1\n5 5 2\n8 8 A\n11 11 3\n14 14 1\n17 17 A\n20 20 3\n", 22);
    EXPECT_TRUE(run.drawn(15, 350, 300, "a : Create a new SKILL COMBO for Slot2", TEXT_YELLOW));
    const ComboSlot& second = hero_state.combo_slots[1];
    EXPECT_EQ(second.defined, 1);
    EXPECT_EQ(second.skill1, SKILL_ID_MOON_BLADE);
    EXPECT_EQ(second.skill2, SKILL_ID_AIR_STRIKE);
    EXPECT_TRUE(run.drawn(18, 425, 210, "(11MP)"));
    EXPECT_EQ(combo_slot_index, 3);
    // No slot left to edit: the key only waits, nothing changes, no sound.
    EXPECT_EQ(run.plays("star.wav", 20) + run.plays("beep.wav", 20), 0);
    EXPECT_EQ(hero_state.combo_slots[2].skill1, SKILL_ID_NONE);
    // Three learned skills offered.
    EXPECT_TRUE(run.drawn(2, 60, 293, "1 - 3 : Select Available Skill"));
}

TEST(ComboScreen, FinishRestartAndReopen)
{
    // S finishes: the screen and the status menu close, the slot stays made.
    menu_room_setup = screen_open;
    menu_room_run("2 2 1\n5 5 2\n8 8 A\n11 11 S\n", 13);
    EXPECT_EQ(hero_state.combo_screen_open, 0);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    EXPECT_EQ(hero_state.combo_slots[0].defined, 1);
    EXPECT_EQ(combo_sprites_loaded, 0);

    // Opening the screen again clears what was made before.
    menu_room_setup = [] {
        screen_open();
        hero_state.combo_slots[0] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_AIR_STRIKE, 3, 3, "Air Strike",
                                              "Air Strike"};
    };
    menu_room_run("", 3);
    EXPECT_EQ(hero_state.combo_slots[0].defined, 0);
    EXPECT_EQ(hero_state.combo_slots[0].skill1, SKILL_ID_NONE);
    EXPECT_STREQ(hero_state.combo_slots[0].name1, "Air Strike");

    // X restarts; S with a half-made first slot clears it.
    menu_room_setup = screen_open;
    menu_room_run("2 2 1\n5 5 2\n8 8 X\n11 11 2\n14 14 S\n", 16);
    EXPECT_EQ(hero_state.combo_slots[0].skill1, SKILL_ID_NONE);
    EXPECT_EQ(hero_state.combo_slots[0].skill2, SKILL_ID_NONE);
    EXPECT_EQ(hero_state.combo_slots[0].defined, 0);
}

TEST(ComboScreen, ABattleClosesTheScreen)
{
    menu_room_setup = [] {
        screen_open();
        hero_state.status_menu_open = 1;
    };
    menu_room_before_frame = [](int pass) {
        if (pass == 4) {
            battle_record.battle_active = 1;
            battle_record.battle_turn = 1;
        }
        // A skill learned in between is counted at the next opening.
        if (pass == 6) {
            battle_record.battle_active = 0;
            hero_state.skill_learned[SKILL_MOON_BLADE] = 1;
            hero_state.combo_screen_open = 1;
        }
    };
    const MenuRun run = menu_room_run("2 2 1\n", 8);
    EXPECT_TRUE(run.drawn_anywhere(3, "AVAILABLE SKILLS"));
    EXPECT_FALSE(run.drawn_anywhere(4, "AVAILABLE SKILLS"));
    EXPECT_FALSE(run.drawn_anywhere(5, "AVAILABLE SKILLS"));
    EXPECT_TRUE(run.drawn(7, 60, 293, "1 - 3 : Select Available Skill"));
    EXPECT_EQ(hero_state.status_menu_open, 0);
}
