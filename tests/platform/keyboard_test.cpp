// The keyboard's marks against what the host reports: a press that began
// since the last read is a new press even where the key looks as if it had
// been held down all along (a second quick tap during the wait after the
// first one's action).
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace {

// One keyboard read in which the host reports A as `a`.
bool read_and_take_a(uint8_t a)
{
    uint8_t keys[256] = {};
    keys[DIK_A] = a;
    headless_hold_keys(keys);
    keyboard_read();
    return key_take(DIK_A);
}

TEST(Keyboard, EveryPressTheHostReportsActsOnce)
{
    headless_reset(1000);
    input_init();
    keyboard_init();
    constexpr uint8_t tapped = HOST_KEY_DOWN | HOST_KEY_PRESSED;
    EXPECT_TRUE(read_and_take_a(tapped)) << "a tap seen in this read";
    EXPECT_TRUE(read_and_take_a(tapped)) << "a second tap, though A never looked let go";
    EXPECT_FALSE(read_and_take_a(HOST_KEY_DOWN)) << "the second tap still held";
    EXPECT_FALSE(read_and_take_a(0));
    EXPECT_TRUE(read_and_take_a(HOST_KEY_DOWN)) << "a press seen as up, then down";
    EXPECT_EQ(key_state[DIK_A], HOST_KEY_DOWN) << "the snapshot keeps only the down bit";
    input_shutdown();
    headless_reset(1000);
}

} // namespace
