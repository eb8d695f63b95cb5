// scripts/play as a person starts it: --fullscreen and a data folder in either
// order, and any other option or a second folder refused with one line before
// anything is built. The script runs in a stand-in tree beside a copy of it,
// where setting up and building only write down that they were asked, and the
// game's programs only say which of them started and where.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// One command line given to scripts/play and what must come of it; the name also names the test
// instance, so each name must be unique and made only of letters and digits.
struct PlayCase {
    const char* name;
    const char* arguments;
    int status;
    const char* out;   // ROOT stands for the stand-in tree
    const char* err;
    bool built;        // whether it went on to set up and build
};

// A misused command line (an unknown option, a second folder, an empty name) exits 2. A folder
// that is missing or is a file exits 1. Both print nothing on standard output. Without a folder
// the game runs from ROOT/build/data. A folder with no BMP or WAV only adds a warning line before
// playing.
constexpr PlayCase play_cases[] = {
    {"FolderThenFullscreen", "data --fullscreen", 0,
     "play: playing from ROOT/data\ngame_fullscreen in ROOT/data\n", "", true},
    {"FullscreenThenFolder", "--fullscreen data", 0,
     "play: playing from ROOT/data\ngame_fullscreen in ROOT/data\n", "", true},
    {"FolderAlone", "data", 0, "play: playing from ROOT/data\ngame_windowed in ROOT/data\n", "", true},
    {"FullscreenAlone", "--fullscreen", 0,
     "play: playing with the placeholder pictures and sounds in ROOT/build/data\n"
     "game_fullscreen in ROOT/build/data\n", "", true},
    {"NoArguments", "", 0,
     "play: playing with the placeholder pictures and sounds in ROOT/build/data\n"
     "game_windowed in ROOT/build/data\n", "", true},
    {"AnUnknownOptionAfterTheFolder", "data --window", 2, "",
     "play: there is no option --window; scripts/play takes --fullscreen and a data folder\n", false},
    {"AnUnknownOptionFirst", "-f data", 2, "",
     "play: there is no option -f; scripts/play takes --fullscreen and a data folder\n", false},
    {"ASecondFolder", "data other", 2, "", "play: one data folder only, not both data and other\n", false},
    {"ASecondFolderAroundFullscreen", "data --fullscreen other", 2, "",
     "play: one data folder only, not both data and other\n", false},
    {"AnEmptyFolderName", "\"\"", 2, "",
     "play: the data folder's name is empty; scripts/play takes --fullscreen and a data folder\n", false},
    {"AFolderThatIsNotThere", "--fullscreen missing", 1, "", "play: there is no folder missing\n", false},
    {"AFileForAFolder", "notes.txt --fullscreen", 1, "", "play: notes.txt is a file, not a data folder\n", false},
    {"AFolderWithoutPicturesOrSounds", "empty --fullscreen", 0,
     "play: ROOT/empty holds none of the game's pictures (BMP) or sounds (WAV); the game shows and plays nothing\n"
     "play: playing from ROOT/empty\ngame_fullscreen in ROOT/empty\n", "", true},
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
std::ostream& operator<<(std::ostream& out, const PlayCase& c)
{
    return out << c.name;
}

// The search resumes just past the inserted text, so a replacement that itself contains `from` is
// not replaced again; "ROOT/data" with ROOT set to /tmp/r gives "/tmp/r/data" after one
// replacement.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Parent folders are made first. With program set, owner read, write and run rights are added to
// whatever rights the new file has, so the shell can start it.
void write_file(const std::string& path, const std::string& content, bool program = false)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the file is whole before its
    // rights change.
    std::ofstream(path) << content;
    if (program)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

// A missing file yields an empty string, which the check on ROOT/asked relies on when nothing was
// built.
std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class PlayScript : public testing::TestWithParam<PlayCase> {
protected:
    void SetUp() override
    {
        // The process id and case name keep parallel runs and cases apart. Any tree left from an
        // earlier failed run (TearDown keeps those) is removed first.
        root = testing::TempDir() + "korvanth_" + std::to_string(getpid()) + "_PlayScript_" + GetParam().name;
        std::filesystem::remove_all(root);
        // The real script, beside the manifest's folder in the source tree.
        const std::filesystem::path source = std::filesystem::path(KORVANTH_MANIFEST).parent_path().parent_path();
        write_file(root + "/scripts/play", file_text((source / "scripts/play").string()), true);
        write_file(root + "/scripts/setup", "#!/bin/sh\necho setup >> " + root + "/asked\n", true);
        write_file(root + "/bin/cmake", "#!/bin/sh\necho cmake >> " + root + "/asked\n", true);
        // A build already configured for Ninja, with its placeholder data.
        write_file(root + "/build/CMakeCache.txt", "CMAKE_GENERATOR:INTERNAL=Ninja\n");
        write_file(root + "/build/build.ninja", "");
        write_file(root + "/build/data/logo.bmp", "BM");
        for (const char* program : {"game_windowed", "game_fullscreen"})
            write_file(root + "/build/apps/" + program, "#!/bin/sh\necho \"${0##*/} in $(pwd)\"\n", true);
        // data and other each hold a picture, empty holds none, and notes.txt is a plain file: one
        // of each for the folder cases.
        write_file(root + "/data/logo.bmp", "BM");
        write_file(root + "/other/logo.bmp", "BM");
        write_file(root + "/notes.txt", "");
        std::filesystem::create_directories(root + "/empty");
    }
    void TearDown() override
    {
        // A failing case's tree is left for inspection and its place is printed.
        if (HasFailure())
            std::cerr << "the stand-in tree is kept in " << root << "\n";
        else
            std::filesystem::remove_all(root);
    }

    std::string root;
};

} // namespace

TEST_P(PlayScript, TakesItsOptionsInEitherOrderAndRefusesOthers)
{
    const PlayCase& c = GetParam();
    // Starting in root lets a relative folder such as data resolve inside the tree. The arguments
    // go in unquoted so the shell splits them, and "\"\"" arrives as one empty argument.
    const ProgramRun run =
        program_run("cd " + root + " && PATH=" + root + "/bin:$PATH " + PROGRAM_RUN_GUARD + "scripts/play " + c.arguments);
    // On a wrong status both outputs are shown to explain it.
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, replaced(c.out, "ROOT", root));
    // A refused command line must leave ROOT/asked absent or empty. An accepted one must have run
    // setup before cmake, once each.
    EXPECT_EQ(file_text(root + "/asked"), c.built ? "setup\ncmake\n" : "");
}

// Each instance takes its case's name, such as FolderAlone, which is why names must be valid and
// unique.
INSTANTIATE_TEST_SUITE_P(EveryCommandLine, PlayScript, testing::ValuesIn(play_cases),
                         [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });
