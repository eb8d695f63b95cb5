/*
 * Drives the mountain rooms that are only paths, each described by one row of a table: its
 * picture, how that picture is drawn, its entries, and two lists of walls and exits.
 * mountain_paths_frame finds the row for current_room and runs the room's set-up once, while
 * room_ready is 0. Each frame it then draws the room and runs the first list of tests, then the
 * room's own work, then the second list. An exit found by a test goes through path_exit, which
 * sets room_ready back to 0, records the room being left in previous_room, places the hero and
 * frees the room's own sprites. The next set-up reads previous_room to choose the hero's entry,
 * and for rooms 33 and 34 to choose the starting scroll as well.
 */
#include "scenes/mountain/mountain_paths.h"

#include <iterator>

#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/mountain/mountain_bats.h"
#include "scenes/mountain/mountain_monsters.h"
#include "scenes/mountain/mountain_puzzle.h"
#include "scenes/mountain/mountain_save.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/mountain/room_tests.h"

// Backdrops for rooms 24 and 32, made from mountain11.bmp at different offsets by their set-ups
// and destroyed when those rooms are left.
Sprite room24_backdrop;
Sprite room32_backdrop;
// Room 33's flying monster and its three scrolled layers, made by climb_setup and freed by
// climb_free.
Sprite fly_sprite;
Sprite climb_far_sprite;
Sprite climb_near_sprite;
Sprite climb_front_sprite;
// Room 34's panorama, pillars, pillar glow and portal circle, made by ledge_setup and freed by
// ledge_free.
Sprite portal_panorama_sprite;
Sprite pillar_sprite_left;
Sprite pillar_sprite_right;
Sprite pillar_glow_sprite;
Sprite portal_circle_sprite;

