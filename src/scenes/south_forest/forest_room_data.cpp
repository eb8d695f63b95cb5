/*
 * Holds the south forest's room table and its lookup. Each room row gives the pictures loaded or
 * copied into numbered pool slots (each with a position, effect and depth key), an optional plant
 * bed, the draw list of pool cells, collision rectangles and edge exits. Many rooms share
 * pictures, lists or walls and differ only in exits: 3 and 4, 16 and 22, 21 and 24.
 * forest_room_find turns a room number into its row by a linear scan. The scan returns null for a
 * number with no row, such as 14.
 */
#include "scenes/south_forest/forest_room_data.h"

#include "frame/main_loop.h"

// The pictures.
static constexpr PictureFile map1 = {"./Maps/SouthGreenForest/map1.bmp", 640, 480};
// Each file carries its pixel size; the four maps are 640 by 480 and every room places its map at
// 0,0 with the BACK key, while covers, trees and the gate are smaller overlays positioned per
// room.
static constexpr PictureFile map2 = {"./Maps/SouthGreenForest/map2.bmp", 640, 480};
static constexpr PictureFile map3 = {"./Maps/SouthGreenForest/map3.bmp", 640, 480};
static constexpr PictureFile map5 = {"./Maps/SouthGreenForest/map5.bmp", 640, 480};
static constexpr PictureFile cover_h = {"./Maps/SouthGreenForest/cover_h.bmp", 638, 278};
static constexpr PictureFile cover_hi = {"./Maps/SouthGreenForest/cover_hi.bmp", 638, 278};
static constexpr PictureFile cover_green = {"./Maps/SouthGreenForest/cover_green.bmp", 298, 478};
static constexpr PictureFile cover_green2 = {"./Maps/SouthGreenForest/cover_green2.bmp", 298, 478};
// tree2 is read from the north forest's folder, the only picture here outside SouthGreenForest.
static constexpr PictureFile tree2 = {"./Maps/NorthGreenForest/tree2.bmp", 250, 250};
static constexpr PictureFile purple_tree = {"./Maps/SouthGreenForest/purple_tree.bmp", 250, 250};
// Loaded only by room 25, at y 290 with key 5000, the highest key in that room.
static constexpr PictureFile pathong_gate = {"./Maps/SouthGreenForest/pathong_gate.bmp", 640, 198};

// Short aliases for the effect argument of picture_load and picture_copy. Every map drawn with UD
// belongs to the mirrored layouts the section headings name.
constexpr PictureEffect NONE = EFFECT_NONE;
constexpr PictureEffect UD = EFFECT_UP_DOWN;
constexpr PictureEffect BOTH = EFFECT_BOTH;
// Covers sit around 4000 and trees between 25 and 275, so -1000 keeps each map below them. Higher
// keys draw in front, as room 25's gate at 5000 shows.
constexpr float BACK = -1000.0f;   // every background's depth key
// Cell numbers for the draw lists: the hero's cell and one cell per monster slot.
constexpr int8_t HERO = CELL_HERO;
// The monster cells are consecutive from CELL_MONSTER_1, so M2 and M3 are derived rather than
// named.
constexpr int8_t M1 = CELL_MONSTER_1;
constexpr int8_t M2 = CELL_MONSTER_1 + 1;
constexpr int8_t M3 = CELL_MONSTER_1 + 2;

// An east exit fires at x 607 and places the hero at x -10 in the target room. The last field is 0
// for every in-forest exit; only the village and city exits put a value there.
static constexpr RoomExit east(int room) { return {EDGE_EAST, 607.0f, int8_t(room), -10.0f, SCENE_SOUTH_FOREST, 0}; }
// The exit arrival values sit just short of the opposite line. West lands at 605, short of east's
// 607, and east lands at -10, short of west's -20, so a crossing does not land on the next room's
// return line. Rooms 5, 11 and 20 pass -15 for the limit.
static constexpr RoomExit west(int room, float limit = -20.0f)
{
    // 605 is the x the hero gets in the room to the west.
    return {EDGE_WEST, limit, int8_t(room), 605.0f, SCENE_SOUTH_FOREST, 0};
}
// South fires at y 440 and lands at y -30 by default. Rooms 5 and 9 pass -20.
static constexpr RoomExit south(int room, float y = -30.0f) { return {EDGE_SOUTH, 440.0f, int8_t(room), y, SCENE_SOUTH_FOREST, 0}; }
// North fires at y -40 and lands at 420, short of south's 440, just as south's -30 lies short of
// -40. Rooms 7, 17 and 23 pass 430.
static constexpr RoomExit north(int room, float y = 420.0f) { return {EDGE_NORTH, -40.0f, int8_t(room), y, SCENE_SOUTH_FOREST, 0}; }

