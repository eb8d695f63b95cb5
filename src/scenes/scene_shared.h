// What several field scenes share: the numbered room Sprite pool, the sound
// ids that more than one scene loads under the same name, the death screen's
// pictures of the two dungeons and the game-over counter of the two scenes
// north of the village.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"

constexpr int ROOM_SPRITE_POOL_SIZE = 49;

// The pictures of the current room, slots 0 to 48; a slot filled by copying
// another shares its frames and is never destroyed itself.
extern Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];

extern int32_t snd_door;            // "door.wav", loaded by the village and the mountain
extern int32_t snd_wind;            // "wind.wav", loaded by the village and the mountain
extern int32_t snd_monster_hit;     // "./Monsters/hit.wav": both dungeons
extern int32_t snd_bat_wings;       // "./Monsters/birdwings2.wav": the mountain and the second dungeon

// The death screen of either dungeon: made by the scene's load, freed when it is left.
extern BitmapImage dungeon_dead_backdrop;   // "dead.bmp", scrolled behind the dying hero
extern Sprite dungeon_game_over_sprite;     // "game_over.bmp" at the top-left corner

// Frames of a game over in the north forest or the second dungeon; 0 while
// the hero lives, and set to 0 again when the scene is left for the title.
extern float death_counter;
