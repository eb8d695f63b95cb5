// The water dungeon keeps its memory flat over many room changes, every
// picture its rooms load is in the data and large enough for its cells, and
// a frame of its busiest rooms stays far below the frame's 30 ms.
#include "second_dungeon_fixture.h"

#include "hero/sprite_builders.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/second_dungeon/water_rooms.h"
#include "scenes/second_dungeon/water_shared.h"
#include "support/process_measures.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

namespace {

// Between the gold door's room 15 (three monsters, the door, the reflection)
// and room 16 (two monsters, eight pools), by their side exits: the hero is
// put beyond the exit before each pass.
struct Shuttle {
    int wanted = 0;
    int changes = 0;
    int last_room = 0;
    int checkpoint[2] = {0, 0};
    int blocks_at[2] = {-1, -1};
    int made_at[2] = {-1, -1};
    long rss_at[2] = {-1, -1};
};

Shuttle shuttle;

void shuttle_pass(int)
{
    if (room_ready != 1)
        return;
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0)
            ++shuttle.changes;
        shuttle.last_room = current_room;
        for (int i = 0; i < 2; ++i) {
            if (shuttle.changes == shuttle.checkpoint[i]) {
                shuttle.blocks_at[i] = sprite_live_blocks();
                shuttle.made_at[i] = water_made_count();
                shuttle.rss_at[i] = peak_rss_kb();
            }
        }
    }
    if (shuttle.changes >= shuttle.wanted)
        return;
    hero_sprite.y = 280.0f;
    hero_sprite.x = current_room == 15 ? -16.0f : 608.0f;
}

} // namespace

TEST(WaterMemory, FiveHundredRoomChangesHoldNoMoreThanAHundred)
{
    water_start.room = 15;
    water_start.previous_room = 13;
    water_start.x = 560.0f;
    water_start.y = 280.0f;
    water_start.before_pass = shuttle_pass;
    shuttle = Shuttle{};
    shuttle.wanted = 500;
    shuttle.checkpoint[0] = 100;
    shuttle.checkpoint[1] = 500;
    const WaterRun run = water_run("", 2 * shuttle.wanted + 10);
    EXPECT_EQ(shuttle.changes, shuttle.wanted);
    EXPECT_EQ(water_state(run, "battle.battle_active"), "0");
    ASSERT_GT(shuttle.blocks_at[0], 0);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
    EXPECT_EQ(shuttle.made_at[1], shuttle.made_at[0]);
    std::printf("peak RSS after %d room changes: %ld kB; after %d: %ld kB\n", shuttle.checkpoint[0],
                shuttle.rss_at[0], shuttle.checkpoint[1], shuttle.rss_at[1]);
}

namespace {

// Every room in turn, four times over, each left by the rooms' own leave
// step once it is set up; the pictures loaded on the way are noted.
constexpr int TOURS = 4;
constexpr int ROOMS = 49;
int tour_step;                      // rooms entered so far
int blocks_after_tour[TOURS + 1];
int made_after_tour[TOURS + 1];
std::set<int> rooms_set_up;
std::set<std::string> pictures_seen;

void picture_seen(const char* picture)
{
    pictures_seen.insert(picture);
}

void tour_pass(int pass)
{
    if (pass == 0)
        build_picture_observer = picture_seen;
    if (room_ready != 1 || tour_step > TOURS * ROOMS)
        return;
    rooms_set_up.insert(current_room);
    if (tour_step % ROOMS == 0) {
        blocks_after_tour[tour_step / ROOMS] = sprite_live_blocks();
        made_after_tour[tour_step / ROOMS] = water_made_count();
    }
    ++tour_step;
    if (tour_step <= TOURS * ROOMS)
        dungeon_room_leave(tour_step % ROOMS + 1, 560.0f, 330.0f);
}

} // namespace

