// The BMP loader: one picture at a time into shared_bitmap_file, 24-bit
// pictures packed to the display's 16-bit format, rows turned top-down.
//
// Rows are read packed right after the headers (and the palette), whatever
// the header's pixel offset says: the game's pictures are written that way.
// A header is checked against the file before anything is allocated, so a
// damaged or hostile file is refused instead of read past.
#include "platform/bitmap.h"

#include "host/host.h"
#include "platform/display.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

BitmapFile shared_bitmap_file;

static const int file_header_bytes = 14;
static const int info_header_bytes = 40;
static const int palette_bytes = 1024;
// Far beyond any picture of the game; keeps every size computation small.
static const int max_side = 16384;

// Fields of the information header, by offset inside it.
static const int info_width = 4;
static const int info_height = 8;
static const int info_bit_count = 14;
static const int info_image_size = 20;

static uint32_t read_u32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static uint16_t read_u16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

int bitmap_file_width(const BitmapFile* file)
{
    return int32_t(read_u32(file->info_header + info_width));
}

int bitmap_file_height(const BitmapFile* file)
{
    return int32_t(read_u32(file->info_header + info_height));
}

int bitmap_file_bpp(const BitmapFile* file)
{
    return read_u16(file->info_header + info_bit_count);
}

int bitmap_file_flip(uint8_t* pixels, int row_bytes, int rows)
{
    if (!pixels || row_bytes < 0 || rows < 0)
        return 0;
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels + ptrdiff_t(top) * row_bytes;
        std::swap_ranges(a, a + row_bytes, pixels + ptrdiff_t(bottom) * row_bytes);
    }
    return 1;
}

int bitmap_file_unload(BitmapFile* file)
{
    if (!file)
        return 0;
    std::free(file->pixels);
    file->pixels = nullptr;
    return 1;
}

static long file_size(FILE* f)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(f);
    return std::fseek(f, 0, SEEK_SET) == 0 ? size : -1;
}

// Reads and checks the whole picture; on success hands out the pixel block
// (top-down not yet) with the headers and palette as they go into the record.
static uint8_t* bmp_read(FILE* f, uint8_t file_header[14], uint8_t info_header[40], uint8_t palette[1024])
{
    const long size = file_size(f);
    if (size < 0)
        return nullptr;
    if (std::fread(file_header, 1, file_header_bytes, f) != size_t(file_header_bytes))
        return nullptr;
    if (read_u16(file_header) != 0x4D42)
        return nullptr;
    if (std::fread(info_header, 1, info_header_bytes, f) != size_t(info_header_bytes))
        return nullptr;

    const int32_t width = int32_t(read_u32(info_header + info_width));
    const int32_t height = int32_t(read_u32(info_header + info_height));
    const int bits = read_u16(info_header + info_bit_count);
    const uint32_t image_size = read_u32(info_header + info_image_size);
    if (bits != 8 && bits != 16 && bits != 24)
        return nullptr;
    // Top-down (negative height) and empty pictures are outside the format.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side)
        return nullptr;
    const uint64_t packed = uint64_t(width) * uint64_t(height) * uint64_t(bits / 8);
    const long data_start = file_header_bytes + info_header_bytes + (bits == 8 ? palette_bytes : 0);
    if (image_size < packed || uint64_t(image_size) > uint64_t(size > data_start ? size - data_start : 0))
        return nullptr;

    if (bits == 8 && std::fread(palette, 1, palette_bytes, f) != size_t(palette_bytes))
        return nullptr;

    uint8_t* data = static_cast<uint8_t*>(std::malloc(image_size));
    if (!data)
        return nullptr;
    if (std::fread(data, 1, image_size, f) != image_size) {
        std::free(data);
        return nullptr;
    }
    if (bits != 24)
        return data;

    // 24 bits: blue, green, red per pixel, taken from the start of the block
    // without regard to rows, packed as the display packs its pixels.
    uint16_t* packed_pixels = static_cast<uint16_t*>(std::malloc(size_t(width) * size_t(height) * 2));
    if (!packed_pixels) {
        std::free(data);
        return nullptr;
    }
    const size_t count = size_t(width) * size_t(height);
    const uint8_t* in = data;
    if (pixel_format == 15) {
        for (size_t i = 0; i < count; ++i, in += 3)
            packed_pixels[i] = rgb16_555(in[2], in[1], in[0]);
    } else {
        for (size_t i = 0; i < count; ++i, in += 3)
            packed_pixels[i] = rgb16_565(in[2], in[1], in[0]);
    }
    std::free(data);
    info_header[info_bit_count] = 16;
    info_header[info_bit_count + 1] = 0;
    return reinterpret_cast<uint8_t*>(packed_pixels);
}

int bitmap_file_load(BitmapFile* file, const char* name)
{
    if (!file || !name)
        return 0;
    FILE* f = host_open_file(name, "rb");
    if (!f)
        return 0;
    uint8_t file_header[file_header_bytes];
    uint8_t info_header[info_header_bytes];
    uint8_t palette[palette_bytes];
    uint8_t* pixels = bmp_read(f, file_header, info_header, palette);
    std::fclose(f);
    // A refused file leaves the record as it was, so its headers always
    // describe the pixels it holds.
    if (!pixels)
        return 0;

    std::free(file->pixels);
    file->pixels = pixels;
    std::memcpy(file->file_header, file_header, sizeof file_header);
    std::memcpy(file->info_header, info_header, sizeof info_header);
    if (bitmap_file_bpp(file) == 8) {
        std::memcpy(file->palette, palette, sizeof palette);
        for (auto& entry : file->palette) {
            std::swap(entry[0], entry[2]);
            entry[3] = 4;
        }
    }
    bitmap_file_flip(file->pixels, bitmap_file_bpp(file) / 8 * bitmap_file_width(file), bitmap_file_height(file));
    return 1;
}

int bitmap_file_cut(const BitmapFile* file, int column, int row, int width, int height, int absolute,
                    uint16_t* dest, int dest_pitch)
{
    if (!file || !file->pixels || !dest)
        return 0;
    const int64_t picture_width = bitmap_file_width(file);
    const int64_t picture_height = bitmap_file_height(file);
    // The cut reads 16-bit pixels with rows of the picture's width; an 8-bit
    // picture holds only half as many of them as its bytes.
    int64_t available = picture_width * picture_height;
    if (bitmap_file_bpp(file) == 8)
        available = int64_t(read_u32(file->info_header + info_image_size)) / 2;
    else if (bitmap_file_bpp(file) != 16)
        available = 0;

    const int64_t x = absolute ? column : int64_t(column) * (int64_t(width) + 1) + 1;
    const int64_t y = absolute ? row : int64_t(row) * (int64_t(height) + 1) + 1;
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file->pixels);
    const int64_t x0 = std::max<int64_t>(x, 0);
    for (int k = 0; k < height; ++k) {
        const int64_t source_row = y + k;
        if (source_row < 0)
            continue;
        const int64_t row_start = source_row * picture_width;
        const int64_t x1 = std::min({x + width, picture_width, available - row_start});
        if (x1 <= x0)
            break;
        uint16_t* out = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dest) + ptrdiff_t(k) * dest_pitch);
        std::memcpy(out + (x0 - x), pixels + row_start + x0, size_t(x1 - x0) * sizeof(uint16_t));
    }
    return 1;
}
