/*
 * Holds the north forest's room data as constant tables. Each ForestRoom row names a background
 * kind and its pictures, a tree layout and extra trees, props, decor rows, walls, a letter string,
 * optional rocks and a final number. battle_views lists the tree slots a battle draws beneath the
 * fighters and the ones it hides, room4_walls gives room 4 three wall sets, and forest_exits lists
 * each room's edge exits. The lookups search by room number and give null, or false, for a room
 * with no row.
 */
#include "scenes/north_forest/forest_catalogue.h"

#include <iterator>

namespace {

// L, S and N stand for PLACE_LARGE, PLACE_SMALL and PLACE_NONE, to keep the tree tables narrow.
constexpr uint8_t L = PLACE_LARGE;
constexpr uint8_t S = PLACE_SMALL;
constexpr uint8_t N = PLACE_NONE;

// The array is taken by reference so n is its element count; e.g. ring_135 gives a TreeList of 15.
template <int n>
constexpr TreeList trees_of(const TreePlace (&places)[n])
{
    return TreeList{places, n};
}

// A null list with count 0, for rooms that add no extra trees.
constexpr TreeList no_trees = {nullptr, 0};

// River pictures.
#define FOREST_MAPS "./Maps/NorthGreenForest/"
// Most river backgrounds list four pictures; river_crossing below lists eleven (four flow, three
// change, four bridge).
constexpr const char* river_entrance[] = {
    FOREST_MAPS "forest_river1.bmp", FOREST_MAPS "forest_river2.bmp",
    FOREST_MAPS "forest_river3.bmp", FOREST_MAPS "forest_river4.bmp"};
constexpr const char* river_straight[] = {
    FOREST_MAPS "forest_river_straight1.bmp", FOREST_MAPS "forest_river_straight2.bmp",
    FOREST_MAPS "forest_river_straight3.bmp", FOREST_MAPS "forest_river_straight4.bmp"};
constexpr const char* river_1a[] = {
    FOREST_MAPS "forest_river1a.bmp", FOREST_MAPS "forest_river2a.bmp",
    FOREST_MAPS "forest_river3a.bmp", FOREST_MAPS "forest_river4a.bmp"};
constexpr const char* river_down[] = {
    FOREST_MAPS "river_down1.bmp", FOREST_MAPS "river_down2.bmp",
    FOREST_MAPS "river_down3.bmp", FOREST_MAPS "river_down4.bmp"};
constexpr const char* river_flow[] = {
    FOREST_MAPS "river_flow1.bmp", FOREST_MAPS "river_flow2.bmp",
    FOREST_MAPS "river_flow3.bmp", FOREST_MAPS "river_flow4.bmp"};
// Room 13: the flowing river, its change and the bridge.
constexpr const char* river_crossing[] = {
    FOREST_MAPS "river_flow1.bmp", FOREST_MAPS "river_flow2.bmp",
    FOREST_MAPS "river_flow3.bmp", FOREST_MAPS "river_flow4.bmp",
    FOREST_MAPS "river_flow_change1.bmp", FOREST_MAPS "river_flow_change2.bmp",
    FOREST_MAPS "river_flow_change3.bmp",
    FOREST_MAPS "river_flow_bridge1.bmp", FOREST_MAPS "river_flow_bridge2.bmp",
    FOREST_MAPS "river_flow_bridge3.bmp", FOREST_MAPS "river_flow_bridge4.bmp"};
#undef FOREST_MAPS

// Trees, in slot order. The slots a battle draws beneath the fighters are the
// trees at the back of the room: the top row, and in the ring layouts slot 3
// is the first tree of the bottom row.
constexpr TreePlace ring_135[] = {
    {L, -100, -135}, {L, 0, -135}, {L, 100, -135}, {L, -100, 300}, {L, 200, -135}, {L, 300, -135},
    {L, 400, -135},  {L, 500, -135}, {L, 0, 300},  {L, 100, 300},  {L, 200, 300},  {L, 200, 300},
    {L, 300, 300},   {L, 400, 300},  {L, 500, 300},
};
// The same fifteen places as ring_135 with the top row at y -175 instead of -135.
constexpr TreePlace ring_175[] = {
    {L, -100, -175}, {L, 0, -175}, {L, 100, -175}, {L, -100, 300}, {L, 200, -175}, {L, 300, -175},
    {L, 400, -175},  {L, 500, -175}, {L, 0, 300},  {L, 100, 300},  {L, 200, 300},  {L, 200, 300},
    {L, 300, 300},   {L, 400, 300},  {L, 500, 300},
};
// Slots 3 and 7, the two large trees at y -230, are the ones back_river and hidden_river name.
constexpr TreePlace river_layout[] = {
    {L, -100, 300}, {L, 10, 300}, {L, 230, 300}, {L, 0, -230},
    {L, 330, 300},  {S, 130, 300}, {S, 430, 300}, {L, 400, -230},
};
// Differs from river_layout only in the x of those two back trees, 80 and 260.
constexpr TreePlace river_layout_13[] = {
    {L, -100, 300}, {L, 10, 300}, {L, 230, 300}, {L, 80, -230},
    {L, 330, 300},  {S, 130, 300}, {S, 430, 300}, {L, 260, -230},
};
constexpr TreePlace west_bank[] = {
    {S, -130, -135}, {S, -100, 0}, {L, 400, -135}, {L, 500, -135},
    {L, -100, 150},  {L, -100, 300}, {L, 430, 300}, {L, 430, 320},
};
// Differs from west_bank only in slots 2 and 3, moved to (300, -220) and (400, -220).
constexpr TreePlace west_bank_10[] = {
    {S, -130, -135}, {S, -100, 0}, {L, 300, -220}, {L, 400, -220},
    {L, -100, 150},  {L, -100, 300}, {L, 430, 300}, {L, 430, 320},
};
constexpr TreePlace crossroads[] = {
    {L, -100, -135}, {L, 430, -135}, {L, -100, 150}, {L, 430, 200},
    {L, -100, 300},  {L, 430, 320},  {S, 0, -120},   {S, 430, 105},
};
// Seventeen places; back_4 names slots 11 to 16, the top-row trees from x 0 to 500, while slot 10
// at x -100 is not among them.
constexpr TreePlace room4_trees[] = {
    {L, -100, 300},  {L, 0, 300},    {L, 100, 300},  {L, 200, 300},  {L, 300, 300},  {L, 400, 300},
    {S, 500, 300},   {L, 300, 150},  {L, 400, 150},  {S, 470, 160},  {L, -100, -135}, {L, 0, -135},
    {L, 100, -135},  {L, 200, -135}, {L, 300, -135}, {L, 400, -135}, {L, 500, -135},
};
// Trees a room adds on top of its base layout; e.g. room 16 adds a column of four at x 450.
constexpr TreePlace extra_5[] = {{L, 430, 20}};
constexpr TreePlace extra_16[] = {{L, 450, 0}, {L, 450, 100}, {L, 450, 200}, {L, 450, 300}};
constexpr TreePlace extra_18[] = {{L, 500, 0}, {L, 500, 100}, {L, 500, 200}, {L, 500, 300}};
constexpr TreePlace extra_19[] = {{L, 0, 300}, {L, 100, 300}, {L, 220, 300}, {L, 330, 300}};
constexpr TreePlace extra_21[] = {{L, -150, 0}, {L, -150, 100}, {L, -150, 200}, {L, -150, 300}};
constexpr TreePlace extra_23[] = {{L, 350, 0}, {L, 100, 8}};

constexpr TreePlace room1_trees[] = {
    {L, 435, -220}, {L, 435, -120}, {L, 0, -50},    {L, 435, 120}, {L, 0, 150},
    {L, 435, 220},  {L, -100, 250}, {L, 0, 250},    {L, 100, 250}, {L, 435, 320},
    {S, -50, -150}, {S, 435, 20},   {S, 100, 150},  {S, -100, 155},
};
constexpr TreePlace room8_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, 200, -175}, {L, 300, -175},
    {L, 400, -175},  {L, 500, -175}, {L, -100, 50}, {L, -100, 100}, {L, -100, 200},
    {L, -100, 300},  {L, 0, 300},   {L, 100, 300},  {L, 400, 300},  {L, 500, 300},
};
constexpr TreePlace extra_25[] = {{L, 500, 0}, {L, 500, 100}};
constexpr TreePlace extra_36[] = {{L, -100, -30}, {L, 450, -30}, {L, -100, 180}, {L, 450, 180}, {L, 450, 100}};
constexpr TreePlace room26_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, -100, 100}, {L, -100, 180},
    {L, 400, -175},  {L, 500, -175}, {L, -100, -50}, {L, 450, 200},  {L, -100, 300},
    {L, 450, -30},   {L, 0, 300},   {L, 100, 300},  {L, 400, 300},  {L, 500, 300},
};
constexpr TreePlace room27_trees[] = {
    {L, -100, -125}, {L, 0, -125},   {L, 100, -125}, {L, -100, 180}, {L, 450, 200}, {L, 400, -175},
    {S, 500, -175},  {L, 450, -30},  {L, -100, 300}, {L, 0, 300},    {S, -100, 105}, {L, 100, 300},
    {L, 400, 300},   {L, 500, 300},  {S, 200, 300},  {S, 300, 300},
};
constexpr TreePlace room28_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, -100, 300}, {L, 200, -175},
    {L, 300, -175},  {L, 400, -175}, {L, 500, -175}, {L, 0, 300},   {L, 120, 300},
    {L, 240, 300},   {L, -100, -30}, {L, -100, 200}, {L, 350, 300}, {L, 450, 300},
};
constexpr TreePlace room29_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, -100, 300}, {L, 200, -175},
    {L, 300, -175},  {L, 400, -175}, {L, 500, -175}, {L, 0, 300},   {L, 120, 300},
    {L, 240, 300},   {L, 350, 300},  {L, 450, 300},  {L, 450, -125}, {L, 450, -30},
    {L, 450, 100},   {L, 450, 200},  {N, 0, 0},      {N, 0, 0},
};
constexpr TreePlace room31_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, -100, 300}, {L, 200, -175},
    {L, 300, -175},  {L, 400, -175}, {L, 500, -175}, {L, 0, 300},   {L, 120, 300},
    {L, 240, 300},   {L, 450, -30},  {L, 450, 200},  {L, 350, 300}, {L, 450, 300},
};
constexpr TreePlace room32_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, 100, -175}, {L, -100, 300}, {L, 200, -175},
    {L, 300, -175},  {L, 400, -175}, {L, 500, -175}, {L, 0, 300},   {L, 120, 300},
    {L, 240, 300},   {L, -100, -125}, {L, 350, 300}, {L, 450, 300}, {L, 450, 80},
    {L, 450, -125},  {L, 450, 170},  {L, -100, 100}, {L, -100, 200},
};
constexpr TreePlace room33_trees[] = {
    {L, -100, -175}, {L, 0, -175},  {L, -100, 300}, {L, 0, 300},   {L, 100, -175}, {L, 400, -175},
    {L, 500, -175},  {L, -100, -30}, {L, 120, 300}, {L, 240, 300}, {L, 350, 300},  {L, 450, -30},
    {L, 450, 300},   {L, 510, 80},   {L, 450, 180}, {L, -100, 200},
};
constexpr TreePlace room35_trees[] = {
    {L, -100, -175}, {L, 0, -175},   {L, 100, -175}, {L, 200, -175}, {L, 300, -175},
    {L, 400, -175},  {L, 500, -175}, {L, -100, -30}, {L, 450, -30},  {L, -100, 180},
    {L, 450, 180},   {L, -100, 250}, {L, 450, 250},  {L, 450, 100},  {L, -100, 120},
    {L, 0, 300},     {L, 100, 300},  {L, 400, 300},  {L, 500, 300},
};

