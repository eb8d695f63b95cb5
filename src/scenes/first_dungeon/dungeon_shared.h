// What the first dungeon's pieces share: the scene's pictures, Sprites and
// sound slots, the hero's saved position, and the bookkeeping of every object
// the scene makes, so that each exit frees exactly what is still made.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/scene_shared.h"   // the sounds and pictures it shares with other scenes

extern int32_t dungeon_load_delay;              // passes counted before the load; 0 after it
extern BitmapImage first_dungeon_background;    // the current room's picture, 640x480
extern BitmapImage sky_overlay;                 // scrolled over most rooms, colour 0 see-through
extern Sprite first_dungeon_title_card;         // "sd.bmp"; game int 0 counts its frames (67: gone)
extern Sprite corridor_cover_sprite;            // room 1's west wall piece, lives with the scene
extern Sprite spray_sprite;                     // the snakes' spit; the ordinary rooms remake it
extern Sprite particle_sprite;                  // the monsters' hit effect
extern Sprite torch_sprite;                     // wall torches, drawn 32x34
extern Sprite room_picture_sprite;              // a room's picture larger than the screen
extern Sprite cover_sprite;                     // a wall piece drawn over the hero
extern Sprite door_sprite;                      // a door drawn over the hero while shut
extern int32_t hero_prev_x;                     // the hero's position before this frame's move,
extern int32_t hero_prev_y;                     // truncated: every wall puts him back there
extern int32_t portal_flash_on;                 // the portal's flash covers the frame
extern int32_t portal_sound_started;            // portal.wav was started for this use

constexpr int TITLE_CARD_INT_FRAMES = 0;        // game int of the title card: its frame counter
constexpr int TITLE_CARD_FRAMES = 61;           // frames it is shown after each load
constexpr int TITLE_CARD_GONE = 67;             // the counter once the card is destroyed

// The scene's own sound slots (the load keeps whatever id each load returns).
extern int32_t snd_thunder2;
extern int32_t snd_thunder_c;
extern int32_t snd_water;
extern int32_t snd_laser;
extern int32_t snd_snake;
extern int32_t snd_fire;
extern int32_t snd_dungeon_quake;
extern int32_t snd_door2;
extern int32_t snd_first_dungeon_music;
extern int32_t snd_spray;
extern int32_t snd_dungeon_portal;
extern int32_t snd_first_dungeon_boss;

// One frame cut from a picture: grid cell (column, row) of the Sprite's size.
struct FrameCell {
    int8_t column, row;
};

// Every Sprite and BitmapImage the scene makes goes through these, so that a
// made object is never made again without being freed and every exit can free
// what is still made.
//
// Makes `sprite` at (0, 0) with `frame_count` zero-filled frames, freeing it
// first when it is still made.
int dungeon_sprite_make(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes);
// Cuts frames first_frame, first_frame + 1, ... from the cells of `file`.
void dungeon_sprite_cut(Sprite* sprite, const char* file, int first_frame, const FrameCell* cells, int count);
// Stores an animation row.
void dungeon_sprite_row(Sprite* sprite, int row, const int* frames, int count);
// Frees a Sprite the scene made; a Sprite not made is left alone.
void dungeon_sprite_free(Sprite* sprite);
bool dungeon_sprite_made(const Sprite* sprite);
// Makes `image` at (0, 0) from the top-left block of `file`, freeing it first
// when it is still made.
int dungeon_image_make(BitmapImage* image, const char* file, int width, int height);
void dungeon_image_free(BitmapImage* image);
bool dungeon_image_made(const BitmapImage* image);
// Frees every object the scene still has made.
void dungeon_free_all();
// Objects the scene has made and not freed.
int dungeon_made_count();

// An animated Sprite: `frame_count` frames, the first ones cut from the
// cells of `file`, the rest left empty; row 0 as given, at `ticks` a step.
template <int cell_count, int step_count>
void dungeon_effect_make(Sprite* sprite, int width, int height, int frame_count, const char* file,
                         const FrameCell (&cells)[cell_count], const int (&steps)[step_count], int ticks,
                         uint32_t attributes)
{
    dungeon_sprite_make(sprite, width, height, frame_count, attributes);
    dungeon_sprite_cut(sprite, file, 0, cells, cell_count);
    dungeon_sprite_row(sprite, 0, steps, step_count);
    sprite_set_anim_speed(sprite, ticks);
}

// Remakes spray_sprite from `file`: 15 frame slots, the last one empty.
void dungeon_spray_make(const char* file);

// Sound tests as the scene makes them: a sound is started only when its status
// is exactly 0 (loaded and stopped) and stopped only while its playing bit is
// set, so an empty slot neither starts nor needs stopping.
bool dungeon_sound_idle(int32_t id);
bool dungeon_sound_playing(int32_t id);
// Plays the sound once unless it plays already.
void dungeon_sound_start(int32_t id);
// Stops the sound if it plays.
void dungeon_sound_halt(int32_t id);
