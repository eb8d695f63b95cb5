// Every picture the first dungeon's frame and its ordinary rooms cut is in
// the placeholder data, large enough for every cell cut from it.
#include "host/host.h"
#include "platform/bitmap.h"
#include "scenes/first_dungeon/room_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells (0..last_column, 0..last_row) of a grid of width x height cells with
// a one-pixel gutter before each; or, with `whole`, one block at (0, 0).
struct PictureCut {
    std::string file;
    int width, height;
    int last_column, last_row;
    bool whole;
};

std::vector<PictureCut> dungeon_cuts()
{
    std::vector<PictureCut> cuts = {
        {"./Maps/Dungeon1/dungeon1_cover.bmp", 298, 482, 0, 0, false},
        {"./Maps/Dungeon1/dungeon1_cover2.bmp", 298, 482, 0, 0, false},
        {"game_over.bmp", 299, 299, 0, 0, false},
        {"sd.bmp", 295, 295, 0, 0, false},
        {"./Particles/Purple_Spray.bmp", 42, 36, 5, 2, false},
        {"./Particles/Yellow_spray.bmp", 42, 36, 5, 2, false},
        {"./Particles/Blue_Particle.bmp", 44, 44, 3, 3, false},
        {"./Particles/fire.bmp", 84, 88, 2, 1, false},
        {"dead.bmp", 640, 480, 0, 0, true},
        {"./Maps/Dungeon1/sky.bmp", 640, 480, 0, 0, true},
        {"./Maps/Dungeon1/dungeon3a.bmp", 640, 480, 0, 0, true},
    };
    for (int room = 1; room <= DUNGEON_ROOM_COUNT; ++room)
        cuts.push_back({room_row(room)->background, 640, 480, 0, 0, true});
    for (const char* set : {"zombie", "zombie_two_head", "zombie_blue", "snake", "snake_blue"})
        for (int picture = 0; picture < 7; ++picture)
            cuts.push_back(
                {"./Monsters/" + std::string(set) + std::to_string(picture) + ".bmp", 113, 72, 1, 1, false});
    for (const char* laser : {"green_laser", "twin_laser", "yellow_laser"})
        for (int frame = 1; frame <= 3; ++frame)
            cuts.push_back(
                {"./Particles/" + std::string(laser) + std::to_string(frame) + ".bmp", 200, 144, 0, 0, false});
    for (const char* suffix : {"a", "b"})
        for (int frame = 1; frame <= 3; ++frame)
            cuts.push_back(
                {"./Particles/green_laser" + std::to_string(frame) + suffix + ".bmp", 200, 144, 0, 0, false});
    return cuts;
}

} // namespace

TEST(FirstDungeonPictures, EveryCellCutLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const PictureCut& cut : dungeon_cuts()) {
        // The blue kinds borrow the plain kinds' third picture.
        if (cut.file == "./Monsters/zombie_blue2.bmp" || cut.file == "./Monsters/snake_blue2.bmp")
            continue;
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, cut.file.c_str()), 1) << cut.file;
        const int need_width = cut.whole ? cut.width : (cut.last_column + 1) * (cut.width + 1);
        const int need_height = cut.whole ? cut.height : (cut.last_row + 1) * (cut.height + 1);
        EXPECT_GE(bitmap_file_width(&file), need_width) << cut.file;
        EXPECT_GE(bitmap_file_height(&file), need_height) << cut.file;
        bitmap_file_unload(&file);
    }
}
