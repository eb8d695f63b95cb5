// The special rooms' layouts: every special room entered from every one of
// its exits places the hero where he can walk on into the room.
#include <gtest/gtest.h>

#include <cmath>

#include "dungeon_rooms_run.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "scenes/first_dungeon/events.h"

namespace {

struct EntryCase {
    int room, from;
    float x, y;             // where the hero stood in `from` when he crossed its edge
    const char* inward;     // the arrow key that walks him into the room
    int open_flag;          // the door he came through needs this puzzle byte, or -1
};

// Each row is one way in. For {2, 1, -12, 214, LEFT}, he stood at x -12 in room 1, past its left
// edge, and LEFT walks him on into room 2. A row with a flag enters through a door that needs that
// puzzle byte set.
constexpr EntryCase entry_cases[] = {
    {2, 1, -12.0f, 214.0f, "LEFT", -1},
    {2, 3, 282.0f, 440.0f, "DOWN", -1},
    {2, 4, 282.0f, -40.0f, "UP", -1},
    {2, 27, 615.0f, 214.0f, "RIGHT", -1},
    {4, 2, 282.0f, 440.0f, "DOWN", -1},
    {4, 20, 615.0f, 214.0f, "RIGHT", -1},
    {4, 25, 282.0f, -40.0f, "UP", -1},
    {4, 26, -15.0f, 214.0f, "LEFT", -1},
    {7, 6, 605.0f, 214.0f, "RIGHT", -1},
    {7, 8, -25.0f, 214.0f, "LEFT", -1},
    {11, 10, 610.0f, 214.0f, "RIGHT", -1},
    {11, 12, -20.0f, 214.0f, "LEFT", -1},
    {13, 12, 610.0f, 214.0f, "RIGHT", -1},
    {13, 14, -20.0f, 214.0f, "LEFT", -1},
    {17, 16, -20.0f, 214.0f, "LEFT", -1},
    {18, 9, -25.0f, 214.0f, "LEFT", -1},
    {18, 19, 610.0f, 214.0f, "RIGHT", PUZZLE_SWITCH_LEFT},
    {19, 18, -25.0f, 214.0f, "LEFT", -1},
    {19, 22, 610.0f, 214.0f, "RIGHT", -1},
    {20, 4, -20.0f, 214.0f, "LEFT", -1},
    {20, 21, 610.0f, 214.0f, "RIGHT", PUZZLE_SWITCH_RIGHT},
    {21, 20, -25.0f, 214.0f, "LEFT", -1},
    {23, 22, -20.0f, 214.0f, "LEFT", -1},
    {24, 3, 280.0f, -45.0f, "UP", -1},
    {27, 2, -30.0f, 214.0f, "LEFT", -1},
    {27, 28, 615.0f, 220.0f, "RIGHT", PUZZLE_SWITCH_FAR},
    {28, 27, -25.0f, 220.0f, "LEFT", -1},
    {28, 30, 615.0f, 220.0f, "RIGHT", -1},
    {29, 3, -10.0f, 214.0f, "LEFT", -1},
    {31, 30, 282.0f, 430.0f, "DOWN", -1},
    {31, 32, -15.0f, 214.0f, "LEFT", PUZZLE_STATUES_EAST},
    {31, 33, 610.0f, 214.0f, "RIGHT", PUZZLE_STATUES_WEST},
    {32, 31, 615.0f, 214.0f, "RIGHT", -1},
    {37, 36, -15.0f, 214.0f, "LEFT", -1},
    {37, 38, 610.0f, 214.0f, "RIGHT", -1},
    {39, 38, -15.0f, 214.0f, "LEFT", -1},
    {39, 40, 284.0f, 440.0f, "DOWN", -1},
    {40, 39, 280.0f, -50.0f, "UP", -1},
};
// The number of rows, which sizes entry_seen and bounds the final check.
constexpr int entry_count = int(sizeof entry_cases / sizeof entry_cases[0]);

struct EntrySeen {
    float start_x, start_y;     // where the set-up put him
    float end_x, end_y;         // after walking inward
    int room_after;
};

// Starts at -1 so that the first enter_next reaches row 0.
int entry_index = -1;
EntrySeen entry_seen[entry_count];

// Clears every puzzle flag first, so a door opened for one row stays shut for the next, then sets
// only this row's flag before entering.
void enter_next()
{
    const EntryCase& entry = entry_cases[++entry_index];
    for (uint8_t& flag : hero_state.puzzle_flags)
        flag = 0;
    if (entry.open_flag >= 0)
        hero_state.puzzle_flags[entry.open_flag] = 1;
    dungeon_rooms_enter(entry.room, entry.from, entry.x, entry.y);
}

void note_start()
{
    entry_seen[entry_index].start_x = hero_state.field_sprite->x;
    entry_seen[entry_index].start_y = hero_state.field_sprite->y;
}

void note_end()
{
    EntrySeen& seen = entry_seen[entry_index];
    seen.end_x = hero_state.field_sprite->x;
    seen.end_y = hero_state.field_sprite->y;
    seen.room_after = current_room;
}

} // namespace

// Five steps per row: enter, one pass with no key so the room places him, record the start, walk
// inward for 12 passes, record the end.
TEST(SpecialRooms, EveryEntryLetsTheHeroWalkIn)
{
    std::vector<PlayStep> route;
    for (const EntryCase& entry : entry_cases)
        route.insert(route.end(), {play_do(enter_next), play_hold("", 1), play_do(note_start),
                                   play_hold(entry.inward, 12), play_do(note_end)});
    dungeon_rooms_run(route, 4000);

    // Every row ran before the 4000-pass cap.
    ASSERT_EQ(entry_index, entry_count - 1);
    for (int k = 0; k < entry_count; ++k) {
        const EntryCase& entry = entry_cases[k];
        const EntrySeen& seen = entry_seen[k];
        SCOPED_TRACE(testing::Message() << "room " << entry.room << " from " << entry.from);
        EXPECT_EQ(seen.room_after, entry.room);
        // The x and y distances are added, so 30 px along one axis alone is enough; 12 inward
        // passes must cover that and still leave him in the room he entered.
        const float walked = std::fabs(seen.end_x - seen.start_x) + std::fabs(seen.end_y - seen.start_y);
        EXPECT_GE(walked, 30.0f);
    }
}
