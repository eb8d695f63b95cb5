// What start-up makes, as tables: the shared BitmapImages and Sprites, and the
// hero's battle and field Sprites with their frames and animation rows.
// Included by startup.cpp only.
#pragma once

#include "frame/shared_pictures.h"
#include "hero/sprite_builders.h"

// A full-size picture copied from pixel (0,0).
struct SharedImageRow {
    // The fields go to build_bitmap in this order: the image to fill, the file, its width and
    // height, then x and y. Only the dialogue box row has a nonzero y (270).
    BitmapImage* image;
    const char* picture;
    int width, height;
    int x, y;
};

// In the order they are made.
constexpr SharedImageRow shared_image_table[] = {
    {&dialogue_box_image, "window.bmp",       640, 200, 0, 270},
    {&black_overlay,      "black.bmp",        640, 480, 0, 0},
    {&status_image,       "Status.bmp",       640, 480, 0, 0},
    {&status_small_image, "Status_small.bmp", 400, 400, 0, 0},
    {&loading_image,      "loading.bmp",      640, 480, 0, 0},
    {&flash_image,        "flash.bmp",        640, 480, 0, 0},
};

// A frame's column and row inside its picture, passed to sprite_load_frame in that order. For
// example, the poison icon takes {2, 0}.
struct Cell {
    int column, row;
};

// This is the largest frame_count in shared_sprite_table, that of the three item-particle rows. A
// row with more frames would not fit in cells.
constexpr int SHARED_SPRITE_MAX_FRAMES = 9;

// Row 0 of the animated shared Sprites.
constexpr AnimRow skill_particle_row = {0, {0, 1, 2, 3, 3, 0, 0, 0, ROW_END}};
// An AnimRow gives its row number first and then frame indices up to ROW_END. The skill row plays
// its four frames with 3 held twice and then 0 three times. The item row plays frames 0 to 8 once
// each.
constexpr AnimRow item_particle_row = {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, ROW_END}};

// One shared Sprite: frames in frame order; an animation row, when it has
// one, is stored and selected.
struct SharedSpriteRow {
    Sprite* sprite;
    const char* picture;
    int width, height;
    // The loop reads cells[0] to cells[frame_count - 1]; the cells after that stay {0, 0} and are
    // ignored.
    int frame_count;
    // Passed to build_sprite as the Sprite kind. The shared rows use STATIC_SPRITE,
    // SEQUENCE_SPRITE, or CYCLE_SPRITE for the two-frame HP segment.
    uint32_t attributes;
    Cell cells[SHARED_SPRITE_MAX_FRAMES];
    // Null means the Sprite has no animation row. Only the two skill-particle and three
    // item-particle rows have one.
    const AnimRow* animation;
};

