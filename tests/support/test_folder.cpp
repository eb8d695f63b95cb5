#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A parameterised test's names hold slashes: made underscores, so that each
// test has one folder and removing it never touches another test's.
fs::path folder_of(const testing::TestInfo& test)
{
    std::string name = "korvanth_" + std::to_string(getpid()) + "_" + test.test_suite_name() + "_" + test.name();
    std::replace(name.begin(), name.end(), '/', '_');
    return fs::path(testing::TempDir()) / name;
}

class FolderClear : public testing::EmptyTestEventListener {
    // A folder of the same name (an earlier process of the same id) would
    // mix its files with this test's.
    void OnTestStart(const testing::TestInfo& test) override
    {
        std::error_code ignored;
        fs::remove_all(folder_of(test), ignored);
    }

    // Appended after the result printer: a failure added here is printed
    // with the test's own and counted in its result.
    void OnTestEnd(const testing::TestInfo& test) override
    {
        const fs::path folder = folder_of(test);
        std::error_code ignored;
        if (!fs::exists(folder, ignored))
            return;
        if (test.result()->Failed())
            ADD_FAILURE() << "what the test wrote is kept in " << folder.string();
        else
            fs::remove_all(folder, ignored);
    }
};

// Installed before main runs; gtest owns and deletes the listener.
const bool listener_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FolderClear);
    return true;
}();

} // namespace

std::string test_own_folder()
{
    const fs::path folder = folder_of(*testing::UnitTest::GetInstance()->current_test_info());
    fs::create_directories(folder);
    return folder.string();
}