// ---------------------------------------------------------------------------
// The green layout: rooms 1, 16, 22 and 25, the path between two trees.

static constexpr CollisionRect green_walls[] = {
    {-200, 232, -200, 164, 8},
    {-200, 199.5f, -200, 228, 8},
    {-200, 178.5f, -200, 324, 8},
    {-200, 157.5f, -200, 700, 8},
    {366.5f, 732, -200, 164, 9},
    {390.5f, 700, -200, 228, 9},
    {415, 708.5f, -200, 324, 9},
    {430, 700.5f, -200, 700, 9},
};

// Room 1 has the first five green pictures but not the raised cover copies in slots 5 and 6, so
// its span stops at 4.
static constexpr RoomPicture room1_pictures[] = {
    picture_load(0, map1, 0, 0, NONE, BACK),
    picture_load(1, cover_green, 0, 0, NONE, 4000),
    picture_load(2, cover_green2, 350, 0, NONE, 4050),
    picture_load(3, tree2, 70, -150, NONE, 25),
    picture_copy(4, 3, 270, -150, NONE, 25),
};
// No monster cell appears in room 1's list, only the hero and pool slots 0 to 4.
static constexpr DrawSpan room1_list[] = {cell(HERO), {0, 4}};
// The north exit leaves the forest for the village's room 6 at y 420, with 411.5 in the last field
// where forest exits have 0.
static constexpr RoomExit room1_exits[] = {
    south(2),
    {EDGE_NORTH, -40.0f, 6, 420.0f, SCENE_VILLAGE, 411.5f},
};

// Slots 5 and 6 repeat the two side covers 150 pixels higher with keys 4100 and 4250, extending
// them up the screen.
static constexpr RoomPicture green_pictures[] = {
    picture_load(0, map1, 0, 0, NONE, BACK),
    picture_load(1, cover_green, 0, 0, NONE, 4000),
    picture_load(2, cover_green2, 350, 0, NONE, 4050),
    picture_load(3, tree2, 70, -150, NONE, 25),
    picture_copy(4, 3, 270, -150, NONE, 25),
    picture_copy(5, 1, 0, -150, NONE, 4100),
    picture_copy(6, 2, 350, -150, NONE, 4250),
};
// The span reaches slot 6 so that both raised covers are drawn.
static constexpr DrawSpan green_list[] = {cell(HERO), {0, 6}};
// Rooms 16 and 22 share green_pictures, green_list and green_walls; only these exit rows tell them
// apart.
static constexpr RoomExit room16_exits[] = {south(17), north(13)};
static constexpr RoomExit room22_exits[] = {south(23), north(21)};

// Room 25 adds the city gate, in front of everything.
static constexpr RoomPicture room25_pictures[] = {
    picture_load(0, map1, 0, 0, NONE, BACK),
    picture_load(1, cover_green, 0, 0, NONE, 4000),
    picture_load(2, cover_green2, 350, 0, NONE, 4050),
    picture_load(3, tree2, 70, -150, NONE, 25),
    picture_copy(4, 3, 270, -150, NONE, 25),
    picture_copy(5, 1, 0, -150, NONE, 4100),
    picture_copy(6, 2, 350, -150, NONE, 4250),
    picture_load(7, pathong_gate, 0, 290, NONE, 5000),
};
// The span grows to 7 to take in the gate.
static constexpr DrawSpan room25_list[] = {cell(HERO), {0, 7}};
// The first eight rows repeat green_walls row for row, so a change there has to be copied here.
// The last two rows add walls from y 368 down.
static constexpr CollisionRect room25_walls[] = {
    {-200, 232, -200, 164, 8},
    {-200, 199.5f, -200, 228, 8},
    {-200, 178.5f, -200, 324, 8},
    {-200, 157.5f, -200, 700, 8},
    {366.5f, 732, -200, 164, 9},
    {390.5f, 700, -200, 228, 9},
    {415, 708.5f, -200, 324, 9},
    {430, 700.5f, -200, 700, 9},
    {-200, 220, 368, 700, 6},       // either side of the gate's passage
    {325, 700.5f, 368, 700, 7},
};
// South leaves the forest for the city's room 1, landing at 125, with 481.5 in the last field.
static constexpr RoomExit room25_exits[] = {
    {EDGE_SOUTH, 440.0f, 1, 125.0f, SCENE_CITY, 481.5f},
    north(24),
};

