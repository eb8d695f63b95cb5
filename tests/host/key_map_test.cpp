// Every key the game reads comes from a key of the real keyboard.
#include "host/key_map.h"
#include "platform/keyboard.h"
#include "support/game_keys.h"

#include <gtest/gtest.h>

#include <set>

TEST(KeyMap, EveryKeyOfTheGameHasARealKey)
{
    // `found` is or'ed, so that once some mapping with this scan code has matched the game's code,
    // a later mapping with the same scan code cannot clear it.
    for (const GameKey& c : game_keys) {
        bool found = false;
        for (const KeyMapping& mapping : key_mappings)
            if (mapping.scancode == c.scancode)
                found = found || mapping.dik == c.code;
        EXPECT_TRUE(found) << "scan code 0x" << std::hex << int(c.code);
    }
}

TEST(KeyMap, NoRealKeyStandsForTwoCodes)
{
    std::set<int> scancodes, codes;
    // insert's second member is false when the value was already in the set, so any scan code or
    // game code used by two mappings fails here.
    for (const KeyMapping& mapping : key_mappings) {
        EXPECT_TRUE(scancodes.insert(mapping.scancode).second) << mapping.scancode;
        EXPECT_TRUE(codes.insert(mapping.dik).second) << int(mapping.dik);
    }
}
