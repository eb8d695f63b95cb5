// The placeholder data: every file of the manifest is there and loads, every
// cell start-up cuts lies inside its picture and shows a cell, every text
// colour of the game stands out from every fill, the pictures drawn over the
// hero let him show through, and the generator writes what the manifest asks
// for.
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/text.h"
#include "picture_fixtures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

struct ManifestRow {
    std::string path, kind;
    std::vector<std::string> fields;   // everything after the kind
};

std::vector<ManifestRow> read_manifest(const std::string& file)
{
    std::vector<ManifestRow> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::stringstream split(line);
        std::string field;
        ManifestRow row;
        std::getline(split, row.path, '\t');
        std::getline(split, row.kind, '\t');
        while (std::getline(split, field, '\t'))
            row.fields.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// The file a path names on a system that ignores case: "./SKELSP2.BMP" and
// "Skelsp2.bmp" are one file.
std::string file_key(std::string path)
{
    while (path.rfind("./", 0) == 0)
        path.erase(0, 2);
    for (char& c : path)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

// What the game's WAV loader needs: RIFF "WAVE", a first chunk holding at
// least 18 bytes of PCM format, then a "data" chunk that fits the file.
std::string wav_problem(const std::string& path)
{
    FILE* f = host_open_file(path.c_str(), "rb");
    if (!f)
        return "missing";
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return "not RIFF WAVE";
    if (bytes.size() < 20 || std::memcmp(&bytes[12], "fmt ", 4) != 0)
        return "the first chunk is not the format";
    const uint32_t format_size = u32(16);
    if (format_size < 18 || bytes.size() < 20 + size_t(format_size) + 8)
        return "format chunk too short";
    if ((bytes[20] | bytes[21] << 8) != 1)
        return "not PCM";
    const size_t data = 20 + format_size + (format_size & 1);
    if (std::memcmp(&bytes[data], "data", 4) != 0)
        return "no data chunk after the format";
    if (u32(data + 4) == 0 || data + 8 + u32(data + 4) > bytes.size())
        return "data chunk empty or longer than the file";
    return "";
}

TEST(PlaceholderData, EveryFileOfTheManifestLoads)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    const std::vector<ManifestRow> rows = read_manifest(KORVANTH_MANIFEST);
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> seen;
    for (const ManifestRow& row : rows) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), file_key(row.path)), 0) << "twice: " << row.path;
        seen.push_back(file_key(row.path));
        if (row.kind == "bmp") {
            ASSERT_TRUE(row.fields.size() == 5u || row.fields.size() == 6u) << row.path;
            BitmapFile file{};
            ASSERT_EQ(bitmap_file_load(&file, row.path.c_str()), 1) << row.path;
            EXPECT_EQ(bitmap_file_width(&file), std::atoi(row.fields[0].c_str())) << row.path;
            EXPECT_EQ(bitmap_file_height(&file), std::atoi(row.fields[1].c_str())) << row.path;
            bitmap_file_unload(&file);
        } else if (row.kind == "wav") {
            EXPECT_EQ(wav_problem(row.path), "") << row.path;
        } else {
            ADD_FAILURE() << "unknown kind " << row.kind << " of " << row.path;
        }
    }
}

// Start-up's BitmapImages: a block from pixel (0,0).
struct ImageBlock {
    const char* picture;
    int width, height;
};

constexpr ImageBlock image_blocks[] = {
    {"window.bmp", 640, 200},
    {"black.bmp", 640, 480},
    {"Status.bmp", 640, 480},
    {"Status_small.bmp", 400, 400},
    {"loading.bmp", 640, 480},
    {"flash.bmp", 640, 480},
    {"./Maps/Dungeon2/water_back.bmp", 640, 480},   // the water spells' background
};

// Start-up's Sprite frames: grid cells (first_column..last_column, row) of a
// picture cut for a width x height Sprite.
struct CellSpan {
    const char* picture;
    int width, height;
    int first_column, last_column, row;
};