constexpr PropPlace room1_props[] = {{14, 30, 150, 150}};
// Their first numbers, 19 to 22, are also the last four entries of back_29 and hidden_29.
constexpr PropPlace room29_props[] = {
    {19, 540, 50, 20}, {20, 540, 100, 70}, {21, 540, 150, 120}, {22, 540, 200, 170}};

// Decor rows.
constexpr float R1 = 0.01f;
constexpr float R2 = 0.02f;

// with_template defaults to true; only rooms 23 and 25 pass false.
template <int n>
constexpr DecorLayout decor_of(const DecorRow (&rows)[n], bool with_template = true)
{
    return DecorLayout{rows, n, with_template};
}

constexpr DecorRow standard_decor[] = {{6, 20, 120, R1}, {5, 10, 135, R2}, {5, 505, 250, R1}, {5, 500, 265, R1}};
constexpr DecorRow decor_low[] = {{6, 20, 320, R1}, {5, 10, 335, R2}, {5, 505, 250, R1}, {5, 500, 265, R1}};
constexpr DecorRow decor_19[] = {{6, 320, 320, R1}, {5, 330, 335, R2}, {5, 105, 250, R1}, {5, 100, 265, R1}};
constexpr DecorRow decor_5[] = {{6, 20, 120, R1}, {5, 10, 135, R2}, {5, 105, 250, R1}, {5, 100, 265, R1}};
constexpr DecorRow decor_4[] = {{6, 20, 120, R1}, {5, 10, 135, R2}, {5, 105, 150, R1}, {5, 100, 165, R2}};
constexpr DecorRow decor_2[] = {{6, 170, 115, R1}, {5, 165, 100, R2}, {5, 205, 270, R1}, {5, 215, 285, R1}};
constexpr DecorRow decor_9[] = {{6, 250, 80, R1}, {5, 265, 95, R2}, {5, 205, 370, R1}, {5, 215, 385, R1}};
constexpr DecorRow decor_10[] = {{6, 320, 165, R1}, {5, 325, 160, R2}, {5, 325, 175, R1}, {5, 320, 190, R1}};
constexpr DecorRow decor_11[] = {{6, 50, 165, R1}, {5, 60, 160, R2}, {5, 50, 175, R1}, {5, 60, 190, R1}};
constexpr DecorRow decor_12[] = {{6, 30, 165, R1}, {5, 40, 160, R2}, {5, 30, 175, R1}, {5, 40, 190, R1}};
constexpr DecorRow decor_14[] = {{6, 230, 265, R1}, {5, 240, 260, R2}, {5, 230, 275, R1}, {5, 240, 290, R1}};
constexpr DecorRow decor_1[] = {
    {6, 345, 115, R1}, {5, 350, 100, R2}, {5, 345, 130, R1}, {5, 350, 145, R1},
    {5, 345, 160, R1}, {5, 350, 175, R1}, {5, 345, 190, R1}, {5, 350, 205, R1},
};
constexpr DecorRow decor_23[] = {
    {25, 40, 119.99f, R1}, {27, 25, 135, R1}, {21, 25, 150, R1},
    {27, 27, 175, R1},     {20, 35, 200, R1}, {20, 40, 215, R1},
};
constexpr DecorRow decor_25[] = {
    {15, 140, 119.99f, R1}, {15, 125, 135, R1}, {16, 125, 150, R1}, {16, 127, 165, R1},
    {16, 135, 180, R1},     {5, 140, 195, R1},  {15, 140, 200, R1}, {17, 130, 215, R1},
    {15, 130, 230, R1},     {15, 130, 245, R1}, {10, 130, 260, R1},
};
constexpr DecorRow decor_35[] = {{6, 220, 120, R1}, {5, 220, 135, R2}, {5, 225, 250, R1}, {5, 220, 265, R1}};
constexpr DecorRow decor_36[] = {{6, 220, 120, R1}, {5, 210, 135, R2}, {5, 205, 250, R1}, {5, 200, 265, R1}};

