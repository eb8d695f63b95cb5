#include "scenes/story/story_common.h"

#include "frame/shared_pictures.h"
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/text.h"

#include <cstdio>

float story_clock()
{
    return float(host_clock_ms());
}

void story_timer_clear(StoryTimer* timer)
{
    timer->running = 0;
    timer->start = 0.0f;
    timer->latest = 0.0f;
}

void story_draw_image(BitmapImage* image, int keyed)
{
    display_lock_back();
    bitmap_draw(image, locked_pixels, locked_pitch, keyed);
    display_unlock_back();
}

void story_flash()
{
    story_draw_image(&flash_image, 1);
}

void story_loading_screen()
{
    display_fill_surface(back_surface, 0, nullptr);
    story_draw_image(&loading_image, 1);
    display_flip_alt();
}

void story_text(int x, int y, const char* text)
{
    std::snprintf(text_buffer, sizeof text_buffer, "%s", text);
    text_draw(text_buffer, x, y, TEXT_GREEN, back_surface);
}

void story_say(const char* speaker, const char* const* lines, int count, StoryPortrait portrait)
{
    story_draw_image(&dialogue_box_image, 1);
    if (portrait.sprite) {
        sprite_set_position(portrait.sprite, portrait.x, portrait.y);
        sprite_draw(portrait.sprite, back_surface);
    }
    story_text(STORY_TEXT_X, STORY_SPEAKER_Y, speaker);
    for (int i = 0; i < count && i < STORY_MAX_LINES && lines[i]; ++i)
        story_text(STORY_TEXT_X, STORY_FIRST_LINE_Y + STORY_LINE_STEP * i, lines[i]);
}

void story_draw_at(Sprite* sprite, float x, float y)
{
    sprite->x = x;
    sprite->y = y;
    sprite_draw(sprite, back_surface);
}

void story_draw_scaled_at(Sprite* sprite, float x, float y, int width, int height)
{
    sprite->x = x;
    sprite->y = y;
    sprite_draw_scaled(sprite, width, height, back_surface);
}
