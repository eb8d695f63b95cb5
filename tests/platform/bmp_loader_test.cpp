// The BMP loader: depths, row order, packing, pictures saved by image tools,
// and the files it must refuse.
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "picture_fixtures.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

using BmpLoader = PictureFiles;

const uint16_t* pixels16(const BitmapFile& file)
{
    // The bytes are only meaningful as 16-bit pixels when bitmap_file_bpp reports 16.
    return reinterpret_cast<const uint16_t*>(file.pixels);
}

// A 2x2 24-bit picture: red, green on the top row; blue, (200,100,50) below.
std::vector<uint8_t> four_colours_24()
{
    // Rows are stored bottom row first, each pixel as B, G, R, six bytes to a row.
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
        // The global pixel_format chooses the packing at load time, so the one file yields
        // different pixels in each pass.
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
        // Unload frees the pixels and clears the pointer.
        EXPECT_EQ(file.pixels, nullptr);
    }
}

TEST_F(BmpLoader, SixteenBitsStayAsStoredWithRowsTurned)
{
    // The pixel at (x, y) holds 0x100 × (y + 1) + x, so (2, 1) holds 0x202. The loaded order must
    // be top row first.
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
    // The stored rows are 5..8 at the bottom and 1..4 on top. Loaded, they come out top first, as
    // 1..8.
    write_bytes(path("p8.bmp"), bmp_bytes(header, {5, 6, 7, 8, 1, 2, 3, 4}, palette));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p8.bmp"), 1);
    EXPECT_EQ(bitmap_file_bpp(&file), 8);
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(file.pixels, expected, sizeof expected), 0);
    // Palette entry i was stored blue i, green i + 1, red i + 2, then 99. Loaded, entry 10 reads
    // red 12, green 11, blue 10, and 4 in place of the stored 99.
    EXPECT_EQ(file.palette[10][0], 12);
    EXPECT_EQ(file.palette[10][1], 11);
    EXPECT_EQ(file.palette[10][2], 10);
    EXPECT_EQ(file.palette[10][3], 4);
    bitmap_file_unload(&file);
}

// Pictures as image tools and the game store them, read to the same 16-bit
// pixels (5.6.5, top row first).
struct ToolPicture {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> expected;
};

