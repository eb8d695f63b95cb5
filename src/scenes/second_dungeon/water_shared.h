// What the water dungeon's pieces share: the scene's sound slots and
// pictures, the bookkeeping of every object the scene makes (so that each
// exit frees exactly what is still made), and the sound rules of the scene.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"

// The scene's sound slots, as the load returned them; 0 once the scene is left.
extern int32_t snd_chest_open;        // "door2.wav", at full volume
extern int32_t snd_monster_slice;     // "./slice.wav", 4000 Hz: the monsters' death
extern int32_t snd_dungeon_music;     // "./Maps/Dungeon2/wdm.wav"
extern int32_t snd_river;             // the flowing water of slot, cover and end rooms
extern int32_t snd_omnibeat;          // the bosses' heartbeat
extern int32_t snd_boss_music;        // "./Maps/Dungeon2/boss2.wav"
extern int32_t snd_boss_explode;      // the bosses' hit
extern int32_t snd_monster_twirl;     // projectiles, the bosses' cry
extern int32_t snd_boss_laser;        // the bosses' eye blast
extern int32_t snd_monster_heal;      // power-up glows, the bosses' heal
extern int32_t snd_monster_heal2;     // glow bursts, plates and covers
extern int32_t snd_leech;             // leeches, green slimes and the Omniclops
extern int32_t snd_monster_growl;     // the pigs' cry
extern int32_t snd_quake;             // sliding doors
extern int32_t snd_monster_ice;       // the water elementals

extern Sprite title_card;               // "wdnote.bmp"; game int 0 counts its frames (67: gone)
extern Sprite dungeon_particle_sprite;  // the battle driver's particle in every battle here
extern int32_t omnibeat_volume;         // the heartbeat's volume in the hall, 50 to 100

constexpr int TITLE_CARD_INT_FRAMES = 0;   // game int of the title card: its frame counter
constexpr int TITLE_CARD_LAST_FRAME = 60;  // shown while the counter is at most this
constexpr int TITLE_CARD_DESTROY_AT = 61;  // the counter on the frame the card is destroyed
constexpr int TITLE_CARD_GONE = 67;        // the counter once the card is destroyed

constexpr int OMNIBEAT_START_VOLUME = 50;

// How long an object the scene makes lives: until the scene is left, or
// until the room that made it is left.
enum WaterLife : uint8_t {
    WATER_LIFE_SCENE,
    WATER_LIFE_ROOM,
};

// Every Sprite and BitmapImage the scene makes goes through these, so that a
// made object is never made again without being freed and every exit can free
// what is still made. Copies of a Sprite (sharing its frames) are never made
// through them and never freed.
//
// Makes `sprite` at (0, 0), freeing it first when it is still made.
int water_sprite_make(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes, WaterLife life);
// Frees `sprite` if it is made, so that a builder can make it afresh.
void water_sprite_free(Sprite* sprite);
// Books a Sprite a builder has just made.
void water_sprite_adopt(Sprite* sprite, WaterLife life);
bool water_sprite_made(const Sprite* sprite);
// Makes `image` at (0, 0) from the top-left block of `file`.
int water_image_make(BitmapImage* image, const char* file, int width, int height, WaterLife life);
void water_image_free(BitmapImage* image);
// Frees what the current room made.
void water_free_room();
// Frees everything the scene still has made.
void water_free_all();
// Objects the scene has made and not freed.
int water_made_count();

// Cuts grid cell (column, row) of `file` into frame `frame`.
struct WaterCut {
    const char* file;     // null: the picture the cut before loaded
    int8_t frame;
    int8_t column, row;
    bool absolute;        // the block at pixel (column, row) instead of a grid cell
};
void water_sprite_cut(Sprite* sprite, const WaterCut* cuts, int count);
// Stores an animation row of `count` frames.
void water_sprite_row(Sprite* sprite, int row, const int* frames, int count);

// Whole-record copy of `source` at (x, y): it shares the source's frames and
// is never freed.
void water_sprite_copy(Sprite* copy, const Sprite* source, float x, float y);

// The sound rules of the scene: a sound starts (looping) only when its status
// is exactly 0, stops only while its playing bit is set, and plays once only
// when it is silent. An empty slot is never started.
void water_sound_loop(int32_t id);
void water_sound_halt(int32_t id);
void water_sound_once(int32_t id);
bool water_sound_silent(int32_t id);