// ---------------------------------------------------------------------------
// Room 2: two trees and the plant bed.

static constexpr RoomPicture room2_pictures[] = {
    picture_load(0, map2, 0, 0, NONE, BACK),
    picture_load(1, cover_h, -350, 0, NONE, 4000),
    picture_load(2, cover_hi, 350, 0, NONE, 4000),
    picture_copy(3, 1, 150, 310, UD, 4000),
    picture_copy(4, 1, -200, 310, UD, 4000),
    picture_copy(45, 1, -450, 150, UD, 4000),
    picture_load(5, tree2, 70, 100, NONE, 275),
    picture_copy(6, 5, 270, 100, NONE, 275),
};
// Only rooms 2 and 20 have a plant bed; every other row passes nullptr.
static constexpr PlantBed room2_bed = {72.0f, 305.0f};
// The span runs to 45 so that the cover copy placed in slot 45 is drawn. The trees in slots 5 and
// 6 fall inside it too; a picture put above 45 would not be drawn.
static constexpr DrawSpan room2_list[] = {cell(HERO), {0, 45}};
// Rows read x_min, x_max, y_min, y_max, type, as room 3's half-plane note shows. The type 1 rows
// box the trees' trunks at y 248 to 288.
static constexpr CollisionRect room2_walls[] = {
    {-200, 157.5f, -200, 114, 8},
    {-200, 46, -200, 190, 8},
    {-200, 700, 420, 700, 3},
    {430, 700, -200, 114, 9},
    {553, 700, -200, 190, 9},
    {140, 256, 248, 288, 1},         // the trunks
    {320, 460, 248, 288, 1},
    {-200, 20, -248, 700, 2},
    {0, 0, 0, 0, 0},                 // applied, always empty
};
// Room 1 is back north and room 3 lies east.
static constexpr RoomExit room2_exits[] = {north(1), east(3)};

// ---------------------------------------------------------------------------
// Rooms 3, 4 and 6: the monster clearing of map3.

static constexpr RoomPicture room3_pictures[] = {
    picture_load(0, map3, 0, 0, NONE, BACK),
    picture_load(1, cover_h, -180, 320, UD, 4000),
    picture_copy(2, 1, 200, 320, UD, 4100),
    picture_copy(3, 1, -20, -150, NONE, 4200),
    picture_copy(4, 1, -350, 0, NONE, 4300),
    picture_copy(5, 1, 380, 0, BOTH, 4400),
};
// Two monster cells, for slots 1 and 2; rooms 3 and 4 share this list.
static constexpr DrawSpan room3_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2)};
// Seven rows, the last the always-empty one.
static constexpr CollisionRect room3_walls[] = {
    {-200, 700, 420, 700, 3},
    {-200, 46, -200, 190, 8},
    {-200, 143, -200, 112, 8},
    {0, 0, -200, 22, 5},             // a half-plane: type 5 reads only y_max
    {462, 700, -200, 112, 9},
    {562, 700, -200, 190, 9},
    {0, 0, 0, 0, 0},                 // applied, always empty
};
// Room 3's row uses these exits; room 4 reuses room 3's pictures, list and walls and differs only
// here.
static constexpr RoomExit room3_exits[] = {east(4), west(2)};
// Room 4 chains the clearing on east to the spring, room 5.
static constexpr RoomExit room4_exits[] = {west(3), east(5)};

