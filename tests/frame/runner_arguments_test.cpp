// The headless runner as a person starts it: its usage on --help, every
// argument that cannot work refused before the run with one line that names
// it, so nothing is lost without a word, and --scene beginning every scene
// with a hero who can walk.
#include "runner/runner.h"
#include "support/key_script.h"
#include "support/program_run.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

class RunnerArguments : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_own_folder();
        std::ofstream(path("quit.keys")) << "100 105 ESCAPE\n";
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }

    // The runner with the test data and `arguments`, stopped should it run
    // on (exit status 124).
    static ProgramRun runner(const std::string& arguments)
    {
        return program_run(std::string(PROGRAM_RUN_GUARD) + KORVANTH_HEADLESS + " --data " + KORVANTH_TEST_DATA + " " +
                           arguments);
    }

    std::string folder;
};

// The one line a refused run prints, after the program's name.
std::string refusal(const ProgramRun& run)
{
    const std::vector<std::string> lines = run.err_lines();
    if (lines.size() != 1)
        return "(" + std::to_string(lines.size()) + " lines) " + run.err;
    const std::string prefix = "korvanth_headless: ";
    return lines[0].rfind(prefix, 0) == 0 ? lines[0].substr(prefix.size()) : "(no name) " + lines[0];
}

bool starts_with(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

} // namespace

TEST_F(RunnerArguments, HelpPrintsEveryOptionOnALineOfItsOwn)
{
    const ProgramRun run = program_run(std::string(KORVANTH_HEADLESS) + " --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"--data", "--keys", "--frames", "--state", "--trace", "--text", "--sounds", "--shot",
                               "--start-tick", "--scene", "--help"})
        EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    EXPECT_EQ(run.out, runner_usage);
    EXPECT_NE(run.out.find("until the keys press ESCAPE"), std::string::npos) << "how a run without --frames ends";
}

TEST_F(RunnerArguments, AnUnknownOptionIsNamedAndTheUsageFollows)
{
    const ProgramRun run = runner("--frames 3 --bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "korvanth_headless: unknown option '--bogus'\n" + std::string(runner_usage));
    EXPECT_EQ(run.out, "");
}

TEST_F(RunnerArguments, EveryArgumentThatCannotWorkIsRefusedBeforeTheRun)
{
    std::filesystem::create_directory(path("keys_folder"));
    std::ofstream(path("far.keys")) << "# the pass counter is an int\n0 10 A\n20 4294967296 RIGHT\n";
    struct Case {
        std::string arguments;
        std::string refusal;   // the start of the line
    } cases[] = {
        {"--data " + path("missing") + " --frames 3", "--data " + path("missing") + ": there is no such folder"},
        {"--data " + path("quit.keys") + " --frames 3", "--data " + path("quit.keys") + ": it is a file"},
        {"--keys " + path("keys_folder") + " --frames 3", "--keys " + path("keys_folder") + ": it is a folder"},
        {"--keys " + path("missing.keys") + " --frames 3", "--keys " + path("missing.keys") + ": cannot read it"},
        {"--keys " + path("far.keys") + " --frames 3", "--keys " + path("far.keys") + " line 3: pass 4294967296"},
        {"--frames 3 --shot 1:" + path("missing/a.bmp"), "--shot 1:" + path("missing/a.bmp") + ": there is no folder"},
        {"--frames 3 --shot 1:" + folder, "--shot 1:" + folder + ": it is a folder"},
        {"--frames 3 --shot 3:" + path("a.bmp"), "--shot 3:" + path("a.bmp") + ": pass 3 is never reached"},
        {"--frames 3 --shot 4294967296:" + path("a.bmp"), "--shot 4294967296:" + path("a.bmp") + ": pass 4294967296"},
        {"--frames 3 --text " + path("missing/t.tsv"), "--text " + path("missing/t.tsv") + ": there is no folder"},
        {"--frames 3 --text " + folder, "--text " + folder + ": it is a folder"},
        {"--frames 3 --sounds " + folder, "--sounds " + folder + ": it is a folder"},
        {"--frames 3 --trace " + path("missing/t.tsv"), "--trace " + path("missing/t.tsv") + ": there is no folder"},
        {"--keys " + path("far.keys"), "--keys " + path("far.keys") + " line 3"},
        {"", "no --frames and no ESCAPE in the key script"},
        {"--frames 3 --scene 11", "--scene: bad number '11'"},
        {"--frames 3 --scene -2", "--scene: bad number '-2'"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runner(c.arguments + " --state");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(starts_with(refusal(run), c.refusal)) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.arguments << ": nothing ran";
    }
    EXPECT_FALSE(std::filesystem::exists(path("a.bmp")));
}

TEST_F(RunnerArguments, WithoutFramesTheRunEndsAtTheKeysEscape)
{
    const ProgramRun run = runner("--keys " + path("quit.keys") + " --state");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("pass=102\n"), std::string::npos) << run.out.substr(0, 40);
}

TEST_F(RunnerArguments, AShotThatCannotBeWrittenAtItsPassEndsTheRunWithAnError)
{
    // /dev/full takes the file but not a byte of it.
    const ProgramRun full = runner("--frames 30 --shot 2:/dev/full --state");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(refusal(full), "--shot 2:/dev/full: cannot write /dev/full after pass 2");
    EXPECT_EQ(full.out, "");

    // The game quits on its Escape before the shot's pass.
    const std::string late = path("late.bmp");
    const ProgramRun quit = runner("--keys " + path("quit.keys") + " --shot 500:" + late);
    EXPECT_EQ(quit.status, 1);
    EXPECT_EQ(refusal(quit), "--shot 500:" + late + ": the game quit after 102 passes, before pass 500");
}

TEST_F(RunnerArguments, ALogThatCannotBeWrittenWholeEndsTheRunWithAnError)
{
    for (const char* log : {"--trace", "--text", "--sounds"}) {
        const ProgramRun run = runner("--frames 300 " + std::string(log) + " /dev/full");
        EXPECT_EQ(run.status, 1) << log;
        EXPECT_EQ(refusal(run), std::string(log) + " /dev/full: writing it failed");
    }
}

namespace {

// Where the hero stands after a pass (scene, room, x and y), and whether a battle holds him there.
struct HeroPlace {
    std::string place;
    bool battle = false;
};

// Every pass of a --trace file.
std::map<int, HeroPlace> hero_places(const std::string& trace)
{
    std::map<int, HeroPlace> places;
    std::ifstream in(trace);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string pass, ms, scene, room, previous, loaded, ready, x, y, hp, mp, battle;
        fields >> pass >> ms >> scene >> room >> previous >> loaded >> ready >> x >> y >> hp >> mp >> battle;
        places[std::stoi(pass)] = {"scene " + scene + " room " + room + " at " + x + "," + y, battle == "1"};
    }
    return places;
}

} // namespace

