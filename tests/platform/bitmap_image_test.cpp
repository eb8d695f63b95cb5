// BitmapImages: making, cutting, drawing into the locked back buffer, copying
// and scrolling, each checked pixel by pixel against a plain model.
#include "platform/bitmap.h"
#include "platform/display.h"
#include "picture_fixtures.h"

#include <cstring>

namespace {

using BitmapImages = PictureFiles;

// The locked back buffer is 640x480 at 16 bits, so every draw below passes a row pitch of W * 2 =
// 1280 bytes.
constexpr int W = 640, H = 480;

// A 640x480 target as the locked back buffer is: rows 1280 bytes apart.
struct Screen {
    // Every pixel starts at the filler 0x1111, which the checks expect wherever a draw or a keyed
    // hole leaves the target alone.
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(W) * H, 0x1111);
    uint16_t at(int x, int y) const { return pixels[size_t(y) * W + x]; }
};

// An image whose pixel (x, y) is 1 + x + 100 y, or 0 where `holes` says.
void make_image(BitmapImage* image, int x, int y, int width, int height, bool holes = false)
{
    // 16 is the only depth bitmap_create accepts. Outside the holes every pixel is at least 1, and
    // even the 660x500 draw case stays below 65536. For example, pixel (2, 1) is 1 + 2 + 100 =
    // 103. With holes, every pixel whose c + r is odd is 0.
    ASSERT_EQ(bitmap_create(image, x, y, width, height, 16), 1);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            image->pixels[r * width + c] = holes && (c + r) % 2 ? 0 : uint16_t(1 + c + 100 * r);
    // The flag is set by hand because bitmap_draw draws nothing from an image without
    // BITMAP_LOADED, as the next test shows.
    image->flags |= BITMAP_LOADED;
}

TEST_F(BitmapImages, CreateGivesAZeroedImageThatDrawsNothingUntilLoaded)
{
    BitmapImage image{};
    ASSERT_EQ(bitmap_create(&image, 5, 6, 7, 8, 16), 1);
    EXPECT_EQ(image.state, 1);
    EXPECT_EQ(image.flags, 0u);
    // size counts bytes: 7 wide × 2 bytes × 8 high = 112.
    EXPECT_EQ(image.size, 7u * 2u * 8u);
    for (int i = 0; i < 7 * 8; ++i)
        EXPECT_EQ(image.pixels[i], 0);
    Screen screen;
    // Not yet loaded, so the draw returns 0 and the screen keeps its filler where the image would
    // be.
    EXPECT_EQ(bitmap_draw(&image, screen.pixels.data(), W * 2, 0), 0);
    EXPECT_EQ(screen.at(5, 6), 0x1111);
    EXPECT_EQ(bitmap_destroy(&image), 1);
    // After destroy, every byte equals a value-initialised record, so position, state and flags
    // are cleared along with the pixels.
    const BitmapImage zero{};
    EXPECT_EQ(std::memcmp(&image, &zero, sizeof image), 0);
}

TEST_F(BitmapImages, DestroyingAnImageWithoutPixelsReturnsZeroAndChangesNothing)
{
    BitmapImage image{};
    image.x = 3;
    image.state = 1;
    const BitmapImage before = image;
    // With no pixels, destroy returns 0 and keeps the x and state that were set, byte for byte.
    EXPECT_EQ(bitmap_destroy(&image), 0);
    EXPECT_EQ(std::memcmp(&image, &before, sizeof image), 0);
    EXPECT_EQ(bitmap_destroy(nullptr), 0);
}

TEST_F(BitmapImages, OnlySixteenBitImagesOfSomeSizeAreMade)
{
    BitmapImage image{};
    // A depth other than 16 is refused and no pixels are allocated. A width of 0 or a negative
    // height is refused as well.
    EXPECT_EQ(bitmap_create(&image, 0, 0, 4, 4, 8), 0);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(bitmap_create(&image, 0, 0, 0, 4, 16), 0);
    EXPECT_EQ(bitmap_create(&image, 0, 0, 4, -1, 16), 0);
    EXPECT_EQ(image.pixels, nullptr);
    // Cutting into an image that was never made returns 0.
    EXPECT_EQ(bitmap_load_image(&image, &shared_bitmap_file, 0, 0, 1), 0);
}

struct CutCase {
    const char* what;
    // With absolute 0, column and row pick a cell of the picture's grid. With absolute 1, they are
    // the picture pixel placed at the image's (0, 0).
    int column, row, absolute;
    int first_x, first_y;       // picture pixel that lands in image pixel (0, 0)
};

// A 9x5 picture, pixel (x, y) = 0x100 + 16 y + x, cut into 3x2 images.
constexpr CutCase cut_cases[] = {
    {"grid cell (0,0)", 0, 0, 0, 1, 1},
    {"grid cell (1,1)", 1, 1, 0, 5, 4},
    {"absolute (2,3)", 2, 3, 1, 2, 3},
    {"absolute reaching past the right and bottom", 7, 4, 1, 7, 4},
    {"absolute reaching past the left and top", -1, -1, 1, -1, -1},
    {"grid cell far outside", 40, 40, 0, 161, 121},
};

