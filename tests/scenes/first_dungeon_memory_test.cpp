// Rooms entered and left a thousand times keep the scene's memory flat, and a
// frame of the busiest room stays far below the frame's 30 ms.
#include "first_dungeon_fixture.h"

#include "battle/battle_records.h"
#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "support/process_measures.h"

#include <chrono>
#include <cstdio>

namespace {

// Between two ordinary rooms with monsters, one exit every second pass (the
// exit, then the next room's set-up): the hero is put beyond the exit before
// each pass, far from the monsters.
struct Shuttle {
    int wanted = 0;
    int changes = 0;
    int last_room = 0;
    int blocks_at[2] = {-1, -1};   // live Sprite blocks after `checkpoints` changes
    int made_at[2] = {-1, -1};
    long rss_at[2] = {-1, -1};
    int checkpoints[2] = {0, 0};
};

Shuttle shuttle;

void shuttle_pass(int pass)
{
    if (pass <= DUNGEON_LOAD_PASS || room_ready != 1)
        return;
    if (current_room != shuttle.last_room) {
        if (shuttle.last_room != 0)
            ++shuttle.changes;
        shuttle.last_room = current_room;
        for (int i = 0; i < 2; ++i) {
            if (shuttle.changes == shuttle.checkpoints[i]) {
                shuttle.blocks_at[i] = sprite_live_blocks();
                shuttle.made_at[i] = dungeon_made_count();
                shuttle.rss_at[i] = peak_rss_kb();
            }
        }
    }
    if (shuttle.changes >= shuttle.wanted)
        return;
    Sprite* field = hero_state.field_sprite;
    field->y = 220.0f;
    field->x = current_room == 10 ? -16.0f : 606.0f;
}

void shuttle_between_rooms_9_and_10(int changes)
{
    dungeon_start.room = 10;
    dungeon_start.adjust = [] {
        hero_sprite.x = 560.0f;   // out of the zombie's reach
        hero_sprite.y = 220.0f;
    };
    dungeon_start.before_pass = shuttle_pass;
    shuttle.wanted = changes;
    shuttle.checkpoints[0] = 100;
    shuttle.checkpoints[1] = changes;
    const DungeonRun run = dungeon_run("", 2 * changes + 10);
    EXPECT_EQ(shuttle.changes, changes);
    EXPECT_EQ(dungeon_state(run, "current_room"), "10");
    EXPECT_EQ(dungeon_state(run, "battle.battle_active"), "0");
    std::printf("peak RSS after %d room changes: %ld kB; after %d: %ld kB\n", shuttle.checkpoints[0],
                shuttle.rss_at[0], changes, shuttle.rss_at[1]);
}

} // namespace

TEST(FirstDungeonMemory, HundredRoomChangesFreeWhatTheyMake)
{
    shuttle_between_rooms_9_and_10(100);
    ASSERT_GT(shuttle.blocks_at[1], 0);
    // The scene's eight (the title card is gone by then) and room 10's
    // three monsters and three lasers.
    EXPECT_EQ(shuttle.made_at[1], 8 + 6);
}

TEST(FirstDungeonMemory, AThousandRoomChangesHoldNoMoreThanAHundred)
{
    shuttle_between_rooms_9_and_10(1000);
    EXPECT_EQ(shuttle.blocks_at[1], shuttle.blocks_at[0]);
    EXPECT_EQ(shuttle.made_at[1], shuttle.made_at[0]);
}

namespace {

struct Timing {
    std::chrono::steady_clock::time_point start, end;
    int first = 0, last = 0;
};

Timing timing;

void timing_pass(int pass)
{
    if (pass == timing.first)
        timing.start = std::chrono::steady_clock::now();
    if (pass == timing.last)
        timing.end = std::chrono::steady_clock::now();
}

} // namespace

// Room 3: three zombies, two torches and the sky; the hero stands where the
// lead zombie meets him, so the battle frame runs almost every pass.
TEST(FirstDungeonPerformance, FiveThousandPassesInTheBusiestRoom)
{
    dungeon_start.room = 3;
    dungeon_start.adjust = [] {
        hero_state.story_stage = 2;
        hero_sprite.x = 230.0f;
        hero_sprite.y = 200.0f;
    };
    dungeon_start.before_pass = timing_pass;
    const int passes = 5000;
    timing.first = DUNGEON_LOAD_PASS + 1;
    timing.last = DUNGEON_LOAD_PASS + 1 + passes;
    const DungeonRun run = dungeon_run("", passes + 2);
    EXPECT_EQ(dungeon_state(run, "current_room"), "3");
    EXPECT_EQ(dungeon_state(run, "battle.battle_active"), "1") << "the battle frame is what was timed";
    const double ms = std::chrono::duration<double, std::milli>(timing.end - timing.start).count() / passes;
    std::printf("room 3: %.3f ms of work per pass over %d passes\n", ms, passes);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#endif
    // Under the sanitizers the figure is reported only: it says more about the
    // machine's load than about the game.
}
