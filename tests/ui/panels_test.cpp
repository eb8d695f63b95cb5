// The text panels as the runner's text log sees them: which lines are drawn,
// where, in which colour.
#include "ui/panels.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "support/runner_logs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Holds the panel call that draw() sets; panel_scene calls it on each frame of the run, so it must
// be set before runner_run starts.
std::function<void()> panel_call;

// Goes into the scene table in place of the city scene. It reads the keyboard, calls the panel,
// then ends the frame, so the frame's text log holds only what the panel under test drew.
void panel_scene()
{
    keyboard_read();
    panel_call();
    frame_end();
}

// Draws the panel on one frame and gives back the lines it drew.
std::vector<TextLine> draw(std::function<void()> call)
{
    // The call is moved into the global before the table entry is patched, because panel_scene
    // reads it on the run's one frame.
    panel_call = std::move(call);
    // The table is indexed from SCENE_FIRST. start_scene below names the same scene, so the run
    // enters panel_scene on its first frame.
    scene_table[SCENE_CITY - SCENE_FIRST] = panel_scene;
    RunnerOptions options;
    // With one frame the log holds one frame's lines, in drawing order, which is the order the
    // tests index them by.
    options.frames = 1;
    options.start_scene = SCENE_CITY;
    // Tests run side by side: one log per process.
    options.text_file = testing::TempDir() + "panel_text_" + std::to_string(getpid()) + ".tsv";
    // runner_run reports a failure only through this string. The log is still read afterwards, so
    // a failed run shows up as a mismatch in the lines too.
    std::string error;
    runner_run(options, &error);
    EXPECT_EQ(error, "");
    std::vector<TextLine> lines = read_text_log(options.text_file);
    // The log is removed once read, so the next draw in the same process starts from an empty
    // file.
    std::remove(options.text_file.c_str());
    return lines;
}

// A message whose character i is a letter that names its position.
std::string counted(int n)
{
    // Character i is 'a' + i % 26. For example, counted(28) is the alphabet followed by "ab". A
    // substring taken at the wrong offset therefore compares unequal unless the offset is off by a
    // multiple of 26.
    std::string text;
    for (int i = 0; i < n; ++i)
        text += char('a' + i % 26);
    return text;
}

// The message lines: everything below the speaker at y 360.
std::vector<TextLine> below(const std::vector<TextLine>& lines, int y)
{
    // Keeps only lines strictly below y. Passing 360 drops the speaker at 360 and the hint at 345,
    // leaving the message lines from 375 down.
    std::vector<TextLine> out;
    for (const TextLine& line : lines)
        if (line.y > y)
            out.push_back(line);
    return out;
}

} // namespace

