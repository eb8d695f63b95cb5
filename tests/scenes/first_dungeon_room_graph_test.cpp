// The first dungeon's room graph: every exit of every room leads where it
// should, places the hero where the game wants him, and the way back from
// there returns him to the room he came from.
#include "scenes/first_dungeon/room_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Leaving `from` at (x, y) reaches `to` at (to_x, to_y). `flag`, when not -1,
// is the puzzle flag that opens this exit.
struct ExitCase {
    // The room the hero leaves. Together with `to`, it must match exactly one ROOM_EXIT row of
    // room_tests, which EveryExitIsCoveredOnce checks.
    int from;
    // A spot already past the edge the exit tests, so one call to room_walls_and_exits takes the
    // exit without any walking.
    float x, y;
    int to;
    // Where room_place_hero must put the hero on entering `to` from `from`. The check uses
    // EXPECT_FLOAT_EQ, so half steps such as 284.5 must match exactly.
    float to_x, to_y;
    // An index into Probe::flags, so a gated row needs a value below 10. Rows 3 -> 24, 18 -> 19,
    // 20 -> 21 and 27 -> 28 use 2, 8, 7 and 9.
    int flag;
};

// A sentinel that is never used as an index: the exit test raises a flag only when the row's flag
// differs from it.
constexpr int OPEN = -1;

// One row per exit. For example, room 2's west edge at x -30 leads to room 27 at (607, 220), and
// the row for room 27's east edge leads back to room 2, so the round-trip test can walk home.
constexpr ExitCase exit_cases[] = {
    {1, -12, 220, 2, 585, 220, OPEN},
    {2, -30, 220, 27, 607, 220, OPEN},
    {2, 612, 220, 1, 10, 220, OPEN},
    {2, 280, -40, 3, 280, 416, OPEN},
    {2, 280, 436, 4, 280, -12, OPEN},
    {3, 284, -42, 24, 284.5f, 411, 2},
    {3, -8, 220, 29, 605, 220, OPEN},
    {3, 604, 220, 5, -10, 220, OPEN},
    {3, 280, 436, 2, 280, -7.5f, OPEN},
    {4, 280, -36, 2, 280, 402, OPEN},
    {4, -18, 220, 20, 600, 220, OPEN},
    {4, 280, 436, 25, 280, -7.5f, OPEN},
    {4, 613, 220, 26, 0, 220, OPEN},
    {5, -23, 220, 3, 590, 220, OPEN},
    {5, 601, 220, 6, -10, 220, OPEN},
    {6, 280, -21, 9, 280, 426.5f, OPEN},
    {6, -23, 220, 5, 590, 220, OPEN},
    {6, 601, 220, 7, 0, 220, OPEN},
    {7, -18, 220, 6, 590, 220, OPEN},
    {7, 606, 220, 8, 0, 220, OPEN},
    {8, -23, 220, 7, 602, 220, OPEN},
    {9, -23, 220, 18, 600, 220, OPEN},
    {9, 606, 220, 10, 0, 220, OPEN},
    {9, 280, 455, 6, 280, -14, OPEN},
    {10, -16, 220, 9, 600, 220, OPEN},
    {10, 606, 220, 11, 0, 220, OPEN},
    {11, -11, 220, 10, 600, 220, OPEN},
    {11, 606, 220, 12, 0, 220, OPEN},
    {12, 606, 220, 13, 0, 220, OPEN},
    {12, -16, 220, 11, 600, 220, OPEN},
    {13, -11, 220, 12, 600, 220, OPEN},
    {13, 606, 220, 14, 0, 220, OPEN},
    {14, -16, 220, 13, 600, 220, OPEN},
    {14, 606, 220, 15, 0, 220, OPEN},
    {15, 280, -46, 16, 280, 412, OPEN},
    {15, -16, 220, 14, 600, 220, OPEN},
    {16, 280, 425, 15, 280, -6.5f, OPEN},
    {16, -18, 220, 17, 600, 220, OPEN},
    {17, 606, 220, 16, 0, 220, OPEN},
    {18, -21, 220, 19, 600, 220, 8},
    {18, 606, 220, 9, 0, 220, OPEN},
    {19, 606, 220, 18, 20, 220, OPEN},
    {19, -21, 220, 22, 600, 220, OPEN},
    {20, -21, 220, 21, 600, 220, 7},
    {20, 606, 220, 4, -7, 220, OPEN},
    {21, 606, 220, 20, -7, 220, OPEN},
    {22, -16, 220, 23, 600, 220, OPEN},
    {22, 606, 220, 19, 0, 220, OPEN},
    {23, 606, 220, 22, 0, 220, OPEN},
    {24, 284, 438, 3, 280, -30, OPEN},
    {25, 280, -35, 4, 280, 430, OPEN},
    {26, -11, 220, 4, 603, 220, OPEN},
    {27, -21, 220, 28, 607, 220, 9},
    {27, 611, 220, 2, 0, 220, OPEN},
    {28, 611, 220, 27, 0, 220, OPEN},
    {28, -16, 220, 30, 605, 220, OPEN},
    {29, 611, 220, 3, 0, 220, OPEN},
    {30, 280, 425, 31, 280, -14, OPEN},
    {30, 611, 220, 28, -11, 220, OPEN},
    {31, 280, -35, 30, 280, 416, OPEN},
    {31, 611, 220, 32, 0, 220, OPEN},
    {31, -11, 220, 33, 600, 220, OPEN},
    {32, -11, 220, 31, 605, 220, OPEN},
    {33, 608, 220, 31, 0, 220, OPEN},
    {33, -11, 220, 34, 600, 220, OPEN},
    {34, 608, 220, 33, 0, 220, OPEN},
    {34, -11, 220, 35, 600, 220, OPEN},
    {35, 608, 220, 34, 0, 220, OPEN},
    {35, -11, 220, 36, 600, 220, OPEN},
    {36, 608, 220, 35, 0, 220, OPEN},
    {36, -11, 220, 37, 604, 220, OPEN},
    {37, 613, 220, 36, 0, 220, OPEN},
    {37, -16, 220, 38, 605, 220, OPEN},
    {38, 608, 220, 37, 0, 220, OPEN},
    {38, -11, 220, 39, 605, 220, OPEN},
    {39, 608, 220, 38, 0, 220, OPEN},
    {39, 284, -46, 40, 284.5f, 411, OPEN},
    {40, 284, 438, 39, 284, -40, OPEN},
};

