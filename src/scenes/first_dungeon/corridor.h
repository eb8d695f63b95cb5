// Room 1 of the first dungeon: the entrance corridor, wider than the screen,
// that scrolls under the hero. Its east end holds the portal out of the
// dungeon and the healing spring, its west end the door to room 2; while the
// story is at its start a boss bars the way and is fought where it stands.
#pragma once

#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_rooms.h"

extern Sprite statue_sprite;            // the snake statues of the corridor's two rows
extern Sprite pillar_sprites[2];        // the portal's upper and lower pillars
extern Sprite pillar_flame_sprite;      // the flame on each pillar
extern Sprite portal_sprite;            // the way out of the dungeon
extern Sprite portal_ring_sprite;
extern Sprite boss1_sprite;             // the corridor boss
extern Sprite ice_sprites[4];           // the boss's ice shards: one made, three copies sharing its frames

// The corridor's branch of the frame. Answers 1 when the hero has gone
// through the portal and the scene has been left.
int corridor_frame();
void corridor_tail(DungeonTailStage stage);
void corridor_leave(DungeonLeave how);