// The log order is speaker, hint, message. A 70-character message stays on one line at x 50, 15
// below the speaker.
TEST(PanelMessage, SpeakerHintAndAShortMessage)
{
    const std::string message = counted(70);
    auto lines = draw([&] { panel_message(message.c_str(), "Kalix:", "A: Close Dialogue", &dialogue_box_image); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Kalix:");
    EXPECT_EQ(lines[0].y, 360);
    EXPECT_EQ(lines[0].colour, "00FF00");
    EXPECT_EQ(lines[1].text, "A: Close Dialogue");
    EXPECT_EQ(lines[1].y, 345);
    EXPECT_EQ(lines[1].colour, "00FFFF");
    EXPECT_EQ(lines[2].text, message);
    EXPECT_EQ(lines[2].x, 50);
    EXPECT_EQ(lines[2].y, 375);
}

struct SliceCase {
    int length;
    // Pairs are inclusive. {91, 99} means characters 91 through 99, which is nine characters.
    std::vector<std::pair<int, int>> slices;   // first and last character of each line
};

// Google Test prints the parameter through this in failure messages, showing only its length
// instead of the raw bytes.
void PrintTo(const SliceCase& c, std::ostream* out)
{
    *out << c.length << " characters";
}

class PanelMessageSlices : public testing::TestWithParam<SliceCase> {};

// Line k is expected at y 375 + 15k. The empty speaker and hint cannot disturb the count, because
// below() discards everything at y 360 and above.
TEST_P(PanelMessageSlices, CutEveryNinetyOneCharacters)
{
    const SliceCase& c = GetParam();
    const std::string message = counted(c.length);
    auto lines = below(draw([&] { panel_message(message.c_str(), "", "", &dialogue_box_image); }), 360);
    ASSERT_EQ(lines.size(), c.slices.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const auto& slice = c.slices[k];
        EXPECT_EQ(lines[k].text, message.substr(size_t(slice.first), size_t(slice.second - slice.first + 1)));
        EXPECT_EQ(lines[k].y, 375 + 15 * int(k));
        EXPECT_EQ(lines[k].colour, "00FF00");
    }
}

// 71 and 90 characters stay on one line. 100 splits at 0..90 and 91..99. 455 is 5 × 91 and fills
// five lines exactly. At 500 only five lines appear, and characters 455..499 are not drawn. The
// name generator builds names from the length, so each length may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PanelMessageSlices,
    testing::Values(SliceCase{71, {{0, 70}}}, SliceCase{90, {{0, 89}}}, SliceCase{100, {{0, 90}, {91, 99}}},
                    SliceCase{181, {{0, 90}, {91, 180}}},
                    SliceCase{455, {{0, 90}, {91, 181}, {182, 272}, {273, 363}, {364, 454}}},
                    SliceCase{500, {{0, 90}, {91, 181}, {182, 272}, {273, 363}, {364, 454}}}),
    [](const testing::TestParamInfo<SliceCase>& info) { return "length_" + std::to_string(info.param.length); });

// dialogue_box_image has nothing loaded in this process, yet all three texts are still logged,
// with the message third.
TEST(PanelMessage, DrawsItsPictureKeyed)
{
    // Without a loaded picture the texts still come.
    auto lines = draw([] { panel_message("Obtained Dark Wood!", "", "", &dialogue_box_image); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "Obtained Dark Wood!");
}

struct DialogueCase {
    int length;
    // The five break positions handed to panel_dialogue, in argument order.
    int breaks[5];
    std::vector<std::pair<int, int>> lines;   // first and last character; first > last: empty
};

void PrintTo(const DialogueCase& c, std::ostream* out)
{
    *out << c.length << " characters, first break " << c.breaks[0];
}

class PanelDialogueLines : public testing::TestWithParam<DialogueCase> {};

// Message line k, counting from 1, is expected at y 359 + 15k and x 50. The speaker and hint come
// first, at the y values passed in.
TEST_P(PanelDialogueLines, EndAtTheBreaksAsManyAsTheLengthAllows)
{
    const DialogueCase& c = GetParam();
    const std::string message = counted(c.length);
    // Zeroed so that the check afterwards shows panel_dialogue moved the panel to the y it was
    // given.
    Sprite panel = {};
    auto lines = draw([&] {
        panel_dialogue(message.c_str(), "Kiyoki :", "a: Close Dialogue", &panel, 270.0f, 359.0f, 344.0f,
                       c.breaks[0], c.breaks[1], c.breaks[2], c.breaks[3], c.breaks[4]);
    });
    EXPECT_FLOAT_EQ(panel.y, 270.0f);
    ASSERT_EQ(lines.size(), 2 + c.lines.size());
    EXPECT_EQ(lines[0].y, 359);
    EXPECT_EQ(lines[1].y, 344);
    EXPECT_EQ(lines[1].colour, "00FFFF");
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const auto& range = c.lines[k];
        const std::string expected =
            range.first > range.second ? "" : message.substr(size_t(range.first), size_t(range.second - range.first + 1));
        EXPECT_EQ(lines[2 + k].text, expected) << "line " << k + 1;
        EXPECT_EQ(lines[2 + k].y, 359 + 15 * int(k + 1));
        EXPECT_EQ(lines[2 + k].x, 50);
    }
}

// Traced expectations. 154 characters with breaks 82 and 158 give 0..82, then 83..153, ending at
// the message's end. A first break of -5 makes an empty first line, and the second line starts
// over at 0. A second break of 50, below the first break of 100, makes an empty second line, and
// the third line runs 51..150.
INSTANTIATE_TEST_SUITE_P(
    Breaks, PanelDialogueLines,
    testing::Values(
        DialogueCase{70, {10, 20, 30, 40, 50}, {{0, 69}}},                  // short: breaks unused
        DialogueCase{73, {73, 100, 200, 300, 400}, {{0, 72}}},              // a break past the end
        DialogueCase{154, {82, 158, 222, 291, 362}, {{0, 82}, {83, 153}}},
        DialogueCase{150, {70, 141, 200, 250, 300}, {{0, 70}, {71, 141}}},  // 142-149 lost
        DialogueCase{400, {-5, 120, 250, 330, 399}, {{1, 0}, {0, 120}, {121, 250}, {251, 330}, {331, 399}}},
        DialogueCase{200, {100, 50, 150, 190, 199}, {{0, 100}, {101, 50}, {51, 150}}}),
    [](const testing::TestParamInfo<DialogueCase>& info) {
        // The index makes each name unique even when two cases share a length.
        return "length_" + std::to_string(info.param.length) + "_case_" + std::to_string(info.index);
    });

// With breaks at 1500 and 1999, the first line would span 0..1500 and the second 1501..1999. Each
// is cut to 499 characters, and the breaks past the end give empty lines. The panel y of -52 is
// accepted, and the first message line sits 15 below the speaker's 35.
TEST(PanelDialogue, LongLinesAreCutToTheBuffer)
{
    const std::string message = counted(2000);
    Sprite panel = {};
    auto lines = draw([&] {
        panel_dialogue(message.c_str(), "", "", &panel, -52.0f, 35.0f, 20.0f, 1500, 1999, 2000, 2001, 2002);
    });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2].text, message.substr(0, 499));
    EXPECT_EQ(lines[3].text, message.substr(1501, 499));
    EXPECT_EQ(lines[4].text, "");
    EXPECT_EQ(lines[2].y, 50);
}