// The layout shared by rooms 3, 8, 17, 20, 22, 24 and 26 to 34.
constexpr DecorLayout standard = decor_of(standard_decor);

// Walls: x range, y range, type. Rooms 1, 24, 26 and 28 to 36 keep the types
// their catalogue names, with boxes that leave every exit open where the
// neighbouring room's walls let the hero through.
constexpr CollisionRect walls_1[] = {{-200, 254, -300, 700, 2}, {505, 700, -300, 700, 1}};
constexpr CollisionRect walls_2[] = {
    {0, 0, 0, 0, 0}, {50, 175, -200, 700, 2}, {50, 254, 366, 700, 1}, {485, 700, -300, 63, 1},
    {505, 700, 400, 700, 1}};
// Shared by rooms 3, 17 and 20: a band along the top up to y 63 and one along the bottom from
// 442.5, open at both sides.
constexpr CollisionRect walls_3[] = {{-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 63, 1}};
constexpr CollisionRect walls_5[] = {
    {-100, 60, 292.5f, 340, 1}, {-100, 60, 442.5f, 490, 1}, {-300, 172, -300, 63, 1},
    {505, 700, -300, 700, 1},   {505, 700, -230, 700, 1}};
constexpr CollisionRect walls_8[] = {
    {-200, 270, 442.5f, 700, 1}, {-200, 700, -300, 24, 1}, {-100, 72, 182, 700, 6}, {490, 700, 442.5f, 700, 1}};
