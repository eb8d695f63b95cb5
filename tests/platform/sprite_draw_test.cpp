// Drawing Sprites onto the back buffer: the colour key, clipping, the
// truncated rectangle, stretching, the blit effects, copies.
#include "platform/bitmap.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// 0x1234 = 4660 is neither the colour key 0 nor any numbered value on a 44 × 44 frame. Those
// values reach at most 1 + 43 + 64 × 43 = 2796.
constexpr uint16_t BACKGROUND = 0x1234;

class SpriteDraw : public ::testing::Test {
protected:
    // A 640 × 480 × 16 display is set up and its back buffer filled, so any pixel not drawn reads
    // BACKGROUND.
    void SetUp() override
    {
        ASSERT_EQ(display_init(640, 480, 16, 1), 1);
        display_fill_surface(back_surface, BACKGROUND, nullptr);
    }
    void TearDown() override { display_shutdown(); }

    // Reads row-major with a stride of 640, as wide as the display.
    uint16_t screen(int x, int y) const { return back_surface->pixels[y * 640 + x]; }

    // Counts screen pixels that differ from what `expected` says.
    int mismatches(const std::function<uint16_t(int, int)>& expected) const
    {
        // Compares all 640 × 480 pixels and returns how many differ, so 0 means an exact match
        // everywhere.
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                wrong += screen(x, y) != expected(x, y);
        return wrong;
    }
};

