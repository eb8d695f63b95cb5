// The villain's story scene (scene 6): a pan over the world map, the burning
// village and its WereTigers, then the throne room where Kayun tells Kalix of
// her mother and brother. The game then goes on in the north forest's room 7.
// The player only watches; Escape quits.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "scenes/scene_shared.h"
#include "scenes/story/story_common.h"

// story_kalix_step values.
constexpr int32_t KALIX_STEP_PAUSE = -1;     // only on the first visit of a run
constexpr int32_t KALIX_STEP_PAN = 0;
constexpr int32_t KALIX_STEP_CARD = 1;
constexpr int32_t KALIX_STEP_VILLAGE = 2;
constexpr int32_t KALIX_STEP_THRONE = 3;

extern int32_t story_kalix_step;      // KALIX_STEP_*
extern StoryTimer story_kalix_timer;  // serves every timed phase, one at a time
extern float throne_phase;            // step 3: 0, 1 the two orders, 2 and 3 the WereTiger leaves, 4 Kalix, 5 done
extern float throne_talk_page;        // page of Kalix's talk, 0 to 10
extern float story_laser_phase;       // 0 not fired, 1 its sound plays, 2 over
extern float villager_a_x[2], villager_a_y[2];   // villager A's two places
extern float villager_b_x[2], villager_b_y[2];   // villager B's two places
extern float tiger_pack_x[4], tiger_pack_y[4];   // the pack of four
extern float tiger_leader_x, tiger_leader_y;     // the leader that fires the laser
extern int32_t story_kalix_music;
extern int32_t story_laser_sound;
extern int32_t village_fire_sound;

extern Sprite world_map_sprite;
extern Sprite jiran_card;
extern Sprite sagui_card;
extern Sprite kayun_card;
extern BitmapImage burning_village_image;
// village_fire_sprite: scene_shared.h
extern Sprite villager_sprite_a;
extern Sprite villager_sprite_b;
extern Sprite tiger_sprite;
extern Sprite tiger_leader_sprite;    // a copy of tiger_sprite sharing its frames; never destroyed
extern Sprite story_laser_sprite;
extern BitmapImage ice_magic_image;
extern BitmapImage purple_clouds_image;
extern BitmapImage throne_image;
extern Sprite kayun_sprite;
extern Sprite weretiger_sprite;
extern Sprite kalix_story_sprite;

// One frame of the scene.
void scene_story_kalix();
// Destroys whatever the scene still has made; shutdown calls it.
void story_kalix_release();
