// The port city (scene 10): twelve rooms of streets and interiors, its people
// and shops, the inn and the ship that ends the journey. One call of
// scene_city is one frame.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/bird_flock.h"

// The title card is drawn on the first 61 frames after the load; the counter
// then reads 67 for the rest of the visit.
constexpr int32_t CITY_TITLE_CARD_FRAMES = 61;
constexpr int32_t CITY_TITLE_CARD_GONE = 67;

// The music's volume after the load.
constexpr int32_t CITY_MUSIC_VOLUME = 70;

// The inn's sleep: a timer on the run clock.
struct InnSleepTimer {
    uint8_t running;
    int32_t start;      // clock milliseconds
    int32_t latest;
};

extern Sprite city_title_card;            // "./Maps/PathongCity/ptnote.bmp" at (180, 120)
extern int32_t city_title_card_counter;   // frames shown; 67 once gone
extern Sprite city_panel_sprite;          // the dialogue panel every person draws
extern BitmapImage city_black_image;      // "black.bmp", drawn keyed over every frame
extern int32_t snd_city_music;
extern int32_t city_music_volume;         // the music's volume, 70 after the load, fading as the ship sails
extern int32_t snd_city_door;
extern int32_t snd_city_fire;
extern int32_t snd_city_bell;             // the shops' purchase sound
extern int32_t snd_city_sea;
extern int32_t snd_city_heal;             // the same slot as the hero's "./heal2.wav"
extern int32_t door_open_frames;          // frames the current room's door has stood open, up to 50
extern InnSleepTimer inn_sleep_timer;
extern int32_t ship_departing;            // 0 while the hero walks aboard, 1 once the ship moves
extern BirdFlock bird_flock;              // the city's own flock, seen only outdoors

// Starts a sound unless it plays already; a slot without a sound stays silent.
void city_sound_start(int32_t id, int32_t flags);

// One frame of the city.
void scene_city();
// Frees whatever the city still has made; shutdown calls it.
void city_release();
// Out of the city by its north gate, to the south forest's last room.
void city_leave_north();
// Out of the city to `scene`, entering `room`: every object, sound and
// person of the city released, the load flags cleared, no hero placed.
void city_leave(int32_t scene, int32_t room);
