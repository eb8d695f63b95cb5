// Rooms entered and left hundreds of times keep the mountain's memory flat,
// and a battle frame of the busiest room stays far below the frame's 30 ms.
#include "mountain_fixture.h"
#include "support/process_measures.h"

#include <chrono>
#include <cstdio>

namespace {

// Two rooms and a place inside the exit of each that leads to the other.
struct ShuttleRoom {
    int room;
    float x, y;
};

struct Shuttle {
    ShuttleRoom rooms[2];
    int wanted = 0;
    int changes = 0;
    int last_room = 0;
    int first_blocks = -1;   // live Sprite blocks on the first entry into the first room once the
    int last_blocks = -1;    // title card is gone, and on the last
    long first_rss = -1, last_rss = -1;
    int entries_counted = 0;
};

Shuttle shuttle;

constexpr int TITLE_CARD_GONE_PASS = 70;

void shuttle_pass(int pass)
{
    if (pass < 1)
        return;
    mountain_quiet_room();
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0)
            ++shuttle.changes;
        shuttle.last_room = current_room;
        if (current_room == shuttle.rooms[0].room && pass >= TITLE_CARD_GONE_PASS) {
            if (shuttle.first_blocks < 0) {
                shuttle.first_blocks = sprite_live_blocks();
                shuttle.first_rss = peak_rss_kb();
            }
            shuttle.last_blocks = sprite_live_blocks();
            shuttle.last_rss = peak_rss_kb();
            ++shuttle.entries_counted;
        }
    }
    if (shuttle.changes >= shuttle.wanted || room_ready != 1)
        return;
    for (const ShuttleRoom& side : shuttle.rooms) {
        if (side.room == current_room) {
            hero_sprite.x = side.x;
            hero_sprite.y = side.y;
        }
    }
}

void shuttle_run(ShuttleRoom a, ShuttleRoom b, int entered_from, int changes)
{
    shuttle = Shuttle{};
    shuttle.rooms[0] = a;
    shuttle.rooms[1] = b;
    shuttle.wanted = changes;
    mountain_start.room = a.room;
    mountain_start.previous_room = entered_from;
    mountain_start.before_pass = shuttle_pass;
    mountain_run("", 3 * changes + 20);
    EXPECT_EQ(shuttle.changes, changes);
    ASSERT_GT(shuttle.entries_counted, changes / 4);
    EXPECT_EQ(shuttle.last_blocks, shuttle.first_blocks)
        << "Sprite surfaces and rows on entering room " << a.room << " over " << shuttle.entries_counted << " visits";
    EXPECT_EQ(sprite_live_blocks(), 0) << "shutdown inside the scene frees everything";
    std::printf("rooms %d and %d: %d live Sprite blocks; peak RSS %ld kB at the first visit, %ld kB at the last\n",
                a.room, b.room, shuttle.last_blocks, shuttle.first_rss, shuttle.last_rss);
}

} // namespace

TEST(MountainMemory, TwoMazeJunctionsAHundredTimes)
{
    shuttle_run({15, 605, 165}, {16, -10, 165}, 14, 100);
}

TEST(MountainMemory, TheLedgeAndItsWestCaveAHundredTimes)
{
    shuttle_run({34, 151, 272}, {35, 545, 148}, 35, 100);
}

TEST(MountainMemory, TheClimbAndTheLedgeAHundredTimes)
{
    // Room 33 entered from the top: its exit back up is at y -40 and below.
    shuttle_run({33, 121, -41}, {34, 268, 444}, 34, 100);
}

TEST(MountainMemory, TheScrollingCaveAndItsNeighbourAHundredTimes)
{
    shuttle_run({23, 426, 272}, {22, 44, 160}, 22, 100);
}

namespace {

// Timings mean something only in an optimised build without sanitizers; the
// others run fewer passes and only report what they measured.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool timing_build = true;
#else
constexpr bool timing_build = false;
#endif
constexpr double FRAME_WORK_LIMIT_MS = 1.0;

struct Timing {
    std::chrono::steady_clock::time_point start, end;
    int first = 0, last = 0;
};

Timing timing;

// Room 17's three monsters never run out of hit points, so their turns and
// the hero's follow one another for the whole run.
void busy_battle(int pass)
{
    if (battle_record.battle_active)
        for (MonsterRecord& monster : room_monsters)
            monster.hp = 20;
    hero_state.hp = 1000;
    if (pass == timing.first)
        timing.start = std::chrono::steady_clock::now();
    if (pass == timing.last)
        timing.end = std::chrono::steady_clock::now();
}

} // namespace

// Room 17: three monsters with their fireballs, ice and spit, the bat flock
// in its first frames and the Talisman's spot, all in battle.
TEST(MountainPerformance, BattlePassesInTheBusiestCave)
{
    mountain_start.room = 17;
    mountain_start.previous_room = 15;   // at (329, 413); the fly comes to meet him
    mountain_start.adjust = [] { hero_state.battle_speed = 1; };
    mountain_start.before_pass = busy_battle;
    const int passes = timing_build ? 3000 : 500;
    timing.first = 100;
    timing.last = timing.first + passes;
    const SceneRun run = mountain_run("0 45 UP\n" + key_taps("A", 46, 13, timing.last), timing.last + 2);
    EXPECT_EQ(state_value(run.result.state, "current_room"), "17");
    EXPECT_EQ(state_value(run.result.state, "battle.battle_active"), "1") << "the battle frame is what was timed";
    const double ms = std::chrono::duration<double, std::milli>(timing.end - timing.start).count() / passes;
    std::printf("room 17 in battle: %.3f ms of work per pass over %d passes\n", ms, passes);
    RecordProperty("ms_per_pass", std::to_string(ms));
    if (timing_build) {
        EXPECT_LT(ms, FRAME_WORK_LIMIT_MS);
    }
}

namespace {

void time_only(int pass)
{
    if (pass == timing.first)
        timing.start = std::chrono::steady_clock::now();
    if (pass == timing.last)
        timing.end = std::chrono::steady_clock::now();
}

} // namespace

// The rooms with pictures larger than the screen: the climb's three layers
// and the fly, the ledge's panorama, the scrolling cave's two layers.
TEST(MountainPerformance, TheWideRoomsDrawWellWithinTheFrame)
{
    struct WideRoom {
        int room, from;
    };
    for (const WideRoom wide : {WideRoom{33, 12}, WideRoom{34, 33}, WideRoom{23, 13}}) {
        mountain_start.room = wide.room;
        mountain_start.previous_room = wide.from;
        mountain_start.before_pass = time_only;
        const int passes = timing_build ? 1000 : 200;
        timing.first = 100;
        timing.last = timing.first + passes;
        const SceneRun run = mountain_run("", timing.last + 2);
        EXPECT_EQ(state_value(run.result.state, "current_room"), std::to_string(wide.room));
        const double ms = std::chrono::duration<double, std::milli>(timing.end - timing.start).count() / passes;
        std::printf("room %d: %.3f ms of work per pass\n", wide.room, ms);
        if (timing_build) {
            EXPECT_LT(ms, FRAME_WORK_LIMIT_MS) << "room " << wide.room;
        }
    }
}
