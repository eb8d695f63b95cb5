// Text lands where it is asked for, in the colour asked for, and nowhere else.
#include "platform/display.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Canvas {
    std::vector<uint16_t> pixels;
    Surface surface{};
    Canvas(int width, int height) : pixels(size_t(width) * size_t(height), 0)
    {
        surface.width = width;
        surface.height = height;
        surface.pitch = width * 2;
        surface.pixels = pixels.data();
    }
    uint16_t at(int x, int y) const { return pixels[size_t(y) * size_t(surface.width) + size_t(x)]; }
};

} // namespace

TEST(Text, DrawsInsideItsLineBoxInItsColour)
{
    struct Case {
        uint32_t colour;
        uint16_t full;   // the 5.6.5 pixel of the colour at full coverage
    } cases[] = {
        {TEXT_GREEN, 0x07E0},
        {TEXT_RED, 0xF800},
        {TEXT_YELLOW, 0xFFE0},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 60);
        ASSERT_EQ(text_draw("LEVEL 1", 40, 20, c.colour, &canvas.surface), 1);
        int inked = 0, full = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint16_t p = canvas.at(x, y);
                if (!p)
                    continue;
                ++inked;
                full += p == c.full;
                EXPECT_GE(x, 40);
                EXPECT_LT(x, 40 + 70);
                EXPECT_GE(y, 20);
                EXPECT_LT(y, 20 + 15);
                // Only the colour's own channels ever light up.
                EXPECT_EQ(p & ~c.full, 0) << std::hex << p;
            }
        EXPECT_GT(inked, 30);
        EXPECT_GT(full, 10);
    }
}

TEST(Text, EmptyLineDrawsNothingAndEdgesAreClipped)
{
    Canvas canvas(64, 20);
    EXPECT_EQ(text_draw("", 5, 5, TEXT_GREEN, &canvas.surface), 1);
    for (uint16_t p : canvas.pixels)
        EXPECT_EQ(p, 0);
    // Lines hanging over every edge draw only what lies inside.
    EXPECT_EQ(text_draw("Strength 7 (2)", -20, -6, TEXT_GREEN, &canvas.surface), 1);
    EXPECT_EQ(text_draw("Strength 7 (2)", 40, 12, TEXT_GREEN, &canvas.surface), 1);
    EXPECT_EQ(text_draw("x", 0, 0, TEXT_GREEN, nullptr), 0);
}

TEST(Log, WritesNothingWithoutALogFile)
{
    extern int log_write(const char* format, ...);
    EXPECT_EQ(log_write("\npixel format = %d", 16), 0);
    EXPECT_EQ(log_write(nullptr), 0);
}