TEST(WaterMemory, EveryRoomSetUpAndLeftFourTimesFreesWhatItMade)
{
    water_start.room = 1;
    water_start.x = 560.0f;
    water_start.y = 330.0f;
    water_start.before_pass = tour_pass;
    const WaterRun run = water_run("", 2 * TOURS * ROOMS + 10);
    build_picture_observer = nullptr;

    EXPECT_EQ(rooms_set_up.size(), size_t(ROOMS));
    EXPECT_EQ(water_state(run, "battle.battle_active"), "0");
    // The title card counts only the frames that are shown: it is still up
    // after the first tour and gone after the second.
    EXPECT_EQ(made_after_tour[1], made_after_tour[0]);
    EXPECT_EQ(made_after_tour[2], made_after_tour[0] - 1);
    EXPECT_EQ(blocks_after_tour[2], blocks_after_tour[0] - 1);
    for (int tour = 3; tour <= TOURS; ++tour) {
        EXPECT_EQ(blocks_after_tour[tour], blocks_after_tour[2]) << "after tour " << tour;
        EXPECT_EQ(made_after_tour[tour], made_after_tour[2]) << "after tour " << tour;
    }
    // Every picture named on the way is in the data.
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const std::string& picture : pictures_seen) {
        BitmapFile file{};
        EXPECT_EQ(bitmap_file_load(&file, picture.c_str()), 1) << picture;
        bitmap_file_unload(&file);
    }
    EXPECT_GT(pictures_seen.size(), size_t(100));
}

namespace {

// Cells (0..last_column, 0..last_row) of width x height with a one-pixel
// gutter before each; or one block at (0, 0) with `whole`.
struct PictureCut {
    std::string file;
    int width, height;
    int last_column, last_row;
    bool whole;
};

std::vector<PictureCut> water_cuts()
{
    const std::string d = "./Maps/Dungeon2/";
    std::vector<PictureCut> cuts = {
        {d + "wdnote.bmp", 295, 295, 0, 0, false},
        {d + "map2.bmp", 640, 480, 0, 0, true},
        {d + "wd1.bmp", 640, 1024, 0, 0, false},
        {d + "water1_reflect.bmp", 640, 1024, 0, 0, false},
        {d + "door.bmp", 280, 200, 0, 0, false},
        {d + "cover.bmp", 640, 200, 0, 0, false},
        {d + "door2.bmp", 640, 200, 0, 0, false},
        {d + "mirror.bmp", 300, 200, 0, 0, false},
        {d + "pool1.bmp", 300, 200, 0, 0, false},
        {d + "pool2.bmp", 300, 200, 0, 0, false},
        {d + "plates.bmp", 70, 44, 3, 3, false},
        {"./shut_kiyo_reflect.bmp", 56, 72, 4, 0, false},
        {"Skelsp_REFLECT0.bmp", 56, 72, 4, 1, false},
        {"Skelsp_REFLECT1.bmp", 56, 72, 4, 1, false},
        {"Skelsp2.bmp", 56, 72, 4, 0, false},
        {"./run1_reflect.bmp", 56, 72, 4, 1, false},
        {"Monsters/bat.bmp", 113, 72, 1, 1, false},
        {"./Particles/chestandstuff.bmp", 42, 42, 1, 0, false},
        {"./Particles/scrolls2.bmp", 200, 180, 0, 0, false},
        {"./Particles/Blue_Particle.bmp", 44, 44, 3, 3, false},
        {"game_over.bmp", 299, 299, 0, 0, false},
        {"dead.bmp", 640, 480, 0, 0, true},
        {d + "cyclop14.bmp", 200, 144, 0, 0, false},
        {d + "omniclop14.bmp", 200, 144, 0, 0, false},
    };
    for (const char* water : {"water", "water2", "water3", "water4"})
        cuts.push_back({d + water + ".bmp", 300, 250, 0, 0, false});
    for (const char* map : {"3", "4", "5", "6", "7", "8", "9", "10", "11", "14", "15", "16", "19", "20", "21",
                            "22", "22a", "23", "24", "25", "27", "38", "42", "43", "44", "45", "46", "47", "49"})
        cuts.push_back({d + "map" + map + ".bmp", 640, 479, 0, 0, false});
    for (const char* door : {"purple_door", "golden_door", "red_door", "green_door"})
        cuts.push_back({d + door + ".bmp", 190, 190, 0, 0, false});
    for (const char* slot : {"purple_slot", "purple_slot1", "purple_slot2", "gold_slot1", "gold_slot2",
                             "gold_slot3", "red_slot1", "red_slot2", "red_slot3", "green_slot1", "green_slot2",
                             "green_slot3", "purple_slot_cover1", "purple_slot_cover2", "purple_slot_cover3",
                             "gold_slot_cover1", "gold_slot_cover2", "gold_slot_cover3", "red_slot_cover_1",
                             "red_slot_cover_2", "red_slot_cover_3", "green_slot_cover_1", "green_slot_cover_2",
                             "green_slot_cover_3", "purple_slot1_w", "gold_slot1_w", "red_slot1_w", "green_slot1_w"})
        cuts.push_back({d + slot + ".bmp", 240, 144, 0, 0, false});
    for (const char* set : {"leech", "green_slime", "water_elemental", "pig"})
        for (const char* picture : {"0", "1", "2", "3", "4", "5", "6", "0l"})
            cuts.push_back({"./Monsters/" + std::string(set) + picture + ".bmp", 113, 72, 1, 1, false});
    for (const char* picture : {"wolf0", "wolf1", "wolf2", "wolf3", "wolf4", "wolf5", "ogre6", "ogre0l"})
        cuts.push_back({"./Monsters/" + std::string(picture) + ".bmp", 113, 72, 1, 1, false});
    for (const char* effect : {"liquid", "cirlce", "sparks_water", "sparks2"})
        cuts.push_back({"./Particles/" + std::string(effect) + ".bmp", 71, 45, 3, 3, false});
    return cuts;
}

} // namespace

