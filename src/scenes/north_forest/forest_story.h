// The north forest's story events and its one room without a draw list:
// room 7, where the hero arrives from the villain's story, with its spring;
// the arrival monologue; Kalix's appearance in room 15; the Dark Wood chest
// of room 4; the springs of rooms 7 and 14.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr float FOREST_SPRING_14_X = 195, FOREST_SPRING_14_Y = 92;

extern Sprite kalix_sprite;          // game int 0: made; game int 1: frames since he stopped
extern uint8_t chest_opening;        // the Dark Wood message is up
extern uint8_t chest_timer_started;
extern float chest_timer_start;      // clock milliseconds
extern float chest_timer_now;

// Room 7's block (frame step 4): its set-up when room_ready is 0, its
// drawing, walls and exits. Its exits do not end the pass.
void room7_frame();
// Room 7's placement of the hero by the room he came from, and its walls
// (the first part of its set-up).
void room7_place();
// Room 7's walls, then its exits: the room the hero leaves for, or 0.
int room7_bounds();
// Room 7's exits alone.
int room7_exit_test();
// Room 7's trees in front of the hero (draw pass).
void room7_front_layer();
// Kalix's appearance in room 15 at story_stage 6 (draw pass). True when it
// ended and the hero left for the second dungeon: the pass ends at once.
bool kalix_appearance();
// The Dark Wood chest (frame step 16).
void dark_wood_chest_step();
// The arrival monologue while story_stage is 3 (frame step 17).
void arrival_monologue();
// The springs of rooms 14 and 7 (frame step 20).
void forest_springs();
// A spring's pulsing icon at (x, y), drawn once the title card is gone.
void forest_spring_icon(float x, float y);
// Frees Kalix and forgets the chest's message (the scene's exits).
void forest_story_release();
