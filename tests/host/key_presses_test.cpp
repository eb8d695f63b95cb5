// The presses the window system reports between two keyboard reads: a tap
// that begins and ends between them is seen down in the next snapshot, once.
#include "host/host_internal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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
    void SetUp() override { forget_all(); }
    void TearDown() override { forget_all(); }

    static void forget_all()
    {
        key_presses_clear();
        key_presses_take_escape();
    }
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
    EXPECT_FALSE(key_presses_take_escape());
    key_presses_note(HOST_KEY_ESCAPE, 1005);
    EXPECT_TRUE(key_presses_take_escape());
    EXPECT_FALSE(key_presses_take_escape());
}

// A press made where no keys were read (a scene that reads none) is not
// carried into the first read long after it.
TEST_F(KeyPresses, APressOlderThanHalfASecondAtTheReadIsDropped)
{
    Reads reads;
    key_presses_note(key_a, 1000);
    EXPECT_EQ(reads.read(key_a, 1000 + HOST_KEY_PRESS_KEPT_MS + 1), 0);
    key_presses_note(key_a, 0xFFFFFFF0u);   // the tick count wraps between press and read
    EXPECT_EQ(reads.read(key_a, 0x00000100u), HOST_KEY_DOWN | HOST_KEY_PRESSED);
}

// Escape ends the game whenever it was pressed while the window had the
// keyboard: asked for the first time after a long start-up or a scene's
// load, or after the window lost the keyboard, it still counts, once.
TEST_F(KeyPresses, EscapeCountsHoweverLateItIsAskedFor)
{
    key_presses_note(HOST_KEY_ESCAPE, 1000);
    Reads reads;
    reads.read(key_a, 1000 + 10 * HOST_KEY_PRESS_KEPT_MS);   // a read of the snapshot long after
    EXPECT_TRUE(key_presses_take_escape()) << "after a long load";
    EXPECT_FALSE(key_presses_take_escape());
    key_presses_note(HOST_KEY_ESCAPE, 2000);
    key_presses_clear();   // the window lost the keyboard
    EXPECT_TRUE(key_presses_take_escape()) << "after the focus went elsewhere";
}

// Several presses of one key between two reads, as people tap during the
// game's waits: each is handed to a read of its own, oldest first.
struct CountCase {
    const char* name;
    // 'p' a press at `tick`; 'r' a read at `tick` that sees A pressed or not;
    // 'c' the window loses the keyboard.
    struct Event {
        char what;
        uint32_t tick;
        bool pressed;
    };
    std::vector<Event> events;
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<CountCase::Event> taps_then_reads(std::vector<uint32_t> taps, std::vector<uint32_t> reads, int pressed)
{
    std::vector<CountCase::Event> events;
    for (uint32_t tick : taps)
        events.push_back({'p', tick, false});
    for (uint32_t tick : reads)
        events.push_back({'r', tick, pressed-- > 0});
    return events;
}

const CountCase count_cases[] = {
    // Right tapped every 25 ms in the status menu: two taps fall in its 100 ms wait.
    {"ThreeTapsInOneWaitActThrice", taps_then_reads({1010, 1035, 1060}, {1100, 1200, 1300, 1400}, 3)},
    // Digits tapped seven times a second in a shop that waits 300 ms after a
    // purchase: the last waits 0.65 s for its turn and still buys.
    {"TapsWaitingForTheirTurnAreNotTooOld",
     taps_then_reads({1050, 1200, 1350}, {1400, 1700, 2000, 2300}, 3)},
    {"TheTurnsCountFromTheLastReadThatHandedOneOut",
     {{'p', 1000, false}, {'p', 1400, false}, {'r', 1450, true}, {'r', 1940, true}, {'r', 1970, false}}},
    // Made where nothing read keys (a scene loading), then once more just before the read.
    {"OnlyTheOldPressesOfALoadAreDropped",
     {{'p', 1000, false}, {'p', 1100, false}, {'p', 1900, false}, {'r', 2000, true}, {'r', 2030, false}}},
    {"AWaitingPressThatNoReadTookForHalfASecondIsDropped",
     {{'p', 1000, false}, {'p', 1010, false}, {'r', 1100, true}, {'r', 1100 + HOST_KEY_PRESS_KEPT_MS + 1, false}}},
    {"EightPressesAreKept", taps_then_reads({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009},
                                            {1010, 1040, 1070, 1100, 1130, 1160, 1190, 1220, 1250, 1280}, 8)},
    {"TheTickCountWraps", taps_then_reads({0xFFFFFFF0u, 0xFFFFFFF8u}, {0x100, 0x200, 0x300}, 2)},
    {"LosingTheKeyboardDropsThemAll",
     {{'p', 1000, false}, {'p', 1010, false}, {'p', 1020, false}, {'r', 1030, true}, {'c', 0, false},
      {'r', 1060, false}, {'p', 1070, false}, {'r', 1090, true}}},
};

class KeyPressCount : public KeyPresses, public testing::WithParamInterface<CountCase> {};

TEST_P(KeyPressCount, EachPressIsHandedToAReadOfItsOwn)
{
    Reads reads;
    int read = 0;
    for (const CountCase::Event& event : GetParam().events) {
        if (event.what == 'p') {
            key_presses_note(key_a, event.tick);
        } else if (event.what == 'c') {
            key_presses_clear();
        } else {
            const uint8_t expected = event.pressed ? HOST_KEY_DOWN | HOST_KEY_PRESSED : 0;
            EXPECT_EQ(reads.read(key_a, event.tick), expected) << "read " << read << " at " << event.tick;
            EXPECT_EQ(reads.state[key_a + 1], 0) << "another key";
            ++read;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, KeyPressCount, testing::ValuesIn(count_cases),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

} // namespace
