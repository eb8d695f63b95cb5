// The opening story (scenes 0 and 1): the Kingdom of Jiran, the king's empty
// chamber, Kayun's summoning of the dark forces, the castle's change and his
// army sent out; then the home village with a fresh hero record. No scene
// change of the game leads here. Only Escape is read.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"

// The last step; there is no step 21.
constexpr int32_t INTRO_LAST_STEP = 22;

extern int32_t intro_step;             // 0 to 20, then 22
extern int32_t intro_frame_counter;    // frames spent in the current step or sub-phase
extern int32_t intro_card_counter;     // frames of the first card
extern int32_t intro_kayun_phase;      // sub-phase of steps 12, 14, 15 and 17
extern int32_t intro_talk_counter;     // frames of Kayun's chant and speeches
extern int32_t intro_castle_phase;     // the castle's change: 0 up, 1-49 hold, 50 down, 51-70 hold, 71 done
extern int32_t intro_music_volume;     // the closing music's volume, 60 at load
extern float intro_map_width;          // the size the map is stretched to
extern float intro_map_height;
extern float intro_guard_upper_y;      // y of the upper and lower pairs of guards
extern float intro_guard_lower_y;
extern float intro_circle_x[4];        // the four summoning circles
extern float intro_circle_y[4];
extern float intro_circle_target_x;    // where the circles fly to
extern float intro_circle_target_y;

extern int32_t intro_music;            // "./Intro.wav"
extern int32_t intro_fire_sound;
extern int32_t intro_portal_sound;
extern int32_t intro_thunder_sound;
extern int32_t intro_thunder_crack_sound;
extern int32_t intro_closing_music;

extern BitmapImage intro_throne_image;
extern BitmapImage intro_dark_throne_image;
extern BitmapImage intro_trans1_image;
extern BitmapImage intro_trans2_image;
extern BitmapImage intro_trans3_image;
extern BitmapImage intro_bed_image;
extern BitmapImage intro_morning_image;
extern BitmapImage intro_path_image;
extern BitmapImage intro_chamber_image;
extern BitmapImage intro_chamber2_image;
extern BitmapImage intro_clouds_image;
extern BitmapImage intro_ice_image;

extern Sprite intro_map_sprite;
extern Sprite intro_castle_sprite;
extern Sprite intro_statue_left_sprite;
extern Sprite intro_statue_right_sprite;
extern Sprite intro_thunder_sprite;
extern Sprite intro_circle_sprite;
extern Sprite intro_spray_sprite;
extern Sprite intro_blaze_sprite;
extern Sprite intro_bed_fire_sprite;
extern Sprite intro_king_sprite;
extern Sprite intro_guard_sprite;
extern Sprite intro_monster_sprite;
extern Sprite intro_kayun_sprite;
extern Sprite intro_summon_sprite;
extern Sprite intro_castle_change_sprite;

extern Sprite intro_jiran_card;
extern Sprite intro_note_card;
extern Sprite intro_castle_card;
extern Sprite intro_chamber_card;
extern Sprite intro_pm_card;
extern Sprite intro_hope_card;
extern Sprite intro_hope2_card;
extern Sprite intro_yama_card;

// One frame of the story.
void scene_intro();
// Destroys whatever the story still has made; shutdown calls it.
void intro_release();
