/*
 * Runs room 15 of the north forest. Set-up builds the gate, the four stones, the trees and decor,
 * fills the draw list and writes the walls. Each frame cave_gate_frame tests the exits, slides the
 * gate while all stones are flagged, updates the stone pictures, sorts by depth and applies the
 * walls. cave_gate_prompt then shows the push box and takes key 1. Stone progress lives in
 * hero_state.puzzle_flags and so lasts across visits, while stone_push_count and stones_solved are
 * reset at each set-up; entering the dungeon clears every puzzle flag.
 */
#include "scenes/north_forest/cave_gate.h"

#include <cstring>
#include <iterator>

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/north_forest/forest_rooms.h"
#include "scenes/north_forest/forest_scene.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/story/story_common.h"
#include "ui/menu_common.h"

Sprite gate_door;
Sprite colour_stones[COLOUR_STONE_COUNT];
int32_t stone_push_count;
int32_t stones_solved;
int32_t gate_rumble_started;

namespace {

// Indexes shared by the stones table, colour_stones and stone_flag.
enum Stone : int { STONE_A, STONE_B, STONE_C, STONE_D };

// sheet_row picks the row of colour_stones.bmp the stone is cut from; x and y place its sprite.
struct StoneRow {
    int sheet_row;
    float x, y;
    float zone_x_min, zone_x_max;   // the push zone, with the hero's y at most 95
};

// The zones do not overlap (B 120–183, C 187–260, D 335–405, A 407–485), so one push flags at most
// one stone; e.g. a hero at x 200 is in C's zone.
constexpr StoneRow stones[COLOUR_STONE_COUNT] = {
    {0, 430, 78, 407, 485},
    {3, 150, 78, 120, 183},
    {2, 210, 78, 187, 260},
    {1, 365, 78, 335, 405},
};
// The prompt shows only while the hero's y is at most this, at the top of the room.
constexpr float push_band_y = 95;
// The last of the four cuts (0 to 3) in a stone's sheet row.
constexpr int stone_pushed_frame = 3;

struct GateTree {
    uint8_t picture;
    float x, y;
    float depth_offset;   // the key is 125 (half the picture's height) plus this
};

// Tree i takes tree_slots[i]; the small fractions on the bottom row keep its depth keys apart from
// one another, so the sort sees no two equal keys among them.
constexpr GateTree trees[] = {
    {TREE_LARGE, -100, 100, 150},       {TREE_LARGE, -100, 200, 250},       {TREE_LARGE, -100, 30, 80},
    {TREE_LARGE, 435, 200, 250},        {TREE_SMALL, -100, 300, 350},       {TREE_SMALL, -100, -50, 0},
    {TREE_LARGE, 435, -50, 0},          {TREE_LARGE, 435, 100, 150},        {TREE_LARGE, 435, 300, 350},
    {TREE_LARGE, -100, 30, 80},         {TREE_LARGE, -100, 320, 370},       {TREE_LARGE, 0, 300.001f, 350.001f},
    {TREE_LARGE, 80, 300.002f, 350.002f}, {TREE_LARGE, 260, 300.003f, 350.003f},
    {TREE_LARGE, 350, 300.004f, 350.004f},
};

constexpr DecorRow decor_rows[] = {
    {6, 345, 215, 0.01f}, {5, 340, 240, 0.02f}, {5, 345, 280, 0.01f}, {5, 350, 300, 0.01f},
    {5, 345, 320, 0.01f}, {5, 350, 340, 0.01f}, {5, 345, 190, 0.01f}, {5, 350, 360, 0.01f},
};
// decor_underfoot_test is given indices 0 to decor_items - 1, that is 0 to 40.
constexpr int decor_items = 41;
constexpr int decor_slots_used = 40;

// Each row is an x range, a y range and a type for collision_rects_apply: the top, the left, the
// right, and the bottom on either side of x 259 to 334, which leaves the way south open.
constexpr CollisionRect walls[] = {
    {-200, 700, -100, 90, 5}, {-200, 61, -100, 700, 2}, {529, 700, -100, 700, 4},
    {-200, 259, 430, 700, 6}, {334, 700, 430, 700, 7},
};
constexpr int wall_count = int(std::size(walls));

// The gate rises from y -20 to -180 by 2.5 a frame, so opening takes (180 - 20) / 2.5 = 64 frames.
constexpr float gate_x = 253, gate_shut_y = -20, gate_open_y = -180, gate_step = 2.5f;
// The north exit needs the hero's y below 93 and his x from 261 to 331, across the gate.
constexpr float gate_exit_y = 93, gate_exit_x_min = 261, gate_exit_x_max = 331;
// Milliseconds stone_push waits after each press it handles.
constexpr uint32_t key_wait_ms = 100;

// Returns a reference, so writes land in hero_state and last after the room is freed.
uint8_t& flag(int index)
{
    return hero_state.puzzle_flags[index];
}

// The stone flags are consecutive from PUZZLE_STONE_A in Stone order.
uint8_t& stone_flag(int stone)
{
    return flag(PUZZLE_STONE_A + stone);
}

// True only when every flag is exactly 1; together with no_stone this leaves a third, partial,
// state that neither matches.
bool all_stones()
{
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone)
        if (stone_flag(stone) != 1)
            return false;
    return true;
}