struct Probe {
    uint8_t flags[10] = {};
    uint8_t battle = 0;

    // The previous position is truncated to ints, so (300.7, 268.9) becomes (300, 268); walls that
    // push the hero back put him on those whole numbers. The state points at `flags`, so the Probe
    // must outlive the call.
    RoomState state(const RoomPosition& previous) const
    {
        return {int(previous.x), int(previous.y), flags, battle};
    }
};

// The exit of `room` that leads to `target`, or null.
const RoomTest* exit_between(int room, int target)
{
    // A linear scan that returns the first match, so a room with two exits to one target would
    // only ever yield the first.
    for (int i = 0; i < room_test_count; ++i)
        if (room_tests[i].room == room && room_tests[i].kind == ROOM_EXIT && room_tests[i].target == target)
            return &room_tests[i];
    return nullptr;
}

// One walking step toward the edge the exit tests.
RoomPosition step_toward(const RoomTest& exit, RoomPosition at)
{
    // The speed of the walk home. From an entry at x 585 in room 2, seven steps reach 613, past
    // the x 612 where the row for room 2's east exit stands.
    const float step = 4.0f;
    // The exit's first comparison tells which edge it watches: X_LE means he leaves with a small
    // x, so he walks west. Any other comparison leaves him standing, and the walk then runs out of
    // frames.
    switch (exit.a.compare) {
    case X_LE: at.x -= step; break;
    case X_GE: at.x += step; break;
    case Y_LE: at.y -= step; break;
    case Y_GE: at.y += step; break;
    default: break;
    }
    return at;
}

std::string name(const ExitCase& c)
{
    // A label for SCOPED_TRACE, so a failing row is named by its rooms, as "room 3 -> 24".
    return "room " + std::to_string(c.from) + " -> " + std::to_string(c.to);
}

} // namespace

