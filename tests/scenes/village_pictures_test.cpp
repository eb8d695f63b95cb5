// Every picture and sound the village loads is in the placeholder data, and
// every cell it cuts lies inside its picture.
#include "village_fixture.h"

#include "host/host.h"
#include "hero/sprite_builders.h"
#include "platform/bitmap.h"

#include <set>

namespace {

std::vector<std::string> pictures_loaded;

void record_picture(const char* picture)
{
    pictures_loaded.push_back(picture);
}

TEST(VillagePictures, EveryPictureAndSoundOfTheLoadIsThere)
{
    village_reset();
    build_picture_observer = record_picture;
    const SceneRun run = village_run("", 2);
    build_picture_observer = nullptr;

    host_set_data_folder(KORVANTH_TEST_DATA);
    std::set<std::string> village_pictures(pictures_loaded.begin(), pictures_loaded.end());
    EXPECT_GE(village_pictures.size(), 25u);
    for (const std::string& picture : village_pictures) {
        BitmapFile file{};
        EXPECT_EQ(bitmap_file_load(&file, picture.c_str()), 1) << picture;
        bitmap_file_unload(&file);
    }
    int sounds = 0;
    for (const SoundLine& line : run.sounds) {
        if (line.op != "load" || line.pass != 0)
            continue;
        ++sounds;
        EXPECT_GE(line.slot, 0) << line.file;
    }
    EXPECT_EQ(sounds, 18);
}

// Cells (0..last_column, 0..last_row) of a grid of width x height cells with
// a one-pixel gutter before each; or, with `whole`, one block at (0, 0).
struct PictureCut {
    const char* file;
    int width, height;
    int last_column, last_row;
    bool whole;
};

const PictureCut village_cuts[] = {
    {"./Npcs/npc1.bmp", 56, 72, 4, 0, false},    // the old adventurer and the tavern keeper
    {"./Npcs/npc1.bmp", 56, 75, 4, 1, false},    // the two sellers
    {"./Npcs/npc2.bmp", 64, 72, 1, 0, false},    // the odd man
    {"./Npcs/npc2.bmp", 56, 70, 4, 0, false},    // the item seller
    {"./Npcs/npc3.bmp", 56, 70, 4, 1, false},    // the father
    {"./Npcs/npc4.bmp", 56, 70, 2, 1, false},
    {"./Npcs/npc5.bmp", 56, 70, 3, 0, false},    // Master Zeto
    {"./Particles/fire.bmp", 84, 88, 2, 1, false},
    {"table.bmp", 91, 94, 0, 0, false},
    {"chair.bmp", 91, 92, 0, 0, false},
    {"door_close.bmp", 62, 62, 0, 0, false},
    {"door_open.bmp", 62, 62, 0, 0, false},
    {"door_close2.bmp", 62, 62, 0, 0, false},
    {"tree.bmp", 280, 250, 0, 0, false},
    {"tent.bmp", 250, 200, 0, 0, false},
    {"roof.bmp", 300, 200, 0, 0, false},
    {"pathai_note.bmp", 295, 295, 0, 0, false},
    {"pathai.bmp", 640, 480, 0, 0, true},
    {"sky.bmp", 640, 480, 0, 0, true},
    {"mountain1.bmp", 640, 480, 0, 0, true},
    {"Tavern.bmp", 640, 480, 0, 0, true},
    {"tavern_cover.bmp", 640, 200, 0, 0, true},
    {"Hero'shouse.bmp", 640, 480, 0, 0, true},
    {"Hero'housecover.bmp", 640, 480, 0, 0, true},
    {"pathai2.bmp", 640, 480, 0, 0, true},
    {"master_house.bmp", 640, 480, 0, 0, true},
    {"master_house_cover.bmp", 640, 480, 0, 0, true},
    {"black.bmp", 640, 480, 0, 0, true},
};

TEST(VillagePictures, EveryCellCutLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const PictureCut& cut : village_cuts) {
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, cut.file), 1) << cut.file;
        const int need_width = cut.whole ? cut.width : (cut.last_column + 1) * (cut.width + 1);
        const int need_height = cut.whole ? cut.height : (cut.last_row + 1) * (cut.height + 1);
        EXPECT_GE(bitmap_file_width(&file), need_width) << cut.file;
        EXPECT_GE(bitmap_file_height(&file), need_height) << cut.file;
        bitmap_file_unload(&file);
    }
}

} // namespace