// Keys step from 4000 to 8000 across slots 1 to 5, while slot 6 is placed at 3000, below them all.
static constexpr RoomPicture room6_pictures[] = {
    picture_load(0, map3, 0, 0, NONE, BACK),
    picture_load(1, cover_h, -180, 320, UD, 4000),
    picture_copy(2, 1, 200, 320, UD, 5000),
    picture_copy(3, 1, -20, -150, NONE, 6000),
    picture_copy(4, 1, -350, 0, NONE, 7000),
    picture_copy(5, 1, 380, 0, BOTH, 8000),
    picture_copy(6, 1, 420, 120, UD, 3000),
};
// Picture 6 lies outside the 0 to 5 span, so it is listed as its own cell, between monsters 2 and
// 3.
static constexpr DrawSpan room6_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2), cell(6), cell(M3)};
// The type 4 row from x 555 closes the east side, since room 6's only exit is west.
static constexpr CollisionRect room6_walls[] = {
    {-200, 700, 420, 700, 3},
    {-200, 46, -200, 190, 8},
    {-200, 143, -200, 112, 8},
    {0, 0, -200, 22, 5},
    {462, 700, -200, 112, 9},
    {562, 700, -200, 190, 9},
    {555, 700, -200, 700, 4},
};
// Room 6 is a dead end back to room 5.
static constexpr RoomExit room6_exits[] = {west(5)};

// ---------------------------------------------------------------------------
// Room 5: the spring.

static constexpr RoomPicture room5_pictures[] = {
    picture_load(0, map5, 0, 0, NONE, BACK),
    picture_load(1, cover_hi, 0, -120, NONE, 0),
    picture_copy(2, 1, -220, -30, NONE, 0),
    picture_copy(3, 1, 360, -30, NONE, 0),
    picture_copy(4, 1, -400, 260, UD, 0),
    picture_copy(5, 1, 310, 300, UD, 0),
};
// Rows of type 6 and 7 close either side from y 328 and 310 down. The type 5 row closes the top.
static constexpr CollisionRect room5_walls[] = {
    {-200, 157.5f, 328, 700, 6},
    {430, 700.5f, 310, 700, 7},
    {-200, 700, -200, 116, 5},       // no way up
    {540, 700, -200, 190, 9},
    {-200, 56.5f, -200, 190, 8},
};
// The spring joins three rooms: west to 4 with a -15 limit, east to 6, and south to 7, landing at
// y -20.
static constexpr RoomExit room5_exits[] = {west(4, -15.0f), east(6), south(7, -20.0f)};

// ---------------------------------------------------------------------------
// Rooms 7, 8, 12, 15, 17, 18, 19 and 23: the crossings of map5 mirrored.

static constexpr CollisionRect crossing_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
};

// Every crossing flips map5 with UD. Slot 5 copies slot 4 rather than slot 1, with the BOTH
// effect.
static constexpr RoomPicture room7_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4000),
    picture_copy(2, 1, -300, 200, UD, 4100),
    picture_copy(3, 1, 300, 180, UD, 4200),
    picture_copy(4, 1, -300, -150, NONE, 4300),
    picture_copy(5, 4, 300, -120, BOTH, 4400),
};
// One monster cell, for slot 1.
static constexpr DrawSpan room7_list[] = {cell(HERO), {0, 5}, cell(M1)};
// North lands at 430 instead of the default 420.
static constexpr RoomExit room7_exits[] = {north(5, 430.0f), east(8), west(9)};

// Keys climb by 1000 from 2000 to 8000, and slots 3 and 5 use BOTH.
static constexpr RoomPicture room8_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 2000),
    picture_copy(2, 1, -300, 200, UD, 3000),
    picture_copy(3, 1, 450, 180, BOTH, 4000),
    picture_copy(4, 1, -300, -150, NONE, 5000),
    picture_copy(5, 4, 310, -90, BOTH, 6000),
    picture_copy(6, 1, 120, -100, NONE, 7000),
    picture_copy(7, 1, 500, 120, NONE, 8000),
};
// Monster 1 sits between pictures 0 to 5 and 6 to 7, and monster 2 after them.
static constexpr DrawSpan room8_list[] = {cell(HERO), {0, 5}, cell(M1), {6, 7}, cell(M2)};
// After the five crossing rows, a type 5 row with y_max -14 and a type 4 row from x 540 close the
// top and the east; only the west exit is left.
static constexpr CollisionRect room8_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -14, 5},
    {540, 700, -200, 700, 4},
};
// A dead end back to room 7.
static constexpr RoomExit room8_exits[] = {west(7)};