constexpr CellSpan cell_spans[] = {
    {"battle.bmp", 300, 200, 0, 0, 0},
    {"window2.bmp", 320, 320, 0, 0, 0},
    {"battle_done.bmp", 300, 250, 0, 0, 0},
    {"./Particles/chestandstuff.bmp", 44, 44, 2, 2, 0},
    {"./Particles/Blue_Particle.bmp", 44, 44, 0, 3, 2},
    {"./Particles/Blue_Particle.bmp", 44, 44, 2, 5, 1},
    {"./Particles/Items_Particles.bmp", 44, 44, 0, 1, 3},
    {"./Particles/Items_Particles.bmp", 44, 44, 0, 6, 0},
    {"./Particles/Items_Particles.bmp", 44, 44, 0, 6, 1},
    {"./Particles/Items_Particles.bmp", 44, 44, 0, 6, 2},
    {"guis.bmp", 44, 44, 0, 6, 0},
    {"guis.bmp", 44, 44, 0, 2, 1},
    {"guis.bmp", 42, 44, 0, 0, 0},
    {"guis.bmp", 42, 44, 0, 0, 1},
    {"./Npcs/faces.bmp", 95, 84, 0, 0, 0},
    {"./Npcs/faces.bmp", 95, 86, 0, 2, 0},
    {"./Npcs/faces.bmp", 95, 86, 0, 1, 1},
    {"Skelsp2.bmp", 95, 144, 0, 1, 0},
    {"Skelsp3.bmp", 95, 144, 0, 1, 0},
    {"Skelsp4.bmp", 95, 144, 0, 1, 0},
    {"Skelsp5.bmp", 95, 144, 0, 1, 0},
    {"Skelsp6.bmp", 95, 144, 0, 1, 0},
    {"Skelsp7.bmp", 95, 144, 0, 1, 0},
    {"Skelsp8.bmp", 95, 144, 0, 1, 0},
    {"Skelsp2a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp3a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp4a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp5a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp6a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp7a.bmp", 95, 144, 0, 1, 0},
    {"Skelsp8a.bmp", 95, 144, 0, 1, 0},
    {"painlr.bmp", 95, 144, 0, 1, 0},
    {"Skelsp9.bmp", 95, 144, 0, 1, 0},
    {"hero_throw1.bmp", 95, 144, 1, 1, 0},
    {"hero_throw2.bmp", 95, 144, 0, 1, 0},
    {"hero_throw3.bmp", 95, 144, 0, 1, 0},
    {"./fast_strike.bmp", 95, 144, 0, 1, 0},
    {"./SKELSP0.BMP", 56, 72, 0, 4, 0},
    {"./SKELSP0.BMP", 56, 72, 0, 4, 1},
    {"./SKELSP1.BMP", 56, 72, 0, 4, 0},
    {"./SKELSP1.BMP", 56, 72, 0, 4, 1},
    {"./SKELSP2.BMP", 56, 72, 0, 4, 0},
    {"./run1.bmp", 56, 72, 0, 4, 0},
    {"./run1.bmp", 56, 72, 0, 4, 1},
    {"./shut_kiyo.bmp", 56, 72, 0, 0, 0},
    // The hero's skills and spells and the bosses' attacks.
    {"./Particles/chestandstuff.bmp", 42, 42, 0, 2, 0},
    {"hero_throw_shadow.bmp", 95, 144, 0, 0, 0},
    {"hero_throw_shadow2.bmp", 95, 144, 0, 0, 0},
    {"pshadow1.bmp", 95, 144, 0, 0, 0},
    {"pshadow2.bmp", 95, 144, 0, 0, 0},
    {"./fast_shadow.bmp", 95, 144, 0, 0, 0},
    {"./Particles/colour_sparks.bmp", 71, 45, 0, 3, 0},
    {"./Particles/colour_sparks.bmp", 71, 45, 0, 3, 1},
    {"./Particles/colour_sparks.bmp", 71, 45, 0, 3, 2},
    {"./Particles/colour_sparks.bmp", 75, 45, 0, 3, 0},
    {"./Particles/colour_sparks.bmp", 70, 43, 0, 3, 0},
    {"./Particles/moon_blue.bmp", 200, 144, 0, 0, 0},
    {"guis.bmp", 44, 44, 3, 4, 1},
    {"guis.bmp", 44, 44, 0, 0, 2},
    {"./Particles/twirl_blade.bmp", 42, 42, 0, 7, 0},
    {"./Particles/twirl_blade.bmp", 42, 42, 0, 3, 1},
    {"./Particles/ptwin.bmp", 70, 75, 0, 3, 0},
    {"./Particles/sparks.bmp", 70, 44, 0, 4, 0},
    {"./Particles/fast_particle.bmp", 200, 144, 0, 0, 0},
    {"./Particles/fast_particle2.bmp", 200, 144, 0, 0, 0},
    {"./Particles/green_r1.bmp", 640, 480, 0, 0, 0},
    {"./Particles/green_r2.bmp", 640, 480, 0, 0, 0},
    {"./Particles/green_r3.bmp", 640, 480, 0, 0, 0},
    {"./Particles/green_r4.bmp", 640, 480, 0, 0, 0},
    {"./Particles/green_r5.bmp", 640, 480, 0, 0, 0},
    {"./Particles/thunder1.bmp", 124, 254, 0, 0, 0},
    {"./Particles/thunder2.bmp", 124, 254, 0, 0, 0},
    {"./Particles/thunder3.bmp", 124, 254, 0, 0, 0},
    {"./Maps/Dungeon2/water_ray.bmp", 70, 150, 0, 2, 0},
    {"./Particles/rocks.bmp", 61, 63, 0, 4, 0},
    {"./Particles/rocks.bmp", 61, 63, 0, 4, 1},
    {"./Particles/rocks.bmp", 61, 63, 0, 3, 2},
    {"./Particles/ice.bmp", 61, 63, 0, 4, 0},
    {"./Particles/ice.bmp", 61, 63, 0, 4, 1},
    {"./Particles/ice.bmp", 61, 63, 0, 3, 2},
    {"./Particles/Purple_Spray.bmp", 42, 36, 0, 5, 0},
    {"./Particles/Purple_Spray.bmp", 42, 36, 0, 5, 1},
    {"./Particles/Purple_Spray.bmp", 42, 36, 0, 1, 2},
    {"./Particles/Yellow_spray.bmp", 42, 36, 0, 5, 0},
    {"./Particles/Yellow_spray.bmp", 42, 36, 0, 5, 1},
    {"./Particles/Yellow_spray.bmp", 42, 36, 0, 1, 2},
    {"./Maps/Dungeon1/spray1.bmp", 200, 144, 0, 0, 0},
    {"./Maps/Dungeon1/spray2.bmp", 200, 144, 0, 0, 0},
    {"./Maps/Dungeon1/spray3.bmp", 200, 144, 0, 0, 0},
    {"./Maps/Dungeon2/horn.bmp", 70, 75, 0, 3, 0},
    {"./Maps/Dungeon2/horn.bmp", 70, 75, 0, 1, 1},
    {"./Maps/Dungeon2/yellow_sparks.bmp", 70, 43, 0, 3, 0},
    {"./Maps/Dungeon2/yellow_sparks.bmp", 70, 43, 0, 3, 1},
    {"./Maps/Dungeon2/eyefire1.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/eyefire2.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/eyefire3.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/eye1.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/eye2.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/eye3.bmp", 300, 200, 0, 0, 0},
    {"./Maps/Dungeon2/charge_right1.bmp", 200, 144, 0, 0, 0},
    {"./Maps/Dungeon2/charge_right2.bmp", 200, 144, 0, 0, 0},
    {"./Maps/Dungeon2/t1.bmp", 318, 198, 0, 0, 0},
    {"./Maps/Dungeon2/t2.bmp", 318, 198, 0, 0, 0},
    {"./Maps/Dungeon2/t3.bmp", 318, 198, 0, 0, 0},
    {"./Maps/Dungeon2/t4.bmp", 318, 198, 0, 0, 0},
    {"./Maps/Dungeon2/t5.bmp", 318, 198, 0, 0, 0},
    {"./Maps/Dungeon2/t6.bmp", 318, 198, 0, 0, 0},
};

