// The three story scenes played to their ends through the runner: how long
// each line shows on the run clock, where each hands over and what the next
// scene finds, Escape in every one, and missing sounds that never hold a
// story up.
#include "scene_run.h"

#include "frame/main_loop.h"
#include "platform/sprite.h"
#include "scenes/story/intro.h"
#include "scenes/story/story_kalix.h"
#include "scenes/story/story_master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const int frame_ms = 30;

// A line shown on consecutive passes; its first and last pass.
struct Span {
    int first = -1, last = -1;
    int count() const { return last - first + 1; }
};

Span span_of(const std::vector<TextLine>& text, const std::string& line)
{
    const std::vector<int> passes = passes_showing(text, line);
    Span span;
    if (passes.empty())
        return span;
    span.first = passes.front();
    span.last = passes.back();
    EXPECT_EQ(int(passes.size()), span.count()) << line << " is not shown on consecutive passes";
    return span;
}

// A timed line shows for its time, counted from the frame that starts the
// timer to the frame that finds it over, which shows it no more.
void expect_shown_for(const std::vector<TextLine>& text, const std::string& line, int ms)
{
    const Span span = span_of(text, line);
    ASSERT_GT(span.count(), 0) << line;
    EXPECT_GE(span.count() * frame_ms, ms) << line;
    EXPECT_LE(span.count() * frame_ms, ms + 2 * frame_ms) << line;
}

// ---------------------------------------------------------------------------
// The master's story

struct MasterPage {
    const char* first_line;
    int ms;
};

const MasterPage master_pages[] = {
    {"Wudane! So you have returned. Did you accomplish the task I asked of you?", 4000},
    {"I did Master. Kayun's forces is getting stronger. On my way I saw more and more", 6000},
    {"(takes a deep breath...) Rest for a while Wudane. Then you must go and find Kiyoki.", 8000},
    {"Where is Kiyoki now Master?", 3000},
    {"Last time, he was seen heading south of Pathai Village.", 4000},
    {"I will accomplish the task Master!", 4000},
};

TEST(MasterStory, SixTimedPagesThenBackToTheTitle)
{
    install_handover_probe(SCENE_TITLE);
    SceneRunOptions options;
    options.start_scene = SCENE_STORY_MASTER;
    options.frames = 2000;
    const SceneRun run = run_scene(options);
    ASSERT_GT(handover.pass, 0);

    // Between two pages, one frame shows the house without a panel.
    int previous_last = -1;
    for (const MasterPage& page : master_pages) {
        expect_shown_for(run.text, page.first_line, page.ms);
        const Span span = span_of(run.text, page.first_line);
        if (previous_last >= 0) {
            EXPECT_EQ(span.first, previous_last + 2) << page.first_line;
        }
        previous_last = span.last;
    }
    // Page 2 is cut by its breaks, typo and all.
    EXPECT_EQ(span_of(run.text, "sufferings caused by Kayun's dark forces. Cities and Villages were burned down. ")
                  .count(),
              span_of(run.text, master_pages[1].first_line).count());

    // After the last page: the frame that finds it over, Wudane's walk out
    // (41 frames), the closing card's 4 s, the exit frame, then the title.
    const int after_talk_ms = (handover.pass - previous_last) * frame_ms;
    EXPECT_GE(after_talk_ms, (1 + 41 + 1 + 1) * frame_ms + 4000);
    EXPECT_LE(after_talk_ms, (1 + 41 + 1 + 1) * frame_ms + 4000 + 2 * frame_ms);

    EXPECT_EQ(handover.scene, SCENE_TITLE);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    // No hero is placed.
    EXPECT_EQ(handover.hero_x, 10.0f);
    EXPECT_EQ(handover.hero_y, 268.0f);
    // A later visit plays the scene again from its start.
    EXPECT_EQ(story_master_loaded, 0);
    EXPECT_EQ(story_master_step, 0);
}

// ---------------------------------------------------------------------------
// The villain's story

struct ThronePage {
    const char* first_line;
    int ms;
};