TEST(PanelShopList, FifteenLinesAndTheGoldInYellow)
{
    // Only two entries are set; the rest of the array is zero. The expected count of three lines
    // shows that the null entries draw nothing.
    const char* items[PANEL_SHOP_LINES] = {"1. Buy Items", "2. Sell Items"};
    Sprite panel = {};
    // The last argument, 1234.9, is drawn as "Gold : 1234", cut rather than rounded. The gold
    // line's y of 235 is the panel's 40 plus the 195 passed before it.
    auto lines = draw([&] { panel_shop_list(items, &panel, 100.5f, 40.0f, 300.0f, 280.0f, 195.0f, 1234.9f); });
    EXPECT_FLOAT_EQ(panel.x, 100.5f);
    EXPECT_FLOAT_EQ(panel.y, 40.0f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "1. Buy Items");
    EXPECT_EQ(lines[0].x, 130);
    // Item lines start at the panel's y + 35 and step by 15.
    EXPECT_EQ(lines[0].y, 75);
    EXPECT_EQ(lines[1].y, 90);
    EXPECT_EQ(lines[0].colour, "00FF00");
    EXPECT_EQ(lines[2].text, "Gold : 1234");
    EXPECT_EQ(lines[2].y, 235);
    EXPECT_EQ(lines[2].colour, "00FFFF");
}

TEST(PanelShopList, EveryLineHasItsPlace)
{
    // All strings are pushed before any c_str() is taken below, so no later growth of the vector
    // can move the characters the pointers refer to.
    std::vector<std::string> texts;
    const char* items[PANEL_SHOP_LINES];
    for (int k = 0; k < PANEL_SHOP_LINES; ++k)
        texts.push_back("line " + std::to_string(k + 1));
    for (int k = 0; k < PANEL_SHOP_LINES; ++k)
        items[k] = texts[size_t(k)].c_str();
    Sprite panel = {};
    auto lines = draw([&] { panel_shop_list(items, &panel, 0.0f, 0.0f, 320.0f, 320.0f, 80.0f, 0.0f); });
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[14].text, "line 15");
    // The fifteenth line sits at 0 + 35 + 14 × 15 = 245. The gold line comes last, at the 80
    // passed for it.
    EXPECT_EQ(lines[14].y, 245);
    EXPECT_EQ(lines[15].y, 80);
}
