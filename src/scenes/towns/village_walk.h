// The opening walk: at story stages -5 to -3 the hero walks home by himself,
// his father asks him to buy equipment first, and once he carries an item the
// father leads him out of the house, across the square and off to the west.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

constexpr int WALK_PATH_POINTS = 10;
// Game int of village_father_sprite: father_wait_frames, the frames he has
// talked at stage -3 before setting off.
constexpr int FATHER_INT_WAIT_FRAMES = 9;
constexpr int32_t FATHER_TALK_FRAMES = 70;

// walk_phase values.
enum WalkPhase : int32_t {
    WALK_TO_FATHER = 0,     // walking to the father
    WALK_IN_HOUSE = 1,      // following him inside the house
    WALK_OUT = 2,           // walking out through the square
};

extern PatrolWaypoint hero_walk_path[WALK_PATH_POINTS];     // only x and y are used
extern PatrolWaypoint father_walk_path[WALK_PATH_POINTS];
extern int32_t hero_walk_index;     // the point being walked to
extern int32_t father_walk_index;
extern int32_t walk_phase;          // WalkPhase
extern int32_t father_room;         // the room the father is in: 5 the house, 1 the square, 0 none
extern int32_t father_walk_done;    // the father has reached the end of his walk in the square

// At the load, when the village is entered at stage -5.
void village_walk_setup();
// The hero's movement for the frame: the father's walk, the father in the
// square, then hero_control or the scripted walk by the story stage.
void village_walk_frame();
// At stage -4: the hero's notice that keeps him in the village.
void village_walk_notices();
// Its part that holds the hero back: answers how many times the notice shows.
int village_walk_limits();
// Forgets both paths and the walk's state (the west exit).
void village_walk_clear();
