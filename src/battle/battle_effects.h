// The effect Sprites and sound copies that the hero's skills, spells and
// Resopia and the bosses' attacks make for themselves: each made from a table
// at the start of its attack and released at its end.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

// One frame of an effect: grid cell (column, row) of a picture cut for the
// effect's size.
struct EffectFrame {
    const char* picture;
    int column, row;
};

// How an effect Sprite is made: its size, its frame slots (the first
// `loaded_count` filled from `frames`, the rest left empty), its attributes
// and animation row 0 with its ticks per step.
struct EffectSpec {
    int width, height;
    int frame_count;
    const EffectFrame* frames;
    int loaded_count;
    uint32_t attributes;        // SPRITE_SEQUENCE or SPRITE_CYCLE, with SPRITE_VISIBLE
    const int* row0;            // null: no row
    int row0_count;
    int ticks;
};

// Makes the Sprite at (0, 0) from its table, colour key 0, 16 bits per pixel,
// in system memory, row 0 selected. 1, or 0 when a surface could not be made.
int effect_make(Sprite* sprite, const EffectSpec& spec);
// Makes a further row of an effect (row 0 comes with effect_make).
void effect_row(Sprite* sprite, int row, const int* frames, int count);
// Destroys an effect Sprite and forgets it, with `copy_count` copies of it
// (they share its frames). An effect never made releases nothing.
void effect_release(Sprite* sprite, Sprite* copies = nullptr, int copy_count = 0);

// Moves a Sprite `step` pixels along the straight line toward (x, y); true,
// with the Sprite put on the point, once it is within `near` of it (before or
// after the step).
bool effect_move_toward(Sprite* sprite, float x, float y, float step, float near);
// The distance from a Sprite's corner to (x, y).
float effect_distance(const Sprite* sprite, float x, float y);

// Puts a Sprite on a point.
void effect_place(Sprite* sprite, float x, float y);

// Copies of one sound, so that several can sound at once; made for an attack
// and deleted at its end.
constexpr int EFFECT_REPLICAS_MAX = 6;
struct SoundReplicas {
    int32_t ids[EFFECT_REPLICAS_MAX];
    int count;                  // ids made, each a slot id or -1
};

// Makes `count` copies of the sound `id` (a copy that cannot be made is -1 and
// plays nothing); any copies the set held are deleted first.
void replicas_make(SoundReplicas* set, int32_t id, int count);
// Deletes every copy of the set.
void replicas_delete(SoundReplicas* set);
// Copy k of the set, or -1.
int32_t replica(const SoundReplicas* set, int k);
// Whether any copy of the set still sounds.
bool replicas_playing(const SoundReplicas* set);

struct BitmapImage;
// Loads a full-screen picture into an image of its own (640 x 480).
void effect_image_make(BitmapImage* image, const char* picture);
