// The kingdom map viewer: a large map of the kingdom scrolled with the
// arrows, its text layer and a pulsing marker on the hero's area. The status
// menu opens it (A on the map's key-item slot) and calls it every frame while
// map_open is set; S closes it and frees its pictures.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"

struct HeroState;

extern Sprite map_sprite;            // 1024x768, "./jiran_map.bmp"
extern Sprite map_text_sprite;       // 1024x768, "./maptext.bmp", always at the map's place
extern Sprite map_marker_sprite;     // 56x72, "./Skelsp0.bmp", drawn at the pulse size
extern BitmapImage map_backdrop;     // 640x480, "black.bmp", opaque under the map
extern int32_t map_loaded;           // 1 while the four pictures exist
extern float marker_width;           // the marker's drawn size
extern float marker_height;
extern float marker_shrinking;       // 1.0 while the pulse shrinks; kept between openings

// Opens the viewer: sets map_open. Pictures still held from an opening that
// was not closed by S are freed, so the next frame starts afresh.
void kingdom_map_open(HeroState* hero);
// One frame of the viewer while map_open is set; scene is current_scene.
// Arrows scroll, S closes. Does nothing while map_open is 0.
void kingdom_map_view(HeroState* hero, int32_t scene);
// Clears map_open and frees the pictures (S, a battle starting).
void kingdom_map_close(HeroState* hero);

// Frees the pictures if they exist, map_open left as it is (shutdown).
void kingdom_map_release();

// Closes the viewer and sets the marker's pulse growing, as the program
// starts it: the next game's first map pulses as a new one.
void kingdom_map_reset(HeroState* hero);