struct PictureSize {
    int width = 0, height = 0;
};

// The manifest's row of a picture, or null.
const ManifestRow* manifest_picture(const std::vector<ManifestRow>& rows, const std::string& picture)
{
    for (const ManifestRow& row : rows)
        if (row.kind == "bmp" && file_key(row.path) == file_key(picture))
            return &row;
    return nullptr;
}

PictureSize manifest_size(const std::vector<ManifestRow>& rows, const std::string& picture)
{
    const ManifestRow* row = manifest_picture(rows, picture);
    return row ? PictureSize{std::atoi(row->fields[0].c_str()), std::atoi(row->fields[1].c_str())} : PictureSize{};
}

// The 16-bit pixel at (x, y) of a picture, as the loader gives it.
uint16_t picture_pixel(const char* picture, int x, int y)
{
    BitmapFile file{};
    if (!bitmap_file_load(&file, picture))
        return 0;
    const uint16_t p = reinterpret_cast<const uint16_t*>(file.pixels)[y * bitmap_file_width(&file) + x];
    bitmap_file_unload(&file);
    return p;
}

TEST(PlaceholderData, EveryCellStartUpCutsLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    const std::vector<ManifestRow> rows = read_manifest(KORVANTH_MANIFEST);
    for (const ImageBlock& block : image_blocks) {
        const PictureSize size = manifest_size(rows, block.picture);
        EXPECT_GE(size.width, block.width) << block.picture;
        EXPECT_GE(size.height, block.height) << block.picture;
    }
    for (const CellSpan& span : cell_spans)
        for (int column = span.first_column; column <= span.last_column; ++column) {
            const PictureSize size = manifest_size(rows, span.picture);
            const int x = column * (span.width + 1) + 1, y = span.row * (span.height + 1) + 1;
            EXPECT_LE(x + span.width, size.width) << span.picture << " cell " << column << "," << span.row;
            EXPECT_LE(y + span.height, size.height) << span.picture << " cell " << column << "," << span.row;
            // The cell shows a picture, not the gutter's black.
            if (x + span.width <= size.width && y + span.height <= size.height) {
                EXPECT_NE(picture_pixel(span.picture, x + span.width / 2, y + span.height / 2), 0)
                    << span.picture << " cell " << column << "," << span.row;
            }
        }
}