// Joins the rows in the order given, with no padding between them.
std::vector<uint8_t> bgr_rows(std::initializer_list<std::vector<uint8_t>> rows)
{
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

// Appends each value with bmp_put16, so 16-bit rows are built the way the fixture writes the
// header's words.
std::vector<uint8_t> words(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> out;
    for (uint16_t v : values)
        bmp_put16(&out, v);
    return out;
}

// Bottom row blue, (200,100,50); top row red, green.
const std::vector<uint8_t> four_colour_rows = {255, 0, 0, 50, 100, 200, 0, 0, 255, 0, 255, 0};
// Expected pixels, top row first: red, green, blue, then (200, 100, 50) packed as 5.6.5.
const std::vector<uint16_t> four_colours_565 = {0xF800, 0x07E0, 0x001F, 0xCB26};

// 40 is the default info-header size. The longer sizes give the 108- and 124-byte headers of the
// cases below.
BmpHeader header_of(int width, int height, int bits, uint32_t info_size = 40)
{
    BmpHeader header;
    header.width = width;
    header.height = height;
    header.bits = uint16_t(bits);
    header.info_size = info_size;
    return header;
}

// A 2x2 16-bit picture with compression 3, whose red, green and blue masks are stored as the
// header's three masks.
BmpHeader masked(uint32_t info_size, uint32_t red, uint32_t green, uint32_t blue)
{
    BmpHeader header = header_of(2, 2, 16, info_size);
    header.compression = 3;
    header.masks[0] = red;
    header.masks[1] = green;
    header.masks[2] = blue;
    return header;
}

std::vector<ToolPicture> tool_pictures()
{
    BmpHeader gap = header_of(2, 2, 24);
    // After the 14-byte file header and the 40-byte info header, 58 leaves four filler bytes (the
    // 9s) before the rows.
    gap.pixel_offset = 58;
    BmpHeader odd_padded = header_of(3, 2, 24);
    // Three 3-byte pixels take 9 bytes, padded to 12, over two rows: 24. The 7s are the padding.
    odd_padded.image_size = 24;
    BmpHeader narrow_padded = header_of(1, 2, 24);
    // 3 bytes padded to 4, over two rows: 8. The offset of 4000 lies past the end of the file, so
    // the rows must be read from right after the headers.
    narrow_padded.image_size = 8;
    narrow_padded.pixel_offset = 4000;   // beyond the file: the rows follow the headers
    BmpHeader narrow16_padded = header_of(1, 2, 16);
    // One 2-byte pixel padded to 4, over two rows: 8. 0xEEEE is the padding word.
    narrow16_padded.image_size = 8;
    BmpHeader odd_packed = header_of(3, 2, 24);
    // Without image_size, the two 9-byte rows are packed with no padding, as in the game's own
    // pictures.
    odd_packed.pixel_offset = 4000;
    BmpHeader offset_in_headers = header_of(2, 2, 24);
    // An offset of 20 points inside the headers, and the case still expects the four colours.
    offset_in_headers.pixel_offset = 20;

    // 5.5.5: red, green on top; white and a middle grey below.
    const std::vector<uint8_t> rows_555 = words({0x7FFF, 0x4210, 0x7C00, 0x03E0});
    // 5.5.5 becomes 5.6.5 by copying green's top bit into the new low bit. Grey 0x4210 has 16 in
    // each channel, and its green becomes 16 << 1 | 16 >> 4 = 33, giving 0x8000 | 33 << 5 | 0x10 =
    // 0x8430. White's green becomes 63, giving 0xFFFF.
    const std::vector<uint16_t> from_555 = {0xF800, 0x07E0, 0xFFFF, 0x8430};
    // Already 5.6.5, so these must load to the same from_555 values as the converted 5.5.5 rows.
    const std::vector<uint8_t> rows_565 = words({0xFFFF, 0x8430, 0xF800, 0x07E0});

    return {
        {"124-byte header", bmp_bytes(header_of(2, 2, 24, 124), four_colour_rows), four_colours_565},
        {"108-byte header", bmp_bytes(header_of(2, 2, 24, 108), four_colour_rows), four_colours_565},
        {"pixels at the header's offset after a gap",
         bmp_bytes(gap, bgr_rows({{9, 9, 9, 9}, four_colour_rows})), four_colours_565},
        {"24 bits, three wide, rows padded to four bytes",
         bmp_bytes(odd_padded, bgr_rows({{255, 0, 0, 255, 255, 255, 50, 100, 200, 7, 7, 7},
                                         {0, 0, 255, 0, 255, 0, 0, 0, 0, 7, 7, 7}})),
         {0xF800, 0x07E0, 0x0000, 0x001F, 0xFFFF, 0xCB26}},
        {"24 bits, one wide, rows padded to four bytes",
         bmp_bytes(narrow_padded, {0, 0, 255, 0, 255, 0, 0, 0}), {0x001F, 0xF800}},
        {"16 bits, one wide, rows padded to four bytes",
         bmp_bytes(narrow16_padded, words({0x1234, 0xEEEE, 0x5678, 0xEEEE})), {0x5678, 0x1234}},
        {"16 bits with 5.5.5 masks after the header", bmp_bytes(masked(40, 0x7C00, 0x03E0, 0x001F), rows_555),
         from_555},
        {"16 bits with 5.5.5 masks in a 124-byte header",
         bmp_bytes(masked(124, 0x7C00, 0x03E0, 0x001F), rows_555), from_555},
        {"16 bits with 5.6.5 masks after the header", bmp_bytes(masked(40, 0xF800, 0x07E0, 0x001F), rows_565),
         from_555},
        {"16 bits with 5.6.5 masks in a 124-byte header",
         bmp_bytes(masked(124, 0xF800, 0x07E0, 0x001F), rows_565), from_555},
        // The game's own pictures: packed rows right after the headers.
        {"24 bits, three wide, packed rows, offset beyond the file",
         bmp_bytes(odd_packed, bgr_rows({{255, 0, 0, 255, 255, 255, 50, 100, 200},
                                         {0, 0, 255, 0, 255, 0, 0, 0, 0}})),
         {0xF800, 0x07E0, 0x0000, 0x001F, 0xFFFF, 0xCB26}},
        {"24 bits, offset inside the headers", bmp_bytes(offset_in_headers, four_colour_rows), four_colours_565},
    };
}

TEST_F(BmpLoader, PicturesFromImageToolsAndTheGameReadAlike)
{
    // Each case must load as 16 bits in 5.6.5, whatever its header length, masks, padding or
    // offset.
    pixel_format = 16;
    for (const ToolPicture& c : tool_pictures()) {
        write_bytes(path("tool.bmp"), c.bytes);
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, "tool.bmp"), 1) << c.what;
        EXPECT_EQ(bitmap_file_bpp(&file), 16) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(pixels16(file)[i], c.expected[i]) << c.what << ", pixel " << i;
        bitmap_file_unload(&file);
    }
}

