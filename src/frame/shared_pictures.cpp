/*
 * Defines the BitmapImages and Sprites declared in the header, which stay empty until start-up
 * builds each one from its tables, and the hero's walking rows, which start-up loads into the
 * field Sprite.
 */
#include "frame/shared_pictures.h"

BitmapImage dialogue_box_image;
BitmapImage black_overlay;
BitmapImage status_image;
BitmapImage status_small_image;
BitmapImage loading_image;
BitmapImage flash_image;

Sprite battle_panel_sprite;
Sprite menu_box_sprite;
Sprite battle_done_sprite;
Sprite poison_icon_sprite;
Sprite skill_particle_sprite_1;
Sprite skill_particle_sprite_2;
Sprite item_particle_sprite_1;
Sprite item_particle_sprite_2;
Sprite item_particle_sprite_3;
Sprite attack_icon_sprite;
Sprite target_cursor_sprite;
Sprite dodge_icon_sprite;
Sprite save_icon_sprite;
Sprite hp_label_sprite;
Sprite hp_segment_sprite;
Sprite mp_label_sprite;
Sprite mp_segment_sprite;
Sprite dodge_label_sprite;
Sprite dodge_segment_sprite;
Sprite menu_box_sprite_2;
Sprite face_kiyoki_sprite;
Sprite face_father_sprite;
Sprite face_wudane_sprite;
Sprite face_kalix_sprite;
Sprite face_kayun_sprite;
Sprite face_zeto_sprite;

Sprite hero_battle_sprite;
Sprite hero_sprite;

// The first four rows play four frames forward and back, so 1,2,3,4,3,2 loops without repeating an
// end frame. Start-up loads each row with its length from hero_walk_lengths, and row 4 is given a
// length of 1, so only 30 is taken from it.
const int hero_walk_sequences[5][6] = {
    {1, 2, 3, 4, 3, 2},
    {6, 7, 8, 9, 8, 7},
    {11, 12, 13, 14, 13, 12},
    {16, 17, 18, 19, 18, 17},
    {30, -1, 0, 0, 0, 0},
};