bool no_stone()
{
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone)
        if (stone_flag(stone) != 0)
            return false;
    return true;
}

// Takes back the whole attempt; the sunk pictures return to frame 0 through stone_pictures.
void stones_clear()
{
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone)
        stone_flag(stone) = 0;
    stone_push_count = 0;
}

Sprite* hero()
{
    return hero_state.field_sprite;
}

// Each stone is a four-cut sequence from its own sheet row, and only the first cut names the file;
// it starts on frame 0, standing.
void pictures_make()
{
    forest_make_still(&gate_door, "./Maps/NorthGreenForest/dungeon2_door.bmp", 190, 190);
    static constexpr AnimRow rows[] = {{0, {0, 1, 2, 3, ROW_END}}};
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone) {
        const int row = stones[stone].sheet_row;
        const FrameCut cuts[] = {{"./Maps/NorthGreenForest/colour_stones.bmp", 0, 0, row},
                                 {nullptr, 1, 1, row}, {nullptr, 2, 2, row}, {nullptr, 3, 3, row}};
        forest_make(SpriteRecipe{&colour_stones[stone], 71, 45, 4, SEQUENCE_SPRITE, cuts, 4, BUILD_TABLE(rows), 4, 0});
        colour_stones[stone].current_frame = 0;
    }
    forest_make_image(&room_background, "./Maps/NorthGreenForest/dungeon2_gate.bmp", 640, 480);
    forest_tree_templates_make();
    forest_decor_make(decor_slots_used);
}

// Places every tree from its template, the gate shut and the stones, then fills the draw list in a
// fixed order: tree 0, the hero, trees 1–5, the decor template, decor 0–19, trees 6–14, decor
// 20–39, the gate and the stones A, D, C, B.
void layout()
{
    for (int i = 0; i < int(std::size(trees)); ++i) {
        Sprite* tree = &tree_slots[i];
        *tree = tree_templates[trees[i].picture];
        tree->x = trees[i].x;
        tree->y = trees[i].y;
        tree->depth_key = 125 + trees[i].depth_offset;
    }
    gate_door.x = gate_x;
    gate_door.y = gate_shut_y;
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone) {
        colour_stones[stone].x = stones[stone].x;
        colour_stones[stone].y = stones[stone].y;
    }
    forest_decor_layout(decor_rows, int(std::size(decor_rows)), true);

    int cell = 0;
    auto put = [&cell](Sprite* sprite) { draw_list_put(&draw_list, cell++, sprite); };
    put(&tree_slots[0]);
    put(hero());
    for (int i = 1; i <= 5; ++i)
        put(&tree_slots[i]);
    put(&decor_template);
    for (int i = 0; i < 20; ++i)
        put(&decor_slots[i]);
    for (int i = 6; i <= 14; ++i)
        put(&tree_slots[i]);
    for (int i = 20; i < 40; ++i)
        put(&decor_slots[i]);
    put(&gate_door);
    for (int stone : {STONE_A, STONE_D, STONE_C, STONE_B})
        put(&colour_stones[stone]);
    // Sixty-two cells: 15 trees, the hero, the decor template, 40 decor slots, the gate and 4
    // stones.
    draw_list.count = cell;

    cave_gate_walls_write();
}