// A Sprite of one frame whose pixel (x, y) is `value(x, y)`.
void make(Sprite* sprite, int width, int height, const std::function<uint16_t(int, int)>& value)
{
    // Creates one 16-bit frame and writes `value` into it row by row, with a stride equal to the
    // width.
    ASSERT_EQ(sprite_create(sprite, 0, 0, width, height, 1, SPRITE_STATIC | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY,
                            0, 16), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sprite->frames[0]->pixels[y * width + x] = value(x, y);
}

uint16_t numbered(int x, int y)
{
    // Gives each pixel below 64 columns its own nonzero value, so none equals the colour key. For
    // example, (3, 2) gives 132.
    return uint16_t(1 + x + 64 * y);
}

// Every other pixel is the colour key.
uint16_t holed(int x, int y)
{
    // Zero wherever x + y is odd, giving a checkerboard of keyed pixels.
    return (x + y) % 2 ? 0 : numbered(x, y);
}

struct Place {
    const char* what;
    int x, y;
};

// Positions are for a 44 × 44 Sprite. For example, (620, 50) leaves 20 columns on screen, and (10,
// -44) ends on row -1.
constexpr Place places[] = {
    {"inside", 100, 200},
    {"past the left edge", -10, 50},
    {"past the right edge", 620, 50},
    {"past the top", 50, -10},
    {"past the bottom", 50, 460},
    {"over the top-left corner", -30, -30},
    {"over the bottom-right corner", 630, 470},
    {"wholly off to the right", 700, 10},
    {"wholly off above", 10, -44},
};

TEST_F(SpriteDraw, KeyedDrawsAreCutAtEveryEdgeOfTheScreen)
{
    Sprite sprite{};
    make(&sprite, 44, 44, holed);
    for (const Place& p : places) {
        display_fill_surface(back_surface, BACKGROUND, nullptr);
        sprite_set_position(&sprite, p.x, p.y);
        EXPECT_EQ(sprite_draw(&sprite, back_surface), 1) << p.what;
        // The expected picture is BACKGROUND outside the frame or on keyed pixels, and the frame
        // pixel elsewhere.
        EXPECT_EQ(mismatches([&](int x, int y) {
                      const int fx = x - p.x, fy = y - p.y;
                      if (fx < 0 || fx >= 44 || fy < 0 || fy >= 44 || holed(fx, fy) == 0)
                          return BACKGROUND;
                      return holed(fx, fy);
                  }),
                  0)
            << p.what;
    }
    sprite_destroy(&sprite);
}

TEST_F(SpriteDraw, TheClipListCutsTheDraw)
{
    // The expected region below reads the rectangle as left, top, right, bottom: x from 100 to 119
    // and y from 100 to 109.
    const SurfaceRect window{100, 100, 120, 110};
    display_attach_clipper(back_surface, 1, &window);
    Sprite sprite{};
    make(&sprite, 44, 44, numbered);
    sprite_set_position(&sprite, 90, 90);
    EXPECT_EQ(sprite_draw(&sprite, back_surface), 1);
    EXPECT_EQ(mismatches([&](int x, int y) {
                  const bool inside = x >= 100 && x < 120 && y >= 100 && y < 110;
                  // With the Sprite at 90, screen pixel (100, 100) shows frame pixel (10, 10).
                  return inside ? numbered(x - 90, y - 90) : BACKGROUND;
              }),
              0);
    sprite_destroy(&sprite);
}

TEST_F(SpriteDraw, ANegativeFractionalPositionSqueezesTheFrameOnePixelNarrower)
{
    Sprite sprite{};
    make(&sprite, 44, 44, numbered);
    sprite.x = -0.5f;
    sprite.y = 10.0f;
    EXPECT_EQ(sprite_draw(&sprite, back_surface), 1);
    // At x = -0.5 the 44 columns land in 43: screen column 0 shows frame column 0, and column 42
    // shows frame column 43.
    for (int y = 10; y < 54; ++y) {
        for (int x = 0; x < 43; ++x)
            ASSERT_NE(screen(x, y), BACKGROUND) << x << "," << y;
        EXPECT_EQ(screen(43, y), BACKGROUND);
        EXPECT_EQ(screen(0, y), numbered(0, y - 10));
        EXPECT_EQ(screen(42, y), numbered(43, y - 10));
    }
    // A positive fraction is simply cut off: 44 columns from 10.
    display_fill_surface(back_surface, BACKGROUND, nullptr);
    // At x = 10.5 the columns start at 10 and fill 10 to 53. At y = -0.5 the rows squeeze into 0
    // to 42, and row 42 shows frame row 43.
    sprite.x = 10.5f;
    sprite.y = -0.5f;
    sprite_draw(&sprite, back_surface);
    EXPECT_EQ(screen(10, 0), numbered(0, 0));
    EXPECT_EQ(screen(53, 0), numbered(43, 0));
    EXPECT_EQ(screen(54, 0), BACKGROUND);
    EXPECT_EQ(screen(10, 42), numbered(0, 43));
    EXPECT_EQ(screen(10, 43), BACKGROUND);
    sprite_destroy(&sprite);
}

TEST_F(SpriteDraw, ScaledDrawsStretchByNearestPixel)
{
    Sprite sprite{};
    make(&sprite, 4, 3, holed);
    sprite_set_position(&sprite, 20, 30);
    EXPECT_EQ(sprite_draw_scaled(&sprite, 8, 9, back_surface), 1);
    // A 4 × 3 frame drawn at 8 × 9 maps screen offset (fx, fy) to frame pixel (fx / 2, fy / 3).
    // Keyed pixels are still skipped.
    EXPECT_EQ(mismatches([&](int x, int y) {
                  const int fx = x - 20, fy = y - 30;
                  if (fx < 0 || fx >= 8 || fy < 0 || fy >= 9 || holed(fx / 2, fy / 3) == 0)
                      return BACKGROUND;
                  return holed(fx / 2, fy / 3);
              }),
              0);

    display_fill_surface(back_surface, BACKGROUND, nullptr);
    EXPECT_EQ(sprite_draw_scaled(&sprite, 2, 3, back_surface), 1);
    // Halved: each destination pixel samples the source at its centre.
    EXPECT_EQ(screen(20, 31), holed(1, 1));
    EXPECT_EQ(screen(21, 31), holed(3, 1));
    EXPECT_EQ(screen(22, 31), BACKGROUND);
    // A width of 0 gives no rectangle, so the draw returns 0.
    EXPECT_EQ(sprite_draw_scaled(&sprite, 0, 3, back_surface), 0) << "nothing to draw into";
    sprite_destroy(&sprite);
}

// source_x and source_y map a position in the 3 × 3 rectangle to the frame pixel expected there.
struct EffectCase {
    const char* what;
    uint8_t rotate_90, rotate_270, mirror_left_right;
    // Frame pixel shown at (x, y) of the 3x3 rectangle.
    int (*source_x)(int x, int y);
    int (*source_y)(int x, int y);
};

// Without any switch, draw_fx shows the frame upside down. The later rows show rotate_90 winning
// over rotate_270 and the mirror winning over both.
constexpr EffectCase effect_cases[] = {
    {"upside down by default", 0, 0, 0, [](int x, int) { return x; }, [](int, int y) { return 2 - y; }},
    {"rotate 270", 0, 1, 0, [](int, int y) { return 2 - y; }, [](int x, int) { return x; }},
    {"rotate 90", 1, 0, 0, [](int, int y) { return y; }, [](int x, int) { return 2 - x; }},
    {"rotate 90 wins over 270", 1, 1, 0, [](int, int y) { return y; }, [](int x, int) { return 2 - x; }},
    {"mirror left-right", 0, 0, 1, [](int x, int) { return 2 - x; }, [](int, int y) { return y; }},
    {"mirror wins over both turns", 1, 1, 1, [](int x, int) { return 2 - x; }, [](int, int y) { return y; }},
};

TEST_F(SpriteDraw, EffectsMirrorAndTurnTheFrameLastSwitchWinning)
{
    for (const EffectCase& c : effect_cases) {
        display_fill_surface(back_surface, BACKGROUND, nullptr);
        Sprite sprite{};
        make(&sprite, 3, 3, numbered);
        // The centre of a 3 × 3 frame maps to itself under every case, so it must read BACKGROUND
        // each time.
        sprite.frames[0]->pixels[4] = 0;   // the centre is the colour key
        sprite.effect_on = 1;
        sprite.rotate_90 = c.rotate_90;
        sprite.rotate_270 = c.rotate_270;
        sprite.mirror_left_right = c.mirror_left_right;
        sprite_set_position(&sprite, 5, 6);
        sprite_draw_fx(&sprite, back_surface);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const int sx = c.source_x(x, y), sy = c.source_y(x, y);
                EXPECT_EQ(screen(5 + x, 6 + y), sx == 1 && sy == 1 ? BACKGROUND : numbered(sx, sy))
                    << c.what << " at " << x << "," << y;
            }
        sprite_destroy(&sprite);
    }
}