const ThronePage throne_pages[] = {
    {"Call Kalix to my chamber! ", 1500},
    {"Yes Master!", 1500},
    {"Kalix remember my promise to tell you your mother's secret when I have", 5200},
    {"Yes father who is my mother?", 3200},
    {"She is actually Princess Thatchi, King Thatch's Sister.", 3200},
    {"!!!!!", 1800},
    {"Yes Kalix she is your mother.  Curse that woman! She disowned me saying", 9500},
    {"Who is my brother father?", 2500},
    {"His name is Prince Kyuru. Kalix I have a request...please find Kyuru", 7500},
    {"Yes father, I will find Kyuru for you and for myself! I'll go now father!", 5000},
    {"Yes my daughter, I know you will succeed!", 3000},
};

TEST(KalixStory, TheVillageTheThroneRoomThenTheNorthForestsRoomSeven)
{
    install_handover_probe(SCENE_NORTH_FOREST);
    SceneRunOptions options;
    options.start_scene = SCENE_STORY_KALIX;
    options.frames = 4000;
    const SceneRun run = run_scene(options);
    ASSERT_GT(handover.pass, 0);

    // The villagers cry only while they run, before the tigers come: 54 frames.
    EXPECT_EQ(span_of(run.text, "Villagers:").count(), 54);
    EXPECT_EQ(span_of(run.text, "HELP!!! SAVE YOURSELFES!!! AAAAAAAAAAA!!!!").count(), 54);

    for (const ThronePage& page : throne_pages)
        expect_shown_for(run.text, page.first_line, page.ms);
    // Kalix's pages follow one another without a gap.
    for (size_t i = 3; i < std::size(throne_pages); ++i)
        EXPECT_EQ(span_of(run.text, throne_pages[i].first_line).first,
                  span_of(run.text, throne_pages[i - 1].first_line).last + 1)
            << throne_pages[i].first_line;
    // After the last page Kalix walks out: 118 frames, then the exit frame.
    EXPECT_EQ(handover.pass - span_of(run.text, throne_pages[10].first_line).last, 118 + 2);

    EXPECT_EQ(handover.scene, SCENE_NORTH_FOREST);
    EXPECT_EQ(handover.room, 7);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    // The north forest places the hero; this scene does not.
    EXPECT_EQ(handover.hero_x, 10.0f);
    EXPECT_EQ(handover.hero_y, 268.0f);
    // A later visit starts with the pan at once.
    EXPECT_EQ(story_kalix_step, KALIX_STEP_PAN);
    EXPECT_EQ(throne_phase, 0.0f);
    EXPECT_EQ(throne_talk_page, 0.0f);
    EXPECT_EQ(story_laser_phase, 0.0f);
}

// ---------------------------------------------------------------------------
// The opening story

struct IntroLine {
    const char* text;
    int frames;
};