// On a 5.5.5 display, 5.5.5 pixels stay as stored and 5.6.5 ones are packed.
TEST_F(BmpLoader, MaskedPixelsFollowTheDisplaysFormat)
{
    // Going back, the 6-bit green loses its low bit: 0x8430 has green 33, which becomes 16, so the
    // pixel becomes 0x4210.
    pixel_format = 15;
    write_bytes(path("p555.bmp"),
                bmp_bytes(masked(40, 0x7C00, 0x03E0, 0x001F), words({0x7FFF, 0x4210, 0x7C00, 0x03E0})));
    write_bytes(path("p565.bmp"),
                bmp_bytes(masked(40, 0xF800, 0x07E0, 0x001F), words({0xFFFF, 0x8430, 0xF800, 0x07E0})));
    for (const char* name : {"p555.bmp", "p565.bmp"}) {
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, name), 1) << name;
        const uint16_t expected[] = {0x7C00, 0x03E0, 0x7FFF, 0x4210};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pixels16(file)[i], expected[i]) << name << ", pixel " << i;
        bitmap_file_unload(&file);
    }
    // Puts the format back at 16 for the tests that follow.
    pixel_format = 16;
}

// An 8-bit picture with a 124-byte header: the palette follows that header
// and the padded rows are packed together.
TEST_F(BmpLoader, EightBitsAfterALongHeaderWithPaddedRows)
{
    // 256 four-byte entries, all zero except entry 3.
    std::vector<uint8_t> palette(1024);
    palette[4 * 3 + 0] = 30;   // entry 3: blue, green, red
    palette[4 * 3 + 1] = 20;
    palette[4 * 3 + 2] = 10;
    BmpHeader header = header_of(2, 2, 8, 124);
    // Two 1-byte indices padded to 4, over two rows: 8. The 9s are padding.
    header.image_size = 8;
    write_bytes(path("p8.bmp"), bmp_bytes(header, {1, 2, 9, 9, 3, 4, 9, 9}, palette));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p8.bmp"), 1);
    // The stored rows are 1, 2 at the bottom and 3, 4 on top. The padding is dropped and the top
    // row comes first.
    const uint8_t expected[] = {3, 4, 1, 2};
    EXPECT_EQ(std::memcmp(file.pixels, expected, sizeof expected), 0);
    // The stored blue, green, red are read back red first.
    EXPECT_EQ(file.palette[3][0], 10);
    EXPECT_EQ(file.palette[3][1], 20);
    EXPECT_EQ(file.palette[3][2], 30);
    bitmap_file_unload(&file);
}

// What the loader cannot show is refused with one line in the log, not
// drawn as noise.
struct UnreadPicture {
    const char* what;
    std::vector<uint8_t> bytes;
};

std::vector<UnreadPicture> unread_pictures()
{
    // Compression 1 is 8-bit run-length, 4 is JPEG and 3 is bit-field masks. Here the masks are
    // used with 24 bits.
    BmpHeader rle = header_of(4, 2, 8);
    rle.compression = 1;
    rle.image_size = 8;
    BmpHeader jpeg = header_of(2, 2, 0);
    jpeg.compression = 4;
    jpeg.image_size = 12;
    BmpHeader masks24 = header_of(2, 2, 24);
    masks24.compression = 3;
    masks24.masks[0] = 0xFF0000;
    masks24.masks[1] = 0x00FF00;
    masks24.masks[2] = 0x0000FF;
    return {
        // Four of index 5, end of row, four of index 6, end of picture.
        {"run-length 8 bits", bmp_bytes(rle, {4, 5, 0, 0, 4, 6, 0, 1}, std::vector<uint8_t>(1024))},
        {"JPEG inside", bmp_bytes(jpeg, std::vector<uint8_t>(12, 0xD8))},
        {"16 bits with 4.4.4 masks", bmp_bytes(masked(40, 0x0F00, 0x00F0, 0x000F), std::vector<uint8_t>(8, 0x55))},
        {"16 bits with 5.5.5 masks laid out blue first",
         bmp_bytes(masked(124, 0x001F, 0x03E0, 0x7C00), std::vector<uint8_t>(8, 0x55))},
        {"24 bits with masks", bmp_bytes(masks24, std::vector<uint8_t>(12, 0x55))},
    };
}

