// The mountain's events played through: the save point's refill once the
// title card is gone, the chest that gives the Bastilik Steel once, the
// father's scene on the opening road, the silent wind of the Talisman's chain
// and the bat flock.
#include "mountain_fixture.h"

#include "scenes/mountain/mountain_bats.h"
#include "scenes/save_icon.h"
#include "ui/status_menu.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::function<void(int)>> pass_steps;

void run_steps(int pass)
{
    if (size_t(pass) < pass_steps.size() && pass_steps[size_t(pass)])
        pass_steps[size_t(pass)](pass);
}

// Puts the hero at (x, y) before passes first to last.
void stand_at(int first, int last, float x, float y)
{
    if (pass_steps.size() <= size_t(last))
        pass_steps.resize(size_t(last) + 1);
    for (int pass = first; pass <= last; ++pass)
        pass_steps[size_t(pass)] = [x, y](int) {
            hero_sprite.x = x;
            hero_sprite.y = y;
        };
}

} // namespace

// The icon at (88, 180): the hero's centre on the icon's.
TEST(MountainEvents, TheSavePointRefillsOnceTheTitleCardIsGone)
{
    pass_steps.clear();
    mountain_start.room = 4;
    mountain_start.previous_room = 5;
    mountain_start.story_stage = 0;
    mountain_start.adjust = [] { hero_state.hp = 40; };
    stand_at(1, 80, 82, 166);
    mountain_start.before_pass = run_steps;
    const SceneRun run = mountain_run("", 80);

    const MountainPass* card_on = mountain_after(60);
    const MountainPass* card_gone = mountain_after(61);
    ASSERT_NE(card_on, nullptr);
    ASSERT_NE(card_gone, nullptr);
    EXPECT_FLOAT_EQ(card_on->hp, 40.0f) << "not while the title card shows";
    EXPECT_EQ(card_on->story_stage, 0);
    EXPECT_FLOAT_EQ(card_gone->hp, 100.0f);
    EXPECT_EQ(card_gone->story_stage, 1) << "the father's story is over";
    EXPECT_EQ(mountain_sound_passes(run, "play", "star.wav"), std::vector<int>{61}) << "once, for the one refill";
}

namespace {

// Room 31's chest at (139.5, 235): the hero's centre on the chest's.
constexpr float CHEST_HERO_X = 132.5f, CHEST_HERO_Y = 220;

void chest_room_quiet(int)
{
    mountain_quiet_room();
    hero_sprite.x = CHEST_HERO_X;
    hero_sprite.y = CHEST_HERO_Y;
}

} // namespace

TEST(MountainEvents, TheChestGivesTheSteelOnceWithAHundredFramesOfNotice)
{
    pass_steps.assign(400, chest_room_quiet);
    pass_steps[0] = nullptr;
    // Back into the room after the notice: the chest stands open.
    pass_steps[200] = [](int) { mountain_teleport(31, 29, CHEST_HERO_X, CHEST_HERO_Y); };
    mountain_start.room = 31;
    mountain_start.previous_room = 29;
    mountain_start.before_pass = run_steps;
    const SceneRun run = mountain_run("3 3 A\n250 250 A\n", 300);

    const std::vector<int> notice = passes_showing(run.text, "Obtained Bastilik Steel. It is a very rare steel!");
    ASSERT_EQ(notice.size(), 100u);
    EXPECT_EQ(notice.front(), 4) << "from the frame after the press";
    EXPECT_EQ(notice.back(), 103);
    EXPECT_EQ(mountain_after(50)->input_blocked, 1) << "the hero waits while it shows";
    EXPECT_EQ(mountain_after(110)->input_blocked, 0);
    EXPECT_EQ(mountain_sound_passes(run, "play", "star.wav"), std::vector<int>{3});
    EXPECT_EQ(mountain_sound_passes(run, "play", "door.wav"), std::vector<int>{3}) << "an open chest stays shut to A";
    EXPECT_EQ(state_value(run.result.state, "hero.key_items[1]"), "1");
}

TEST(MountainEvents, HoldingAClosesTheChestsNoticeAfterFiftyFrames)
{
    pass_steps.assign(200, chest_room_quiet);
    pass_steps[0] = nullptr;
    mountain_start.room = 31;
    mountain_start.previous_room = 29;
    mountain_start.before_pass = run_steps;
    const SceneRun run = mountain_run("3 150 A\n", 160);
    const std::vector<int> notice = passes_showing(run.text, "Obtained Bastilik Steel. It is a very rare steel!");
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(notice.front(), 4);
    EXPECT_EQ(notice.size(), 50u);
}