// Keys step by 100 from 4100; slot 6 is an extra cover above the others.
static constexpr RoomPicture room12_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 300, 180, UD, 4300),
    picture_copy(4, 1, -300, -150, NONE, 4400),
    picture_copy(5, 4, 300, -120, BOTH, 4500),
    picture_copy(6, 1, 120, -80, NONE, 4600),
};
// Picture 6 is outside the span and listed as its own cell after monster 1.
static constexpr DrawSpan room12_list[] = {cell(HERO), {0, 5}, cell(M1), cell(6)};
// The crossing rows plus a type 5 top wall at y_max -10.
static constexpr CollisionRect room12_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 5},
};
// Room 12 links room 11 in the west with room 13 in the east.
static constexpr RoomExit room12_exits[] = {east(13), west(11)};

// Keys here are packed closely, 4000 to 4120, with slots 6 to 8 as extra covers.
static constexpr RoomPicture room15_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4000),
    picture_copy(2, 1, -300, 200, UD, 4050),
    picture_copy(3, 1, 300, 180, UD, 4060),
    picture_copy(4, 1, -300, -150, NONE, 4070),
    picture_copy(5, 4, 300, -120, BOTH, 4080),
    picture_copy(6, 1, 100, -100, NONE, 4090),
    picture_copy(7, 1, -380, 220, NONE, 4100),
    picture_copy(8, 1, -380, -50, UD, 4120),
};
// A second span, 6 to 8, follows monster 1 so the extra covers draw after it.
static constexpr DrawSpan room15_list[] = {cell(HERO), {0, 5}, cell(M1), {6, 8}};
// The type 2 row shuts the west side and the type 5 row the top at y_max 14, leaving only the east
// exit.
static constexpr CollisionRect room15_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 90, -244, 700, 2},
    {-200, 700, -244, 14, 5},
};
// Room 15 returns only to room 11.
static constexpr RoomExit room15_exits[] = {east(11)};

// Slot 5 is moved to 290, -100, and slot 6 is copied to the west side.
static constexpr RoomPicture room17_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 300, 180, UD, 4300),
    picture_copy(4, 1, -300, -150, NONE, 4400),
    picture_copy(5, 4, 290, -100, BOTH, 4500),
    picture_copy(6, 1, -280, -80, NONE, 4600),
};
// Picture 6 is listed between the two monsters.
static constexpr DrawSpan room17_list[] = {cell(HERO), {0, 5}, cell(M1), cell(6), cell(M2)};
// The crossing rows plus a sixth row of type 0, whose bounds match a top wall but block nothing.
static constexpr CollisionRect room17_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 0},       // the top-edge wall's bounds, blocking nothing
};
// Room 17 is a three-way crossing: east to 18, north to 16 landing at 430, and west to 19.
static constexpr RoomExit room17_exits[] = {east(18), north(16, 430.0f), west(19)};

// Slot 7 is a cover far east at x 470.
static constexpr RoomPicture room18_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 300, 180, UD, 4300),
    picture_copy(4, 1, -300, -150, NONE, 4400),
    picture_copy(5, 4, 300, -120, BOTH, 4500),
    picture_copy(6, 1, 120, -80, NONE, 4600),
    picture_copy(7, 1, 470, 0, NONE, 4700),
};
// The 6 to 7 span after monster 1 also serves room 19, which has no list of its own.
static constexpr DrawSpan room18_list[] = {cell(HERO), {0, 5}, cell(M1), {6, 7}};
// The type 9 row from x 590 reaches down to y 124 on the east side, where the exit to room 20
// lies.
static constexpr CollisionRect room18_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 5},
    {590, 700, -200, 124, 9},
};
// Room 18 lies between rooms 17 and 20.
static constexpr RoomExit room18_exits[] = {west(17), east(20)};

// Slot 7 is mirrored to the far west at x -470, where room 18 has it in the east.
static constexpr RoomPicture room19_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 300, 180, UD, 4300),
    picture_copy(4, 1, -300, -150, NONE, 4400),
    picture_copy(5, 4, 300, -120, BOTH, 4500),
    picture_copy(6, 1, 120, -80, NONE, 4600),
    picture_copy(7, 1, -470, 50, NONE, 4700),
};
// The type 2 row from x -16 closes the west; room 19 opens only east.
static constexpr CollisionRect room19_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 5},
    {-200, -16, -200, 700, 2},
};
// A dead end back to room 17.
static constexpr RoomExit room19_exits[] = {east(17)};