// Stone flags outlast a visit, so set-up picks one of three states. With none flagged it flashes,
// plays the portal sound and clears the rumble. With all flagged it shows the gate open and the
// stones sunk. A partial set keeps the gate shut, and stone_pictures sinks the flagged stones from
// frame 0.
void setup()
{
    pictures_make();
    layout();
    stones_solved = 0;
    stone_push_count = 0;
    if (no_stone()) {
        battle_record.flash_request = 1;
        sound_play(snd_portal, 0);
        gate_rumble_started = 0;
    } else if (all_stones()) {
        gate_door.y = gate_open_y;
        for (Sprite& stone : colour_stones)
            stone.current_frame = stone_pushed_frame;
        gate_rumble_started = 1;
        stone_push_count = 0;
        stones_solved = 0;
    }
    room_ready = 1;
    previous_room = 15;
}

// Acts only while all four stones are flagged and PUZZLE_GATE_OPEN is still 0: it raises the gate,
// holds the hero with HOLD_GATE and stops his run each frame until the gate reaches -180.
void gate_opening()
{
    if (!all_stones() || flag(PUZZLE_GATE_OPEN) != 0)
        return;
    gate_door.y -= gate_step;
    // gate_rumble_started keeps the push sound and the looping quake from starting again on every
    // frame of the slide.
    if (gate_rumble_started == 0) {
        sound_play(snd_stone_push, 0);
        sound_play(snd_forest_quake, SOUND_PLAY_LOOPING);
        gate_rumble_started = 1;
    }
    hold_open(&hero_state, HOLD_GATE);
    hero_running = 0;
    hero_run_anim = 0;
    // From -20 in exact steps of 2.5 the gate lands on -180 after 64 frames; setting the flag ends
    // gate_opening's work, the hold and the quake loop.
    if (gate_door.y <= gate_open_y) {
        flag(PUZZLE_GATE_OPEN) = 1;
        hold_close(&hero_state, HOLD_GATE);
        sound_stop(snd_forest_quake);
    }
}

// A pushed stone sinks to its last picture; a stone the riddle took back
// stands again once it got there.
void stone_pictures()
{
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone) {
        Sprite* sprite = &colour_stones[stone];
        if (stone_flag(stone) == 1 && sprite->current_frame != stone_pushed_frame)
            sprite_animate(sprite);
        else if (stone_flag(stone) == 0 && sprite->current_frame == stone_pushed_frame)
            sprite->current_frame = 0;
    }
}

// Checks x only; cave_gate_prompt checks the y band before any push.
bool in_push_zone(int stone)
{
    const Sprite* h = hero();
    return h->x >= stones[stone].zone_x_min && h->x <= stones[stone].zone_x_max;
}

// An already flagged stone is skipped and not counted again. Pushing C first leaves count 1
// without B, so it stays. A second push of A then gives count 2 without B, and the attempt is
// cleared.
void stone_push()
{
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone) {
        if (in_push_zone(stone) && stone_flag(stone) == 0) {
            stone_flag(stone) = 1;
            ++stone_push_count;
            sound_play(snd_stone_push, 0);
        }
    }
    // Only A, B, C, D is kept: a wrong first or second push is taken back at once.
    const bool a_and_b = stone_flag(STONE_A) == 1 && stone_flag(STONE_B) == 1;
    if (stone_push_count == 2 && !a_and_b)
        stones_clear();
    if (stone_push_count == 1 && stone_flag(STONE_B) == 1)
        stones_clear();
    clock_wait(key_wait_ms);
}

} // namespace

// Also resets the wall_count rows the set-up wrote into collision_rects.
void cave_gate_free()
{
    forest_room_pictures_free();
    sprite_destroy(&gate_door);
    for (Sprite& stone : colour_stones)
        sprite_destroy(&stone);
    draw_list_free(&draw_list);
    collision_rects_reset(collision_rects, wall_count);
}

