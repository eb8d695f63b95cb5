// The presses the window system reports between two keyboard reads: a tap
// that begins and ends between them is seen down in the next snapshot, once.
#include "host/host_internal.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t key_a = 0x1E;

struct Reads {
    uint8_t state[256] = {};

    uint8_t read(uint8_t code, uint32_t now)
    {
        for (uint8_t& key : state)
            key = 0;
        key_presses_take(state, now);
        return state[code];
    }
};

class KeyPresses : public testing::Test {
protected:
    void SetUp() override { key_presses_clear(); }
    void TearDown() override { key_presses_clear(); }
};

TEST_F(KeyPresses, APressAndReleaseBetweenTwoReadsIsSeenDownOnce)
{
    Reads reads;
    EXPECT_EQ(reads.read(key_a, 1000), 0);
    key_presses_note(key_a, 1010);   // down and up again before the next read
    EXPECT_EQ(reads.read(key_a, 1300), HOST_KEY_DOWN | HOST_KEY_PRESSED);
    EXPECT_EQ(reads.read(key_a, 1330), 0);
    EXPECT_EQ(reads.read(key_a, 1360), 0);
}

TEST_F(KeyPresses, EscapePressedForNoTimeAtAllIsSeenOnce)
{
    EXPECT_FALSE(key_presses_take_escape(1000));
    key_presses_note(HOST_KEY_ESCAPE, 1005);
    EXPECT_TRUE(key_presses_take_escape(1030));
    EXPECT_FALSE(key_presses_take_escape(1060));
}

// A press made where no keys were read (a scene that reads none) is not
// carried into the first read long after it.
TEST_F(KeyPresses, APressOlderThanHalfASecondAtTheReadIsDropped)
{
    Reads reads;
    key_presses_note(key_a, 1000);
    key_presses_note(HOST_KEY_ESCAPE, 1000);
    EXPECT_EQ(reads.read(key_a, 1000 + HOST_KEY_PRESS_KEPT_MS + 1), 0);
    EXPECT_FALSE(key_presses_take_escape(1000 + HOST_KEY_PRESS_KEPT_MS + 1));
    key_presses_note(key_a, 0xFFFFFFF0u);   // the tick count wraps between press and read
    EXPECT_EQ(reads.read(key_a, 0x00000100u), HOST_KEY_DOWN | HOST_KEY_PRESSED);
}

} // namespace