// In grid mode, cell (c, r) of a 3x2 image starts at picture pixel (1 + 4c, 1 + 3r). Cell (1, 1)
// starts at (5, 4) and cell (40, 40) at (161, 121). Any image pixel whose picture pixel falls
// outside the 9x5 picture must read 0.
TEST_F(BitmapImages, LoadImageCutsTheGridOrAbsoluteBlockAndOnlyWhatLiesInside)
{
    write_bytes(path("p.bmp"), bmp16_picture(9, 5, [](int x, int y) { return 0x100 + 16 * y + x; }));
    ASSERT_EQ(bitmap_file_load(&shared_bitmap_file, "p.bmp"), 1);
    for (const CutCase& c : cut_cases) {
        BitmapImage image{};
        ASSERT_EQ(bitmap_create(&image, 0, 0, 3, 2, 16), 1);
        EXPECT_EQ(bitmap_load_image(&image, &shared_bitmap_file, c.column, c.row, c.absolute), 1) << c.what;
        EXPECT_TRUE(image.flags & BITMAP_LOADED);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const int px = c.first_x + x, py = c.first_y + y;
                // For example, the absolute case at (-1, -1): image pixel (0, 0) maps to (-1, -1)
                // and stays 0, while image pixel (1, 1) maps to picture (0, 0) = 0x100.
                const bool inside = px >= 0 && px < 9 && py >= 0 && py < 5;
                EXPECT_EQ(image.pixels[y * 3 + x], inside ? 0x100 + 16 * py + px : 0) << c.what << " " << x << "," << y;
            }
        bitmap_destroy(&image);
    }
    bitmap_file_unload(&shared_bitmap_file);
    BitmapImage image{};
    ASSERT_EQ(bitmap_create(&image, 0, 0, 3, 2, 16), 1);
    // After the unload the file holds no pixels, so the cut fails and leaves BITMAP_LOADED clear.
    EXPECT_EQ(bitmap_load_image(&image, &shared_bitmap_file, 0, 0, 0), 0) << "the file holds no pixels";
    EXPECT_FALSE(image.flags & BITMAP_LOADED);
    bitmap_destroy(&image);
}

struct DrawCase {
    int x, y, width, height;
};

constexpr DrawCase draw_cases[] = {
    {10, 20, 30, 15},      // inside
    {0, 0, W, H},          // the whole screen
    {-5, 100, 20, 10},     // past the left edge
    {630, 100, 20, 10},    // past the right edge
    {100, -4, 20, 10},     // past the top
    {100, 475, 20, 10},    // past the bottom
    {-10, -10, W + 20, H + 20},
    {700, 0, 20, 10},      // wholly off the screen
    {-30, 500, 20, 10},
};

