// The whole story played by keys from a Normal new game at the title to the
// title again after the master's story. The keys are the script
// story_walkthrough.keys, played by the runner as a person's keys; the
// route that made it is the first dungeon's and the parts of story_route.h (see Record). At every scene change and
// at the end the run is held against story_walkthrough.checkpoints: the
// scene, the room, the hero's place, the hero record's story values and his
// hit points, magic points and experience (so that a battle that turns out
// otherwise is seen even where the route goes on as before).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "story_route.h"

namespace {

// Next to this file: the source tree is the manifest's folder's parent.
std::string beside_this_file(const char* name)
{
    const std::string manifest = KORVANTH_MANIFEST;
    return manifest.substr(0, manifest.rfind("/data/")) + "/tests/scenes/" + name;
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line of the checkpoints: what the story has come to at `pass`.
std::string checkpoint(int pass)
{
    const HeroState& hero = hero_state;
    const Sprite* sprite = hero.field_sprite;
    char line[512];
    int n = std::snprintf(line, sizeof line,
                          "%d\tscene %d room %d hero (%.1f, %.1f) stage %d level %d gold %d hp %.1f mp %.1f exp %d keys",
                          pass, current_scene, current_room, sprite ? sprite->x : 0.0f, sprite ? sprite->y : 0.0f,
                          hero.story_stage, hero.level, hero.gold, hero.hp, hero.mp, hero.exp);
    for (int k = 0; k < KEY_ITEM_COUNT && n < int(sizeof line) - 16; ++k)
        n += std::snprintf(line + n, sizeof line - size_t(n), "%s%d", k ? "," : " ", hero.key_items[k]);
    return std::string(line) + "\n";
}

std::string checkpoints;
std::string last_pass;      // the line of the last pass that ran, for the end
int scene_before = SCENE_TITLE - 1;

// Before each pass: a line whenever the scene has changed.
void watch_scenes(int pass)
{
    last_pass = checkpoint(pass);
    if (current_scene == scene_before)
        return;
    scene_before = current_scene;
    checkpoints += last_pass;
}

RunnerOptions story_options()
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = 600000;
    options.before_pass = watch_scenes;
    return options;
}

int title_passes;
// The story is over once the title has been back for a while.
bool back_at_the_title_a_while()
{
    return current_scene == SCENE_TITLE && ++title_passes > 60;
}

// The keys and checkpoints of a recording; STORY_KEYS_OUT, when set, names
// another file for the keys (the checkpoints go beside it).
void write_recording(const RunnerResult& result)
{
    const char* out = std::getenv("STORY_KEYS_OUT");
    const std::string keys_path = out ? out : beside_this_file("story_walkthrough.keys");
    std::ofstream keys(keys_path);
    keys << "# The story by keys from a Normal new game at the title, as far as the checkpoints\n"
            "# beside this file show: made by StoryWalkthrough's recorders, " << result.passes << " passes.\n"
         << play_key_script();
    std::ofstream lines(keys_path.substr(0, keys_path.rfind('.')) + ".checkpoints");
    lines << checkpoints << last_pass;
}

} // namespace

// Plays the whole route with the test player and writes its keys and
// checkpoints next to this file. Run it by hand (--gtest_also_run_disabled_tests)
// when the game's rules change.
int settled_passes;
// A route cut short ends a while after its last step.
bool settled_a_while()
{
    return ++settled_passes > 60;
}

// STORY_UNTIL_PART, when set, cuts the route after that part (1 the north
// forest, 2 the second dungeon), for a recording of the story so far.
TEST(StoryWalkthrough, DISABLED_Record)
{
    const char* until = std::getenv("STORY_UNTIL_PART");
    const int last = until ? std::atoi(until) : 3;
    Route route = first_dungeon_route();
    if (last >= 1)
        north_forest_route(&route);
    if (last >= 2)
        second_dungeon_route(&route);
    if (last >= 3)
        road_to_the_ship_route(&route);
    play_install();
    play_begin(route, PlayTactics{}, last >= 3 ? back_at_the_title_a_while : settled_a_while);
    std::string error;
    const RunnerResult result = runner_run(story_options(), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(play_failure(), "") << "at step " << play_step_index();
    write_recording(result);
}

// The same, but an earlier part of the story is played from a key script,
// which saves its minutes while the later parts of the route are worked on:
// STORY_FROM_KEYS names the script (by default the first dungeon's), STORY_FROM_PART
// the part of the route that follows it (1 the north forest, 2 the second
// dungeon, 3 the road to the ship; by default 1).
TEST(StoryWalkthrough, DISABLED_RecordFromAScript)
{
    const char* keys = std::getenv("STORY_FROM_KEYS");
    const char* part = std::getenv("STORY_FROM_PART");
    const std::string first = read_text(keys ? keys : beside_this_file("first_dungeon_walkthrough.keys"));
    ASSERT_FALSE(first.empty());
    const int from = part ? std::atoi(part) : 1;
    Route rest;
    if (from <= 1)
        north_forest_route(&rest);
    if (from <= 2)
        second_dungeon_route(&rest);
    road_to_the_ship_route(&rest);
    play_install();
    play_begin_after(first, rest, PlayTactics{}, back_at_the_title_a_while);
    RunnerOptions options = story_options();
    options.keys_text = play_script_without_escape(first);
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");
    write_recording(result);
    ASSERT_EQ(play_failure(), "") << "at step " << play_step_index();
}

TEST(StoryWalkthrough, KeysFromANewGameToTheTitleAgain)
{
    const std::string script = read_text(beside_this_file("story_walkthrough.keys"));
    const std::string expected = read_text(beside_this_file("story_walkthrough.checkpoints"));
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(expected.empty());
    RunnerOptions options = story_options();
    options.keys_text = script;
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");
    EXPECT_GT(result.passes, 0);
    EXPECT_EQ(checkpoints + last_pass, expected);
}
