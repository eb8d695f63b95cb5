/*
 * Plays the hero's field code in a bare scene under the headless runner. test_field_run installs
 * test_field_scene in scene_table and runs the runner with the given keys and frame count. On the
 * scene's first pass, the hero's sprites and record are made if absent, the hero is placed, and
 * test_field_setup runs. Each pass then calls test_field_before_frame, reads keys, runs control,
 * collision against test_field_wall_count rectangles and status upkeep, and appends a FieldFrame
 * that test_field_frame_at finds by pass.
 */
#include "test_field.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

std::vector<FieldFrame> test_field_frames;
int test_field_wall_count;
float test_field_start_x = 300.0f;
float test_field_start_y = 200.0f;
void (*test_field_setup)();
void (*test_field_before_frame)(int pass);

namespace {

// This is registered at static start-up, and the bool exists only to run the call, which has both
// hooks emptied at the end so one test's hooks do not carry into the next.
const bool field_hooks_cleared = test_hooks_clear_at_end([] {
    test_field_setup = nullptr;
    test_field_before_frame = nullptr;
});

// The field Sprite's rows 5 to 11 as start-up stores them (rows 0 to 3 are
// hero_walk_sequences).
struct HeroRow {
    int row;
    int count;
    int frames[17];
};

// Rows 5 to 8 alternate four frames; rows 9 to 11 hold 17 steps with a two-step change at steps 6
// and 7.
constexpr HeroRow hero_rows[] = {
    {5, 4, {2, 27, 3, 28}},
    {6, 4, {7, 31, 8, 32}},
    {7, 4, {17, 26, 18, 25}},
    {8, 4, {13, 29, 12, 30}},
    {9, 17, {0, 0, 0, 0, 0, 0, 33, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {10, 17, {15, 15, 15, 15, 15, 15, 35, 35, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
    {11, 17, {10, 10, 10, 10, 10, 10, 34, 34, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
};

// Start-up makes the hero's Sprites once the pictures exist; a run without
// them gets blank ones with the same rows.
void hero_sprites_make()
{
    // The frame-0 guard makes the sprites once and keeps any sprites already built from real
    // pictures.
    if (!hero_sprite.frames[0]) {
        sprite_create(&hero_sprite, 0, 0, 56, 72, 38, SPRITE_SEQUENCE | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0, 16);
        for (int row = 0; row < 4; ++row)
            sprite_load_animation(&hero_sprite, row, 6, hero_walk_sequences[row]);
        sprite_load_animation(&hero_sprite, 4, 1, hero_walk_sequences[4]);
        for (const HeroRow& row : hero_rows)
            sprite_load_animation(&hero_sprite, row.row, row.count, row.frames);
        sprite_set_animation(&hero_sprite, HERO_ROW_WALK_UP);
        sprite_set_anim_speed(&hero_sprite, 4);
        hero_sprite.game_floats[HERO_FIELD_FLOAT_WALK_RAMP] = 0.5f;
    }
    if (!hero_battle_sprite.frames[0])
        sprite_create(&hero_battle_sprite, 0, 0, 95, 144, 52, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                      SURFACE_SYSTEM_MEMORY, 0, 16);
    // The record is started only while no field sprite is attached, because each hero_new_game
    // call moves next_level_exp on.
    if (!hero_state.field_sprite)
        hero_new_game(&hero_state, &hero_sprite, &hero_battle_sprite, HERO_START_STRENGTH, HERO_START_DEFENSE,
                      HERO_START_MAGIC, HERO_START_MAGIC_DEFENSE, 500, 6.0f, 10.0f, HERO_START_MP);
}

void test_field_scene()
{
    // On the first pass only, position and entry ticks are set before test_field_setup so the hook
    // can override them.
    if (!scene_loaded) {
        hero_sprites_make();
        hero_sprite.x = test_field_start_x;
        hero_sprite.y = test_field_start_y;
        hero_state.scene_entry_ticks = host_ticks();
        if (test_field_setup)
            test_field_setup();
        scene_loaded = 1;
    }
    // The hook runs before the keys are read, so any value it sets is seen by this pass's control
    // and upkeep.
    if (test_field_before_frame)
        test_field_before_frame(headless_pass());
    display_fill_surface(back_surface, 0, nullptr);
    keyboard_read();
    hero_control(&hero_state);
    const uint32_t after_control = host_ticks();
    collision_rects_apply(&hero_state, collision_rects, test_field_wall_count);
    hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    // The snapshot is taken after the upkeep, so a pass's hp and mp already include that pass's
    // upkeep, and first_change relies on this.
    test_field_frames.push_back(FieldFrame{headless_pass(), hero_sprite.x, hero_sprite.y, hero_state.hero_dx,
                                           hero_state.hero_dy, hero_state.hp, hero_state.mp, frame_clock_start,
                                           after_control});
    frame_end();
}

} // namespace

RunnerResult test_field_run(const std::string& keys, int frames, int scene)
{
    // scene_table is indexed from SCENE_FIRST.
    scene_table[scene - SCENE_FIRST] = test_field_scene;
    RunnerOptions options;
    options.keys_text = keys;
    options.frames = frames;
    options.start_scene = scene;
    std::string error;
    RunnerResult result = runner_run(options, &error);
    // Any runner error fails the test, but the result is still returned.
    EXPECT_EQ(error, "");
    return result;
}

const FieldFrame* test_field_frame_at(int pass)
{
    // Returns the first snapshot with that pass, or null when the run stopped before reaching it.
    for (const FieldFrame& frame : test_field_frames)
        if (frame.pass == pass)
            return &frame;
    return nullptr;
}
