// The master's story scene (scene 8): Wudane returns to Master Zeto's house,
// the two talk in six timed pages, Wudane leaves, and the game goes back to
// the title. The player only watches; Escape quits.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/scene_shared.h"
#include "scenes/story/story_common.h"

extern int32_t story_master_loaded;   // 1 once the scene has made its pictures and sounds
extern int32_t story_master_step;     // 0 to 9
extern StoryTimer story_timer;        // the timed steps' timer
extern int32_t story_music;           // slot of "./Maps/Dungeon2/boss2.wav"
extern int32_t story_fire_sound;      // slot of "firecc.wav"
extern int32_t story_music_volume;    // the music's volume, 50 at load, falling in the last step

extern Sprite master_story_card;
extern Sprite continue_card;
// master_house_image, master_house_cover_image and zeto_sprite: scene_shared.h
extern Sprite house_fire_sprite;
extern Sprite wudane_sprite;
extern Sprite story_panel_sprite;

// One frame of the scene.
void scene_story_master();
// Destroys whatever the scene still has made; shutdown calls it.
void story_master_release();