constexpr CollisionRect walls_9[] = {
    {485, 700, -300, 63, 1}, {505, 700, 400, 700, 1}, {50, 190, -100, 700, 2}, {0, 0, 0, 0, 0}};
constexpr CollisionRect walls_10[] = {{50, 190, -300, 0, 2}, {505, 700, 0, 90, 5}, {505, 700, 400, 700, 1}};
// Shared by rooms 11, 12 and 14: a band from y 0 to 90 and one from 400 to 800.
constexpr CollisionRect walls_river[] = {{-100, 700, 0, 90, 1}, {-100, 700, 400, 800, 1}};
// The same two bands as walls_river, followed by two all-zero rows.
constexpr CollisionRect walls_13[] = {
    {-100, 700, 0, 90, 1}, {-100, 700, 400, 800, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
// Each of the last three boxes sits 25 left of and 40 above one rock point of rocks_16: 324 + 25 =
// 349 and 97 + 40 = 137, and likewise for 509, 137 and 427, 233.
constexpr CollisionRect walls_16[] = {
    {-100, 700, 0, 90, 5}, {-100, 700, 400, 800, 3}, {545, 700, -100, 800, 4},
    {324, 380, 97, 128, 1}, {484, 540, 97, 128, 1},  {402, 458, 193, 224, 1}};
constexpr CollisionRect walls_18[] = {
    {-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 63, 1}, {582, 700, 700, -100, 4}};
constexpr CollisionRect walls_19[] = {
    {-200, 700, 440, 700, 3}, {-100, 60, 200, 700, 6}, {-300, 172, -300, 63, 1},
    {505, 700, -300, 63, 1},  {505, 700, 200, 700, 7}};
constexpr CollisionRect walls_21[] = {
    {-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 63, 1}, {-200, 14, -100, 700, 2}};
constexpr CollisionRect walls_22[] = {{-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 22, 1}};
constexpr CollisionRect walls_23[] = {
    {-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 22, 1}, {190, 265, 164, 196, 1}, {436, 511, 152, 188, 1}};
// The same offsets hold for rocks_25: boxes at x 204, 364, 282 and rocks at 229, 389, 307.
constexpr CollisionRect walls_25[] = {
    {-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 22, 1}, {581, 700, -200, 700, 4},
    {204, 260, 97, 128, 1},      {364, 420, 97, 128, 1},   {282, 338, 193, 224, 1}};
constexpr CollisionRect walls_26[] = {
    {-200, 270, -200, 60, 8}, {-200, 14, -100, 700, 2}, {-200, 270, 440, 700, 6}, {490, 700, -200, 15, 9},
    {540, 700, -200, 160, 9}, {540, 700, 308, 700, 7},  {490, 700, 440, 700, 7}};
constexpr CollisionRect walls_27[] = {
    {-200, 270, -200, 60, 8}, {0, 0, 0, 0, 0},         {-100, 60, 200, 700, 6}, {490, 700, -200, 15, 9},
    {540, 700, -200, 160, 9}, {540, 700, 308, 700, 7}, {-200, 700, 440, 700, 7}};
constexpr CollisionRect walls_28[] = {
    {-200, 700, 442.5f, 700, 1}, {-200, 700, -300, 22, 1}, {-200, 60, -200, 160, 8}, {-100, 60, 308, 700, 6}};
constexpr CollisionRect walls_29[] = {
    {-200, 700, 442.5f, 700, 3}, {-200, 700, -300, 22, 5}, {480, 700, -200, 60, 9}, {581, 700, -200, 700, 4}};
constexpr CollisionRect walls_31[] = {
    {-200, 700, 442.5f, 700, 3}, {-200, 700, -300, 22, 5}, {540, 700, -200, 160, 9}, {540, 700, 308, 700, 7}};
constexpr CollisionRect walls_32[] = {
    {-200, 700, 442.5f, 700, 3}, {-200, 700, -300, 22, 1}, {-200, 60, -200, 63, 8},
    {-100, 60, 200, 700, 6},     {540, 700, -200, 160, 9}, {540, 700, 308, 700, 7}};
constexpr CollisionRect walls_33[] = {
    {-200, 700, 442.5f, 700, 3}, {-200, 270, -300, 22, 1}, {-200, 60, -200, 160, 8}, {-100, 60, 308, 700, 6},
    {490, 700, -300, 22, 1},     {540, 700, -200, 160, 9}, {540, 700, 308, 700, 7}};
constexpr CollisionRect walls_34[] = {
    {-200, 700, 442.5f, 700, 3}, {-200, 700, -300, 22, 1}, {-200, 60, -200, 160, 8},
    {-100, 60, 308, 700, 6},     {540, 700, -200, 60, 9},  {540, 700, 200, 700, 7}};
constexpr CollisionRect walls_35[] = {
    {-200, 60, -100, 700, 2}, {-200, 700, -300, 22, 5}, {581, 700, -100, 700, 4},
    {-200, 270, 440, 700, 6}, {490, 700, 440, 700, 7}};
// The last three boxes match walls_16's, as rocks_36 matches rocks_16's points.
constexpr CollisionRect walls_36[] = {
    {-200, 60, -200, 160, 8}, {-200, 700, -300, 22, 5}, {581, 700, -100, 700, 4}, {-200, 700, 442.5f, 700, 3},
    {-100, 60, 308, 700, 6},  {324, 380, 97, 128, 1},   {484, 540, 97, 128, 1},   {402, 458, 193, 224, 1}};

constexpr RockSet rocks_16 = {2, {349, 509, 427}, {137, 137, 233}};
constexpr RockSet rocks_25 = {1, {229, 389, 307}, {137, 137, 233}};
// rocks_16 and rocks_36 have the same points and differ only in their first number.
constexpr RockSet rocks_36 = {3, {349, 509, 427}, {137, 137, 233}};

// WALLS and PROPS pass a table together with its std::size, so a row's count always matches its
// table.
#define WALLS(table) table, int(std::size(table))
#define PROPS(table) table, int(std::size(table))
constexpr BackgroundKind FOREST = BACKGROUND_FOREST;
constexpr BackgroundKind RIVER = BACKGROUND_RIVER;

// Rows are found by room number, not by index: rooms 6, 7 and 15 have none, so forest_room_row
// gives null for them. Room 4 has BACKGROUND_KEPT and no wall table but a count of 4, the length
// of each set in room4_walls. Rooms 30 and 34 reuse room 28's and room 32's trees, and rooms 3, 17
// and 20 share one set of walls.
constexpr ForestRoom rooms[] = {
    {1, RIVER, river_entrance, trees_of(room1_trees), no_trees, PROPS(room1_props), decor_of(decor_1),
     WALLS(walls_1), "PSWUX", nullptr, 0},
    {2, RIVER, river_straight, trees_of(west_bank), no_trees, nullptr, 0, decor_of(decor_2), WALLS(walls_2),
     "SWBUX", nullptr, 0},
    {3, FOREST, nullptr, trees_of(ring_135), no_trees, nullptr, 0, standard, WALLS(walls_3), "XSWU", nullptr, 1},
    {4, BACKGROUND_KEPT, nullptr, trees_of(room4_trees), no_trees, nullptr, 0, decor_of(decor_4), nullptr, 4,
     "XSWCu", nullptr, 1},
    {5, FOREST, nullptr, trees_of(crossroads), trees_of(extra_5), nullptr, 0, decor_of(decor_5), WALLS(walls_5),
     "SUWX", nullptr, 2},
    {8, FOREST, nullptr, trees_of(room8_trees), no_trees, nullptr, 0, standard, WALLS(walls_8), "SXUW", nullptr, 0},
    {9, RIVER, river_1a, trees_of(west_bank), no_trees, nullptr, 0, decor_of(decor_9), WALLS(walls_9), "SWUX",
     nullptr, 2},
    {10, RIVER, river_down, trees_of(west_bank_10), no_trees, nullptr, 0, decor_of(decor_10), WALLS(walls_10),
     "XSWU", nullptr, 0},
    {11, RIVER, river_flow, trees_of(river_layout), no_trees, nullptr, 0, decor_of(decor_11), WALLS(walls_river),
     "SWUX", nullptr, 2},
    {12, RIVER, river_flow, trees_of(river_layout), no_trees, nullptr, 0, decor_of(decor_12), WALLS(walls_river),
     "SWUX", nullptr, 3},
    {13, RIVER, river_crossing, trees_of(river_layout_13), no_trees, nullptr, 0, decor_of(decor_11),
     WALLS(walls_13), "SWUX", nullptr, 3},
    {14, RIVER, river_flow, trees_of(river_layout), no_trees, nullptr, 0, decor_of(decor_14), WALLS(walls_river),
     "FSWUX", nullptr, 0},
    {16, RIVER, river_flow, trees_of(river_layout), trees_of(extra_16), nullptr, 0, decor_of(decor_14),
     WALLS(walls_16), "XSWUY", &rocks_16, 0},
    {17, FOREST, nullptr, trees_of(ring_135), no_trees, nullptr, 0, standard, WALLS(walls_3), "XSWU", nullptr, 1},
    {18, FOREST, nullptr, trees_of(ring_135), trees_of(extra_18), nullptr, 0, decor_of(decor_low),
     WALLS(walls_18), "XSWU", nullptr, 1},
    {19, FOREST, nullptr, trees_of(crossroads), trees_of(extra_19), nullptr, 0, decor_of(decor_19),
     WALLS(walls_19), "SUWX", nullptr, 2},
    {20, FOREST, nullptr, trees_of(ring_135), no_trees, nullptr, 0, standard, WALLS(walls_3), "SUWX", nullptr, 1},
    {21, FOREST, nullptr, trees_of(ring_135), trees_of(extra_21), nullptr, 0, decor_of(decor_low),
     WALLS(walls_21), "SWUX", nullptr, 1},
    {22, FOREST, nullptr, trees_of(ring_175), no_trees, nullptr, 0, standard, WALLS(walls_22), "XSWU", nullptr, 2},
    {23, FOREST, nullptr, trees_of(ring_175), trees_of(extra_23), nullptr, 0, decor_of(decor_23, false),
     WALLS(walls_23), "SUWX", nullptr, 0},
    {24, FOREST, nullptr, trees_of(ring_175), no_trees, nullptr, 0, standard, WALLS(walls_22), "XSWU", nullptr, 2},
    {25, FOREST, nullptr, trees_of(ring_175), trees_of(extra_25), nullptr, 0, decor_of(decor_25, false),
     WALLS(walls_25), "SUWXY", &rocks_25, 0},
    {26, FOREST, nullptr, trees_of(room26_trees), no_trees, nullptr, 0, standard, WALLS(walls_26), "USWX",
     nullptr, 2},
    {27, FOREST, nullptr, trees_of(room27_trees), no_trees, nullptr, 0, standard, WALLS(walls_27), "USWX",
     nullptr, 2},
    {28, FOREST, nullptr, trees_of(room28_trees), no_trees, nullptr, 0, standard, WALLS(walls_28), "USWX",
     nullptr, 2},
    {29, FOREST, nullptr, trees_of(room29_trees), no_trees, PROPS(room29_props), standard, WALLS(walls_29),
     "USWPX", nullptr, 2},
    {30, FOREST, nullptr, trees_of(room28_trees), no_trees, nullptr, 0, standard, WALLS(walls_28), "USWX",
     nullptr, 2},
    {31, FOREST, nullptr, trees_of(room31_trees), no_trees, nullptr, 0, standard, WALLS(walls_31), "USWX",
     nullptr, 2},
    {32, FOREST, nullptr, trees_of(room32_trees), no_trees, nullptr, 0, standard, WALLS(walls_32), "USWX",
     nullptr, 2},
    {33, FOREST, nullptr, trees_of(room33_trees), no_trees, nullptr, 0, standard, WALLS(walls_33), "USWX",
     nullptr, 2},
    {34, FOREST, nullptr, trees_of(room32_trees), no_trees, nullptr, 0, standard, WALLS(walls_34), "USWX",
     nullptr, 2},
    {35, FOREST, nullptr, trees_of(room35_trees), no_trees, nullptr, 0, decor_of(decor_35), WALLS(walls_35),
     "USWX", nullptr, 0},
    {36, FOREST, nullptr, trees_of(ring_175), trees_of(extra_36), nullptr, 0, decor_of(decor_36),
     WALLS(walls_36), "USYWX", &rocks_36, 0},
};
#undef WALLS
#undef PROPS

// What battles draw beneath the fighters and leave out of the draw list.
constexpr int8_t back_seven[] = {5, 0, 1, 4, 2, 6, 7};
// In every pair the hidden list holds the back list's slots sorted in ascending order; room 4
// passes back_4 for both.
constexpr int8_t hidden_seven[] = {0, 1, 2, 4, 5, 6, 7};
// Rooms 26 and 27 have slot 10 where back_seven has slot 4.
constexpr int8_t back_26[] = {5, 0, 1, 10, 2, 6, 7};
constexpr int8_t hidden_26[] = {0, 1, 2, 5, 6, 7, 10};
// Rooms 30 and 31 add slot 11 to back_seven's seven.
constexpr int8_t back_30[] = {5, 0, 1, 4, 2, 6, 7, 11};
constexpr int8_t hidden_30[] = {0, 1, 2, 4, 5, 6, 7, 11};
// Rooms 32 and 34 add slots 11 and 15 to back_seven's seven.
constexpr int8_t back_32[] = {5, 0, 1, 4, 2, 6, 7, 11, 15};
constexpr int8_t hidden_32[] = {0, 1, 2, 4, 5, 6, 7, 11, 15};
// Slot 11 takes the place of back_seven's slot 2.
constexpr int8_t back_33[] = {5, 0, 1, 4, 11, 6, 7};
constexpr int8_t hidden_33[] = {0, 1, 4, 5, 6, 7, 11};
// Slots 19 to 22 lie past room 29's nineteen tree places, 0 to 18.
constexpr int8_t back_29[] = {5, 0, 1, 4, 2, 6, 7, 19, 20, 21, 22};
constexpr int8_t hidden_29[] = {0, 1, 2, 4, 5, 6, 7, 19, 20, 21, 22};
constexpr int8_t back_4[] = {11, 12, 13, 14, 15, 16};
// The river rooms' two back trees, slots 3 and 7 of river_layout and river_layout_13.
constexpr int8_t back_river[] = {7, 3};
constexpr int8_t hidden_river[] = {3, 7};

#define SLOTS(table) table, int(std::size(table))

// Twenty-three views; rooms 1, 2, 8, 10, 14, 16, 23, 25, 35 and 36 have none, so
// forest_battle_view gives null for them, and rooms 5, 9 and 19 give no slot lists.
constexpr BattleView battle_views[] = {
    {3, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {4, DECOR_LAST, true, false, SLOTS(back_4), SLOTS(back_4), true},
    {5, DECOR_FIRST, false, true, nullptr, 0, nullptr, 0, true},
    {9, DECOR_FIRST, false, true, nullptr, 0, nullptr, 0, true},
    {11, DECOR_LAST, false, false, SLOTS(back_river), SLOTS(hidden_river), true},
    {12, DECOR_LAST, false, false, SLOTS(back_river), SLOTS(hidden_river), true},
    {13, DECOR_LAST, false, false, SLOTS(back_river), SLOTS(hidden_river), true},
    {17, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {18, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {19, DECOR_FIRST, false, true, nullptr, 0, nullptr, 0, true},
    {20, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {21, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {22, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {24, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), false},
    {26, DECOR_FIRST, false, false, SLOTS(back_26), SLOTS(hidden_26), true},
    {27, DECOR_FIRST, false, false, SLOTS(back_26), SLOTS(hidden_26), true},
    {28, DECOR_FIRST, false, false, SLOTS(back_seven), SLOTS(hidden_seven), true},
    {29, DECOR_LAST, false, false, SLOTS(back_29), SLOTS(hidden_29), true},
    {30, DECOR_FIRST, false, false, SLOTS(back_30), SLOTS(hidden_30), true},
    {31, DECOR_FIRST, false, false, SLOTS(back_30), SLOTS(hidden_30), true},
    {32, DECOR_FIRST, false, false, SLOTS(back_32), SLOTS(hidden_32), true},
    {33, DECOR_FIRST, false, false, SLOTS(back_33), SLOTS(hidden_33), true},
    {34, DECOR_FIRST, false, false, SLOTS(back_32), SLOTS(hidden_32), true},
};
#undef SLOTS

} // namespace

// Three sets of four rows for room 4; the third set widens the first three rows of the first set
// to x 800, and all three share the last row.
const CollisionRect room4_walls[3][4] = {
    {{-100, 600, -100, 0, 1}, {-100, 600, 442.5f, 490, 3}, {400, 600, 292.5f, 600, 7}, {505, 700, -300, 63, 5}},
    {{400, 600, 292.5f, 340, 5}, {-100, 600, 442.5f, 490, 3}, {400, 450, 292.5f, 600, 2}, {505, 700, -300, 63, 5}},
    {{-100, 800, -100, 0, 1}, {-100, 800, 442.5f, 490, 3}, {400, 800, 292.5f, 600, 7}, {505, 700, -300, 63, 5}},
};

constexpr EdgeSide WEST = EDGE_WEST;
constexpr EdgeSide EAST = EDGE_EAST;
constexpr EdgeSide NORTH = EDGE_NORTH;
constexpr EdgeSide SOUTH = EDGE_SOUTH;
constexpr ArrivalAxis NONE = ARRIVE_NONE;
constexpr ArrivalAxis X = ARRIVE_X;
constexpr ArrivalAxis Y = ARRIVE_Y;

// Exit rows come in pairs that link two rooms both ways; e.g. room 10's east row names room 11
// with X and -10, and room 11's west row names room 10 with X and 605. Some targets have no
// catalogue row: room 8 leads west to 6, room 5 north to 7 and room 13 north to 15. Rows that stop
// early leave the remaining fields at their defaults.
const ExitRow forest_exits[] = {
    {1, NORTH, -50, 2, Y, 440, EXIT_PLAIN, 255, 504},
    {1, SOUTH, 450, 0, NONE, 0, EXIT_TO_VILLAGE},
    {2, EAST, 610, 3, NONE, 0, EXIT_PLAIN, 64, 442},
    {2, NORTH, -50, 9, Y, 440, EXIT_PLAIN, 191, 504},
    {2, SOUTH, 450, 1, NONE, 0, EXIT_PLAIN, 255, 504},
    {3, WEST, -50, 2, NONE, 0, EXIT_PLAIN, 64, 399},
    {3, EAST, 610, 4, NONE, 0, EXIT_PLAIN},
    {4, WEST, -50, 3, NONE, 0, EXIT_PLAIN, 64, 442},
    {4, EAST, 610, 5, NONE, 0, EXIT_PLAIN, 64, 442},
    {5, WEST, -50, 4, NONE, 0, EXIT_ROOM5_OPENINGS},
    {5, SOUTH, 450, 19, Y, -10, EXIT_PLAIN, 197, 504},
    {5, NORTH, -50, 7, NONE, 0, EXIT_PLAIN},
    {8, WEST, -20, 6, NONE, 0, EXIT_PLAIN},
    {8, EAST, 610, 22, X, -10, EXIT_PLAIN, 23, 442},
    {8, SOUTH, 450, 26, Y, -20, EXIT_PLAIN, 15},
    {9, EAST, 607, 17, X, -10, EXIT_PLAIN, 64, 442},
    {9, NORTH, -50, 10, Y, 440, EXIT_PLAIN, 191, 504},
    {9, SOUTH, 450, 2, Y, -40, EXIT_PLAIN, 176, 484},
    {10, SOUTH, 450, 9, Y, -40, EXIT_PLAIN, 191, 484},
    {10, EAST, 610, 11, X, -10, EXIT_PLAIN, 91, 399},
    {11, WEST, -20, 10, X, 605, EXIT_PLAIN, 91, 399},
    {11, EAST, 610, 12, X, -10, EXIT_PLAIN, 91, 399},
    {12, WEST, -20, 11, X, 605, EXIT_PLAIN, 91, 399},
    {12, EAST, 610, 13, X, -10, EXIT_PLAIN, 91, 399},
    {13, WEST, -20, 12, X, 605, EXIT_PLAIN, 91, 399},
    {13, EAST, 610, 14, X, -10, EXIT_PLAIN, 91, 399},
    {13, NORTH, -40, 15, Y, 445, EXIT_PLAIN},
    {14, WEST, -20, 13, X, 605, EXIT_PLAIN, 91, 399},
    {14, EAST, 610, 16, X, -10, EXIT_PLAIN, 91, 399},
    {16, WEST, -20, 14, X, 605, EXIT_PLAIN, 91, 399},
    {17, WEST, -40, 9, X, 605, EXIT_PLAIN, 64, 399},
    {17, EAST, 610, 18, X, -10, EXIT_PLAIN, 64, 442},
    {18, WEST, -50, 17, X, 605, EXIT_PLAIN, 64, 442},
    {19, NORTH, -40, 5, Y, 440, EXIT_PLAIN, -KEEP_ANY, 504},
    {19, EAST, 610, 32, X, -10, EXIT_PLAIN, 23, 442},
    {19, WEST, -40, 20, X, 605, EXIT_PLAIN, 64, 442},
    {20, WEST, -40, 21, X, 605, EXIT_PLAIN, 64, 442},
    {20, EAST, 610, 19, X, -10, EXIT_PLAIN, 64, 439},
    {21, EAST, 610, 20, X, -10, EXIT_PLAIN, 64, 442},
    {22, WEST, -40, 8, X, 605, EXIT_PLAIN, 25, 442},
    {22, EAST, 610, 23, X, -10, EXIT_PLAIN, 23, 442},
    {23, WEST, -20, 22, X, 607, EXIT_PLAIN, 23, 442},
    {23, EAST, 610, 24, X, -10, EXIT_PLAIN, 23, 442},
    {24, WEST, -40, 23, X, 605, EXIT_PLAIN, 23, 442},
    {24, EAST, 610, 25, X, -10, EXIT_PLAIN, 23, 442},
    {25, WEST, -20, 24, X, 607, EXIT_PLAIN, 23, 442},
    {26, NORTH, -40, 8, Y, 430, EXIT_PLAIN},
    {26, EAST, 610, 28, X, -10, EXIT_PLAIN, 23, 442},
    {26, SOUTH, 450, 27, Y, -20, EXIT_PLAIN},
    {27, EAST, 610, 30, X, -10, EXIT_PLAIN, 23, 442},
    {27, NORTH, -40, 26, Y, 430, EXIT_PLAIN, 15},
    {27, WEST, -20, 34, X, 605, EXIT_PLAIN, 23, 442},
    {28, EAST, 610, 29, X, -10, EXIT_PLAIN, 23, 442},
    {28, WEST, -20, 26, X, 605, EXIT_PLAIN},
    {29, WEST, -20, 28, X, 605, EXIT_PLAIN, 23, 442},
    {30, EAST, 610, 31, X, -10, EXIT_PLAIN, 23, 442},
    {30, WEST, -20, 27, X, 605, EXIT_PLAIN},
    {31, EAST, 610, 33, X, -10, EXIT_PLAIN, 23, 442},
    {31, WEST, -20, 30, X, 605, EXIT_PLAIN, 23, 442},
    {32, EAST, 610, 34, X, -10, EXIT_PLAIN, 23, 442},
    {32, WEST, -20, 19, X, 605, EXIT_PLAIN, 64, 439},
    {33, NORTH, -40, 35, Y, 420, EXIT_PLAIN, 61, 580},
    {33, WEST, -20, 31, X, 605, EXIT_PLAIN, 23, 442},
    {33, EAST, 610, 36, X, -10, EXIT_PLAIN, 23, 442},
    {34, EAST, 610, 27, X, -10, EXIT_PLAIN},
    {34, WEST, -20, 32, X, 605, EXIT_PLAIN, 23, 442},
    {35, SOUTH, 450, 33, Y, -20, EXIT_PLAIN, 271, 489},
    {36, WEST, -30, 33, X, 605, EXIT_PLAIN, 23, 442},
};
// Taken from std::size, so adding a row needs no other change.
const int forest_exit_count = int(std::size(forest_exits));

// Linear search over the 33 rows; the first row with a matching number is returned.
const ForestRoom* forest_room_row(int room)
{
    for (const ForestRoom& row : rooms)
        if (row.room == room)
            return &row;
    return nullptr;
}

// Same search over the 23 battle views.
const BattleView* forest_battle_view(int room)
{
    for (const BattleView& view : battle_views)
        if (view.room == room)
            return &view;
    return nullptr;
}

// A room with no row gives false, e.g. 15, and so does room 4, whose background is
// BACKGROUND_KEPT.
bool forest_is_river_room(int room)
{
    const ForestRoom* row = forest_room_row(room);
    return row && row->background == BACKGROUND_RIVER;
}
