/*
 * Holds the first dungeon's map as three constant tables and answers lookups on them: a row of
 * background and torch data for each room number, a list of wall and exit tests, and placement
 * rows for where the hero appears after changing rooms. room_walls_and_exits scans the current
 * room's tests in table order. Each wall the hero stands in sends him back to his previous
 * position, and the first exit that applies is returned. room_place_hero picks the row for the
 * room entered and the room left, sets one or both coordinates, then clamps the other into the
 * doorway. Puzzle flags and the battle state gate some tests, and flag 2 also swaps room 3's
 * background.
 */
#include "scenes/first_dungeon/room_graph.h"

#include <cstddef>

namespace {

// ANY holds for every position and is the default second condition, so a test built with one
// condition depends on that one alone.
constexpr RoomCondition ANY = {ROOM_TRUE, 0.0f};
// Each helper builds an inclusive comparison on one coordinate, so x_le(-10.0f) holds at x = -10
// and everywhere left of it.
constexpr RoomCondition x_le(float limit) { return {X_LE, limit}; }
constexpr RoomCondition x_ge(float limit) { return {X_GE, limit}; }
constexpr RoomCondition y_le(float limit) { return {Y_LE, limit}; }
constexpr RoomCondition y_ge(float limit) { return {Y_GE, limit}; }

// A gate decides whether a test is considered at all; flag gates index RoomState::puzzle_flags,
// and the tables below use flags 2, 7, 8 and 9.
constexpr RoomGate ALWAYS = {GATE_ALWAYS, 0};
constexpr RoomGate flag_set(int flag) { return {GATE_FLAG_SET, int8_t(flag)}; }
constexpr RoomGate flag_clear(int flag) { return {GATE_FLAG_CLEAR, int8_t(flag)}; }
constexpr RoomGate NO_BATTLE = {GATE_NO_BATTLE, 0};

// A wall holds only when both conditions hold, so two conditions describe a corner block: wall(5,
// y_le(155.0f), x_ge(440.0f)) blocks only the part that is both high and far right.
constexpr RoomTest wall(int room, RoomCondition a, RoomCondition b = ANY, RoomGate gate = ALWAYS)
{
    return {int8_t(room), ROOM_WALL, a, b, 0, gate, 0};
}

// An exit has a single position condition, and target is the room it leads to.
constexpr RoomTest exit_to(int room, RoomCondition a, int target, RoomGate gate = ALWAYS)
{
    return {int8_t(room), ROOM_EXIT, a, ANY, int8_t(target), gate, 0};
}

// Room 2's way into the corridor ends the frame at once.
constexpr RoomTest exit_ending_frame(int room, RoomCondition a, int target)
{
    return {int8_t(room), ROOM_EXIT, a, ANY, int8_t(target), ALWAYS, 1};
}

// NO_CLAMP compares with ROOM_NEVER, so room_clamp_apply never applies it and reports that it did
// not.
constexpr RoomClamp NO_CLAMP = {ROOM_NEVER, 0.0f, 0.0f};
// When the comparison against limit holds, the named coordinate is set to result, which may differ
// from limit, as in Y_TOP.
constexpr RoomClamp clamp(RoomCompare compare, float limit, float result) { return {compare, limit, result}; }
// The usual clamp of a side entry: y <= 159 gives 158, then y >= 269 gives 269.
constexpr RoomClamp Y_TOP = {Y_LE, 159.0f, 158.0f};
// Together with Y_TOP: y = 100 becomes 158, y = 300 becomes 269, and y = 200 is left alone.
constexpr RoomClamp Y_BOTTOM = {Y_GE, 269.0f, 269.0f};

// Sets only x, so the y the hero carried from the last room is kept and then fitted into the
// doorway by the clamps; second_else skips the second clamp whenever the first applied.
constexpr RoomPlacement place_x(int room, int from, float x, RoomClamp first = NO_CLAMP,
                                RoomClamp second = NO_CLAMP, bool second_else = false)
{
    return {int8_t(room), int8_t(from), PLACE_X, x, 0.0f, first, second, uint8_t(second_else)};
}

// The mirror of place_x: only y is set, and both clamps must be given, acting on x for a north or
// south door.
constexpr RoomPlacement place_y(int room, int from, float y, RoomClamp first, RoomClamp second,
                                bool second_else = false)
{
    return {int8_t(room), int8_t(from), PLACE_Y, 0.0f, y, first, second, uint8_t(second_else)};
}

// Sets both coordinates and clamps nothing, for entries that always start at one fixed spot, such
// as arriving from outside.
constexpr RoomPlacement place_xy(int room, int from, float x, float y)
{
    return {int8_t(room), int8_t(from), PLACE_XY, x, y, NO_CLAMP, NO_CLAMP, 0};
}

// A row with ANY_ROOM is the fallback used only when no row names the exact room left; see
// room_placement_for.
constexpr int ANY_ROOM = ROOM_FROM_ANY;
// Passed as second_else to make the second clamp an alternative to the first.
constexpr bool ELSE = true;

// NO_TORCH fills unused torch slots, and the count beside them is 0, 1 or 2 to match.
constexpr TorchSpot NO_TORCH = {0.0f, 0.0f};

// Special rows carry no torches and no second background; sky defaults to 1 and dark to 0, as in
// most rows.
constexpr RoomRow special(const char* background, uint8_t sky = 1, uint8_t dark = 0)
{
    return {ROOM_SPECIAL, background, nullptr, 0, {NO_TORCH, NO_TORCH}, sky, dark};
}

constexpr RoomRow ordinary(const char* background, TorchSpot first, TorchSpot second, uint8_t sky = 1,
                           uint8_t dark = 0)
{
    return {ROOM_ORDINARY, background, nullptr, 2, {first, second}, sky, dark};
}

constexpr RoomRow ordinary_one_torch(const char* background, TorchSpot torch)
{
    return {ROOM_ORDINARY, background, nullptr, 1, {torch, NO_TORCH}, 1, 0};
}

// Most ordinary rooms light the same two places.
constexpr TorchSpot T200 = {200.0f, 28.5f};
constexpr TorchSpot T400 = {400.0f, 28.5f};

} // namespace

