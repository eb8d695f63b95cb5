// The row loops carry no check per pixel; in sanitized builds each row is
// checked as a whole before it is touched, so a row running past its block is
// still caught there.
#include "platform/pixel_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PixelRows, KeyedCopyKeepsTheTargetUnderKeyPixels)
{
    const std::vector<uint16_t> in = {5, 9, 5, 0, 7, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 11};
    std::vector<uint16_t> out(in.size(), 42);
    pixel_row_copy_keyed(out.data(), in.data(), int(in.size()), 5);
    for (size_t k = 0; k < in.size(); ++k)
        EXPECT_EQ(out[k], in[k] == 5 ? 42 : in[k]) << k;
}

#if defined(__SANITIZE_ADDRESS__)
TEST(PixelRowsDeathTest, ARowPastItsBlockIsReported)
{
    std::vector<uint16_t> in(40, 1);
    std::vector<uint16_t> out(40);
    EXPECT_DEATH(pixel_row_fill(out.data() + 1, 40, 3), "heap-buffer-overflow");
    EXPECT_DEATH(pixel_row_copy_keyed(out.data(), in.data() + 1, 40, 0), "heap-buffer-overflow");
    EXPECT_DEATH(pixel_row_rotate_left(out.data() + 1, 40, 1, in.data()), "heap-buffer-overflow");
}
#endif

} // namespace
