// The opening walk: from the opening story's hand-over the hero walks home by
// himself and his father speaks; at stage -4 the village keeps him in; with
// an item bought the father leads him out of the house and the square to the
// mountain.
#include "village_fixture.h"

#include "hero/hero_control.h"
#include "scenes/towns/village_walk.h"

#include <cmath>

namespace {

const char father_first_line[] = "My son, there are things I need to discuss with you";
const char follow_me[] = "Follow me, my son!";
const char stay_notice[] = "I must buy equipments and go back to my house.";

int first_frame_at_stage(int32_t stage)
{
    for (const VillageFrame& frame : village_frames)
        if (frame.story_stage == stage)
            return frame.pass;
    return -1;
}

TEST(VillageWalk, FromTheOpeningStoryTheHeroWalksHomeByHimselfAndHisFatherSpeaks)
{
    village_reset();
    village_start.prepare = false;
    scene_table[SCENE_VILLAGE - SCENE_FIRST] = village_test_frame;
    SceneRunOptions options;
    options.start_scene = SCENE_INTRO;
    // Arrow keys held all along: the walk takes none of them.
    options.keys = keys_held(0, 6000, "LEFT,UP");
    options.frames = 5400;
    const SceneRun run = run_scene(options);

    ASSERT_FALSE(village_frames.empty());
    const VillageFrame& handed = village_frames.front();
    EXPECT_EQ(handed.room, 1);
    EXPECT_EQ(handed.story_stage, -5);

    const int talk = first_frame_at_stage(-4);
    ASSERT_GT(talk, handed.pass);
    const VillageFrame& arrived = *frame_at(talk);
    EXPECT_EQ(arrived.room, 5);
    EXPECT_NEAR(arrived.x, 377.5f, 5.0f);
    EXPECT_NEAR(arrived.y, 317.5f, 5.0f);
    EXPECT_EQ(first_pass_showing(run.text, father_first_line), talk);
    EXPECT_TRUE(drawn(run.text, talk, "Kiyoki's Father:", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, talk, "Potions and Weapons first.", 50, 420, GREEN));

    // Every step of the walk is at most 4 pixels, and the first leg goes east.
    for (const VillageFrame& frame : village_frames) {
        if (frame.pass <= handed.pass + 1 || frame.pass > talk)
            continue;
        const VillageFrame& before = *frame_at(frame.pass - 1);
        if (before.room != frame.room)
            continue;
        const float step = std::hypot(frame.x - before.x, frame.y - before.y);
        EXPECT_LE(step, 4.001f) << "pass " << frame.pass;
        if (frame.room == 1 && frame.y > 267.0f) {
            EXPECT_GE(frame.x, before.x) << "pass " << frame.pass;
        }
    }
    // Talking holds him although the keys are still down.
    EXPECT_EQ(frame_at(talk + 20)->x, arrived.x);
    EXPECT_EQ(frame_at(talk + 20)->input_blocked, 1);
}

// Stage -5 started straight in the village: the set-up places the hero.
void start_walk_home()
{
    village_reset();
    village_start.story_stage = -5;
}

TEST(VillageWalk, AStraightLegSetsItsRowADiagonalOneKeepsIt)
{
    start_walk_home();
    village_run("", 140);
    bool saw_up_diagonal = false;
    for (const VillageFrame& frame : village_frames) {
        if (frame.room == 1 && frame.y > 267.0f && frame.x > 305.0f) {
            EXPECT_EQ(frame.animation, HERO_ROW_WALK_RIGHT) << "pass " << frame.pass;
        }
        // In the house the first leg runs up and to the right: still the up row.
        if (frame.room == 5 && frame.x < 276.0f && frame.story_stage == -5) {
            EXPECT_EQ(frame.animation, HERO_ROW_WALK_UP) << "pass " << frame.pass;
            saw_up_diagonal = true;
        }
    }
    EXPECT_TRUE(saw_up_diagonal);
    EXPECT_GT(first_frame_at_stage(-4), 0);
}

TEST(VillageWalk, AHeroStandingOnHisPointGoesOnToTheNext)
{
    start_walk_home();
    village_start.each_frame = [](int pass) {
        if (pass == 1) {
            hero_sprite.x = 510.0f;
            hero_sprite.y = 268.0f;
        }
    };
    village_run("", 140);
    for (const VillageFrame& frame : village_frames) {
        ASSERT_TRUE(std::isfinite(frame.x)) << "pass " << frame.pass;
        ASSERT_TRUE(std::isfinite(frame.y)) << "pass " << frame.pass;
    }
    EXPECT_GT(first_frame_at_stage(-4), 0);
}

// The whole way out: home, the first talk closed with A, an item in the
// pouch, the father's second talk and the walk across the square to the
// west edge. `cut_after` > 0 presses A that many frames into the second talk.
struct WalkOut {
    int talk_shown = 0;          // passes showing "Follow me, my son!"
    int left_at = -1;            // the pass the mountain was entered
    int father_in_square = -1;   // the first pass that found the father there
};

WalkOut walk_out;
int walk_cut_after;
int first_talk_pass;
int second_talk_pass;

void walk_out_frame(int pass)
{
    if (hero_state.story_stage == -4) {
        if (first_talk_pass < 0)
            first_talk_pass = pass;
        if (pass == first_talk_pass + 3)
            hold_only({DIK_A});
        if (pass == first_talk_pass + 5)
            hero_state.pouch[0] = ITEM_POTION;
    }
    if (hero_state.story_stage == -3 && hero_state.dialogue_open && second_talk_pass < 0)
        second_talk_pass = pass;
    if (walk_cut_after > 0 && second_talk_pass >= 0 && pass == second_talk_pass + walk_cut_after)
        hold_only({DIK_A});
    if (father_room == 1 && walk_out.father_in_square < 0)
        walk_out.father_in_square = pass;
}

SceneRun walk_to_the_mountain(int cut_after)
{
    start_walk_home();
    walk_out = WalkOut{};
    walk_cut_after = cut_after;
    first_talk_pass = -1;
    second_talk_pass = -1;
    village_start.each_frame = walk_out_frame;
    install_handover_probe(SCENE_MOUNTAIN);
    const SceneRun run = village_run("", 900);
    walk_out.talk_shown = int(passes_showing(run.text, follow_me).size());
    walk_out.left_at = handover.pass;
    return run;
}

TEST(VillageWalk, WithAnItemTheFatherLeadsTheHeroOutToTheMountain)
{
    const SceneRun run = walk_to_the_mountain(0);
    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.scene, SCENE_MOUNTAIN);
    EXPECT_EQ(handover.room, 1);
    EXPECT_EQ(handover.hero_x, 590.0f);
    EXPECT_EQ(handover.hero_y, 268.0f);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_EQ(state_value(handover.state, "hero.story_stage"), "-3");

