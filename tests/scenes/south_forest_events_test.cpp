// The south forest's small events played with keys: the spring of room 5
// heals and closes the menus, the purple leaf is picked under either tree of
// room 20 once and for good, and the plants of the bed stir only under the
// hero's feet while the flowers sway on their own.
#include "south_forest_fixture.h"

#include "scenes/scene_shared.h"

#include <algorithm>
#include <cmath>

namespace {

int star_plays(const ForestRun& run, int from = 0)
{
    int plays = 0;
    for (const SoundLine& line : run.sounds)
        plays += line.op == "play" && line.file == "star.wav" && line.pass >= from;
    return plays;
}

int pulse_seen[120];

} // namespace

TEST(SouthForestSpring, HealsOnceWithinReachAndClosesEveryMenu)
{
    // Below the spring, out of its reach; he walks up to it.
    forest_start.room = 5;
    forest_start.x = 194.0f;
    forest_start.y = 260.0f;
    forest_start.adjust = [] {
        hero_state.hp = 40.0f;
        hero_state.mp = 3.0f;
    };
    forest_start.before_pass = [](int pass) {
        if (pass > 0 && pass <= 120)
            pulse_seen[pass - 1] = save_icon_sprite.game_ints[0];
    };
    // S opens the status menu on the spring; it cannot stay open there.
    const ForestRun run = forest_run(forest_keys(1, 25, "UP") + forest_keys(40, 40, "S"), 60);

    int healed = -1;
    for (int pass = 0; pass < 40 && healed < 0; ++pass)
        if (forest_trace(run, pass, "hero.hp") == "100")
            healed = pass;
    ASSERT_GT(healed, 0);
    // The light's centre is (222, 202); his, (x + 28, y + 36), stays at x 222.
    const float centre_y = forest_trace_float(run, healed, "hero_y") + 36.0f;
    EXPECT_LE(std::fabs(202.0f - centre_y), 30.0f) << "healed within 30 pixels of the light's centre";
    EXPECT_GT(std::fabs(202.0f - (forest_trace_float(run, healed - 1, "hero_y") + 36.0f)), 30.0f);
    EXPECT_EQ(forest_trace(run, healed, "hero.mp"), "15");
    EXPECT_EQ(forest_trace(run, healed - 1, "hero.hp"), "40");
    EXPECT_EQ(star_plays(run), 1) << "both restored on one frame: the second finds the star playing";
    EXPECT_EQ(forest_state(run, "hero.status_menu_open"), "0");
    EXPECT_EQ(forest_state(run, "hero.input_blocked"), "0");
    // The light grows by one a frame from start-up's 20 to 50, then shrinks.
    for (int pass = 0; pass < 30; ++pass)
        EXPECT_EQ(pulse_seen[pass], 21 + pass) << pass;
    EXPECT_EQ(pulse_seen[30], 49);
}

TEST(SouthForestSpring, HealsEvenWhileTheTitleCardStillHidesIt)
{
    forest_start.room = 5;
    forest_start.x = 194.0f;
    forest_start.y = 166.0f;
    forest_start.adjust = [] { hero_state.hp = 10.0f; };
    const ForestRun run = forest_run("", 3);
    EXPECT_EQ(forest_trace(run, 0, "hero.hp"), "100");
}

namespace {

struct LeafSpot {
    float x, y;
    bool prompt;
    int text_x;            // the menu's lines: 330 with the box on the right, 30 on the left
};

std::ostream& operator<<(std::ostream& out, const LeafSpot& spot)
{
    return out << "(" << spot.x << ", " << spot.y << ")";
}

// The two zones under the trees, bounds included.
const LeafSpot leaf_spots[] = {
    {159, 168, true, 330}, {239, 240, true, 330}, {200, 200, true, 330},
    {349, 200, true, 30},  {430, 168, true, 30},  {300, 200, false, 0},
    {158, 200, false, 0},  {240, 200, false, 0},  {348, 200, false, 0},
    {431, 200, false, 0},  {200, 167, false, 0},  {200, 241, false, 0},
};

class LeafZone : public ::testing::TestWithParam<LeafSpot> {};

} // namespace

