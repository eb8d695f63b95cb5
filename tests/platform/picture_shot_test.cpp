// A frame of the real main loop, run headless, showing placeholder pictures:
// a BitmapImage copied into the locked back buffer and a Sprite blitted over
// it, as every scene draws them. The runner's screenshot must show both.
#include "frame/main_loop.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "picture_fixtures.h"
#include "runner/runner.h"

namespace {

// These persist across frames, so the pictures are built only on the first call.
Sprite shot_sprite;
BitmapImage shot_image;
bool shot_made;

void shot_scene()
{
    if (!shot_made) {
        // Each picture passes through shared_bitmap_file and is unloaded before the next one is
        // loaded into it.
        bitmap_file_load(&shared_bitmap_file, "window.bmp");
        bitmap_create(&shot_image, 0, 270, 640, 200, 16);
        bitmap_load_image(&shot_image, &shared_bitmap_file, 0, 0, 1);
        bitmap_file_unload(&shared_bitmap_file);
        bitmap_file_load(&shared_bitmap_file, "guis.bmp");
        // The sprite's 300, 250 position and 44x44 size are the offsets the test uses below to
        // find its cell.
        sprite_create(&shot_sprite, 300, 250, 44, 44, 1, SPRITE_STATIC | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0, 16);
        sprite_load_frame(&shot_sprite, &shared_bitmap_file, 0, 6, 0, 0);
        bitmap_file_unload(&shared_bitmap_file);
        shot_made = true;
    }
    // The screen is cleared to 0 first, so every pixel outside the image is expected to be black.
    display_fill_surface(back_surface, 0, nullptr);
    // The image is copied through the locked back buffer, and the lock is released before
    // sprite_draw blits onto the surface.
    display_lock_back();
    bitmap_draw(&shot_image, locked_pixels, locked_pitch, 0);
    display_unlock_back();
    sprite_draw(&shot_sprite, back_surface);
    frame_end();
}

using PictureShot = PictureFiles;

TEST_F(PictureShot, AHeadlessShotShowsTheDrawnPictures)
{
    // The title scene's slot runs shot_scene, so the real loop draws these pictures.
    scene_table[SCENE_TITLE - SCENE_FIRST] = shot_scene;
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = 3;
    options.shots.emplace_back(1, path("shot.bmp"));
    std::string error;
    ASSERT_EQ(runner_run(options, &error).exit_code, 0) << error;
    // This confirms the scene actually ran during the frames.
    ASSERT_TRUE(shot_made);

    // The shot is a 24-bit BMP of the 5.6.5 back buffer: it loads back exactly.
    host_set_data_folder(folder.c_str());
    BitmapFile shot{};
    ASSERT_EQ(bitmap_file_load(&shot, "shot.bmp"), 1);
    ASSERT_EQ(bitmap_file_width(&shot), 640);
    ASSERT_EQ(bitmap_file_height(&shot), 480);
    const uint16_t* screen = reinterpret_cast<const uint16_t*>(shot.pixels);
    auto at = [&](int x, int y) { return screen[y * 640 + x]; };

    int image_wrong = 0, sprite_wrong = 0, sprite_shown = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The image covers rows 270 to 469, which is 200 rows starting at y 270, and all 640
            // columns.
            uint16_t expected = y >= 270 && y < 470 ? shot_image.pixels[(y - 270) * 640 + x] : 0;
            const int fx = x - 300, fy = y - 250;
            if (fx >= 0 && fx < 44 && fy >= 0 && fy < 44) {
                const uint16_t p = shot_sprite.frames[0]->pixels[fy * 44 + fx];
                // A sprite pixel of 0 is not drawn, so the image pixel or black beneath it is
                // expected there.
                if (p != 0) {
                    expected = p;
                    ++sprite_shown;
                }
                sprite_wrong += at(x, y) != expected;
            } else {
                image_wrong += at(x, y) != expected;
            }
        }
    EXPECT_EQ(image_wrong, 0);
    EXPECT_EQ(sprite_wrong, 0);
    // 44 * 30 = 1320 of the cell's 1936 pixels must come from the sprite.
    EXPECT_GT(sprite_shown, 44 * 30) << "the cell is mostly picture";
    // Point (320, 370) lies inside the image's rows.
    EXPECT_NE(at(320, 370), 0) << "the dialogue box shows";
    bitmap_file_unload(&shot);
    sprite_destroy(&shot_sprite);
    bitmap_destroy(&shot_image);
}

} // namespace
