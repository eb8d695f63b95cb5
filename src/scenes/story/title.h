// The title screen (scene -1): the studio logo, the title over a moving
// backdrop, the difficulty menu and the new game that hands over to the first
// dungeon.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/story/story_common.h"

struct HeroState;

// title_step values.
constexpr int32_t TITLE_STEP_LOGO = 0;
constexpr int32_t TITLE_STEP_FIRST = 1;    // the one frame after the logo
constexpr int32_t TITLE_STEP_TITLE = 2;

extern int32_t title_step;              // TITLE_STEP_*
extern StoryTimer title_logo_timer;     // how long the studio logo has shown
extern int32_t difficulty_menu_open;    // 1 while the difficulty menu shows
extern int32_t title_music;             // slot of "menu.wav"

extern Sprite studio_logo_sprite;
extern Sprite title_art_sprite;
extern Sprite difficulty_art_sprite;
extern BitmapImage title_backdrop_image;   // scrolls sideways under everything

// One frame of the title.
void scene_title();
// Destroys whatever the title still has made (its pictures); shutdown calls it.
void title_release();
// The hero a new game starts with (story stage 1, the preset equipment, spell
// and pouch), on a record put back as start-up leaves it; his place is the
// caller's.
void title_hero_preset(HeroState* hero, uint8_t easy);
