// What several field scenes share: the numbered room Sprite pool and the
// sound ids that more than one scene loads under the same name.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int ROOM_SPRITE_POOL_SIZE = 49;

// The pictures of the current room, slots 0 to 48; a slot filled by copying
// another shares its frames and is never destroyed itself.
extern Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];

extern int32_t snd_door;   // "door.wav", loaded by the village and the mountain
extern int32_t snd_wind;   // "wind.wav", loaded by the village and the mountain
extern int32_t snd_slice;  // "slice.wav", loaded by the first dungeon and the mountain
extern int32_t snd_sword;  // "sword.wav", loaded by the first dungeon and the mountain
