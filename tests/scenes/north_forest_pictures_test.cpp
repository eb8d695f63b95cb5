// Every picture the north forest cuts is in the placeholder data, large
// enough for every cell cut from it.
#include "host/host.h"
#include "platform/bitmap.h"
#include "scenes/north_forest/forest_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells (0..last_column, 0..last_row) of a grid of width x height cells with
// a one-pixel gutter before each; or, with `whole`, one block at (0, 0).
struct PictureCut {
    std::string file;
    int width, height;
    // Indices of the last cell, so a grid has last_column + 1 columns and last_row + 1 rows; both
    // are 0 for a whole picture.
    int last_column, last_row;
    // A whole picture is one width by height block with no gutter, so its need is just its own
    // size.
    bool whole;
};

// Fixed entries first, then symbols, sparks, monster frames and each room's river frames appended
// in loops; a file may appear more than once, as chestandstuff.bmp does with two cell sizes, and
// every entry is checked on its own.
std::vector<PictureCut> forest_cuts()
{
    std::vector<PictureCut> cuts = {
        {"dead.bmp", 640, 480, 0, 0, true},
        {"game_over.bmp", 299, 299, 0, 0, false},
        {"ngf.bmp", 295, 295, 0, 0, false},
        {"tree.bmp", 280, 250, 0, 0, false},
        {"./Maps/NorthGreenForest/tree3.bmp", 250, 250, 0, 0, false},
        {"./Maps/NorthGreenForest/forest1.bmp", 640, 480, 0, 0, true},
        {"./Maps/NorthGreenForest/forest2.bmp", 640, 480, 0, 0, true},
        {"./Maps/NorthGreenForest/dungeon2_gate.bmp", 640, 480, 0, 0, true},
        {"./Maps/NorthGreenForest/forest4.bmp", 1024, 1024, 0, 0, false},
        {"./Maps/NorthGreenForest/dungeon2_door.bmp", 190, 190, 0, 0, false},
        {"./Maps/NorthGreenForest/colour_stones.bmp", 71, 45, 3, 3, false},
        {"./Particles/Blue_Particle.bmp", 44, 44, 3, 3, false},
        {"./Particles/chestandstuff.bmp", 44, 44, 6, 3, false},
        {"./Particles/chestandstuff.bmp", 42, 42, 1, 0, false},
        {"./Particles/rocksgreen.bmp", 61, 63, 3, 0, false},
        {"./NPCs/kalix0s.bmp", 56, 72, 4, 1, false},
    };
    for (const char* colour : {"red", "black", "purple", "blue"})
        cuts.push_back({"./Particles/symbol" + std::string(colour) + ".bmp", 150, 99, 1, 1, false});
    for (const char* sparks : {"sparks", "sparks2", "sparks_water"})
        cuts.push_back({"./Particles/" + std::string(sparks) + ".bmp", 71, 45, 3, 3, false});
    const std::vector<std::string> monsters = {
        "wolf0", "wolf1", "wolf2", "wolf3", "wolf4", "wolf5", "wolf0l",
        "ogre0", "ogre1", "ogre2", "ogre3", "ogre4", "ogre5", "ogre6", "ogre0l",
        "hell_wolf0", "hell_wolf1", "hell_wolf2", "hell_wolf3", "hell_wolf4", "hell_wolf5", "hell_wolf0l",
        "water_elemental0", "water_elemental1", "water_elemental2", "water_elemental3", "water_elemental4",
        "water_elemental5", "water_elemental6", "water_elemental0l",
    };
    for (const std::string& monster : monsters)
        cuts.push_back({"./Monsters/" + monster + ".bmp", 113, 72, 1, 1, false});
    for (int room = 1; room <= 36; ++room) {
        // Rooms with no catalogue row or no river pictures add nothing.
        const ForestRoom* row = forest_room_row(room);
        if (!row || !row->river)
            continue;
        // Room 13's river takes 11 entries from its list, any other river room 4.
        const int frames = room == 13 ? 11 : 4;
        for (int i = 0; i < frames; ++i)
            cuts.push_back({row->river[i], 640, 480, 0, 0, false});
    }
    return cuts;
}

} // namespace

TEST(ForestPictures, EveryCellCutLiesInsideItsPicture)
{
    // Set before any load so the relative paths below resolve in the test data.
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const PictureCut& cut : forest_cuts()) {
        BitmapFile file{};
        // An ASSERT here ends the test at the first file that fails to load.
        ASSERT_EQ(bitmap_file_load(&file, cut.file.c_str()), 1) << cut.file;
        // Each cell takes its size plus a one-pixel gutter: colour_stones at 71 by 45 with last
        // cell (3, 3) needs 4 * 72 = 288 by 4 * 46 = 184.
        const int need_width = cut.whole ? cut.width : (cut.last_column + 1) * (cut.width + 1);
        const int need_height = cut.whole ? cut.height : (cut.last_row + 1) * (cut.height + 1);
        EXPECT_GE(bitmap_file_width(&file), need_width) << cut.file;
        EXPECT_GE(bitmap_file_height(&file), need_height) << cut.file;
        // Freed before the next cut loads the same BitmapFile type again.
        bitmap_file_unload(&file);
    }
}