TEST_F(SpriteDraw, ATurnedFrameFillsTheSameRectangle)
{
    Sprite sprite{};
    make(&sprite, 6, 2, numbered);
    sprite_set_position(&sprite, 0, 0);
    // Turning a 6 × 2 frame still fills only the 6 × 2 rectangle at the origin and nothing past
    // it.
    sprite.rotate_90 = 1;
    sprite_draw_fx(&sprite, back_surface);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_NE(screen(x, y), BACKGROUND) << x << "," << y;
    EXPECT_EQ(screen(6, 0), BACKGROUND);
    EXPECT_EQ(screen(0, 2), BACKGROUND);
    sprite_destroy(&sprite);
}

TEST_F(SpriteDraw, HiddenSpritesReturnOneAndDrawNothing)
{
    Sprite sprite{};
    make(&sprite, 44, 44, numbered);
    sprite_hide(&sprite);
    // Every draw call on a hidden Sprite returns 1 yet leaves the screen untouched.
    EXPECT_EQ(sprite_draw(&sprite, back_surface), 1);
    EXPECT_EQ(sprite_draw_checked(&sprite, back_surface), 1);
    EXPECT_EQ(sprite_draw_scaled(&sprite, 10, 10, back_surface), 1);
    sprite_draw_fx(&sprite, back_surface);
    EXPECT_EQ(mismatches([](int, int) { return BACKGROUND; }), 0);
    sprite_destroy(&sprite);
}

TEST_F(SpriteDraw, FramesWithoutASurfaceDrawNothing)
{
    Sprite sprite{};
    make(&sprite, 4, 4, numbered);
    // Only frame 0 has a surface: 1 and 63 are empty slots, and 64 and -1 lie outside the table.
    // Each returns 0.
    for (int frame : {1, 63, 64, -1}) {
        sprite.current_frame = frame;
        EXPECT_EQ(sprite_draw(&sprite, back_surface), 0) << frame;
    }
    sprite.current_frame = 0;
    EXPECT_EQ(sprite_draw(&sprite, nullptr), 0);
    EXPECT_EQ(sprite_draw(nullptr, back_surface), 0);
    sprite_destroy(&sprite);
    EXPECT_EQ(sprite_draw(&sprite, back_surface), 0);
    EXPECT_EQ(mismatches([](int, int) { return BACKGROUND; }), 0);
}

TEST_F(SpriteDraw, CopiesShareFramesAndLoseThemWithTheOriginal)
{
    Sprite original{};
    make(&original, 4, 4, numbered);
    const int row[] = {0, 0};
    sprite_load_animation(&original, 0, 2, row);
    // The struct copy holds the original's frame pointers, so the live block count stays at what
    // the original made.
    Sprite copy = original;
    original.attributes = SPRITE_SEQUENCE | SPRITE_VISIBLE;
    copy.attributes = SPRITE_SEQUENCE | SPRITE_VISIBLE;
    sprite_set_position(&copy, 300, 300);
    EXPECT_EQ(sprite_live_blocks(), 2) << "a copy makes no surfaces";
    EXPECT_EQ(sprite_draw(&original, back_surface), 1);
    EXPECT_EQ(sprite_draw(&copy, back_surface), 1);
    EXPECT_EQ(screen(0, 0), numbered(0, 0));
    EXPECT_EQ(screen(300, 300), numbered(0, 0));

    // Once the original is destroyed, the copy draws nothing and returns 0. It can still animate
    // over the row {0, 0} and shows frame 0.
    sprite_destroy(&original);
    EXPECT_EQ(sprite_live_blocks(), 0);
    display_fill_surface(back_surface, BACKGROUND, nullptr);
    EXPECT_EQ(sprite_draw(&copy, back_surface), 0);
    EXPECT_EQ(sprite_animate(&copy), 1);
    EXPECT_EQ(copy.current_frame, 0);
    EXPECT_EQ(mismatches([](int, int) { return BACKGROUND; }), 0);
    // Releasing the copy as well changes nothing.
    EXPECT_EQ(sprite_destroy(&copy), 1);
}

