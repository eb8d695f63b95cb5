// Sprites: made with zero-filled frame surfaces (0 is the colour key, so a frame
// no picture fills draws nothing), cut from the shared picture, stepped through
// their animation rows and blitted onto the back buffer.
//
// Copies of a Sprite (the whole record copied) share its frames and rows. The
// blocks every Sprite owns are kept in one set, so a copy whose original was
// destroyed finds its frames and rows gone instead of reading freed memory.
#include "platform/sprite.h"

#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/blit.h"
#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

uint8_t anim_timer_started;
float anim_timer_start;
float anim_timer_now;

// Frame surfaces and row lists made here and not yet released.
static std::unordered_set<const void*> sprite_blocks;

// Far outside any picture, yet safe to compute with.
static const int64_t far_away = int64_t(1) << 30;

static bool block_live(const void* block)
{
    return block && sprite_blocks.count(block) != 0;
}

static Surface* frame_surface(const Sprite* sprite, int frame)
{
    if (frame < 0 || frame >= SPRITE_MAX_FRAMES)
        return nullptr;
    Surface* surface = sprite->frames[frame];
    return block_live(surface) ? surface : nullptr;
}

static const int32_t* selected_row(const Sprite* sprite)
{
    if (sprite->animation < 0 || sprite->animation >= SPRITE_MAX_ROWS)
        return nullptr;
    const int32_t* row = sprite->rows[sprite->animation];
    return block_live(row) ? row : nullptr;
}

int sprite_create(Sprite* sprite, int x, int y, int width, int height, int frame_count, uint32_t attributes,
                  uint32_t caps, uint32_t colour_key, int bpp)
{
    if (!sprite || frame_count > SPRITE_MAX_FRAMES)
        return 0;
    sprite->x = float(x);
    sprite->y = float(y);
    sprite->attributes = attributes;
    sprite->frame_count = frame_count;
    sprite->bpp = bpp;
    sprite->width = width;
    sprite->height = height;
    sprite->state = 1;
    sprite->sequence_done = 0;
    std::memset(sprite->spare, 0, sizeof sprite->spare);
    sprite->current_frame = 0;
    sprite->animation = 0;
    sprite->tick = 0;
    sprite->position = 0;
    sprite->ticks_per_step = 0;
    sprite->vx = 0.0f;
    sprite->vy = 0.0f;
    // A record made again forgets what it held without releasing it: copies
    // may still share those frames.
    for (Surface*& frame : sprite->frames)
        frame = nullptr;
    for (int32_t*& row : sprite->rows)
        row = nullptr;

    for (int i = 0; i < frame_count; ++i) {
        Surface* surface = display_create_surface(width + sprite->extra_width, height,
                                                  caps | SURFACE_OFFSCREEN_PLAIN, colour_key);
        if (!surface)
            return 0;
        sprite_blocks.insert(surface);
        sprite->frames[i] = surface;
    }
    return 1;
}

int sprite_destroy(Sprite* sprite)
{
    if (!sprite)
        return 0;
    sprite->effect_on = 0;
    sprite->rotate_90 = 0;
    sprite->rotate_270 = 0;
    sprite->mirror_left_right = 0;
    for (Surface*& frame : sprite->frames) {
        if (sprite_blocks.erase(frame))
            display_destroy_surface(frame);
        frame = nullptr;
    }
    for (int32_t*& row : sprite->rows) {
        if (sprite_blocks.erase(row))
            std::free(row);
        row = nullptr;
    }
    return 1;
}

int sprite_load_frame(Sprite* sprite, BitmapFile* file, int frame, int column, int row, int absolute)
{
    if (!sprite || !file || !file->pixels)
        return 0;
    Surface* surface = frame_surface(sprite, frame);
    if (!surface)
        return 0;
    // The grid follows the Sprite's size; the surface bounds what is written,
    // should the game have changed the size since the frames were made.
    const int64_t x = absolute ? column : int64_t(column) * (int64_t(sprite->width) + 1) + 1;
    const int64_t y = absolute ? row : int64_t(row) * (int64_t(sprite->height) + 1) + 1;
    const int width = sprite->width < surface->width ? sprite->width : surface->width;
    const int height = sprite->height < surface->height ? sprite->height : surface->height;
    surface->locked = 1;
    bitmap_file_cut(file, int(std::clamp(x, -far_away, far_away)), int(std::clamp(y, -far_away, far_away)), width,
                    height, 1, surface->pixels, surface->pitch);
    surface->locked = 0;
    sprite->attributes |= SPRITE_FRAMES_LOADED;
    return 1;
}

int sprite_load_animation(Sprite* sprite, int row, int count, const int* frames)
{
    if (!sprite || row < 0 || row >= SPRITE_MAX_ROWS || count < 0 || (count > 0 && !frames))
        return 0;
    // The row it replaces is released; a copy still stepping through it finds
    // it gone and holds its frame.
    if (sprite_blocks.erase(sprite->rows[row]))
        std::free(sprite->rows[row]);
    int32_t* list = static_cast<int32_t*>(std::malloc((size_t(count) + 1) * sizeof(int32_t)));
    sprite->rows[row] = list;
    if (!list)
        return 0;
    for (int i = 0; i < count; ++i)
        list[i] = frames[i];
    list[count] = SPRITE_ROW_END;
    sprite_blocks.insert(list);
    return 1;
}

