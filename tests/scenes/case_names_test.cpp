// Every parameterised test of every test program reads as words where it is
// listed (and so in ctest's names): its case has a name, not a number, and
// its parameter prints as words, not as the bytes of its record.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// The test programs stand side by side: test_host, test_host_sdl, ... test_scenes.
bool test_program_name(const std::string& name)
{
    return name.rfind("test_", 0) == 0 && name.size() > 5 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", 5) == std::string::npos;
}

// A listed case whose name ends in "/" and a number. (No std::regex: GCC 12
// warns inside it at -O1 with the sanitizers.)
bool numbered_case(const std::string& line)
{
    if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ')
        return false;
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    const size_t slash = name.rfind('/');
    return slash != std::string::npos && slash + 1 < name.size() &&
           name.find_first_not_of("0123456789", slash + 1) == std::string::npos;
}

} // namespace

TEST(CaseNames, EveryParameterisedCaseReadsAsWords)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    bool saw_program = false, saw_parameterised = false;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(self).parent_path())) {
        if (!entry.is_regular_file() || !test_program_name(entry.path().filename().string()))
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
            EXPECT_FALSE(numbered_case(line)) << entry.path().filename() << ": " << line;
        }
    }
    // Only that the search found something to check: a wrong folder or a
    // changed listing would otherwise pass with nothing read.
    EXPECT_TRUE(saw_program);
    EXPECT_TRUE(saw_parameterised);
}
