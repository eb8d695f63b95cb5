// The pictures that live for the whole run: made by start-up, destroyed by
// shutdown, drawn by every scene, menu and battle.
#pragma once

#include "platform/bitmap.h"
#include "platform/sprite.h"

extern BitmapImage dialogue_box_image;    // "window.bmp", the dialogue panel
extern BitmapImage black_overlay;         // a black screen
extern BitmapImage status_image;          // the status menu's background
extern BitmapImage status_small_image;    // the smaller menu background
extern BitmapImage loading_image;         // shown while a scene loads
extern BitmapImage flash_image;           // the battle flash

extern Sprite battle_panel_sprite;
extern Sprite menu_box_sprite;
extern Sprite battle_done_sprite;         // the results panel; ints 0, 1 hold the totals
extern Sprite poison_icon_sprite;
extern Sprite skill_particle_sprite_1;
extern Sprite skill_particle_sprite_2;
extern Sprite item_particle_sprite_1;
extern Sprite item_particle_sprite_2;
extern Sprite item_particle_sprite_3;
extern Sprite attack_icon_sprite;
extern Sprite target_cursor_sprite;
extern Sprite dodge_icon_sprite;
extern Sprite save_icon_sprite;           // ints 0, 1: the pulse size
extern Sprite hp_label_sprite;
extern Sprite hp_segment_sprite;
extern Sprite mp_label_sprite;
extern Sprite mp_segment_sprite;
extern Sprite dodge_label_sprite;
extern Sprite dodge_segment_sprite;
extern Sprite menu_box_sprite_2;
extern Sprite face_kiyoki_sprite;
extern Sprite face_father_sprite;
extern Sprite face_wudane_sprite;
extern Sprite face_kalix_sprite;
extern Sprite face_kayun_sprite;
extern Sprite face_zeto_sprite;

extern Sprite hero_battle_sprite;         // the hero in battle
extern Sprite hero_sprite;                // the hero on the field

// The hero's four walking rows and the one-frame row {30}; the second
// dungeon's reflection reads them too.
extern const int hero_walk_sequences[5][6];
