// The BMP loader: depths, row order, packing, and the files it must refuse.
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "picture_fixtures.h"

#include <cstring>

namespace {

using BmpLoader = PictureFiles;

const uint16_t* pixels16(const BitmapFile& file)
{
    return reinterpret_cast<const uint16_t*>(file.pixels);
}

// A 2x2 24-bit picture: red, green on the top row; blue, (200,100,50) below.
std::vector<uint8_t> four_colours_24()
{
    const std::vector<uint8_t> rows = {
        255, 0, 0,    50, 100, 200,   // bottom row first: blue, then (200,100,50) as B, G, R
        0, 0, 255,    0, 255, 0,      // top row: red, green
    };
    return bmp_bytes(BmpHeader{}, rows);
}

struct PackingCase {
    int format;
    uint16_t top_left, top_right, bottom_left, bottom_right;
};

constexpr PackingCase packing_cases[] = {
    {16, 0xF800, 0x07E0, 0x001F, 0xCB26},   // 5.6.5
    {15, 0x7C00, 0x03E0, 0x001F, 0x6586},   // 5.5.5
};

TEST_F(BmpLoader, TwentyFourBitsArePackedByThePixelFormatAndTurnedTopDown)
{
    write_bytes(path("colours.bmp"), four_colours_24());
    for (const PackingCase& c : packing_cases) {
        pixel_format = c.format;
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, "colours.bmp"), 1) << c.format;
        EXPECT_EQ(bitmap_file_bpp(&file), 16);
        const uint16_t* p = pixels16(file);
        EXPECT_EQ(p[0], c.top_left) << c.format;
        EXPECT_EQ(p[1], c.top_right) << c.format;
        EXPECT_EQ(p[2], c.bottom_left) << c.format;
        EXPECT_EQ(p[3], c.bottom_right) << c.format;
        bitmap_file_unload(&file);
        EXPECT_EQ(file.pixels, nullptr);
    }
}

TEST_F(BmpLoader, SixteenBitsStayAsStoredWithRowsTurned)
{
    write_bytes(path("p16.bmp"), bmp16_picture(3, 3, [](int x, int y) { return 0x100 * (y + 1) + x; }));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p16.bmp"), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixels16(file)[y * 3 + x], 0x100 * (y + 1) + x) << x << "," << y;
    bitmap_file_unload(&file);
}

TEST_F(BmpLoader, EightBitsKeepTheirIndicesAndSwapThePalette)
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(uint8_t(i));        // blue
        palette.push_back(uint8_t(i + 1));    // green
        palette.push_back(uint8_t(i + 2));    // red
        palette.push_back(99);
    }
    BmpHeader header;
    header.width = 4;
    header.bits = 8;
    write_bytes(path("p8.bmp"), bmp_bytes(header, {5, 6, 7, 8, 1, 2, 3, 4}, palette));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p8.bmp"), 1);
    EXPECT_EQ(bitmap_file_bpp(&file), 8);
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(file.pixels, expected, sizeof expected), 0);
    EXPECT_EQ(file.palette[10][0], 12);
    EXPECT_EQ(file.palette[10][1], 11);
    EXPECT_EQ(file.palette[10][2], 10);
    EXPECT_EQ(file.palette[10][3], 4);
    bitmap_file_unload(&file);
}

// The rows start right after the headers whatever the header says, and a
// padded row is not skipped: the game's pictures are stored packed.
TEST_F(BmpLoader, RowsAreReadPackedRightAfterTheHeaders)
{
    BmpHeader header;
    header.width = 1;
    header.height = 2;
    header.image_size = 8;        // rows padded to four bytes in the file
    header.pixel_offset = 4000;   // ignored
    write_bytes(path("padded.bmp"), bmp_bytes(header, {0, 0, 255, 0, 255, 0, 0, 0}));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "padded.bmp"), 1);
    // Packed reading takes bytes 0-2 as the bottom pixel and 3-5 as the top one.
    EXPECT_EQ(pixels16(file)[0], rgb16_565(0, 255, 0));
    EXPECT_EQ(pixels16(file)[1], rgb16_565(255, 0, 0));
    bitmap_file_unload(&file);
}

TEST_F(BmpLoader, NamesAreFoundWithoutRegardToCase)
{
    std::filesystem::create_directories(path("Npcs"));
    write_bytes(path("Npcs/Faces.BMP"), four_colours_24());
    BitmapFile file{};
    EXPECT_EQ(bitmap_file_load(&file, "./npcs/faces.bmp"), 1);
    bitmap_file_unload(&file);
}