TEST_F(SpriteDraw, BlitsRefuseSourceRectanglesOutsideTheSource)
{
    Surface* source = display_create_surface(4, 4, SURFACE_SYSTEM_MEMORY, 0);
    ASSERT_NE(source, nullptr);
    const SurfaceRect dest{0, 0, 4, 4};
    // The rectangles read as left, top, right, bottom. The first reaches past the 4 × 4 source,
    // the second starts left of it, and the third gives a destination of zero width. Each is
    // refused.
    EXPECT_EQ(blit_surface(back_surface, dest, source, SurfaceRect{0, 0, 5, 4}, 1, BLIT_PLAIN), 0);
    EXPECT_EQ(blit_surface(back_surface, dest, source, SurfaceRect{-1, 0, 3, 4}, 1, BLIT_PLAIN), 0);
    EXPECT_EQ(blit_surface(back_surface, SurfaceRect{4, 0, 4, 4}, source, SurfaceRect{0, 0, 4, 4}, 1, BLIT_PLAIN), 0);
    // The fifth argument set to 0 copies every pixel, including the key. The new surface is blank,
    // so screen pixel (0, 0) becomes 0.
    EXPECT_EQ(blit_surface(back_surface, dest, source, SurfaceRect{0, 0, 4, 4}, 0, BLIT_PLAIN), 1);
    EXPECT_EQ(screen(0, 0), 0) << "an opaque blit draws the key colour too";
    display_destroy_surface(source);
}

TEST_F(SpriteDraw, FramesAreCutFromTheSharedPictureOnlyIntoFramesThatExist)
{
    Sprite sprite{};
    make(&sprite, 4, 4, numbered);
    BitmapFile empty{};
    // A BitmapFile with no pixels gives 0 before any frame is touched.
    EXPECT_EQ(sprite_load_frame(&sprite, &empty, 0, 0, 0, 0), 0) << "the file holds no pixels";
    uint16_t picture[8 * 8];
    for (int i = 0; i < 64; ++i)
        picture[i] = uint16_t(500 + i);
    BitmapFile file{};
    // These are the width, height and bit-count offsets of a bitmap info header.
    file.info_header[4] = 8;    // width
    file.info_header[8] = 8;    // height
    file.info_header[14] = 16;  // bits per pixel
    file.pixels = reinterpret_cast<uint8_t*>(picture);
    // Only frame 0 has a surface, so these frame numbers are refused.
    for (int frame : {-1, 1, 64, 1000})
        EXPECT_EQ(sprite_load_frame(&sprite, &file, frame, 0, 0, 0), 0) << frame;
    EXPECT_EQ(sprite_load_frame(&sprite, &file, 0, 1, 0, 0), 1);
    EXPECT_TRUE(sprite.attributes & SPRITE_FRAMES_LOADED);
    // Frame pixel 0 is picture value 500 + 8 × 1 + 6, which is row 1, column 6 of the 8-wide
    // picture. Frame column 3 would need picture column 9, past the edge, so it keeps its numbered
    // value.
    EXPECT_EQ(sprite.frames[0]->pixels[0], 500 + 8 * 1 + 6);   // cell (1,0) starts at (6,1)
    EXPECT_EQ(sprite.frames[0]->pixels[2 * 4 + 3], numbered(3, 2)) << "past the picture's right edge: left as it was";
    // A size changed after the frames were made writes no further than the frame.
    sprite.width = 8;
    sprite.height = 8;
    // With the last argument set to 1, frame pixel (3, 3) comes from picture (3, 3). The stride
    // stays at the frame's 4, even though the width now reads 8.
    EXPECT_EQ(sprite_load_frame(&sprite, &file, 0, 0, 0, 1), 1);
    EXPECT_EQ(sprite.frames[0]->pixels[3 * 4 + 3], 500 + 8 * 3 + 3);
    // Drops the pointer to the local array before the Sprite is destroyed and the array goes out
    // of scope.
    file.pixels = nullptr;
    sprite_destroy(&sprite);
}

} // namespace
