// The hero's control: one frame of the keyboard turned into walking, running,
// the dialogue and menu toggles, the field Sprite's animation and drawing, and
// in battle the attack, timed press, target and dodge keys.
#pragma once

#include <cstdint>

struct HeroState;

extern uint8_t hero_run_anim;     // the hero moved in run mode this frame
extern uint8_t hero_running;      // run mode is on
extern int32_t run_hold_frames;   // frames D has been held before run mode started

// The hero field Sprite's game floats that the control uses.
constexpr int HERO_FIELD_FLOAT_WALK_SPEED = 0;   // hero_walk_speed, pixels per frame
constexpr int HERO_FIELD_FLOAT_WALK_RAMP = 1;    // speed gained per millisecond in the scene (0.5)

// Rows of the hero's field Sprite.
enum HeroFieldRow : int {
    HERO_ROW_WALK_DOWN = 0,
    HERO_ROW_WALK_UP = 1,
    HERO_ROW_WALK_RIGHT = 2,
    HERO_ROW_WALK_LEFT = 3,
    HERO_ROW_RUN_DOWN = 5,
    HERO_ROW_RUN_UP = 6,
    HERO_ROW_RUN_LEFT = 7,
    HERO_ROW_RUN_RIGHT = 8,
    HERO_ROW_STAND_DOWN = 9,
    HERO_ROW_STAND_LEFT = 10,
    HERO_ROW_STAND_RIGHT = 11,
};
constexpr int HERO_FRAME_STAND_UP = 5;   // standing facing up is this frame of the walk-up row

// Frames D must be held before run mode starts.
constexpr int HERO_RUN_HOLD_FRAMES = 5;

// One frame of the hero's control; every field scene calls it once per frame
// after keyboard_read. Reads battle_record and current_scene.
void hero_control(HeroState* hero);
// Puts run mode back to what a new program has: walking, D not counted.
void hero_control_reset();
// Takes back the hero's step of this pass (hero_dx, hero_dy), where a wall
// or a person stops him. A held hero stays: what came to him while he was
// held (the tall chamber's chest, carried down by its scroll) must not move
// him by a step he took before.
void hero_step_back(HeroState* hero);
// The walking or running part of it alone: the held arrow keys move the field
// Sprite and store each moved axis's step in hero_dx / hero_dy.
void hero_field_move(HeroState* hero);
