// Every parameterised test of every test program reads as words where it is
// listed (and so in ctest's names): its case has a name, not a number, and
// its parameter prints as words, not as the bytes of its record.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

TEST(CaseNames, EveryParameterisedCaseReadsAsWords)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The test programs stand side by side: test_host, test_platform, ... test_scenes.
    const std::regex program_name("test_[a-z]+");
    const std::regex numbered(R"(^  [^ ]*/[0-9]+( |$))");
    bool saw_program = false, saw_parameterised = false;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(self).parent_path())) {
        if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), program_name))
            continue;
        saw_program = true;
        const ProgramRun run = program_run(entry.path().string() + " --gtest_list_tests");
        ASSERT_EQ(run.status, 0) << entry.path() << "\n" << run.err;
        std::istringstream lines(run.out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("# GetParam() = ") == std::string::npos)
                continue;
            saw_parameterised = true;
            EXPECT_EQ(line.find("-byte object <"), std::string::npos) << entry.path().filename() << ": " << line;
            EXPECT_FALSE(std::regex_search(line, numbered)) << entry.path().filename() << ": " << line;
        }
    }
    // Only that the search found something to check: a wrong folder or a
    // changed listing would otherwise pass with nothing read.
    EXPECT_TRUE(saw_program);
    EXPECT_TRUE(saw_parameterised);
}
