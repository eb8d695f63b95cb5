// The first dungeon's rooms as the scene frame sees them: one table of hooks
// per room, and the common steps every room uses to enter, test its walls
// and exits, and leave.
#pragma once

#include <cstdint>

#include "scenes/first_dungeon/room_graph.h"

// Why a room lets go of what it made.
enum DungeonLeave : int {
    LEAVE_ROOM,         // an exit into another room of the scene
    LEAVE_GAME_OVER,    // the hero died; the title follows
    LEAVE_PORTAL,       // the portal of room 1; the mountain or the villain's story follows
};

// The places in the frame's tail, after the room's own branch, where a room
// draws or runs pieces of its own. Each is called only while the scene is
// loaded, for the current room, except TAIL_JUST_LEFT.
enum DungeonTailStage : int {
    TAIL_BEHIND_HERO,   // after the hero's position is saved, before he is drawn
    TAIL_OVER_HERO,     // right after the hero is drawn
    TAIL_FRONT,         // covers, doors and front pieces, before the sky
    TAIL_JUST_LEFT,     // with TAIL_FRONT, for the room an exit left on this frame
                        // (room 2's wall piece stays drawn on that frame)
    TAIL_COLUMNS,       // after the sky: front columns of the scrolling rooms
    TAIL_AFTER_OVERLAY, // after the battle overlay: covers and menus over it
    TAIL_EVENTS,        // after the status upkeep: chests, pedestal, fountain menus
    TAIL_SPRING,        // after the portal flash: the healing spring
    TAIL_LAST,          // after the title card, before the menus: the first scroll
};

struct DungeonRoomHooks {
    // The room's branch of the frame: set-up when room_ready is 0, drawing,
    // monsters, walls and exits. Answers 1 when the frame must end at once
    // (the portal, room 2's way into room 1).
    int (*frame)();
    // Its pieces in the frame's tail; may be null.
    void (*tail)(DungeonTailStage stage);
    // Frees what the room made and releases its monster records. Called when
    // the room is left by any way; the scene then frees whatever is still made.
    void (*leave)(DungeonLeave how);
};

// By room number, 1 to 40; row 0 is unused.
extern const DungeonRoomHooks dungeon_room_hooks[DUNGEON_ROOM_COUNT + 1];
// The hooks of the current room, or null outside 1 to 40.
const DungeonRoomHooks* dungeon_room_current_hooks();

// Places the hero's field Sprite for entering current_room from previous_room.
void dungeon_room_place_hero();
// Loads the current room's picture into first_dungeon_background.
void dungeon_room_load_background();
// Ends the set-up: previous_room := current_room, room_ready := 1.
void dungeon_room_ready();

// Runs the current room's walls and exits of the graph on the hero's field
// Sprite. A wall puts him back at (hero_prev_x, hero_prev_y); an exit leaves
// the room. Answers the exit taken, or null.
const RoomTest* dungeon_room_walls_and_exits();
// Leaves the current room for `target`: the room frees what it made, then
// current_room := target, previous_room := the room left, room_ready := 0.
void dungeon_room_leave(int target);

// The frame of a room without a layout of its own: its set-up places the hero
// and loads its picture; each frame draws the picture and tests the exits.
int dungeon_room_plain_frame();
