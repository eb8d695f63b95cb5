// Start-up and shutdown as the program runs them: every shared picture loaded
// as often as its objects need it and in their order, frames cut from the
// right cells, the hero's two Sprites with their rows, the new hero record, a
// black first present, nothing left behind at the end, and Escape pressed
// while it loads ending the game before its first frame.
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every picture name the build observer reports, in the order reported; the tests compare it whole
// against expected_loads.
std::vector<std::string> loads;

// Installed as build_picture_observer, so it is called with each picture's name as that picture is
// read.
void record_load(const char* picture)
{
    loads.push_back(picture);
}

// In the order start-up makes its objects: one load per object, and the
// hero's first two groups each read SKELSP0 and SKELSP1 again.
std::vector<std::string> expected_loads()
{
    // The shared images and the particle Sprites come first. Blue_Particle is read twice and
    // Items_Particles three times, once per Sprite cut from them. That is 15 entries.
    std::vector<std::string> list = {
        "window.bmp", "black.bmp", "Status.bmp", "Status_small.bmp", "loading.bmp", "flash.bmp",
        "battle.bmp", "window2.bmp", "battle_done.bmp", "./Particles/chestandstuff.bmp",
        "./Particles/Blue_Particle.bmp", "./Particles/Blue_Particle.bmp",
        "./Particles/Items_Particles.bmp", "./Particles/Items_Particles.bmp", "./Particles/Items_Particles.bmp",
    };
    // Ten reads of guis.bmp, one per Sprite cut from it, bring the count to 25; window2.bmp and
    // six faces.bmp make it 32.
    for (int i = 0; i < 10; ++i)
        list.push_back("guis.bmp");
    list.push_back("window2.bmp");
    for (int i = 0; i < 6; ++i)
        list.push_back("./Npcs/faces.bmp");
    // The hero in battle reads 20 pictures, entries 33 to 52.
    for (const char* battle : {"Skelsp2.bmp", "Skelsp3.bmp", "Skelsp4.bmp", "Skelsp5.bmp", "Skelsp6.bmp",
                               "Skelsp7.bmp", "Skelsp8.bmp", "Skelsp2a.bmp", "Skelsp3a.bmp", "Skelsp4a.bmp",
                               "Skelsp5a.bmp", "Skelsp6a.bmp", "Skelsp7a.bmp", "Skelsp8a.bmp", "painlr.bmp",
                               "Skelsp9.bmp", "hero_throw1.bmp", "hero_throw2.bmp", "hero_throw3.bmp",
                               "./fast_strike.bmp"})
        list.push_back(battle);
    // The hero on the field reads 7 more, entries 53 to 59. The escape cases below count on these
    // positions.
    for (const char* field : {"./SKELSP0.BMP", "./SKELSP0.BMP", "./SKELSP1.BMP", "./SKELSP1.BMP", "./SKELSP2.BMP",
                              "./run1.bmp", "./shut_kiyo.bmp"})
        list.push_back(field);
    return list;
}

// frames 0 runs only start-up and shutdown. Any error the runner reports fails the calling test.
RunnerResult run_frames(int frames)
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = frames;
    std::string error;
    RunnerResult result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    return result;
}

// A row list ends at SPRITE_ROW_END. A null row gives an empty vector, so an unbuilt row compares
// as {}.
std::vector<int> row_of(const Sprite& sprite, int row)
{
    std::vector<int> frames;
    if (const int32_t* list = sprite.rows[row])
        for (int i = 0; list[i] != SPRITE_ROW_END; ++i)
            frames.push_back(list[i]);
    return frames;
}

// A probe in the title's slot: the first pass looks at what start-up left.
void (*inspect)();
// Hands test_hooks_clear_at_end a lambda that sets inspect to null; the bool keeps the call at
// static initialisation, before any test runs.
const bool inspect_cleared = test_hooks_clear_at_end([] { inspect = nullptr; });

// Takes the title scene's slot. The probe runs once on the first pass and is then nulled, so a
// test finding inspect null knows it ran. WM_DESTROY ends the run after that pass.
void probe_title()
{
    if (inspect) {
        inspect();
        inspect = nullptr;
    }
    host_post_message(WM_DESTROY, 0, 0);
}

// The six images start-up loads itself, which must all be freed again by shutdown.
BitmapImage* const shared_images[] = {&dialogue_box_image, &black_overlay, &status_image,
                                      &status_small_image, &loading_image, &flash_image};

