// Rooms entered and left many times keep the forest's memory flat, quitting
// inside the forest frees everything, and a frame of the busiest room (room
// 25, 175 members in its draw list) stays far below the frame's 30 ms.
#include "north_forest_fixture.h"
#include "support/process_measures.h"

#include <cstdio>
#include <ostream>

namespace {

// Back and forth between two rooms: the hero is put beyond the edge that
// leads to the other one as soon as a room is set up.
struct Shuttle {
    int room_a, room_b;
    float beyond_a_x, beyond_b_x, y;
    int wanted;
    int changes = 0;
    int last_room = 0;
    int blocks_at[2] = {-1, -1};
    long rss_at[2] = {-1, -1};
    int checkpoints[2] = {0, 0};
    int battles = 0;
};

Shuttle shuttle;

void shuttle_pass(int pass)
{
    if (pass == 0 || room_ready != 1 || current_scene != SCENE_NORTH_FOREST)
        return;
    shuttle.battles += battle_record.battle_active;
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0)
            ++shuttle.changes;
        shuttle.last_room = current_room;
        for (int i = 0; i < 2; ++i)
            if (shuttle.changes == shuttle.checkpoints[i]) {
                shuttle.blocks_at[i] = sprite_live_blocks();
                shuttle.rss_at[i] = peak_rss_kb();
            }
    }
    if (shuttle.changes >= shuttle.wanted)
        return;
    Sprite* hero = hero_state.field_sprite;
    hero->y = shuttle.y;
    hero->x = current_room == shuttle.room_a ? shuttle.beyond_a_x : shuttle.beyond_b_x;
}

void shuttle_run(const Shuttle& setup, int first_checkpoint)
{
    shuttle = setup;
    shuttle.checkpoints[0] = first_checkpoint;
    shuttle.checkpoints[1] = setup.wanted;
    forest_start.room = setup.room_a;
    forest_start.x = 300;
    forest_start.y = setup.y;
    forest_start.before_pass = shuttle_pass;
    forest_run("", 2 * setup.wanted + 20);
    EXPECT_EQ(shuttle.changes, setup.wanted);
    EXPECT_EQ(shuttle.battles, 0);
    std::printf("rooms %d and %d: live Sprite blocks %d after %d changes, %d after %d; peak RSS %ld kB, then %ld kB\n",
                setup.room_a, setup.room_b, shuttle.blocks_at[0], first_checkpoint, shuttle.blocks_at[1],
                setup.wanted, shuttle.rss_at[0], shuttle.rss_at[1]);
}

} // namespace

// The checkpoints come after the title card is gone (it counts presented
// frames, and an edge exit presents none), so the same things are made at
// both. (The sanitizers keep freed memory for a while, so the peak
// memory says something only without them.)
void expect_flat()
{
    ASSERT_GT(shuttle.blocks_at[0], 0);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(shuttle.rss_at[1] - shuttle.rss_at[0], 4096) << "kB";
#endif
}

// Rooms 12 and 13: river pictures and three monsters built at every visit.
TEST(ForestMemory, ThreeHundredRoomChangesHoldNoMoreThanAHundred)
{
    shuttle_run(Shuttle{12, 13, 612, -22, 380, 300}, 100);
    expect_flat();
}

// The glade and room 8: the map, its ogres, trees and rocks made and freed.
TEST(ForestMemory, TheGladeAndRoomEightTwoHundredTimes)
{
    forest_start.previous = 8;
    shuttle_run(Shuttle{6, 8, 612, -22, 100, 200}, 100);
    expect_flat();
}

namespace {

struct QuitCase {
    const char* name;
    int room, previous;
    float x, y;
    int story_stage;
};

const QuitCase quit_cases[] = {
    {"room25", 25, 0, 300, 300, 4},
    {"glade", 6, 8, 0, 100, 4},
    {"room7", 7, 0, 0, 0, 3},
    {"kalix_waiting", 15, 0, 283, 320, 6},
    {"in_a_battle", 3, 0, 200, 282, 4},
    {"river_crossing", 13, 0, 300, 200, 4},
    {"dark_wood_chest", 4, 0, 300, 200, 4},
};

std::ostream& operator<<(std::ostream& out, const QuitCase& c)
{
    return out << c.name;
}

const QuitCase* quit_case;

class ForestQuit : public ::testing::TestWithParam<QuitCase> {};

} // namespace

// Escape ends the program from inside the forest: shutdown frees every
// picture the scene, its room and its battle made.
TEST_P(ForestQuit, NothingIsLeftAfterShutdown)
{
    const QuitCase& c = GetParam();
    quit_case = &c;
    forest_start.room = c.room;
    forest_start.previous = c.previous;
    forest_start.x = c.x;
    forest_start.y = c.y;
    forest_start.story_stage = c.story_stage;
    const ForestRun run = forest_run(forest_keys(80, 80, "ESCAPE"), 200);
    EXPECT_LT(run.run.result.passes, 100) << "Escape ended the program";
    EXPECT_EQ(sprite_live_blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(FromAnyRoom, ForestQuit, ::testing::ValuesIn(quit_cases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

namespace {

struct Timing {
    double start = 0, end = 0;
    int first = 0, last = 0;
};

Timing timing;

void timing_pass(int pass)
{
    if (pass == timing.first)
        timing.start = thread_ms();
    if (pass == timing.last)
        timing.end = thread_ms();
    // Left and right across the decor field, which steps the items underfoot.
    forest_hold({(pass / 40) % 2 ? DIK_LEFT : DIK_RIGHT});
}

} // namespace

// Room 25: 16 trees, the hero, 155 decor items and three rocks sorted and
// drawn every frame, the underfoot test over the 155 items.
TEST(ForestPerformance, TwoThousandPassesInRoomTwentyFive)
{
    forest_start.room = 25;
    forest_start.x = 200;
    forest_start.y = 180;
    forest_start.before_pass = timing_pass;
    const int passes = 2000;
    timing.first = 100;
    timing.last = timing.first + passes;
    const ForestRun run = forest_run("", timing.last + 2);
    EXPECT_EQ(state_value(run.state, "current_room"), "25");
    const double ms = (timing.end - timing.start) / passes;
    std::printf("room 25: %.3f ms of work per pass over %d passes\n", ms, passes);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#else
    EXPECT_LT(ms, 30.0);   // sanitizers, no optimisation, other tests alongside
#endif
}
