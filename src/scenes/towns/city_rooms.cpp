/*
 * Describes each city room as constant tables: pool pictures, draw-list cells, walls, exits, an
 * optional door, animated slots and a fire. It runs the current room from those tables on each
 * frame. city_room_run finds the room by current_room and builds it once through room_setup while
 * room_ready is 0. It then runs the people's frame, the door and the exits in the room's order; if
 * no exit is taken, it refreshes depth keys, sorts the draw list, applies walls and animates.
 * Taking an exit clears the draw list and walls, frees the room's made slots and people, and sets
 * current_room, previous_room and room_ready so the next call builds the new room.
 */
#include "scenes/towns/city_rooms.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scenes/save_icon.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/city_npc_records.h"
#include "scenes/towns/city_npcs.h"
#include "scenes/towns/city_pool.h"
#include "scenes/towns/city_scene.h"

#include <iterator>

namespace {

// ---------------------------------------------------------------------------
// Pictures

// What a pool slot holds: a one-frame picture, or one of the recurring
// animated pictures, or a whole copy of another slot.
enum PoolKind : uint8_t {
    // POOL_DOOR to POOL_SHIP must stay in the order of pool_recipes, which pool_recipe_make
    // indexes by kind minus POOL_DOOR.
    POOL_PICTURE,
    POOL_DOOR,     // two frames: closed, open
    POOL_FIRE,
    POOL_WATER,
    POOL_SHIP,
    POOL_COPY,
};

// pool_setup compares against this value exactly, so no real depth in the tables may equal it. A
// kept depth is whatever the slot held, possibly set by an earlier room.
constexpr float KEEP_DEPTH = -1.0e9f;   // the slot keeps the depth key it had

struct PoolSetup {
    int8_t slot;
    PoolKind kind;
    const char* picture;    // POOL_PICTURE
    int16_t width, height;
    int8_t column, row;     // the picture's cell
    float x, y;
    float depth;
    int8_t source;          // POOL_COPY: the slot copied
    uint8_t mirrored;       // drawn mirrored left-right while the room is shown
};

constexpr int BACKGROUND_SLOT = 0;

constexpr PoolSetup background(const char* picture, float depth = KEEP_DEPTH)
{
    // A full-screen picture of 638 by 480 at the origin, always in slot 0.
    return {BACKGROUND_SLOT, POOL_PICTURE, picture, 638, 480, 0, 0, 0.0f, 0.0f, depth, -1, 0};
}

constexpr PoolSetup picture(int slot, const char* file, int width, int height, float x, float y,
                            float depth = KEEP_DEPTH, int column = 0, int row = 0)
{
    return {int8_t(slot), POOL_PICTURE, file, int16_t(width), int16_t(height), int8_t(column), int8_t(row),
            x, y, depth, -1, 0};
}

constexpr PoolSetup made(int slot, PoolKind kind, float x, float y, float depth = KEEP_DEPTH)
{
    return {int8_t(slot), kind, nullptr, 0, 0, 0, 0, x, y, depth, -1, 0};
}

// The copy takes the whole source Sprite, so a copy left at KEEP_DEPTH gets the depth key its
// source was given. Each table lists the source before its copies.
constexpr PoolSetup copy(int slot, int source, float x, float y, float depth = KEEP_DEPTH, bool mirrored = false)
{
    return {int8_t(slot), POOL_COPY, nullptr, 0, 0, 0, 0, x, y, depth, int8_t(source), uint8_t(mirrored)};
}

constexpr const char potandtree[] = "./Maps/PathongCity/potandtree.bmp";
constexpr const char weapon_rack[] = "./Maps/PathongCity/weapon_rack.bmp";
constexpr const char shop_cover[] = "./Maps/PathongCity/item_shop_cover.bmp";
constexpr const char indoors[] = "./Maps/PathongCity/bar.bmp";

// An 84 by 177 cell of potandtree.bmp; column selects the cell, with row 0.
constexpr PoolSetup tree(int slot, float x, float y, int column = 0)
{
    return picture(slot, potandtree, 84, 177, x, y, KEEP_DEPTH, column, 0);
}

// Frame 0 is closed and frame 1 is open, matching door_closed_frame and door_open_frame.
constexpr FrameCut door_cuts[] = {{"door_close2.bmp", 0, 0, 0}, {"door_open.bmp", 1, 0, 0}};
constexpr FrameCut fire_cuts[] = {
    {"./Particles/fire.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1},                {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
// Plays frames 0 to 5, cut from three columns and two rows of fire.bmp.
constexpr AnimRow fire_rows[] = {{0, {0, 1, 2, 3, 4, 5, ROW_END}}};
constexpr FrameCut water_cuts[] = {{"./Maps/Dungeon2/pool1.bmp", 0, 0, 0}, {"./Maps/Dungeon2/pool2.bmp", 1, 0, 0}};
constexpr AnimRow water_rows[] = {{0, {0, 1, ROW_END}}};
constexpr FrameCut ship_cuts[] = {
    {"./Maps/PathongCity/ship.bmp", 0, 0, 0},
    {"./Maps/PathongCity/ship_cover2.bmp", 1, 0, 0},
    {"./Maps/PathongCity/ship_cover3.bmp", 2, 0, 0},
    {"./Maps/PathongCity/ship_cover4.bmp", 3, 0, 0},
};
// Cycles cover frames 1, 2, 3, 2; frame 0, the bare ship, is not in the row, so room_setup sets
// the ship's current_frame directly.
constexpr AnimRow ship_rows[] = {{0, {1, 2, 3, 2, ROW_END}}};

// The recurring animated pictures, by PoolKind from POOL_DOOR on; the
// Sprite is the slot's.
constexpr SpriteRecipe pool_recipes[] = {
    {nullptr, 62, 62, 2, CYCLE_SPRITE, BUILD_TABLE(door_cuts), nullptr, 0, 0, 0},
    {nullptr, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(fire_cuts), BUILD_TABLE(fire_rows), 4, 0},
    {nullptr, 298, 198, 2, SEQUENCE_SPRITE, BUILD_TABLE(water_cuts), BUILD_TABLE(water_rows), 8, 0},
    {nullptr, 638, 479, 4, SEQUENCE_SPRITE, BUILD_TABLE(ship_cuts), BUILD_TABLE(ship_rows), 4, 0},
};

// The ship shows its bare frame once the second scroll is taken, else a
// frame with its cover.
constexpr int ship_frame_sailing = 0;
constexpr int ship_frame_moored = 3;

// ---------------------------------------------------------------------------
// Draw lists

constexpr int HERO_CELL = -1;

// A cell of the draw list: the hero or a pool slot, and whether its depth
// key follows its y (plus an offset) on every frame.
struct DrawCell {
    // HERO_CELL (-1) stands for the hero's field Sprite; any other value is a pool slot.
    int8_t slot;
    uint8_t follows_y;
    float offset;
};

constexpr DrawCell fixed(int slot)
{
    return {int8_t(slot), 0, 0.0f};
}

constexpr DrawCell by_y(int slot, float offset = 0.0f)
{
    return {int8_t(slot), 1, offset};
}

constexpr DrawCell hero_cell = by_y(HERO_CELL);

// ---------------------------------------------------------------------------
// Doors and exits

struct CityDoor {
    // Pool slot of the door Sprite, which the room's pools build as POOL_DOOR.
    int8_t slot;
    float box_x_min, box_x_max, box_y_min, box_y_max;   // the hero here opens it
    float entry_x_min, entry_x_max, entry_y_max;         // the hero here goes in
    uint8_t entry_y_strict;                              // y must be below entry_y_max
    uint8_t walker_opens;                                // the Young Man opens it too
    uint8_t entry_closes_count;                          // going in sets door_open_frames to 0
};

constexpr uint8_t door_open_frame = 1;
constexpr uint8_t door_closed_frame = 0;
// An opened door counts frames in door_open_frames up to 50. Only then does it close, and only
// once the hero's centre is at least 60 away.
constexpr int32_t door_open_frames_max = 50;
constexpr int32_t door_close_distance = 60;

enum ExitTest : uint8_t {
    // exit_find tests a room's exits in table order, and the first that holds wins.
    EXIT_X_AT_MOST,
    EXIT_X_AT_LEAST,
    EXIT_Y_AT_MOST,
    EXIT_Y_AT_LEAST,
    EXIT_DOOR,          // the door's entry box
    EXIT_SCENE_NORTH,   // y at most the limit: out of the city
};

constexpr float KEEP = -1.0e9f;   // the hero keeps this coordinate

struct CityExit {
    ExitTest test;
    // Unused by EXIT_DOOR, which reads the room's door entry box instead.
    float limit;
    int8_t room;
    float x, y;         // where the hero stands in the new room
};

// A fire drawn small on every frame.
struct RoomFire {
    int8_t slot;        // -1: none
    float x, y;
};

// The fire is drawn at 32 by 34, scaled down from its 84 by 88 frames.
constexpr int fire_width = 32;
constexpr int fire_height = 34;

// The count is an int8_t, so no table may hold more than 127 rows.
#define TABLE(table) table, int8_t(std::size(table))

struct CityRoom {
    int8_t number;
    const PoolSetup* pools;
    int8_t pool_count;
    const DrawCell* cells;
    int8_t cell_count;
    const CollisionRect* walls;
    int8_t wall_count;
    // How many collision_rects entries are written and applied. It may exceed wall_count, in which
    // case the extra entries become no_wall: room 2 writes 15 entries from 7 walls.
    int8_t walls_applied;
    const CityExit* exits;
    int8_t exit_count;
    const CityDoor* door;
    // 0 runs the door before the exits; 1, set only on the square, runs the exits first and the
    // door only when no exit was taken.
    uint8_t exits_before_door;
    // Set only on the square, whose set-up zeroes door_open_frames.
    uint8_t setup_closes_door_count;
    const int8_t* animated;
    int8_t animated_count;
    RoomFire fire;
};

// Slot -1 makes city_room_fire_draw return at once.
constexpr RoomFire no_fire = {-1, 0.0f, 0.0f};
// Fills wall entries past a room's own walls and blanks the dock's quay wall.
constexpr CollisionRect no_wall = {0.0f, 0.0f, 0.0f, 0.0f, 0};

// ---------------------------------------------------------------------------
// Room 1: main street, north gate

constexpr PoolSetup room1_pools[] = {
    background("./Maps/PathongCity/map1.bmp", -1000.0f),
    made(5, POOL_DOOR, 80, 255, -990.0f),
};
// Slots 3 and 9 are the walkers' pool slots (CITY_POOL_KID and CITY_POOL_YOUNG_MAN), and 1, 2 and
// 4 are the two guards and Man 1. All of them are sorted by y like the hero.
constexpr DrawCell room1_cells[] = {hero_cell, fixed(0), by_y(1), by_y(2), by_y(3), by_y(4), fixed(5), by_y(9)};
constexpr CollisionRect room1_walls[] = {
    {-200, 395, -200, 189, 8}, {-200, 374, -200, 229, 8}, {200, 275, -200, 289, 8}, {200, 256, -200, 325, 8},
    {125, 220, -200, 289, 9},  {135, 220, -200, 325, 9},  {-200, 200, -200, 257, 9}, {558, 700, -200, 125, 10},
};
// With the hero at (80, 270) the door opens but no exit is taken; at (80, 258) he is also in the
// entry box and goes into the bar. The Young Man opens it too.
constexpr CityDoor room1_door = {5, 55, 120, 250, 285, 55, 120, 260, 0, 1, 1};
// Order matters: the north exit at y 110 or less is tested before the door, whose entry box
// reaches y 260, so a hero at (80, 100) leaves the city rather than entering the bar.
constexpr CityExit room1_exits[] = {
    {EXIT_SCENE_NORTH, 110, 0, KEEP, KEEP},
    {EXIT_DOOR, 0, CITY_ROOM_BAR, 56.5f, 400},
    {EXIT_X_AT_MOST, -20, CITY_ROOM_NORTH_WEST, 605.5f, KEEP},
    {EXIT_X_AT_LEAST, 607, CITY_ROOM_NORTH_EAST, -10, KEEP},
    {EXIT_Y_AT_LEAST, 440, CITY_ROOM_SOUTH_WEST, KEEP, -20},
};

// Room 2: north-east street
constexpr PoolSetup room2_pools[] = {
    background("./Maps/PathongCity/map9.bmp"),
    made(1, POOL_DOOR, 503, 157, -900.0f),
    tree(2, 69, 40),
    copy(4, 2, 189, 40),
};
constexpr DrawCell room2_cells[] = {hero_cell, by_y(3), by_y(9), fixed(0), fixed(1), by_y(2, 60), by_y(4, 60)};
constexpr CollisionRect room2_walls[] = {
    {42, 121, -200, 141, 1},  {160, 255, -200, 141, 1}, {-200, 700, -200, 125, 10}, {279, 400, -200, 229, 9},
    {400, 469, -200, 229, 8}, {559, 700, -200, 700, 4}, {429, 700, -200, 161, 10},
};
constexpr CityDoor room2_door = {1, 472, 547, 160, 181, 472, 547, 164, 0, 0, 0};
constexpr CityExit room2_exits[] = {
    {EXIT_DOOR, 0, CITY_ROOM_ARMOUR_SHOP, 270, 380},
    {EXIT_X_AT_MOST, -15, CITY_ROOM_GATE, 605, KEEP},
    {EXIT_Y_AT_LEAST, 440, CITY_ROOM_SOUTH, KEEP, -20},
};

// Room 5: north-west street
constexpr PoolSetup room5_pools[] = {
    background("./Maps/PathongCity/map5.bmp"),
    made(1, POOL_DOOR, 70, 157, -900.0f),
};
constexpr DrawCell room5_cells[] = {hero_cell, by_y(3), by_y(9), fixed(0), fixed(1)};
constexpr CollisionRect room5_walls[] = {
    {450, 700, -200, 257, 8}, {540, 566, -200, 325, 8}, {431, 540, -200, 325, 9}, {418, 490, -200, 285, 9},
    {317, 450, -200, 225, 9}, {305, 400, -200, 189, 9}, {-200, 700, -200, 105, 5}, {200, 265, -200, 193, 8},
    {200, 245, -200, 229, 8}, {118, 200, -200, 229, 9}, {-200, 200, -200, 161, 9}, {-200, 22.5f, -200, 700, 8},
    {-200, 262, 393, 700, 6},
};
// The only door with a strict test: y must be below 165, so a hero at (60, 165) opens the door but
// does not go in.
constexpr CityDoor room5_door = {1, 39.5f, 125, 150, 181, 39.5f, 101, 165, 1, 0, 1};
constexpr CityExit room5_exits[] = {
    {EXIT_X_AT_LEAST, 607, CITY_ROOM_GATE, -15, KEEP},
    {EXIT_Y_AT_LEAST, 440, CITY_ROOM_SQUARE, KEEP, -30},
    {EXIT_DOOR, 0, CITY_ROOM_ITEM_SHOP, 266, 390},
};

// Room 7: south-west square
constexpr PoolSetup room7_pools[] = {
    background("./Maps/PathongCity/map7.bmp"),
    made(1, POOL_WATER, 340, 300, -1100.0f),
    copy(2, 1, 90, 300, -1300.0f),
    copy(4, 1, -40, 300, -1400.0f),
    made(5, POOL_DOOR, 70, 157, -900.0f),
    tree(6, 319, 180),
    copy(7, 6, 380, 120),
    copy(8, 6, 530, 120),
};
constexpr DrawCell room7_cells[] = {
    hero_cell, by_y(3), by_y(9), fixed(0), fixed(1), fixed(2), fixed(4), fixed(5), by_y(6, 80), by_y(7, 80),
    by_y(8, 80),
};
constexpr CollisionRect room7_walls[] = {
    {357, 437, 186, 700, 1},  {505, 590, 186, 386, 1},  {420, 700, 214, 700, 7},  {294, 700, 250, 700, 7},
    {-200, 700, 278, 700, 3}, {-200, 38, -200, 700, 2}, {-200, 173, -200, 158, 9}, {200, 265, -200, 193, 8},
    {210, 252, -200, 229, 8}, {116, 210, -200, 229, 9},
};
constexpr CityDoor room7_door = {5, 39.5f, 125, 150, 181, 39.5f, 90.5f, 160, 0, 0, 0};
constexpr CityExit room7_exits[] = {
    {EXIT_Y_AT_MOST, -40, CITY_ROOM_NORTH_WEST, KEEP, 430},
    {EXIT_X_AT_LEAST, 607, CITY_ROOM_SOUTH_WEST, -10, KEEP},
    {EXIT_DOOR, 0, CITY_ROOM_WEAPON_SHOP, 270, 390},
};
// Slot 1 is the water and 2 and 4 are copies of it; each of the three is animated separately.
constexpr int8_t room7_animated[] = {1, 2, 4};

// Rooms 11 and 12: the south streets, alike but for the picture and the trees
struct SouthStreetPools {
    // Wraps the array so that a constexpr function can return the twelve setups by value.
    PoolSetup pools[12];
};

constexpr SouthStreetPools south_street_pools(const char* background_picture, int tree_column)
{
    return {{
        background(background_picture),
        made(1, POOL_WATER, 340, 300, -1100.0f),
        copy(2, 1, 42, 300, -1120.0f),
        copy(4, 1, -256, 300, -1140.0f),
        copy(13, 1, 340, 150, -1150.0f),
        tree(5, 30, 120, tree_column),
        copy(6, 5, 100, 120),
        copy(7, 5, 170, 120),
        copy(8, 5, 240, 120),
        copy(10, 5, 310, 120),
        copy(11, 5, 380, 120),
        copy(12, 5, 450, 120),
    }};
}

constexpr SouthStreetPools room11_pools = south_street_pools("./Maps/PathongCity/map10.bmp", 0);
constexpr SouthStreetPools room12_pools = south_street_pools("./Maps/PathongCity/map12.bmp", 2);
// The trees share y 120, so their offsets differ slightly (60, 60.1, 60.01 ...) to give each tree
// its own depth key.
constexpr DrawCell south_street_cells[] = {
    hero_cell,          by_y(3),             by_y(9),             fixed(0),            fixed(1),
    fixed(2),           fixed(4),            by_y(5, 60.0f),      by_y(6, 60.1f),      by_y(7, 60.01f),
    by_y(8, 60.001f),   by_y(10, 60.002f),   by_y(11, 60.003f),   by_y(12, 60.004f),   fixed(13),
};
constexpr CollisionRect room11_walls[] = {
    {-200, 700, 214, 700, 7}, {556, 700, -200, 1, 1}, {224, 506, 172, 700, 6},
    {520, 620, 0, 50, 7},     {520, 620, 50, 136, 9}, {11, 224, 172, 700, 7},
};
constexpr CityExit room11_exits[] = {
    {EXIT_X_AT_MOST, -15, CITY_ROOM_SOUTH_WEST, 605, KEEP},
    {EXIT_Y_AT_MOST, -40, CITY_ROOM_NORTH_EAST, KEEP, 430},
    {EXIT_X_AT_LEAST, 607, CITY_ROOM_DOCK, -10, KEEP},
};
// The no_wall rows keep room 11's indices in place. With wall_count 6 and walls_applied 8, entries
// 6 and 7 become no_wall too.
constexpr CollisionRect room12_walls[] = {
    {-200, 700, 214, 700, 7}, no_wall, {224, 506, 172, 700, 6}, no_wall, no_wall, {11, 224, 172, 700, 7},
};
constexpr CityExit room12_exits[] = {
    {EXIT_X_AT_LEAST, 607, CITY_ROOM_SOUTH, -10, KEEP},
    {EXIT_Y_AT_MOST, -40, CITY_ROOM_GATE, KEEP, 430},
    {EXIT_X_AT_MOST, -15, CITY_ROOM_SQUARE, 605, KEEP},
};
constexpr int8_t south_street_animated[] = {1, 2, 4, 13};

// Room 13: the dock
constexpr PoolSetup room13_pools[] = {
    background("./Maps/PathongCity/map13.bmp"),
    made(CITY_POOL_SHIP, POOL_SHIP, 0, -20, -1100.0f),
    picture(CITY_POOL_SHIP_COVER, "./Maps/PathongCity/ship_cover1.bmp", 638, 479, 0, -20, 4000.0f),
    made(4, POOL_WATER, -30, -50, -1200.0f),
    copy(5, 4, 268, -50, -1250.0f),
    copy(6, 4, 340, -50, -1270.0f),
    copy(7, 4, -30, 0, -1275.0f),
    copy(8, 4, -30, 300, -1276.0f),
    copy(10, 4, 268, 300, -1277.0f),
    copy(11, 4, 340, 300, -1278.0f),
    copy(12, 4, 268, 0, -1279.0f),
    copy(13, 4, 340, 0, -1280.0f),
};
// The Captain's pool slot is the last cell and is sorted by y.
constexpr DrawCell room13_cells[] = {
    hero_cell, by_y(3),   by_y(9),   fixed(0),  fixed(1),  fixed(2),  fixed(4),  fixed(5),
    fixed(6),  fixed(7),  fixed(8),  fixed(10), fixed(11), fixed(12), fixed(13), by_y(CITY_POOL_CAPTAIN),
};
// The last wall keeps the hero off the quay until the second scroll is taken.
constexpr CollisionRect room13_walls[] = {
    {520, 700, -214, 108, 9}, {520, 700, 108, 136, 9},  {-224, 496, 64, 108, 6}, {-224, 496, 108, 136, 8},
    {-224, 700, -200, 45, 8}, {-224, 700, 216, 700, 3}, {540, 700, -216, 700, 4}, {-240, 298, -216, 80, 8},
    {-240, 700, -216, 136, 5},
};
// Index of the last row of room13_walls, blanked by walls_setup once the key holds exactly 1.
constexpr int room13_quay_wall = 8;
constexpr CityExit room13_exits[] = {
    {EXIT_X_AT_MOST, -15, CITY_ROOM_SOUTH, 605, KEEP},
};
constexpr int8_t room13_animated[] = {4, 5, 6, 7, 8, 10, 11, 12, 13};

// Room 3: the bar
constexpr PoolSetup room3_pools[] = {
    background(indoors),
    picture(1, "./Maps/PathongCity/long_table.bmp", 640, 118, 0, 100),
    picture(2, "./Maps/PathongCity/bar_cover.bmp", 640, 480, 0, 0, 4000.0f),
    picture(4, "table.bmp", 91, 94, 150, 260),
    copy(10, 4, 250, 310),
    copy(13, 4, 300, 230),
    picture(5, "chair.bmp", 91, 92, 95, 265),
    copy(11, 5, 195, 315),
    copy(14, 5, 245, 235),
    made(7, POOL_FIRE, 0, 0),
};
// Slots 6, 8, 12 and 15 are the people of city_people in room 3, all sorted by y.
constexpr DrawCell room3_cells[] = {
    hero_cell, by_y(3),  fixed(0),  by_y(1),  fixed(2),  by_y(4),  by_y(5),  by_y(6),
    by_y(8),   by_y(9),  by_y(10),  by_y(11), by_y(12),  by_y(13), by_y(14), by_y(15),
};
constexpr CollisionRect room3_walls[] = {
    {-200, 5, -200, 700, 8},    {95.5f, 700, 364, 700, 7},  {583, 700, -200, 700, 4}, {-200, 436, -200, 156, 10},
    {505, 520, -200, 208, 9},   {520, 536, -200, 208, 8},   {91.5f, 221, 240, 288, 1}, {193, 317, 296, 336, 1},
    {278, 371, 216, 260, 1},    {436, 536, -200, 156, 8},
};
constexpr CityExit room3_exits[] = {
    {EXIT_Y_AT_MOST, -40, CITY_ROOM_INN, KEEP, 412},
    {EXIT_Y_AT_LEAST, 405, CITY_ROOM_GATE, 86.5f, 261},
};

// Room 4: the inn
constexpr PoolSetup room4_pools[] = {
    background("./Maps/PathongCity/room.bmp"),
    picture(1, "./Maps/PathongCity/inn_cover.bmp", 640, 480, 0, 0, 4000.0f),
    picture(2, "./Maps/PathongCity/long_table.bmp", 60, 118, 505, 218, KEEP_DEPTH, 3, 0),
    copy(4, 2, 565, 218, KEEP_DEPTH, true),
    made(6, POOL_FIRE, 0, 0),
    picture(7, "table.bmp", 91, 94, 130, 220),
    picture(8, "chair.bmp", 91, 92, 75, 225),
    copy(10, 8, 195, 225, KEEP_DEPTH, true),
};
// The inn's list holds neither walker slot; by_y(5) is the Inn Keeper.
constexpr DrawCell room4_cells[] = {
    hero_cell, fixed(0), fixed(1), by_y(2), by_y(4), by_y(5), by_y(7), by_y(8), by_y(10),
};
constexpr CollisionRect room4_walls[] = {
    {64, 244.5f, 210, 242, 1},  {-200, 31, -200, 700, 2}, {-200, 534, 382, 700, 6},
    {371, 448, -200, 330, 9},   {448, 490, -200, 330, 8}, {448, 700, -200, 278, 9},
    {586.5f, 700, -200, 700, 4}, {-200, 700, -200, 46, 5}, {-200, 279, -200, 102, 8},
};
constexpr CityExit room4_exits[] = {
    {EXIT_Y_AT_LEAST, 414, CITY_ROOM_BAR, KEEP, -20},
};

// Room 6: the item shop
constexpr PoolSetup room6_pools[] = {
    background(indoors),
    picture(1, shop_cover, 640, 480, 0, 0, 4000.0f),
    made(2, POOL_FIRE, 0, 0),
    picture(4, "./Maps/PathongCity/long_table2.bmp", 200, 118, 90, 140),
    copy(8, 4, 290, 140),
    tree(5, 130, 150),
    copy(6, 5, 390, 150),
    copy(7, 5, 120, -20),
};
constexpr DrawCell room6_cells[] = {
    hero_cell, by_y(3), by_y(9), fixed(0), fixed(1), by_y(4), by_y(5, 60), by_y(6, 60), by_y(7, 60), by_y(8),
    by_y(10),
};
constexpr CollisionRect room6_walls[] = {
    {-200, 700, -200, 194, 5}, {-200, 186, -200, 246, 8}, {361, 700, -200, 246, 9}, {427, 700, -200, 700, 4},
    {-200, 111, -200, 700, 2}, {-200, 226, 370, 700, 6},  {316, 700, 370, 700, 7},
};
constexpr CityExit room6_exits[] = {
    {EXIT_Y_AT_LEAST, 395, CITY_ROOM_NORTH_WEST, 74.5f, 173.5f},
};

// Room 8: the weapon shop. Its fire stays unanimated at (0, 0) with the
// depth key the square gave the slot.
constexpr PoolSetup room8_pools[] = {
    background(indoors),
    picture(1, shop_cover, 640, 480, 0, 0, 4000.0f),
    made(2, POOL_FIRE, 0, 0),
    picture(4, weapon_rack, 84, 78, 129, 30, KEEP_DEPTH, 1, 0),
    tree(5, 390, 150, 2),
    copy(11, 5, 120, 150),
    picture(6, weapon_rack, 84, 78, 129, 100),
    copy(7, 6, 389, 100),
    picture(8, potandtree, 84, 90, 120, 200, KEEP_DEPTH, 1, 0),
    copy(12, 8, 177, 200),
    copy(13, 8, 233, 200, KEEP_DEPTH, true),
    copy(16, 8, 448, 200, KEEP_DEPTH, true),
    picture(14, weapon_rack, 84, 90, 301, 200, KEEP_DEPTH, 0, 1),
    copy(15, 14, 381, 200, KEEP_DEPTH, true),
};
constexpr DrawCell room8_cells[] = {
    hero_cell, by_y(3),  by_y(9),  fixed(0), fixed(1), fixed(2), by_y(10), by_y(4),   by_y(5, 60),
    by_y(6),   by_y(7),  by_y(8),  by_y(11, 60), by_y(12), by_y(13), by_y(14), by_y(15), by_y(16),
};
constexpr CollisionRect room8_walls[] = {
    {-200, 700, -200, 230, 5}, {-200, 186, -200, 246, 8}, {361, 700, -200, 246, 9}, {427, 700, -200, 700, 4},
    {-200, 111, -200, 700, 2}, {-200, 226, 370, 700, 6},  {316, 700, 370, 700, 7},
};
constexpr CityExit room8_exits[] = {
    {EXIT_Y_AT_LEAST, 395, CITY_ROOM_SQUARE, 73.5f, 174},
};

// Room 10: the armour shop
constexpr PoolSetup room10_pools[] = {
    background(indoors),
    picture(1, shop_cover, 640, 480, 0, 0, 4000.0f),
    picture(2, weapon_rack, 84, 78, 129, 30, KEEP_DEPTH, 2, 0),
    picture(4, weapon_rack, 84, 88, 120, 170, KEEP_DEPTH, 1, 1),
    copy(5, 4, 177, 170),
    picture(6, "./Maps/PathongCity/weapon_rack2.bmp", 84, 88, 234, 170),
    copy(7, 6, 290, 170, KEEP_DEPTH, true),
    copy(8, 6, 347, 170),
    copy(11, 6, 404, 170),
    picture(12, weapon_rack, 84, 90, 129, 120, KEEP_DEPTH, 2, 1),
    copy(13, 12, 379, 120),
};
constexpr DrawCell room10_cells[] = {
    hero_cell, by_y(3), by_y(9), fixed(0), fixed(1), by_y(10), by_y(2), by_y(4),
    by_y(5),   by_y(6), by_y(7), by_y(8),  by_y(11), by_y(12), by_y(13),
};
// The two no_wall rows stand where the weapon shop has walls. walls_applied is 10, so three more
// no_wall entries follow the seven rows.
constexpr CollisionRect room10_walls[] = {
    {-200, 700, -200, 194, 5}, no_wall, no_wall, {427, 700, -200, 700, 4},
    {-200, 111, -200, 700, 2}, {-200, 226, 370, 700, 6}, {316, 700, 370, 700, 7},
};
constexpr CityExit room10_exits[] = {
    {EXIT_Y_AT_LEAST, 390, CITY_ROOM_NORTH_EAST, 508, 177},
};

// One row per room. A current_room absent from this table makes city_room_run return false and
// city_room_fire_draw draw nothing.
constexpr CityRoom city_rooms[] = {
    {CITY_ROOM_GATE, TABLE(room1_pools), TABLE(room1_cells), TABLE(room1_walls), 8, TABLE(room1_exits),
     &room1_door, 0, 0, nullptr, 0, no_fire},
    {CITY_ROOM_NORTH_EAST, TABLE(room2_pools), TABLE(room2_cells), TABLE(room2_walls), 15, TABLE(room2_exits),
     &room2_door, 0, 0, nullptr, 0, no_fire},
    {CITY_ROOM_BAR, TABLE(room3_pools), TABLE(room3_cells), TABLE(room3_walls), 10, TABLE(room3_exits), nullptr, 0,
     0, nullptr, 0, {7, 227, 55.5f}},
    {CITY_ROOM_INN, TABLE(room4_pools), TABLE(room4_cells), TABLE(room4_walls), 9, TABLE(room4_exits), nullptr, 0,
     0, nullptr, 0, {6, 313, 63.5f}},
    {CITY_ROOM_NORTH_WEST, TABLE(room5_pools), TABLE(room5_cells), TABLE(room5_walls), 13, TABLE(room5_exits),
     &room5_door, 0, 0, nullptr, 0, no_fire},
    {CITY_ROOM_ITEM_SHOP, TABLE(room6_pools), TABLE(room6_cells), TABLE(room6_walls), 10, TABLE(room6_exits),
     nullptr, 0, 0, nullptr, 0, {2, 227, 55.5f}},
    {CITY_ROOM_SQUARE, TABLE(room7_pools), TABLE(room7_cells), TABLE(room7_walls), 10, TABLE(room7_exits),
     &room7_door, 1, 1, TABLE(room7_animated), no_fire},
    {CITY_ROOM_WEAPON_SHOP, TABLE(room8_pools), TABLE(room8_cells), TABLE(room8_walls), 10, TABLE(room8_exits),
     nullptr, 0, 0, nullptr, 0, no_fire},
    {CITY_ROOM_ARMOUR_SHOP, TABLE(room10_pools), TABLE(room10_cells), TABLE(room10_walls), 10,
     TABLE(room10_exits), nullptr, 0, 0, nullptr, 0, no_fire},
    {CITY_ROOM_SOUTH, TABLE(room11_pools.pools), TABLE(south_street_cells), TABLE(room11_walls), 8, TABLE(room11_exits),
     nullptr, 0, 0, TABLE(south_street_animated), no_fire},
    {CITY_ROOM_SOUTH_WEST, TABLE(room12_pools.pools), TABLE(south_street_cells), TABLE(room12_walls), 8,
     TABLE(room12_exits), nullptr, 0, 0, TABLE(south_street_animated), no_fire},
    {CITY_ROOM_DOCK, TABLE(room13_pools), TABLE(room13_cells), TABLE(room13_walls), 10, TABLE(room13_exits),
     nullptr, 0, 0, TABLE(room13_animated), no_fire},
};

// Linear search by number; null when no room matches.
const CityRoom* room_find(int32_t number)
{
    for (const CityRoom& room : city_rooms)
        if (room.number == number)
            return &room;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Set-up

Sprite* hero_field()
{
    return hero_state.field_sprite;
}

Sprite* cell_sprite(const DrawCell& cell)
{
    return cell.slot == HERO_CELL ? hero_field() : city_pool(cell.slot);
}

// Works on a copy of the shared recipe, pointed at this slot's Sprite, so pool_recipes is never
// changed. Valid only for the kinds POOL_DOOR to POOL_SHIP.
void pool_recipe_make(Sprite* sprite, PoolKind kind)
{
    SpriteRecipe recipe = pool_recipes[int(kind) - int(POOL_DOOR)];
    recipe.sprite = sprite;
    build_from_recipe(recipe);
}

// Copies are never marked made, so freeing only ever destroys the source's frames; room_leave also
// skips copies explicitly.
void pool_setup(const PoolSetup& setup)
{
    Sprite* sprite = nullptr;
    switch (setup.kind) {
    case POOL_COPY:
        sprite = city_pool_copy(setup.slot, setup.source);
        break;
    case POOL_PICTURE: {
        sprite = city_pool_make(setup.slot);
        build_sprite(sprite, setup.width, setup.height, 1, STATIC_SPRITE);
        // A one-frame cut of the file at cell (column, row).
        const FrameCut cut = {setup.picture, 0, setup.column, setup.row};
        build_frames(sprite, &cut, 1);
        break;
    }
    default:
        sprite = city_pool_make(setup.slot);
        pool_recipe_make(sprite, setup.kind);
        break;
    }
    // A slot outside the pool gives null and the row is skipped.
    if (!sprite)
        return;
    sprite->x = setup.x;
    sprite->y = setup.y;
    // KEEP_DEPTH keeps the slot's current depth_key, which may come from another room. The weapon
    // shop's fire keeps the one the square gave slot 2.
    if (setup.depth != KEEP_DEPTH)
        sprite->depth_key = setup.depth;
    if (setup.mirrored)
        npc_mirror(sprite, 1);
}

void walls_setup(const CityRoom& room)
{
    // Writes walls_applied entries, at most COLLISION_RECT_COUNT, and pads past wall_count with
    // no_wall. In room 11, entries 0 to 5 are its walls and 6 and 7 are blank.
    for (int i = 0; i < room.walls_applied && i < COLLISION_RECT_COUNT; ++i)
        collision_rects[i] = i < room.wall_count ? room.walls[i] : no_wall;
    if (room.number == CITY_ROOM_DOCK && hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] == 1)
        collision_rects[room13_quay_wall] = no_wall;
}

// The pools and people are built before the draw list is filled, because the cells point at pool
// slots those steps have just made.
void room_setup(const CityRoom& room)
{
    // A pending restore (the save icon float equal to 1) puts the hero at saved_position when the
    // inn is built; clearing the float makes this happen only once.
    if (room.number == CITY_ROOM_INN && save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] == 1.0f) {
        hero_field()->x = hero_state.saved_position[0];
        hero_field()->y = hero_state.saved_position[1];
        save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 0.0f;
    }
    walls_setup(room);
    for (int i = 0; i < room.pool_count; ++i)
        pool_setup(room.pools[i]);
    // The ship shows frame 0 for any nonzero key and frame 3 otherwise, set after the slot is
    // built.
    if (room.number == CITY_ROOM_DOCK)
        city_pool(CITY_POOL_SHIP)->current_frame =
            hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] != 0 ? ship_frame_sailing : ship_frame_moored;
    city_npcs_setup(room.number);
    for (int i = 0; i < room.cell_count; ++i)
        draw_list_put(&draw_list, i, cell_sprite(room.cells[i]));
    // The count becomes this room's number of cells, whatever the previous room held.
    draw_list.count = room.cell_count;
    if (room.setup_closes_door_count)
        door_open_frames = 0;
    // room_ready stops city_room_run from building the room again until an exit resets it.
    room_ready = 1;
    previous_room = current_room;
}

// ---------------------------------------------------------------------------
// Per frame

bool in_door_box(const CityDoor& door, const Sprite* sprite)
{
    // Inclusive on all four edges.
    return door.box_x_min <= sprite->x && sprite->x <= door.box_x_max && door.box_y_min <= sprite->y &&
           sprite->y <= door.box_y_max;
}

// door_open_frames is a single counter shared by every door. While closed, the door opens when the
// hero, or for walker doors the Young Man whose current point lies in this room, stands in the
// box. While open, it closes after 50 counted frames once the hero's centre is 60 or more away.
// Open 50 frames with the hero 40 away, it stays open until he moves 20 further.
void door_run(const CityDoor& door)
{
    Sprite* sprite = city_pool(door.slot);
    const Sprite* hero = hero_field();
    if (sprite->current_frame == door_closed_frame) {
        bool opens = in_door_box(door, hero);
        if (door.walker_opens) {
            const NpcRecord& walker = npc_slots[CITY_SLOT_YOUNG_MAN];
            opens = opens || (walker.sprite && in_door_box(door, walker.sprite) &&
                              walker.waypoints[walker.waypoint_index].room == current_room);
        }
        if (opens) {
            sound_play(snd_city_door, 0);
            sprite->current_frame = door_open_frame;
        }
    }
    // The counter stops at 50 instead of growing on each frame.
    if (sprite->current_frame == door_open_frame && door_open_frames < door_open_frames_max)
        ++door_open_frames;
    if (sprite->current_frame == door_open_frame && door_open_frames >= door_open_frames_max &&
        scene_centre_distance(sprite, hero) >= door_close_distance) {
        sound_play(snd_city_door, 0);
        sprite->current_frame = door_closed_frame;
        door_open_frames = 0;
    }
}

// EXIT_DOOR dereferences room.door; every room whose exits include it has a door.
bool exit_met(const CityRoom& room, const CityExit& exit, float x, float y)
{
    switch (exit.test) {
    case EXIT_X_AT_MOST:
        return x <= exit.limit;
    case EXIT_X_AT_LEAST:
        return x >= exit.limit;
    case EXIT_Y_AT_MOST:
    case EXIT_SCENE_NORTH:
        return y <= exit.limit;
    case EXIT_Y_AT_LEAST:
        return y >= exit.limit;
    case EXIT_DOOR: {
        const CityDoor& door = *room.door;
        // For room 5, y below 165 enters; for the other doors, y equal to entry_y_max still
        // counts.
        const bool y_in = door.entry_y_strict ? y < door.entry_y_max : y <= door.entry_y_max;
        return door.entry_x_min <= x && x <= door.entry_x_max && y_in;
    }
    }
    // Reached only for values outside the listed tests.
    return false;
}

// The first of the room's exits that holds for the hero at (x, y), or -1.
int exit_find(const CityRoom& room, float x, float y)
{
    for (int i = 0; i < room.exit_count; ++i)
        if (exit_met(room, room.exits[i], x, y))
            return i;
    return -1;
}

// Runs before the room is left, through city_room_clear.
void room_mirrors_clear(const CityRoom& room)
{
    for (int i = 0; i < room.pool_count; ++i) {
        if (!room.pools[i].mirrored)
            continue;
        npc_mirror(city_pool(room.pools[i].slot), 0);
    }
}

// KEEP is compared exactly, so that coordinate stays as the hero had it: leaving room 1 west keeps
// his y and sets x to 605.5.
void exit_place(const CityExit& exit, Sprite* hero)
{
    if (exit.x != KEEP)
        hero->x = exit.x;
    if (exit.y != KEEP)
        hero->y = exit.y;
}

// city_room_clear runs first because it looks up current_room to clear mirrors, so it must run
// before current_room changes to the new room.
void room_leave(const CityRoom& room, const CityExit& exit)
{
    city_room_clear();
    exit_place(exit, hero_field());
    // Only the gate's and north-west street's doors set entry_closes_count.
    if (exit.test == EXIT_DOOR && room.door->entry_closes_count)
        door_open_frames = 0;
    current_room = exit.room;
    previous_room = room.number;
    room_ready = 0;
    // Copies are skipped: they were never marked made, and their frames belong to the source slot.
    for (int i = 0; i < room.pool_count; ++i)
        if (room.pools[i].kind != POOL_COPY)
            city_pool_free(room.pools[i].slot);
    city_npcs_leave(room.number);
}

// True when an exit was taken. A held hero is taken by none.
bool exits_run(const CityRoom& room)
{
    if (hero_held(&hero_state))
        return false;
    const int found = exit_find(room, hero_field()->x, hero_field()->y);
    if (found < 0)
        return false;
    const CityExit& exit = room.exits[found];
    // Leaving north goes through city_leave_north alone, without room_leave, so this room's slots
    // and people are not freed here.
    if (exit.test == EXIT_SCENE_NORTH)
        city_leave_north();
    else
        room_leave(room, exit);
    return true;
}

void depth_keys_set(const CityRoom& room)
{
    for (int i = 0; i < room.cell_count; ++i) {
        const DrawCell& cell = room.cells[i];
        if (cell.follows_y) {
            Sprite* sprite = cell_sprite(cell);
            // A tree at y 120 with offset 60 gets key 180, lower than the hero's key at y 190 and
            // higher than his key at y 170.
            sprite->depth_key = sprite->y + cell.offset;
        }
    }
}

int walls_applied(const CityRoom& room)
{
    // On the dock, no walls apply while npc_menu_action is set.
    if (room.number == CITY_ROOM_DOCK && hero_state.npc_menu_action)
        return 0;
    return room.walls_applied;
}

const CityRoom* room_current()
{
    return room_find(current_room);
}

} // namespace