TEST(StartUp, LoadsEachSharedPictureForItsObjectsOnlyAndShutdownFreesEverything)
{
    // The observer is removed right after the run so later runs are not recorded.
    build_picture_observer = record_load;
    run_frames(0);
    build_picture_observer = nullptr;
    // Exact equality: each picture is read as many times as listed and in that order.
    EXPECT_EQ(loads, expected_loads());

    // Every frame surface and row list, every image, the links; the sound
    // and the display are their own modules' to check.
    EXPECT_EQ(sprite_live_blocks(), 0);
    // No shared image keeps its pixels after shutdown.
    for (BitmapImage* image : shared_images)
        EXPECT_EQ(image->pixels, nullptr);
    EXPECT_EQ(hero_state.field_sprite, nullptr);
    EXPECT_EQ(hero_state.battle_sprite, nullptr);
    EXPECT_EQ(shared_bitmap_file.pixels, nullptr);
}

TEST(StartUp, NoSceneLoadsASharedPictureAgain)
{
    build_picture_observer = record_load;
    run_frames(120);
    build_picture_observer = nullptr;
    const std::vector<std::string> expected = expected_loads();
    // The first expected.size() entries are start-up's own; only those after them come from
    // scenes.
    ASSERT_GE(loads.size(), expected.size());
    // A scene's read of any start-up picture fails here.
    for (size_t i = expected.size(); i < loads.size(); ++i)
        for (const std::string& shared : expected)
            EXPECT_NE(loads[i], shared);
}

TEST(StartUp, TheHeroSpritesRowsAndRecord)
{
    // Runs on the first title pass, before any scene code has moved or changed the Sprites.
    inspect = [] {
        EXPECT_EQ(hero_sprite.x, 10.0f);
        EXPECT_EQ(hero_sprite.y, 268.0f);
        EXPECT_EQ(hero_sprite.animation, 1);
        EXPECT_EQ(hero_sprite.ticks_per_step, 4);
        EXPECT_EQ(hero_sprite.vx, 2.0f);
        EXPECT_EQ(hero_sprite.vy, 2.0f);
        EXPECT_EQ(hero_sprite.game_floats[1], 0.5f);
        EXPECT_EQ(hero_sprite.frame_count, 38);
        // Both bits must be set; other attribute bits are not checked.
        EXPECT_EQ(hero_sprite.attributes & (SPRITE_SEQUENCE | SPRITE_VISIBLE), SPRITE_SEQUENCE | SPRITE_VISIBLE);
        EXPECT_EQ(row_of(hero_sprite, 1), (std::vector<int>{6, 7, 8, 9, 8, 7}));
        EXPECT_EQ(row_of(hero_sprite, 4), (std::vector<int>{30}));
        EXPECT_EQ(row_of(hero_sprite, 5), (std::vector<int>{2, 27, 3, 28}));
        EXPECT_EQ(row_of(hero_sprite, 10),
                  (std::vector<int>{15, 15, 15, 15, 15, 15, 35, 35, 15, 15, 15, 15, 15, 15, 15, 15, 15}));
        // Row 12 is not built.
        EXPECT_EQ(hero_sprite.rows[12], nullptr);

        EXPECT_EQ(hero_battle_sprite.x, 0.0f);
        EXPECT_EQ(hero_battle_sprite.y, 0.0f);
        EXPECT_EQ(hero_battle_sprite.animation, 9);
        EXPECT_EQ(hero_battle_sprite.ticks_per_step, 3);
        EXPECT_EQ(hero_battle_sprite.frame_count, 52);
        EXPECT_EQ(row_of(hero_battle_sprite, 14), (std::vector<int>{34, 33, 0, 1, 2, 3}));
        EXPECT_EQ(row_of(hero_battle_sprite, 1),
                  (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7}));
        EXPECT_EQ(row_of(hero_battle_sprite, 17), (std::vector<int>{10, 9, 8, 8, 4, 4, 5, 6, 6}));
        // Rows 18 and 19 of the battle Sprite are left null.
        EXPECT_EQ(hero_battle_sprite.rows[18], nullptr);
        EXPECT_EQ(hero_battle_sprite.rows[19], nullptr);

        EXPECT_EQ(save_icon_sprite.game_ints[0], 20);
        EXPECT_EQ(save_icon_sprite.game_ints[1], 20);
        EXPECT_EQ(row_of(skill_particle_sprite_2, 0), (std::vector<int>{0, 1, 2, 3, 3, 0, 0, 0}));
        EXPECT_EQ(item_particle_sprite_3.ticks_per_step, 4);
        EXPECT_EQ(hp_segment_sprite.attributes & SPRITE_CYCLE, SPRITE_CYCLE);
        EXPECT_EQ(dialogue_box_image.x, 0);
        EXPECT_EQ(dialogue_box_image.y, 270);

        // start-up's new hero record, linked to the two Sprites; no battle; the small bag
        EXPECT_EQ(hero_state.field_sprite, &hero_sprite);
        EXPECT_EQ(hero_state.battle_sprite, &hero_battle_sprite);
        EXPECT_EQ(hero_state.hp, 30.0f);
        EXPECT_EQ(hero_state.mp, 5.0f);
        EXPECT_EQ(hero_state.strength, 5.0f);
        EXPECT_EQ(hero_state.magic, 6.0f);
        EXPECT_EQ(hero_state.next_level_exp, 300);
        EXPECT_EQ(hero_state.key_items[KEY_BAG_LEVEL], 1);
        EXPECT_EQ(battle_record.battle_active, 0);
        EXPECT_EQ(battle_record.battle_turn, 0);

        // Only the black screen has been shown.
        EXPECT_EQ(headless_present_count(), 1);
        const uint16_t* frame = headless_frame();
        ASSERT_NE(frame, nullptr);
        int lit = 0;
        for (int i = 0; i < 640 * 480; ++i)
            lit += frame[i] != 0;
        EXPECT_EQ(lit, 0);
    };
    // run_frames(5) asks for five passes, but the probe's WM_DESTROY ends the run after the first.
    scene_table[SCENE_TITLE - SCENE_FIRST] = probe_title;
    run_frames(5);
    // The probe ran.
    EXPECT_EQ(inspect, nullptr);
}