    // "Follow me" while the father waits 70 frames (the first only opens it).
    EXPECT_EQ(walk_out.talk_shown, FATHER_TALK_FRAMES - 1);
    EXPECT_TRUE(drawn(run.text, second_talk_pass, follow_me, 50, 375, GREEN));
    EXPECT_GT(walk_out.father_in_square, second_talk_pass + FATHER_TALK_FRAMES);
    // He came out of the house door and walked the square to its west edge.
    bool crossed_square = false;
    for (const VillageFrame& frame : village_frames)
        if (frame.pass > walk_out.father_in_square && frame.room == 1 && frame.story_stage == -3)
            crossed_square = true;
    EXPECT_TRUE(crossed_square);
    // The walk is forgotten behind him.
    EXPECT_EQ(father_room, 0);
    EXPECT_EQ(walk_phase, 0);
    EXPECT_EQ(hero_walk_index, 0);
    EXPECT_EQ(father_walk_index, 0);
    for (int i = 0; i < WALK_PATH_POINTS; ++i) {
        EXPECT_EQ(hero_walk_path[i].x, 0.0f);
        EXPECT_EQ(father_walk_path[i].y, 0.0f);
    }
}

TEST(VillageWalk, ACutsTheFathersSecondTalkShort)
{
    walk_to_the_mountain(0);
    const int full_left_at = walk_out.left_at;
    const int full_father_out = walk_out.father_in_square - second_talk_pass;

    handover = Handover{};
    handover_calls = 0;
    const int cut_after = 10;
    walk_to_the_mountain(cut_after);
    EXPECT_EQ(walk_out.talk_shown, cut_after);
    ASSERT_GT(walk_out.left_at, 0);
    // Everything after the talk happens that much earlier: the talk would have
    // ended on its 70th frame, A ended it on its 11th.
    const int saved = FATHER_TALK_FRAMES - (cut_after + 1);
    EXPECT_EQ(full_left_at - walk_out.left_at, saved);
    EXPECT_EQ(walk_out.father_in_square - second_talk_pass, full_father_out - saved);
}

struct StayCase {
    const char* name;
    int32_t room;
    float x, y;
    const char* key;
};

void PrintTo(const StayCase& c, std::ostream* out)
{
    *out << c.name;
}

const StayCase stay_cases[] = {
    {"WestEdgeOfTheSquare", 1, 20.0f, 223.0f, "LEFT"},
    {"SouthEdgeOfTheEastPart", 6, 411.5f, 400.0f, "DOWN"},
    {"NorthEdgeOfTheEastPart", 6, 411.5f, 0.0f, "UP"},
};

class VillageStay : public ::testing::TestWithParam<StayCase> {};

TEST_P(VillageStay, AtStageMinus4TheHeroKeepsToTheVillage)
{
    village_start_at(GetParam().room, GetParam().x, GetParam().y);
    village_start.story_stage = -4;
    const SceneRun run = village_run(keys_held(0, 79, GetParam().key), 80);
    EXPECT_EQ(state_value(run.result.state, "current_scene"), "2");
    EXPECT_EQ(state_value(run.result.state, "current_room"), std::to_string(GetParam().room));
    EXPECT_GT(first_pass_showing(run.text, stay_notice), 0);
    EXPECT_TRUE(drawn(run.text, 79, stay_notice, 50, 375, GREEN));
    EXPECT_TRUE(drawn(run.text, 79, "Kiyoki:", 50, 360, GREEN));
}

INSTANTIATE_TEST_SUITE_P(Edges, VillageStay, ::testing::ValuesIn(stay_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
