// What the mountain's pieces share: the scene's own pictures and sound slots,
// the hero's saved position that every wall puts him back to, and the small
// rules for making, drawing and measuring that every room uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scenes/scene_shared.h"
#include "hero/sprite_builders.h"
#include "platform/bitmap.h"
#include "platform/sprite.h"

extern BitmapImage mountain_sky;                // "sky.bmp", scrolled under every frame
extern BitmapImage mountain_room1_background;   // "mountain1.bmp", room 1's picture
extern BitmapImage mountain_room_background;    // the current room's picture
extern BitmapImage mountain_black_overlay;      // "black.bmp", keyed over the finished frame
extern BitmapImage mountain_dead_backdrop;      // "dead.bmp", behind the game over
extern Sprite mountain_game_over_sprite;        // "game_over.bmp" at (0, 0)
extern Sprite cave_door_sprite;                 // "cave_door_south.bmp", drawn over the hero
extern Sprite mountain_title_card;              // "wind_note.bmp"; game int 0 counts its frames

// The scene's sound slots; the ids mean nothing but the slot.
extern int32_t snd_mountain_portal;   // "portal.wav"
extern int32_t snd_mountain_music;    // "mountain.wav", or "menu.wav" in the father's scene
extern int32_t snd_mountain_firec;    // "firec.wav"
extern int32_t snd_mountain_hit2;     // "./Monsters/hit2.wav"
extern int32_t snd_mountain_slice;    // "./slice.wav", the monsters' death cry
extern int32_t snd_mountain_spray;    // "spray.wav"
extern int32_t snd_mountain_ice;      // "ice.wav"
extern int32_t snd_mountain_hit;      // "./Monsters/hit.wav"
extern int32_t snd_mountain_snake;    // "./Monsters/snake.wav"

extern int32_t wind_counter;          // frames of the wind ambience, 0 to 99
extern float mountain_hero_prev_x;    // the hero's position when the keyboard was read,
extern float mountain_hero_prev_y;    // in whole pixels: every wall puts him back there
extern uint8_t mountain_hero_held_at_read;   // 1 when something held him then: he takes no step on the pass
extern int32_t game_over_timer;       // frames of the game-over sequence; 0 while alive
extern int32_t portal_flash;          // 1 while the portal's sound plays

constexpr int TITLE_CARD_INT_FRAMES = 0;   // game int of the title card: frames shown
constexpr int32_t TITLE_CARD_LAST = 60;    // shown while the counter is at most this
constexpr int32_t TITLE_CARD_GONE = 67;    // the counter once the card is freed

// Room numbers of the mountain: 1 to 36.
constexpr int MOUNTAIN_ROOM_COUNT = 36;

// Makers that free what the record still holds first, so an object is never
// made twice over without its surfaces being released.
void mountain_sprite_remake(const SpriteRecipe& recipe);
void mountain_card_remake(Sprite* sprite, const char* picture, int width, int height, int x = 0, int y = 0);
// A 640x480 picture at (0, 0) from the top-left block of `picture`.
void mountain_image_remake(BitmapImage* image, const char* picture);

// Puts the hero back on the position saved when the keyboard was read.
void mountain_hero_restore();
