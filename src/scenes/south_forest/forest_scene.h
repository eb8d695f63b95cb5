// The south forest (scene 9), the "South Green Wood" between the home village
// and the port city: twenty-four rooms of paths, covers and trees, most of
// them with monsters that roam and fight, a bird flock over every room, the
// purple trees and the spring. One call is one frame: the one-time load, the
// room's own frame, then the frame every room shares (the hero, the drawing,
// the title card, the upkeep, the flock, the overlay, the menus, the frame's
// end), or the game over that returns to the title.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/bird_flock.h"

// The title card's game int 0 counts the frames it has been shown; it is
// destroyed at 61 and the count set to this, which the spring waits for.
constexpr int SOUTH_FOREST_CARD_INT_FRAMES = 0;
constexpr int32_t SOUTH_FOREST_CARD_FINISHED = 67;

extern Sprite south_forest_title_card;            // "sgnote.bmp", on the first 61 frames after the load
extern BitmapImage south_forest_dead_backdrop;    // "dead.bmp", scrolling under the game over
extern Sprite south_forest_game_over_sprite;      // "game_over.bmp"
extern Sprite south_forest_blue_particle_sprite;  // handed to the battle driver
extern BirdFlock south_forest_bird_flock;         // crosses every room
extern int32_t south_forest_game_over_counter;    // frames of the game over; 0 while the hero lives

// The scene's sound slots; 0 while the scene is not loaded.
extern int32_t snd_south_forest_music;
extern int32_t snd_pig_growl;
extern int32_t snd_south_heal;
extern int32_t snd_south_heal2;
extern int32_t snd_raven;
extern int32_t snd_south_hit;
extern int32_t snd_south_slice;
extern int32_t snd_south_twirl;
extern int32_t snd_south_explode;
extern int32_t snd_dog;
extern int32_t snd_ogre_growl;
extern int32_t snd_south_fire;

// One frame of the scene.
void scene_south_forest();
// Frees whatever the scene still holds (a quit inside it); shutdown calls it.
void south_forest_release();
// Leaves for another scene once the room has been released: frees the
// scene's own objects, stops and deletes every sound, and places the hero.
void south_forest_leave(int32_t scene, int32_t room, float x, float y);
// Whether the title card has finished; the spring waits for it.
bool south_forest_card_finished();
