// What a test writes goes in a folder of its own, removed when the test
// passes; a test that fails keeps it and names it in its failure. Two tests
// that run only when asked write a file each, one passing and one failing; the
// program runs them in a process of its own over a temp folder of this test's.
#include "support/program_run.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "korvanth_", the process number, then the test's own name. (No std::regex:
// GCC 12 warns inside it at -O1 with the sanitizers.)
bool kept_folder_name(const std::string& name)
{
    const std::string head = "korvanth_", tail = "_TestFolder_DISABLED_WritesAndFails";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

TEST(TestFolder, DISABLED_WritesAndPasses)
{
    std::ofstream(test_own_folder() + "/log.txt") << "passed\n";
}

TEST(TestFolder, DISABLED_WritesAndFails)
{
    std::ofstream(test_own_folder() + "/log.txt") << "failed\n";
    ADD_FAILURE() << "as the test asks";
}

TEST(TestFolder, RemovedWhenTheTestPassesAndKeptAndNamedWhenItFails)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string temp = test_own_folder() + "/temp";
    fs::create_directories(temp);
    const ProgramRun run = program_run("TEST_TMPDIR=" + temp + " " + self +
                                       " --gtest_also_run_disabled_tests --gtest_filter='TestFolder.DISABLED_*'");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("[  FAILED  ] TestFolder.DISABLED_WritesAndFails"), std::string::npos) << run.out;

    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp))
        left.push_back(entry.path().string());
    ASSERT_EQ(left.size(), 1u) << "the failed test's folder only\n" << run.out;
    const std::string& kept = left[0];
    EXPECT_TRUE(kept_folder_name(fs::path(kept).filename().string())) << kept;
    std::ifstream log(kept + "/log.txt");
    std::string line;
    EXPECT_TRUE(std::getline(log, line));
    EXPECT_EQ(line, "failed");
    EXPECT_NE(run.out.find("what the test wrote is kept in " + kept), std::string::npos) << run.out;
}
