// The windowed program where no window can be had: it says in one line on
// standard error why, and where the game can be played instead, and ends
// with a code other than 0, rather than ending without a word or running
// unseen until it is killed.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The windowed program in the test data folder, in the environment the
// `environment` words of env(1) make; it is stopped after a minute at most.
ProgramRun windowed_program(const std::string& environment)
{
    return program_run(std::string("cd ") + KORVANTH_TEST_DATA + " && env " + environment +
                       " ASAN_OPTIONS=detect_leaks=0 " + PROGRAM_RUN_GUARD + KORVANTH_GAME_WINDOWED);
}

// The program's own lines of standard error (the system's libraries may add theirs).
std::vector<std::string> own_lines(const ProgramRun& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.err_lines())
        if (line.rfind("korvanth: ", 0) == 0)
            lines.push_back(line.substr(10));
    return lines;
}

} // namespace

TEST(NoWindow, WithoutADisplayTheGameRefusesToRunUnseen)
{
    // No runtime folder either, as on a bare console or in a service: nothing
    // of a library's own (the Wayland library's complaint about it) comes
    // before the game's line.
    const ProgramRun run = windowed_program("-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR "
                                            "-u SDL_VIDEODRIVER");
    ASSERT_NE(run.status, 124) << "the game ran unseen until it was stopped";
    EXPECT_NE(run.status, 0);
    const std::vector<std::string> lines = own_lines(run);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    // What to do instead, not how to start a game nobody sees and only a kill ends.
    EXPECT_EQ(lines[0], "no display: SDL could open none (DISPLAY unset, WAYLAND_DISPLAY unset); start the game in a "
                        "desktop session, where DISPLAY or WAYLAND_DISPLAY names its screen; to play key scripts "
                        "without a screen, use the headless runner korvanth_headless");
    EXPECT_EQ(run.err_lines().size(), 1u) << "the game's line is the only one:\n" << run.err;
}

TEST(NoWindow, AVideoDriverThatCannotOpenIsNamedWithSDLsReason)
{
    const ProgramRun run = windowed_program("SDL_VIDEODRIVER=no_such_driver");
    ASSERT_NE(run.status, 124) << "the game ran unseen until it was stopped";
    EXPECT_NE(run.status, 0);
    const std::vector<std::string> lines = own_lines(run);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0], "cannot start the video system: no_such_driver not available");
}
