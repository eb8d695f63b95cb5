// Every room of the city entered and left again and again keeps the scene's
// memory flat, and a frame of the costliest rooms stays far below the
// frame's 30 ms.
#include "city_fixture.h"

#include "hero/draw_list.h"
#include "platform/sprite.h"
#include "scenes/towns/city_pool.h"

#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

// A tour through all twelve rooms: in each, the hero is put where an exit
// takes him on to the next room.
struct TourStep {
    int room;
    float x, y;
    int next;
};

constexpr TourStep tour[] = {
    {1, 650, 300, 2},  {2, 500, 160, 10}, {10, 270, 395, 2}, {2, 300, 445, 11}, {11, 650, 150, 13},
    {13, -20, 150, 11}, {11, -20, 100, 12}, {12, -20, 100, 7}, {7, 60, 150, 8},  {8, 270, 400, 7},
    {7, 300, -45, 5},  {5, 70, 160, 6},   {6, 266, 400, 5},  {5, 650, 300, 1},  {1, 80, 255, 3},
    {3, 550, -45, 4},  {4, 550, 420, 3},  {3, 56.5f, 410, 1},
};
constexpr int tour_length = int(std::size(tour));

struct Shuttle {
    int wanted = 0;          // room changes to make
    int changes = 0;
    int last_room = 0;
    int step = 0;
    int wrong_turns = 0;
    int checkpoints[2] = {0, 0};
    int blocks_at[2] = {-1, -1};
    int made_at[2] = {-1, -1};
    int capacity_at[2] = {-1, -1};
};

Shuttle shuttle;

void shuttle_pass(int pass)
{
    if (pass == 0 || room_ready != 1 || current_scene != SCENE_CITY)
        return;
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0) {
            ++shuttle.changes;
            if (current_room != tour[shuttle.step].next)
                ++shuttle.wrong_turns;
            shuttle.step = (shuttle.step + 1) % tour_length;
        }
        shuttle.last_room = current_room;
        for (int i = 0; i < 2; ++i) {
            if (shuttle.changes == shuttle.checkpoints[i]) {
                shuttle.blocks_at[i] = sprite_live_blocks();
                shuttle.made_at[i] = city_pool_made_count();
                shuttle.capacity_at[i] = draw_list.capacity;
            }
        }
    }
    if (shuttle.changes >= shuttle.wanted)
        return;
    const TourStep& step = tour[shuttle.step];
    if (current_room == step.room) {
        hero_sprite.x = step.x;
        hero_sprite.y = step.y;
    }
}

} // namespace

TEST(CityMemory, TenToursThroughEveryRoomHoldNoMoreThanTheFirst)
{
    city_start.room = tour[0].room;
    city_start.x = 400;
    city_start.y = 350;
    city_start.before_pass = shuttle_pass;
    shuttle.wanted = 10 * tour_length;
    // The first checkpoint comes after the title card is gone (the card
    // counts only frames that take no exit).
    shuttle.checkpoints[0] = 4 * tour_length;
    shuttle.checkpoints[1] = shuttle.wanted;
    const SceneRun run = city_run("", 2 * shuttle.wanted + 20);
    std::printf("live Sprite blocks after %d room changes: %d; after %d: %d\n", shuttle.checkpoints[0],
                shuttle.blocks_at[0], shuttle.checkpoints[1], shuttle.blocks_at[1]);
    EXPECT_EQ(shuttle.changes, shuttle.wanted);
    EXPECT_EQ(shuttle.wrong_turns, 0);
    EXPECT_EQ(city_state(run, "current_scene"), "10");
    ASSERT_GT(shuttle.blocks_at[0], 0);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
    EXPECT_EQ(shuttle.made_at[1], shuttle.made_at[0]);
    EXPECT_EQ(shuttle.capacity_at[1], shuttle.capacity_at[0]);
    // Back in room 1: its five pictures and people, the two walkers.
    EXPECT_EQ(shuttle.made_at[1], 7);
}

namespace {

// Processor time, so that other tests running beside this one do not count.
struct Timing {
    std::clock_t start = 0, end = 0;
    int first = 0, last = 0;
};

Timing timing;

void timing_pass(int pass)
{
    if (pass == timing.first)
        timing.start = std::clock();
    if (pass == timing.last)
        timing.end = std::clock();
}

struct CostCase {
    const char* name;
    int room;
    float x, y;
};

void PrintTo(const CostCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dock draws three full screens and nine pools of water; the weapon shop
// has the longest draw list; the bar runs five people.
const CostCase cost_cases[] = {
    {"Dock", CITY_ROOM_DOCK, 100, 150},
    {"WeaponShop", CITY_ROOM_WEAPON_SHOP, 270, 300},
    {"Bar", CITY_ROOM_BAR, 400, 300},
};

class CityFrameCost : public ::testing::TestWithParam<CostCase> {};

} // namespace

TEST_P(CityFrameCost, StaysFarBelowTheFrame)
{
    city_start.room = GetParam().room;
    city_start.x = GetParam().x;
    city_start.y = GetParam().y;
    city_start.before_pass = timing_pass;
    timing.first = 100;
    timing.last = 400;
    city_run("", timing.last + 1);
    const double ms = 1000.0 * double(timing.end - timing.start) / CLOCKS_PER_SEC / double(timing.last - timing.first);
    std::printf("%s: %.3f ms a frame\n", GetParam().name, ms);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#else
    EXPECT_LT(ms, 25.0);   // sanitizers and no optimisation
#endif
}

INSTANTIATE_TEST_SUITE_P(Rooms, CityFrameCost, ::testing::ValuesIn(cost_cases),
                         [](const auto& info) { return std::string(info.param.name); });