// The relative luminance of a 5.6.5 pixel, as the screen shows it.
double luminance(uint16_t pixel)
{
    auto light = [](int level, int bits) {
        const double c = double(level) / double((1 << bits) - 1);
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * light(pixel >> 11 & 31, 5) + 0.7152 * light(pixel >> 5 & 63, 6) + 0.0722 * light(pixel & 31, 5);
}

// The contrast ratio of two pixels, from 1 (the same) to 21 (black and white).
double contrast(uint16_t a, uint16_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text colour (0x00BBGGRR) as the game's text pixels have it.
uint16_t text_pixel(uint32_t colour)
{
    return rgb16_565(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

// The commonest pixel of a block of a loaded picture, from about 4000 of its
// pixels spread evenly over it.
uint16_t commonest(const BitmapFile& file, int x, int y, int width, int height)
{
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
    const int step = std::max(1, int(std::sqrt(double(width) * double(height) / 4000.0)));
    std::vector<uint16_t> block;
    for (int row = y; row < y + height; row += step)
        for (int column = x; column < x + width; column += step)
            block.push_back(pixels[row * bitmap_file_width(&file) + column]);
    std::sort(block.begin(), block.end());
    uint16_t best = 0;
    size_t best_count = 0;
    for (size_t i = 0; i < block.size();) {
        size_t j = i;
        while (j < block.size() && block[j] == block[i])
            ++j;
        if (j - i > best_count)
            best = block[i], best_count = j - i;
        i = j;
    }
    return best;
}

// Where cell (0,0) of a manifest picture lies: the picture's first grid cell,
// or the whole picture.
struct CellPlace {
    int x, y, width, height;
};

CellPlace first_cell(const ManifestRow& row)
{
    int width = 0, height = 0;
    if (std::sscanf(row.fields[3].c_str(), "%dx%d", &width, &height) == 2)
        return CellPlace{1, 1, width, height};
    return CellPlace{0, 0, std::atoi(row.fields[0].c_str()), std::atoi(row.fields[1].c_str())};
}

// Green on the status page, yellow on the item window and the hit point bar,
// red, orange, the verses' colours and white: each is read at a contrast of
// 3:1 or more on every fill the placeholder set makes from a name.
TEST(PlaceholderData, EveryTextColourStandsOutFromEveryFill)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    std::vector<uint16_t> texts;
    for (uint32_t colour : text_colours)
        texts.push_back(text_pixel(colour));
    texts.push_back(text_pixel(0xFFFFFF));
    int fills = 0;
    for (const ManifestRow& row : read_manifest(KORVANTH_MANIFEST)) {
        if (row.kind != "bmp" || row.fields[4] != "-")
            continue;
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, row.path.c_str()), 1) << row.path;
        // Inside the outline, where the name leaves most of the cell to the fill.
        const CellPlace cell = first_cell(row);
        const uint16_t fill = commonest(file, cell.x + 2, cell.y + 2, cell.width - 4, cell.height - 4);
        bitmap_file_unload(&file);
        EXPECT_NE(fill, 0) << row.path << ": the fill is the colour key";
        for (uint16_t text : texts)
            EXPECT_GE(contrast(text, fill), 3.0) << row.path << ": text " << std::hex << text << " on " << fill;
        ++fills;
    }
    EXPECT_GT(fills, 500);
}

// Where the game writes on a picture: a box inside one of its cells (column,
// row of the manifest's grid, or 0,0 of a block), in the picture's pixels.
struct TextArea {
    const char* picture;
    int column, row;
    int left, top, right, bottom;   // right and bottom excluded
};

constexpr TextArea text_areas[] = {
    // The menu boxes' lines, from 20 px in and 30 down (the title's difficulty menu, the level-up
    // menu, the skill, shop and talk menus) to 20 px from the right and 15 from the foot.
    {"window2.bmp", 0, 0, 20, 30, 300, 305},
    // The dialogue box's hint, speaker and five lines, from x 50, 72 px down to 182 down.
    {"window.bmp", 0, 0, 50, 72, 636, 182},
    // The status page, from its name at (35, 65) to the quit hint's foot.
    {"Status.bmp", 0, 0, 35, 60, 600, 466},
    // The item menu's list and its use hint.
    {"Status_small.bmp", 0, 0, 35, 35, 300, 240},
    // The scrolls' verses run across their pictures, and "Obtained ..." over their tops.
    {"./Particles/scrolls.bmp", 0, 0, 2, 2, 198, 150},
    {"./Particles/scrolls.bmp", 0, 0, 2, 150, 130, 178},
    {"./Particles/scrolls2.bmp", 0, 0, 2, 2, 198, 150},
    {"./Particles/scrolls2.bmp", 0, 0, 2, 150, 140, 178},
};

// The hit point, magic point and dodge figures cross the labels and the bars' segments
// 10 to 24 px below their tops: the seven head-up display cells of "guis.bmp", read five
// to a row (the hit point label and its two segments, the magic point label and its
// segment, then the dodge label and its segment).
constexpr int hud_strip_cells = 7, hud_strip_row = 5;

// The game's text on its boxes, panels and the head-up display reads on the
// picture's fill alone: the placeholder's name keeps out of the way.
TEST(PlaceholderData, PicturesTheGameWritesOnShowOnlyTheirFillUnderItsText)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    const std::vector<ManifestRow> rows = read_manifest(KORVANTH_MANIFEST);
    std::vector<TextArea> areas(std::begin(text_areas), std::end(text_areas));
    for (int cell = 0; cell < hud_strip_cells; ++cell)
        areas.push_back({"guis.bmp", cell % hud_strip_row, cell / hud_strip_row, 3, 8, 41, 26});
    for (const TextArea& area : areas) {
        const ManifestRow* row = manifest_picture(rows, area.picture);
        ASSERT_NE(row, nullptr) << area.picture;
        const CellPlace first = first_cell(*row);
        const int x0 = first.x + area.column * (first.width + 1), y0 = first.y + area.row * (first.height + 1);
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, area.picture), 1) << area.picture;
        const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
        const uint16_t fill = commonest(file, x0 + 2, y0 + 2, first.width - 4, first.height - 4);
        int other = 0;
        for (int y = y0 + area.top; y < y0 + area.bottom; ++y)
            for (int x = x0 + area.left; x < x0 + area.right; ++x)
                other += pixels[y * bitmap_file_width(&file) + x] != fill;
        bitmap_file_unload(&file);
        EXPECT_EQ(other, 0) << area.picture << " cell " << area.column << "," << area.row
                            << ": pixels other than the fill where the game writes";
    }
}

