/*
 * Builds room 13's river Sprite and turns the river into a bridge once the blue symbol puzzle flag
 * is 1. Set-up starts the changing row, holds the hero, plays the portal sound and opens the top
 * edge; each step keeps the hold until the changing row reaches its last frame, then shows the
 * bridge and frees the hero.
 */
#include "scenes/north_forest/forest_river.h"

#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/sound.h"
#include "scenes/north_forest/forest_shared.h"

static constexpr AnimRow river_rows[] = {
    {RIVER_ROW_FLOWING, {0, 1, 3, 2, ROW_END}},
    {RIVER_ROW_CHANGING, {4, 5, 6, 6, ROW_END}},
    {RIVER_ROW_BRIDGE, {7, 8, 10, 9, ROW_END}},
};
static const int river_ticks = 8;
static const int change_last_frame = 6;

// Room 13's top edge: closed, or open between x 259 and 334 over the bridge.
static constexpr CollisionRect crossing_closed = {-100, 700, 0, 90, 1};
static constexpr CollisionRect crossing_open[] = {
    {0, 0, 0, 0, 1}, {-100, 700, 400, 800, 1}, {-200, 259, -100, 90, 1}, {334, 800, -100, 90, 1}};

void river_make(const char* const* pictures, int count)
{
    FrameCut cuts[RIVER_CROSSING_FRAMES];
    for (int i = 0; i < count && i < RIVER_CROSSING_FRAMES; ++i)
        cuts[i] = FrameCut{pictures[i], i, 0, 0};
    // More than RIVER_FRAMES pictures means the changing and bridge frames were given, so all
    // three rows apply; otherwise only the flowing row.
    const int rows = count > RIVER_FRAMES ? 3 : 1;
    const SpriteRecipe recipe = {&river_sprite, 640, 480, count, SEQUENCE_SPRITE, cuts, count,
                                 river_rows, rows, river_ticks, RIVER_ROW_FLOWING};
    forest_make(recipe);
}

static void river_holds_hero(bool holds)
{
    // The run state is cleared whenever the hold changes, so the hero stops mid-stride.
    hero_run_anim = 0;
    hero_running = 0;
    if (holds)
        hold_open(&hero_state, HOLD_RIVER);
    else
        hold_close(&hero_state, HOLD_RIVER);
}

void river_crossing_setup()
{
    const bool bridge = hero_state.puzzle_flags[PUZZLE_BLUE_SYMBOL] == 1;
    if (bridge) {
        sprite_set_animation(&river_sprite, RIVER_ROW_CHANGING);
        river_holds_hero(true);
        sound_play(snd_portal, 0);
    }
    river_crossing_walls(bridge);
}

void river_crossing_walls(bool bridge)
{
    if (bridge) {
        // Slot 0 becomes an empty rect, removing the closed edge; slots 2 and 3 leave the gap
        // between x 259 and 334.
        for (int i = 0; i < 4; ++i)
            collision_rects[i] = crossing_open[i];
    } else {
        collision_rects[0] = crossing_closed;
    }
}

void river_crossing_step()
{
    if (hero_state.puzzle_flags[PUZZLE_BLUE_SYMBOL] != 1 || river_sprite.animation == RIVER_ROW_BRIDGE)
        return;
    if (river_sprite.animation == RIVER_ROW_CHANGING)
        hold_open(&hero_state, HOLD_RIVER);
    // The changing row ends on frame 6, so reaching it means the bridge is complete.
    if (river_sprite.current_frame == change_last_frame) {
        sprite_set_animation(&river_sprite, RIVER_ROW_BRIDGE);
        river_holds_hero(false);
    }
}
