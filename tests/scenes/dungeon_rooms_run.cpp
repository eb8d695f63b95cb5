/*
 * Runs the headless game for a test: installs the play driver and its route, runs the runner for a
 * bounded number of frames, and returns its result with the text and sound logs, read back from
 * temporary files and deleted. Other helpers put the hero straight into a room and count log lines
 * by pass range and substring, so tests can check what one stretch of a run drew or played.
 */
#include "dungeon_rooms_run.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "scenes/first_dungeon/dungeon_rooms.h"
#include "scenes/first_dungeon/dungeon_shared.h"

namespace {

// A file that could not be opened gives an empty string, and the file is removed after reading
// either way.
std::string read_and_remove(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    return text.str();
}

} // namespace

DungeonRoomsRun dungeon_rooms_run(const std::vector<PlayStep>& route, int frames, const PlayTactics& tactics)
{
    // The play driver is installed before the route is begun. Runner errors and route failures are
    // non-fatal expectations, so the logs are still returned for the test's own checks.
    play_install();
    play_begin(route, tactics);
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = frames;
    // Tests run side by side, each in a process of its own.
    const std::string stem = ::testing::TempDir() + "dungeon_rooms_" + std::to_string(getpid());
    options.text_file = stem + "_text.tsv";
    options.sounds_file = stem + "_sounds.tsv";
    std::string error;
    DungeonRoomsRun run;
    run.result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(play_failure(), "");
    run.text = read_and_remove(options.text_file);
    run.sounds = read_and_remove(options.sounds_file);
    return run;
}

void dungeon_rooms_enter(int room, int from, float x, float y)
{
    dungeon_room_leave(room);
    previous_room = from;
    hero_state.field_sprite->x = x;
    hero_state.field_sprite->y = y;
    // The previous position is the new spot truncated toward zero, so -20.5 becomes -20.
    hero_prev_x = int(x);
    hero_prev_y = int(y);
}

int dungeon_rooms_count_between(const std::string& log, int first, int last, const std::string& needle,
                                const std::string& also)
{
    int count = 0;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // atoi reads the leading pass field; a line without one counts as pass 0, and so is
        // counted only when `first` is 0.
        const int pass = std::atoi(line.c_str());
        if (pass >= first && pass <= last && line.find(needle) != std::string::npos &&
            line.find(also) != std::string::npos)
            ++count;
    }
    return count;
}

int dungeon_rooms_count(const std::string& log, const std::string& needle, const std::string& also)
{
    return dungeon_rooms_count_between(log, 0, INT_MAX, needle, also);
}
