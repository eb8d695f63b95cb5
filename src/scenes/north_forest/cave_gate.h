// Room 15, the glade before the cave of the second dungeon: four colour
// stones pushed with key 1 in the order A, B, C, D slide the gate up, and the
// open gate leads into the second dungeon. The hero also comes back out here.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int COLOUR_STONE_COUNT = 4;

extern Sprite gate_door;                          // its y is the gate's state: -20 shut, -180 open
extern Sprite colour_stones[COLOUR_STONE_COUNT];  // A, B, C, D
extern int32_t stone_push_count;                  // stones pushed in this attempt
extern int32_t stones_solved;                     // all four seen pushed from a push zone
extern int32_t gate_rumble_started;               // the gate's sounds have been started

// The room's block (frame step 4): its set-up when room_ready is 0, then the
// background, the exits, the gate, the stones, the walls and the decor. True
// when the hero left (the pass ends at once).
bool cave_gate_frame();
// The room's exits: 13 below, CAVE_GATE_TO_DUNGEON through the open gate, or 0.
constexpr int CAVE_GATE_TO_DUNGEON = 100;
int cave_gate_exit_test();
// Where an exit of the room puts the hero (in room 13, or in the second dungeon).
void cave_gate_exit_place(int target);
// The room's walls into collision_rects (set-up), and their push-back (every frame).
void cave_gate_walls_write();
void cave_gate_walls_apply();
// The stone prompt and its key (frame step 15).
void cave_gate_prompt();
// Frees what the room made, as its exits do: the gate, the stones, the
// templates, the decor template and the draw list's cells; resets its walls.
void cave_gate_free();