TEST(FirstDungeonRoomGraph, EveryExitIsCoveredOnce)
{
    int exits = 0;
    for (int i = 0; i < room_test_count; ++i) {
        const RoomTest& test = room_tests[i];
        if (test.kind != ROOM_EXIT)
            continue;
        ++exits;
        int cases = 0;
        for (const ExitCase& c : exit_cases)
            cases += c.from == test.room && c.to == test.target;
        EXPECT_EQ(cases, 1) << "room " << int(test.room) << " -> " << int(test.target);
    }
    // Counting the exits as well catches rows left over that match no exit in room_tests.
    EXPECT_EQ(exits, int(sizeof exit_cases / sizeof exit_cases[0]));
}

TEST(FirstDungeonRoomGraph, EveryRoomHasAWayOut)
{
    for (int room = 1; room <= DUNGEON_ROOM_COUNT; ++room) {
        int exits = 0;
        for (int i = 0; i < room_test_count; ++i)
            exits += room_tests[i].room == room && room_tests[i].kind == ROOM_EXIT;
        EXPECT_GE(exits, 1) << "room " << room;
        // ASSERT stops the test here, so the next line never reads through a null row.
        ASSERT_NE(room_row(room), nullptr);
        EXPECT_NE(room_row(room)->background, nullptr) << "room " << room;
    }
    // Rooms run from 1 to the room count; 0 and 41 fall outside and must give no row.
    EXPECT_EQ(room_row(0), nullptr);
    EXPECT_EQ(room_row(41), nullptr);
}

TEST(FirstDungeonRoomGraph, EachExitPlacesTheHeroAndTheWayBackReturns)
{
    for (const ExitCase& c : exit_cases) {
        SCOPED_TRACE(name(c));
        Probe probe;
        if (c.flag != OPEN)
            probe.flags[c.flag] = 1;
        RoomPosition at = {c.x, c.y};
        // The previous position is the current one, so a wall would leave him in place and return
        // null; only an exit passes the next check.
        const RoomTest* taken = room_walls_and_exits(c.from, &at, probe.state(at));
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->target, c.to);
        EXPECT_EQ(taken->kind, ROOM_EXIT);

        ASSERT_TRUE(room_place_hero(c.to, c.from, &at));
        EXPECT_FLOAT_EQ(at.x, c.to_x);
        EXPECT_FLOAT_EQ(at.y, c.to_y);

        // Walk straight back toward the edge that leads home.
        const RoomTest* back = exit_between(c.to, c.from);
        ASSERT_NE(back, nullptr) << "no way back";
        Probe home;
        // The way back can itself be gated. After 19 -> 18, for example, the way home is room 18's
        // west door, which needs flag 8.
        if (back->gate.kind == GATE_FLAG_SET)
            home.flags[back->gate.flag] = 1;
        const RoomTest* reached = nullptr;
        // At most 200 steps of 4 units, 800 in all, more than the coordinates these rows span.
        // `before` is kept so a wall puts him back where this frame began.
        for (int frame = 0; frame < 200 && !reached; ++frame) {
            const RoomPosition before = at;
            reached = room_walls_and_exits(c.to, &at, home.state(before));
            if (!reached)
                at = step_toward(*back, at);
        }
        ASSERT_NE(reached, nullptr) << "the hero never got back out";
        // The exit reached must lead home, not to some other room met on the straight walk.
        EXPECT_EQ(reached->target, c.from);
    }
}

// The clamps of the entry table, at and around their limits.
struct PlacementCase {
    // ROOM_FROM_OUTSIDE as `from` is the new game's entry into room 1, which the scenario test
    // also finds at (440, 214).
    int room, from;
    float x, y;         // where the hero stood
    float to_x, to_y;
};

