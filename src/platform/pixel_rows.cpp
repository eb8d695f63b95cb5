// Under AddressSanitizer a row is checked once, as the whole range it reads or
// writes, before its pixels are touched; the loops themselves carry no check
// per pixel, so they stay vectorised in sanitized builds, with either
// sanitizer (a frame touches every pixel of the screen several times), and a
// row reaching outside its block is still reported before anything is read or
// written.
#include "platform/pixel_rows.h"

#include <cstddef>
#include <cstring>

#define PIXEL_LOOP __attribute__((no_sanitize("address", "undefined")))

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>

// Reads the first byte of the range the sanitizer does not allow, with the
// checks on, so that it reports the access as it reports any other.
static void check_range(const void* start, size_t bytes)
{
    if (void* bad = __asan_region_is_poisoned(const_cast<void*>(start), bytes))
        (void)*static_cast<volatile const uint8_t*>(bad);
}
#else
static void check_range(const void*, size_t) {}
#endif

PIXEL_LOOP static void copy_keyed(uint16_t* __restrict out, const uint16_t* __restrict in, int count, uint16_t key)
{
    // Written as a select so that it vectorises.
    for (int k = 0; k < count; ++k) {
        const uint16_t p = in[k];
        out[k] = p != key ? p : out[k];
    }
}

PIXEL_LOOP static void fill(uint16_t* out, int count, uint16_t value)
{
    for (int k = 0; k < count; ++k)
        out[k] = value;
}

void pixel_row_copy_keyed(uint16_t* out, const uint16_t* in, int count, uint16_t key)
{
    if (count <= 0)
        return;
    check_range(in, size_t(count) * sizeof(uint16_t));
    check_range(out, size_t(count) * sizeof(uint16_t));
    copy_keyed(out, in, count, key);
}

void pixel_row_fill(uint16_t* out, int count, uint16_t value)
{
    if (count <= 0)
        return;
    check_range(out, size_t(count) * sizeof(uint16_t));
    fill(out, count, value);
}

void pixel_row_rotate_left(uint16_t* line, int width, int shift, uint16_t* scratch)
{
    if (width <= 0 || shift <= 0 || shift >= width)
        return;
    // Three copies rather than one overlapping move, which sanitized builds do byte by byte.
    const size_t pixel = sizeof(uint16_t);
    std::memcpy(scratch, line, size_t(width) * pixel);
    std::memcpy(line, scratch + shift, size_t(width - shift) * pixel);
    std::memcpy(line + (width - shift), scratch, size_t(shift) * pixel);
}