// The opening road: the hero comes in over the village's edge at stage -3,
// is walked up to the ledge of room 11, hears his father out with A and is
// given the Talisman; the father then walks back down alone and the story
// goes on at stage 1 once he has left room 1.
TEST(MountainEvents, TheFathersSceneGivesTheTalismanAndEndsWhenHeHasGone)
{
    mountain_start.room = 1;
    mountain_start.x = 590;
    mountain_start.y = 268;
    mountain_start.story_stage = -3;
    mountain_start.adjust = [] { hero_state.key_items[KEY_TALISMAN_OWNED] = 0; };
    const SceneRun run = mountain_run("0 3000 A\n", 3000);

    const char* const first_lines[] = {
        "Kiyoki I have something to tell you ...",
        "There are two Sacred Items that is said can save",
        "Listen well son for this is of utmost importance....you will have to embark on a",
        "I was then assigned this task of preparing you and keep you hidden here",
        "When you finally found The Stone you will have to wait there until The Stone",
        "Don't worry father I will accomplish this task!",
    };
    int previous_last = -1;
    for (const char* line : first_lines) {
        const std::vector<int> shown = passes_showing(run.text, line);
        ASSERT_FALSE(shown.empty()) << line;
        EXPECT_GT(shown.front(), previous_last) << line;
        EXPECT_GE(shown.size(), 70u) << "a page takes A only from its seventieth frame: " << line;
        previous_last = shown.back();
        const MountainPass* at = mountain_after(shown.front());
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->room, 11) << "the talk is held on the ledge";
    }
    const std::vector<int> sixth = passes_showing(run.text, first_lines[4]);
    EXPECT_EQ(state_value(run.result.state, "hero.key_items[0]"), "1");
    const MountainPass* given = mountain_after(sixth.front());
    ASSERT_NE(given, nullptr);
    const std::vector<int> notice = passes_showing(run.text, "Obtained The Talisman!");
    EXPECT_EQ(notice.size(), 68u);
    EXPECT_EQ(mountain_sound_passes(run, "play", "star.wav").size(), 1u);

    const MountainPass* talk_over =
        mountain_first([](const MountainPass& seen) { return seen.story_stage == 0; });
    ASSERT_NE(talk_over, nullptr);
    EXPECT_GT(talk_over->pass, previous_last - 1);
    const MountainPass* gone = mountain_first([](const MountainPass& seen) { return seen.story_stage == 1; });
    ASSERT_NE(gone, nullptr) << "the father walked out of room 1";
    EXPECT_GT(gone->pass, talk_over->pass + 500);
    // His music fades out and the mountain's comes back.
    EXPECT_EQ(mountain_sound_passes(run, "load", "mountain.wav").size(), 1u);
    EXPECT_EQ(mountain_sound_passes(run, "load", "menu.wav").size(), 1u);
}

namespace {

int wind_exit_pass = -1;

// Room 6 as the hero finds it; key 1 on its spot at pass 150; then into room
// 8 and down through its exit into room 9, the next silent room.
void wind_chain(int pass)
{
    if (pass >= 1 && pass < 200) {
        mountain_quiet_room();
        hero_sprite.x = 367;
        hero_sprite.y = 153;
        if (pass == 150)
            mountain_hold({DIK_1});
    }
    if (pass == 200)
        mountain_teleport(8, 7, 437, 400);
    if (pass == 201 || pass == 202) {
        mountain_quiet_room();
        hero_sprite.x = 437;
        hero_sprite.y = pass == 201 ? 400 : 410;
    }
    if (pass == 203)
        wind_exit_pass = 202;
    if (pass > 204)
        mountain_quiet_room();
}

} // namespace

TEST(MountainEvents, TheWindFallsSilentWhereTheNextSpotWaits)
{
    mountain_start.room = 6;
    mountain_start.previous_room = 5;
    mountain_start.before_pass = wind_chain;
    const SceneRun run = mountain_run("", 500);

    const std::vector<int> plays = mountain_sound_passes(run, "play", "wind.wav");
    auto played_between = [&](int first, int last) {
        return std::count_if(plays.begin(), plays.end(), [&](int p) { return p >= first && p <= last; });
    };
    EXPECT_EQ(played_between(0, 150), 0) << "room 6 is silent at first";
    EXPECT_EQ(mountain_after(150)->flags[0], 1);
    EXPECT_GE(played_between(151, 199), 1) << "its spot used, room 6 has wind again";
    ASSERT_EQ(mountain_after(wind_exit_pass)->room, 9);
    const std::vector<int> stops = mountain_sound_passes(run, "stop", "wind.wav");
    EXPECT_NE(std::find(stops.begin(), stops.end(), wind_exit_pass), stops.end())
        << "entering room 9 cuts the wind off";
    EXPECT_EQ(played_between(wind_exit_pass, 499), 0) << "now room 9 is silent";
}

namespace {

int32_t bats_seen[BAT_COUNT];

void bats_look(int pass)
{
    if (pass == 110)
        for (int k = 0; k < BAT_COUNT; ++k)
            bats_seen[k] = bat_x[k];
}

} // namespace