// Every picture of scenery a scene draws after the hero, or over him from its
// draw list, by the place in the scene's drawing that puts it there. People,
// monsters (the first dungeon's statues are cut from the snakes' pictures),
// effects, title cards and the sheet of chests and items (its cells are also
// the poison icon and a skill's effect) keep a fill.
struct SceneryOverHero {
    const char* scene;
    const char* picture;
};

constexpr SceneryOverHero scenery_over_hero[] = {
    // The village: the furniture and covers in front of him, the roofs and trees after him.
    {"village", "tree.bmp"},
    {"village", "roof.bmp"},
    {"village", "table.bmp"},
    {"village", "chair.bmp"},
    {"village", "tavern_cover.bmp"},
    {"village", "Hero'housecover.bmp"},
    {"village", "master_house_cover.bmp"},
    // The city: the draw lists' pieces sorted by their y, and the covers at depth 4000.
    {"city", "./Maps/PathongCity/potandtree.bmp"},
    {"city", "./Maps/PathongCity/weapon_rack.bmp"},
    {"city", "./Maps/PathongCity/weapon_rack2.bmp"},
    {"city", "./Maps/PathongCity/long_table.bmp"},
    {"city", "./Maps/PathongCity/long_table2.bmp"},
    {"city", "table.bmp"},
    {"city", "chair.bmp"},
    {"city", "./Maps/PathongCity/bar_cover.bmp"},
    {"city", "./Maps/PathongCity/inn_cover.bmp"},
    {"city", "./Maps/PathongCity/item_shop_cover.bmp"},
    {"city", "./Maps/PathongCity/ship_cover1.bmp"},
    // The north forest: the draw lists' trees, rocks and cave gate, the glade's and room 7's front trees.
    {"north forest", "tree.bmp"},
    {"north forest", "./Maps/NorthGreenForest/tree3.bmp"},
    {"north forest", "./Particles/rocksgreen.bmp"},
    {"north forest", "./Maps/NorthGreenForest/dungeon2_door.bmp"},
    // The south forest: the draw lists' covers, trees and gate, the spring room's and the battles' covers.
    {"south forest", "./Maps/SouthGreenForest/cover_h.bmp"},
    {"south forest", "./Maps/SouthGreenForest/cover_hi.bmp"},
    {"south forest", "./Maps/SouthGreenForest/cover_green.bmp"},
    {"south forest", "./Maps/SouthGreenForest/cover_green2.bmp"},
    {"south forest", "./Maps/NorthGreenForest/tree2.bmp"},
    {"south forest", "./Maps/SouthGreenForest/purple_tree.bmp"},
    {"south forest", "./Maps/SouthGreenForest/pathong_gate.bmp"},
    // The first dungeon: the rooms' tails from the hero on (wall pieces, doors, the fountains in
    // front, the portal's pillars, the front columns) and the sky.
    {"first dungeon", "./Maps/Dungeon1/dungeon1_cover.bmp"},
    {"first dungeon", "./Maps/Dungeon1/dungeon1_cover2.bmp"},
    {"first dungeon", "./Particles/pillars.bmp"},
    {"first dungeon", "./Maps/Dungeon1/door_v.bmp"},
    {"first dungeon", "./Maps/Dungeon1/fountain1.bmp"},
    {"first dungeon", "./Maps/Dungeon1/fountain2.bmp"},
    {"first dungeon", "./Maps/Dungeon1/fountain1b.bmp"},
    {"first dungeon", "./Maps/Dungeon1/fountain2b.bmp"},
    {"first dungeon", "./Maps/Dungeon1/pillars.bmp"},
    {"first dungeon", "./Maps/Dungeon1/sky.bmp"},
    // The mountain: the portal ledge's pillars in front of him and the cave doors.
    {"mountain", "pillars.bmp"},
    {"mountain", "cave_door_south.bmp"},
    // The water dungeon: the draw lists' pieces keyed above every y the hero takes (the front
    // wall and door strips, the slots and the water falling into them), the great hall's arch
    // and waterfalls.
    {"water dungeon", "./Maps/Dungeon2/cover.bmp"},
    {"water dungeon", "./Maps/Dungeon2/door2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/door.bmp"},
    {"water dungeon", "./Maps/Dungeon2/water.bmp"},
    {"water dungeon", "./Maps/Dungeon2/water2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/water3.bmp"},
    {"water dungeon", "./Maps/Dungeon2/water4.bmp"},
    {"water dungeon", "./Maps/Dungeon2/purple_slot.bmp"},
    {"water dungeon", "./Maps/Dungeon2/purple_slot1.bmp"},
    {"water dungeon", "./Maps/Dungeon2/purple_slot2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/gold_slot1.bmp"},
    {"water dungeon", "./Maps/Dungeon2/gold_slot2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/gold_slot3.bmp"},
    {"water dungeon", "./Maps/Dungeon2/red_slot1.bmp"},
    {"water dungeon", "./Maps/Dungeon2/red_slot2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/red_slot3.bmp"},
    {"water dungeon", "./Maps/Dungeon2/green_slot1.bmp"},
    {"water dungeon", "./Maps/Dungeon2/green_slot2.bmp"},
    {"water dungeon", "./Maps/Dungeon2/green_slot3.bmp"},
    // The mountain, the city and the first dungeon's dark rooms: the darkness over everything.
    {"dark rooms", "black.bmp"},
};

