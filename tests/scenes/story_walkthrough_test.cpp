// The whole story played by keys from a Normal new game at the title to the
// title again after the master's story. The keys are the script
// story_walkthrough.keys, played by the runner as a person's keys; the
// route that made it is the first dungeon's and the parts of story_route.h (see Record). At every scene change and
// at the end the run is held against story_walkthrough.checkpoints: the
// scene, the room, the hero's place, the hero record's story values and his
// hit points, magic points and experience (so that a battle that turns out
// otherwise is seen even where the route goes on as before). And no pass
// moves the hero while a talk, a message or a menu is drawn, unless the story
// walks him itself.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "runner/runner.h"
#include "story_files.h"
#include "story_play.h"
#include "story_route.h"

namespace {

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

// ---------------------------------------------------------------------------
// The hero held where he stands: a pass that draws a talk, a message or a
// menu, after a pass that drew one too, leaves his field Sprite where it
// stood (the pass that opens one takes its step before it shows). What a
// pass draws is its lines but the field's own figures (his dodge bars, magic
// and hit points) and the prompts he may walk away from (an ACTION box and
// its numbered choices). Battles are not field passes.

// Where the story walks him itself while its words show.
struct ScriptedWalk {
    const char* name;
    bool (*now)();
};

constexpr ScriptedWalk scripted_walks[] = {
    {"the walk home and out of the village at the story's start",
     [] { return current_scene == SCENE_VILLAGE && (hero_state.story_stage == -5 || hero_state.story_stage == -3); }},
    {"the inn's night and the ship's departure", [] { return current_scene == SCENE_CITY && hero_state.npc_menu_action; }},
};

const char* scripted_walk()
{
    for (const ScriptedWalk& walk : scripted_walks)
        if (walk.now())
            return walk.name;
    return nullptr;
}

struct DrawnLine {
    int x, y;
    std::string text;
};

// What a pass drew and where it left the hero.
struct FieldPass {
    int pass = -1;
    int scene = 0, room = 0;
    bool field = false;             // a field scene out of battle
    float x = 0, y = 0;
    std::vector<DrawnLine> shown;   // the talk, message or menu drawn
    const char* walk = nullptr;     // the story's own walk
};

std::vector<DrawnLine> lines_drawn;   // by the pass under way
FieldPass before_last, last;
std::string held_moved;               // the first pass that moved him while something showed

// "12 / 40" where the field shows his dodge bars, hit or magic points.
bool field_figure(const DrawnLine& line)
{
    const bool place = (line.x == 48 && line.y == 440) || (line.x == 560 && line.y == 20) ||
                       (line.x == 560 && line.y == 440);
    int a = 0, b = 0, used = 0;
    return place && std::sscanf(line.text.c_str(), "%d / %d%n", &a, &b, &used) == 2 &&
           used == int(line.text.size());
}

// "1. Push Stone" under an ACTION heading: a prompt's choice.
bool prompt_line(const DrawnLine& line, const std::vector<DrawnLine>& lines)
{
    if (line.text == "ACTION")
        return true;
    if (line.text.size() < 3 || !std::isdigit(static_cast<unsigned char>(line.text[0])) || line.text[1] != '.')
        return false;
    for (const DrawnLine& heading : lines)
        if (heading.text == "ACTION" && heading.x == line.x && line.y > heading.y && line.y <= heading.y + 60)
            return true;
    return false;
}

void line_drawn(const char* text, int x, int y, uint32_t)
{
    if (text[0] != '\0')
        lines_drawn.push_back({x, y, text});
}

std::string lines_text(const std::vector<DrawnLine>& lines)
{
    std::string text;
    for (const DrawnLine& line : lines)
        text += (text.empty() ? "\"" : " | \"") + line.text + "\"";
    return text;
}

// Before each pass: the pass before it, as it ended.
void watch_held(int pass)
{
    if (pass == 0)
        text_observer = line_drawn;   // after the runner's own, which writes no file here
    FieldPass now;
    now.pass = pass - 1;
    now.scene = current_scene;
    now.room = current_room;
    now.field = field_scene(current_scene) && !battle_record.battle_active && hero_state.field_sprite;
    if (now.field) {
        now.x = hero_state.field_sprite->x;
        now.y = hero_state.field_sprite->y;
        for (const DrawnLine& line : lines_drawn)
            if (!field_figure(line) && !prompt_line(line, lines_drawn))
                now.shown.push_back(line);
        now.walk = scripted_walk();
    }
    lines_drawn.clear();
    before_last = last;
    last = now;
    if (!held_moved.empty() || !before_last.field || !last.field || before_last.scene != last.scene ||
        before_last.room != last.room || before_last.shown.empty() || last.shown.empty() || before_last.walk ||
        last.walk || (before_last.x == last.x && before_last.y == last.y))
        return;
    char where[160];
    std::snprintf(where, sizeof where, "pass %d, scene %d room %d: moved from (%g, %g) to (%g, %g); drawn: ", last.pass,
                  last.scene, last.room, before_last.x, before_last.y, last.x, last.y);
    const std::string drawn_before = lines_text(before_last.shown), drawn_last = lines_text(last.shown);
    held_moved = where + drawn_before + (drawn_last == drawn_before ? "" : "; then " + drawn_last);
}

// Before each pass: a line whenever the scene has changed.
void watch_scenes(int pass)
{
    watch_held(pass);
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
    const std::string keys_path = out ? out : story_file("story_walkthrough.keys");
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
    const std::string first = story_read_text(keys ? keys : story_file("first_dungeon_walkthrough.keys"));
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
    const std::string script = story_read_text(story_file("story_walkthrough.keys"));
    const std::string expected = story_read_text(story_file("story_walkthrough.checkpoints"));
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(expected.empty());
    RunnerOptions options = story_options();
    options.keys_text = script;
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");
    EXPECT_GT(result.passes, 0);
    EXPECT_EQ(checkpoints + last_pass, expected);
    EXPECT_EQ(held_moved, "") << "the hero moved while something that holds him showed";
}
