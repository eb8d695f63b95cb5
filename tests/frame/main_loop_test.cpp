// The main loop as the headless runner plays it: one message per pass, the
// quit ending the loop before any further scene call, the bookkeeping of every
// pass and the scene dispatch.
#include "frame/main_loop.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "runner/runner.h"
#include "support/runner_logs.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int scene_calls;
std::vector<int> scene_passes;

// A scene that follows the frame protocol: read the keys, then end the frame.
void test_scene()
{
    ++scene_calls;
    scene_passes.push_back(headless_pass());
    keyboard_read();
    frame_end();
}

// A field scene as far as the main loop cares: it reads his menu keys.
void menu_reading_scene()
{
    hold_menu_keys_read();
    keyboard_read();
    frame_end();
}

RunnerResult run(const std::string& keys, int frames, uint32_t start_tick = 1000,
                 const std::string& trace = "")
{
    RunnerOptions options;
    options.keys_text = keys;
    options.frames = frames;
    options.start_tick = start_tick;
    options.trace_file = trace;
    std::string error;
    RunnerResult result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    return result;
}

} // namespace

TEST(MainLoop, FirstPassCallsTheTitleSlotAndTheStartValues)
{
    EXPECT_EQ(current_scene, SCENE_TITLE);
    EXPECT_EQ(current_room, 1);
    scene_table[SCENE_TITLE - SCENE_FIRST] = test_scene;
    RunnerResult result = run("", 3);
    EXPECT_EQ(result.passes, 3);
    EXPECT_EQ(scene_passes, (std::vector<int>{0, 1, 2}));
}

TEST(MainLoop, TakesOneMessagePerPassAndQuitEndsBeforeTheScene)
{
    scene_table[SCENE_TITLE - SCENE_FIRST] = [] {
        ++scene_calls;
        if (scene_calls == 1) {
            // Three harmless messages, then the end: each waits its own pass.
            host_post_message(WM_PAINT, 0, 0);
            host_post_message(WM_PAINT, 0, 0);
            host_post_message(WM_PAINT, 0, 0);
            host_post_message(WM_DESTROY, 0, 0);
        }
    };
    RunnerResult result = run("", 100);
    // Passes 1-3 take the paints, 4 the destroy (which posts the quit), 5 the quit.
    EXPECT_EQ(result.passes, 5);
    EXPECT_EQ(scene_calls, 5);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(MainLoop, CloseGoesThroughDestroyToQuit)
{
    scene_table[SCENE_TITLE - SCENE_FIRST] = [] {
        if (++scene_calls == 2)
            host_post_message(WM_CLOSE, 0, 0);
    };
    RunnerResult result = run("", 100);
    // Pass 2 takes the close (default handling posts the destroy), 3 the destroy, 4 the quit.
    EXPECT_EQ(result.passes, 4);
    EXPECT_EQ(scene_calls, 4);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(MainLoop, SceneValuesWithoutAFunctionCallNothingAndNeverWait)
{
    for (int value : {-7, 11, 42, SCENE_LAST + 1}) {
        current_scene = value;
        EXPECT_EQ(scene_function(value), nullptr) << value;
    }
    current_scene = 42;
    hero_state.status_menu_open = 0;
    hero_state.map_open = 1;
    RunnerResult result = run("", 50);
    EXPECT_EQ(result.passes, 50);
    EXPECT_EQ(hero_state.frame_pass_flag, 1);
    EXPECT_EQ(hero_state.map_open, 0);
    // No scene waits: time moves only by the one tick read of each pass.
    EXPECT_LT(std::stoi(state_value(result.state, "virtual_ms")), 60);
    // Only start-up's black screen was ever shown.
    EXPECT_EQ(headless_present_count(), 1);
}

TEST(MainLoop, MapFlagSurvivesOnlyWhileTheStatusMenuIsOpen)
{
    scene_table[SCENE_TITLE - SCENE_FIRST] = menu_reading_scene;
    hero_state.status_menu_open = 1;
    hero_state.map_open = 1;
    run("", 5);
    EXPECT_EQ(hero_state.status_menu_open, 1);
    EXPECT_EQ(hero_state.map_open, 1);
    hero_state.status_menu_open = 0;
    run("", 1);
    EXPECT_EQ(hero_state.map_open, 0);
}

// A pass whose scene reads none of his menu keys (here: no scene at all)
// leaves none of his menus open.
TEST(MainLoop, APassThatReadsNoMenuKeysClosesEveryMenu)
{
    current_scene = 42;
    hero_state.status_menu_open = 1;
    hero_state.map_open = 1;
    hero_state.item_menu_open = 1;
    hero_state.skill_menu_open = 1;
    hero_state.combo_screen_open = 1;
    run("", 1);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(hero_state.map_open, 0);
    EXPECT_EQ(hero_state.item_menu_open, 0);
    EXPECT_EQ(hero_state.skill_menu_open, 0);
    EXPECT_EQ(hero_state.combo_screen_open, 0);
}

TEST(MainLoop, PassesAreThirtyMillisecondsAndEscapeEndsTheRun)
{
    scene_table[SCENE_TITLE - SCENE_FIRST] = test_scene;
    const std::string trace = test_own_folder() + "/trace.tsv";
    RunnerResult result = run("20 200 ESCAPE\n", 1000, 1000, trace);
    // Pass 20 sees Escape and posts WM_DESTROY; pass 21 takes it and posts
    // the quit; pass 22 takes the quit and calls no scene.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.passes, 22);
    EXPECT_EQ(scene_calls, 22);

    std::ifstream in(trace);
    std::string header, line;
    std::getline(in, header);
    EXPECT_EQ(header.rfind("pass\tvirtual_ms\t", 0), 0u);
    std::vector<long> times;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long pass, ms;
        fields >> pass >> ms;
        times.push_back(ms);
    }
    ASSERT_EQ(times.size(), 22u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i] - times[i - 1], 30) << "pass " << i;
}