TEST_P(LeafZone, ShowsTheActionMenuOnlyUnderATree)
{
    const LeafSpot& spot = GetParam();
    forest_start.room = 20;
    forest_start.x = spot.x;
    forest_start.y = spot.y;
    const ForestRun run = forest_run("", 3);
    const std::vector<int> shown = forest_passes_showing(run, "1. Pick Purple Leaf");
    EXPECT_EQ(!shown.empty(), spot.prompt);
    for (const TextLine& line : run.text) {
        if (line.text == "ACTION") {
            EXPECT_EQ(line.x, spot.text_x);
            EXPECT_EQ(line.y, 35);
            EXPECT_EQ(line.colour, "00FFFF");
        }
        if (line.text == "1. Pick Purple Leaf") {
            EXPECT_EQ(line.x, spot.text_x);
            EXPECT_EQ(line.y, 50);
            EXPECT_EQ(line.colour, "00FF00");
        }
    }
    EXPECT_EQ(menu_box_sprite.x, 0.0f) << "the box is put back";
}

INSTANTIATE_TEST_SUITE_P(SouthForest, LeafZone, ::testing::ValuesIn(leaf_spots),
                         [](const ::testing::TestParamInfo<LeafSpot>& info) {
                             const LeafSpot& spot = info.param;
                             return "at_" + std::to_string(int(spot.x)) + "_" + std::to_string(int(spot.y)) +
                                    (spot.prompt ? "_offers_the_leaf" : "_offers_nothing");
                         });

TEST(SouthForestLeaf, KeyOnePicksItOnceAndThePromptIsGoneForGood)
{
    forest_start.room = 20;
    forest_start.x = 380.0f;
    forest_start.y = 200.0f;
    const ForestRun run = forest_run(forest_keys(10, 10, "1") + forest_keys(20, 20, "1"), 40);
    EXPECT_EQ(forest_passes_showing(run, "1. Pick Purple Leaf").back(), 10);
    EXPECT_EQ(forest_state(run, "hero.key_items[11]"), "1");
    EXPECT_EQ(star_plays(run), 1);
}

TEST(SouthForestLeaf, KeyOneHeldWhileWalkingInPicksOnTheFirstFrameInTheZone)
{
    forest_start.room = 20;
    // Below the trunk's box, which would stop him at y 200.
    forest_start.x = 290.0f;
    forest_start.y = 240.0f;
    const ForestRun run = forest_run(forest_keys(1, 30, "LEFT,1"), 40);
    const std::vector<int> shown = forest_passes_showing(run, "1. Pick Purple Leaf");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LE(forest_trace_float(run, shown[0], "hero_x"), 239.0f);
    EXPECT_GT(forest_trace_float(run, shown[0] - 1, "hero_x"), 239.0f);
    EXPECT_EQ(forest_state(run, "hero.key_items[11]"), "1");
}

TEST(SouthForestLeaf, AHandedOverLeafIsNotOfferedAgain)
{
    forest_start.room = 20;
    forest_start.x = 200.0f;
    forest_start.y = 200.0f;
    forest_start.adjust = [] { hero_state.key_items[KEY_PURPLE_LEAF_TAKEN] = 2; };
    const ForestRun run = forest_run(forest_keys(5, 5, "1"), 10);
    EXPECT_TRUE(forest_passes_showing(run, "1. Pick Purple Leaf").empty());
    EXPECT_EQ(forest_state(run, "hero.key_items[11]"), "2");
}

namespace {

// Which pool slots changed their picture during the run, and when the first
// flower first changed.
bool slot_changed[ROOM_SPRITE_POOL_SIZE];
int first_frame[ROOM_SPRITE_POOL_SIZE];
int flower_changed_at = -1;

void bed_watch(int pass)
{
    if (pass < 1 || current_room != 2)
        return;
    for (int slot = 7; slot <= 44; ++slot) {
        const int frame = room_sprite_pool[slot].current_frame;
        if (pass == 1)
            first_frame[slot] = frame;
        else if (frame != first_frame[slot])
            slot_changed[slot] = true;
    }
    if (flower_changed_at < 0 && slot_changed[41])
        flower_changed_at = pass - 1;
}

} // namespace

