/*
 * Builds and tears down the Sprites, sound copies and full-screen images that attacks make for
 * themselves, and moves effect Sprites along straight lines. Every picture goes through the single
 * shared_bitmap_file, so each load is unloaded before the next picture is loaded or before the
 * function returns.
 */
#include "battle/battle_effects.h"

#include <cmath>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sound.h"

int effect_make(Sprite* sprite, const EffectSpec& spec)
{
    const int made = sprite_create(sprite, 0, 0, spec.width, spec.height, spec.frame_count, spec.attributes,
                                   SURFACE_SYSTEM_MEMORY, 0, 16);
    // Consecutive frames of one picture load it once.
    const char* loaded = nullptr;
    // Frames load in order, and only a change from the previous picture reloads the file. For
    // frames on pictures A, A, B, A, the file loads A, then B, then A again.
    for (int frame = 0; frame < spec.loaded_count; ++frame) {
        const EffectFrame& cell = spec.frames[frame];
        if (!loaded || std::strcmp(loaded, cell.picture) != 0) {
            if (loaded)
                bitmap_file_unload(&shared_bitmap_file);
            bitmap_file_load(&shared_bitmap_file, cell.picture);
            loaded = cell.picture;
        }
        sprite_load_frame(sprite, &shared_bitmap_file, frame, cell.column, cell.row, 0);
    }
    if (loaded)
        bitmap_file_unload(&shared_bitmap_file);
    // A spec with no row0 gets no row loaded, though row 0 is still selected below.
    if (spec.row0)
        sprite_load_animation(sprite, 0, spec.row0_count, spec.row0);
    sprite_set_anim_speed(sprite, spec.ticks);
    sprite_set_animation(sprite, 0);
    return made;
}

void effect_row(Sprite* sprite, int row, const int* frames, int count)
{
    sprite_load_animation(sprite, row, count, frames);
}

void effect_release(Sprite* sprite, Sprite* copies, int copy_count)
{
    sprite_destroy(sprite);
    // The Sprite is zeroed after it is destroyed. The copies are only zeroed, since they share the
    // original's frames.
    std::memset(sprite, 0, sizeof *sprite);
    for (int k = 0; k < copy_count; ++k)
        std::memset(&copies[k], 0, sizeof copies[k]);
}

float effect_distance(const Sprite* sprite, float x, float y)
{
    const float dx = x - sprite->x;
    const float dy = y - sprite->y;
    return std::sqrt(dx * dx + dy * dy);
}

void effect_place(Sprite* sprite, float x, float y)
{
    sprite->x = x;
    sprite->y = y;
}

bool effect_move_toward(Sprite* sprite, float x, float y, float step, float near)
{
    float distance = effect_distance(sprite, x, y);
    if (distance > near) {
        // The move is capped at the remaining distance so the Sprite cannot pass the point. For
        // example, at 5 pixels away with step 8 and near 1, it moves 5, ends within near and is
        // put on the point.
        const float along = distance < step ? distance : step;
        sprite->x += along * (x - sprite->x) / distance;
        sprite->y += along * (y - sprite->y) / distance;
        distance = effect_distance(sprite, x, y);
    }
    if (distance > near)
        return false;
    effect_place(sprite, x, y);
    return true;
}

void replicas_make(SoundReplicas* set, int32_t id, int count)
{
    replicas_delete(set);
    // A request for more than EFFECT_REPLICAS_MAX copies is cut to that many, which keeps writes
    // inside ids.
    if (count > EFFECT_REPLICAS_MAX)
        count = EFFECT_REPLICAS_MAX;
    for (int k = 0; k < count; ++k)
        set->ids[k] = sound_replicate(id);
    set->count = count;
}

void replicas_delete(SoundReplicas* set)
{
    // A copy that could not be made holds -1 and is skipped.
    for (int k = 0; k < set->count; ++k)
        if (set->ids[k] >= 0) {
            sound_stop(set->ids[k]);
            sound_delete(set->ids[k]);
        }
    set->count = 0;
}

int32_t replica(const SoundReplicas* set, int k)
{
    return k >= 0 && k < set->count ? set->ids[k] : -1;
}

bool replicas_playing(const SoundReplicas* set)
{
    for (int k = 0; k < set->count; ++k)
        if (sound_is_playing(set->ids[k]))
            return true;
    return false;
}

void effect_image_make(BitmapImage* image, const char* picture)
{
    bitmap_create(image, 0, 0, 640, 480, 16);
    bitmap_file_load(&shared_bitmap_file, picture);
    bitmap_load_image(image, &shared_bitmap_file, 0, 0, 1);
    bitmap_file_unload(&shared_bitmap_file);
}

