// The title played with keys: the one-second logo that ignores every key but
// Escape (the game ends as the logo ends), the difficulty menu, and the new
// game that hands the preset hero to the first dungeon with nothing of an
// earlier game left in him.
#include "scene_run.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "scenes/story/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

const char caption_text[] = "Press 1 to begin a New Game        Press ESC to Quit";

// The title as a program finds it when it starts: a test that runs the
// game twice puts it back before the second run.
void title_as_at_program_start()
{
    current_scene = SCENE_TITLE;
    current_room = 1;
    scene_loaded = 0;
    room_ready = 0;
    title_step = TITLE_STEP_LOGO;
    title_logo_timer = StoryTimer{};
    difficulty_menu_open = 0;
}

// The first pass of the title proper (the first with the caption).
int first_title_pass()
{
    SceneRunOptions options;
    options.frames = 80;
    const SceneRun run = run_scene(options);
    title_as_at_program_start();
    const std::vector<int> passes = passes_showing(run.text, caption_text);
    return passes.empty() ? -1 : passes.front();
}

std::string keys_at(int pass, const char* keys)
{
    return key_line(pass, pass, keys);
}

struct MenuLine {
    int x, y;
    const char* text;
};

constexpr MenuLine menu_lines[] = {
    {220, 40, "DIFFICULTY LEVEL"},
    {220, 65, "1. Easy"},
    {220, 85, "2. Normal"},
    {220, 105, "3. Close this Menu"},
};

TEST(Title, LogoIgnoresKeysForASecondThenTheMenuStartsANormalGame)
{
    const int title = first_title_pass();
    // 1000 ms of 30 ms frames, then the flash frame.
    ASSERT_GE(title, 34);
    ASSERT_LE(title, 36);

    install_handover_probe(SCENE_FIRST_DUNGEON);
    SceneRunOptions options;
    options.keys = "0 " + std::to_string(title - 1) + " 1,2\n" + keys_at(title + 2, "1") +
                   keys_at(title + 5, "2");
    const SceneRun run = run_scene(options);

    // Neither 1 nor 2 did anything during the logo.
    ASSERT_EQ(handover.pass, title + 6);
    for (const TextLine& line : run.text)
        EXPECT_GE(line.pass, title) << line.text;

    // The menu shows from the frame after the 1, each line green in its place.
    for (const MenuLine& expected : menu_lines) {
        EXPECT_EQ(passes_showing(run.text, expected.text), (std::vector<int>{title + 3, title + 4, title + 5}))
            << expected.text;
        bool found = false;
        for (const TextLine& line : run.text)
            if (line.pass == title + 3 && line.text == expected.text) {
                found = true;
                EXPECT_EQ(line.x, expected.x) << expected.text;
                EXPECT_EQ(line.y, expected.y) << expected.text;
                EXPECT_EQ(line.colour, "00FF00") << expected.text;
            }
        EXPECT_TRUE(found) << expected.text;
    }

    EXPECT_EQ(handover.scene, SCENE_FIRST_DUNGEON);
    EXPECT_EQ(handover.room, 1);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_EQ(handover.hero_x, 180.0f);
    EXPECT_EQ(handover.hero_y, 250.0f);

    const std::pair<const char*, const char*> preset[] = {
        {"hero.hp", "100"},          {"hero.hp_max", "100"},        {"hero.mp", "15"},
        {"hero.mp_max", "15"},       {"hero.strength", "7"},        {"hero.defense", "5"},
        {"hero.magic", "8"},         {"hero.magic_defense", "5"},   {"hero.speed", "6"},
        {"hero.battle_speed", "6"},  {"hero.level", "1"},           {"hero.exp", "200"},
        {"hero.gold", "1000"},       {"hero.next_level_exp", "300"}, {"hero.story_stage", "1"},
        {"hero.pouch[0]", "2"},      {"hero.pouch[1]", "1"},        {"hero.pouch[2]", "3"},
        {"hero.pouch[3]", "1"},      {"hero.pouch[4]", "2"},        {"hero.pouch[5]", "0"},
        {"hero.armour", "3"},        {"hero.weapon", "3"},          {"hero.skill_learned[2]", "1"},
        {"hero.thunder_learned", "1"}, {"hero.thunder_uses", "205"}, {"hero.key_items[0]", "1"},
        {"hero.key_items[12]", "1"}, {"hero.key_items[13]", "1"},   {"hero.difficulty_easy", "0"},
        {"hero.hero_poisoned", "0"},
    };
    for (const auto& field : preset)
        EXPECT_EQ(state_value(handover.state, field.first), field.second) << field.first;
}