TEST(SouthForestPlants, OnlyThePlantsUnderTheHerosFeetStir)
{
    // Feet at y 117, within 10 of the bottom edges of rows 1 and 2 (116 and
    // 126, each plant 0.001 lower than the one before); his centre at x 228
    // over the plants at x 192 and 212.
    forest_start.room = 2;
    forest_start.x = 200.0f;
    forest_start.y = 45.0f;
    forest_start.before_pass = bed_watch;
    forest_run("", 100);
    const std::vector<int> stirred = {7, 8, 19, 20};
    for (int slot = 7; slot <= 40; ++slot) {
        const bool under = std::find(stirred.begin(), stirred.end(), slot) != stirred.end();
        EXPECT_EQ(slot_changed[slot], under) << "plant in slot " << slot;
    }
    // The flowers step every 80 frames whatever the hero does.
    EXPECT_EQ(flower_changed_at, 79);
    for (int slot = 42; slot <= 44; ++slot)
        EXPECT_TRUE(slot_changed[slot]);
}

TEST(SouthForestSpring, AHeroRevivedByItStartsAFreshGameOverWhenHeDiesAgain)
{
    // Standing on the spring, he drops to 0 twice: each time the sequence
    // begins with its first frame (every sound stopped, the sword played).
    forest_start.room = 5;
    forest_start.x = 194.0f;
    forest_start.y = 166.0f;
    forest_start.before_pass = [](int pass) {
        if (pass == 5 || pass == 20)
            hero_state.hp = 0.0f;
    };
    const ForestRun run = forest_run("", 30);
    std::vector<int> sword;
    for (const SoundLine& line : run.sounds)
        if (line.op == "play" && line.file == "sword.wav")
            sword.push_back(line.pass);
    EXPECT_EQ(sword, (std::vector<int>{5, 20}));
    EXPECT_EQ(forest_trace(run, 6, "hero.hp"), "100") << "healed on the frame he fell";
    EXPECT_EQ(forest_state(run, "current_scene"), "9");
}

TEST(SouthForestSpring, TheReturnRoadLeavesForTheSavedPlaceFreeingTheScene)
{
    // Nothing in the game asks for it; asked, the spring frees the scene as
    // an exit does and hands the hero to the saved scene and place.
    install_handover_probe(SCENE_VILLAGE);
    forest_start.room = 5;
    forest_start.x = 194.0f;
    forest_start.y = 166.0f;
    forest_start.adjust = [] {
        hero_state.saved_scene = SCENE_VILLAGE;
        hero_state.saved_room = 3;
        hero_state.saved_position[0] = 120.0f;
        hero_state.saved_position[1] = 210.0f;
    };
    forest_start.before_pass = [](int pass) {
        if (pass == 70)
            save_icon_sprite.game_ints[15] = 1;
    };
    forest_run("", 100);
    ASSERT_EQ(forest_handover.pass, 71);
    EXPECT_EQ(forest_handover.scene, SCENE_VILLAGE);
    EXPECT_EQ(forest_handover.room, 3);
    EXPECT_EQ(forest_handover.previous_room, 0);
    EXPECT_EQ(forest_handover.hero_x, 120.0f);
    EXPECT_EQ(forest_handover.hero_y, 210.0f);
    EXPECT_EQ(forest_handover.sound_slots_in_use, 0);
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before);
    EXPECT_EQ(save_icon_sprite.game_ints[15], 0);
    EXPECT_EQ(save_icon_sprite.game_floats[0], 1.0f);
}

TEST(SouthForestSpring, TheReturnRoadsArrivalPutsTheHeroAtTheSavedPlace)
{
    forest_start.room = 5;
    forest_start.x = 400.0f;
    forest_start.y = 300.0f;
    forest_start.adjust = [] {
        hero_state.saved_position[0] = 300.0f;
        hero_state.saved_position[1] = 250.0f;
        save_icon_sprite.game_floats[0] = 1.0f;
    };
    const ForestRun run = forest_run("", 2);
    EXPECT_EQ(forest_trace(run, 0, "hero_x"), "300");
    EXPECT_EQ(forest_trace(run, 0, "hero_y"), "250");
    EXPECT_EQ(save_icon_sprite.game_floats[0], 0.0f);
}