// Rows sit on both sides of each limit. In room 10 from 9, y 159 becomes 158 while 160 stays, and
// 300 is cut to 269 while 269 stays.
constexpr PlacementCase placement_cases[] = {
    {1, ROOM_FROM_OUTSIDE, 180, 250, 440, 214},
    {1, 2, -30, 300, 10, 263},
    {1, 2, -30, 100, 10, 182},
    {9, 6, 260, 460, 251, 426.5f},      // 251, not 260
    {9, 6, 255, 460, 251, 426.5f},
    {9, 6, 261, 460, 261, 426.5f},
    {9, 6, 320, 460, 314, 426.5f},
    {5, 6, 620, 300, 590, 267},         // y >= 267 wins; the else is not tried
    {5, 6, 620, 159, 590, 159},
    {6, 9, 240, -30, 250, -14},
    {6, 9, 330, -30, 316, -14},
    {10, 9, -30, 159, 0, 158},          // y <= 159 gives 158
    {10, 9, -30, 160, 0, 160},
    {10, 9, -30, 269, 0, 269},
    {10, 9, -30, 300, 0, 269},
    {3, 5, 620, 60, 590, 66},
    {3, 5, 620, 65.5f, 590, 66},
    {26, 4, 620, 50, 0, 61},
    {26, 4, 620, 280, 0, 270},
    {2, 3, 330, 440, 320, -7.5f},
    {2, 3, 240, 440, 246, -7.5f},
    {15, 16, 150, 430, 158, -6.5f},
    {15, 16, 520, 430, 510, -6.5f},
    {18, 19, 620, 220, 20, 220},
    {18, 9, -30, 220, 600, 220},
    {24, 3, 280, -50, 284.5f, 411},
    {40, 39, 280, -50, 284.5f, 411},
    {31, 30, 320, 430, 300, -14},
    {31, 30, 240, 430, 250, -14},
};

TEST(FirstDungeonRoomGraph, EntryClampsFollowTheirOrder)
{
    for (const PlacementCase& c : placement_cases) {
        SCOPED_TRACE("room " + std::to_string(c.room) + " from " + std::to_string(c.from) + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        RoomPosition at = {c.x, c.y};
        // Every listed pair has an entry row, so each call must report that it placed the hero.
        EXPECT_TRUE(room_place_hero(c.room, c.from, &at));
        EXPECT_FLOAT_EQ(at.x, c.to_x);
        EXPECT_FLOAT_EQ(at.y, c.to_y);
    }
}

TEST(FirstDungeonRoomGraph, AnUnlistedPreviousRoomLeavesTheHeroWhereHeStands)
{
    RoomPosition at = {123.5f, 234.5f};
    // Neither room has an entry row for these previous rooms. Both calls return false on the same
    // `at`, so after two calls it still holds its first values.
    EXPECT_FALSE(room_place_hero(2, ROOM_FROM_OUTSIDE, &at));
    EXPECT_FALSE(room_place_hero(5, 9, &at));
    EXPECT_FLOAT_EQ(at.x, 123.5f);
    EXPECT_FLOAT_EQ(at.y, 234.5f);
}

TEST(FirstDungeonRoomGraph, AWallPutsTheHeroBackWhereHeStoodBeforeHisMove)
{
    Probe probe;
    // Room 5's south wall at y >= 271.5; he stood at (300.7, 268.9).
    RoomPosition at = {303.5f, 272.0f};
    // A wall is not an exit, so null comes back, and the hero lands on the truncated previous spot
    // (300, 268), not on 300.7.
    EXPECT_EQ(room_walls_and_exits(5, &at, probe.state({300.7f, 268.9f})), nullptr);
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, 268.0f);
    // Inside the band nothing moves him.
    at = {303.5f, 250.0f};
    // Within the band nothing is clamped; only x is checked, at its unchanged 303.5.
    EXPECT_EQ(room_walls_and_exits(5, &at, probe.state({300, 248})), nullptr);
    EXPECT_FLOAT_EQ(at.x, 303.5f);
}

TEST(FirstDungeonRoomGraph, RoomThreesNorthPassageOpensOnlyAfterTheQuest)
{
    Probe probe;
    RoomPosition at = {280, 60};
    // With flag 2 clear, the north wall sends him from y 60 back to the previous y 70.
    EXPECT_EQ(room_walls_and_exits(3, &at, probe.state({280, 70})), nullptr);
    EXPECT_FLOAT_EQ(at.y, 70.0f) << "the wall y <= 65.5 holds while the quest is open";

    probe.flags[2] = 1;
    at = {280, 60};
    // With flag 2 set, the same move stands, since that wall no longer applies.
    EXPECT_EQ(room_walls_and_exits(3, &at, probe.state({280, 70})), nullptr);
    EXPECT_FLOAT_EQ(at.y, 60.0f) << "the passage is open";
    at = {240, 60};
    // Even with the passage open, its sides still hold: x 240 is pushed back to the previous x
    // 260.
    room_walls_and_exits(3, &at, probe.state({260, 70}));
    EXPECT_FLOAT_EQ(at.x, 260.0f) << "the passage's west side";

    // The background follows flag 2 too, so the open passage is drawn only while the wall is gone.
    EXPECT_STREQ(room_background(3, probe.flags), "./Maps/Dungeon1/dungeon3a.bmp");
    probe.flags[2] = 0;
    EXPECT_STREQ(room_background(3, probe.flags), "./Maps/Dungeon1/dungeon3.bmp");
}