// Indexed directly by room number, hence DUNGEON_ROOM_COUNT + 1 rows with row 0 as a blank
// placeholder that room_row never returns. Room 3 is the only row with a second background, used
// once flag 2 is set, and several rooms reuse the same bitmap.
const RoomRow room_rows[DUNGEON_ROOM_COUNT + 1] = {
    /*  0 */ {ROOM_SPECIAL, nullptr, nullptr, 0, {NO_TORCH, NO_TORCH}, 0, 0},
    /*  1 */ {ROOM_CORRIDOR, "./Maps/Dungeon1/dungeon1.bmp", nullptr, 0, {NO_TORCH, NO_TORCH}, 0, 0},
    /*  2 */ special("./Maps/Dungeon1/dungeon2.bmp"),
    /*  3 */ {ROOM_ORDINARY, "./Maps/Dungeon1/dungeon3.bmp", "./Maps/Dungeon1/dungeon3a.bmp", 2,
              {{100.0f, 28.5f}, {400.0f, 28.5f}}, 1, 0},
    /*  4 */ special("./Maps/Dungeon1/dungeon4.bmp"),
    /*  5 */ ordinary("./Maps/Dungeon1/dungeon5.bmp", T200, T400),
    /*  6 */ ordinary("./Maps/Dungeon1/dungeon6.bmp", T200, T400),
    /*  7 */ special("./Maps/Dungeon1/dungeon7.bmp"),
    /*  8 */ ordinary_one_torch("./Maps/Dungeon1/dungeon8.bmp", {86.5f, 28.5f}),
    /*  9 */ ordinary("./Maps/Dungeon1/dungeon9.bmp", T200, T400),
    /* 10 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 11 */ special("./Maps/Dungeon1/dungeon11.bmp"),
    /* 12 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 13 */ special("./Maps/Dungeon1/dungeon12.bmp"),
    /* 14 */ ordinary("./Maps/Dungeon1/dungeon13.bmp", T200, T400),
    /* 15 */ ordinary_one_torch("./Maps/Dungeon1/dungeon14.bmp", {86.5f, 28.5f}),
    /* 16 */ ordinary("./Maps/Dungeon1/dungeon15.bmp", T200, T400),
    /* 17 */ special("./Maps/Dungeon1/dungeon16.bmp"),
    /* 18 */ special("./Maps/Dungeon1/dungeon10.bmp"),
    /* 19 */ special("./Maps/Dungeon1/dungeon10.bmp"),
    /* 20 */ special("./Maps/Dungeon1/dungeon10.bmp"),
    /* 21 */ special("./Maps/Dungeon1/dungeon17.bmp"),
    /* 22 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 23 */ special("./Maps/Dungeon1/dungeon16.bmp"),
    /* 24 */ special("purple_clouds.bmp", 0, 1),
    /* 25 */ ordinary("./Maps/Dungeon1/dungeon19.bmp", {400.0f, 39.5f}, {450.0f, 39.5f}),
    /* 26 */ ordinary("./Maps/Dungeon1/dungeon20.bmp", T200, T400),
    /* 27 */ special("./Maps/Dungeon1/dungeon21.bmp"),
    /* 28 */ special("./Maps/Dungeon1/dungeon22.bmp", 0, 1),
    /* 29 */ special("./Maps/Dungeon1/dungeon23.bmp"),
    /* 30 */ ordinary("./Maps/Dungeon1/dungeon24.bmp", T200, T400, 0, 1),
    /* 31 */ special("./Maps/Dungeon1/dungeon25.bmp", 0, 1),
    /* 32 */ special("./Maps/Dungeon1/dungeon20.bmp"),
    /* 33 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 34 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 35 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 36 */ ordinary("./Maps/Dungeon1/dungeon10.bmp", T200, T400),
    /* 37 */ special("./Maps/Dungeon1/dungeon26.bmp"),
    /* 38 */ {ROOM_BOSS, "./Maps/Dungeon1/dungeon26.bmp", nullptr, 0, {NO_TORCH, NO_TORCH}, 1, 0},
    /* 39 */ special("./Maps/Dungeon1/dungeon28.bmp"),
    /* 40 */ special("purple_clouds.bmp"),
};