TEST(MountainEvents, TheBatsCrossCaveFiveOnceAfterItsSetUp)
{
    mountain_start.room = 5;
    mountain_start.previous_room = 4;
    mountain_start.before_pass = bats_look;
    const SceneRun run = mountain_run("", 120);
    // The last bat starts at 660, ten pixels a frame, for 87 frames.
    EXPECT_EQ(bats_seen[4], 660 - 87 * 10);
    EXPECT_EQ(bats_seen[0], 700 - 87 * 10);
    const std::vector<int> wings = mountain_sound_passes(run, "play", "./Monsters/birdwings2.wav");
    ASSERT_FALSE(wings.empty());
    EXPECT_LE(wings.back(), 86);
}

TEST(MountainEvents, NoBatsFlyOnTheOpenPath)
{
    mountain_start.room = 3;
    mountain_start.previous_room = 2;
    mountain_start.before_pass = bats_look;
    mountain_run("", 120);
    EXPECT_EQ(bats_seen[4], 660);
}

// The save point's return point, which nothing in the game sets: the hero is
// taken to the scene and room it names, with the Talisman's spots as they were.
TEST(MountainEvents, TheReturnPointLeavesForTheRoomItNames)
{
    install_handover_probe(SCENE_VILLAGE);
    pass_steps.clear();
    mountain_start.room = 4;
    mountain_start.previous_room = 5;
    mountain_start.adjust = [] {
        save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST] = 1;
        hero_state.saved_scene = SCENE_VILLAGE;
        hero_state.saved_room = 5;
        hero_state.saved_position[0] = 100;
        hero_state.saved_position[1] = 200;
        hero_state.puzzle_flags[0] = 1;
    };
    stand_at(1, 61, 82, 166);
    mountain_start.before_pass = run_steps;
    mountain_run("", 80);
    ASSERT_EQ(handover.pass, 62) << "once the title card is gone";
    EXPECT_EQ(handover.room, 5);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_FLOAT_EQ(handover.hero_x, 100.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 200.0f);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_EQ(state_value(handover.state, "hero.puzzle_flags[0]"), "1");
    EXPECT_EQ(save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST], 0);
    EXPECT_FLOAT_EQ(save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL], 1.0f);
}

TEST(MountainEvents, BackFromTheReturnPointTheHeroStandsByTheIcon)
{
    mountain_start.room = 4;
    mountain_start.previous_room = 3;
    mountain_start.adjust = [] { save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f; };
    mountain_run("", 3);
    const MountainPass* arrived = mountain_after(0);
    ASSERT_NE(arrived, nullptr);
    EXPECT_FLOAT_EQ(arrived->x, 69.5f);
    EXPECT_FLOAT_EQ(arrived->y, 171.5f);
}

// A read on the First Scroll in the status menu and held on through the
// menu's close and the walk up to the chest: the chest waits for A to be let
// go and pressed again, then opens once.
TEST(MountainEvents, AnAHeldOnFromTheMenuDoesNotOpenTheChestAPressDoes)
{
    pass_steps.assign(2, nullptr);
    pass_steps[1] = [](int) {
        mountain_quiet_room();
        hero_sprite.x = CHEST_HERO_X + 60;
        hero_sprite.y = CHEST_HERO_Y;
    };
    mountain_start.room = 31;
    mountain_start.previous_room = 29;
    mountain_start.adjust = [] {
        hero_state.key_items[KEY_RIDDLE_READ] = 1;
        key_item_cursor = KEY_RIDDLE_READ;
    };
    mountain_start.before_pass = run_steps;
    const int press = 80;
    const SceneRun run = mountain_run(key_line(5, 8, "S") +                 // the menu opens
                                          key_line(15, 24, "A") +           // the scroll opens; A stays down
                                          key_line(25, 28, "S,A") +         // the menu closes
                                          key_line(29, 34, "A") +
                                          key_line(35, 46, "LEFT,A") +      // up to the chest
                                          key_line(47, 74, "A") +           // standing by it
                                          key_line(press, press + 3, "A"),  // let go and pressed again
                                      200);

    EXPECT_FALSE(passes_showing(run.text, "First Scroll").empty()) << "A read the scroll";
    const MountainPass* by_chest = mountain_after(74);
    ASSERT_NE(by_chest, nullptr);
    EXPECT_EQ(by_chest->y, CHEST_HERO_Y);
    EXPECT_LE(std::fabs(by_chest->x - CHEST_HERO_X), 30.0f) << "he stood within reach with A down";
    EXPECT_EQ(mountain_sound_passes(run, "play", "door.wav"), std::vector<int>{press});
    EXPECT_EQ(mountain_sound_passes(run, "play", "star.wav"), std::vector<int>{press});
    const std::vector<int> notice = passes_showing(run.text, "Obtained Bastilik Steel. It is a very rare steel!");
    ASSERT_EQ(notice.size(), 100u);
    EXPECT_EQ(notice.front(), press + 1);
    EXPECT_EQ(state_value(run.result.state, "hero.key_items[1]"), "1");
}