// Same cover positions as room 17, plus slot 7 at x 490.
static constexpr RoomPicture room23_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, 0, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 300, 180, UD, 4300),
    picture_copy(4, 1, -300, -150, NONE, 4400),
    picture_copy(5, 4, 290, -100, BOTH, 4500),
    picture_copy(6, 1, -280, -80, NONE, 4600),
    picture_copy(7, 1, 490, 100, NONE, 4700),
};
// Pictures 6 and 7 are listed singly, interleaved with monsters 1 and 2.
static constexpr DrawSpan room23_list[] = {cell(HERO), {0, 5}, cell(M1), cell(6), cell(M2), cell(7)};
// The type 4 row from x 540 closes the east side.
static constexpr CollisionRect room23_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {540, 700, -200, 700, 4},
};
// North lands at 430 in room 22; west leads on to room 24.
static constexpr RoomExit room23_exits[] = {north(22, 430.0f), west(24)};

// ---------------------------------------------------------------------------
// Rooms 9, 10, 11, 13, 21 and 24: map2 mirrored.

static constexpr RoomPicture room9_pictures[] = {
    picture_load(0, map2, 0, 0, UD, BACK),
    picture_load(1, cover_h, -50, -140, NONE, 4000),
    picture_copy(2, 1, -300, 200, UD, 4100),
    picture_copy(3, 1, 350, 230, UD, 4200),
    picture_copy(4, 1, -300, -100, NONE, 4300),
    picture_copy(5, 4, 300, -100, BOTH, 4400),
};
// Two monster cells, for slots 1 and 2.
static constexpr DrawSpan room9_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2)};
// Map2 mirrored puts the type 6 and 7 rows from y 246 down, with a type 5 top at y_max 22.
static constexpr CollisionRect room9_walls[] = {
    {-200, 157.5f, 246, 700, 6},
    {430, 700.5f, 246, 700, 7},
    {-200, 700, -200, 22, 5},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
};
// South lands at y -20 in room 11, whose north exit returns here.
static constexpr RoomExit room9_exits[] = {east(7), west(10), south(11, -20.0f)};

// Adds slot 6, a copy of slot 4, low on the screen at y 300.
static constexpr RoomPicture room10_pictures[] = {
    picture_load(0, map2, 0, 0, UD, BACK),
    picture_load(1, cover_h, -50, -140, NONE, 4000),
    picture_copy(2, 1, -300, 200, UD, 4100),
    picture_copy(3, 1, 350, 230, UD, 4200),
    picture_copy(4, 1, -300, -100, NONE, 4300),
    picture_copy(5, 4, 300, -100, BOTH, 4400),
    picture_copy(6, 4, 150, 300, UD, 4500),
};
// Picture 6 follows both monsters as its own cell.
static constexpr DrawSpan room10_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2), cell(6)};
// A sixth row of type 3 from y 380 closes the bottom.
static constexpr CollisionRect room10_walls[] = {
    {-200, 157.5f, 246, 700, 6},
    {430, 700.5f, 246, 700, 7},
    {-200, 700, -200, 22, 5},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, 380, 700, 3},
};
// Room 10 links room 9 in the east with room 21 in the west.
static constexpr RoomExit room10_exits[] = {east(9), west(21)};

// Slot 1 is moved to the bottom at y 340 with UD, and slot 3 up to y 200.
static constexpr RoomPicture room11_pictures[] = {
    picture_load(0, map2, 0, 0, UD, BACK),
    picture_load(1, cover_h, -50, 340, UD, 4000),
    picture_copy(2, 1, -300, 200, UD, 4100),
    picture_copy(3, 1, 350, 200, UD, 4200),
    picture_copy(4, 1, -300, -100, NONE, 4300),
    picture_copy(5, 4, 300, -100, BOTH, 4400),
};
// Three monster cells, for all three slots.
static constexpr DrawSpan room11_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2), cell(M3)};
// Both the crossing side rows from 174 and map2's from 246 are present, with a type 3 bottom from
// y 412.
static constexpr CollisionRect room11_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 412, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 157.5f, 246, 700, 6},
    {430, 700.5f, 246, 700, 7},
};
// West to room 15 uses the -15 limit; north leads back to room 9.
static constexpr RoomExit room11_exits[] = {east(12), west(15, -15.0f), north(9)};