const IntroLine intro_lines[] = {
    {"The King is not in his Chamber!!!", 71},
    {"What!!!", 41},
    {"URAHNUM!", 29},
    {"I am calling all Dark Forces, wake up its our time to rule now!", 181},
    {"HAHAHAHAHAHAHAHA!!!!", 131},
    {"What's that!!!", 51},
    // from the 180th to the 480th frame of its step
    {"LISTEN WELL FORCES OF DARKNESS. OUR TIME HAS COME TO RULE", 301},
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(OpeningStory, StartedFromTheCommandLineItEndsInTheVillageWithAFreshRecord)
{
    const std::string folder = test_folder("cli");
    // The story hands over on pass 4989; the run ends before the village's first frame.
    const std::string command = std::string(KORVANTH_HEADLESS) + " --data " + KORVANTH_TEST_DATA +
                                " --scene 0 --frames 4990 --state --text " + folder + "/text.tsv > " + folder +
                                "/state.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string state = read_file(folder + "/state.txt");
    EXPECT_EQ(state_value(state, "current_scene"), "2");
    EXPECT_EQ(state_value(state, "current_room"), "1");
    EXPECT_EQ(state_value(state, "scene_loaded"), "0");
    EXPECT_EQ(state_value(state, "hero_x"), "10");
    EXPECT_EQ(state_value(state, "hero_y"), "268");
    EXPECT_EQ(state_value(state, "hero.story_stage"), "-5");
    EXPECT_EQ(state_value(state, "hero.next_level_exp"), "300");
    EXPECT_EQ(state_value(state, "hero.hp"), "30");
    EXPECT_EQ(state_value(state, "battle.battle_active"), "0");
    for (int slot = 0; slot < 20; ++slot) {
        const std::string name = "hero.key_items[" + std::to_string(slot) + "]";
        // The bag (slot 13) and the kingdom map (slot 14) only.
        EXPECT_EQ(state_value(state, name), slot == 12 || slot == 13 ? "1" : "0") << name;
    }

    const std::vector<TextLine> text = read_text_log(folder + "/text.tsv");
    for (const IntroLine& expected : intro_lines)
        EXPECT_EQ(span_of(text, expected.text).count(), expected.frames) << expected.text;
}

TEST(OpeningStory, HandsOverWithTheMapWhereTheVillainsStoryBeginsIts)
{
    install_handover_probe(SCENE_VILLAGE);
    SceneRunOptions options;
    options.start_scene = SCENE_INTRO;
    options.frames = 5200;
    run_scene(options);
    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.scene, SCENE_VILLAGE);
    EXPECT_EQ(handover.room, 1);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_EQ(state_value(handover.state, "hero.key_items[12]"), "1");
    EXPECT_EQ(intro_map_sprite.x, -180.0f);
    EXPECT_EQ(intro_map_sprite.y, -613.0f);
    EXPECT_EQ(intro_map_width, 2007.0f);
    EXPECT_EQ(intro_map_height, 1502.0f);
    // Everything counted starts again at 0 for a later visit.
    EXPECT_EQ(intro_step, 0);
    EXPECT_EQ(intro_card_counter, 0);
    EXPECT_EQ(intro_kayun_phase, 0);
    EXPECT_EQ(intro_circle_sprite.y, -50.0f);
}

// ---------------------------------------------------------------------------
// Every story scene

struct StoryCase {
    const char* name;
    int scene;
    int next_scene;
    int frames;              // enough for the whole story
    const BitmapImage* image;    // one of its pictures, made at its load
};

std::ostream& operator<<(std::ostream& out, const StoryCase& story)
{
    return out << story.name;
}

const StoryCase story_cases[] = {
    {"Opening", SCENE_INTRO, SCENE_VILLAGE, 5200, &intro_ice_image},
    {"Villain", SCENE_STORY_KALIX, SCENE_NORTH_FOREST, 3000, &ice_magic_image},
    {"Master", SCENE_STORY_MASTER, SCENE_TITLE, 1500, &master_house_image},
};

class EveryStory : public ::testing::TestWithParam<StoryCase> {};

// Quitting inside a story frees its pictures with everything else.
TEST_P(EveryStory, EscapeEndsTheProgramStopsEverySoundAndLeavesNothingMade)
{
    SceneRunOptions options;
    options.start_scene = GetParam().scene;
    options.keys = "60 60 ESCAPE\n";
    const SceneRun run = run_scene(options);
    EXPECT_EQ(run.result.exit_code, 0);
    // Seen on pass 60, the destroy taken on 61, the quit on 62.
    EXPECT_EQ(run.result.passes, 62);
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(GetParam().image->pixels, nullptr);
    std::vector<int> stopped_at_60;
    for (const SoundLine& line : run.sounds)
        if (line.op == "stop" && line.pass == 60)
            stopped_at_60.push_back(line.slot);
    for (const SoundLine& line : run.sounds)
        if (line.op == "play" && line.pass <= 60) {
            EXPECT_NE(std::find(stopped_at_60.begin(), stopped_at_60.end(), line.slot), stopped_at_60.end())
                << line.file;
        }
}

TEST_P(EveryStory, MissingSoundsNeverHoldItUp)
{
    install_handover_probe(GetParam().next_scene);
    SceneRunOptions options;
    options.start_scene = GetParam().scene;
    options.frames = GetParam().frames;
    options.data_folder = data_without_sounds();
    run_scene(options);
    EXPECT_GT(handover.pass, 0);
    EXPECT_EQ(handover.scene, GetParam().next_scene);
    EXPECT_EQ(sprite_live_blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Story, EveryStory, ::testing::ValuesIn(story_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
