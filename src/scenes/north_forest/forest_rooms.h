// The ordinary rooms of the north forest (every room but 6, 7 and 15): the
// set-up of a visit from the catalogue, the background each frame, the room's
// per-frame block (depth keys, decor underfoot, sort, walls, exits and its own
// steps), its part of the draw pass, and leaving it through an edge.
#pragma once

#include "scenes/north_forest/forest_catalogue.h"

struct Sprite;

// Sets the current room up (it must be an ordinary room); ends with
// room_ready 1, previous_room = current_room and a sort of the draw list.
void forest_room_setup();
// The background of this frame: the river (after room 13's change) or the
// room's picture. Runs during battles too.
void forest_room_background();
// The room's per-frame block, out of battle. True when the hero left the room
// (or the scene) and the pass ends at once.
bool forest_room_update();
// Leaves the current room for `target`, setting the arrival coordinate on
// `axis`, and frees what the room made.
void forest_room_leave(int target, ArrivalAxis axis, float arrival);
// Frees what the current ordinary room made, as leaving it does, without
// changing rooms (the scene's exits and the game over).
void forest_room_free();
// The room's branch of the draw pass.
void north_forest_room_draw();
// The room's fixed scenery beneath the fighters of a battle.
void forest_room_battle_scenery();
// Animates each decor item of the room's items first..last (decor template
// first when `with_template`) that a feet point touches: the hero's and those
// of the first `monster_count` monster Sprites.
void decor_underfoot_test(int first, int last, bool with_template, int monster_count);
// Puts the decor items (the template first when `with_template`) on their
// rows, depth keys y - 25. Answers the number of items laid out.
int forest_decor_layout(const DecorRow* rows, int row_count, bool with_template);
// Whether the room is an ordinary room.
bool forest_room_is_ordinary(int room);
// The set-up's placement of the hero by the room he came from (rooms 1 to 5's
// entry table; room 4's walls with it).
void forest_entry_place();
// The first exit of `room` whose threshold the hero at (x, y) has passed, or null.
const ExitRow* forest_exit_find(int room, float x, float y);
// Where an exit within the forest puts the hero: the coordinate it keeps held
// within the exit's bounds, then the arrival coordinate.
void forest_exit_place(const ExitRow& exit, Sprite* hero);
// One of the room's per-frame steps that move the hero or take him out: 'W'
// the walls, 'B' room 2's bank, 'X' the exits. Answers the exit that holds
// (not yet taken), or null; any other step does nothing.
const ExitRow* forest_room_bounds_step(const ForestRoom& row, char step);
