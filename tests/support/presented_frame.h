// What the player saw: readers of the last frame the headless host presented.
#pragma once

#include "host/host_headless.h"

#include <cstdint>
#include <vector>

constexpr int PRESENTED_WIDTH = 640;
constexpr int PRESENTED_HEIGHT = 480;

// The share of pixels of the last presented frame that are not black (0 to
// 1), or -1 before the first present. A frame that shows its room is nearly
// all lit; one that shows only the hero and the bars on black is not.
inline double presented_lit_share()
{
    const uint16_t* frame = headless_frame();
    if (!frame)
        return -1.0;
    int lit = 0;
    for (int i = 0; i < PRESENTED_WIDTH * PRESENTED_HEIGHT; ++i)
        if (frame[i])
            ++lit;
    return double(lit) / double(PRESENTED_WIDTH * PRESENTED_HEIGHT);
}

// The pixels of a rectangle of the last presented frame, row by row (empty
// before the first present).
inline std::vector<uint16_t> presented_block(int x, int y, int width, int height)
{
    std::vector<uint16_t> block;
    const uint16_t* frame = headless_frame();
    if (!frame)
        return block;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            block.push_back(frame[size_t(row) * PRESENTED_WIDTH + size_t(column)]);
    return block;
}