TEST(MainLoop, PlayTimeCountsWholeSecondsSinceTheNewGame)
{
    scene_table[SCENE_TITLE - SCENE_FIRST] = test_scene;
    play_time_start = 1.0f;
    // 100 frames of 30 ms: the clock stands just past 3 s during the last pass.
    run("", 101);
    EXPECT_FLOAT_EQ(play_time_seconds, 2.0f);
}

TEST(FrameClock, WaitsFromOneStartTick)
{
    headless_reset(5000);
    const uint32_t start = clock_start();
    EXPECT_EQ(start, 5000u);
    // A wait of 0 returns at once.
    EXPECT_EQ(clock_wait(0) - start, 1u);
    // Waits measure from the start tick, not from each other.
    EXPECT_EQ(clock_wait(100), start + 100);
    EXPECT_EQ(clock_wait(30), start + 100);   // already late: returns at once
    EXPECT_EQ(headless_now(), start + 101);
}

TEST(FrameClock, LateFrameIsNotShortened)
{
    headless_reset(0);
    const uint32_t start = clock_start();
    host_wait_until(start + 45);
    const uint32_t after = clock_wait(30);
    EXPECT_EQ(after, start + 45);
}

TEST(FrameClock, TickCountWrapsPastTwoToTheThirtyTwo)
{
    headless_reset(0xFFFFFFF0u);
    const uint32_t start = clock_start();
    const uint32_t end = clock_wait(30);
    EXPECT_EQ(end, 0x0000000Eu);
    EXPECT_EQ(uint32_t(end - start), 30u);
}

TEST(Runner, RejectsBadArgumentsAndScripts)
{
    const char* bad_lines[] = {"5 1 A\n", "1 2 Q\n", "x 2 A\n", "1 2\n", "1 2 A B\n"};
    for (const char* line : bad_lines) {
        RunnerOptions options;
        options.keys_text = line;
        options.frames = 1;
        std::string error;
        RunnerResult result = runner_run(options, &error);
        EXPECT_NE(result.exit_code, 0) << line;
        EXPECT_NE(error, "") << line;
    }
    const std::vector<std::vector<const char*>> bad_commands = {
        {"x", "--frames"}, {"x", "--frames", "-3"}, {"x", "--shot", "12"}, {"x", "--bogus"},
        {"x", "--start-tick", "abc"}};
    for (const auto& command : bad_commands) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(runner_parse(int(command.size()), const_cast<char**>(command.data()), &options, &error));
        EXPECT_NE(error, "");
    }
}
