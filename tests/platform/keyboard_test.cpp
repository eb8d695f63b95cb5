// The keyboard's marks against what the host reports: a press that began
// since the last read is a new press even where the key looks as if it had
// been held down all along (a second quick tap during the wait after the
// first one's action).
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

// What a menu's, a talk's or a battle's opening holds of the other keys: only
// one already down before the read in which the opening key acted. One
// whose press began in that same read (two keys pressed during one of the
// game's waits) acts there as the press it is.
struct HoldCase {
    const char* name;
    uint8_t before;   // D as the read before the opening one reports it
    uint8_t with;     // D as the opening read reports it
    bool held;        // D does not act in the opening until pressed again
};

void PrintTo(const HoldCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr uint8_t tapped = HOST_KEY_DOWN | HOST_KEY_PRESSED;

constexpr HoldCase hold_cases[] = {
    {"DownBeforeTheOpening", HOST_KEY_DOWN, HOST_KEY_DOWN, true},
    {"PressedBeforeTheOpening", tapped, HOST_KEY_DOWN, true},
    {"PressedWithTheOpening", 0, tapped, false},
    {"SeenUpThenDownWithTheOpening", 0, HOST_KEY_DOWN, false},
    {"PressedAgainWithTheOpening", HOST_KEY_DOWN, tapped, false},
};

class KeyHold : public testing::TestWithParam<HoldCase> {
protected:
    void SetUp() override
    {
        headless_reset(1000);
        input_init();
        keyboard_init();
    }
    void TearDown() override
    {
        input_shutdown();
        headless_reset(1000);
    }

    // One keyboard read in which the host reports W and D as given.
    static void read(uint8_t w, uint8_t d)
    {
        uint8_t keys[256] = {};
        keys[DIK_W] = w;
        keys[DIK_D] = d;
        headless_hold_keys(keys);
        keyboard_read();
    }
};

TEST_P(KeyHold, AnOpeningHoldsOnlyKeysDownBeforeItsRead)
{
    const HoldCase& c = GetParam();
    read(0, c.before);
    read(tapped, c.with);
    ASSERT_TRUE(key_take(DIK_W)) << "W opens";
    key_hold_all();
    EXPECT_EQ(key_pressed(DIK_D), !c.held) << "in the opening frame";
    read(HOST_KEY_DOWN, HOST_KEY_DOWN);
    EXPECT_EQ(key_take(DIK_D), !c.held) << "the frame after, D still down";
    read(HOST_KEY_DOWN, HOST_KEY_DOWN);
    EXPECT_FALSE(key_take(DIK_D)) << "D acts once";
    read(HOST_KEY_DOWN, 0);
    read(HOST_KEY_DOWN, HOST_KEY_DOWN);
    EXPECT_TRUE(key_take(DIK_D)) << "pressed again";
}

// W opens; each row is D as the reads around the opening report it, and
// whether the opening holds D (no action until pressed again) or lets it act.
INSTANTIATE_TEST_SUITE_P(WhichKeysAnOpeningHolds, KeyHold, testing::ValuesIn(hold_cases),
                         [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

} // namespace