struct DifficultyCase {
    const char* name;
    const char* second_key;    // pressed once 1 has been let go after opening the menu
    const char* easy;
};

std::ostream& operator<<(std::ostream& out, const DifficultyCase& difficulty)
{
    return out << difficulty.name;
}

class TitleDifficulty : public ::testing::TestWithParam<DifficultyCase> {};

// A second press of 1 takes the menu's own 1: Easy.
TEST_P(TitleDifficulty, SetsTheFlagAndTheSameHitAndMagicPoints)
{
    const int title = first_title_pass();
    install_handover_probe(SCENE_FIRST_DUNGEON);
    SceneRunOptions options;
    options.keys = keys_at(title, "1") + keys_at(title + 2, GetParam().second_key);
    run_scene(options);
    ASSERT_EQ(handover.pass, title + 3);
    EXPECT_EQ(state_value(handover.state, "hero.difficulty_easy"), GetParam().easy);
    EXPECT_EQ(state_value(handover.state, "hero.hp"), "100");
    EXPECT_EQ(state_value(handover.state, "hero.hp_max"), "100");
    EXPECT_EQ(state_value(handover.state, "hero.mp"), "15");
    EXPECT_EQ(state_value(handover.state, "hero.mp_max"), "15");
}

INSTANTIATE_TEST_SUITE_P(Title, TitleDifficulty,
                         ::testing::Values(DifficultyCase{"Easy", "1", "1"}, DifficultyCase{"Normal", "2", "0"},
                                           DifficultyCase{"EasyBeforeNormal", "1,2", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first dungeon as a test sees it: the first game wears the Aura Blades,
// is poisoned, levels up and dies back to the title; the second game starts.
std::string first_game_state;
std::string second_game_state;
int dungeon_visits;

void dungeon_game_over()
{
    if (++dungeon_visits == 1) {
        first_game_state = runner_state_text(headless_pass());
        hero_state.weapon = WEAPON_AURA_BLADES;
        hero_apply_equipment(&hero_state);
        EXPECT_EQ(hero_state.hp_max, 150.0f);
        hero_state.hero_poisoned = 1;
        hero_state.level = 9;
        hero_state.next_level_exp = 1944;
        hero_state.key_items[KEY_HELD_STONE] = 1;
        hero_state.puzzle_flags[5] = 1;
        current_scene = SCENE_TITLE;
        return;
    }
    if (dungeon_visits == 2) {
        second_game_state = runner_state_text(headless_pass());
        host_post_message(WM_DESTROY, 0, 0);
    }
}

// The hero.* lines of a state.
std::string hero_lines(const std::string& state)
{
    std::istringstream in(state);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("hero.", 0) == 0)
            out += line + "\n";
    return out;
}

TEST(Title, ANewGameAfterAnotherStartsExactlyAsTheFirst)
{
    scene_table[SCENE_FIRST_DUNGEON - SCENE_FIRST] = dungeon_game_over;
    SceneRunOptions options;
    // 1 every third pass and 2 on the pass after it: the menu opens, then Normal.
    options.keys = key_taps("1", 0, 3, 200) + key_taps("2", 1, 3, 200);
    options.frames = 201;
    run_scene(options);
    ASSERT_GE(dungeon_visits, 2);
    // The title's pictures, made twice, are freed twice.
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(state_value(second_game_state, "hero.hp_max"), "100");
    EXPECT_EQ(state_value(second_game_state, "hero.hp"), "100");
    EXPECT_EQ(state_value(second_game_state, "hero.hero_poisoned"), "0");
    EXPECT_EQ(state_value(second_game_state, "hero.weapon"), "3");
    EXPECT_EQ(state_value(second_game_state, "hero.equip_hp_bonus"), "0");
    EXPECT_EQ(hero_lines(second_game_state), hero_lines(first_game_state));
}

// One press opens the menu, however long 1 is held: the menu's own 1 waits
// for a press of its own.
TEST(Title, OneHeldOpensTheMenuAndStaysOnItThenTwoStartsANormalGame)
{
    const int title = first_title_pass();
    install_handover_probe(SCENE_FIRST_DUNGEON);
    SceneRunOptions options;
    options.keys = key_line(title, title + 4, "1") + keys_at(title + 200, "2");
    const SceneRun run = run_scene(options);
    ASSERT_EQ(handover.pass, title + 201);
    EXPECT_EQ(passes_showing(run.text, "DIFFICULTY LEVEL").size(), 200u);
    EXPECT_EQ(state_value(handover.state, "hero.difficulty_easy"), "0");
}

TEST(Title, ThreeClosesTheMenuAndTwoOrThreeDoNothingWhileItIsClosed)
{
    const int title = first_title_pass();
    install_handover_probe(SCENE_FIRST_DUNGEON);
    SceneRunOptions options;
    options.keys = keys_at(title + 1, "2") + keys_at(title + 2, "3") + keys_at(title + 4, "1") +
                   keys_at(title + 7, "3") + keys_at(title + 9, "2") + keys_at(title + 10, "3");
    options.frames = title + 14;
    const SceneRun run = run_scene(options);
    EXPECT_EQ(handover.pass, -1);
    EXPECT_EQ(run.result.passes, title + 14);
    EXPECT_EQ(state_value(run.result.state, "current_scene"), "-1");
    EXPECT_EQ(passes_showing(run.text, "DIFFICULTY LEVEL"), (std::vector<int>{title + 5, title + 6, title + 7}));
}

struct LogoEscapeCase {
    const char* name;
    const char* keys;
    bool quits;
};

std::ostream& operator<<(std::ostream& out, const LogoEscapeCase& escape)
{
    return out << escape.name;
}

class TitleLogoEscape : public ::testing::TestWithParam<LogoEscapeCase> {};

// Escape pressed while the logo shows, however briefly, is seen by the title's
// first frame, which is still drawn whole: its message is taken on the next
// pass and the quit on the one after. Without Escape the title goes on.
TEST_P(TitleLogoEscape, QuitsAsTheLogoEnds)
{
    const LogoEscapeCase& c = GetParam();
    const int title = first_title_pass();
    ASSERT_GT(title, 34) << "the keys are let go before the logo ends";
    SceneRunOptions options;
    options.keys = c.keys;
    options.frames = title + 20;
    const SceneRun run = run_scene(options);
    title_as_at_program_start();
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.result.passes, c.quits ? title + 2 : title + 20);
    EXPECT_EQ(state_value(run.result.state, "pass"), std::to_string(run.result.passes));
    const std::vector<int> captions = passes_showing(run.text, caption_text);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), title);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleLogoEscape,
                         ::testing::Values(LogoEscapeCase{"TappedForOnePass", "11 11 ESCAPE\n", true},
                                           LogoEscapeCase{"HeldThroughTheLogo", "0 34 ESCAPE\n", true},
                                           LogoEscapeCase{"TappedTwice", "5 5 ESCAPE\n20 20 ESCAPE\n", true},
                                           LogoEscapeCase{"OtherKeysOnly", "11 11 1\n0 34 2\n", false},
                                           LogoEscapeCase{"NoKeys", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seen on one pass (menu open or not), taken on the next, the quit on the one after.
TEST(Title, EscapeOnTheTitleQuitsTwoPassesLater)
{
    const int title = first_title_pass();
    SceneRunOptions options;
    options.keys = keys_at(title, "1") + keys_at(title + 3, "ESCAPE");
    options.frames = title + 20;
    const SceneRun run = run_scene(options);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.result.passes, title + 5);
    // Nothing the title made outlives the program's end.
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(title_backdrop_image.pixels, nullptr);
    // The frame in which Escape is seen is still drawn whole.
    const std::vector<int> captions = passes_showing(run.text, caption_text);
    EXPECT_NE(std::find(captions.begin(), captions.end(), title + 3), captions.end());
}

TEST(Title, TheMusicStartsAgainWhenItEnds)
{
    SceneRunOptions options;
    options.frames = 300;
    const SceneRun run = run_scene(options);
    std::vector<int> plays;
    for (const SoundLine& line : run.sounds)
        if (line.op == "play" && line.file == "menu.wav")
            plays.push_back(line.pass);
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ(plays[0], 0);
    // The placeholder "menu.wav" lasts 4 s: it is found over on the next frame.
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE((plays[i] - plays[i - 1]) * 30, 4000 - 30);
        EXPECT_LE((plays[i] - plays[i - 1]) * 30, 4000 + 60);
    }
}

} // namespace
