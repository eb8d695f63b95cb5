// Whether a placeholder picture lets what stands behind it show: the
// scenery drawn over the hero is marked key in the manifest (outlines and
// names on the colour key) or black, and so is mostly the colour key; a
// filled picture is the key only in its gutters and margins.
#pragma once

#include "platform/bitmap.h"

#include <cstdint>

inline bool picture_shows_through(const char* picture)
{
    BitmapFile file{};
    if (!bitmap_file_load(&file, picture))
        return false;
    const int count = bitmap_file_width(&file) * bitmap_file_height(&file);
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(file.pixels);
    int key = 0;
    for (int i = 0; i < count; ++i)
        key += pixels[i] == 0;
    bitmap_file_unload(&file);
    return key > count / 2;
}
