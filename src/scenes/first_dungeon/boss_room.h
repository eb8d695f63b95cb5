// Room 38 of the first dungeon: the two-headed boss, fought as two monsters
// (head A in slot 1, head B in slot 2) in a battle the room runs itself.
// Head A's death ends it, takes head B with it and moves the story on.
#pragma once

#include "scenes/first_dungeon/dungeon_rooms.h"

int boss_room_frame();
void boss_room_leave(DungeonLeave how);