// --scene N begins with the hero a new game's story brings there: once the
// scene has loaded and its story has had its say, arrows held walk him on in
// every scene, and on in the scene a story hands him to, until a battle he
// walks into holds him.
TEST_F(RunnerArguments, EverySceneBeginsWithAHeroTheArrowsWalk)
{
    auto new_game_at = [](int pass) { return key_line(pass, pass + 4, "1") + key_line(pass + 20, pass + 24, "2"); };
    struct Case {
        int scene;
        std::string before;    // keys before the arrows
        int arrows;            // the first pass of the arrows
    } cases[] = {
        {-1, new_game_at(40), 1600},                // a Normal new game, the first dungeon's load
        {0, key_line(5500, 5504, "A"), 5600},       // the opening story; A closes the father's words
        {1, key_line(5500, 5504, "A"), 5600},
        {2, "", 30},
        {3, "", 1540},                              // the load
        {4, "", 30},
        {5, "", 30},
        {6, key_line(2450, 2454, "A"), 2500},       // the villain's story; A closes the hero's words
        {7, "", 30},
        {8, new_game_at(1300), 2900},               // the master's story to the title, a new game
        {9, "", 30},
        {10, "", 30},
    };
    const char* directions[] = {"RIGHT", "DOWN", "LEFT", "UP"};
    const int hold = 250;
    for (const Case& c : cases) {
        const std::string name = "scene " + std::to_string(c.scene);
        std::string keys = c.before;
        for (int i = 0; i < 4; ++i)
            keys += key_line(c.arrows + i * hold, c.arrows + (i + 1) * hold - 1, directions[i]);
        std::ofstream(path("walk.keys")) << keys;
        const ProgramRun run = runner("--scene " + std::to_string(c.scene) + " --keys " + path("walk.keys") +
                                      " --frames " + std::to_string(c.arrows + 4 * hold) + " --trace " +
                                      path("walk.tsv"));
        ASSERT_EQ(run.status, 0) << name << "\n" << run.err;
        std::map<int, HeroPlace> places = hero_places(path("walk.tsv"));
        EXPECT_FALSE(places[c.arrows - 1].battle) << name;
        for (int i = 0; i < 4; ++i) {
            const int first = c.arrows + i * hold, last = first + hold - 1;
            if (places[first - 1].battle)
                break;
            EXPECT_NE(places[first - 1].place, places[last].place)
                << name << ", " << directions[i] << " held from pass " << first;
        }
    }
}