namespace {

// DRAW_NONE rooms draw only their own layers; the other two values differ only in the flag
// path_draw passes to bitmap_draw_to_back.
enum Drawing : uint8_t { DRAW_NONE, DRAW_KEYED, DRAW_OPAQUE };

// ---------------------------------------------------------------------------
// Entries, walls and exits, each list in the order the room makes its tests.

constexpr RoomTest room1_tests[] = {
    placing(54.5f, 395, exit_to(2, y(LE, -6))),
    box(y(GE, 281)),
    box(x(LE, 177)),
    box(y(LE, 218), x(GT, 177), x(LE, 265)),
    box(y(GE, -75), y(LE, 245), x(GE, 311)),
};

constexpr RoomEntry room2_entries[] = {
    enter_x_clamped(3, 573, 255, 252, 351, 351),
    enter_at(1, 54.5f, 395),
    enter_at(11, 416, -13),
};
constexpr RoomTest room2_tests[] = {
    box(x(GE, 100), y(GE, 360)),
    box(x(LE, 6.5f)),
    box(x(GE, -50), x(LE, 70), y(GE, 282), y(LE, 327)),
    box(x(GE, 60), x(LE, 135), y(GE, 235), y(LE, 285)),
    box(x(LE, 233), y(LE, 257)),
    box(x(LE, 319), y(GE, 100), y(LE, 242)),
    box(x(LE, 386), y(LE, 156)),
    box(x(GE, 448), y(LE, 156)),
    box(x(GE, 505), y(LE, 156)),
    box(x(GE, 500), y(LE, 257)),
    exit_to(3, x(GE, 600)),
    placing(282, -5, exit_to(1, y(GE, 422))),
    exit_to(11, y(LE, -28.5f)),
};

constexpr RoomEntry room4_entries[] = {
    enter_x_clamped(3, 3, 168, 168, 351, 351),
    enter_at(5, 223, 254),
};
constexpr RoomTest room4_tests[] = {
    exit_to(3, x(LE, -10)),
    exit_to(5, x(GE, 235), y(GE, 235), y(LE, 268)),
    box(x(GE, 171.5f), y(LE, 210)),
    box(x(GE, 188), y(GT, 210), y(LT, 235)),
    box(x(GE, 200), y(GT, 268)),
    box(y(GE, 363)),
    box(y(LE, 165)),
};

constexpr RoomEntry room11_entries[] = {enter_at(2, 416, 420)};
constexpr RoomTest room11_tests[] = {
    placing(KEEP, -13, exit_to(2, y(GE, 434))),
    box(x(LE, 221), y(LE, 258)),
    box(y(LE, 164)),
    box(x(GE, 497), y(LE, 250)),
    box(x(LE, 320), y(LE, 236)),
    box(x(LE, 284), y(LE, 241)),
    box(x(GE, 575), y(LE, 315)),
    box(x(LE, 124)),
    box(x(GE, 589)),
    box(x(GE, 451), y(GE, 365)),
    box(x(LE, 390), y(GE, 360)),
};

constexpr RoomEntry room13_entries[] = {
    enter_x_clamped(12, 0, 253, 253, 357, 357),
    enter_at(14, 222, 258),
    enter_at(23, 116, -25),
};
// The west exit's y of -13 is taken back by the first wall at once, so room
// 12 keeps the y the hero left at.
constexpr RoomTest room13_tests[] = {
    placing(KEEP, -13, exit_to(12, x(LE, -22.5f), y(GE, 253), y(LE, 360))),
    exit_to(23, y(LE, -30.5f)),
    exit_to(14, x(GE, 235), y(GE, 235), y(LE, 268)),
    box(x(LE, -0.5f), y(LE, 253)),
    box(y(GE, 358)),
    box(x(GE, 171.5f), y(LE, 210)),
    box(x(GE, 188), y(GT, 210), y(LT, 235)),
    box(x(GE, 200), y(GT, 268)),
    box(x(GE, 144.5f), y(LE, 159)),
    box(x(LE, 84), y(LE, 136.5f)),
};

// Rooms 21 and 24 share their picture, "mountain9.bmp", and so their walls.
constexpr RoomTest ledge_room_walls[] = {
    box(x(LE, 193), y(LE, 251)),
    box(x(LE, 220), y(LE, 219)),
    box(x(LE, 253), y(LE, 174)),
    box(x(LE, 184), y(GE, 277.5f)),
    box(x(LE, 187), y(GE, 305)),
    box(y(GE, 372)),
    box(x(GE, 411)),
    box(x(GE, 392), y(LE, 260)),
    box(y(LE, 155)),
    box(x(LE, 156)),
};

constexpr RoomEntry room21_entries[] = {enter_at(16, 170, 264)};
constexpr RoomTest room21_exits[] = {exit_to(16, x(LE, 160))};

constexpr RoomEntry room24_entries[] = {enter_at(22, 170, 264)};
constexpr RoomTest room24_exits[] = {exit_to(22, x(LE, 160))};

constexpr RoomEntry room22_entries[] = {
    enter_at(14, 92.5f, 398.5f),
    enter_at(24, 421, 160),
    enter_at(23, 47, 160),
};
constexpr RoomTest room22_tests[] = {
    exit_to(14, y(GE, 416)),
    exit_to(24, x(GE, 425)),
    exit_to(23, x(LE, 45)),
    box(x(LE, 53.5f), y(GE, 182.5f)),
    box(x(GE, 132), y(GE, 179)),
    box(x(LE, 44.5f)),
    box(x(GE, 429)),
    box(y(GE, 421)),
    box(y(LE, 145)),
};

constexpr RoomEntry room32_entries[] = {enter_at(29, 419.5f, 265.5f)};
constexpr RoomTest room32_tests[] = {
    exit_to(29, x(GE, 426)),
    box(x(GE, 399), y(GE, 274.5f)),
    box(y(GE, 373)),
    box(x(GE, 335), y(LE, 175)),
    box(x(GE, 377), y(LE, 261)),
    box(x(LE, 193), y(LE, 261)),
    box(y(LE, 157)),
    box(x(LE, 175)),
};

// The exits sit past the scroll's hold lines of 100 and 400, so the hero reaches them only once
// climb_scroll has stopped holding him at a layer's end.
constexpr RoomTest room33_exits[] = {
    exit_to(12, y(GE, 431)),
    exit_to(34, y(LE, -40)),
};
// Only x is walled, because room 33 is a vertical shaft whose y is handled by climb_scroll.
constexpr RoomTest room33_walls[] = {
    box(x(LE, 87.5f)),
    box(x(GE, 148)),
};

// Room 34's limits move with its panorama: 0 to 9 are the panorama's game
// floats, 10 and 11 the left pillar's range, 12 and 13 the right pillar's.
constexpr int LEDGE_LEFT_RANGE = 10;
constexpr int LEDGE_RIGHT_RANGE = 12;
constexpr int LEDGE_LIMIT_COUNT = 14;
// Run before talisman_portal_use and before the limits are gathered, so the side exits use plain
// screen x, not the moving limits.
constexpr RoomTest room34_side_exits[] = {
    exit_to(35, x(LE, 152)),
    exit_to(36, x(GE, 432)),
};
// Each x_limit compares the hero with limits[index] as gathered by ledge_limits this frame, before
// ledge_scroll moves them.
constexpr RoomTest room34_bottom_and_walls[] = {
    exit_to(33, y(GE, 443)),
    box(x_limit(GE, 7), y(LE, 173)),
    box(x_limit(GE, 8), y(LE, 258)),
    box(x_limit(GE, 9), y(GE, 285)),
    box(x_limit(LE, 5), y(LE, 258)),
    box(x_limit(LE, 6), y(LE, 173)),
    box(x_limit(LE, 0), y(LE, 150)),
    box(x_limit(GE, 1), y(LE, 150)),
    box(x_limit(GE, 2), y(GE, 370.5f)),
    box(x_limit(LE, 3), y(GE, 370.5f)),
    box(x_limit(LE, 4), y(GE, 281)),
    box(x_limit(GE, LEDGE_LEFT_RANGE), x_limit(LE, LEDGE_LEFT_RANGE + 1), y(GE, 30.5f), y(LE, 74)),
    box(x_limit(GE, LEDGE_RIGHT_RANGE), x_limit(LE, LEDGE_RIGHT_RANGE + 1), y(GE, 30.5f), y(LE, 74)),
    box(y(LE, 6.5f)),
};

// A room's tests come in two lists; rooms 33 and 34 do their own work between
// them (the climb's scroll, the portal).
struct PathRoom {
    int8_t room;
    const char* picture;     // loaded into mountain_room_background at the set-up
    uint8_t drawing;         // Drawing
    bool black_frame;        // a black frame is presented before the picture loads
    bool clears_input;       // the set-up ends what the last room showed (hold_scene_clear)
    const RoomEntry* entries;
    int entry_count;
    const RoomTest* first;
    int first_count;
    const RoomTest* second;
    int second_count;
};

// LIST expands to a table and its length, and NONE to an empty list, filling one pointer and count
// pair of a PathRoom.
#define LIST(table) table, int(std::size(table))
#define NONE nullptr, 0

// Room 1 has no picture and no entries, because mountain_paths_frame never runs a set-up for it;
// path_draw draws mountain_room1_background for it instead.
constexpr PathRoom path_rooms[] = {
    {1, nullptr, DRAW_KEYED, false, false, NONE, LIST(room1_tests), NONE},
    {2, "mountain2.bmp", DRAW_KEYED, true, true, LIST(room2_entries), LIST(room2_tests), NONE},
    {4, "mountain4.bmp", DRAW_KEYED, false, false, LIST(room4_entries), LIST(room4_tests), NONE},
    {11, "mountain5.bmp", DRAW_KEYED, false, true, LIST(room11_entries), LIST(room11_tests), NONE},
    {13, "mountain7.bmp", DRAW_KEYED, false, true, LIST(room13_entries), LIST(room13_tests), NONE},
    {21, "mountain9.bmp", DRAW_KEYED, false, false, LIST(room21_entries), LIST(room21_exits), LIST(ledge_room_walls)},
    {22, "mcave11.bmp", DRAW_OPAQUE, false, false, LIST(room22_entries), LIST(room22_tests), NONE},
    {24, "mountain9.bmp", DRAW_KEYED, false, false, LIST(room24_entries), LIST(room24_exits), LIST(ledge_room_walls)},
    {32, "mountain12.bmp", DRAW_KEYED, false, false, LIST(room32_entries), LIST(room32_tests), NONE},
    {33, "mountain1.bmp", DRAW_NONE, false, false, NONE, LIST(room33_exits), LIST(room33_walls)},
    {34, "mountain1.bmp", DRAW_NONE, false, false, NONE, LIST(room34_side_exits), LIST(room34_bottom_and_walls)},
};

#undef LIST
#undef NONE

// A linear search of path_rooms; nullptr for any room that is not a path room, which the public
// functions treat as "not ours".
const PathRoom* path_room_of(int room)
{
    for (const PathRoom& row : path_rooms)
        if (row.room == room)
            return &row;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Room 33: three layers scrolled up and down around the climbing hero.

struct ClimbStart {
    // The room the hero came from, matched against previous_room, followed by where the hero and
    // each layer start.
    int8_t from;
    float hero_x, hero_y;
    float fly_y, far_y, near_y, front_y;
};

// Coming down from 34, every layer starts at its upper clamp in climb_scroll (fly 1418, far 216,
// near 1218, front -16.5). Coming up from 12, every layer starts at its lower clamp (200, -393, 0,
// -1540), so each entry begins at one end of the climb.
constexpr ClimbStart climb_starts[] = {
    {34, 121, -26, 1418, 216, 1218, -16.5f},
    {12, 121, 413, 200, -393, 0, -1540},
};

constexpr float CLIMB_FLY_X = 200, CLIMB_FAR_X = -206.5f, CLIMB_NEAR_X = -150, CLIMB_FRONT_X = 0;

// Steps per frame of the front, near (and fly) and far layers.
struct ClimbSteps {
    // The near step also moves the fly, so it keeps pace with the near layer; the three different
    // speeds give the layers their depth.
    float front, near, far;
};
constexpr ClimbSteps climb_walk = {5.5f, 4.4f, 2.2f};
constexpr ClimbSteps climb_run = {7.5f, 6.4f, 4.2f};

// Positions are set only for the start whose from equals previous_room; x is the same for every
// entry.
void climb_setup()
{
    mountain_monster_sprite_make(&fly_sprite, MOUNTAIN_FLY, 1);
    mountain_card_remake(&climb_far_sprite, "mountain11.bmp", 1024, 960);
    mountain_card_remake(&climb_near_sprite, "mountain10.bmp", 1024, 480);
    mountain_card_remake(&climb_front_sprite, "mountain13.bmp", 640, 2048);
    fly_sprite.x = CLIMB_FLY_X;
    climb_far_sprite.x = CLIMB_FAR_X;
    climb_near_sprite.x = CLIMB_NEAR_X;
    climb_front_sprite.x = CLIMB_FRONT_X;
    for (const ClimbStart& start : climb_starts) {
        if (start.from != previous_room)
            continue;
        hero_state.field_sprite->x = start.hero_x;
        hero_state.field_sprite->y = start.hero_y;
        fly_sprite.y = start.fly_y;
        climb_far_sprite.y = start.far_y;
        climb_near_sprite.y = start.near_y;
        climb_front_sprite.y = start.front_y;
    }
}

// While the map is open the far and near layers are left out, but the fly and the front layer are
// still drawn.
void climb_draw()
{
    if (!hero_state.map_open) {
        sprite_draw(&climb_far_sprite, back_surface);
        sprite_draw(&climb_near_sprite, back_surface);
    }
    sprite_animate(&fly_sprite);
    sprite_draw(&fly_sprite, back_surface);
    sprite_draw(&climb_front_sprite, back_surface);
}

// A direction of +1 moves every layer down the screen as the hero climbs up, and -1 moves them up
// as he goes down.
void climb_move(float direction)
{
    const ClimbSteps& steps = hero_run_anim ? climb_run : climb_walk;
    climb_front_sprite.y += direction * steps.front;
    climb_near_sprite.y += direction * steps.near;
    fly_sprite.y += direction * steps.near;
    climb_far_sprite.y += direction * steps.far;
}

// Keeps the hero between y 100 and 400 by scrolling the layers instead, until the front layer
// reaches an end, then clamps each layer to its range.
void climb_scroll()
{
    Sprite* field = hero_state.field_sprite;
    float& fly = fly_sprite.y;
    float& far = climb_far_sprite.y;
    float& near = climb_near_sprite.y;
    float& front = climb_front_sprite.y;
    // Example: the hero walks up to y 97 with the front layer at -300. He is put back at 100, and
    // the front moves to -294.5 and the far layer by 2.2. Once the front reaches -16.5 this test
    // fails and he may walk on to the exit at -40.
    if (field->y < 100 && front < -16.5f) {
        field->y = 100;
        climb_move(1.0f);
    }
    if (field->y > 400 && front > -1534) {
        field->y = 400;
        climb_move(-1.0f);
    }
    if (fly >= 1418)
        fly = 1418;
    if (far >= 216)
        far = 216;
    if (near >= 1218)
        near = 1218;
    // A step from below -16.5 lands at most 7.5 above it, still no higher than 0, so this range
    // catches every overshoot at the top. Example: -20 + 5.5 = -14.5, clamped to -16.5.
    if (front >= -16.5f && front <= 0)
        front = -16.5f;
    if (fly <= 200)
        fly = 200;
    if (far <= -393)
        far = -393;
    if (near <= 0)
        near = 0;
    if (front <= -1540)
        front = -1540;
}

void climb_free()
{
    sprite_destroy(&fly_sprite);
    sprite_destroy(&climb_far_sprite);
    sprite_destroy(&climb_near_sprite);
    sprite_destroy(&climb_front_sprite);
}

// ---------------------------------------------------------------------------
// Room 34: a panorama twice and a half the screen's width, scrolled sideways;
// every object and limit of the room is a screen x that moves with it.

struct LedgeStart {
    int8_t from;
    float panorama_x;
    float hero_x, hero_y;
    float left_pillar_x, right_pillar_x, spot_x, ring_x;
    bool sets_limits;   // only the entries at the panorama's middle set the limits
    bool portal_sound;  // arriving through the first dungeon's portal
};

// Every x in a row equals its value at the middle start, shifted by panorama_x + 800. Example:
// from 35 the panorama is at -8, so the left pillar is at 179 + 792 = 971, and from 36 it is at
// 179 - 577.5 = -398.5. The end entries put the panorama at its scroll limits.
constexpr LedgeStart ledge_starts[] = {
    {33, -800, 268, 407, 179, 357, 225, 247, true, false},
    {0, -800, 268, 132, 179, 357, 225, 247, true, true},
    {35, -8, 160, 272, 971, 1149, 1017, 1039, false, false},
    {36, -1377.5f, 419, 272, -398.5f, -220.5f, -352.5f, -330.5f, false, false},
};

constexpr float LEDGE_PILLAR_Y = 35;
// The ten wall limits, as screen x values for the panorama at -800; ledge_move shifts them by
// every scroll step afterwards.
constexpr float ledge_walls_at_middle[10] = {78, 454, 304.5f, 233, -605, -585, -551, 906, 954.5f, 973.5f};
constexpr float ledge_left_range[2] = {147.5f, 208.5f};
constexpr float ledge_right_range[2] = {322.5f, 387};
constexpr float LEDGE_PANORAMA_LEFT_END = -8, LEDGE_PANORAMA_RIGHT_END = -1377.5f;

// The third argument of each mountain_sprite_remake call below equals the number of cuts in the
// table it is given (9 for the circle, 5 for the glow).
constexpr FrameCut circle_cuts[] = {
    {"./Particles/yellow_circle.bmp", 0, 1, 1}, {nullptr, 1, 0, 1}, {nullptr, 2, 6, 1},
    {nullptr, 3, 5, 0}, {nullptr, 4, 4, 0}, {nullptr, 5, 3, 0}, {nullptr, 6, 2, 0},
    {nullptr, 7, 1, 0}, {nullptr, 8, 0, 0},
};
constexpr FrameCut pillar_glow_cuts[] = {
    {"./Particles/yellow_glow.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 3, 0}, {nullptr, 4, 4, 0},
};
constexpr FrameCut pillar_left_cuts[] = {{"pillars.bmp", 0, 0, 0}};
constexpr FrameCut pillar_right_cuts[] = {{"pillars.bmp", 0, 1, 0}};

// Room 34's ten wall limits are stored in the panorama sprite's game_floats, and each pillar keeps
// its own range in its first two game_floats.
float* ledge_walls()
{
    return portal_panorama_sprite.game_floats;
}

void ledge_setup()
{
    mountain_sprite_remake({&portal_circle_sprite, 44, 44, 9, CYCLE_SPRITE, BUILD_TABLE(circle_cuts), nullptr, 0, 4, 0});
    mountain_sprite_remake({&pillar_glow_sprite, 42, 32, 5, CYCLE_SPRITE, BUILD_TABLE(pillar_glow_cuts), nullptr, 0, 4, 0});
    mountain_sprite_remake({&pillar_sprite_right, 42, 100, 1, STATIC_SPRITE, BUILD_TABLE(pillar_right_cuts), nullptr, 0, 0, 0});
    mountain_sprite_remake({&pillar_sprite_left, 42, 100, 1, STATIC_SPRITE, BUILD_TABLE(pillar_left_cuts), nullptr, 0, 0, 0});
    mountain_card_remake(&portal_panorama_sprite, "mountain14.bmp", 2024, 480);
    // Every arrival starts the ledge's symbol on its first frame.
    mountain_symbol_sprite.current_frame = 0;

    for (const LedgeStart& start : ledge_starts) {
        if (start.from != previous_room)
            continue;
        portal_panorama_sprite.x = start.panorama_x;
        hero_state.field_sprite->x = start.hero_x;
        hero_state.field_sprite->y = start.hero_y;
        pillar_sprite_left.x = start.left_pillar_x;
        pillar_sprite_right.x = start.right_pillar_x;
        mountain_symbol_sprite.x = start.spot_x;
        glow_ring_sprite.x = start.ring_x;
        // The end entries leave the limits as game_floats hold them.
        if (start.sets_limits) {
            for (int i = 0; i < 10; ++i)
                ledge_walls()[i] = ledge_walls_at_middle[i];
            for (int i = 0; i < 2; ++i) {
                pillar_sprite_left.game_floats[i] = ledge_left_range[i];
                pillar_sprite_right.game_floats[i] = ledge_right_range[i];
            }
        }
        if (start.portal_sound)
            sound_play(snd_mountain_portal, 0);
    }
    // The heights never change: the pillars, the spot and its ring stand at
    // the same places whatever the entry.
    pillar_sprite_left.y = LEDGE_PILLAR_Y;
    pillar_sprite_right.y = LEDGE_PILLAR_Y;
    mountain_symbol_sprite.y = TALISMAN_LEDGE_SPOT_Y;
    glow_ring_sprite.y = TALISMAN_LEDGE_SPOT_Y;
}

// The pillars are drawn here under the hero; mountain_paths_front_layer draws them again over him
// when he stands behind them.
void ledge_draw()
{
    if (!hero_state.map_open)
        sprite_draw(&portal_panorama_sprite, back_surface);
    sprite_draw(&pillar_sprite_left, back_surface);
    sprite_draw(&pillar_sprite_right, back_surface);
    talisman_portal_look();
}

// The limits the walls compare with, as they stand now.
void ledge_limits(float limits[LEDGE_LIMIT_COUNT])
{
    // Copying into a local array gives the second test list one fixed set of limits, even though
    // ledge_scroll moves them later in the frame.
    for (int i = 0; i < 10; ++i)
        limits[i] = ledge_walls()[i];
    limits[LEDGE_LEFT_RANGE] = pillar_sprite_left.game_floats[0];
    limits[LEDGE_LEFT_RANGE + 1] = pillar_sprite_left.game_floats[1];
    limits[LEDGE_RIGHT_RANGE] = pillar_sprite_right.game_floats[0];
    limits[LEDGE_RIGHT_RANGE + 1] = pillar_sprite_right.game_floats[1];
}

// Shifts every screen x tied to the panorama by the same step, so the walls, pillars, spot and
// ring keep their places on the picture.
void ledge_move(float step)
{
    for (Sprite* sprite : {&portal_panorama_sprite, &pillar_sprite_left, &pillar_sprite_right,
                           &mountain_symbol_sprite, &glow_ring_sprite})
        sprite->x += step;
    for (int i = 0; i < 10; ++i)
        ledge_walls()[i] += step;
    for (Sprite* pillar : {&pillar_sprite_left, &pillar_sprite_right}) {
        pillar->game_floats[0] += step;
        pillar->game_floats[1] += step;
    }
}

// Holds the hero at x 199 or 399 and scrolls the panorama under him, at 7.5 per frame while
// running and 5.5 while walking. It stops once the panorama reaches -8 on the left or -1377.5 on
// the right, after which the hero walks freely toward the side exits.
void ledge_scroll()
{
    Sprite* field = hero_state.field_sprite;
    const float step = hero_run_anim ? 7.5f : 5.5f;
    if (field->x < 199 && portal_panorama_sprite.x < LEDGE_PANORAMA_LEFT_END) {
        field->x = 199;
        ledge_move(step);
    } else if (field->x > 399 && portal_panorama_sprite.x > LEDGE_PANORAMA_RIGHT_END) {
        field->x = 399;
        ledge_move(-step);
    }
}

void ledge_free()
{
    sprite_destroy(&portal_panorama_sprite);
    sprite_destroy(&portal_circle_sprite);
    sprite_destroy(&pillar_sprite_left);
    sprite_destroy(&pillar_sprite_right);
    sprite_destroy(&pillar_glow_sprite);
}

// ---------------------------------------------------------------------------

// What a room frees when it is left.
void path_room_free(int room)
{
    // Only rooms 24, 32, 33 and 34 own sprites. The other rooms' pictures go into the shared
    // mountain_room_background, which the next set-up remakes.
    switch (room) {
    case 24:
        sprite_destroy(&room24_backdrop);
        break;
    case 32:
        sprite_destroy(&room32_backdrop);
        break;
    case 33:
        climb_free();
        break;
    case 34:
        ledge_free();
        break;
    default:
        break;
    }
}

// The exit callback room_tests_run receives.
void path_exit(const RoomTest& exit, int room)
{
    room_ready = 0;
    // The next room's set-up reads previous_room to pick its entry or its climb or ledge start.
    previous_room = room;
    current_room = exit.target;
    room_exit_place(exit, hero_state.field_sprite);
    // Freeing here means the room's sprites are already gone for the rest of this frame, which is
    // why mountain_paths_frame checks current_room before its scroll and portal work.
    path_room_free(room);
}

// Runs once per arrival, on the first frame that room_ready is 0, before that frame's drawing and
// tests.
void path_setup(const PathRoom& row)
{
    room_entry_place(row.entries, row.entry_count);
    // The filled back surface is presented at once, so the screen goes black while the picture
    // loads.
    if (row.black_frame) {
        display_fill_surface(back_surface, 0, nullptr);
        display_flip_alt();
    }
    switch (row.room) {
    case 4:
        save_icon_arrival();
        break;
    case 21:
        talisman_symbol_remake();
        break;
    case 22:
        bat_flock_reset();
        break;
    case 24:
        mountain_card_remake(&room24_backdrop, "mountain11.bmp", 1024, 960, -379, -200);
        break;
    case 32:
        mountain_card_remake(&room32_backdrop, "mountain11.bmp", 1024, 960, 0, -200);
        break;
    case 33:
        climb_setup();
        break;
    case 34:
        ledge_setup();
        break;
    default:
        break;
    }
    if (row.picture)
        mountain_image_remake(&mountain_room_background, row.picture);
    if (row.clears_input)
        hold_scene_clear(&hero_state);
    // The entry lookups above are the last to need the room the hero came from; from here
    // previous_room names this room itself.
    previous_room = current_room;
    room_ready = 1;
}

// The layers are drawn first and the room's picture over them. Room 4 then pulses its save icon on
// top.
void path_draw(const PathRoom& row)
{
    switch (row.room) {
    case 24:
        sprite_draw(&room24_backdrop, back_surface);
        break;
    case 32:
        sprite_draw(&room32_backdrop, back_surface);
        break;
    case 33:
        climb_draw();
        break;
    case 34:
        ledge_draw();
        break;
    default:
        break;
    }
    BitmapImage* picture = row.room == 1 ? &mountain_room1_background : &mountain_room_background;
    if (row.drawing != DRAW_NONE)
        bitmap_draw_to_back(picture, row.drawing == DRAW_KEYED);
    if (row.room == 4)
        mountain_save_icon_pulse();
}

} // namespace

// Fills out with the room's entries and its two test lists, zeroing every other field first; false
// leaves out untouched for rooms outside the table.
bool mountain_path_tests(int room, MountainRoomTests* out)
{
    const PathRoom* row = path_room_of(room);
    if (!row)
        return false;
    *out = MountainRoomTests{};
    out->entries = row->entries;
    out->entry_count = row->entry_count;
    out->lists[0] = row->first;
    out->counts[0] = row->first_count;
    out->lists[1] = row->second;
    out->counts[1] = row->second_count;
    out->list_count = 2;
    return true;
}

bool mountain_path_room(int room)
{
    return path_room_of(room) != nullptr;
}

// Returns at once when current_room is not a path room, so other room code can run the frame.
void mountain_paths_frame()
{
    const PathRoom* row = path_room_of(current_room);
    if (!row)
        return;
    const int room = row->room;
    // Room 1 is never set up. It only records itself as previous_room each frame, so a set-up
    // reached from it finds 1.
    if (room == 1)
        previous_room = 1;
    else if (room_ready == 0)
        path_setup(*row);
    path_draw(*row);

    // room is kept from the row because an exit found by either list changes current_room partway
    // through the frame.
    room_tests_run(row->first, row->first_count, room, nullptr, path_exit);
    // Zero for every room but 34; only room 34's tests read limits, through x_limit.
    float limits[LEDGE_LIMIT_COUNT] = {};
    // Skipped when the first list has just left the room, since path_exit has then destroyed the
    // climb sprites.
    if (room == 33 && current_room == 33)
        climb_scroll();
    if (room == 34) {
        // When the portal reports true, the frame ends here, before the walls and the scroll.
        if (current_room == 34 && talisman_portal_use())
            return;
        ledge_limits(limits);
    }
    room_tests_run(row->second, row->second_count, room, limits, path_exit);
    // Runs after the walls, so this frame's tests used the limits from before the move.
    if (room == 34 && current_room == 34)
        ledge_scroll();
    // Rooms 21 and 32 draw their talisman spot after the tests, and only if the hero is still in
    // the room.
    if ((room == 21 || room == 32) && current_room == room)
        talisman_spot_draw(room);
}

void mountain_paths_front_layer()
{
    // Only in room 34 after its set-up, because the pillar sprites exist only then.
    if (current_room != 34 || room_ready != 1)
        return;
    talisman_portal_front_glow();
    const Sprite* field = hero_state.field_sprite;
    // A hero with a smaller y than a pillar's 35 stands behind it, so the pillar is drawn again
    // over him.
    for (Sprite* pillar : {&pillar_sprite_left, &pillar_sprite_right})
        if (field->y < pillar->y)
            sprite_draw(pillar, back_surface);
}

// The scene's way out frees every path sprite, whichever room the hero is in.
void mountain_paths_free()
{
    sprite_destroy(&room24_backdrop);
    sprite_destroy(&room32_backdrop);
    climb_free();
    ledge_free();
}
