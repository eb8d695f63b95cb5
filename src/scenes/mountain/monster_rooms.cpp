/*
 * Runs the mountain's monster rooms from one table. Each frame the current room's row is found by
 * block_of; if room_ready is 0 the room is set up, then its picture, monsters and extras are
 * drawn, and its walls and exits are tested, first by row in table order and then by the tail
 * tests. monster_exit is the exit callback given to room_tests_run: it clears room_ready, so the
 * next frame sets up the new room, and the remaining guarded rows of this pass are skipped. Room
 * 23 keeps its wall and exit x values in room23_limits, which room23_scroll moves with the picture
 * and which its x_limit tests read.
 */
#include "scenes/mountain/monster_rooms.h"

#include <array>
#include <iterator>

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/mountain/mountain_bats.h"
#include "scenes/mountain/mountain_chest.h"
#include "scenes/mountain/mountain_monsters.h"
#include "scenes/mountain/mountain_puzzle.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/mountain/room_tests.h"
#include "scenes/scene_shared.h"

Sprite room23_near_sprite;
Sprite room23_far_sprite;
float room23_limits[ROOM23_LIMIT_COUNT];
int32_t room23_chase_x;

namespace {

// The maze rooms test their boxes only out of battle and before any exit.
constexpr uint8_t MAZE = NO_BATTLE | STILL_READY;

// ---------------------------------------------------------------------------
// The rooms' entries, walls and exits, each list in its testing order.

constexpr RoomEntry room3_entries[] = {
    enter_x_clamped(2, 10, 271, 271, 351, 351),
    enter_x_clamped(4, 600, 168, 168, 351, 351),
    enter_at(12, 563, -21),
};

// The first number of each entry names a neighbouring room; room 5's exits in tail_tests lead to
// the same rooms, 4, 6 and 10.
constexpr RoomEntry room5_entries[] = {enter_at(4, 57, 168), enter_at(6, 100, 60), enter_at(10, 93.5f, 394)};
// Only walls are listed here; room 5's exits are in tail_tests. The two lower walls, x >= 136 and
// x <= 64, leave the band 64 < x < 136 that the exit to room 10 uses.
constexpr RoomTest room5_tests[] = {
    box(x(GE, 136), y(GT, 371)),
    box(x(LE, 64), y(GT, 367)),
    box(x(LE, 63.5f), y(LE, 147)),
    box(x(LE, 37), y(GE, 182), y(LE, 223)),
    box(x(LE, 24.5f), y(GT, 223)),
    box(x(GT, 230), y(GE, 273)),
    box(x(GE, 495)),
    box(y(LE, 45)),
};

constexpr RoomEntry room6_entries[] = {enter_at(5, 320, 394), enter_x(7, 600)};
constexpr RoomTest room6_tests[] = {
    box(x(LE, 19.5f)),
    box(y(LE, 47.5f)),
    box(x(GE, 494), y(LE, 240)),
    box(x(LE, 221), y(LE, 240)),
    box(x(LE, 231), y(GE, 273)),
    box(x(GE, 458), y(GE, 273)),
    box(x(GE, 359), y(GE, 369)),
    box(x(LE, 282), y(GE, 369)),
};

constexpr RoomEntry room7_entries[] = {enter_x(6, 10), enter_at(8, 310, 393)};
constexpr RoomTest room7_tests[] = {
    box(x(GE, 580)),
    box(x(GE, 494), y(LE, 240)),
    box(x(LE, 221), y(LE, 240)),
    box(x(LE, 231), y(GE, 273)),
    box(x(GE, 458), y(GE, 273)),
    box(x(GE, 359), y(GE, 369)),
    box(x(LE, 282), y(GE, 369)),
    box(y(LE, 47.5f)),
};

constexpr RoomEntry room8_entries[] = {enter_at(7, 484, 60), enter_at(9, 437, 383)};
// The exits come before the walls. For example, a hero at (485, 410) is inside the exit band and
// also inside the wall y >= 370, x >= 482; with this order the exit is tested first.
constexpr RoomTest room8_tests[] = {
    exit_to(9, y(GE, 410), x(GE, 394), x(LE, 490)),
    when(STILL_HERE, exit_to(7, y(LE, 56.5f), x(GE, 463), x(LE, 501))),
    box(y(GE, 366), x(LE, 394)),
    box(y(GE, 370), x(GE, 482)),
    box(y(GE, 272), x(LE, 348)),
    box(y(GT, 214), x(GE, 567)),
    box(y(LE, 214), x(GE, 552)),
    box(y(LE, 155.5f), x(GE, 524)),
    box(y(LE, 47.5f)),
    box(x(LE, 88.5f)),
};

constexpr RoomEntry room9_entries[] = {enter_at(8, 368, 60), enter_x(10, 0)};
constexpr RoomTest room9_tests[] = {
    exit_to(10, x(LE, -21)),
    when(STILL_HERE, exit_to(8, x(GE, 340), x(LE, 399), y(LE, 53.5f))),
    box(y(LE, 46.5f)),
    box(y(LE, 240), x(GE, 493)),
    box(y(LE, 240), x(LE, 224)),
    box(y(GE, 278)),
    box(x(GE, 581)),
};

constexpr RoomEntry room10_entries[] = {enter_x(9, 600), enter_at(5, 211, 57)};
// The exit to room 9 at x >= 604 is at the right edge; the left edge has only the wall x <= -2.5.
constexpr RoomTest room10_tests[] = {
    exit_to(5, y(LE, 50.5f), x(GE, 183), x(LE, 233)),
    exit_to(9, x(GE, 604)),
    box(x(LE, -2.5f)),
    box(y(GE, 275)),
    box(y(LE, 242), x(LE, 92)),
    box(y(LE, 242), x(GE, 475)),
    box(y(LE, 48.5f)),
};

constexpr RoomEntry room12_entries[] = {enter_at(3, 416, 420), enter_x(13, 590), enter_at(33, 396, -10)};
// The top walls x >= 429 and x <= 373 (both y <= 42) leave the gap 373..429 through which y <= -20
// leads to room 33.
constexpr RoomTest room12_tests[] = {
    exit_to(33, y(LE, -20)),
    exit_to(13, x(GE, 600)),
    exit_to(3, y(GE, 429)),
    box(x(GE, 498), y(LE, 249)),
    box(x(GE, 476), y(LE, 145)),
    box(x(GE, 429), y(LE, 42)),
    box(x(LE, 373), y(LE, 42)),
    box(x(LE, 237), y(LE, 258)),
    box(x(LE, 130), y(LE, 330)),
    box(x(LE, 384), y(GE, 361)),
    box(x(GE, 450), y(GE, 361)),
    box(x(LE, 76.5f)),
};

constexpr RoomEntry room14_entries[] = {
    enter_at(13, 57, 160),
    enter_x_clamped(15, 600, 164, 164, 178, 178),
    enter_at(22, 98, 52),
};
// The floor edge y >= 181 holds the hero only out of battle, so the lower part of the room is open
// during a battle.
constexpr RoomTest room14_tests[] = {
    exit_to(22, x(GE, 77), x(LE, 122), y(LE, 50)),
    exit_to(15, x(GE, 604)),
    when(STILL_HERE, exit_to(13, x(LE, 39.5f), y(GE, 147), y(LE, 182))),
    box(x(GE, 486), y(LE, 160)),
    box(x(GE, 195), y(LE, 155)),
    box(y(LE, 48)),
    box(x(LE, 64), y(GT, 367)),
    box(x(LE, 63.5f), y(LE, 147)),
    box(x(LE, 9), y(LE, 262)),
    when(NO_BATTLE, box(y(GE, 181))),
};

// The junctions of the two mazes share their walls; only the rooms their
// exits lead to differ.
constexpr std::array<RoomTest, 8> four_way(int down, int up, int right, int left)
{
    // The four exits, one per screen edge, are unguarded and come first; the four corner walls are
    // tested only under MAZE. For example, room 15 = four_way(18, 17, 16, 14) sends the bottom
    // edge to 18, the top to 17, the right to 16 and the left to 14.
    return {{
        exit_to(down, y(GT, 400)),
        exit_to(up, y(LE, -20)),
        exit_to(right, x(GE, 605)),
        exit_to(left, x(LE, -10)),
        when(MAZE, box(x(GE, 414), y(LE, 148))),
        when(MAZE, box(x(LE, 364), y(GE, 179))),
        when(MAZE, box(x(LE, 364), y(LE, 143))),
        when(MAZE, box(x(GE, 412), y(GE, 185))),
    }};
}

// The side caves above the junctions, left down.
constexpr std::array<RoomTest, 10> north_cave(int junction)
{
    // The only exit is the bottom edge, back to the junction the cave is built with; every wall is
    // guarded by MAZE.
    return {{
        exit_to(junction, y(GE, 440)),
        when(MAZE, box(x(LE, 99))),
        when(MAZE, box(x(GE, 506))),
        when(MAZE, box(x(LE, 307), y(GE, 314))),
        when(MAZE, box(x(GE, 358), y(GE, 312))),
        when(MAZE, box(x(GE, 413), y(GE, 231))),
        when(MAZE, box(x(LE, 226), y(GE, 227))),
        when(MAZE, box(x(LE, 199), y(LE, 200))),
        when(MAZE, box(y(LE, 20))),
        when(MAZE, box(x(GE, 457), y(LE, 200))),
    }};
}

// The side caves below the junctions, left up.
constexpr std::array<RoomTest, 6> south_cave(int junction)
{
    // The only exit is the top band x 317..366.5, back to the junction; the walls are guarded by
    // MAZE.
    return {{
        exit_to(junction, y(LE, 43), x(GE, 317), x(LE, 366.5f)),
        when(MAZE, box(x(GE, 475), y(LE, 143))),
        when(MAZE, box(x(GE, 508))),
        when(MAZE, box(y(LE, 40))),
        when(MAZE, box(x(LE, 234))),
        when(MAZE, box(y(GE, 234))),
    }};
}

// Junctions 15 and 16 link through 15's right and 16's left edge, and 26 and 29 through 26's left
// and 29's right edge.
constexpr auto room15_tests = four_way(18, 17, 16, 14);
constexpr auto room16_tests = four_way(20, 19, 21, 15);
constexpr auto room26_tests = four_way(28, 27, 25, 29);
constexpr auto room29_tests = four_way(31, 30, 26, 32);
// Each cave's single entry matches its single exit. For example, room 17 is entered from 15 at
// (329, 413), just above its exit at y >= 440.
constexpr auto room17_tests = north_cave(15);
constexpr auto room19_tests = north_cave(16);
constexpr auto room27_tests = north_cave(26);
constexpr auto room30_tests = north_cave(29);
constexpr auto room18_tests = south_cave(15);
constexpr auto room20_tests = south_cave(16);
constexpr auto room28_tests = south_cave(26);

// Each junction's entries mirror its edges: from the side rooms at x 0 or 600, and from the caves
// at the top (y -10) or the bottom (y 390.5).
constexpr RoomEntry room15_entries[] = {
    enter_x_clamped(14, 0, 161, 147.5f, 178, 174.5f),
    enter_x_clamped(16, 600, 150, 152, 180, 183),
    enter_at(17, 387, -10),
    enter_at(18, 387, 390.5f),
};
constexpr RoomEntry room16_entries[] = {
    enter_x_clamped(15, 0, 150, 150, 170, 173),
    enter_at(19, 387, -10),
    enter_at(20, 387, 390.5f),
    enter_x_clamped(21, 600, 150, 152, 180, 183),
};
constexpr RoomEntry room26_entries[] = {
    enter_x_clamped(25, 600, 150, 152, 180, 183),
    enter_at(27, 387, -10),
    enter_at(28, 387, 390.5f),
    enter_x_clamped(29, 0, 150, 150, 170, 173),
};
constexpr RoomEntry room29_entries[] = {
    enter_x_clamped(26, 600, 150, 152, 180, 183),
    enter_at(30, 387, -10),
    enter_at(31, 387, 390.5f),
    enter_at(32, 0, 163),
};
// Each cave has one entry only, from its junction: north caves at the bottom, south caves at the
// top.
constexpr RoomEntry room17_entries[] = {enter_at(15, 329, 413)};
constexpr RoomEntry room19_entries[] = {enter_at(16, 329, 413)};
constexpr RoomEntry room27_entries[] = {enter_at(26, 329, 413)};
constexpr RoomEntry room30_entries[] = {enter_at(29, 329, 413)};
constexpr RoomEntry room18_entries[] = {enter_at(15, 341, 44)};
constexpr RoomEntry room20_entries[] = {enter_at(16, 341, 44)};
constexpr RoomEntry room28_entries[] = {enter_at(26, 341, 44)};

// Room 23's limits: L1, L3, L5 and L7 are heights; the others are x limits
// that scroll with the picture.
enum Room23Limit : int { L0, L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11, L12, L13, L14, L15 };
constexpr RoomEntry room23_entries[] = {enter_at(13, 223, 402.5f), enter_at(22, 423, 272), enter_at(25, 167, 272)};
// Every wall holds only out of battle. The x_limit and y_limit terms read room23_limits, which
// block_tests passes in, so the walls follow the scroll.
constexpr RoomTest room23_walls[] = {
    when(NO_BATTLE, box(x_limit(GE, L4), y_limit(GE, L5))),
    when(NO_BATTLE, box(x_limit(LE, L9), y_limit(GE, L5))),
    when(NO_BATTLE, box(y(LE, 150))),
    when(NO_BATTLE, box(x_limit(LE, L11), y(LE, 173))),
    when(NO_BATTLE, box(x_limit(LE, L10), y(LE, 254))),
    when(NO_BATTLE, box(x_limit(GE, L8), y(LE, 173))),
    when(NO_BATTLE, box(x_limit(GE, L6), y_limit(LE, L7))),
    when(NO_BATTLE, box(x_limit(GE, L0), y_limit(GE, L1))),
    when(NO_BATTLE, box(x_limit(LE, L2), y_limit(GE, L3))),
};
// These exits are run apart from the walls, after room23_scroll, so the scrolling limits L14 and
// L15 have already moved this frame.
constexpr RoomTest room23_exits[] = {
    exit_to(13, y(GE, 438.5f)),
    when(STILL_HERE, exit_to(22, x_limit(GE, L15))),
    when(STILL_HERE, exit_to(25, x_limit(LE, L14))),
};

constexpr RoomEntry room25_entries[] = {enter_at(23, 545, 160), enter_x_clamped(26, 0, 150, 150, 170, 173)};
constexpr RoomTest room25_tests[] = {
    exit_to(26, x(LE, -18)),
    exit_to(23, x(GE, 547)),
    box(y(GE, 182.5f)),
    box(y(LE, 48.5f)),
    box(x(LE, 392.5f), y(LE, 147.5f)),
    box(x(GE, 525), y(LE, 147)),
};

constexpr RoomEntry room31_entries[] = {enter_at(29, 327, 34)};
// The exit (y <= 29, x 298..348) is tested before the wall y <= 28, so a hero at y 28 inside that
// band meets the exit first.
constexpr RoomTest room31_tests[] = {
    box(y(GE, 312)),
    box(x(LE, 100)),
    exit_to(29, y(LE, 29), x(GE, 298), x(LE, 348)),
    box(y(LE, 28)),
    box(x(GE, 109.5f), x(LE, 170), y(LE, 213)),
    box(x(LE, 203), y(LE, 195)),
    box(x(LE, 229), y(GE, 226)),
    box(x(GE, 455), y(LE, 197)),
    box(x(GE, 500)),
    box(x(GE, 415), y(GE, 229)),
};

constexpr RoomEntry room35_entries[] = {enter_at(34, 540.5f, 148)};
// The exit (x >= 545, y <= 166) comes before the wall x >= 573, y >= 150.5. For example, (575,
// 155) is in both and meets the exit first.
constexpr RoomTest room35_tests[] = {
    exit_to(34, x(GE, 545), y(LE, 166)),
    box(x(LE, -3.5f)),
    box(x(GE, 177), x(LE, 387), y(LE, 143)),
    box(y(LE, 47)),
    box(y(GE, 177)),
    box(y(GE, 150.5f), x(GE, 573)),
    box(y(LE, 143.5f), x(GE, 520.5f)),
};

constexpr RoomEntry room36_entries[] = {enter_at(34, 53, 150)};
// The exit is last, after the walls x <= 57, y <= 146 and x <= 17, y > 166, so a hero at (40, 140)
// meets a wall before the exit.
constexpr RoomTest room36_tests[] = {
    box(y(LE, 156), x(GE, 191.5f), x(LE, 409)),
    box(x(GE, 583)),
    box(y(GE, 181)),
    box(y(LE, 46.5f)),
    box(x(LE, 17), y(GT, 166)),
    box(x(LE, 57), y(LE, 146)),
    exit_to(34, x(LE, 45), y(LE, 166)),
};

// The tests every monster room makes after the blocks, each for the room it
// names: room 3's walls, then the exits of rooms 7, 6, 5 and 3.
struct TailTest {
    // The only room whose current frame runs this test.
    int8_t room;
    // Run as a list of one test, with no limits.
    RoomTest test;
};
// These run after the rows for the current room, whatever room_ready is. Room 3's row has no
// tests, so all of its walls and exits are here; its three exits fire only out of battle.
constexpr TailTest tail_tests[] = {
    {3, box(x(GT, -30), y(GE, 360))},
    {3, box(x(LE, 38.5f), y(GE, 70), y(LE, 260))},
    {3, box(x(LE, 62), y(LT, 70))},
    {3, box(x(LE, 494), y(LE, 53))},
    {3, box(x(GE, 453), x(LE, 515), y(LE, 89))},
    {3, box(x(GE, 505), x(LE, 532), y(LE, 150))},
    {3, box(x(GE, 583), y(LE, 161))},
    {7, exit_to(6, x(LE, -10))},
    {6, exit_to(7, x(GE, 607))},
    {6, exit_to(5, x(GE, 282), x(LE, 359), y(GT, 412))},
    {7, exit_to(8, x(GE, 282), x(LE, 359), y(GT, 412))},
    // As wide as the gap between room 5's two lower walls, so that no sliver
    // beside the way down leads off the screen.
    {5, exit_to(10, x(GT, 64), x(LT, 136), y(GE, 405))},
    {5, exit_to(6, x(GE, 60), x(LE, 120), y(LE, 56.5f))},
    {5, exit_to(4, x(LE, 39.5f), y(GE, 147), y(LE, 182))},
    {3, when(NO_BATTLE, exit_to(2, x(LE, -22)))},
    {3, when(NO_BATTLE, exit_to(4, x(GE, 612)))},
    {3, when(NO_BATTLE, exit_to(12, y(LE, -35)))},
};

// DRAW_NONE leaves the frame's picture undrawn (room 23 draws its two layers instead); DRAW_KEYED
// passes true to bitmap_draw_to_back and DRAW_OPAQUE passes false.
enum Drawing : uint8_t { DRAW_NONE, DRAW_KEYED, DRAW_OPAQUE };

// A room's picture, how it is drawn, its entries and its block of tests
// (room 23 makes its scroll between its walls and its exits). Blocks are
// made in the order of this table; a guarded block, and every block after
// it, is skipped once an exit has fired on this pass.
struct MonsterRoomBlock {
    int8_t room;
    const char* picture;
    uint8_t drawing;
    // When set, tests_in_order stops at this row if room_ready is not 1.
    bool guarded;
    // Given to room_entry_place when the room is set up.
    const RoomEntry* entries;
    int entry_count;
    // For room 23 these are its walls only; room23_exits are run apart from them.
    const RoomTest* tests;
    int test_count;
};

// LIST takes a pointer and count from a plain array and ARRAY from a std::array; both are
// undefined after the table.
#define LIST(table) table, int(std::size(table))
#define ARRAY(table) table.data(), int(table.size())
#define NONE nullptr, 0

// The guarded rows come first and rooms 12 down to 3 come last, unguarded. For example, room 26's
// right exit to 25 clears room_ready; room 25's row is guarded, so the loop stops there, and 25's
// tests wait for its set-up on the next frame.
constexpr MonsterRoomBlock monster_room_blocks[] = {
    {36, "mcave14.bmp", DRAW_OPAQUE, true, LIST(room36_entries), LIST(room36_tests)},
    {35, "mcave13.bmp", DRAW_OPAQUE, true, LIST(room35_entries), LIST(room35_tests)},
    {31, "mcave10.bmp", DRAW_OPAQUE, true, LIST(room31_entries), LIST(room31_tests)},
    {30, "mcave9.bmp", DRAW_OPAQUE, true, LIST(room30_entries), ARRAY(room30_tests)},
    {29, "mcave8.bmp", DRAW_OPAQUE, true, LIST(room29_entries), ARRAY(room29_tests)},
    {27, "mcave9.bmp", DRAW_OPAQUE, true, LIST(room27_entries), ARRAY(room27_tests)},
    {28, "mountain8.bmp", DRAW_KEYED, true, LIST(room28_entries), ARRAY(room28_tests)},
    {26, "mcave8.bmp", DRAW_OPAQUE, true, LIST(room26_entries), ARRAY(room26_tests)},
    {25, "mcave12.bmp", DRAW_OPAQUE, true, LIST(room25_entries), LIST(room25_tests)},
    {20, "mountain8.bmp", DRAW_KEYED, true, LIST(room20_entries), ARRAY(room20_tests)},
    {19, "mcave9.bmp", DRAW_OPAQUE, true, LIST(room19_entries), ARRAY(room19_tests)},
    {18, "mountain8.bmp", DRAW_KEYED, true, LIST(room18_entries), ARRAY(room18_tests)},
    {17, "mcave9.bmp", DRAW_OPAQUE, true, LIST(room17_entries), ARRAY(room17_tests)},
    {16, "mcave8.bmp", DRAW_OPAQUE, true, LIST(room16_entries), ARRAY(room16_tests)},
    {15, "mcave8.bmp", DRAW_OPAQUE, true, LIST(room15_entries), ARRAY(room15_tests)},
    {23, "mountain8.bmp", DRAW_NONE, true, LIST(room23_entries), LIST(room23_walls)},
    {14, "mcave7.bmp", DRAW_OPAQUE, true, LIST(room14_entries), LIST(room14_tests)},
    {12, "mountain6.bmp", DRAW_KEYED, false, LIST(room12_entries), LIST(room12_tests)},
    {10, "mcave6.bmp", DRAW_OPAQUE, false, LIST(room10_entries), LIST(room10_tests)},
    {9, "mcave5.bmp", DRAW_OPAQUE, false, LIST(room9_entries), LIST(room9_tests)},
    {8, "mcave4.bmp", DRAW_OPAQUE, false, LIST(room8_entries), LIST(room8_tests)},
    {7, "mcave3.bmp", DRAW_OPAQUE, false, LIST(room7_entries), LIST(room7_tests)},
    {6, "mcave2.bmp", DRAW_OPAQUE, false, LIST(room6_entries), LIST(room6_tests)},
    {5, "mcave1.bmp", DRAW_OPAQUE, false, LIST(room5_entries), LIST(room5_tests)},
    {3, "mountain3.bmp", DRAW_KEYED, false, LIST(room3_entries), NONE},
};

#undef LIST
#undef ARRAY
#undef NONE

// Returns the first row for the room, or null for a room that is not a monster room;
// mountain_monster_room and mountain_monster_tests rely on the null.
const MonsterRoomBlock* block_of(int room)
{
    for (const MonsterRoomBlock& block : monster_room_blocks)
        if (block.room == room)
            return &block;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Room 23: a cave wider than the screen, scrolled between two layers.

struct Room23Start {
    float near_x, far_x;
    int32_t chase_x;
    float limits[ROOM23_LIMIT_COUNT];
};
// Every scrolling limit here exceeds its value in room23_from_elsewhere by 379.5, the same as the
// difference of near_x, 0.5 - (-379). The heights L1, L3, L5 and L7 are the same in both.
constexpr Room23Start room23_from_25 = {
    0.5f, -206.5f, 329,
    {774.5f, 285, 184, 281, 625, 370, 751.5f, 254, 719, 559, 204.5f, 232.5f, 479.5f, 199.5f, 162.5f, 805.5f},
};
constexpr Room23Start room23_from_elsewhere = {
    -379, -379, -50,
    {395, 285, -195.5f, 281, 245.5f, 370, 372, 254, 339.5f, 179.5f, -175, -147, 100, -180, -217, 426},
};
constexpr bool room23_limit_scrolls(int limit)
{
    // The heights stay fixed; every other limit moves with the near layer.
    return limit != L1 && limit != L3 && limit != L5 && limit != L7;
}
constexpr float ROOM23_FAR_Y = -200;
// room23_scroll keeps the near layer's x between these two ends.
constexpr float ROOM23_NEAR_RIGHT_END = -378, ROOM23_NEAR_LEFT_END = -1;
// While the layer can still move, the hero's x is held within 200..367 and the picture moves
// instead.
constexpr float ROOM23_HOLD_RIGHT = 367, ROOM23_HOLD_LEFT = 200;
constexpr float ROOM23_FAR_STEP = 2.5f;
// Where an escape leaves the picture: at its right end, with the exit to
// room 22 where the hero lands.
constexpr float ROOM23_ESCAPE_NEAR_X = -379, ROOM23_ESCAPE_L15 = 426;

void room23_setup()
{
    // Reads previous_room before room_setup sets it to the current room, so this must run before
    // that assignment.
    const Room23Start& start = previous_room == 25 ? room23_from_25 : room23_from_elsewhere;
    mountain_card_remake(&room23_near_sprite, "mountain10.bmp", 1024, 482);
    mountain_card_remake(&room23_far_sprite, "mountain11.bmp", 1024, 960);
    room23_near_sprite.x = start.near_x;
    room23_near_sprite.y = 0;
    room23_far_sprite.x = start.far_x;
    room23_far_sprite.y = ROOM23_FAR_Y;
    room23_chase_x = start.chase_x;
    for (int i = 0; i < ROOM23_LIMIT_COUNT; ++i)
        room23_limits[i] = start.limits[i];
}

void room23_draw()
{
    // With the map open, neither layer is drawn.
    if (hero_state.map_open)
        return;
    sprite_draw(&room23_far_sprite, back_surface);
    sprite_draw(&room23_near_sprite, back_surface);
}

// Moves the near layer, every x limit and the first monster by the same step, so the walls and the
// monster keep their places on the picture; the far layer is moved by the callers.
void room23_move(float step)
{
    room23_near_sprite.x += step;
    for (int i = 0; i < ROOM23_LIMIT_COUNT; ++i)
        if (room23_limit_scrolls(i))
            room23_limits[i] += step;
    room_monster_sprites[0].x += step;
}

void room23_scroll()
{
    Sprite* field = hero_state.field_sprite;
    // A running hero scrolls the picture 7.5 per frame; a walking hero scrolls it 5.5.
    const float step = hero_run_anim ? 7.5f : 5.5f;
    // For example, a walking hero at x 370 with the layer at -100 is put back to 367; the near
    // layer goes to -105.5 and the far layer moves 2.5 left.
    if (field->x > ROOM23_HOLD_RIGHT && room23_near_sprite.x > ROOM23_NEAR_RIGHT_END) {
        field->x = ROOM23_HOLD_RIGHT;
        room23_far_sprite.x -= ROOM23_FAR_STEP;
        room23_move(-step);
        // For example, a layer at -375 stepped by -5.5 reaches -380.5 and is set back to -378.
        if (room23_near_sprite.x <= ROOM23_NEAR_RIGHT_END)
            room23_near_sprite.x = ROOM23_NEAR_RIGHT_END;
    }
    if (field->x < ROOM23_HOLD_LEFT && room23_near_sprite.x < ROOM23_NEAR_LEFT_END) {
        field->x = ROOM23_HOLD_LEFT;
        room23_move(step);
        room23_far_sprite.x += ROOM23_FAR_STEP;
        if (room23_near_sprite.x >= ROOM23_NEAR_LEFT_END)
            room23_near_sprite.x = ROOM23_NEAR_LEFT_END;
    }
}

void room23_free()
{
    sprite_destroy(&room23_near_sprite);
    sprite_destroy(&room23_far_sprite);
}

// ---------------------------------------------------------------------------

void room_setup(const MonsterRoomBlock& block)
{
    const int room = block.room;
    // Places the hero from the row's entries before the picture and monsters are made.
    room_entry_place(block.entries, block.entry_count);
    display_fill_surface(back_surface, 0, nullptr);
    mountain_monsters_setup(room);
    display_flip_alt();
    mountain_card_remake(&cave_door_sprite, "cave_door_south.bmp", 299, 199);
    bat_flock_reset();
    talisman_symbol_remake();
    mountain_image_remake(&mountain_room_background, block.picture);
    // Room 23's layers and room 31's chest are made here and freed by monster_exit, so each is
    // made again on every entry.
    if (room == 23)
        room23_setup();
    if (room == 31)
        chest_make();
    hold_scene_clear(&hero_state);
    // From here on, previous_room names this room until the next exit.
    previous_room = current_room;
    // Lets the guarded rows run again and stops this set-up from repeating on the next frame.
    room_ready = 1;
}

void monster_exit(const RoomTest& exit, int room)
{
    // Makes the next frame set up the target room, and stops the remaining guarded rows in this
    // pass of tests_in_order.
    room_ready = 0;
    // Leaving room 3 keeps previous_room as it was.
    if (room != 3)
        previous_room = room;
    current_room = exit.target;
    // Every monster is reset and the room's monsters are freed before the target is set up.
    for (MonsterRecord& monster : room_monsters)
        monster_reset(&monster);
    mountain_monsters_free();
    if (room == 23)
        room23_free();
    if (room == 31)
        chest_free();
    // The first two wind spots fall silent as the hero comes in.
    const uint8_t* flags = hero_state.puzzle_flags;
    // The wind stops only on entering room 6 from room 5 or 7 while puzzle_flags[0] is 0, or on
    // entering room 9 from room 8 while flags 0 and 1 are 1 and 0.
    if (exit.target == 6 && (room == 5 || room == 7) && flags[0] == 0)
        sound_stop(snd_wind);
    if (room == 8 && exit.target == 9 && flags[0] == 1 && flags[1] == 0)
        sound_stop(snd_wind);
}

void block_tests(const MonsterRoomBlock& block)
{
    const int room = block.room;
    // Walls and exits use room23_limits; only room 23's tests read it.
    room_tests_run(block.tests, block.test_count, room, room23_limits, monster_exit);
    if (room == 23) {
        // The scroll runs between the walls and the exits, so the exits test the limits as moved
        // this frame.
        room23_scroll();
        room_tests_run(room23_exits, int(std::size(room23_exits)), room, room23_limits, monster_exit);
    }
}

void tests_in_order()
{
    for (const MonsterRoomBlock& block : monster_room_blocks) {
        // This is a break, not a continue: once an exit clears room_ready at a guarded row, no
        // later row runs on this pass.
        if (block.guarded && room_ready != 1)
            break;
        if (block.room == current_room)
            block_tests(block);
    }
    // These run even after an exit has fired, for whatever room is current by then.
    for (const TailTest& tail : tail_tests)
        if (current_room == tail.room)
            room_tests_run(&tail.test, 1, tail.room, nullptr, monster_exit);
}

} // namespace

bool mountain_monster_tests(int room, MountainRoomTests* out)
{
    const MonsterRoomBlock* block = block_of(room);
    if (!block)
        return false;
    *out = MountainRoomTests{};
    out->entries = block->entries;
    out->entry_count = block->entry_count;
    out->lists[out->list_count] = block->tests;
    out->counts[out->list_count++] = block->test_count;
    // The tail's tests for this room, each a list of one, in the tail's order.
    for (const TailTest& tail : tail_tests) {
        // Tail tests that do not fit in lists are dropped. Room 3 has 0 tests in lists[0] and ten
        // tail tests, so it needs eleven lists; room 5 needs four.
        if (tail.room != room || out->list_count >= int(std::size(out->lists)))
            continue;
        out->lists[out->list_count] = &tail.test;
        out->counts[out->list_count++] = 1;
    }
    return true;
}

bool mountain_monster_room(int room)
{
    return block_of(room) != nullptr;
}

void mountain_monster_room_frame()
{
    const MonsterRoomBlock* block = block_of(current_room);
    if (!block)
        return;
    const int room = block->room;
    // Set-up happens on the frame after an exit or on the first frame in a room.
    if (room_ready == 0)
        room_setup(*block);
    if (block->drawing != DRAW_NONE)
        bitmap_draw_to_back(&mountain_room_background, block->drawing == DRAW_KEYED);
    if (room == 23)
        room23_draw();
    talisman_spot_draw(room);
    if (room == 31)
        chest_draw();
    // When mountain_monsters_frame returns true in room 23, the picture jumps to its right end and
    // the exit to room 22 moves to 426, where the hero is.
    if (mountain_monsters_frame(room) && room == 23) {
        room23_near_sprite.x = ROOM23_ESCAPE_NEAR_X;
        room23_limits[L15] = ROOM23_ESCAPE_L15;
    }
    // The tests run after everything is drawn, so an exit this frame takes effect with the next
    // frame's set-up.
    tests_in_order();
}

void mountain_monster_rooms_free()
{
    // Both are freed whatever the current room is.
    room23_free();
    chest_free();
}
