// The display's own edge cases: fills, locks and presents.
#include "host/host_headless.h"
#include "platform/display.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with the headless host reset and a fresh 640x480 display at 16 bits, and shuts
// the display down afterwards.
class Display : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_reset(1000);
        // ASSERT_EQ inside SetUp ends the test before its body runs if the display does not start.
        ASSERT_EQ(display_init(640, 480, 16, 1), 1);
    }
    void TearDown() override { display_shutdown(); }
};

TEST_F(Display, StartsBlackWithTheScreenAsItsClipList)
{
    EXPECT_EQ(back_surface->pixels[0], 0);
    // Index 640 * 480 - 1 = 307199 is the bottom-right pixel, so the first and last pixels are
    // both checked.
    EXPECT_EQ(back_surface->pixels[640 * 480 - 1], 0);
    ASSERT_NE(back_clipper, nullptr);
    EXPECT_EQ(back_surface->clipper, back_clipper);
    EXPECT_EQ(back_clipper->count, 1);
    EXPECT_EQ(back_clipper->rects[0].right, 640);
    EXPECT_EQ(back_clipper->rects[0].bottom, 480);
    EXPECT_EQ(pixel_format, 16);
}

TEST_F(Display, AFillWithoutARectangleFillsEverythingWithTheLowSixteenBits)
{
    EXPECT_EQ(display_fill_surface(back_surface, 0xABCD1234u, nullptr), 1);
    EXPECT_EQ(back_surface->pixels[0], 0x1234);
    EXPECT_EQ(back_surface->pixels[640 * 480 - 1], 0x1234);
    // Clipped to the surface, this rectangle covers columns 0 to 2 and rows 470 to 479, with right
    // and bottom excluded; the three checks below look just inside and just outside that area.
    const SurfaceRect part{-5, 470, 3, 600};   // reaches off the surface
    EXPECT_EQ(display_fill_surface(back_surface, 7, &part), 1);
    EXPECT_EQ(back_surface->pixels[479 * 640 + 2], 7);
    EXPECT_EQ(back_surface->pixels[479 * 640 + 3], 0x1234);
    EXPECT_EQ(back_surface->pixels[469 * 640], 0x1234);
    // A null surface is still reported as success.
    EXPECT_EQ(display_fill_surface(nullptr, 7, nullptr), 1);
}

TEST_F(Display, APresentWhileLockedIsRefusedAndShowsNothing)
{
    display_fill_surface(back_surface, 0x0F0F, nullptr);
    EXPECT_EQ(display_flip(), 1);
    ASSERT_NE(headless_frame(), nullptr);
    EXPECT_EQ(headless_frame()[100], 0x0F0F);
    // The present count is recorded so the refused flips below can be shown to present nothing.
    const int shown = headless_present_count();

    display_lock_back();
    ASSERT_EQ(locked_pixels, back_surface->pixels);
    // 640 pixels of 2 bytes each gives a pitch of 1280 bytes.
    EXPECT_EQ(locked_pitch, 1280);
    display_lock_back();   // the first lock holds
    EXPECT_EQ(locked_pixels, back_surface->pixels);
    // This write goes into the back buffer; it must not reach the frame until after the unlock and
    // a flip.
    locked_pixels[100] = 0x00F0;
    EXPECT_EQ(display_flip(), 0);
    EXPECT_EQ(display_flip_alt(), 0);
    EXPECT_EQ(headless_present_count(), shown);
    EXPECT_EQ(headless_frame()[100], 0x0F0F);

    EXPECT_EQ(display_unlock_back(), 1);
    EXPECT_EQ(locked_pixels, nullptr);
    EXPECT_EQ(locked_pitch, 0);
    // A second unlock, with nothing locked, returns 0.
    EXPECT_EQ(display_unlock_back(), 0);
    EXPECT_EQ(display_flip_alt(), 1);
    EXPECT_EQ(headless_frame()[100], 0x00F0);
}

TEST_F(Display, PackingFunctionsUseTheLowEightBitsOfEachComponent)
{
    EXPECT_EQ(rgb16_565(255, 255, 255), 0xFFFF);
    // Only the low eight bits of 0x1FF count, so it packs as 0xFF: red 31 shifted left 11 gives
    // 0xF800.
    EXPECT_EQ(rgb16_565(0x1FF, 0, 0), 0xF800);
    EXPECT_EQ(rgb16_555(255, 255, 255), 0x7FFF);
    // In 5.5.5, 8 >> 3 = 1 for each component, placed at bits 10, 5 and 0.
    EXPECT_EQ(rgb16_555(8, 8, 8), (1 << 10) | (1 << 5) | 1);
}

} // namespace
