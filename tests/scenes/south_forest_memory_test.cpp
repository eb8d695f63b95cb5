// Rooms entered and left a hundred and a thousand times keep the forest's
// memory flat, and a frame of its busiest rooms stays far below the 30 ms a
// frame may take.
#include "south_forest_fixture.h"

#include "scenes/scene_shared.h"
#include "support/process_measures.h"

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime answers for the heap it owns.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes the program holds on the heap now (the sanitizer's count when it
// owns the heap: freed blocks wait in its quarantine and keep the peak high).
size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks move between the mapped and the main heap as malloc tunes
    // its threshold: both count.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Between room 18 (a wolf, seven covers) and room 20 (49 pictures, the plant
// bed), one exit every second pass: the hero is put beyond the exit before
// each pass, far from the wolf.
struct Shuttle {
    int wanted = 0;
    int changes = 0;
    int last_room = 0;
    int checkpoints[2] = {0, 0};
    int blocks_at[2] = {-1, -1};
    long rss_at[2] = {-1, -1};
    size_t heap_at[2] = {0, 0};
};

Shuttle shuttle;

void shuttle_pass(int pass)
{
    if (pass == 0 || room_ready != 1)
        return;
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0)
            ++shuttle.changes;
        shuttle.last_room = current_room;
        for (int i = 0; i < 2; ++i)
            if (shuttle.changes == shuttle.checkpoints[i]) {
                shuttle.blocks_at[i] = sprite_live_blocks();
                shuttle.rss_at[i] = peak_rss_kb();
                shuttle.heap_at[i] = heap_in_use();
            }
    }
    if (shuttle.changes >= shuttle.wanted)
        return;
    hero_sprite.y = 150.0f;
    hero_sprite.x = current_room == 20 ? -16.0f : 608.0f;
}

void shuttle_between_rooms_18_and_20(int first_checkpoint, int changes)
{
    forest_start.room = 18;
    forest_start.x = 560.0f;
    forest_start.y = 150.0f;
    forest_start.before_pass = shuttle_pass;
    shuttle.wanted = changes;
    shuttle.checkpoints[0] = first_checkpoint;
    shuttle.checkpoints[1] = changes;
    const ForestRun run = forest_run("", 2 * changes + 10);
    EXPECT_EQ(shuttle.changes, changes);
    EXPECT_EQ(forest_state(run, "battle.battle_active"), "0");
    std::printf("after %d room changes: heap %zu bytes, peak RSS %ld kB; after %d: heap %zu bytes, peak RSS %ld kB\n",
                shuttle.checkpoints[0], shuttle.heap_at[0], shuttle.rss_at[0], changes, shuttle.heap_at[1],
                shuttle.rss_at[1]);
}

} // namespace

TEST(SouthForestMemory, AHundredRoomChangesHoldNoMoreThanSeventy)
{
    // The title card counts only the frames that reach the shared frame: here
    // one in two, so it has gone by change 70.
    shuttle_between_rooms_18_and_20(70, 100);
    ASSERT_GT(shuttle.blocks_at[1], forest_blocks_before);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
    EXPECT_LE(shuttle.heap_at[1], shuttle.heap_at[0] + 16 * 1024);
    EXPECT_EQ(sprite_live_blocks(), 0) << "shutdown freed the room it quit in";
}

TEST(SouthForestMemory, AThousandRoomChangesHoldNoMoreThanAHundred)
{
    shuttle_between_rooms_18_and_20(100, 1000);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
    // The runner's trace and the text it logs are written as they come; only
    // their buffers live on the heap.
    EXPECT_LE(shuttle.heap_at[1], shuttle.heap_at[0] + 16 * 1024) << "the heap stays flat";
}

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
}

double ms_per_pass(int room, float x, float y, int passes, const std::string& keys = "")
{
    forest_start.room = room;
    forest_start.x = x;
    forest_start.y = y;
    forest_start.before_pass = timing_pass;
    timing.first = 1;
    timing.last = 1 + passes;
    const ForestRun run = forest_run(keys, passes + 2);
    EXPECT_EQ(forest_state(run, "current_room"), std::to_string(room));
    const double ms = (timing.end - timing.start) / passes;
    std::printf("room %d: %.3f ms of work per pass over %d passes\n", room, ms, passes);
    return ms;
}

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double frame_budget_ms = 1.0;
#else
constexpr double frame_budget_ms = 20.0;   // sanitizers and no optimisation
#endif

} // namespace

// Room 20: the hero and 49 pictures in the draw list, the plants under his
// feet stirring, the flowers, the flock and the leaf prompt.
TEST(SouthForestPerformance, AThousandPassesOnThePlantBedOfRoomTwenty)
{
    const double ms = ms_per_pass(20, 200, 75, 1000);
    RecordProperty("ms_per_pass", std::to_string(ms));
    EXPECT_LT(ms, frame_budget_ms);
}

// Room 11 in a battle with its three monsters.
TEST(SouthForestPerformance, AThousandPassesOfABattleWithThreeMonsters)
{
    const double ms = ms_per_pass(11, 400, 186, 1000);
    EXPECT_EQ(battle_record.battle_monster_count, 3);
    RecordProperty("ms_per_pass", std::to_string(ms));
    EXPECT_LT(ms, frame_budget_ms);
}
