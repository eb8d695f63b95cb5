// The Talisman's wind spots played with key 1: a spot out of turn beeps, the
// five of the chain in turn open the portal, and the portal takes the hero into
// the first dungeon once its sound has ended, forgetting the puzzle. The two
// ledge caves reveal the voice on the ledge. A missing portal sound never
// holds the hero.
#include "mountain_fixture.h"

#include <algorithm>

namespace {

// One action per pass, from pass 0 on.
std::vector<std::function<void()>> steps;

void steps_pass(int pass)
{
    if (size_t(pass) < steps.size() && steps[size_t(pass)])
        steps[size_t(pass)]();
}

void step(std::function<void()> action)
{
    steps.push_back(std::move(action));
}

// The hero goes into `room` (its monsters already beaten), stands at (x, y)
// and, when `press`, holds 1 for one frame.
void visit(int room, int from, float x, float y, bool press)
{
    step([=] { mountain_teleport(room, from, x, y); });
    step([=] {
        mountain_quiet_room();
        hero_sprite.x = x;
        hero_sprite.y = y;
    });
    step([=] {
        hero_sprite.x = x;
        hero_sprite.y = y;
        if (press)
            mountain_hold({DIK_1});
    });
    step([] {});
}

// Where the hero stands on each spot: his centre on the symbol's.
struct Spot {
    int room, from;
    float x, y;
};
constexpr Spot spot_6 = {6, 5, 367, 153};
constexpr Spot spot_9 = {9, 8, 347, 193};
constexpr Spot spot_17 = {17, 15, 347, 193};
constexpr Spot spot_19 = {19, 16, 347, 193};
constexpr Spot spot_21 = {21, 16, 313, 277};
constexpr Spot spot_32 = {32, 29, 285, 274};
constexpr Spot spot_35 = {35, 34, 97, 133};
constexpr Spot spot_36 = {36, 34, 527, 133};

void visit(const Spot& spot, bool press = true)
{
    visit(spot.room, spot.from, spot.x, spot.y, press);
}

// Onto the ledge from the climb, then up into the portal's circle.
void walk_into_the_portal()
{
    step([] { mountain_teleport(34, 33, 0, 0); });
    for (int i = 0; i < 120; ++i)
        step([] {
            if (!hero_state.input_blocked)
                mountain_hold({DIK_UP});
        });
}

int passes_with(const SceneRun& run, const std::string& line)
{
    return int(passes_showing(run.text, line).size());
}

} // namespace

TEST(MountainPuzzle, TheChainInTurnOpensThePortalIntoTheFirstDungeon)
{
    install_handover_probe(SCENE_FIRST_DUNGEON);
    steps.clear();
    step([] {});
    visit(spot_9);                 // out of turn: a beep, nothing stored
    const int after_wrong = int(steps.size()) - 1;
    visit(spot_6);
    visit(spot_6);                 // used already: silent
    const int after_repeat = int(steps.size()) - 1;
    visit(spot_9);
    visit(spot_17);
    visit(spot_21);
    visit(spot_32);
    const int chain_done = int(steps.size()) - 1;
    walk_into_the_portal();
    mountain_start.before_pass = steps_pass;
    const SceneRun run = mountain_run("", int(steps.size()) + 10);

    const MountainPass* wrong = mountain_after(after_wrong);
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->flags[1], 0);
    EXPECT_EQ(mountain_sound_passes(run, "play", "beep.wav").size(), 1u);
    const MountainPass* repeated = mountain_after(after_repeat);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->flags[0], 1);
    const MountainPass* done = mountain_after(chain_done);
    ASSERT_NE(done, nullptr);
    for (int flag = 0; flag < 5; ++flag)
        EXPECT_EQ(done->flags[flag], 1) << "flag " << flag;
    // One sound for each spot accepted, none for the repeat.
    const std::vector<int> portal_plays = mountain_sound_passes(run, "play", "portal.wav");
    ASSERT_EQ(portal_plays.size(), 6u);
    EXPECT_EQ(std::count_if(portal_plays.begin(), portal_plays.end(), [&](int p) { return p <= chain_done; }), 5);

    // The circle freezes him while the portal sounds, then he is gone.
    ASSERT_GT(handover.pass, 0);
    const int entered = portal_plays.back();
    const MountainPass* frozen = mountain_after(entered);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->input_blocked, 1);
    EXPECT_GE(handover.pass - entered, 30) << "the one-second portal sound plays out first";
    EXPECT_EQ(handover.scene, SCENE_FIRST_DUNGEON);
    EXPECT_EQ(handover.room, 1);
    EXPECT_FLOAT_EQ(handover.hero_x, 5.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 223.0f);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    for (int flag = 0; flag < 10; ++flag)
        EXPECT_EQ(state_value(handover.state, "hero.puzzle_flags[" + std::to_string(flag) + "]"), "0");
    EXPECT_EQ(state_value(handover.state, "hero.input_blocked"), "0");
    EXPECT_GT(handover.sound_slots_in_use, 0) << "the first dungeon's load empties the slots";
}

TEST(MountainPuzzle, TheTwoLedgeCavesMakeTheLedgeSpotSpeak)
{
    steps.clear();
    step([] {});
    visit(spot_19);                // a symbol without a prompt
    const int after_19 = int(steps.size()) - 1;
    visit(spot_35);
    visit(spot_36);
    visit(34, 33, 272, 79, true);
    const int voice_from = int(steps.size()) - 1;
    for (int i = 0; i < 10; ++i)
        step([] {
            hero_sprite.x = 272;
            hero_sprite.y = 79;
        });
    mountain_start.before_pass = steps_pass;
    const SceneRun run = mountain_run("", int(steps.size()));

    const std::vector<int> prompts = passes_showing(run.text, "ACTION");
    EXPECT_TRUE(std::none_of(prompts.begin(), prompts.end(), [&](int p) { return p <= after_19; }));
    const MountainPass* spoken = mountain_after(voice_from);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->flags[5], 1);
    EXPECT_EQ(spoken->flags[6], 1);
    EXPECT_EQ(spoken->flags[7], 1);
    EXPECT_EQ(spoken->flags[4], 0);
    const std::vector<int> voice = passes_showing(run.text, "Kiyoki heard a voice inside his head :");
    ASSERT_FALSE(voice.empty());
    EXPECT_EQ(voice.front(), voice_from) << "from the frame after the press";
    EXPECT_EQ(passes_with(run, "Travel in the direction of the wind, south east to north east then east to west."),
              int(voice.size()));
    EXPECT_TRUE(std::none_of(prompts.begin(), prompts.end(), [&](int p) { return p >= voice_from; }))
        << "the ledge's prompt is gone once the voice speaks";
}

TEST(MountainPuzzle, AMissingPortalSoundStillLetsTheHeroThrough)
{
    install_handover_probe(SCENE_FIRST_DUNGEON);
    steps.clear();
    step([] {
        for (int flag = 0; flag < 5; ++flag)
            hero_state.puzzle_flags[flag] = 1;
    });
    walk_into_the_portal();
    mountain_start.before_pass = steps_pass;
    mountain_run("", int(steps.size()), data_without_sounds());
    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.scene, SCENE_FIRST_DUNGEON);
    EXPECT_FLOAT_EQ(handover.hero_x, 5.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 223.0f);
    // He left on the frame that took him into the circle.
    const MountainPass* before = mountain_after(handover.pass - 2);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->input_blocked, 0);
}