// Returns true only on the frame an exit is taken; that frame then skips the second door run, the
// depth keys, the sort, the walls and the animation.
bool city_room_run()
{
    const CityRoom* room = room_current();
    if (!room)
        return false;
    if (!room_ready)
        room_setup(*room);
    // Runs on every frame, including the one on which the room was just built.
    city_npcs_room_frame(room->number);
    if (room->door && !room->exits_before_door)
        door_run(*room->door);
    if (exits_run(*room))
        return true;
    if (room->door && room->exits_before_door)
        door_run(*room->door);
    depth_keys_set(*room);
    draw_list_sort(&draw_list);
    collision_rects_apply(&hero_state, collision_rects, walls_applied(*room));
    for (int i = 0; i < room->animated_count; ++i)
        sprite_animate(city_pool(room->animated[i]));
    return false;
}

// Animates the fire and draws it at a fixed place and size straight onto back_surface. The weapon
// shop lists no fire, so its fire slot is built but never drawn here.
void city_room_fire_draw()
{
    const CityRoom* room = room_current();
    if (!room || room->fire.slot < 0)
        return;
    Sprite* fire = city_pool(room->fire.slot);
    sprite_animate(fire);
    fire->x = room->fire.x;
    fire->y = room->fire.y;
    sprite_draw_scaled(fire, fire_width, fire_height, back_surface);
}