// The scenery the hero walks behind: each keyed cell only an outline and the
// picture's name on the colour key, each black picture wholly the key, so the
// hero (in battle too) shows through wherever he stands.
TEST(PlaceholderData, PicturesDrawnOverTheHeroLetHimShowThrough)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    const std::vector<ManifestRow> rows = read_manifest(KORVANTH_MANIFEST);
    for (const ManifestRow& row : rows) {
        if (row.kind != "bmp" || row.fields[4] != "key")
            continue;
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, row.path.c_str()), 1) << row.path;
        const CellPlace cell = first_cell(row);
        const int width = bitmap_file_width(&file);
        const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
        int key = 0, drawn = 0;
        for (int y = cell.y + 4; y < cell.y + cell.height - 4; ++y)
            for (int x = cell.x + 4; x < cell.x + cell.width - 4; ++x)
                (pixels[y * width + x] ? drawn : key) += 1;
        EXPECT_GT(key, 4 * drawn) << row.path << ": mostly the colour key inside";
        EXPECT_GT(drawn, 0) << row.path << ": its name";
        EXPECT_NE(pixels[(cell.y + cell.height / 2) * width + cell.x + 1], 0) << row.path << ": its outline";
        EXPECT_EQ(commonest(file, cell.x + 2, cell.y + 2, cell.width - 4, cell.height - 4), 0) << row.path;
        bitmap_file_unload(&file);
    }
    for (const SceneryOverHero& scenery : scenery_over_hero) {
        const ManifestRow* row = manifest_picture(rows, scenery.picture);
        ASSERT_NE(row, nullptr) << scenery.scene << ": " << scenery.picture;
        EXPECT_TRUE(row->fields[4] == "key" || row->fields[4] == "000000")
            << scenery.scene << ": " << scenery.picture << " is drawn over the hero in a solid " << row->fields[4];
    }
}

