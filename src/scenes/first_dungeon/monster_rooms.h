// The first dungeon's eighteen ordinary monster rooms: zombies and snakes that
// stand or creep toward the hero, the battle the scene runs itself when he
// touches one, the escape out of the room and the three victories that open
// room 3's north passage.
#pragma once

#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_rooms.h"

extern Sprite laser_sprites[3];     // the zombies' lasers of slots 1, 2, 3, remade at every set-up

// The branch of an ordinary room: set-up once per visit, background, torches,
// the battle or the roaming monsters, then the walls and exits.
int monster_room_frame();
// Room 33's wall piece over the hero.
void monster_room_tail(DungeonTailStage stage);
// Frees the lasers and the monsters' Sprites and releases the three records.
void monster_room_leave(DungeonLeave how);
