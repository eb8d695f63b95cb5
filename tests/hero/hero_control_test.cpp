// The hero's control played with held keys in the bare test room: walking,
// running, the menu toggles; and the battle keys on a battle set up by hand.
#include "test_field.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

// The hero's move on the frame of `pass`.
void expect_step(int pass, float dx, float dy)
{
    // Both the frame of `pass` and the one before must be recorded. The step is the difference
    // between their positions.
    const FieldFrame* frame = test_field_frame_at(pass);
    const FieldFrame* before = test_field_frame_at(pass - 1);
    ASSERT_TRUE(frame && before) << "pass " << pass;
    EXPECT_FLOAT_EQ(frame->x - before->x, dx) << "pass " << pass;
    EXPECT_FLOAT_EQ(frame->y - before->y, dy) << "pass " << pass;
}

} // namespace

// The script holds Right on passes 5 through 14. Each of those passes moves 5 pixels; pass 15 has
// no key and no move. hero_dx keeps the last step, 5, and the animation turns to standing right.
TEST(HeroControl, RightWalksFivePixelsAFrame)
{
    test_field_run("5 14 RIGHT\n", 16, SCENE_MOUNTAIN);
    for (int pass = 5; pass <= 14; ++pass)
        expect_step(pass, 5.0f, 0.0f);
    expect_step(15, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(hero_state.hero_dx, 5.0f);
    EXPECT_EQ(hero_sprite.animation, HERO_ROW_STAND_RIGHT);
}

// A diagonal moves 4 on each axis, a vertical 4, and a horizontal 5.
TEST(HeroControl, DiagonalsAndVerticalsStepFour)
{
    test_field_run("5 7 RIGHT,UP\n"
                   "8 10 LEFT,DOWN\n"
                   "11 12 UP\n"
                   "13 13 LEFT,RIGHT\n",
                   14, SCENE_MOUNTAIN);
    for (int pass = 5; pass <= 7; ++pass)
        expect_step(pass, 4.0f, -4.0f);
    for (int pass = 8; pass <= 10; ++pass)
        expect_step(pass, -4.0f, 4.0f);
    expect_step(11, 0.0f, -4.0f);
    expect_step(13, 5.0f, 0.0f);   // Left with Right counts as Right
    // An axis that did not move keeps its last step.
    EXPECT_FLOAT_EQ(hero_state.hero_dx, 5.0f);
    EXPECT_FLOAT_EQ(hero_state.hero_dy, -4.0f);
}

// D is held from pass 5. Passes 5 to 9 still walk at 5, running starts from pass 10 at 7 across,
// and a running diagonal moves 6 on each axis.
TEST(HeroControl, HoldingDFiveFramesStartsRunning)
{
    test_field_run("5 20 D\n"
                   "5 14 RIGHT\n"
                   "15 20 RIGHT,UP\n",
                   21, SCENE_MOUNTAIN);
    // Run mode starts on the fifth frame with D, after that frame's walk.
    for (int pass = 5; pass <= 9; ++pass)
        expect_step(pass, 5.0f, 0.0f);
    for (int pass = 10; pass <= 14; ++pass)
        expect_step(pass, 7.0f, 0.0f);
    for (int pass = 15; pass <= 20; ++pass)
        expect_step(pass, 6.0f, -6.0f);
    EXPECT_EQ(hero_running, 1);
    EXPECT_EQ(hero_run_anim, 1);
    EXPECT_EQ(hero_sprite.animation, HERO_ROW_RUN_RIGHT);
}

// D is released after pass 12. Pass 13 still runs at 7, and pass 14 walks at 5 again.
TEST(HeroControl, ReleasingDEndsRunning)
{
    test_field_run("5 12 D\n"
                   "5 20 RIGHT\n",
                   21, SCENE_MOUNTAIN);
    expect_step(12, 7.0f, 0.0f);
    expect_step(13, 7.0f, 0.0f);   // the move comes before the run test: one frame late
    expect_step(14, 5.0f, 0.0f);
    EXPECT_EQ(hero_running, 0);
}

// The parameter is the scene. Holding D with Right there for 26 frames never starts running.
class HeroNeverRuns : public testing::TestWithParam<int> {};

TEST_P(HeroNeverRuns, InTheVillageAndTheCity)
{
    test_field_run("5 30 D,RIGHT\n", 31, GetParam());
    for (int pass = 5; pass <= 30; ++pass)
        expect_step(pass, 5.0f, 0.0f);
    EXPECT_EQ(hero_running, 0);
}

INSTANTIATE_TEST_SUITE_P(Towns, HeroNeverRuns, testing::Values(int(SCENE_VILLAGE), int(SCENE_CITY)),
                         [](const testing::TestParamInfo<int>& info) { return "scene_" + std::to_string(info.param); });

// S on pass 5 opens the status menu and blocks walking through pass 10. S on pass 12 closes it,
// and Right moves him again on passes 14 to 16.
TEST(HeroControl, StatusMenuTogglesAndBlocksWalking)
{
    test_field_run("5 5 S\n"
                   "6 10 RIGHT\n"
                   "12 12 S\n"
                   "14 16 RIGHT\n",
                   17, SCENE_MOUNTAIN);
    for (int pass = 6; pass <= 10; ++pass)
        expect_step(pass, 0.0f, 0.0f);
    for (int pass = 14; pass <= 16; ++pass)
        expect_step(pass, 5.0f, 0.0f);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    // A press is taken once: the frame that takes it lasts at least 100 ms,
    // longer than a tap, while a frame without keys lasts 30.
    const FieldFrame* toggle = test_field_frame_at(5);
    const FieldFrame* plain = test_field_frame_at(4);
    ASSERT_TRUE(toggle && plain);
    // The time a frame took is after_control_ms minus start_ms.
    EXPECT_GE(toggle->after_control_ms - toggle->start_ms, 100u);
    EXPECT_LT(plain->after_control_ms - plain->start_ms, 30u);
}

namespace {

// test_field_setup runs this before the first frame, so the run starts with the menu already open
// and the input blocked.
void open_status_menu()
{
    hero_state.status_menu_open = 1;
    hero_state.input_blocked = 1;
}

} // namespace

TEST(HeroControl, SecondSClosesTheMenuOpenedBefore)
{
    test_field_setup = open_status_menu;
    test_field_run("3 3 S\n", 5, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
}

// X on pass 3 opens the item menu. W on pass 5 opens the skill menu and shuts the item menu, and
// the input stays blocked.
TEST(HeroControl, ItemAndSkillMenusExcludeEachOther)
{
    test_field_run("3 3 X\n"
                   "5 5 W\n",
                   6, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.item_menu_open, 0);
    EXPECT_EQ(hero_state.skill_menu_open, 1);
    EXPECT_EQ(hero_state.input_blocked, 1);
}

// S over an open item menu leaves both menus open.
TEST(HeroControl, StatusOverTheItemMenuOpensBoth)
{
    test_field_run("3 3 X\n"
                   "5 5 S\n",
                   6, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.item_menu_open, 1);
    EXPECT_EQ(hero_state.status_menu_open, 1);
}

namespace {

// A talk zone: the person is near and the scene holds the hero.
void stand_near_a_person()
{
    hero_state.talk_near = 1;
    hero_state.input_blocked = 1;
}

} // namespace

// A on pass 3 opens the dialogue, S on pass 5 opens nothing, A on pass 7 closes the dialogue, and
// Right on pass 10 walks 5.
TEST(HeroControl, DialogueToggleWorksWhileBlockedAndShutsTheMenus)
{
    test_field_setup = stand_near_a_person;
    // A opens the dialogue although the input is blocked; the menus stay shut
    // while it is open; A closes it and unblocks the hero.
    test_field_run("3 3 A\n"
                   "5 5 S\n"
                   "7 7 A\n"
                   "9 10 RIGHT\n",
                   11, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.dialogue_open, 0);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    expect_step(10, 5.0f, 0.0f);
    const FieldFrame* toggle = test_field_frame_at(3);
    // The frame that takes the A press lasts at least 150 ms.
    EXPECT_GE(toggle->after_control_ms - toggle->start_ms, 150u);
}

namespace {

// The run starts with a dialogue open, the input blocked and the item menu open.
void dialogue_open_and_blocked()
{
    hero_state.talk_near = 1;
    hero_state.dialogue_open = 1;
    hero_state.input_blocked = 1;
    hero_state.item_menu_open = 1;
}

} // namespace

// X on pass 2 leaves the item menu shut. A on pass 4 closes the dialogue and clears the block,
// although the input is blocked.
TEST(HeroControl, OpenDialogueClosesMenusAndABlockedAStillCloses)
{
    test_field_setup = dialogue_open_and_blocked;
    test_field_run("2 2 X\n"
                   "4 4 A\n",
                   5, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.item_menu_open, 0);
    EXPECT_EQ(hero_state.dialogue_open, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
}

// ---------------------------------------------------------------------------
// Battle keys, one call of hero_control per frame with the keys set by hand.

namespace {

// The fixture sets up a battle by hand: three monsters alive, turn 0, and the hero in the command
// phase aiming at slot 1 with 100 HP. The field and battle Sprites are wired into hero_state.
class HeroBattleKeys : public testing::Test {
protected:
    void SetUp() override
    {
        headless_reset(1000);
        hero_state.field_sprite = &hero_sprite;
        hero_state.battle_sprite = &hero_battle_sprite;
        hero_state.battle_sounds[BATTLE_SOUND_BEEP] = -1;
        battle_record.battle_active = 1;
        battle_record.battle_started = 1;   // the turn order is dealt
        battle_record.monsters_alive = 3;
        battle_record.battle_monster_count = 3;
        battle_record.battle_turn = 0;
        hero_state.hp = 100.0f;
        hero_state.command_phase = 1;
        hero_state.battle_target = 1;
    }

    void frame(std::initializer_list<uint8_t> keys)
    {
        // Every key is cleared first, so only the keys listed count as held; 0x80 is the pressed
        // bit of a DirectInput key state.
        std::memset(key_state, 0, sizeof key_state);
        for (uint8_t key : keys)
            key_state[key] = 0x80;
        // The clock restarts before the control runs, so the timing tests measure this frame alone
        // through headless_now() - frame_clock_start.
        clock_start();
        hero_control(&hero_state);
    }

    // This returns a reference, so tests can both read and preset the press count kept in the
    // battle Sprite's game ints.
    int32_t& presses() { return hero_battle_sprite.game_ints[HERO_BATTLE_INT_KEY_PRESSES]; }
};

} // namespace

// On battle Sprite frame 6, A chooses the attack: the action runs, the command phase ends, and one
// press is counted but not timed. With the icon window open, the second press is timed and counted
// as press 2.
TEST_F(HeroBattleKeys, AOnTheReadyFrameChoosesTheAttackThenTheSecondPressIsTimed)
{
    hero_battle_sprite.current_frame = 6;
    frame({DIK_A});
    EXPECT_EQ(hero_state.attack_chosen, 1);
    EXPECT_EQ(hero_state.action_running, 1);
    EXPECT_EQ(hero_state.command_phase, 0);
    EXPECT_EQ(presses(), 1);
    EXPECT_EQ(hero_state.timed_press, 0);
    hero_state.attack_icon_window = 1;
    frame({DIK_A});
    EXPECT_EQ(hero_state.timed_press, 1);
    EXPECT_EQ(presses(), 2);
}

// On frame 5, A is ignored and no press is counted.
TEST_F(HeroBattleKeys, AOffTheReadyFramesChoosesNothing)
{
    hero_battle_sprite.current_frame = 5;
    frame({DIK_A});
    EXPECT_EQ(hero_state.attack_chosen, 0);
    EXPECT_EQ(presses(), 0);
}

// With two presses already made, a third press in the window is counted (3) but not timed.
TEST_F(HeroBattleKeys, LateThirdPressIsNotTimed)
{
    hero_state.attack_chosen = 1;
    hero_state.attack_icon_window = 1;
    presses() = 2;
    frame({DIK_A});
    EXPECT_EQ(hero_state.timed_press, 0);
    EXPECT_EQ(presses(), 3);
}

// On easy, a sixth press is timed even though no icon window is set.
TEST_F(HeroBattleKeys, OnEasyEveryPressIsTimed)
{
    hero_state.difficulty_easy = 1;
    hero_state.attack_chosen = 1;
    presses() = 5;
    frame({DIK_A});
    EXPECT_EQ(hero_state.timed_press, 1);
}

// During Double Strike, a press in the window is timed but the count stays at 2. Moon Blade takes
// no timed press.
TEST_F(HeroBattleKeys, SkillsTakeTheirTimedPressOnTheFirstTwoPresses)
{
    hero_state.command_phase = 0;
    hero_state.attack_icon_window = 1;
    hero_state.skill_chosen[CHOSEN_DOUBLE_STRIKE] = 1;
    presses() = 2;
    frame({DIK_A});
    EXPECT_EQ(hero_state.timed_press, 1);
    EXPECT_EQ(presses(), 2);   // only the attack, Air Strike and Blade Throw count presses

    hero_state.timed_press = 0;
    hero_state.skill_chosen[CHOSEN_DOUBLE_STRIKE] = 0;
    hero_state.skill_chosen[CHOSEN_MOON_BLADE] = 1;   // no timed press
    presses() = 0;
    frame({DIK_A});
    EXPECT_EQ(hero_state.timed_press, 0);
}

// dead[i] marks slot i + 1; key is DIK_UP, DIK_DOWN or 0; expected is the target after one frame.
struct TargetCase {
    int monsters;
    uint8_t dead[3];
    int target;
    uint8_t key;      // 0: none
    int expected;
};

// GoogleTest prints each case with this in failure messages.
void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.monsters << " monsters, target " << c.target << " -> " << c.expected;
}

class HeroTarget : public testing::TestWithParam<TargetCase> {};

// Each case runs one hero_control frame after a headless reset, with only the given key held.
TEST_P(HeroTarget, SkipsDeadSlots)
{
    const TargetCase& c = GetParam();
    headless_reset(1000);
    hero_state.field_sprite = &hero_sprite;
    hero_state.battle_sprite = &hero_battle_sprite;
    battle_record.battle_active = 1;
    battle_record.monsters_alive = 1;
    battle_record.battle_monster_count = c.monsters;
    std::memcpy(battle_record.slot_dead, c.dead, 3);
    hero_state.command_phase = 1;
    hero_state.battle_target = c.target;
    std::memset(key_state, 0, sizeof key_state);
    if (c.key)
        key_state[c.key] = 0x80;
    hero_control(&hero_state);
    EXPECT_EQ(hero_state.battle_target, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, HeroTarget,
    testing::Values(
        // two monsters, the first dead: every frame of the command phase aims at 2
        TargetCase{2, {1, 0, 0}, 1, 0, 2},
        TargetCase{2, {0, 1, 0}, 2, 0, 1},
        TargetCase{1, {0, 0, 0}, 3, 0, 1},
        TargetCase{3, {0, 0, 0}, 3, DIK_UP, 1},      // wraps past 3
        TargetCase{3, {1, 0, 0}, 3, DIK_UP, 2},      // wraps past a dead slot 1
        TargetCase{3, {0, 1, 0}, 1, DIK_UP, 3},      // skips a dead slot 2
        TargetCase{3, {0, 0, 0}, 1, DIK_DOWN, 3},    // wraps below 1
        TargetCase{3, {0, 0, 1}, 1, DIK_DOWN, 2},    // wraps past a dead slot 3
        TargetCase{3, {0, 1, 0}, 3, DIK_DOWN, 1},    // skips a dead slot 2
        TargetCase{2, {0, 0, 0}, 2, DIK_UP, 1},
        TargetCase{2, {0, 1, 0}, 1, DIK_UP, 1},
        TargetCase{2, {0, 0, 0}, 1, DIK_DOWN, 2},
        TargetCase{2, {1, 0, 0}, 2, DIK_DOWN, 2}),
    [](const testing::TestParamInfo<TargetCase>& info) {
        // This builds a name such as 3_monsters_2_dead_target_1_up_aims_at_3.
        const TargetCase& c = info.param;
        std::string name = std::to_string(c.monsters) + "_monsters";
        for (int slot = 0; slot < 3; ++slot)
            if (c.dead[slot])
                name += "_" + std::to_string(slot + 1) + "_dead";
        name += "_target_" + std::to_string(c.target);
        name += c.key == DIK_UP ? "_up" : c.key == DIK_DOWN ? "_down" : "";
        return name + "_aims_at_" + std::to_string(c.expected);
    });

// While the intro banner shows, Up leaves the target at 1. Without it, Up moves the target from 1
// to 2, and that frame lasts at least 200 ms.
TEST_F(HeroBattleKeys, TargetKeysWaitOnlyOutsideTheBanner)
{
    battle_record.intro_banner = 1;
    frame({DIK_UP});
    EXPECT_EQ(hero_state.battle_target, 1);
    battle_record.intro_banner = 0;
    frame({DIK_UP});
    EXPECT_EQ(hero_state.battle_target, 2);
    EXPECT_GE(headless_now() - frame_clock_start, 200u);
}

// On turn 1, inside the dodge window with 2 bars, D starts a dodge, spends a bar (2 to 1), ends
// the command phase and counts a press.
TEST_F(HeroBattleKeys, DInTheDodgeWindowSpendsABar)
{
    battle_record.battle_turn = 1;
    hero_state.dodge_window = 1;
    hero_state.dodge_bars = 2;
    frame({DIK_D});
    EXPECT_EQ(hero_state.dodging, 1);
    EXPECT_EQ(hero_state.dodge_bars, 1);
    EXPECT_EQ(hero_state.command_phase, 0);
    EXPECT_EQ(presses(), 1);
}

// With no bars, D starts no dodge but still counts a press, and the frame lasts at least 100 ms.
TEST_F(HeroBattleKeys, DWithoutBarsOnlyBeeps)
{
    battle_record.battle_turn = 2;
    hero_state.dodge_window = 1;
    hero_state.dodge_bars = 0;
    frame({DIK_D});
    EXPECT_EQ(hero_state.dodging, 0);
    EXPECT_EQ(hero_state.dodge_bars, 0);
    EXPECT_EQ(presses(), 1);
    EXPECT_GE(headless_now() - frame_clock_start, 100u);
}

// With two presses counted, D is refused. On easy, the next D frame leaves the count at 1, and the
// one after that dodges, spending a bar (3 to 2).
TEST_F(HeroBattleKeys, ASecondDodgeAfterTwoPressesIsRefusedButNotOnEasy)
{
    battle_record.battle_turn = 1;
    hero_state.dodge_window = 1;
    hero_state.dodge_bars = 3;
    presses() = 2;
    frame({DIK_D});
    EXPECT_EQ(hero_state.dodging, 0);
    hero_state.difficulty_easy = 1;
    frame({DIK_D});
    EXPECT_EQ(presses(), 1);
    frame({DIK_D});
    EXPECT_EQ(hero_state.dodging, 1);
    EXPECT_EQ(hero_state.dodge_bars, 2);
}

// While the results show, D neither dodges nor counts a press.
TEST_F(HeroBattleKeys, NoBattleKeysWhileTheResultsShow)
{
    battle_record.results_showing = 1;
    battle_record.battle_turn = 1;
    hero_state.dodge_window = 1;
    hero_state.dodge_bars = 3;
    frame({DIK_D});
    EXPECT_EQ(hero_state.dodging, 0);
    EXPECT_EQ(presses(), 0);
}