using PlaceholderTool = PictureFiles;

TEST_F(PlaceholderTool, WritesEveryDepthAndKindTheManifestNames)
{
    std::ofstream(path("manifest.tsv")) << "# a comment\n"
                                           "./Sub/grid.bmp\tbmp\t92\t47\t24\t44x44\t-\n"
                                           "flat16.bmp\tbmp\t20\t10\t16\t-\t336699\n"
                                           "few8.bmp\tbmp\t24\t12\t8\t10x4\t-\n"
                                           "dark.bmp\tbmp\t8\t8\t24\t-\t000000\n"
                                           "./Sub/over.bmp\tbmp\t92\t47\t16\t44x44\tkey\n"
                                           "beep.wav\twav\t0.25\t8\ttone\n"
                                           "./Sounds/crash.wav\twav\t0.5\t16\tnoise\n"
                                           "tune.wav\twav\t3\t16\tmusic\n";
    const std::string command = std::string(KORVANTH_MAKE_DATA) + " " + path("manifest.tsv") + " " + path("out") +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    host_set_data_folder(path("out").c_str());

    BitmapFile file{};
    ASSERT_EQ(bitmap_file_load(&file, "sub/GRID.bmp"), 1);
    const uint16_t* grid = reinterpret_cast<const uint16_t*>(file.pixels);
    EXPECT_EQ(grid[0], 0) << "gutter";
    EXPECT_EQ(grid[1 * 92 + 45], 0) << "gutter between the columns";
    EXPECT_EQ(grid[1 * 92 + 1], 0) << "margin round the cell";
    EXPECT_NE(grid[22 * 92 + 22], 0) << "inside cell (0,0)";
    EXPECT_NE(grid[22 * 92 + 67], 0) << "inside cell (1,0)";
    // A fill from the name: dark, under every text colour.
    EXPECT_GE(contrast(text_pixel(TEXT_RED), grid[40 * 92 + 40]), 3.0);
    bitmap_file_unload(&file);

    // A keyed picture: the outline and the name, and the colour key inside.
    ASSERT_EQ(bitmap_file_load(&file, "sub/over.bmp"), 1);
    const uint16_t* over = reinterpret_cast<const uint16_t*>(file.pixels);
    EXPECT_EQ(over[1 * 92 + 1], 0) << "margin round the cell";
    EXPECT_NE(over[22 * 92 + 2], 0) << "outline of cell (0,0)";
    EXPECT_NE(over[22 * 92 + 3], 0) << "its second ring";
    EXPECT_EQ(over[22 * 92 + 22], 0) << "inside cell (0,0)";
    EXPECT_EQ(over[40 * 92 + 67], 0) << "inside cell (1,0)";
    int name = 0;
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 40; ++x)
            name += over[y * 92 + x] != 0;
    EXPECT_GT(name, 10) << "the name at the top of the cell";
    bitmap_file_unload(&file);

    ASSERT_EQ(bitmap_file_load(&file, "flat16.bmp"), 1);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(file.pixels)[5 * 20 + 15], rgb16_565(0x33, 0x66, 0x99));
    bitmap_file_unload(&file);
    ASSERT_EQ(bitmap_file_load(&file, "few8.bmp"), 1);
    EXPECT_EQ(bitmap_file_bpp(&file), 8);
    bitmap_file_unload(&file);
    ASSERT_EQ(bitmap_file_load(&file, "dark.bmp"), 1);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(reinterpret_cast<const uint16_t*>(file.pixels)[i], 0);
    bitmap_file_unload(&file);

    for (const char* sound : {"beep.wav", "sounds/crash.wav", "tune.wav"})
        EXPECT_EQ(wav_problem(sound), "") << sound;
}

