// The BMP loader: one picture at a time into shared_bitmap_file, 24-bit
// pictures packed to the display's 16-bit format, rows turned top-down.
//
// The game's pictures hold packed rows right after the headers (and the
// palette). Pictures saved by image tools may carry a longer information
// header, the colour masks of 16-bit pixels, a gap before the pixels and rows
// padded to four bytes: the header's pixel offset is followed when it lies
// past the headers with room for the whole image after it, and rows are taken
// as padded when the stated image size holds the padding. What cannot be
// shown (compressed pixels, masks other than 5.5.5 and 5.6.5) is refused with
// a line in the log rather than drawn as noise.
//
// A header is checked against the file before anything is allocated, so a
// damaged or hostile file is refused instead of read past.
#include "platform/bitmap.h"

#include "host/host.h"
#include "platform/display.h"
#include "platform/log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

BitmapFile shared_bitmap_file;

static const int file_header_bytes = 14;
static const int info_header_bytes = 40;
static const int palette_bytes = 1024;
// The longest information header (124 bytes) past the 40 the record keeps.
static const int extra_header_bytes = 84;
// Far beyond any picture of the game; keeps every size computation small.
static const int max_side = 16384;

// Fields of the file header, by offset inside it.
static const int file_pixel_offset = 10;

// Fields of the information header, by offset inside it.
static const int info_size = 0;
static const int info_width = 4;
static const int info_height = 8;
static const int info_bit_count = 14;
static const int info_compression = 16;
static const int info_image_size = 20;
// Red, green and blue masks: inside the longer headers, right after the
// 40-byte one.
static const int info_masks = 40;

static const uint32_t compression_none = 0;
static const uint32_t compression_bit_fields = 3;

struct ColourMasks {
    uint32_t red, green, blue;
};

static constexpr ColourMasks masks_555 = {0x7C00, 0x03E0, 0x001F};
static constexpr ColourMasks masks_565 = {0xF800, 0x07E0, 0x001F};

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

// The information headers written by image tools; all begin with the 40
// bytes the record keeps.
static bool bmp_info_size_known(uint32_t bytes)
{
    return bytes == 40 || bytes == 52 || bytes == 56 || bytes == 108 || bytes == 124;
}

static bool bmp_masks_are(const ColourMasks& masks, const ColourMasks& kind)
{
    return masks.red == kind.red && masks.green == kind.green && masks.blue == kind.blue;
}

// A channel of `bits` bits widened to 8, the top bits repeated below so that
// full intensity stays full.
static int bmp_widen(uint32_t value, int bits)
{
    return int(value << (8 - bits) | value >> (2 * bits - 8));
}

// 16-bit pixels stored with colour masks are packed again in the display's
// format when theirs is the other one.
static void bmp_repack16(uint16_t* pixels, size_t count, bool stored_555)
{
    if (stored_555 == (pixel_format == 15))
        return;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const int r = bmp_widen(stored_555 ? p >> 10 & 31 : p >> 11 & 31, 5);
        const int g = stored_555 ? bmp_widen(p >> 5 & 31, 5) : bmp_widen(p >> 5 & 63, 6);
        const int b = bmp_widen(p & 31, 5);
        pixels[i] = pixel_format == 15 ? rgb16_555(r, g, b) : rgb16_565(r, g, b);
    }
}

// Reads and checks the whole picture; on success hands out the pixel block
// (top-down not yet) with the headers and palette as they go into the record.
static uint8_t* bmp_read(FILE* f, const char* name, uint8_t file_header[14], uint8_t info_header[40],
                         uint8_t palette[1024])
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
    const uint32_t compression = read_u32(info_header + info_compression);
    const uint32_t image_size = read_u32(info_header + info_image_size);
    if (compression != compression_none && compression != compression_bit_fields) {
        log_write("\npicture %s: compressed (method %u), not read", name, unsigned(compression));
        return nullptr;
    }
    if (bits != 8 && bits != 16 && bits != 24)
        return nullptr;
    // Top-down (negative height) and empty pictures are outside the format.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side)
        return nullptr;

    // The rest of a longer header, or the masks after a 40-byte one, come
    // before the palette.
    const uint32_t stated_info = read_u32(info_header + info_size);
    int extra = bmp_info_size_known(stated_info) ? int(stated_info) - info_header_bytes : 0;
    if (compression == compression_bit_fields && extra < 12)
        extra = 12;
    uint8_t more[extra_header_bytes];
    if (std::fread(more, 1, size_t(extra), f) != size_t(extra))
        return nullptr;
    bool stored_555 = false;
    if (compression == compression_bit_fields) {
        const ColourMasks masks = {read_u32(more + info_masks - info_header_bytes),
                                   read_u32(more + info_masks - info_header_bytes + 4),
                                   read_u32(more + info_masks - info_header_bytes + 8)};
        stored_555 = bmp_masks_are(masks, masks_555);
        if (bits != 16 || !(stored_555 || bmp_masks_are(masks, masks_565))) {
            log_write("\npicture %s: %d bits with colour masks %08X %08X %08X, not read", name, bits,
                      unsigned(masks.red), unsigned(masks.green), unsigned(masks.blue));
            return nullptr;
        }
    }

    const uint64_t row_bytes = uint64_t(width) * uint64_t(bits / 8);
    const uint64_t packed = row_bytes * uint64_t(height);
    const long headers_end = file_header_bytes + info_header_bytes + extra + (bits == 8 ? palette_bytes : 0);
    if (image_size < packed)
        return nullptr;
    // The header's pixel offset counts only where the whole image fits after
    // it; otherwise the rows follow the headers.
    const uint32_t offset = read_u32(file_header + file_pixel_offset);
    long data_start = headers_end;
    if (offset >= uint64_t(headers_end) && offset <= uint64_t(size) && image_size <= uint64_t(size) - offset)
        data_start = long(offset);
    else if (uint64_t(image_size) > uint64_t(size > headers_end ? size - headers_end : 0))
        return nullptr;

    if (bits == 8 && std::fread(palette, 1, palette_bytes, f) != size_t(palette_bytes))
        return nullptr;
    if (std::fseek(f, data_start, SEEK_SET) != 0)
        return nullptr;

    uint8_t* data = static_cast<uint8_t*>(std::malloc(image_size));
    if (!data)
        return nullptr;
    if (std::fread(data, 1, image_size, f) != image_size) {
        std::free(data);
        return nullptr;
    }
    // Rows padded to four bytes are packed together when the image size
    // holds the padding; a smaller size means the rows were stored packed.
    const uint64_t padded_row = (row_bytes + 3) / 4 * 4;
    if (padded_row != row_bytes && image_size >= padded_row * uint64_t(height)) {
        for (int32_t row = 1; row < height; ++row)
            std::memmove(data + row * row_bytes, data + row * padded_row, size_t(row_bytes));
    }
    const size_t count = size_t(width) * size_t(height);
    if (compression == compression_bit_fields)
        bmp_repack16(reinterpret_cast<uint16_t*>(data), count, stored_555);
    if (bits != 24)
        return data;

    // 24 bits: blue, green, red per pixel, taken in order from the packed
    // rows, packed as the display packs its pixels.
    uint16_t* packed_pixels = static_cast<uint16_t*>(std::malloc(count * 2));
    if (!packed_pixels) {
        std::free(data);
        return nullptr;
    }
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
    uint8_t* pixels = bmp_read(f, name, file_header, info_header, palette);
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