// A frame and the cell of the picture it must hold.
struct CellCheck {
    const Sprite* sprite;
    int frame;
    const char* picture;
    int column, row;
};

const CellCheck cell_checks[] = {
    {&poison_icon_sprite, 0, "./Particles/chestandstuff.bmp", 2, 0},
    {&skill_particle_sprite_1, 3, "./Particles/Blue_Particle.bmp", 3, 2},
    {&skill_particle_sprite_2, 0, "./Particles/Blue_Particle.bmp", 2, 1},
    {&item_particle_sprite_1, 0, "./Particles/Items_Particles.bmp", 1, 3},
    {&item_particle_sprite_2, 2, "./Particles/Items_Particles.bmp", 6, 1},
    {&item_particle_sprite_3, 8, "./Particles/Items_Particles.bmp", 0, 2},
    {&target_cursor_sprite, 0, "guis.bmp", 6, 0},
    {&hp_label_sprite, 0, "guis.bmp", 0, 0},
    {&hp_segment_sprite, 1, "guis.bmp", 2, 0},
    {&dodge_segment_sprite, 0, "guis.bmp", 1, 1},
    {&face_kiyoki_sprite, 0, "./Npcs/faces.bmp", 0, 0},
    {&face_kayun_sprite, 0, "./Npcs/faces.bmp", 1, 1},
    {&face_zeto_sprite, 0, "./Npcs/faces.bmp", 2, 1},
    {&hero_battle_sprite, 29, "painlr.bmp", 1, 0},
    {&hero_battle_sprite, 32, "hero_throw1.bmp", 1, 0},
    {&hero_battle_sprite, 38, "./fast_strike.bmp", 1, 0},
    {&hero_sprite, 7, "./SKELSP0.BMP", 2, 1},
    {&hero_sprite, 19, "./SKELSP1.BMP", 4, 1},
    {&hero_sprite, 24, "./SKELSP2.BMP", 4, 0},
    {&hero_sprite, 32, "./run1.bmp", 3, 1},
    {&hero_sprite, 33, "./run1.bmp", 4, 0},
    {&hero_sprite, 34, "./run1.bmp", 4, 1},
    {&hero_sprite, 35, "./shut_kiyo.bmp", 0, 0},
};

// Rows lie pitch bytes apart, which can exceed width × 2, so each row is found by byte offset and
// then read as 16-bit pixels.
std::vector<uint16_t> frame_pixels(const Sprite& sprite, int frame)
{
    const Surface* surface = sprite.frames[frame];
    std::vector<uint16_t> pixels;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            pixels.push_back(reinterpret_cast<const uint16_t*>(
                reinterpret_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x]);
    return pixels;
}

// Cuts the cell into a tightly packed buffer whose pitch is width × 2 bytes, the same layout
// frame_pixels returns, so the two compare directly.
std::vector<uint16_t> cell_pixels(const char* picture, int column, int row, int width, int height)
{
    std::vector<uint16_t> pixels(size_t(width) * size_t(height), 0);
    BitmapFile file{};
    EXPECT_EQ(bitmap_file_load(&file, picture), 1) << picture;
    bitmap_file_cut(&file, column, row, width, height, 0, pixels.data(), width * 2);
    bitmap_file_unload(&file);
    return pixels;
}