// The corridor walls several rooms share: a band 155 < y < 271.5 with a
// niche 250 < x < 316 reaching down to 326.5.
#define CORRIDOR_WALLS(room)                                                              \
    wall(room, y_le(155.0f)), wall(room, y_ge(326.5f)), wall(room, y_ge(271.5f), x_le(250.0f)), \
        wall(room, y_ge(271.5f), x_ge(316.0f))

// Tests are scanned in this order within each room: walls listed before an exit push the hero back
// before that exit is checked, and among exits the first that applies wins. In room 3 with flag 2
// set, the top narrows to 245 < x < 315 below y = 65.5 and to 273 < x < 295 above y = -34, leading
// to the exit at y <= -40; with flag 2 clear, everything at or above y = 65.5 is wall.
const RoomTest room_tests[] = {
    exit_to(1, x_le(-10.0f), 2, NO_BATTLE),

    exit_to(2, x_le(-27.0f), 27),
    exit_ending_frame(2, x_ge(610.0f), 1),
    exit_to(2, y_le(-39.0f), 3),
    exit_to(2, y_ge(434.0f), 4),

    // Room 3's north passage opens after the three quest battles.
    wall(3, x_le(245.0f), y_le(65.5f), flag_set(2)),
    wall(3, x_ge(315.0f), y_le(65.5f), flag_set(2)),
    wall(3, x_ge(295.0f), y_le(-34.0f), flag_set(2)),
    wall(3, x_le(273.0f), y_le(-34.0f), flag_set(2)),
    exit_to(3, y_le(-40.0f), 24, flag_set(2)),
    wall(3, y_le(65.5f), ANY, flag_clear(2)),
    exit_to(3, x_le(-7.0f), 29),
    exit_to(3, x_ge(603.5f), 5),
    exit_to(3, y_ge(434.0f), 2),
    wall(3, x_le(144.0f), y_le(176.5f)),
    wall(3, x_ge(319.0f), y_ge(271.5f)),
    wall(3, x_le(240.0f), y_ge(271.5f)),

    exit_to(4, y_le(-34.0f), 2),
    exit_to(4, x_le(-17.0f), 20),
    exit_to(4, y_ge(434.0f), 25),
    exit_to(4, x_ge(612.0f), 26),

    wall(5, y_le(155.0f), x_ge(440.0f)),
    wall(5, y_le(65.5f)),
    wall(5, y_ge(271.5f)),
    exit_to(5, x_le(-22.0f), 3),
    exit_to(5, x_ge(600.0f), 6),

    exit_to(6, y_le(-20.0f), 9),
    exit_to(6, x_le(-22.0f), 5),
    exit_to(6, x_ge(600.0f), 7),
    wall(6, y_le(155.0f), x_le(246.0f)),
    wall(6, y_le(150.0f), x_ge(317.0f)),
    wall(6, y_ge(271.5f)),

    exit_to(7, x_le(-17.0f), 6),
    exit_to(7, x_ge(605.0f), 8),

    exit_to(8, x_le(-22.0f), 7),
    wall(8, y_le(155.0f), x_ge(417.5f)),
    wall(8, y_le(155.0f), x_le(170.0f)),
    wall(8, y_le(85.5f)),
    wall(8, x_ge(501.0f)),
    wall(8, y_ge(271.5f)),

    wall(9, y_le(74.5f)),
    wall(9, y_le(155.0f), x_ge(355.0f)),
    wall(9, y_le(155.0f), x_le(220.0f)),
    wall(9, y_ge(271.5f), x_le(250.0f)),
    wall(9, y_ge(271.5f), x_ge(316.0f)),
    exit_to(9, x_le(-22.0f), 18),
    exit_to(9, x_ge(605.0f), 10),
    exit_to(9, y_ge(454.0f), 6),

    exit_to(10, x_le(-15.0f), 9),
    exit_to(10, x_ge(605.0f), 11),
    CORRIDOR_WALLS(10),

    exit_to(11, x_le(-10.0f), 10),
    exit_to(11, x_ge(605.0f), 12),

    exit_to(12, x_ge(605.0f), 13),
    exit_to(12, x_le(-15.0f), 11),
    CORRIDOR_WALLS(12),

    exit_to(13, x_le(-10.0f), 12),
    exit_to(13, x_ge(605.0f), 14),

    exit_to(14, x_le(-15.0f), 13),
    exit_to(14, x_ge(605.0f), 15),
    wall(14, y_le(155.0f), x_le(149.0f)),
    wall(14, y_le(155.0f), x_ge(560.0f)),
    wall(14, y_ge(271.5f)),
    wall(14, y_le(64.0f)),

    exit_to(15, y_le(-45.0f), 16),
    exit_to(15, x_le(-15.0f), 14),
    wall(15, x_ge(519.5f)),
    wall(15, y_le(155.0f), x_le(147.0f)),
    wall(15, y_ge(271.5f)),

    wall(16, x_ge(519.5f)),
    wall(16, y_le(155.0f), x_le(147.0f)),
    wall(16, y_ge(271.5f), x_le(147.0f)),
    wall(16, y_le(68.5f)),
    exit_to(16, y_ge(424.0f), 15),
    exit_to(16, x_le(-17.5f), 17),

    exit_to(17, x_ge(605.0f), 16),

    exit_to(18, x_le(-20.0f), 19, flag_set(8)),
    exit_to(18, x_ge(605.0f), 9),

    exit_to(19, x_ge(605.0f), 18),
    exit_to(19, x_le(-20.0f), 22),

    exit_to(20, x_le(-20.0f), 21, flag_set(7)),
    exit_to(20, x_ge(605.0f), 4),

    exit_to(21, x_ge(605.0f), 20),

    exit_to(22, x_le(-15.0f), 23),
    exit_to(22, x_ge(605.0f), 19),
    CORRIDOR_WALLS(22),

    exit_to(23, x_ge(605.0f), 22),

    exit_to(24, y_ge(437.0f), 3),

    wall(25, y_ge(271.0f)),
    wall(25, x_le(148.5f)),
    wall(25, x_ge(479.0f)),
    wall(25, x_ge(314.0f), y_le(60.0f)),
    wall(25, x_le(242.5f), y_le(60.0f)),
    exit_to(25, y_le(-34.0f), 4),

    wall(26, x_ge(558.0f)),
    wall(26, y_le(60.0f)),
    wall(26, y_ge(271.0f)),
    exit_to(26, x_le(-10.0f), 4),

    exit_to(27, x_le(-20.0f), 28, flag_set(9)),
    exit_to(27, x_ge(610.0f), 2),

    exit_to(28, x_ge(610.0f), 27),
    exit_to(28, x_le(-15.0f), 30),

    exit_to(29, x_ge(610.0f), 3),

    wall(30, y_ge(260.0f), x_ge(324.0f)),
    wall(30, y_le(180.0f), x_ge(458.0f)),
    wall(30, y_ge(362.0f), x_le(246.0f)),
    wall(30, x_le(53.0f)),
    wall(30, y_le(112.0f)),
    exit_to(30, y_ge(424.0f), 31),
    exit_to(30, x_ge(610.0f), 28),

    // The doors of room 31 are walls of its own layout.
    exit_to(31, y_le(-34.0f), 30),
    exit_to(31, x_ge(610.0f), 32),
    exit_to(31, x_le(-10.0f), 33),

    exit_to(32, x_le(-10.0f), 31),

    CORRIDOR_WALLS(33),
    exit_to(33, x_ge(607.0f), 31),
    exit_to(33, x_le(-10.0f), 34),

    CORRIDOR_WALLS(34),
    exit_to(34, x_ge(607.0f), 33),
    exit_to(34, x_le(-10.0f), 35),

    CORRIDOR_WALLS(35),
    exit_to(35, x_ge(607.0f), 34),
    exit_to(35, x_le(-10.0f), 36),

    CORRIDOR_WALLS(36),
    exit_to(36, x_ge(607.0f), 35),
    exit_to(36, x_le(-10.0f), 37),

    exit_to(37, x_ge(612.0f), 36),
    exit_to(37, x_le(-15.0f), 38),

    exit_to(38, x_ge(607.0f), 37),
    exit_to(38, x_le(-10.0f), 39),

    exit_to(39, x_ge(607.0f), 38),
    exit_to(39, y_le(-45.0f), 40),

    exit_to(40, y_ge(437.0f), 39),
};
// Derived from the array's size, so adding a test needs no other change.
const int room_test_count = int(sizeof room_tests / sizeof room_tests[0]);