// One step along the selected row: the next element, or at the end marker
// either hold the last element (play once) or start the row again.
static void sequence_step(Sprite* sprite)
{
    const int32_t* row = selected_row(sprite);
    if (!row)
        return;
    int length = 0;
    while (row[length] != SPRITE_ROW_END)
        ++length;
    sprite->position += 1;
    if (sprite->position >= 0 && sprite->position < length) {
        sprite->current_frame = row[sprite->position];
        return;
    }
    if (sprite->attributes & SPRITE_PLAY_ONCE) {
        sprite->sequence_done = 1;
        sprite->position = length > 0 ? length - 1 : 0;
        if (length > 0)
            sprite->current_frame = row[length - 1];
    } else {
        sprite->position = 0;
        if (length > 0)
            sprite->current_frame = row[0];
    }
}

// The static and cycle kinds step by calls in both animate operations.
// Answers false when the Sprite steps through rows instead.
static bool frame_step(Sprite* sprite)
{
    if (sprite->attributes & SPRITE_STATIC) {
        sprite->current_frame = 0;
        return true;
    }
    if (sprite->attributes & SPRITE_CYCLE) {
        if (++sprite->tick >= sprite->ticks_per_step) {
            sprite->tick = 0;
            if (++sprite->current_frame >= sprite->frame_count)
                sprite->current_frame = 0;
        }
        return true;
    }
    return false;
}

int sprite_animate(Sprite* sprite)
{
    if (!sprite)
        return 0;
    if (!frame_step(sprite) && (sprite->attributes & SPRITE_SEQUENCE)) {
        if (++sprite->tick >= sprite->ticks_per_step) {
            sprite->tick = 0;
            sequence_step(sprite);
        }
    }
    return 1;
}

void sprite_animate_timed(Sprite* sprite, float milliseconds)
{
    if (!sprite)
        return;
    if (!anim_timer_started) {
        anim_timer_start = float(host_clock_ms());
        anim_timer_started = 1;
    }
    anim_timer_now = float(host_clock_ms());
    if (frame_step(sprite) || !(sprite->attributes & SPRITE_SEQUENCE))
        return;
    if (anim_timer_now - anim_timer_start >= milliseconds) {
        sprite->tick = 0;
        anim_timer_started = 0;
        anim_timer_now = 0.0f;
        sequence_step(sprite);
    }
}

// A position truncated toward zero, kept within a range where the rectangle's
// arithmetic cannot overflow (far off any screen either way).
static int screen_coordinate(float value)
{
    const float limit = 16777216.0f;
    if (!(value > -limit))
        return -16777216;
    if (value > limit)
        return 16777216;
    return int(value);
}

// The draw common to every draw operation: the current frame squeezed into
// the rectangle from the truncated position to the truncated far corner.
static int sprite_blit(const Sprite* sprite, int width, int height, Surface* target, BlitEffect effect)
{
    if (!sprite_visible(sprite))
        return 1;
    const Surface* frame = frame_surface(sprite, sprite->current_frame);
    if (!frame || !target)
        return 0;
    const SurfaceRect dest{screen_coordinate(sprite->x), screen_coordinate(sprite->y),
                           screen_coordinate(sprite->x + float(width)), screen_coordinate(sprite->y + float(height))};
    const SurfaceRect src{0, 0, sprite->width, sprite->height};
    return blit_surface(target, dest, frame, src, 1, effect);
}

int sprite_draw(Sprite* sprite, Surface* target)
{
    if (!sprite)
        return 0;
    return sprite_blit(sprite, sprite->width, sprite->height, target, BLIT_PLAIN);
}

int sprite_draw_checked(Sprite* sprite, Surface* target)
{
    return sprite_draw(sprite, target);
}

int sprite_draw_scaled(Sprite* sprite, int width, int height, Surface* target)
{
    if (!sprite)
        return 0;
    return sprite_blit(sprite, width, height, target, BLIT_PLAIN);
}

void sprite_draw_fx(Sprite* sprite, Surface* target)
{
    if (!sprite)
        return;
    // Tested in this order; the last switch that is on wins.
    BlitEffect effect = BLIT_MIRROR_UP_DOWN;
    if (sprite->rotate_270)
        effect = BLIT_ROTATE_270;
    if (sprite->rotate_90)
        effect = BLIT_ROTATE_90;
    if (sprite->mirror_left_right)
        effect = BLIT_MIRROR_LEFT_RIGHT;
    sprite_blit(sprite, sprite->width, sprite->height, target, effect);
}

int sprite_live_blocks()
{
    return int(sprite_blocks.size());
}

int sprite_set_position(Sprite* sprite, int x, int y)
{
    if (!sprite)
        return 0;
    sprite->x = float(x);
    sprite->y = float(y);
    return 1;
}

int sprite_set_velocity(Sprite* sprite, int vx, int vy)
{
    if (!sprite)
        return 0;
    sprite->vx = float(vx);
    sprite->vy = float(vy);
    return 1;
}

int sprite_set_anim_speed(Sprite* sprite, int ticks)
{
    if (!sprite)
        return 0;
    sprite->ticks_per_step = ticks;
    return 1;
}

int sprite_set_animation(Sprite* sprite, int row)
{
    if (!sprite)
        return 0;
    sprite->animation = row;
    sprite->position = 0;
    return 1;
}

int sprite_hide(Sprite* sprite)
{
    if (!sprite)
        return 0;
    sprite->attributes &= ~SPRITE_VISIBLE;
    return 1;
}

int sprite_show(Sprite* sprite)
{
    if (!sprite)
        return 0;
    sprite->attributes |= SPRITE_VISIBLE;
    return 1;
}

void sprite_draw_at(Sprite* sprite, float x, float y)
{
    sprite->x = x;
    sprite->y = y;
    sprite_draw(sprite, back_surface);
}

void sprite_draw_scaled_at(Sprite* sprite, float x, float y, int width, int height)
{
    sprite->x = x;
    sprite->y = y;
    sprite_draw_scaled(sprite, width, height, back_surface);
}
