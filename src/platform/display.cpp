// The display over our own surfaces: the back buffer lives in memory and the
// host shows it on every present.
#include "platform/display.h"

#include "host/host.h"
#include "platform/log.h"
#include "platform/pixel_rows.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// The one back buffer, made by display_init and freed by display_shutdown or by the next
// display_init; locked_pixels and back_clipper both refer into it.
Surface* back_surface;
// Aliases back_surface's clipper without owning it; the surface owns it, so every path that frees
// that clipper sets this to null first.
Clipper* back_clipper;
int display_windowed;
int screen_width = 640;
int screen_height = 480;
int screen_bpp = 8;
int pixel_format = 16;
// Non-null exactly while the back buffer is locked; lock, unlock, flip and shutdown all test it as
// the lock state.
uint16_t* locked_pixels;
int locked_pitch;
uint8_t palette_entries[256][4];

uint16_t rgb16_565(int r, int g, int b)
{
    // Keeps the top 5, 6 and 5 bits: rgb16_565(255, 128, 0) gives 31<<11 | 32<<5 | 0 = 0xFC00.
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint16_t rgb16_555(int r, int g, int b)
{
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    // Five bits per channel, so white (255, 255, 255) packs to 0x7FFF and the top bit stays zero.
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// The third argument is not used; rows carry no padding, so pitch is width*2, and calloc leaves
// the pixels at zero and the clipper null.
Surface* display_create_surface(int width, int height, uint32_t, uint32_t colour_key)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return nullptr;
    Surface* surface = static_cast<Surface*>(std::calloc(1, sizeof(Surface)));
    if (!surface)
        return nullptr;
    surface->pixels = static_cast<uint16_t*>(std::calloc(size_t(width) * size_t(height), sizeof(uint16_t)));
    if (!surface->pixels) {
        std::free(surface);
        return nullptr;
    }
    surface->width = width;
    surface->height = height;
    surface->pitch = width * 2;
    surface->colour_key = uint16_t(colour_key & 0xFFFF);
    return surface;
}

static void clipper_free(Clipper* clipper)
{
    if (!clipper)
        return;
    std::free(clipper->rects);
    std::free(clipper);
}

void display_destroy_surface(Surface* surface)
{
    if (!surface)
        return;
    if (surface->clipper == back_clipper && surface == back_surface)
        back_clipper = nullptr;
    clipper_free(surface->clipper);
    std::free(surface->pixels);
    std::free(surface);
}

Clipper* display_attach_clipper(Surface* surface, int count, const SurfaceRect* rects)
{
    if (!surface || count <= 0 || !rects)
        return nullptr;
    Clipper* clipper = static_cast<Clipper*>(std::calloc(1, sizeof(Clipper)));
    if (!clipper)
        return nullptr;
    clipper->rects = static_cast<SurfaceRect*>(std::calloc(size_t(count), sizeof(SurfaceRect)));
    if (!clipper->rects) {
        std::free(clipper);
        return nullptr;
    }
    clipper->count = count;
    // Bounds start inverted so the first rectangle sets all four sides; they grow into the box
    // around every rectangle.
    clipper->bounds = SurfaceRect{64000, 64000, -64000, -64000};
    for (int i = 0; i < count; ++i) {
        clipper->rects[i] = rects[i];
        if (rects[i].left < clipper->bounds.left) clipper->bounds.left = rects[i].left;
        if (rects[i].top < clipper->bounds.top) clipper->bounds.top = rects[i].top;
        if (rects[i].right > clipper->bounds.right) clipper->bounds.right = rects[i].right;
        if (rects[i].bottom > clipper->bounds.bottom) clipper->bounds.bottom = rects[i].bottom;
    }
    // The clipper it replaces is released; back_clipper must not outlive it.
    if (surface->clipper == back_clipper)
        back_clipper = nullptr;
    clipper_free(surface->clipper);
    surface->clipper = clipper;
    return clipper;
}

int display_fill_surface(Surface* surface, uint32_t colour, const SurfaceRect* rect)
{
    if (!surface || !surface->pixels)
        return 1;
    // A null rect means the whole surface; a given one is clamped to the surface edges.
    SurfaceRect area = rect ? *rect : SurfaceRect{0, 0, surface->width, surface->height};
    if (area.left < 0) area.left = 0;
    if (area.top < 0) area.top = 0;
    if (area.right > surface->width) area.right = surface->width;
    if (area.bottom > surface->height) area.bottom = surface->height;
    // Only the low 16 bits are written, so the caller passes a pixel already packed in the
    // display's format.
    const uint16_t value = uint16_t(colour & 0xFFFF);
    for (int row = area.top; row < area.bottom; ++row) {
        uint16_t* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(surface->pixels) +
                                                     ptrdiff_t(row) * surface->pitch);
        pixel_row_fill(line + area.left, area.right - area.left, value);
    }
    return 1;
}

