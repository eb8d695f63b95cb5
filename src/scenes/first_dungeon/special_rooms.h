// The first dungeon's twenty special rooms: their pictures, torches, wall
// pieces, doors and walls as data, the tall chamber of rooms 24 and 40 that
// scrolls up and down, and the hall of room 28 that scrolls sideways under a
// faster row of columns. Their events are in events.h.
#pragma once

#include <cstdint>

#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_rooms.h"

extern Sprite chamber_statue_sprites[2];    // the tall chamber's statue pair (left, right)
extern float corridor_offset;               // x of the long picture of room 1 or 28 (room_picture_sprite)
// The y of the tall chamber's picture, which scrolls down as the hero walks
// up the chamber and takes him back down with it.
float chamber_picture_y();
extern Sprite columns_overlay_sprite;       // the front columns of rooms 1 and 28

// How a wall of a special room holds the hero.
enum SpecialWallKind : uint8_t {
    WALL_BACK,      // back to where he stood before this frame (hero_prev_x, hero_prev_y)
    WALL_UNDO,      // his last step taken back (hero_dx, hero_dy)
};

// When a wall stands.
enum SpecialWallGate : uint8_t {
    WALL_ALWAYS,
    WALL_FLAG_CLEAR,        // while puzzle_flags[flag] is 0: a shut door
    WALL_STONE_CARRIED,     // while the golden stone is carried unplaced: room 2's door
};

// A wall: the hero inside the box, bounds included, is held.
struct SpecialWall {
    int8_t room;
    SpecialWallKind kind;
    float x_min, x_max, y_min, y_max;
    SpecialWallGate gate;
    int8_t flag;
};

// Every special room's walls, by room, in test order (the chambers' walls
// move with their scrolling and are not here).
extern const SpecialWall special_walls[];
extern const int special_wall_count;

// The special rooms, and whether a room is one.
extern const int8_t special_room_numbers[20];
bool special_room(int room);

// Holds a hero standing at (x, y) in `room`; (prev_x, prev_y) and (dx, dy)
// are his position before the frame and his last step. Answers whether a
// wall held him.
bool special_walls_apply(int room, float* x, float* y, int prev_x, int prev_y, float dx, float dy);

// The hooks of a special room's branch of the frame.
int special_room_frame();
void special_room_tail(DungeonTailStage stage);
void special_room_leave(DungeonLeave how);

// Cuts frame `frame` of a Sprite from the top-left corner of `file`: the
// pictures of the rooms larger than the screen, each one whole frame.
void room_picture_cut(Sprite* sprite, int frame, const char* file);
