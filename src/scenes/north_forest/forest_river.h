// The river rooms' background, river_sprite, and the change of room 13's
// river into a bridge once the four talisman symbols are active.
#pragma once

constexpr int RIVER_FRAMES = 4;            // the flowing river
constexpr int RIVER_CROSSING_FRAMES = 11;  // room 13: flowing, changing, bridge

// river_sprite's rows.
enum RiverRow : int {
    RIVER_ROW_FLOWING = 0,
    RIVER_ROW_CHANGING = 1,
    RIVER_ROW_BRIDGE = 2,
};

// Makes river_sprite anew, one frame from cell (0,0) of each picture.
void river_make(const char* const* pictures, int count);
// Room 13's set-up, after its river is made: with the blue symbol active the
// change starts (the hero held still, the portal sound) and the top wall opens
// a passage.
void river_crossing_setup();
// Room 13's top edge into collision_rects: closed, or open over the bridge.
void river_crossing_walls(bool bridge);
// Room 13, every frame before the river is animated: the change runs until
// its last picture, then the bridge.
void river_crossing_step();
