// What several field scenes share: the numbered room Sprite pool, the sound
// ids that more than one scene loads under the same name, and the game-over
// counter of the two scenes north of the village.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int ROOM_SPRITE_POOL_SIZE = 49;

// The pictures of the current room, slots 0 to 48; a slot filled by copying
// another shares its frames and is never destroyed itself.
extern Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];

extern int32_t snd_door;            // "door.wav", loaded by the village and the mountain
extern int32_t snd_wind;            // "wind.wav", loaded by the village and the mountain
extern int32_t snd_monster_death;   // "./slice.wav" at 4000 Hz: the first dungeon and the north forest
extern int32_t snd_ice;             // "ice.wav": the first dungeon and the north forest

// Frames of a game over in the north forest or the second dungeon; 0 while
// the hero lives, and set to 0 again when the scene is left for the title.
extern float death_counter;