#undef CORRIDOR_WALLS

// A specific previous room comes before the row for any other.
const RoomPlacement room_placements[] = {
    place_x(1, 2, 10.0f, clamp(Y_GE, 263.0f, 263.0f), clamp(Y_LE, 182.0f, 182.0f)),
    place_xy(1, ROOM_FROM_OUTSIDE, 440.0f, 214.0f),
    place_x(2, 1, 585.0f),
    place_y(2, 3, -7.5f, clamp(X_LE, 246.0f, 246.0f), clamp(X_GE, 321.0f, 320.0f)),
    place_y(2, 4, 402.0f, clamp(X_LE, 242.0f, 242.0f), clamp(X_GE, 322.0f, 322.0f)),
    place_x(2, 27, 0.0f, clamp(Y_GE, 263.0f, 263.0f), clamp(Y_LE, 182.0f, 182.0f)),
    place_y(3, 2, 416.0f, clamp(X_LE, 240.0f, 240.0f), clamp(X_GE, 316.0f, 316.0f)),
    place_x(3, 5, 590.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 65.5f, 66.0f)),
    place_xy(3, 24, 280.0f, -30.0f),
    place_x(3, 29, 0.0f, clamp(Y_LE, 190.0f, 190.0f), clamp(Y_GE, 267.0f, 267.0f)),
    place_y(4, 2, -12.0f, clamp(X_LE, 247.0f, 247.0f), clamp(X_GE, 313.0f, 313.0f)),
    place_x(4, 20, -7.0f, Y_TOP, Y_BOTTOM),
    place_y(4, 25, 430.0f, clamp(X_LE, 246.0f, 246.0f), clamp(X_GE, 312.0f, 312.0f)),
    place_x(4, 26, 603.0f, clamp(Y_LE, 59.0f, 59.0f), clamp(Y_GE, 271.0f, 271.0f)),
    place_x(5, 3, -10.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 65.5f, 66.0f)),
    place_x(5, 6, 590.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    place_x(6, 5, -10.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    place_x(6, 7, 590.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    place_y(6, 9, -14.0f, clamp(X_LE, 250.0f, 250.0f), clamp(X_GE, 316.0f, 316.0f), ELSE),
    place_x(7, 6, 0.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    place_x(7, 8, 602.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    place_x(8, 7, 0.0f, clamp(Y_GE, 267.0f, 267.0f), clamp(Y_LE, 159.0f, 159.0f), ELSE),
    // 251, not 260: the door of room 9 starts right of the niche's wall.
    place_y(9, 6, 426.5f, clamp(X_LE, 260.0f, 251.0f), clamp(X_GE, 314.0f, 314.0f), ELSE),
    place_x(9, 10, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(9, 18, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(10, 9, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(10, 11, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(11, 10, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(11, 12, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(12, 11, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(12, 13, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(13, 12, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(13, 14, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(14, 13, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(14, 15, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(15, 14, 0.0f, Y_TOP, Y_BOTTOM),
    place_y(15, 16, -6.5f, clamp(X_LE, 159.0f, 158.0f), clamp(X_GE, 510.0f, 510.0f)),
    place_y(16, 15, 412.0f, clamp(X_LE, 159.0f, 158.0f), clamp(X_GE, 510.0f, 510.0f)),
    place_x(16, 17, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(17, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(18, 19, 20.0f, Y_TOP, Y_BOTTOM),
    place_x(18, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(19, 22, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(19, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(20, 21, -7.0f, Y_TOP, Y_BOTTOM),
    place_x(20, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(21, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(22, 19, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(22, 23, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(23, ANY_ROOM, 600.0f, Y_TOP, Y_BOTTOM),
    place_xy(24, ANY_ROOM, 284.5f, 411.0f),
    place_y(25, 4, -7.5f, clamp(X_LE, 246.0f, 246.0f), clamp(X_GE, 312.0f, 312.0f)),
    place_x(26, 4, 0.0f, clamp(Y_LE, 60.0f, 61.0f), clamp(Y_GE, 271.0f, 270.0f)),
    place_x(27, 28, 0.0f, clamp(Y_GE, 260.0f, 260.0f), clamp(Y_LE, 190.0f, 190.0f)),
    place_x(27, 2, 607.0f, clamp(Y_GE, 260.0f, 260.0f), clamp(Y_LE, 190.0f, 190.0f)),
    place_x(28, 27, 607.0f, clamp(Y_GE, 260.0f, 260.0f), clamp(Y_LE, 190.0f, 190.0f)),
    place_x(28, 30, -11.0f, clamp(Y_GE, 260.0f, 260.0f), clamp(Y_LE, 190.0f, 190.0f)),
    place_x(29, ANY_ROOM, 605.0f, clamp(Y_LE, 190.0f, 190.0f), clamp(Y_GE, 267.0f, 267.0f)),
    place_x(30, 28, 605.0f, clamp(Y_LE, 190.0f, 190.0f), clamp(Y_GE, 258.0f, 258.0f)),
    place_y(30, 31, 416.0f, clamp(X_LE, 240.0f, 240.0f), clamp(X_GE, 316.0f, 316.0f)),
    place_y(31, 30, -14.0f, clamp(X_GE, 300.0f, 300.0f), clamp(X_LE, 250.0f, 250.0f)),
    place_x(31, 32, 605.0f, clamp(Y_LE, 168.0f, 168.0f), clamp(Y_GE, 271.0f, 271.0f)),
    place_x(31, 33, 0.0f, clamp(Y_LE, 168.0f, 168.0f), clamp(Y_GE, 271.0f, 271.0f)),
    place_x(32, ANY_ROOM, 0.0f, clamp(Y_LE, 168.0f, 168.0f), clamp(Y_GE, 263.0f, 263.0f)),
    place_x(33, 31, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(33, 34, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(34, 33, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(34, 35, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(35, 34, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(35, 36, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(36, 35, 600.0f, Y_TOP, Y_BOTTOM),
    place_x(36, 37, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(37, 36, 604.0f, Y_TOP, Y_BOTTOM),
    place_x(37, 38, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(38, 37, 605.0f, Y_TOP, Y_BOTTOM),
    place_x(38, 39, 0.0f, Y_TOP, Y_BOTTOM),
    place_x(39, 38, 605.0f, Y_TOP, Y_BOTTOM),
    place_xy(39, 40, 284.0f, -40.0f),
    place_xy(40, ANY_ROOM, 284.5f, 411.0f),
};
// Derived from the array's size like room_test_count.
const int room_placement_count = int(sizeof room_placements / sizeof room_placements[0]);

// Room 0, negative numbers and anything past DUNGEON_ROOM_COUNT all give nullptr.
const RoomRow* room_row(int room)
{
    if (room < 1 || room > DUNGEON_ROOM_COUNT)
        return nullptr;
    return &room_rows[room];
}

// Only puzzle_flags[2] is read; the ordinary background is returned when the row has no quest-done
// one or that flag is not exactly 1, and nullptr for an out-of-range room.
const char* room_background(int room, const uint8_t puzzle_flags[10])
{
    const RoomRow* row = room_row(room);
    if (!row)
        return nullptr;
    if (row->background_quest_done && puzzle_flags[2] == 1)
        return row->background_quest_done;
    return row->background;
}

// All comparisons are inclusive; a compare value outside the listed cases counts as not holding.
static bool room_condition_holds(RoomCondition condition, float x, float y)
{
    switch (condition.compare) {
    case ROOM_TRUE: return true;
    case ROOM_NEVER: return false;
    case X_LE: return x <= condition.limit;
    case X_GE: return x >= condition.limit;
    case Y_LE: return y <= condition.limit;
    case Y_GE: return y >= condition.limit;
    }
    return false;
}

// A flag-clear gate treats any value other than 1 as clear. The no-battle gate opens only when
// battle_active is exactly zero, which holds back room 1's exit during a battle.
static bool room_gate_open(RoomGate gate, const RoomState& state)
{
    switch (gate.kind) {
    case GATE_ALWAYS: return true;
    case GATE_FLAG_SET: return state.puzzle_flags[gate.flag] == 1;
    case GATE_FLAG_CLEAR: return state.puzzle_flags[gate.flag] != 1;
    case GATE_NO_BATTLE: return state.battle_active == 0;
    }
    return false;
}

// The gate is checked first, so a closed gate decides the answer without looking at the position.
bool room_test_applies(const RoomTest& test, float x, float y, const RoomState& state)
{
    return room_gate_open(test.gate, state) && room_condition_holds(test.a, x, y) &&
           room_condition_holds(test.b, x, y);
}

// Returns a pointer into the static room_tests table, valid for the whole run, or nullptr when no
// exit applies. After a wall resets the position, later tests see the previous position. For
// example, in room 3 with flag 2 set, a step from (280, -30) to (250, -36) hits the x <= 273, y <=
// -34 wall and is reset to (280, -30), so the exit at y <= -40 does not fire.
const RoomTest* room_walls_and_exits(int room, RoomPosition* position, const RoomState& state)
{
    for (const RoomTest& test : room_tests) {
        if (test.room != room || !room_test_applies(test, position->x, position->y, state))
            continue;
        if (test.kind == ROOM_EXIT)
            return &test;
        // The scan goes on after a wall, and when several walls apply in one frame each writes the
        // same previous position.
        position->x = float(state.prev_x);
        position->y = float(state.prev_y);
    }
    return nullptr;
}

// Applies a clamp to whichever coordinate it names; answers whether it applied.
static bool room_clamp_apply(RoomClamp clamp, RoomPosition* position)
{
    // NO_CLAMP's ROOM_NEVER always fails here, so it changes nothing.
    if (!room_condition_holds({clamp.compare, clamp.limit}, position->x, position->y))
        return false;
    // X comparisons set x; every other compare that can reach this line is a y comparison and sets
    // y.
    if (clamp.compare == X_LE || clamp.compare == X_GE)
        position->x = clamp.result;
    else
        position->y = clamp.result;
    return true;
}

// An exact match is returned wherever it sits in the table; otherwise the first ANY row for the
// room is used, else nullptr. Entering room 18 from 19 gives x = 20, and from 9 it falls back to x
// = 600.
static const RoomPlacement* room_placement_for(int room, int from)
{
    const RoomPlacement* any = nullptr;
    for (const RoomPlacement& row : room_placements) {
        if (row.room != room)
            continue;
        if (row.from == from)
            return &row;
        if (row.from == ROOM_FROM_ANY && !any)
            any = &row;
    }
    return any;
}

// from is the room just left; with no row the position is left untouched and false is returned.
// For place_x(5, 6, 590.0f, ...), arriving with y = 300 gives (590, 267) and the second clamp is
// skipped, while y = 100 fails the first clamp and the second gives y = 159.
bool room_place_hero(int room, int from, RoomPosition* position)
{
    const RoomPlacement* row = room_placement_for(room, from);
    if (!row)
        return false;
    // PLACE_XY passes both checks and sets both coordinates.
    if (row->set != PLACE_Y)
        position->x = row->x;
    if (row->set != PLACE_X)
        position->y = row->y;
    const bool first_applied = room_clamp_apply(row->first, position);
    // Without second_else both clamps are tried, and the second sees the result of the first.
    if (!(row->second_else && first_applied))
        room_clamp_apply(row->second, position);
    return true;
}