// Where a cell's name goes, by the manifest's NAME: the quarter of a 120x80
// block that holds its ink, or none.
struct NameCase {
    const char* place;      // "" for a row without NAME
    int quarter;            // 0 top left, 1 top right, 2 bottom left, 3 bottom right; -1 nowhere
};

constexpr NameCase name_cases[] = {
    {"", 0}, {"top-left", 0}, {"top-right", 1}, {"bottom-left", 2}, {"bottom-right", 3}, {"none", -1},
};

TEST_F(PlaceholderTool, PutsTheNameWhereTheManifestSays)
{
    for (const NameCase& name : name_cases) {
        std::ofstream(path("manifest.tsv")) << "block.bmp\tbmp\t120\t80\t24\t-\t-"
                                            << (*name.place ? std::string("\t") + name.place : "") << "\n";
        const std::string command = std::string(KORVANTH_MAKE_DATA) + " " + path("manifest.tsv") + " " +
                                    path("out") + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << name.place;
        host_set_data_folder(path("out").c_str());
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, "block.bmp"), 1) << name.place;
        const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
        const uint16_t fill = pixels[40 * 120 + 60];
        // Inside the outline, the ink of each quarter.
        int ink[4] = {};
        for (int y = 2; y < 78; ++y)
            for (int x = 2; x < 118; ++x)
                ink[(y >= 40 ? 2 : 0) + (x >= 60 ? 1 : 0)] += pixels[y * 120 + x] != fill;
        for (int quarter = 0; quarter < 4; ++quarter)
            EXPECT_EQ(ink[quarter] > 0, quarter == name.quarter) << name.place << " quarter " << quarter;
        // The small name is one line of 5x7 glyphs, the large one more.
        if (*name.place && name.quarter >= 0) {
            EXPECT_GT(ink[name.quarter], 10) << name.place;
            EXPECT_LT(ink[name.quarter], 5 * 7 * 5) << name.place;
        }
        bitmap_file_unload(&file);
    }
}

TEST_F(PlaceholderTool, RefusesABadRow)
{
    for (const char* row : {"bad.bmp\tbmp\t-4\t10\t24\t-\t-\n", "bad.bmp\tbmp\t4\t10\t24\t-\tkeyed\n",
                            "bad.bmp\tbmp\t4\t10\t24\t-\t-\tmiddle\n"}) {
        std::ofstream(path("manifest.tsv")) << row;
        const std::string command = std::string(KORVANTH_MAKE_DATA) + " " + path("manifest.tsv") + " " +
                                    path("out") + " 2> /dev/null";
        EXPECT_NE(std::system(command.c_str()), 0) << row;
    }
}

} // namespace