TEST(StartUp, FramesAreCutFromTheirCellsAndTheUnusedOnesStayEmpty)
{
    inspect = [] {
        for (const CellCheck& check : cell_checks) {
            const std::vector<uint16_t> cell =
                cell_pixels(check.picture, check.column, check.row, check.sprite->width, check.sprite->height);
            EXPECT_EQ(frame_pixels(*check.sprite, check.frame), cell)
                << check.picture << " cell " << check.column << "," << check.row << " as frame " << check.frame;
            // An all-black cell would match an uncut frame, so every checked cell must hold a lit
            // pixel.
            EXPECT_NE(std::count(cell.begin(), cell.end(), 0), long(cell.size())) << check.picture;
        }
        // Frames 36 and 37 of the field Sprite and 39 to 51 of the battle Sprite are never cut and
        // must stay black.
        for (int frame : {36, 37}) {
            const std::vector<uint16_t> pixels = frame_pixels(hero_sprite, frame);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), long(pixels.size())) << frame;
        }
        for (int frame = 39; frame < 52; ++frame) {
            const std::vector<uint16_t> pixels = frame_pixels(hero_battle_sprite, frame);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), long(pixels.size())) << frame;
        }
    };
    scene_table[SCENE_TITLE - SCENE_FIRST] = probe_title;
    run_frames(5);
    EXPECT_EQ(inspect, nullptr);
}

// Escape pressed while start-up loads: the loading stops once the picture
// being read is in (a Sprite being cut is finished first), no pass of the
// loop runs, and shutdown frees what was made.
struct EscapeCase {
    const char* name;
    int pressed_at;   // Escape goes down as this picture (from 1) is read; 0: before the first
    int loads;        // the pictures read in all
};

// Lets gtest show a case by its name.
void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << c.name;
}

// At 40, the battle Sprite started at read 33 is cut to its end at 52. At 55, the field Sprite
// from 53 runs on to 59. Reads 3 and 20 are single-image or whole-Sprite boundaries, so they stop
// exactly there.
constexpr EscapeCase escape_cases[] = {
    {"BeforeThePictures", 0, 0},
    {"AmongTheSharedImages", 3, 3},
    {"AmongTheSharedSprites", 20, 20},
    {"WhileTheHeroInBattleIsCut", 40, 52},
    {"WhileTheHeroOnTheFieldIsCut", 55, 59},
};

// The count of recorded reads at which Escape goes down; 0 means before any read.
int escape_pressed_at;

// Only Escape is held; every other key is up.
void hold_escape()
{
    uint8_t keys[256] = {};
    keys[DIK_ESCAPE] = HOST_KEY_DOWN;
    headless_hold_keys(keys);
}

void record_load_then_escape(const char* picture)
{
    record_load(picture);
    // Checked after recording, so Escape goes down as the nth picture is read. With 0 it never
    // matches, because the count is already at least 1.
    if (int(loads.size()) == escape_pressed_at)
        hold_escape();
}

class StartUpEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(StartUpEscape, EndsTheGameAfterThePictureBeingRead)
{
    const EscapeCase& c = GetParam();
    // The headless host is reset before and after, so the held Escape and pass hook do not carry
    // over.
    headless_reset(1000);
    host_set_data_folder(KORVANTH_TEST_DATA);
    // A pass of the loop would end the run before its scene.
    headless_set_pass_hook([](int) { return true; });
    escape_pressed_at = c.pressed_at;
    if (c.pressed_at == 0)
        hold_escape();
    build_picture_observer = record_load_then_escape;
    // Quitting during start-up still returns 0.
    EXPECT_EQ(game_main(nullptr), 0);
    build_picture_observer = nullptr;

    std::vector<std::string> expected = expected_loads();
    // Keeps only the first c.loads expected reads: the reads must stop exactly there, in
    // start-up's order.
    expected.resize(size_t(c.loads));
    EXPECT_EQ(loads, expected);
    EXPECT_EQ(headless_pass(), -1) << "the loop ran";
    // What was made before Escape is freed, as after a full run.
    EXPECT_EQ(sprite_live_blocks(), 0);
    for (BitmapImage* image : shared_images)
        EXPECT_EQ(image->pixels, nullptr);
    EXPECT_EQ(shared_bitmap_file.pixels, nullptr);
    headless_reset(1000);
}

INSTANTIATE_TEST_SUITE_P(EscapeDuringStartUp, StartUpEscape, testing::ValuesIn(escape_cases),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// The windowed program leaves the cursor shown and the full-screen one hides it; the pass hook
// stops each run at its first pass.
TEST(StartUp, OnlyTheFullScreenProgramHidesTheCursor)
{
    headless_reset(1000);
    headless_set_pass_hook([](int) { return true; });
    host_set_data_folder(KORVANTH_TEST_DATA);
    game_main(nullptr);
    EXPECT_TRUE(headless_cursor_shown());

    headless_reset(1000);
    headless_set_pass_hook([](int) { return true; });
    game_main_fullscreen(nullptr);
    EXPECT_FALSE(headless_cursor_shown());
    // Cleared so later runs pass normally.
    headless_set_pass_hook(nullptr);
    EXPECT_EQ(sprite_live_blocks(), 0);
}

} // namespace
