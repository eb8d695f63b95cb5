/*
 * Draws one line of text onto a surface through the host; the observer, when set, hears of each
 * line that gets past the surface check.
 */
#include "platform/text.h"

#include "host/host.h"
#include "platform/display.h"

char text_buffer[256];
const char empty_text[] = "";
TextObserver text_observer;

int text_draw(const char* text, int x, int y, uint32_t colour, Surface* surface)
{
    if (!surface || !surface->pixels || !text)
        return 0;
    if (text_observer)
        text_observer(text, x, y, colour);
    return host_text(surface->pixels, surface->pitch, surface->width, surface->height, x, y, text, colour);
}