// In the order they are made.
constexpr SharedSpriteRow shared_sprite_table[] = {
    {&battle_panel_sprite,     "battle.bmp",                      300, 200, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&menu_box_sprite,         "window2.bmp",                     320, 320, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&battle_done_sprite,      "battle_done.bmp",                 300, 250, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&poison_icon_sprite,      "./Particles/chestandstuff.bmp",   44, 44, 1, STATIC_SPRITE, {{2, 0}}, nullptr},
    {&skill_particle_sprite_1, "./Particles/Blue_Particle.bmp",   44, 44, 4, SEQUENCE_SPRITE,
     {{2, 2}, {1, 2}, {0, 2}, {3, 2}}, &skill_particle_row},
    {&skill_particle_sprite_2, "./Particles/Blue_Particle.bmp",   44, 44, 4, SEQUENCE_SPRITE,
     {{2, 1}, {3, 1}, {4, 1}, {5, 1}}, &skill_particle_row},
    {&item_particle_sprite_1,  "./Particles/Items_Particles.bmp", 44, 44, 9, SEQUENCE_SPRITE,
     {{1, 3}, {0, 3}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}, &item_particle_row},
    {&item_particle_sprite_2,  "./Particles/Items_Particles.bmp", 44, 44, 9, SEQUENCE_SPRITE,
     {{1, 3}, {0, 3}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}, &item_particle_row},
    {&item_particle_sprite_3,  "./Particles/Items_Particles.bmp", 44, 44, 9, SEQUENCE_SPRITE,
     {{1, 3}, {0, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}, &item_particle_row},
    {&attack_icon_sprite,      "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{2, 1}}, nullptr},
    {&target_cursor_sprite,    "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{6, 0}}, nullptr},
    {&dodge_icon_sprite,       "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{0, 1}}, nullptr},
    {&save_icon_sprite,        "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{5, 0}}, nullptr},
    {&hp_label_sprite,         "guis.bmp",                        42, 44, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&hp_segment_sprite,       "guis.bmp",                        44, 44, 2, CYCLE_SPRITE, {{1, 0}, {2, 0}}, nullptr},
    {&mp_label_sprite,         "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{3, 0}}, nullptr},
    {&mp_segment_sprite,       "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{4, 0}}, nullptr},
    {&dodge_label_sprite,      "guis.bmp",                        42, 44, 1, STATIC_SPRITE, {{0, 1}}, nullptr},
    {&dodge_segment_sprite,    "guis.bmp",                        44, 44, 1, STATIC_SPRITE, {{1, 1}}, nullptr},
    {&menu_box_sprite_2,       "window2.bmp",                     320, 320, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&face_kiyoki_sprite,      "./Npcs/faces.bmp",                95, 84, 1, STATIC_SPRITE, {{0, 0}}, nullptr},
    {&face_father_sprite,      "./Npcs/faces.bmp",                95, 86, 1, STATIC_SPRITE, {{1, 0}}, nullptr},
    {&face_wudane_sprite,      "./Npcs/faces.bmp",                95, 86, 1, STATIC_SPRITE, {{0, 1}}, nullptr},
    {&face_kalix_sprite,       "./Npcs/faces.bmp",                95, 86, 1, STATIC_SPRITE, {{2, 0}}, nullptr},
    {&face_kayun_sprite,       "./Npcs/faces.bmp",                95, 86, 1, STATIC_SPRITE, {{1, 1}}, nullptr},
    {&face_zeto_sprite,        "./Npcs/faces.bmp",                95, 86, 1, STATIC_SPRITE, {{2, 1}}, nullptr},
};

// The save icon's pulse size, in its game ints 0 and 1.
constexpr int SAVE_ICON_PULSE = 20;
// Only rows with an animation row get this speed.
constexpr int SHARED_ANIM_SPEED = 4;

// The hero in battle: 95x144, 52 frame surfaces of which 0 to 38 are cut.
constexpr int HERO_BATTLE_WIDTH = 95;
// Frames 39 to 51 have surfaces but are never cut from a picture, and no row below names them.
constexpr int HERO_BATTLE_HEIGHT = 144;
constexpr int HERO_BATTLE_FRAMES = 52;

// Two frames a picture, except the single throw frame 32.
constexpr FrameCut hero_battle_cuts[] = {
    {"Skelsp2.bmp", 0, 0, 0},       {nullptr, 1, 1, 0},
    {"Skelsp3.bmp", 2, 0, 0},       {nullptr, 3, 1, 0},
    {"Skelsp4.bmp", 4, 0, 0},       {nullptr, 5, 1, 0},
    {"Skelsp5.bmp", 6, 0, 0},       {nullptr, 7, 1, 0},
    {"Skelsp6.bmp", 8, 0, 0},       {nullptr, 9, 1, 0},
    {"Skelsp7.bmp", 10, 0, 0},      {nullptr, 11, 1, 0},
    {"Skelsp8.bmp", 12, 0, 0},      {nullptr, 13, 1, 0},
    {"Skelsp2a.bmp", 14, 0, 0},     {nullptr, 15, 1, 0},
    {"Skelsp3a.bmp", 16, 0, 0},     {nullptr, 17, 1, 0},
    {"Skelsp4a.bmp", 18, 0, 0},     {nullptr, 19, 1, 0},
    {"Skelsp5a.bmp", 20, 0, 0},     {nullptr, 21, 1, 0},
    {"Skelsp6a.bmp", 22, 0, 0},     {nullptr, 23, 1, 0},
    {"Skelsp7a.bmp", 24, 0, 0},     {nullptr, 25, 1, 0},
    {"Skelsp8a.bmp", 26, 0, 0},     {nullptr, 27, 1, 0},
    {"painlr.bmp", 28, 0, 0},       {nullptr, 29, 1, 0},
    {"Skelsp9.bmp", 30, 0, 0},      {nullptr, 31, 1, 0},
    {"hero_throw1.bmp", 32, 1, 0},
    {"hero_throw2.bmp", 33, 0, 0},  {nullptr, 34, 1, 0},
    {"hero_throw3.bmp", 35, 0, 0},  {nullptr, 36, 1, 0},
    {"./fast_strike.bmp", 37, 0, 0}, {nullptr, 38, 1, 0},
};

// Frame numbers index hero_battle_cuts. Most cuts take column 0 and then column 1 of one picture,
// but frame 32 alone takes column 1 of hero_throw1.bmp. Row 13 is row 2 with 32 in place of 11,
// and row 17 starts with row 2's opening frames in reverse (10, 9, 8).
constexpr AnimRow hero_battle_rows[] = {
    {0, {1, 0, 2, 3, 3, 3, 4, 4, 5, 1, 6, 6, ROW_END}},
    {1, {6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, ROW_END}},
    {2, {8, 8, 9, 10, 11, 11, 11, 4, 4, 5, 6, 6, ROW_END}},
    {3, {1, 1, 1, 1, 1, 12, ROW_END}},
    {4, {4, 4, 5, 5, 6, ROW_END}},
    {5, {15, 14, 16, 17, 17, 17, 18, 18, 19, 15, 20, 20, ROW_END}},
    {6, {20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, ROW_END}},
    {7, {22, 22, 23, 24, 25, 25, 25, 18, 18, 19, 20, 20, ROW_END}},
    {8, {15, 15, 15, 15, 15, 26, ROW_END}},
    {9, {18, 18, 19, 19, 20, ROW_END}},
    {10, {28, 28, 29, 29, ROW_END}},
    {11, {30, 30, 31, 31, 1, ROW_END}},
    {12, {29, ROW_END}},
    {13, {8, 8, 9, 10, 32, 32, 32, 4, 4, 5, 6, 6, ROW_END}},
    {14, {34, 33, 0, 1, 2, 3, ROW_END}},
    {15, {35, 35, 36, 36, 6, ROW_END}},
    {16, {38, ROW_END}},
    {17, {10, 9, 8, 8, 4, 4, 5, 6, 6, ROW_END}},
};

// Row 9 is {18, 18, 19, 19, 20}, and speed 3 is its playing speed.
constexpr int HERO_BATTLE_ROW = 9;
constexpr int HERO_BATTLE_SPEED = 3;

// The hero on the field: 56x72, 38 frame surfaces of which 0 to 35 are cut.
constexpr int HERO_FIELD_WIDTH = 56;
constexpr int HERO_FIELD_HEIGHT = 72;
// Frames 36 and 37 have surfaces but no cut.
constexpr int HERO_FIELD_FRAMES = 38;

// Each of the first five groups loads its picture by itself, so SKELSP0 and
// SKELSP1 are each read twice.
constexpr FrameCut hero_field_cuts[] = {
    {"./SKELSP0.BMP", 0, 0, 0},  {nullptr, 1, 1, 0},  {nullptr, 2, 2, 0},  {nullptr, 3, 3, 0},  {nullptr, 4, 4, 0},
    {"./SKELSP0.BMP", 5, 0, 1},  {nullptr, 6, 1, 1},  {nullptr, 7, 2, 1},  {nullptr, 8, 3, 1},  {nullptr, 9, 4, 1},
    {"./SKELSP1.BMP", 10, 0, 0}, {nullptr, 11, 1, 0}, {nullptr, 12, 2, 0}, {nullptr, 13, 3, 0}, {nullptr, 14, 4, 0},
    {"./SKELSP1.BMP", 15, 0, 1}, {nullptr, 16, 1, 1}, {nullptr, 17, 2, 1}, {nullptr, 18, 3, 1}, {nullptr, 19, 4, 1},
    {"./SKELSP2.BMP", 20, 0, 0}, {nullptr, 21, 1, 0}, {nullptr, 22, 2, 0}, {nullptr, 23, 3, 0}, {nullptr, 24, 4, 0},
    {"./run1.bmp", 25, 0, 0},    {nullptr, 26, 1, 0}, {nullptr, 27, 2, 0}, {nullptr, 28, 3, 0},
    {nullptr, 29, 0, 1},         {nullptr, 30, 1, 1}, {nullptr, 31, 2, 1}, {nullptr, 32, 3, 1},
    {nullptr, 33, 4, 0},
    {nullptr, 34, 4, 1},
    {"./shut_kiyo.bmp", 35, 0, 0},
};

// Rows 0 to 4 are the rows of hero_walk_sequences.
constexpr int HERO_WALK_ROWS = 5;
// Row 4 is loaded with length 1, so the field Sprite's row 4 holds only frame 30.
constexpr int hero_walk_lengths[HERO_WALK_ROWS] = {6, 6, 6, 6, 1};

// These follow walking rows 0 to 4, and their frame numbers index hero_field_cuts. Rows 5 to 8
// alternate two cuts from each sheet, for example 2, 27, 3, 28. Rows 9 to 11 hold one frame for 17
// steps, except steps 6 and 7, which show a second frame (for example 33 in row 9).
constexpr AnimRow hero_field_rows[] = {
    {5, {2, 27, 3, 28, ROW_END}},
    {6, {7, 31, 8, 32, ROW_END}},
    {7, {17, 26, 18, 25, ROW_END}},
    {8, {13, 29, 12, 30, ROW_END}},
    {9, {0, 0, 0, 0, 0, 0, 33, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, ROW_END}},
    {10, {15, 15, 15, 15, 15, 15, 35, 35, 15, 15, 15, 15, 15, 15, 15, 15, 15, ROW_END}},
    {11, {10, 10, 10, 10, 10, 10, 34, 34, 10, 10, 10, 10, 10, 10, 10, 10, 10, ROW_END}},
};

// Row 1 is the walking row {6, 7, 8, 9, 8, 7}.
constexpr int HERO_FIELD_ROW = 1;
constexpr int HERO_FIELD_SPEED = 4;
// The same velocity, 2, is set on both axes.
constexpr int HERO_FIELD_VELOCITY = 2;
// The hero starts at (10, 268).
constexpr int HERO_START_X = 10;
constexpr int HERO_START_Y = 268;
constexpr int HERO_WALK_RAMP_FLOAT = 1;        // game float: the walk-speed ramp factor
constexpr float HERO_WALK_RAMP = 0.5f;

// Shutdown's order; every object start-up made appears once.
constexpr Sprite* shutdown_sprites_first[] = {
    &poison_icon_sprite, &face_kiyoki_sprite, &face_father_sprite, &face_wudane_sprite,
    &face_kalix_sprite, &face_kayun_sprite, &face_zeto_sprite, &menu_box_sprite_2,
    &item_particle_sprite_1, &item_particle_sprite_2, &item_particle_sprite_3, &skill_particle_sprite_2,
    &dodge_icon_sprite, &attack_icon_sprite, &target_cursor_sprite,
};

// The two hero Sprites are here so that they are destroyed only after hero_sprite_links_clear has
// run between this list and the first one.
constexpr Sprite* shutdown_sprites_then[] = {
    &hero_sprite, &hero_battle_sprite, &battle_panel_sprite, &battle_done_sprite, &save_icon_sprite,
    &hp_segment_sprite, &mp_segment_sprite, &hp_label_sprite, &mp_label_sprite,
};

// These four are destroyed after dialogue_box_image.
constexpr Sprite* shutdown_sprites_after_dialogue_box[] = {
    &menu_box_sprite, &dodge_segment_sprite, &dodge_label_sprite, &skill_particle_sprite_1,
};

// dialogue_box_image is not in this list because shutdown destroys it by itself, between the
// Sprite lists.
constexpr BitmapImage* shutdown_images_last[] = {
    &status_image, &status_small_image, &loading_image, &flash_image, &black_overlay,
};
