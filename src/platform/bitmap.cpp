// BitmapImages: 16-bit pictures in ordinary memory, copied by the processor
// into the locked back buffer. Every copy is cut to the blocks it touches, so
// a picture placed partly off the screen shows the part on it.
#include "platform/bitmap.h"

#include "platform/display.h"
#include "platform/pixel_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

static const int max_side = 16384;

// One row of the widest image, for bitmap_scroll: the game scrolls its skies
// every frame, and a frame allocates nothing.
static uint16_t scroll_row[max_side];

int bitmap_create(BitmapImage* image, int x, int y, int width, int height, int bpp)
{
    if (!image)
        return 0;
    image->state = 1;
    image->flags = 0;
    image->x = x;
    image->y = y;
    image->width = width;
    image->height = height;
    image->bpp = bpp;
    image->size = uint32_t(width) * uint32_t(bpp / 8) * uint32_t(height);
    image->pixels = nullptr;
    // Every copy and draw works on 16-bit pixels.
    if (bpp != 16 || width <= 0 || height <= 0 || width > max_side || height > max_side)
        return 0;
    image->pixels = static_cast<uint16_t*>(std::calloc(size_t(width) * size_t(height), sizeof(uint16_t)));
    return image->pixels ? 1 : 0;
}

int bitmap_destroy(BitmapImage* image)
{
    if (!image || !image->pixels)
        return 0;
    std::free(image->pixels);
    std::memset(image, 0, sizeof *image);
    return 1;
}

int bitmap_load_image(BitmapImage* image, BitmapFile* file, int column, int row, int absolute)
{
    if (!image || !file || !file->pixels || !image->pixels)
        return 0;
    bitmap_file_cut(file, column, row, image->width, image->height, absolute, image->pixels, image->width * 2);
    image->flags |= BITMAP_LOADED;
    return 1;
}

int bitmap_draw(BitmapImage* image, uint16_t* target, int pitch, int keyed)
{
    if (!image || !(image->flags & BITMAP_LOADED) || !image->pixels || !target)
        return 0;
    // The target is the locked back buffer: the screen's size, `pitch` bytes a row.
    const int target_width = std::min(screen_width, pitch / 2);
    const int left = std::max(image->x, 0);
    const int right = int(std::min<int64_t>(int64_t(image->x) + image->width, target_width));
    const int top = std::max(image->y, 0);
    const int bottom = int(std::min<int64_t>(int64_t(image->y) + image->height, screen_height));
    if (right <= left || bottom <= top)
        return 1;
    const int count = right - left;
    for (int row = top; row < bottom; ++row) {
        const uint16_t* in = image->pixels + ptrdiff_t(row - image->y) * image->width + (left - image->x);
        uint16_t* out = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(target) + ptrdiff_t(row) * pitch) + left;
        if (!keyed) {
            std::memcpy(out, in, size_t(count) * sizeof(uint16_t));
        } else {
            pixel_row_copy_keyed(out, in, count, 0);
        }
    }
    return 1;
}

void bitmap_draw_to_back(BitmapImage* image, bool keyed)
{
    display_lock_back();
    bitmap_draw(image, locked_pixels, locked_pitch, keyed ? 1 : 0);
    display_unlock_back();
}

int bitmap_copy(BitmapImage* dest, int dx, int dy, BitmapImage* source, int sx, int sy, int width, int height)
{
    if (!dest || !source)
        return 0;
    if (!dest->pixels || !source->pixels)
        return 0;
    // Cut the rectangle to both images, moving both corners together.
    int64_t x0 = sx, y0 = sy, x1 = dx, y1 = dy, w = width, h = height;
    const int64_t left_cut = std::max<int64_t>({0, -x0, -x1});
    const int64_t top_cut = std::max<int64_t>({0, -y0, -y1});
    x0 += left_cut, x1 += left_cut, w -= left_cut;
    y0 += top_cut, y1 += top_cut, h -= top_cut;
    w = std::min({w, source->width - x0, dest->width - x1});
    h = std::min({h, source->height - y0, dest->height - y1});
    if (w <= 0 || h <= 0)
        return 1;
    for (int64_t k = 0; k < h; ++k)
        std::memmove(dest->pixels + (y1 + k) * dest->width + x1, source->pixels + (y0 + k) * source->width + x0,
                     size_t(w) * sizeof(uint16_t));
    return 1;
}

int bitmap_scroll(BitmapImage* image, int dx, int zero_flag)
{
    // bitmap_create makes no image wider than max_side.
    if (!image || !image->pixels || image->width <= 0 || image->width > max_side)
        return 0;
    if (dx == 0)
        return zero_flag ? 1 : 0;
    // A truncating remainder: the sign follows dx. Rotating each row gives
    // what the saved-columns shuffle gives.
    const int s = dx % image->width;
    const int shift_left = s <= 0 ? -s : image->width - s;
    for (int row = 0; row < image->height; ++row)
        pixel_row_rotate_left(image->pixels + ptrdiff_t(row) * image->width, image->width, shift_left, scroll_row);
    return 1;
}
