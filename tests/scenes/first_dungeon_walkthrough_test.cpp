// The whole first dungeon played by keys from a Normal new game: the
// corridor boss, the three quest battles in order, the switches, the golden
// stone into the pedestal, the statue puzzle, the two-headed boss, the first
// scroll, back to the portal and into the villain's story. The keys are the
// script first_dungeon_walkthrough.keys, played by the runner as a person's
// keys; the route below is how that script was made (see Record).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/battle_records.h"
#include "first_dungeon_route.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "runner/runner.h"
#include "scenes/first_dungeon/events.h"
#include "scenes/scene_shared.h"

namespace {

// Next to this file: the source tree is the manifest's folder's parent.
std::string script_path()
{
    const std::string manifest = KORVANTH_MANIFEST;
    const std::string top = manifest.substr(0, manifest.rfind("/data/"));
    return top + "/tests/scenes/first_dungeon_walkthrough.keys";
}

int story_passes;
bool story_seen_a_while()
{
    return ++story_passes > 30;
}

std::string read_script()
{
    std::ifstream in(script_path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Plays the route with the test player and writes its keys to the script.
// Run it by hand (--gtest_also_run_disabled_tests) when the game's rules change.
TEST(FirstDungeonWalkthrough, DISABLED_Record)
{
    play_install();
    play_begin(first_dungeon_route(), PlayTactics{}, story_seen_a_while);
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = 200000;
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(play_failure(), "");
    std::ofstream out(script_path());
    out << "# The first dungeon from a Normal new game to the villain's story: made by\n"
           "# FirstDungeonWalkthrough.DISABLED_Record, " << result.passes << " passes.\n"
        << play_key_script();
}

namespace {

// What the walk achieved, in the order it did: the pass on which each first held.
struct Milestone {
    const char* name;
    bool (*reached)();
    int pass;
};

bool flag(int k) { return hero_state.puzzle_flags[k] == 1; }
bool stage_two() { return hero_state.story_stage >= 2; }
bool left_switch() { return flag(PUZZLE_SWITCH_LEFT); }
bool right_switch() { return flag(PUZZLE_SWITCH_RIGHT); }
bool stone_taken() { return flag(PUZZLE_STONE_CHEST); }
bool stone_placed() { return flag(PUZZLE_STONE_PLACED); }
bool far_switch() { return flag(PUZZLE_SWITCH_FAR); }
bool scroll_read() { return hero_state.key_items[KEY_RIDDLE_READ] == 1; }

Milestone milestones[] = {
    {"the corridor boss", stage_two, -1},
    {"the first quest battle", first_dungeon_quest_1_won, -1},
    {"room 17's left switch", left_switch, -1},
    {"the second quest battle", first_dungeon_quest_2_won, -1},
    {"the third quest battle", first_dungeon_quest_3_won, -1},
    {"room 17's right switch", right_switch, -1},
    {"the golden stone", stone_taken, -1},
    {"the stone in the pedestal", stone_placed, -1},
    {"room 11's switch", far_switch, -1},
    {"the statues' west door", first_dungeon_west_door_open, -1},
    {"the two-headed boss", first_dungeon_heads_beaten, -1},
    {"the first scroll", scroll_read, -1},
    {"the villain's story", in_villains_story, -1},
};

std::vector<int> scenes_seen;
uint8_t flags_in_story[10];

void watch_the_walk(int pass)
{
    if (scenes_seen.empty() || scenes_seen.back() != current_scene) {
        scenes_seen.push_back(current_scene);
        if (current_scene == SCENE_STORY_KALIX)
            std::copy(hero_state.puzzle_flags, hero_state.puzzle_flags + 10, flags_in_story);
    }
    if (current_scene != SCENE_FIRST_DUNGEON && current_scene != SCENE_STORY_KALIX)
        return;
    for (Milestone& milestone : milestones)
        if (milestone.pass < 0 && milestone.reached())
            milestone.pass = pass;
}

} // namespace

TEST(FirstDungeonWalkthrough, KeysFromANewGameToTheVillainsStory)
{
    const std::string script = read_script();
    ASSERT_FALSE(script.empty()) << script_path();
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = script;
    options.frames = 200000;
    options.before_pass = watch_the_walk;
    std::string error;
    runner_run(options, &error);
    ASSERT_EQ(error, "");

    EXPECT_EQ(scenes_seen, (std::vector<int>{SCENE_TITLE, SCENE_FIRST_DUNGEON, SCENE_STORY_KALIX}));
    int before = 0;
    for (const Milestone& milestone : milestones) {
        SCOPED_TRACE(milestone.name);
        EXPECT_GT(milestone.pass, before);
        before = milestone.pass;
    }
    EXPECT_EQ(hero_state.story_stage, 3);
    EXPECT_EQ(hero_state.key_items[KEY_HELD_STONE], 0);
    EXPECT_EQ(hero_state.thunder_learned, 1);
    // The portal forgot the dungeon's puzzles on the way out.
    for (uint8_t flag : flags_in_story)
        EXPECT_EQ(flag, 0);
}
