// The pictures the menus and the overlay cut their Sprites from: every cell
// lies inside its placeholder picture, so a real picture of the same layout
// fits too.
#include "host/host.h"
#include "platform/bitmap.h"

#include <gtest/gtest.h>

namespace {

struct Cell {
    const char* picture;
    int width, height;   // of the object the picture is cut for
    int column, row;
    bool absolute;       // a block from pixel (0, 0) rather than a grid cell
};

constexpr Cell cells[] = {
    {"./guis.bmp", 44, 44, 0, 2, false},         // hit icon
    {"./guis.bmp", 44, 44, 6, 1, false},         // no-damage icon
    {"./guis.bmp", 44, 44, 5, 1, false},         // big-hit icon
    {"./guis.bmp", 44, 44, 4, 1, false},         // Defense Down icon
    {"./guis.bmp", 44, 44, 3, 1, false},         // Attack Down icon
    {"guis.bmp", 44, 44, 6, 0, false},           // combination cursor
    {"window2.bmp", 320, 320, 0, 0, false},      // combination panel
    {"./Particles/scrolls.bmp", 200, 180, 0, 0, false},
    {"./Particles/scrolls2.bmp", 200, 180, 0, 0, false},
    {"./jiran_map.bmp", 1024, 768, 0, 0, false},
    {"./maptext.bmp", 1024, 768, 0, 0, false},
    {"./Skelsp0.bmp", 56, 72, 0, 0, false},
    {"black.bmp", 640, 480, 0, 0, true},
};

} // namespace

TEST(MenuPictures, EveryCellLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const Cell& cell : cells) {
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, cell.picture), 1) << cell.picture;
        const int left = cell.absolute ? cell.column : cell.column * (cell.width + 1) + 1;
        const int top = cell.absolute ? cell.row : cell.row * (cell.height + 1) + 1;
        EXPECT_LE(left + cell.width, bitmap_file_width(&file)) << cell.picture << " " << cell.column;
        EXPECT_LE(top + cell.height, bitmap_file_height(&file)) << cell.picture << " " << cell.row;
        bitmap_file_unload(&file);
    }
}