TEST_F(BmpLoader, PicturesItCannotShowAreRefusedWithALogLine)
{
    // Each case gets a fresh temporary log. It is read back from the start and must hold exactly
    // one line, and that line names the file.
    for (const UnreadPicture& c : unread_pictures()) {
        write_bytes(path("unread.bmp"), c.bytes);
        log_file = std::tmpfile();
        ASSERT_NE(log_file, nullptr);
        BitmapFile file{};
        EXPECT_EQ(bitmap_file_load(&file, "unread.bmp"), 0) << c.what;
        EXPECT_EQ(file.pixels, nullptr) << c.what;

        std::rewind(log_file);
        std::string logged;
        for (int ch; (ch = std::fgetc(log_file)) != EOF;)
            logged += char(ch);
        std::fclose(log_file);
        // The log is cleared after closing, so that later code does not write to a closed stream.
        log_file = nullptr;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
        EXPECT_NE(logged.find("unread.bmp"), std::string::npos) << c.what << ": " << logged;
    }
}

TEST_F(BmpLoader, NamesAreFoundWithoutRegardToCase)
{
    // The disk names are "Npcs/Faces.BMP", and the load asks for them in lower case.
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

// Builds a default header, lets `change` alter it, and follows it with `pixel_bytes` bytes of 0x55
// (12 unless given).
std::vector<uint8_t> with_header(void (*change)(BmpHeader*), size_t pixel_bytes = 12)
{
    BmpHeader header;
    change(&header);
    return bmp_bytes(header, std::vector<uint8_t>(pixel_bytes, 0x55));
}

std::vector<uint8_t> cut_short(std::vector<uint8_t> bytes, size_t keep)
{
    // resize to a smaller size drops the tail, so `keep` bytes remain.
    bytes.resize(keep);
    return bytes;
}

std::vector<BadFile> bad_files()
{
    BmpHeader eight;
    eight.bits = 8;
    // 14 bytes hold only the file header, and 40 bytes stop partway through the info header. 60
    // bytes keep 6 of the 12 pixel bytes, and 500 bytes stop inside the 1024-byte palette.
    // 0xFFFFFFFF is the largest image size a 32-bit field holds. 65536 × 65536 = 2^32, which wraps
    // to 0 in 32 bits.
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
        // Refused into an empty record, the load leaves the pixel pointer null.
        EXPECT_EQ(bitmap_file_load(&empty, "bad.bmp"), 0) << bad.what;
        EXPECT_EQ(empty.pixels, nullptr) << bad.what;

        // Over an earlier load, the record keeps pixels and headers that agree.
        BitmapFile loaded{};
        ASSERT_EQ(bitmap_file_load(&loaded, "good.bmp"), 1);
        // A shallow copy: the comparisons below check that the pointer and the header bytes are
        // unchanged, not the pixels they point to.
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
    // A missing file is refused and no pixels are allocated. A null record is refused by both load
    // and unload.
    EXPECT_EQ(bitmap_file_load(&file, "nothing_here.bmp"), 0);
    EXPECT_EQ(file.pixels, nullptr);
    EXPECT_EQ(bitmap_file_load(nullptr, "nothing_here.bmp"), 0);
    EXPECT_EQ(bitmap_file_unload(nullptr), 0);
}

TEST_F(BmpLoader, FlipTurnsTheRowsAround)
{
    uint8_t rows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Three 3-byte rows: the first and last swap and the middle stays. A null buffer returns 0.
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
    // A 4x2 picture at 8 bits holds only 8 bytes, while a 4x2 frame at 16 bits reads 16.
    write_bytes(path("p8.bmp"), bmp_bytes(header, {5, 6, 7, 8, 1, 2, 3, 4}, std::vector<uint8_t>(1024)));
    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "p8.bmp"), 1);
    Sprite sprite{};
    ASSERT_EQ(sprite_create(&sprite, 0, 0, 4, 2, 1, SPRITE_STATIC, SURFACE_SYSTEM_MEMORY, 0, 16), 1);
    // The first frame row takes all 8 bytes, top row first (1..4, then 5..8), paired into four
    // pixels. Only the second row has no bytes to read.
    EXPECT_EQ(sprite_load_frame(&sprite, &file, 0, 0, 0, 1), 1);
    const uint16_t* frame = sprite.frames[0]->pixels;
    EXPECT_EQ(frame[0], 0x0201);   // bytes 1, 2 read as one little-endian pixel
    EXPECT_EQ(frame[3], 0x0807);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(frame[4 + x], 0) << "the second row lies past the picture's bytes";
    // The sprite is destroyed before the file is unloaded. This test does that whether or not the
    // frame holds its own copy.
    sprite_destroy(&sprite);
    bitmap_file_unload(&file);
}

} // namespace
