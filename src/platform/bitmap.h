// BitmapImages (16-bit pictures in memory, drawn by the processor into the
// locked back buffer) and the BMP loader that fills them and the Sprites.
#pragma once

#include <cstdint>

constexpr uint32_t BITMAP_LOADED = 0x80;   // pixels have been copied in

struct BitmapImage {
    int32_t state;
    uint32_t flags;
    int32_t x, y;            // top-left corner on the screen
    int32_t width, height;
    uint32_t size;           // bytes of pixel data
    int32_t bpp;
    uint16_t* pixels;        // rows top-down, no padding
};

struct BitmapFile {
    uint8_t file_header[14];
    uint8_t info_header[40];
    uint8_t palette[256][4];
    uint8_t* pixels;         // top row first, or null
};

extern BitmapFile shared_bitmap_file;   // the one file every loader reads into

int bitmap_file_load(BitmapFile* file, const char* name);
int bitmap_file_unload(BitmapFile* file);
int bitmap_file_flip(uint8_t* pixels, int row_bytes, int rows);
// Width, height and bits per pixel of a loaded file, as its header says.
int bitmap_file_width(const BitmapFile* file);
int bitmap_file_height(const BitmapFile* file);
int bitmap_file_bpp(const BitmapFile* file);
// Copies a width x height block of 16-bit pixels out of a loaded file into
// `dest` (rows `dest_pitch` bytes apart): grid cell (column, row) of a grid of
// width x height cells with one-pixel gutters, or with `absolute` the block at
// pixel (column, row). Only the part inside the picture is copied; the rest of
// `dest` keeps what it held. 1, or 0 when the file holds no pixels.
int bitmap_file_cut(const BitmapFile* file, int column, int row, int width, int height, int absolute,
                    uint16_t* dest, int dest_pitch);

int bitmap_create(BitmapImage* image, int x, int y, int width, int height, int bpp);
int bitmap_destroy(BitmapImage* image);
int bitmap_load_image(BitmapImage* image, BitmapFile* file, int column, int row, int absolute);
int bitmap_draw(BitmapImage* image, uint16_t* target, int pitch, int keyed);
// Draws the picture into the back buffer, locking it for the draw.
void bitmap_draw_to_back(BitmapImage* image, bool keyed);
int bitmap_copy(BitmapImage* dest, int dx, int dy, BitmapImage* source, int sx, int sy, int width, int height);
int bitmap_scroll(BitmapImage* image, int dx, int zero_flag);
