// The first dungeon's events and puzzles: the wall switches and the three
// doors they open, the automatic doors, the fountains, the chests with the
// golden stone, the snake stone and the first scroll, the pedestal and the
// statue puzzle. What each reads and writes lives in the hero record
// (puzzle_flags, held_stone, riddle_read), so it survives the rooms; all of
// it but held_stone and riddle_read is forgotten when the scene is left.
#pragma once

#include <cstdint>

#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_rooms.h"

// puzzle_flags of the first dungeon.
enum DungeonPuzzleFlag : int {
    PUZZLE_QUEST_1 = 0,         // the three quest battles, won in order
    PUZZLE_QUEST_2 = 1,
    PUZZLE_QUEST_3 = 2,
    PUZZLE_STATUES_EAST = 3,    // the statues opened room 31's east door
    PUZZLE_STATUES_WEST = 4,    // ... or its west door
    PUZZLE_STONE_PLACED = 5,    // the golden stone sits in the pedestal
    PUZZLE_STONE_CHEST = 6,     // the golden stone's chest is empty
    PUZZLE_SWITCH_RIGHT = 7,    // room 17's right switch: room 20's door
    PUZZLE_SWITCH_LEFT = 8,     // room 17's left switch: room 18's door
    PUZZLE_SWITCH_FAR = 9,      // room 11's switch: room 27's door
};

// Game int of door_sprite: the open-door latch that rooms 1, 2 and 31 share.
constexpr int DOOR_INT_OPENED = 10;

// Game ints and floats of chest_sprite; they outlive the Sprite, and only
// leaving room 32 clears them.
constexpr int CHEST_INT_MESSAGE = 0;        // item_message_shown
constexpr int CHEST_INT_TIMER = 1;          // item_message_timer: frames the message has shown
constexpr int CHEST_FLOAT_SNAKE_TAKEN = 3;  // room 32: 1.0 once the snake stone is taken

constexpr int ITEM_MESSAGE_FRAMES = 100;

extern Sprite chest_sprite;             // rooms 24, 32, 40: frame 0 closed, 1 open
extern Sprite switch_sprite;            // a switch, a door's switch symbol, or room 31's floor tiles
extern Sprite switch_sprite_2;          // room 17's right switch
extern Sprite pedestal_sprite;          // room 21: frame 0 empty, 1 with the stone
extern Sprite stone_icon_sprite;        // the golden stone on its message
extern Sprite floor_clue_sprite;        // room 21's clue, unrolled once the stone sits
extern Sprite green_glow_sprite;        // the glow of rooms 21, 24 and 40
extern Sprite tile_statue_sprite;       // room 31's three moving statues
extern Sprite fountain_sprite;          // rooms 4 and 37
extern Sprite scroll_picture_sprite;    // the first scroll on its message
extern uint8_t pedestal_text_shown;     // room 21's examine text is up

// Makes door_sprite, the 44x198 door of rooms 1, 2, 18, 20, 27 and 31.
void events_door_make();
// An automatic door at (x, y): shut and drawn while the hero's centre is 101
// or more from its centre, open otherwise; door2.wav on each change.
void events_auto_door(float x, float y);
// Makes green_glow_sprite: five whole pictures, rows 0,1,2,3,4,3,2 at 4 ticks.
void events_glow_make();
// Makes chest_sprite.
void events_chest_make();

// The healing spring of rooms 1 and 2, the save point's icon: its pulse,
// drawn at (x, y) once the title card has gone, ...
void spring_pulse(float x, float y);
// ... and, in the frame's tail, the healing of a hero who stands on it; it
// also keeps every menu shut.
void spring_heal();

// A special room's events: made at its set-up, run in its own frame before
// the walls, drawn and run at their places in the frame's tail, freed when
// the room is left.
void events_setup(int room);
void events_room_step(int room);
void events_tail(int room, DungeonTailStage stage);
void events_leave(int room);
