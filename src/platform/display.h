// The display: the back buffer every scene draws into, off-screen surfaces
// with a colour key, colour fills, clip rectangles and the present.
#pragma once

#include <cstdint>

// A rectangle of a surface; right and bottom are exclusive.
struct SurfaceRect {
    int left, top, right, bottom;
};

// A clip list: blits onto a surface that carries one draw only inside these
// rectangles.
struct Clipper {
    int count;
    SurfaceRect* rects;
    SurfaceRect bounds;   // the smallest rectangle holding them all
};

// A block of 16-bit pixels in memory.
struct Surface {
    int width, height;
    int pitch;               // bytes from one row to the next
    uint16_t* pixels;
    uint16_t colour_key;     // keyed blits from this surface skip pixels of this value
    int locked;              // 1 between a lock and its unlock
    Clipper* clipper;        // null: blits are cut at the surface's edges only
};

// Creation capabilities the game asks for; kept for their meaning, all
// surfaces live in system memory here.
constexpr uint32_t SURFACE_SYSTEM_MEMORY = 0x00000800;
constexpr uint32_t SURFACE_OFFSCREEN_PLAIN = 0x00000040;

extern Surface* back_surface;      // the target of every draw
extern Clipper* back_clipper;      // the whole screen, set on the back buffer
extern int display_windowed;       // 1 windowed, 0 full screen
extern int screen_width, screen_height;
extern int screen_bpp;             // bits per pixel asked for; 16 in this game
extern int pixel_format;           // 15: 5.5.5 pixels, 16: 5.6.5 pixels
extern uint16_t* locked_pixels;    // the back buffer's pixels while locked, else null
extern int locked_pitch;           // bytes per locked row; 0 while unlocked
extern uint8_t palette_entries[256][4];

int display_init(int width, int height, int bpp, int windowed);
int display_shutdown();
Surface* display_create_surface(int width, int height, uint32_t caps, uint32_t colour_key);
// Frees a surface made by display_create_surface (with its clipper).
void display_destroy_surface(Surface* surface);
Clipper* display_attach_clipper(Surface* surface, int count, const SurfaceRect* rects);
int display_fill_surface(Surface* surface, uint32_t colour, const SurfaceRect* rect);
void display_lock_back();
int display_unlock_back();
int display_flip();
int display_flip_alt();
int palette_load_file(const char* name, uint8_t entries[256][4]);

uint16_t rgb16_565(int r, int g, int b);
uint16_t rgb16_555(int r, int g, int b);
