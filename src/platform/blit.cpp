// Blits over our own surfaces. The destination rectangle is cut at the target's
// edges and at each rectangle of the target's clip list; what stays is drawn
// with the same mapping the whole rectangle would have, so a cut picture keeps
// its place and scale.
#include "platform/blit.h"

#include "platform/pixel_rows.h"

#include <cstddef>
#include <cstring>

static SurfaceRect rect_intersect(const SurfaceRect& a, const SurfaceRect& b)
{
    return SurfaceRect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                       a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

static bool rect_empty(const SurfaceRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Draws the part `clip` of the destination rectangle. The picture as the
// effect turns it is rw x rh pixels; destination pixel (i, j) of the dw x dh
// rectangle samples its pixel (u, v) at the centre: u = (2i+1)·rw / 2dw.
static void blit_part(Surface* target, const SurfaceRect& dest, const SurfaceRect& clip, const Surface* source,
                      const SurfaceRect& src, int keyed, BlitEffect effect)
{
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const bool turned = effect == BLIT_ROTATE_90 || effect == BLIT_ROTATE_270;
    const int64_t rw = turned ? sh : sw, rh = turned ? sw : sh;
    const int64_t dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const ptrdiff_t source_row = source->pitch / 2;
    const ptrdiff_t target_row = target->pitch / 2;
    const uint16_t* base = source->pixels + ptrdiff_t(src.top) * source_row + src.left;
    const uint16_t key = source->colour_key;

    const int64_t i0 = clip.left - dest.left;
    const int count = clip.right - clip.left;
    // Column stepping without a division per pixel: u advances by rw/dw,
    // carried exactly as a whole part and a remainder over 2dw.
    const int64_t den = 2 * dw;
    const int64_t u_first = ((2 * i0 + 1) * rw) / den, rem_first = ((2 * i0 + 1) * rw) % den;
    const int64_t step_whole = (2 * rw) / den, step_rem = (2 * rw) % den;
    const bool straight = rw == dw;

    for (int64_t j = clip.top - dest.top; j < clip.bottom - dest.top; ++j) {
        const ptrdiff_t v = rh == dh ? ptrdiff_t(j) : ptrdiff_t(((2 * j + 1) * rh) / (2 * dh));
        // The picture's row v as a line through the source: its first pixel and
        // the distance from one pixel of the line to the next.
        const uint16_t* line;
        ptrdiff_t stride;
        switch (effect) {
        case BLIT_MIRROR_UP_DOWN:
            line = base + (sh - 1 - v) * source_row;
            stride = 1;
            break;
        case BLIT_MIRROR_LEFT_RIGHT:
            line = base + v * source_row + (sw - 1);
            stride = -1;
            break;
        case BLIT_ROTATE_90:   // picture (u, v) is source (v, sh-1-u)
            line = base + (sh - 1) * source_row + v;
            stride = -source_row;
            break;
        case BLIT_ROTATE_270:  // picture (u, v) is source (sw-1-v, u)
            line = base + (sw - 1 - v);
            stride = source_row;
            break;
        default:
            line = base + v * source_row;
            stride = 1;
            break;
        }
        uint16_t* out = target->pixels + ptrdiff_t(dest.top + j) * target_row + clip.left;

        if (straight && stride == 1) {
            const uint16_t* in = line + i0;
            if (keyed)
                pixel_row_copy_keyed(out, in, count, key);
            else
                std::memcpy(out, in, size_t(count) * sizeof(uint16_t));
            continue;
        }

        ptrdiff_t at = ptrdiff_t(u_first) * stride;
        const ptrdiff_t at_whole = ptrdiff_t(step_whole) * stride;
        int64_t rem = rem_first;
        for (int k = 0; k < count; ++k) {
            const uint16_t p = line[at];
            if (!keyed || p != key)
                out[k] = p;
            at += at_whole;
            rem += step_rem;
            if (rem >= den) {
                rem -= den;
                at += stride;
            }
        }
    }
}

int blit_surface(Surface* target, const SurfaceRect& dest, const Surface* source, const SurfaceRect& src,
                 int keyed, BlitEffect effect)
{
    if (!target || !target->pixels || !source || !source->pixels)
        return 0;
    if (rect_empty(dest) || rect_empty(src))
        return 0;
    if (src.left < 0 || src.top < 0 || src.right > source->width || src.bottom > source->height)
        return 0;

    const SurfaceRect edges{0, 0, target->width, target->height};
    const SurfaceRect visible = rect_intersect(dest, edges);
    if (rect_empty(visible))
        return 1;
    const Clipper* clipper = target->clipper;
    if (!clipper) {
        blit_part(target, dest, visible, source, src, keyed, effect);
        return 1;
    }
    // Overlapping clip rectangles draw the same pixels twice, which changes nothing.
    for (int i = 0; i < clipper->count; ++i) {
        const SurfaceRect part = rect_intersect(visible, clipper->rects[i]);
        if (!rect_empty(part))
            blit_part(target, dest, part, source, src, keyed, effect);
    }
    return 1;
}