int display_init(int width, int height, int bpp, int windowed)
{
    screen_bpp = bpp;
    screen_height = height;
    screen_width = width;
    display_windowed = windowed;
    // The host always shows 5.6.5 pixels.
    pixel_format = 16;
    log_write("\npixel format = %d", pixel_format);
    log_write(pixel_format == 15 ? "\npixel format = 5.5.5" : "\npixel format = 5.6.5");

    // Destroying the old back surface also frees its clipper and clears back_clipper, so no stale
    // pointer stays behind.
    if (back_surface)
        display_destroy_surface(back_surface);
    back_surface = display_create_surface(width, height, SURFACE_SYSTEM_MEMORY, 0);
    if (!back_surface)
        return 0;
    // The palette is read only for an 8-bit screen, yet the surface always holds 16-bit pixels.
    if (screen_bpp == 8)
        palette_load_file("PALDATA2.PAL", palette_entries);
    display_fill_surface(back_surface, 0, nullptr);
    const SurfaceRect screen{0, 0, width, height};
    // A single rectangle covering the screen, so blits into the back buffer are cut at its edges
    // through the clip list.
    back_clipper = display_attach_clipper(back_surface, 1, &screen);
    return 1;
}

int display_shutdown()
{
    // Unlocking first keeps locked_pixels from pointing into pixels that are about to be freed.
    if (locked_pixels)
        display_unlock_back();
    display_destroy_surface(back_surface);
    back_surface = nullptr;
    back_clipper = nullptr;
    return 1;
}

void display_lock_back()
{
    // Locks do not nest: a second lock does nothing, and the first unlock releases it.
    if (locked_pixels || !back_surface)
        return;
    back_surface->locked = 1;
    locked_pixels = back_surface->pixels;
    locked_pitch = back_surface->pitch;
}

int display_unlock_back()
{
    if (!locked_pixels)
        return 0;
    if (back_surface)
        back_surface->locked = 0;
    locked_pixels = nullptr;
    locked_pitch = 0;
    return 1;
}

int display_flip()
{
    // Presenting is refused while the buffer is locked or missing, returning 0.
    if (locked_pixels || !back_surface)
        return 0;
    host_present(back_surface->pixels, back_surface->pitch);
    return 1;
}

int display_flip_alt()
{
    return display_flip();
}

int palette_load_file(const char* name, uint8_t entries[256][4])
{
    // Each entry is four whitespace-separated integers, each cast to 8 bits; reading stops at the
    // first incomplete entry, later entries keep what they held, and the result is still 1.
    FILE* file = host_open_file(name, "r");
    if (!file)
        return 0;
    for (int i = 0; i < 256; ++i) {
        int r, g, b, flags;
        if (fscanf(file, "%d %d %d %d", &r, &g, &b, &flags) != 4)
            break;
        entries[i][0] = uint8_t(r);
        entries[i][1] = uint8_t(g);
        entries[i][2] = uint8_t(b);
        entries[i][3] = uint8_t(flags);
    }
    fclose(file);
    return 1;
}