// Slot 7 is a UD cover at the far east edge, x 560.
static constexpr RoomPicture room13_pictures[] = {
    picture_load(0, map2, 0, 0, UD, BACK),
    picture_load(1, cover_h, 320, 320, UD, 4100),
    picture_copy(2, 1, -300, 200, UD, 4200),
    picture_copy(3, 1, 400, 180, UD, 4300),
    picture_copy(4, 1, -300, -100, NONE, 4400),
    picture_copy(5, 4, 300, -120, BOTH, 4500),
    picture_copy(6, 1, 120, -80, NONE, 4600),
    picture_copy(7, 1, 560, -40, UD, 4700),
};
// The 6 to 7 span follows monster 1.
static constexpr DrawSpan room13_list[] = {cell(HERO), {0, 5}, cell(M1), {6, 7}};
// Ten rows: side walls at three depths, 174, 244 and 388, narrowing the south opening. A type 4
// row from x 580 closes the east.
static constexpr CollisionRect room13_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {580, 700, -200, 700, 4},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 5},
    {-200, 163, 244, 700, 6},
    {443, 700, 244, 700, 7},
    {-200, 232, 388, 700, 6},
    {367, 700, 388, 700, 7},
};
// Room 13 runs from room 12 in the west to room 16 in the south.
static constexpr RoomExit room13_exits[] = {west(12), south(16)};

// Rooms 21 and 24.
static constexpr RoomPicture room21_pictures[] = {
    picture_load(0, map2, 0, 0, UD, BACK),
    picture_load(1, cover_h, -50, -140, NONE, 4000),
    picture_copy(2, 1, -300, 200, UD, 4100),
    picture_copy(3, 1, 350, 230, UD, 4200),
    picture_copy(4, 1, -300, -100, NONE, 4300),
    picture_copy(5, 4, 300, -100, BOTH, 4400),
    picture_copy(6, 4, -320, 0, NONE, 4500),
};
// Room 24 reuses this list, so both draw picture 6 after the monsters.
static constexpr DrawSpan room21_list[] = {cell(HERO), {0, 5}, cell(M1), cell(M2), cell(6)};
// Type 6 and 7 rows from y 392 narrow the south opening, and the type 2 row closes the west.
static constexpr CollisionRect room21_walls[] = {
    {-200, 157.5f, 246, 700, 6},
    {430, 700.5f, 246, 700, 7},
    {-200, 700, -200, 22, 5},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 70, -200, 700, 2},
    {-200, 228, 392, 700, 6},
    {368, 700.5f, 392, 700, 7},
};
// Room 21 is reached from room 10 in the east and leads south to room 22.
static constexpr RoomExit room21_exits[] = {east(10), south(22)};
// Room 24 takes room 21's pictures, list and walls, and has only these exits.
static constexpr RoomExit room24_exits[] = {east(23), south(25)};

// ---------------------------------------------------------------------------
// Room 20: the purple trees and the plant bed.

static constexpr RoomPicture room20_pictures[] = {
    picture_load(0, map5, 0, 0, UD, BACK),
    picture_load(1, cover_h, -350, -50, NONE, 4000),
    picture_load(2, cover_hi, -400, 170, UD, 4000),
    picture_copy(3, 1, 350, -50, NONE, 4000),
    picture_copy(4, 1, 450, 140, UD, 4000),
    picture_load(5, purple_tree, 70, 30, NONE, 205),
    picture_copy(6, 5, 270, 30, NONE, 205),
    picture_copy(45, 2, 50, -170, NONE, 4100),
    picture_copy(46, 2, 30, 300, UD, 4200),
    picture_copy(47, 2, 150, 300, UD, 4300),
    picture_copy(48, 2, 430, 50, NONE, 4400),
};
// The second of the two plant beds.
static constexpr PlantBed room20_bed = {102.0f, 245.0f};
// The span runs to 48 to take in the covers copied into slots 45 to 48, which lie above the trees
// in slots 5 and 6.
static constexpr DrawSpan room20_list[] = {cell(HERO), {0, 48}};
// Eleven rows: the crossing rows, the top, west and east closures, the two type 1 trunk boxes at y
// 192 to 230, and a type 8 row at the west.
static constexpr CollisionRect room20_walls[] = {
    {-200, 157.5f, -200, 22, 8},
    {430, 700.5f, -200, 22, 9},
    {-200, 700, 244, 700, 3},
    {-200, 43, 174, 700, 6},
    {543, 700, 174, 700, 7},
    {-200, 700, -200, -10, 5},
    {-200, -16, -200, 700, 2},       // behind the west exit, which is tested first
    {545, 700, -200, 700, 4},
    {140, 257, 192, 230, 1},         // the purple trees' trunks
    {328, 463, 192, 230, 1},
    {-100, 50, -200, 124, 8},
};
// The only way out is back west to room 18, using the -15 limit. The type 2 wall at -16 lies just
// past it.
static constexpr RoomExit room20_exits[] = {west(18, -15.0f)};

