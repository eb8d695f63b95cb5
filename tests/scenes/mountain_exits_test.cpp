// Every exit of every room of the mountain: the hero steps into it from a
// place just before it, lands where the next room puts him, and can walk on
// from there. Each exit's way back is a row of its own, so every room is
// entered from each of its exits.
#include "mountain_fixture.h"

#include <cmath>
#include <iterator>

namespace {

// One exit of a room, checked in order by exits_check; entered_from stays 0 except in rows for
// rooms 23, 33 and 34.
struct ExitRow {
    int from;           // the room with the exit
    int entered_from;   // the room its set-up takes him to come from (33 and 34 need it)
    float x, y;         // a place inside the exit, one step from a place outside it
    uint8_t key;        // the way he steps
    int to;             // where the exit leads
    float arrive_x, arrive_y;
    uint8_t inward;     // a way to walk on from there
};

// One-letter aliases keep each row on one line; outside() compares row.key against R, L, D and U
// to find the step-back side.
constexpr uint8_t L = DIK_LEFT, R = DIK_RIGHT, U = DIK_UP, D = DIK_DOWN;

constexpr ExitRow path_exits[] = {
    {1, 0, 282, -7, U, 2, 54.5f, 395, U},
    {2, 0, 601, 300, R, 3, 10, 300, R},
    {2, 0, 50, 423, D, 1, 282, -5, D},
    {2, 0, 416, -29, U, 11, 416, 420, U},
    {4, 0, -11, 250, L, 3, 600, 250, L},
    {4, 0, 236, 250, R, 5, 57, 168, R},
    {11, 0, 416, 435, D, 2, 416, -13, D},
    {13, 0, -23, 300, L, 12, 590, 300, L},   // keeps the y he left at
    {13, 0, 116, -31, U, 23, 223, 402.5f, U},
    {13, 0, 236, 250, R, 14, 57, 160, R},
    {21, 0, 160, 264, L, 16, 600, 183, L},
    {22, 0, 92.5f, 417, D, 14, 98, 52, D},
    {22, 0, 426, 160, R, 24, 170, 264, R},
    {22, 0, 44, 160, L, 23, 423, 272, L},
    {24, 0, 160, 264, L, 22, 421, 160, L},
    {32, 0, 427, 265.5f, R, 29, 0, 163, R},
    {33, 12, 121, 432, D, 12, 396, -10, D},
    {33, 34, 121, -41, U, 34, 268, 407, U},
    {34, 35, 151, 272, L, 35, 540.5f, 148, L},
    {34, 36, 433, 272, R, 36, 53, 150, R},
    {34, 33, 268, 444, D, 33, 121, -26, D},
};

constexpr ExitRow cave_exits[] = {
    {3, 0, -23, 300, L, 2, 573, 300, L},
    {3, 0, 613, 250, R, 4, 3, 250, R},
    {3, 0, 563, -36, U, 12, 416, 420, U},
    {5, 0, 93.5f, 406, D, 10, 211, 57, D},
    {5, 0, 100, 56, U, 6, 320, 394, U},
    {5, 0, 39, 165, L, 4, 223, 254, L},
    {6, 0, 607, 255, R, 7, 10, 255, R},
    {6, 0, 320, 413, D, 5, 100, 60, D},
    {7, 0, -10, 255, L, 6, 600, 255, L},
    {7, 0, 320, 413, D, 8, 484, 60, D},
    {8, 0, 437, 410, D, 9, 368, 60, D},
    {8, 0, 484, 56, U, 7, 310, 393, U},
    {9, 0, -21, 260, L, 10, 600, 260, L},
    {9, 0, 368, 53, U, 8, 437, 383, U},
    {10, 0, 211, 50, U, 5, 93.5f, 394, U},
    {10, 0, 604, 260, R, 9, 0, 260, R},
    {12, 0, 396, -21, U, 33, 121, 413, U},
    {12, 0, 600, 300, R, 13, 0, 300, R},
    {12, 0, 416, 429, D, 3, 563, -21, D},
    {14, 0, 98, 50, U, 22, 92.5f, 398.5f, U},
    {14, 0, 604, 170, R, 15, 0, 170, R},
    {14, 0, 39, 160, L, 13, 222, 258, L},
    {23, 13, 223, 439, D, 13, 116, -25, D},
    {23, 13, 426, 272, R, 22, 47, 160, R},
    {23, 25, 162, 272, L, 25, 545, 160, L},
    {25, 0, -18, 165, L, 26, 600, 165, L},
    {25, 0, 547, 160, R, 23, 167, 272, R},
    {31, 0, 327, 29, U, 29, 387, 390.5f, U},
    {35, 0, 545, 148, R, 34, 160, 272, R},
    {36, 0, 45, 150, L, 34, 419, 272, L},
};

// The two mazes: four junctions, their caves above and below.
constexpr ExitRow maze_exits[] = {
    {15, 0, 387, 401, D, 18, 341, 44, D},
    {15, 0, 387, -20, U, 17, 329, 413, U},
    {15, 0, 605, 165, R, 16, 0, 165, R},
    {15, 0, -10, 165, L, 14, 600, 165, L},
    {16, 0, 387, 401, D, 20, 341, 44, D},
    {16, 0, 387, -20, U, 19, 329, 413, U},
    {16, 0, 605, 165, R, 21, 170, 264, R},
    {16, 0, -10, 165, L, 15, 600, 165, L},
    {26, 0, 387, 401, D, 28, 341, 44, D},
    {26, 0, 387, -20, U, 27, 329, 413, U},
    {26, 0, 605, 165, R, 25, 0, 165, R},
    {26, 0, -10, 165, L, 29, 600, 165, L},
    {29, 0, 387, 401, D, 31, 327, 34, D},
    {29, 0, 387, -20, U, 30, 329, 413, U},
    {29, 0, 605, 165, R, 26, 0, 165, R},
    {29, 0, -10, 165, L, 32, 419.5f, 265.5f, L},
    {17, 0, 329, 440, D, 15, 387, -10, D},
    {19, 0, 329, 440, D, 16, 387, -10, D},
    {27, 0, 329, 440, D, 26, 387, -10, D},
    {30, 0, 329, 440, D, 29, 387, -10, D},
    {18, 0, 341, 43, U, 15, 387, 390.5f, U},
    {20, 0, 341, 43, U, 16, 387, 390.5f, U},
    {28, 0, 341, 43, U, 26, 387, 390.5f, U},
};

// What the walk saw for one row; the defaults (left_to -1, arrived false) are what a row keeps if
// its ARRIVE phase never ran, and the checks then fail on it.
struct ExitSeen {
    int left_to = -1;
    bool arrived = false;
    float arrive_x = 0, arrive_y = 0;
    float walked = 0;
};

// TELEPORT, STAND and STEP take one pass each; ARRIVE takes up to four and WALK six, so a row
// lasts at most 3 + 4 + 6 = 13 passes.
enum Phase { TELEPORT, STAND, STEP, ARRIVE, WALK };

struct ExitWalk {
    const ExitRow* rows = nullptr;
    int count = 0;
    int row = 0;
    Phase phase = TELEPORT;
    int waited = 0;
    float walk_from_x = 0, walk_from_y = 0;
    std::vector<ExitSeen> seen;
};

// Shared between exits_check, which resets it, and exit_walk_pass, the per-pass hook; only one
// walk runs at a time.
ExitWalk walk;

constexpr int WALK_PASSES = 6;

// One pixel step back from the exit: where he stands before he steps in.
void outside(const ExitRow& row, float* x, float* y)
{
    *x = row.x - (row.key == R ? 5.0f : row.key == L ? -5.0f : 0.0f);
    *y = row.y - (row.key == D ? 4.0f : row.key == U ? -4.0f : 0.0f);
}

// Moves on whether or not the row arrived; its ExitSeen keeps what was recorded so far.
void next_row()
{
    ++walk.row;
    walk.phase = TELEPORT;
}

// Runs before every pass and drives one row at a time through the phases, one phase step per pass.
void exit_walk_pass(int pass)
{
    // Pass 0 is left alone, so the first row is teleported at pass 1; once every row is done the
    // hook does nothing for the remaining passes.
    if (pass == 0 || walk.row >= walk.count)
        return;
    const ExitRow& row = walk.rows[walk.row];
    ExitSeen& seen = walk.seen[size_t(walk.row)];
    float x, y;
    outside(row, &x, &y);
    // Keys are cleared every pass, so a direction is down only on passes where ARRIVE or WALK
    // holds it.
    mountain_hold({});
    switch (walk.phase) {
    case TELEPORT:
        // For row {1, 0, 282, -7, U, ...} outside() gives (282, -3), four pixels below the exit
        // spot, since U adds 4 to y.
        mountain_teleport(row.from, row.entered_from, x, y);
        walk.phase = STAND;
        break;
    // Puts him on the outside spot again for one pass, so the next pass's move onto the exit spot
    // is a step from outside into it.
    case STAND:
        mountain_quiet_room();
        hero_sprite.x = x;
        hero_sprite.y = y;
        walk.phase = STEP;
        break;
    // The exit is taken while this pass runs, so the next pass, ARRIVE, already sees the room it
    // led to.
    case STEP:
        mountain_quiet_room();
        hero_sprite.x = row.x;
        hero_sprite.y = row.y;
        walk.phase = ARRIVE;
        walk.waited = 0;
        break;
    case ARRIVE:
        // Only the first ARRIVE pass sets left_to, so a wrong room there is kept and reported even
        // if a later pass reaches row.to.
        if (seen.left_to < 0)
            seen.left_to = current_room;
        // Arrival needs room_ready == 1, except for room 1, which counts as soon as current_room
        // matches.
        if (current_room == row.to && (room_ready == 1 || row.to == 1)) {
            seen.arrived = true;
            seen.arrive_x = hero_sprite.x;
            seen.arrive_y = hero_sprite.y;
            walk.walk_from_x = hero_sprite.x;
            walk.walk_from_y = hero_sprite.y;
            mountain_quiet_room();
            mountain_hold({row.inward});
            walk.phase = WALK;
            walk.waited = 0;
        } else if (++walk.waited > 3) {
            next_row();
        }
        break;
    case WALK:
        mountain_quiet_room();
        if (++walk.waited < WALK_PASSES) {
            mountain_hold({row.inward});
        } else {
            // Sum of x and y distance from the arrival point: ending 12 pixels right and 3 down
            // gives 15, and the test asks for at least 8.
            seen.walked = std::fabs(hero_sprite.x - walk.walk_from_x) + std::fabs(hero_sprite.y - walk.walk_from_y);
            next_row();
        }
        break;
    }
}

// N comes from the array's length, so each table sets its own row count and pass budget.
template <size_t N>
void exits_check(const ExitRow (&rows)[N])
{
    walk = ExitWalk{};
    walk.rows = rows;
    walk.count = int(N);
    walk.seen.resize(N);
    mountain_start.before_pass = exit_walk_pass;
    // 14 passes per row covers the 13-pass worst case plus pass 0; 10 more are spare, e.g. 21 path
    // rows give 304 passes.
    const SceneRun run = mountain_run("", int(N) * 14 + 10);
    // Fails if the budget ran out before the last row reached next_row.
    ASSERT_EQ(walk.row, walk.count) << "the walk did not get through every exit";
    for (size_t i = 0; i < N; ++i) {
        const ExitRow& row = rows[i];
        const ExitSeen& seen = walk.seen[i];
        SCOPED_TRACE("exit of room " + std::to_string(row.from) + " to room " + std::to_string(row.to));
        EXPECT_EQ(seen.left_to, row.to);
        ASSERT_TRUE(seen.arrived);
        EXPECT_FLOAT_EQ(seen.arrive_x, row.arrive_x);
        EXPECT_FLOAT_EQ(seen.arrive_y, row.arrive_y);
        EXPECT_GE(seen.walked, 8.0f) << "stuck where he arrived";
    }
    EXPECT_EQ(state_value(run.result.state, "current_scene"), "4");
}

} // namespace

TEST(MountainExits, PathRooms)
{
    exits_check(path_exits);
}

TEST(MountainExits, CavesAndLedges)
{
    exits_check(cave_exits);
}

TEST(MountainExits, TheTwoMazes)
{
    exits_check(maze_exits);
}
