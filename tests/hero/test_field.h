// A bare test room: the hero alone on a black screen with the walls a test
// puts in collision_rects, played through the headless runner with keys. It
// follows the frame protocol of a field scene: keyboard_read, hero_control,
// the walls, the hero's upkeep, frame_end.
#pragma once

#include "runner/runner.h"

#include <cstdint>
#include <string>
#include <vector>

// What one frame of the room left behind.
struct FieldFrame {
    int pass;
    float x, y;               // the hero's field Sprite
    float dx, dy;             // hero_dx, hero_dy
    float hp, mp;
    uint32_t start_ms;        // the frame's start tick
    uint32_t after_control_ms;   // the tick count once hero_control returned
};

extern std::vector<FieldFrame> test_field_frames;
extern int test_field_wall_count;        // walls of collision_rects applied each frame
extern float test_field_start_x, test_field_start_y;
// Called once when the room loads, after the hero is placed; null: nothing.
extern void (*test_field_setup)();
// Called at the start of every frame with the pass number; null: nothing.
extern void (*test_field_before_frame)(int pass);

// Installs the room as the scene `scene` and plays `frames` passes of the key
// script in it.
RunnerResult test_field_run(const std::string& keys, int frames, int scene);

// The frame of a pass, or null.
const FieldFrame* test_field_frame_at(int pass);