struct BadFile {
    const char* what;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> with_header(void (*change)(BmpHeader*), size_t pixel_bytes = 12)
{
    BmpHeader header;
    change(&header);
    return bmp_bytes(header, std::vector<uint8_t>(pixel_bytes, 0x55));
}

std::vector<uint8_t> cut_short(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

std::vector<BadFile> bad_files()
{
    BmpHeader eight;
    eight.bits = 8;
    return {
        {"wrong magic", with_header([](BmpHeader* h) { h->magic[1] = 'N'; })},
        {"32 bits", with_header([](BmpHeader* h) { h->bits = 32; }, 16)},
        {"1 bit", with_header([](BmpHeader* h) { h->bits = 1; })},
        {"empty file", {}},
        {"file header only", cut_short(four_colours_24(), 14)},
        {"half an info header", cut_short(four_colours_24(), 40)},
        {"pixels cut short", cut_short(four_colours_24(), 60)},
        {"palette cut short",
         cut_short(bmp_bytes(eight, std::vector<uint8_t>(4), std::vector<uint8_t>(1024)), 500)},
        {"image size beyond the file", with_header([](BmpHeader* h) { h->image_size = 4096; })},
        {"image size at the top of the range", with_header([](BmpHeader* h) { h->image_size = 0xFFFFFFFFu; })},
        {"image size below width x height", with_header([](BmpHeader* h) { h->image_size = 11; })},
        {"zero width", with_header([](BmpHeader* h) { h->width = 0; h->image_size = 12; })},
        {"zero height", with_header([](BmpHeader* h) { h->height = 0; h->image_size = 12; })},
        {"negative width", with_header([](BmpHeader* h) { h->width = -2; h->image_size = 12; })},
        {"top-down rows", with_header([](BmpHeader* h) { h->height = -2; h->image_size = 12; })},
        {"absurd width", with_header([](BmpHeader* h) { h->width = 1 << 30; h->height = 1; h->image_size = 12; })},
        {"absurd height", with_header([](BmpHeader* h) { h->width = 1; h->height = 1 << 30; h->image_size = 12; })},
        {"size product wraps", with_header([](BmpHeader* h) { h->width = 65536; h->height = 65536; h->image_size = 12; })},
    };
}

TEST_F(BmpLoader, BadFilesAreRefusedAndLeaveTheRecordAsItWas)
{
    write_bytes(path("good.bmp"), four_colours_24());
    for (const BadFile& bad : bad_files()) {
        write_bytes(path("bad.bmp"), bad.bytes);

        BitmapFile empty{};
        EXPECT_EQ(bitmap_file_load(&empty, "bad.bmp"), 0) << bad.what;
        EXPECT_EQ(empty.pixels, nullptr) << bad.what;

        // Over an earlier load, the record keeps pixels and headers that agree.
        BitmapFile loaded{};
        ASSERT_EQ(bitmap_file_load(&loaded, "good.bmp"), 1);
        const BitmapFile before = loaded;
        EXPECT_EQ(bitmap_file_load(&loaded, "bad.bmp"), 0) << bad.what;
        EXPECT_EQ(loaded.pixels, before.pixels) << bad.what;
        EXPECT_EQ(std::memcmp(loaded.info_header, before.info_header, sizeof before.info_header), 0) << bad.what;
        bitmap_file_unload(&loaded);
    }
}

TEST_F(BmpLoader, AMissingFileIsRefused)
{
    BitmapFile file{};
    EXPECT_EQ(bitmap_file_load(&file, "nothing_here.bmp"), 0);
    EXPECT_EQ(file.pixels, nullptr);
    EXPECT_EQ(bitmap_file_load(nullptr, "nothing_here.bmp"), 0);
    EXPECT_EQ(bitmap_file_unload(nullptr), 0);
}

TEST_F(BmpLoader, FlipTurnsTheRowsAround)
{
    uint8_t rows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(bitmap_file_flip(rows, 3, 3), 1);
    const uint8_t expected[] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    EXPECT_EQ(std::memcmp(rows, expected, sizeof rows), 0);
    EXPECT_EQ(bitmap_file_flip(nullptr, 3, 3), 0);
}

// Cuts read 16-bit pixels with rows as long as the picture is wide; from an
// 8-bit picture, which holds half as many, they stop at the end of its bytes.
TEST_F(BmpLoader, CutsFromAnEightBitPictureStayInsideItsBytes)
{
    BmpHeader header;
    header.width = 4;
    header.bits = 8;
    write_bytes(path("p8.bmp"), bmp_bytes(header, {5, 6, 7, 8, 1, 2, 3, 4}, std::vector<uint8_t>(1024)));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p8.bmp"), 1);
    Sprite sprite{};
    ASSERT_EQ(sprite_create(&sprite, 0, 0, 4, 2, 1, SPRITE_STATIC, SURFACE_SYSTEM_MEMORY, 0, 16), 1);
    EXPECT_EQ(sprite_load_frame(&sprite, &file, 0, 0, 0, 1), 1);
    const uint16_t* frame = sprite.frames[0]->pixels;
    EXPECT_EQ(frame[0], 0x0201);   // bytes 1, 2 read as one little-endian pixel
    EXPECT_EQ(frame[3], 0x0807);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(frame[4 + x], 0) << "the second row lies past the picture's bytes";
    sprite_destroy(&sprite);
    bitmap_file_unload(&file);
}

} // namespace
