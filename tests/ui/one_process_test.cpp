// The menu tests run one after the other in one process, as running the test
// program by hand runs them: a test's room hook, which reads the test's own
// locals, is cleared when the test ends, so the next test's run never calls it.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <unistd.h>

TEST(OneProcess, ARoomHookEndsWithItsTest)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The first sets a before-frame hook on a vector of its own; the second
    // runs the room again after it.
    const ProgramRun run = program_run(
        std::string(self) + " --gtest_filter=LevelUpMenu.ThresholdsFollowOneAnother:LevelUpMenu.DodgeBarsGrowAtTheirLevels");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 2 tests."), std::string::npos) << run.out;
}