TEST_F(BitmapImages, DrawCopiesTheImageCutAtTheScreensEdges)
{
    // Pass 0 draws unkeyed, writing every image pixel including black. Pass 1 draws keyed over an
    // image with holes, so its zeros must leave the filler.
    for (int keyed = 0; keyed <= 1; ++keyed)
        for (const DrawCase& c : draw_cases) {
            BitmapImage image{};
            make_image(&image, c.x, c.y, c.width, c.height, keyed == 1);
            Screen screen;
            // The draw returns 1 even when nothing lands on the screen, as with the cases at (700,
            // 0) and (-30, 500).
            EXPECT_EQ(bitmap_draw(&image, screen.pixels.data(), W * 2, keyed), 1);
            int wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // (ix, iy) is the image pixel over screen pixel (x, y). In the case at (-5,
                    // 100), screen (0, 100) shows image (5, 0).
                    const int ix = x - c.x, iy = y - c.y;
                    uint16_t expected = 0x1111;
                    if (ix >= 0 && ix < c.width && iy >= 0 && iy < c.height && image.pixels[iy * c.width + ix] != 0)
                        expected = image.pixels[iy * c.width + ix];
                    else if (ix >= 0 && ix < c.width && iy >= 0 && iy < c.height && !keyed)
                        expected = 0;
                    // Mismatches are counted, so that a case with a wrong edge reports one failure
                    // instead of thousands.
                    wrong += screen.at(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << "keyed " << keyed << " at " << c.x << "," << c.y;
            bitmap_destroy(&image);
        }
}

TEST_F(BitmapImages, AKeyedDrawLeavesTheTargetWhereTheImageIsBlack)
{
    BitmapImage image{};
    make_image(&image, 0, 0, 4, 1);
    image.pixels[1] = 0;
    image.pixels[2] = 0;
    Screen screen;
    // The image row is 1, 0, 0, 4. Only the two non-zero pixels reach the target.
    EXPECT_EQ(bitmap_draw(&image, screen.pixels.data(), W * 2, 1), 1);
    EXPECT_EQ(screen.at(0, 0), 1);
    EXPECT_EQ(screen.at(1, 0), 0x1111);
    EXPECT_EQ(screen.at(2, 0), 0x1111);
    EXPECT_EQ(screen.at(3, 0), 4);
    // A null target draws nothing and returns 0.
    EXPECT_EQ(bitmap_draw(&image, nullptr, W * 2, 1), 0);
    bitmap_destroy(&image);
}

struct CopyCase {
    int dx, dy, sx, sy, width, height;
};

constexpr CopyCase copy_cases[] = {
    {1, 1, 2, 0, 3, 2},
    {0, 0, 0, 0, 10, 10},        // larger than both
    {-2, -1, 0, 0, 4, 3},        // starts before the destination
    {0, 0, -3, -2, 5, 5},        // starts before the source
    {5, 3, 0, 0, 4, 4},          // runs past the destination
    {0, 0, 6, 4, 4, 4},          // runs past the source
    {50, 50, 0, 0, 3, 3},        // wholly outside
    {0, 0, 0, 0, -3, 2},
};

// The model: dest (x, y) takes source (sx + k, sy + j), where k = x - dx and j = y - dy. It does
// so only if k and j fall inside the copy's width and height and the source pixel lies inside 7x5.
// Otherwise the pixel keeps the 0 that bitmap_create gave it. In the first case, dest (1, 1) gets
// source (2, 0) = 3. A negative width copies nothing, but the call still returns 1.
TEST_F(BitmapImages, CopyIsCutToBothImages)
{
    for (const CopyCase& c : copy_cases) {
        BitmapImage source{}, dest{};
        make_image(&source, 0, 0, 7, 5);
        ASSERT_EQ(bitmap_create(&dest, 0, 0, 6, 4, 16), 1);
        EXPECT_EQ(bitmap_copy(&dest, c.dx, c.dy, &source, c.sx, c.sy, c.width, c.height), 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const int k = x - c.dx, j = y - c.dy, sx = c.sx + k, sy = c.sy + j;
                const bool copied = k >= 0 && k < c.width && j >= 0 && j < c.height && sx >= 0 && sx < 7 && sy >= 0 &&
                                    sy < 5;
                EXPECT_EQ(dest.pixels[y * 6 + x], copied ? source.pixels[sy * 7 + sx] : 0)
                    << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy << " at " << x << "," << y;
            }
        bitmap_destroy(&source);
        bitmap_destroy(&dest);
    }
    BitmapImage image{};
    // A null destination or source returns 0.
    EXPECT_EQ(bitmap_copy(nullptr, 0, 0, &image, 0, 0, 1, 1), 0);
    EXPECT_EQ(bitmap_copy(&image, 0, 0, nullptr, 0, 0, 1, 1), 0);
}

struct ScrollCase {
    int dx, zero_flag, result;
    int column_at_0, column_at_639;   // which original column ends up there
};

// dx moves columns right, and wraps modulo 640. -1 brings column 1 to the left edge, 1 brings
// column 639 there, and ±640 leaves the row as it was. 641 acts as 1, and -1281 (-2·640 - 1) acts
// as -1. A dx of 0 returns 0 unless the flag is set, and then returns 1, leaving the columns
// unchanged in both cases.
constexpr ScrollCase scroll_cases[] = {
    {-1, 0, 1, 1, 0},
    {1, 0, 1, 639, 638},
    {640, 0, 1, 0, 639},
    {-640, 0, 1, 0, 639},
    {0, 0, 0, 0, 639},
    {0, 1, 1, 0, 639},
    {641, 0, 1, 639, 638},
    {-1281, 0, 1, 1, 0},
    {-100, 0, 1, 100, 99},
};

TEST_F(BitmapImages, ScrollRotatesTheColumns)
{
    for (const ScrollCase& c : scroll_cases) {
        BitmapImage image{};
        // Each pixel holds its column plus 1000 per row, so a pixel's value tells which column it
        // came from.
        ASSERT_EQ(bitmap_create(&image, 0, 0, 640, 2, 16), 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 640; ++x)
                image.pixels[y * 640 + x] = uint16_t(x + 1000 * y);
        EXPECT_EQ(bitmap_scroll(&image, c.dx, c.zero_flag), c.result) << c.dx;
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(image.pixels[y * 640], c.column_at_0 + 1000 * y) << c.dx;
            EXPECT_EQ(image.pixels[y * 640 + 639], c.column_at_639 + 1000 * y) << c.dx;
            // Every column moved by the same amount.
            for (int x = 1; x < 640; ++x)
                EXPECT_EQ((image.pixels[y * 640 + x] - image.pixels[y * 640 + x - 1] + 640) % 640, 1) << c.dx;
        }
        bitmap_destroy(&image);
    }
}

TEST_F(BitmapImages, ScrollingAnImageWithoutPixelsDoesNothing)
{
    BitmapImage destroyed{};
    // Without pixels, scroll returns 0 whatever dx and the flag are, and so does a null image.
    EXPECT_EQ(bitmap_scroll(&destroyed, 5, 1), 0);
    EXPECT_EQ(bitmap_scroll(&destroyed, 0, 1), 0);
    EXPECT_EQ(bitmap_scroll(nullptr, 5, 1), 0);
}

} // namespace
