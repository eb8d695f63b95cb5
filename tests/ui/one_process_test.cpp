// The menu tests run one after the other in one process, as running the test
// program by hand runs them: a test's room hook, which reads the test's own
// locals, is cleared when the test ends, so the next test's run never calls it;
// and the room starts each test as the title's new game starts a game, so no
// test finds what an earlier one left of the menus or of a battle.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Runs the tests `filter` names in one process of their own, in the program's order.
ProgramRun run_together(const std::string& filter)
{
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return ProgramRun{};
    return program_run(std::string(self) + " --gtest_filter=" + filter);
}

// The tests `filter` names that did not report their own pass: a name left
// out of the run, or one that failed, has no "[       OK ] Name" line.
std::string not_passed(const std::string& filter, const ProgramRun& run)
{
    std::set<std::string> passed;
    std::istringstream lines(run.out);
    const std::string ok = "[       OK ] ";
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, ok.size(), ok) == 0)
            passed.insert(line.substr(ok.size(), line.find(" (") - ok.size()));   // without its time
    std::string missing;
    std::istringstream names(filter);
    for (std::string name; std::getline(names, name, ':');)
        if (!passed.count(name))
            missing += name + " ";
    return missing;
}

} // namespace

TEST(OneProcess, ARoomHookEndsWithItsTest)
{
    // The first sets a before-frame hook on a vector of its own; the second
    // runs the room again after it.
    const std::string filter = "LevelUpMenu.ThresholdsFollowOneAnother:LevelUpMenu.DodgeBarsGrowAtTheirLevels";
    const ProgramRun run = run_together(filter);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(not_passed(filter, run), "") << run.out;
}

TEST(OneProcess, ATestFindsNothingOfTheOneBefore)
{
    struct Case {
        const char* left;     // what the first test leaves
        const char* filter;   // the first, then the one that would find it
    } cases[] = {
        {"the hero battle Sprite's queued item",
         "ItemMenu.BattleItemsAreQueuedAndEndTheMenu:ItemMenu.BattleAntidoteCuresAtOnce"},
        {"the map marker shrinking", "KingdomMap.ScrollsWithinItsBounds:KingdomMap.MarkerPulses"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_together(c.filter);
        EXPECT_EQ(run.status, 0) << c.left << "\n" << run.out << run.err;
        EXPECT_EQ(not_passed(c.filter, run), "") << c.left << "\n" << run.out;
    }
}