TEST(FirstDungeonRoomGraph, SwitchDoorsAndTheCorridorExitHaveTheirGates)
{
    Probe probe;
    // With every flag clear, each of these west doors, gated by flags 8, 7 and 9 in exit_cases,
    // keeps the hero in.
    RoomPosition at = {-21, 220};
    EXPECT_EQ(room_walls_and_exits(18, &at, probe.state(at)), nullptr) << "door of room 18 shut";
    at = {-21, 220};
    EXPECT_EQ(room_walls_and_exits(20, &at, probe.state(at)), nullptr) << "door of room 20 shut";
    at = {-21, 220};
    EXPECT_EQ(room_walls_and_exits(27, &at, probe.state(at)), nullptr) << "door of room 27 shut";

    // A battle shuts room 1's west exit even though that exit needs no flag.
    probe.battle = 1;
    at = {-12, 220};
    EXPECT_EQ(room_walls_and_exits(1, &at, probe.state(at)), nullptr) << "no way west during a battle";
    probe.battle = 0;
    // `at` is still (-12, 220), since previous and current matched, so clearing the battle alone
    // opens the exit.
    EXPECT_NE(room_walls_and_exits(1, &at, probe.state(at)), nullptr);
}

TEST(FirstDungeonRoomGraph, OnlyRoomTwosWayIntoTheCorridorEndsTheFrame)
{
    for (int i = 0; i < room_test_count; ++i) {
        const RoomTest& test = room_tests[i];
        // ends_frame must be set on this one exit and clear on every other test, walls included.
        const bool corridor_door = test.room == 2 && test.kind == ROOM_EXIT && test.target == 1;
        EXPECT_EQ(test.ends_frame != 0, corridor_door) << "room " << int(test.room);
    }
}

// An escape puts the hero beyond one exit of the room; the same frame's tests
// take him through it.
struct EscapeCase {
    int room;
    // A spot beyond one edge. The test always passes (250, 220), inside the room, as the previous
    // position.
    float x, y;
    int to;
};

// Each spot must leave through `to`. For example, room 3 at (275, 605) lies past its south edge
// and leads to room 2.
constexpr EscapeCase escape_cases[] = {
    {3, 275, 605, 2},   {5, -30, 232, 3},   {6, -30, 232, 5},   {8, -30, 210, 7},    {9, 277, 600, 6},
    {10, -20, 215, 9},  {12, -20, 215, 11}, {14, -20, 215, 13}, {15, -20, 218, 14},  {16, 192, 500, 15},
    {22, 605, 211, 19}, {25, 278, -50, 4},  {26, -20, 184, 4},  {30, 665, 211, 28},  {33, 665, 211, 31},
    {34, 665, 211, 33}, {35, 665, 211, 34}, {36, 665, 211, 35},
};

TEST(FirstDungeonRoomGraph, EveryEscapeSpotLeavesThroughItsExit)
{
    for (const EscapeCase& c : escape_cases) {
        Probe probe;
        RoomPosition at = {c.x, c.y};
        const RoomTest* taken = room_walls_and_exits(c.room, &at, probe.state({250, 220}));
        // ASSERT ends the whole test at the first spot that takes no exit.
        ASSERT_NE(taken, nullptr) << "room " << c.room;
        EXPECT_EQ(taken->target, c.to) << "room " << c.room;
    }
}

TEST(FirstDungeonRoomGraph, SkyAndDarknessByRoom)
{
    for (int room = 1; room <= DUNGEON_ROOM_COUNT; ++room) {
        // Room 1 has no sky yet is lit. Rooms 24, 28, 30 and 31 have no sky and are dark. Every
        // other room has sky and light.
        const bool no_sky = room == 1 || room == 24 || room == 28 || room == 30 || room == 31;
        const bool dark = room == 24 || room == 28 || room == 30 || room == 31;
        EXPECT_EQ(room_row(room)->sky != 0, !no_sky) << "room " << room;
        EXPECT_EQ(room_row(room)->dark != 0, dark) << "room " << room;
    }
}
