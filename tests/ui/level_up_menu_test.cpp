// The level-up menu played with keys: a digit raises one statistic, 1 closes
// and raises the level; the thresholds follow one another; the dodge bars
// grow at their levels; the menu never opens from level 42.
#include "menu_room.h"

#include "hero/hero_state.h"
#include "platform/text.h"
#include "ui/level_up_menu.h"

#include <gtest/gtest.h>

namespace {

// A due level-up right after a new game.
void level_up_due()
{
    // 300 is the first threshold the thresholds test records, so the menu is due at once; 299 only
    // drops the request.
    hero_state.exp = 300;
    // Setup runs after the new game, so these values replace what the new game left.
    hero_state.level_up_pending = 1;
}

} // namespace

TEST(LevelUpMenu, DefenseThenCloseRaisesTheLevel)
{
    menu_room_setup = level_up_due;
    // Each script line gives the first and last pass a key is down, then the key: 2 is down on
    // pass 2 (the choice) and 1 on pass 5 (the close); 7 frames are passes 0 to 6.
    const MenuRun run = menu_room_run("2 2 2\n5 5 1\n", 7);
    // Choosing shows the choice lines; the next frames show the result.
    EXPECT_TRUE(run.drawn(1, 30, 35, "LEVEL UP", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 30, 65, "1: Increase Strength by 1 Point", TEXT_GREEN));
    // Magic Defense takes two lines, 110 and 125, so Speed moves down to 140; the other choices
    // are 15 apart.
    EXPECT_TRUE(run.drawn(1, 30, 110, "4: Increase Magic Defense ", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 30, 125, "    by 1 Point", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 30, 140, "5: Increase Speed by 1 Point", TEXT_GREEN));
    // Pass 3 follows the choice on pass 2: the result takes y 65 and the close prompt y 110.
    EXPECT_TRUE(run.drawn(3, 30, 65, "Defense increased by 1 Point.", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(3, 30, 110, "1: Close this Menu", TEXT_GREEN));
    // Pass 6 follows the close on pass 5.
    EXPECT_FALSE(run.drawn_anywhere(6, "LEVEL UP"));

    EXPECT_EQ(hero_state.base_defense, 3.0f + 1.0f);
    // Defense keeps its 2 above base_defense, so the single point shows in both.
    EXPECT_EQ(hero_state.defense, 4.0f + 2.0f);
    EXPECT_EQ(hero_state.shown_defense, 6.0f);
    // 10 comes from the level and 1 from the Defense choice; the table below gives 110 for every
    // other key.
    EXPECT_EQ(hero_state.hp_max, 100.0f + 1.0f + 10.0f);
    // HP and MP are filled to the new maxima, not raised by the difference.
    EXPECT_EQ(hero_state.hp, hero_state.hp_max);
    EXPECT_EQ(hero_state.mp_max, 15.0f + 2.0f);
    EXPECT_EQ(hero_state.mp, 17.0f);
    EXPECT_EQ(hero_state.level, 2);
    EXPECT_EQ(hero_state.next_level_exp, 700);
    EXPECT_EQ(hero_state.level_up_pending, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    // The choice is cleared on close, so the next menu starts at the choice list.
    EXPECT_EQ(level_up_choice, 0);

    // The fanfare once on opening, the star on the choice.
    EXPECT_EQ(run.plays("level_up.wav"), 1);
    // The second argument limits the count to pass 2, the pass key 2 is down.
    EXPECT_EQ(run.plays("star.wav", 2), 1);
}

TEST(LevelUpMenu, EachKeyRaisesItsStatistic)
{
    // Expected values after one level-up: each row differs from the Strength 7, Defense 5, Magic
    // 8, Magic Defense 5, Speed 6 baseline in one statistic; Magic Defense also adds 1 MP (18) and
    // Defense 1 HP (111).
    struct Case {
        const char* key;
        const char* result;
        float strength, defense, magic, magic_defense;
        int32_t speed;
        float hp_max, mp_max;
    } cases[] = {
        {"1", "Strength increased by 1 Point.", 8, 5, 8, 5, 6, 110, 17},
        {"2", "Defense increased by 1 Point.", 7, 6, 8, 5, 6, 111, 17},
        {"3", "Magic increased by 1 Point.", 7, 5, 9, 5, 6, 110, 17},
        {"4", "Magic Defense increased", 7, 5, 8, 6, 6, 110, 18},
        {"5", "Speed increased by 1 Point.", 7, 5, 8, 5, 7, 110, 17},
    };
    for (const Case& c : cases) {
        menu_room_setup = level_up_due;
        // Only the choice key differs between cases; the close stays on pass 5.
        const MenuRun run = menu_room_run(std::string("2 2 ") + c.key + "\n5 5 1\n", 7);
        EXPECT_TRUE(run.drawn(3, 30, 65, c.result)) << c.key;
        EXPECT_EQ(hero_state.strength, c.strength) << c.key;
        EXPECT_EQ(hero_state.defense, c.defense) << c.key;
        EXPECT_EQ(hero_state.magic, c.magic) << c.key;
        EXPECT_EQ(hero_state.magic_defense, c.magic_defense) << c.key;
        EXPECT_EQ(hero_state.battle_speed, c.speed) << c.key;
        // Speed is held twice, as the int battle_speed and the float speed; both must agree.
        EXPECT_EQ(hero_state.speed, float(c.speed)) << c.key;
        EXPECT_EQ(hero_state.hp_max, c.hp_max) << c.key;
        EXPECT_EQ(hero_state.mp_max, c.mp_max) << c.key;
        EXPECT_EQ(hero_state.level, 2) << c.key;
    }
    // Magic Defense's result takes two lines.
    menu_room_setup = level_up_due;
    const MenuRun run = menu_room_run("2 2 4\n", 4);
    // The result's second line sits 15 below its first at 65.
    EXPECT_TRUE(run.drawn(3, 30, 80, "by 1 Point."));
}

TEST(LevelUpMenu, ThresholdsFollowOneAnother)
{
    // Enough experience for four levels: the menu opens again after each close.
    menu_room_setup = [] {
        hero_state.exp = 2000;
        hero_state.level_up_pending = 1;
    };
    std::vector<int32_t> thresholds;
    // Static because a lambda turned into a plain function pointer cannot capture; the hook
    // reaches the local vector through it.
    static std::vector<int32_t>* seen;
    seen = &thresholds;
    menu_room_before_frame = [](int) {
        // One entry per distinct threshold, however many frames show it.
        if (seen->empty() || seen->back() != hero_state.next_level_exp)
            seen->push_back(hero_state.next_level_exp);
    };
    // Each pair of lines chooses and then closes one menu, two passes apart; only four of the
    // eight pairs find a menu open.
    menu_room_run("2 2 1\n4 4 1\n6 6 1\n8 8 1\n10 10 1\n12 12 1\n14 14 1\n16 16 1\n", 20);
    // 2892 exceeds the 2000 experience, so the fifth menu never opens.
    EXPECT_EQ(thresholds, (std::vector<int32_t>{300, 700, 1233, 1944, 2892}));
    EXPECT_EQ(hero_state.level, 5);
    EXPECT_EQ(hero_state.level_up_pending, 0);
}

TEST(LevelUpMenu, DodgeBarsGrowAtTheirLevels)
{
    struct Case {
        int32_t from;
        int32_t bars;
    } cases[] = {{9, 8}, {10, 7}, {14, 8}, {19, 8}, {29, 8}, {34, 8}, {39, 8}, {40, 7}};
    for (const Case& c : cases) {
        // Static for the same reason as in the thresholds test: the setup lambda cannot capture c.
        static int32_t from;
        from = c.from;
        menu_room_setup = [] {
            level_up_due();
            hero_state.level = from;
            // Set below every expected maximum so the check shows the bars refilled to it.
            hero_state.dodge_bars = 2;
        };
        menu_room_run("2 2 3\n5 5 1\n", 7);
        EXPECT_EQ(hero_state.level, c.from + 1);
        EXPECT_EQ(hero_state.dodge_bars_max, c.bars) << "to level " << c.from + 1;
        EXPECT_EQ(hero_state.dodge_bars, c.bars);
    }
}

TEST(LevelUpMenu, NeverOpensFromLevel42)
{
    struct Case {
        int32_t level;
        bool opens;
    } cases[] = {{41, true}, {42, false}, {60, false}};
    for (const Case& c : cases) {
        static int32_t level;
        level = c.level;
        menu_room_setup = [] {
            level_up_due();
            hero_state.level = level;
        };
        const MenuRun run = menu_room_run("2 2 1\n5 5 1\n", 7);
        EXPECT_EQ(run.drawn_anywhere(1, "LEVEL UP"), c.opens) << c.level;
        // From 41 the level rises to 42; from 42 or above it stays.
        EXPECT_EQ(hero_state.level, c.opens ? c.level + 1 : c.level);
        // Unopened, the request stays set.
        EXPECT_EQ(hero_state.level_up_pending, c.opens ? 0 : 1);
    }
}

TEST(LevelUpMenu, NotDueClosesTheRequestAndEqualReopensNot)
{
    // Below the threshold: the request is dropped, nothing drawn.
    menu_room_setup = [] {
        hero_state.exp = 299;
        hero_state.level_up_pending = 1;
    };
    // No keys and three frames: the request must be dropped without any key.
    const MenuRun below = menu_room_run("", 3);
    EXPECT_EQ(hero_state.level_up_pending, 0);
    EXPECT_FALSE(below.drawn_anywhere(1, "LEVEL UP"));

    // Exactly at the new threshold after a close: not again.
    menu_room_setup = [] {
        // 700 is level 2's threshold, so one level-up happens and the close must not reopen.
        hero_state.exp = 700;
        hero_state.level_up_pending = 1;
    };
    const MenuRun equal = menu_room_run("2 2 1\n5 5 1\n", 8);
    EXPECT_EQ(hero_state.next_level_exp, 700);
    EXPECT_EQ(hero_state.level_up_pending, 0);
    // Pass 7 is after the close on pass 5.
    EXPECT_FALSE(equal.drawn_anywhere(7, "LEVEL UP"));
}

TEST(LevelUpMenu, OnePressOfOneChoosesAndTheNextCloses)
{
    // The press that chooses is not taken for the close, however long it is
    // held; the next press closes.
    menu_room_setup = level_up_due;
    // Key 1 stays down from pass 2 to 11, then goes down again on passes 14 and 15.
    const MenuRun run = menu_room_run("2 11 1\n14 15 1\n", 17);
    // On the choosing pass itself the close prompt is not yet drawn.
    EXPECT_FALSE(run.drawn_anywhere(2, "1: Close this Menu"));
    EXPECT_TRUE(run.drawn_anywhere(3, "Strength increased by 1 Point."));
    EXPECT_TRUE(run.drawn_anywhere(13, "1: Close this Menu"));
    EXPECT_FALSE(run.drawn_anywhere(15, "LEVEL UP"));
    // Only one Strength point despite ten passes held.
    EXPECT_EQ(hero_state.base_strength, 6.0f);
    EXPECT_EQ(hero_state.level, 2);
}

TEST(LevelUpMenu, StatusMenuBeneathStopsTheKeys)
{
    menu_room_setup = [] {
        level_up_due();
        hero_state.status_menu_open = 1;
    };
    const MenuRun run = menu_room_run("2 2 2\n", 4);
    // The choice list is still drawn on pass 2, yet key 2 changes nothing while the status menu is
    // open.
    EXPECT_TRUE(run.drawn(2, 30, 80, "2: Increase Defense by 1 Point"));
    EXPECT_EQ(hero_state.base_defense, 3.0f);
    EXPECT_EQ(level_up_choice, 0);
}
