// The water dungeon, scene 7, behind the north forest's cave gate. One call
// runs one frame: the one-time load, the music and ambience of the room, the
// room's first pass, the hero, the room's draw pass, the overlays, the scroll
// chest, the menus, the death sequence and the frame end.
#pragma once

void scene_second_dungeon();

// Frees what the scene still holds when the game ends inside it (shutdown).
void second_dungeon_release();

// Leaves the scene for the north forest's room 15, the hero arriving at
// (x, y) (KEEP keeps a coordinate): frees everything the scene made and
// forgets the puzzle. The caller's frame ends at once.
void second_dungeon_leave_to_forest(float x, float y);

// The y of the great hall's background picture, which scrolls as the hero
// walks up and down the hall.
float hall_picture_y();