// Called first in each frame, before the gate moves; the north exit needs PUZZLE_GATE_OPEN, so it
// opens only once gate_opening has finished.
int cave_gate_exit_test()
{
    const Sprite* h = hero();
    // A held hero (the gate opening, a message) stays in the room.
    if (hero_held(&hero_state))
        return 0;
    // The south way to room 13 is tested before the gate, at y 450 or more.
    if (h->y >= 450)
        return 13;
    if (h->y < gate_exit_y && flag(PUZZLE_GATE_OPEN) == 1 && h->x >= gate_exit_x_min && h->x <= gate_exit_x_max)
        return CAVE_GATE_TO_DUNGEON;
    return 0;
}

// Room 13 keeps his x and starts him at y -35; the dungeon puts him at (283, 380); any other
// target changes nothing.
void cave_gate_exit_place(int target)
{
    Sprite* h = hero();
    if (target == 13) {
        h->y = -35;
    } else if (target == CAVE_GATE_TO_DUNGEON) {
        h->x = 283;
        h->y = 380;
    }
}

void cave_gate_walls_write()
{
    for (int i = 0; i < wall_count; ++i)
        collision_rects[i] = walls[i];
}

void cave_gate_walls_apply()
{
    collision_rects_apply(&hero_state, collision_rects, wall_count);
}

// On either exit the room is freed and the call returns at once, so nothing else runs that pass;
// room_ready 0 makes the next visit run set-up again.
bool cave_gate_frame()
{
    if (room_ready == 0)
        setup();
    bitmap_draw_to_back(&room_background, 0);
    Sprite* h = hero();
    const int target = cave_gate_exit_test();
    if (target == 13) {
        cave_gate_exit_place(target);
        room_ready = 0;
        current_room = 13;
        previous_room = 15;
        cave_gate_free();
        return true;
    }
    if (target != 0) {
        // Clearing every puzzle flag, stones and gate included, means a later visit to room 15
        // takes set-up's no-stone branch.
        std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);
        cave_gate_exit_place(target);
        room_ready = 0;
        current_room = 1;
        previous_room = 0;
        current_scene = SCENE_SECOND_DUNGEON;
        sprite_set_animation(h, 1);
        sprite_animate(h);
        cave_gate_free();
        forest_leave_scene();
        return true;
    }
    gate_opening();
    stone_pictures();
    // The hero and the gate sort by their y; the trees keep the keys that layout gave them.
    h->depth_key = h->y;
    gate_door.depth_key = gate_door.y;
    draw_list_sort(&draw_list);
    cave_gate_walls_apply();
    decor_underfoot_test(0, decor_items - 1, true, 0);
    return false;
}

// The box shows only in the band and inside a stone's zone, and no more once all four stones are
// flagged; stone_push runs on a pass where hold_key_take reports key 1.
void cave_gate_prompt()
{
    const Sprite* h = hero();
    if (h->y > push_band_y)
        return;
    bool in_zone = false;
    for (int stone = 0; stone < COLOUR_STONE_COUNT; ++stone)
        in_zone = in_zone || in_push_zone(stone);
    if (!in_zone)
        return;
    // A third push other than C is taken back while the hero stays in the band.
    if (stone_flag(STONE_A) == 1 && stone_flag(STONE_B) == 1 && stone_flag(STONE_C) == 0 && stone_push_count == 3)
        stones_clear();
    // stones_solved stays 1 for the rest of the visit and keeps the box from showing; set-up sets
    // it back to 0.
    if (all_stones()) {
        stones_solved = 1;
        return;
    }
    if (stones_solved == 1)
        return;
    sprite_draw_at(&menu_box_sprite, 180, 100);
    menu_box_sprite.x = 0;
    menu_box_sprite.y = 0;
    menu_text(210, 135, TEXT_YELLOW, "ACTION");
    menu_text(210, 150, TEXT_GREEN, "1. Push Stone");
    if (hold_key_take(DIK_1))
        stone_push();
}