TEST(WaterPictures, EveryCellCutLiesInsideItsPicture)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    for (const PictureCut& cut : water_cuts()) {
        BitmapFile file{};
        ASSERT_EQ(bitmap_file_load(&file, cut.file.c_str()), 1) << cut.file;
        const int need_width = cut.whole ? cut.width : (cut.last_column + 1) * (cut.width + 1);
        const int need_height = cut.whole ? cut.height : (cut.last_row + 1) * (cut.height + 1);
        EXPECT_GE(bitmap_file_width(&file), need_width) << cut.file;
        EXPECT_GE(bitmap_file_height(&file), need_height) << cut.file;
        bitmap_file_unload(&file);
    }
}

namespace {

struct Timing {
    std::chrono::steady_clock::time_point start, end;
    int first = 0, last = 0;
    int battle_passes = 0;
};

Timing timing;

// In the hall at stage 4 the hero walks up until the battle starts, and is kept alive so that it
// goes on for the whole timing.
void timing_pass(int pass)
{
    if (!battle_record.battle_active && pass < timing.first && hero_state.story_stage == 4)
        hold_keys({DIK_UP});
    else
        hold_keys({});
    hero_state.hp = hero_state.hp_max;
    if (battle_record.battle_active && pass > timing.first && pass <= timing.last)
        ++timing.battle_passes;
    if (pass == timing.first)
        timing.start = std::chrono::steady_clock::now();
    if (pass == timing.last)
        timing.end = std::chrono::steady_clock::now();
}

double time_room(int room, int stage, float x, float y, const char* name, bool in_battle)
{
    water_start.room = room;
    water_start.story_stage = stage;
    water_start.x = x;
    water_start.y = y;
    water_start.before_pass = timing_pass;
    const int passes = 3000;
    timing = Timing{};
    timing.first = 200;
    timing.last = timing.first + passes;
    water_run("", timing.last + 1);
    const double ms = std::chrono::duration<double, std::milli>(timing.end - timing.start).count() / passes;
    std::printf("%s: %.3f ms of work per pass over %d passes, %d of them in battle\n", name, ms, passes,
                timing.battle_passes);
    EXPECT_EQ(timing.battle_passes, in_battle ? passes : 0) << "the frame timed is the one meant";
    return ms;
}

} // namespace

// The hall: forty Sprites in its list, two more columns of bats, the boss's
// attacks and the battle drawn over the scrolled hall.
TEST(WaterPerformance, TheHallsBossBattle)
{
    const double ms = time_room(1, 4, 283.0f, 380.0f, "hall, the cyclops", true);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#endif
}

// The gold door's room: three monsters, the door, a mirror and four pools.
TEST(WaterPerformance, TheGoldDoorsRoomWithThreeMonsters)
{
    const double ms = time_room(15, 6, 265.0f, 300.0f, "room 15, three monsters", true);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#endif
}

// The hall out of battle: its whole list of forty Sprites over the water and
// the bats.
TEST(WaterPerformance, TheHallWalkedThrough)
{
    const double ms = time_room(1, 6, 283.0f, 200.0f, "hall, no battle", false);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#endif
}
