/*
 * Implements the helpers the story scenes share: a millisecond timer that starts itself on its
 * first poll, the white flash, the loading screen and the bottom dialogue panel, which draws each
 * line through text_buffer.
 */
#include "scenes/story/story_common.h"

#include "frame/shared_pictures.h"
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scenes/scene_shared.h"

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

bool story_timer_over(StoryTimer* timer, float ms)
{
    // The first poll after a clear starts the timer, so a wait counts from the frame that first
    // asks for it, not from the clear.
    if (!timer->running) {
        timer->start = story_clock();
        timer->running = 1;
    }
    timer->latest = story_clock();
    return timer->latest - timer->start >= ms;
}


void story_flash()
{
    bitmap_draw_to_back(&flash_image, true);
}

void story_loading_screen()
{
    display_fill_surface(back_surface, 0, nullptr);
    bitmap_draw_to_back(&loading_image, true);
    display_flip_alt();
}

void story_text(int x, int y, const char* text)
{
    // Copied with "%s" so the text is never read as a format; a text longer than text_buffer is
    // cut to fit.
    std::snprintf(text_buffer, sizeof text_buffer, "%s", text);
    text_draw(text_buffer, x, y, TEXT_GREEN, back_surface);
}

void story_say(const char* speaker, const char* const* lines, int count, StoryPortrait portrait)
{
    bitmap_draw_to_back(&dialogue_box_image, true);
    if (portrait.sprite) {
        sprite_draw_at(portrait.sprite, float(portrait.x), float(portrait.y));
    }
    story_text(STORY_TEXT_X, STORY_SPEAKER_Y, speaker);
    // Stops at count, at four lines or at the first null, so a caller may pass 4 with the unused
    // slots left null.
    for (int i = 0; i < count && i < STORY_MAX_LINES && lines[i]; ++i)
        story_text(STORY_TEXT_X, STORY_FIRST_LINE_Y + STORY_LINE_STEP * i, lines[i]);
}
