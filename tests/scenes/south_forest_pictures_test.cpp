// Every cell the south forest cuts lies inside its placeholder picture and
// shows a picture there, not a gutter: the rooms' backgrounds, covers, trees
// and gate, the title card, the game over, the flock, the particle, the plant
// bed, the monsters' frames and the effect pictures their turns cut.
#include "host/host.h"
#include "platform/bitmap.h"
#include "scenes/south_forest/forest_room_data.h"
#include "support/see_through.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells (first_column..last_column, row) of a picture cut for a width x
// height Sprite; `shows` when the placeholder's own grid is this one; `keyed`
// for the pictures drawn over the hero, whose placeholders are only outlines
// and names on the colour key.
struct CellSpan {
    std::string picture;
    int width, height;
    int first_column, last_column, row;
    bool shows = true;
    bool keyed = false;
};

std::vector<CellSpan> forest_cells()
{
    std::vector<CellSpan> spans = {
        {"./Maps/SouthGreenForest/map1.bmp", 640, 480, 0, 0, 0},
        {"./Maps/SouthGreenForest/map2.bmp", 640, 480, 0, 0, 0},
        {"./Maps/SouthGreenForest/map3.bmp", 640, 480, 0, 0, 0},
        {"./Maps/SouthGreenForest/map5.bmp", 640, 480, 0, 0, 0},
        {"./Maps/SouthGreenForest/cover_h.bmp", 638, 278, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/cover_hi.bmp", 638, 278, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/cover_green.bmp", 298, 478, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/cover_green2.bmp", 298, 478, 0, 0, 0, true, true},
        {"./Maps/NorthGreenForest/tree2.bmp", 250, 250, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/purple_tree.bmp", 250, 250, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/pathong_gate.bmp", 640, 198, 0, 0, 0, true, true},
        {"./Maps/SouthGreenForest/sgnote.bmp", 295, 295, 0, 0, 0},
        {"./Maps/SouthGreenForest/bird.bmp", 56, 72, 0, 1, 0},
        {"game_over.bmp", 299, 299, 0, 0, 0},
        {"./Particles/Blue_Particle.bmp", 44, 44, 0, 3, 3},
        {"./Particles/chestandstuff.bmp", 44, 44, 3, 5, 1},   // flowers and the first plant frame
        {"./Particles/chestandstuff.bmp", 44, 44, 6, 6, 3},   // the second plant frame
    };
    const char* const monsters[] = {
        "pig0", "pig1", "pig2", "pig3", "pig4", "pig5", "pig6", "pig0l",
        "ogre0", "ogre1", "ogre2", "ogre3", "ogre4", "ogre5", "ogre6", "ogre0l",
        "wolf0", "wolf1", "wolf2", "wolf3", "wolf4", "wolf5", "wolf0l",
        "hell_wolf0", "hell_wolf1", "hell_wolf2", "hell_wolf3", "hell_wolf4", "hell_wolf5", "hell_wolf0l",
        "abird0", "abird1", "abird2", "abird3", "abird5", "abird0l",
    };
    for (const char* name : monsters)
        for (int row = 0; row < 2; ++row)
            spans.push_back({std::string("./Monsters/") + name + ".bmp", 113, 72, 0, 1, row});
    // The standard turn's hit, projectile and burst cells.
    for (const char* name : {"cirlce", "sparks", "sparks2", "torn"}) {
        const std::string picture = std::string("./Particles/") + name + ".bmp";
        spans.push_back({picture, 71, 45, 0, 3, 2, false});
        spans.push_back({picture, 71, 45, 0, 3, 3, false});
        spans.push_back({picture, 70, 44, 0, 3, 1, false});
    }
    return spans;
}

} // namespace

TEST(SouthForestPictures, EveryCellItCutsLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const CellSpan& span : forest_cells()) {
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, span.picture.c_str()), 1) << span.picture;
        const int width = bitmap_file_width(&file), height = bitmap_file_height(&file);
        const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
        for (int column = span.first_column; column <= span.last_column; ++column) {
            const int x = column * (span.width + 1) + 1, y = span.row * (span.height + 1) + 1;
            EXPECT_LE(x + span.width, width) << span.picture << " cell " << column << "," << span.row;
            EXPECT_LE(y + span.height, height) << span.picture << " cell " << column << "," << span.row;
            if (span.shows && x + span.width <= width && y + span.height <= height) {
                // A keyed cell shows its outline, and the colour key where the picture would be.
                const uint16_t centre = pixels[(y + span.height / 2) * width + x + span.width / 2];
                const uint16_t outline = pixels[(y + span.height / 2) * width + x + 1];
                EXPECT_NE(span.keyed ? outline : centre, 0) << span.picture << " cell " << column << "," << span.row;
                if (span.keyed) {
                    EXPECT_EQ(centre, 0) << span.picture << " cell " << column << "," << span.row;
                }
            }
        }
        bitmap_file_unload(&file);
    }
    // The game over's backdrop is copied whole from its corner.
    BitmapFile dead{};
    ASSERT_EQ(bitmap_file_load(&dead, "dead.bmp"), 1);
    EXPECT_GE(bitmap_file_width(&dead), 640);
    EXPECT_GE(bitmap_file_height(&dead), 480);
    bitmap_file_unload(&dead);
}

// Every picture of a room but its background (slot 0) is keyed by the draw
// list above the hero somewhere he stands, or drawn after him (the spring
// room's covers, the battles' covers): each lets him show through.
TEST(SouthForestPictures, EveryPictureOverTheBackgroundLetsTheHeroShowThrough)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    int pictures = 0;
    for (int number = 1; number <= 25; ++number) {
        const ForestRoom* room = forest_room_find(number);
        if (!room)
            continue;
        for (int i = 0; i < room->pictures.count; ++i) {
            const RoomPicture& picture = room->pictures.rows[i];
            if (picture.slot == 0 || !picture.file)
                continue;
            ++pictures;
            EXPECT_TRUE(picture_shows_through(picture.file->path))
                << "room " << number << " slot " << int(picture.slot) << ": " << picture.file->path;
        }
    }
    EXPECT_GT(pictures, 0);
}