// Looks up the room by current_room, so callers must run it before current_room changes; the walls
// are reset to CITY_WALLS_CLEARED.
void city_room_clear()
{
    if (const CityRoom* room = room_current())
        room_mirrors_clear(*room);
    draw_list_free(&draw_list);
    collision_rects_reset(collision_rects, CITY_WALLS_CLEARED);
}

// Writes a room's walls into collision_rects without building the room. It returns how many
// entries apply, or 0 for an unknown room or for the dock while npc_menu_action is set.
int city_room_walls_write(int32_t number)
{
    const CityRoom* room = room_find(number);
    if (!room)
        return 0;
    walls_setup(*room);
    return walls_applied(*room);
}

int city_room_exit_count(int32_t number)
{
    const CityRoom* room = room_find(number);
    return room ? room->exit_count : 0;
}

// Returns -1 for an unknown room or when no exit holds.
int city_room_exit_find(int32_t number, float x, float y)
{
    const CityRoom* room = room_find(number);
    return room ? exit_find(*room, x, y) : -1;
}

// The number must name a room in city_rooms and exit must be a valid index. The north exit returns
// 0 and leaves the hero untouched; any other exit places the hero and returns the room it leads
// to.
int32_t city_room_exit_place(int32_t number, int exit, Sprite* hero)
{
    const CityExit& row = room_find(number)->exits[exit];
    if (row.test == EXIT_SCENE_NORTH)
        return 0;
    exit_place(row, hero);
    return row.room;
}