// ---------------------------------------------------------------------------

static constexpr ForestRoom forest_rooms[] = {
    {1, LAYOUT_LISTED, room1_pictures, nullptr, room1_list, green_walls, 8, 8, room1_exits},
    {2, LAYOUT_LISTED, room2_pictures, &room2_bed, room2_list, room2_walls, 9, 9, room2_exits},
    {3, LAYOUT_LISTED, room3_pictures, nullptr, room3_list, room3_walls, 7, 7, room3_exits},
    {4, LAYOUT_LISTED, room3_pictures, nullptr, room3_list, room3_walls, 7, 7, room4_exits},
    {5, LAYOUT_SPRING, room5_pictures, nullptr, {}, room5_walls, 5, 5, room5_exits},
    {6, LAYOUT_LISTED, room6_pictures, nullptr, room6_list, room6_walls, 8, 8, room6_exits},
    {7, LAYOUT_LISTED, room7_pictures, nullptr, room7_list, crossing_walls, 5, 5, room7_exits},
    {8, LAYOUT_LISTED, room8_pictures, nullptr, room8_list, room8_walls, 7, 7, room8_exits},
    {9, LAYOUT_LISTED, room9_pictures, nullptr, room9_list, room9_walls, 5, 5, room9_exits},
    {10, LAYOUT_LISTED, room10_pictures, nullptr, room10_list, room10_walls, 8, 10, room10_exits},
    {11, LAYOUT_LISTED, room11_pictures, nullptr, room11_list, room11_walls, 7, 7, room11_exits},
    {12, LAYOUT_LISTED, room12_pictures, nullptr, room12_list, room12_walls, 6, 6, room12_exits},
    {13, LAYOUT_LISTED, room13_pictures, nullptr, room13_list, room13_walls, 10, 10, room13_exits},
    {15, LAYOUT_LISTED, room15_pictures, nullptr, room15_list, room15_walls, 7, 7, room15_exits},
    {16, LAYOUT_LISTED, green_pictures, nullptr, green_list, green_walls, 8, 8, room16_exits},
    {17, LAYOUT_LISTED, room17_pictures, nullptr, room17_list, room17_walls, 6, 6, room17_exits},
    {18, LAYOUT_LISTED, room18_pictures, nullptr, room18_list, room18_walls, 7, 7, room18_exits},
    {19, LAYOUT_LISTED, room19_pictures, nullptr, room18_list, room19_walls, 7, 7, room19_exits},
    {20, LAYOUT_LISTED, room20_pictures, &room20_bed, room20_list, room20_walls, 15, 15, room20_exits},
    {21, LAYOUT_LISTED, room21_pictures, nullptr, room21_list, room21_walls, 8, 10, room21_exits},
    {22, LAYOUT_LISTED, green_pictures, nullptr, green_list, green_walls, 8, 8, room22_exits},
    {23, LAYOUT_LISTED, room23_pictures, nullptr, room23_list, room23_walls, 6, 6, room23_exits},
    {24, LAYOUT_LISTED, room21_pictures, nullptr, room21_list, room21_walls, 8, 10, room24_exits},
    {25, LAYOUT_LISTED, room25_pictures, nullptr, room25_list, room25_walls, 10, 20, room25_exits},
};

// Walks forest_rooms in order and returns the first row whose number matches. A number with no
// row, such as 0 or 14, gets null.
const ForestRoom* forest_room_find(int32_t number)
{
    // The table holds 24 rows, so a scan is cheap; the rows are in ascending order, but the scan
    // does not depend on that.
    for (const ForestRoom& room : forest_rooms)
        if (room.number == number)
            return &room;
    // The null result lets a caller tell when a number is not one of this table's rooms.
    return nullptr;
}
