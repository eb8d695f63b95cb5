// Every key the game reads comes from a key of the real keyboard.
#include "host/key_map.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <set>

TEST(KeyMap, EveryKeyOfTheGameHasARealKey)
{
    struct Case {
        uint8_t dik;
        SDL_Scancode scancode;
    } cases[] = {
        {DIK_ESCAPE, SDL_SCANCODE_ESCAPE}, {DIK_1, SDL_SCANCODE_1}, {DIK_2, SDL_SCANCODE_2},
        {DIK_3, SDL_SCANCODE_3}, {DIK_4, SDL_SCANCODE_4}, {DIK_5, SDL_SCANCODE_5},
        {DIK_6, SDL_SCANCODE_6}, {DIK_7, SDL_SCANCODE_7}, {DIK_8, SDL_SCANCODE_8},
        {DIK_9, SDL_SCANCODE_9}, {DIK_W, SDL_SCANCODE_W}, {DIK_A, SDL_SCANCODE_A},
        {DIK_S, SDL_SCANCODE_S}, {DIK_D, SDL_SCANCODE_D}, {DIK_X, SDL_SCANCODE_X},
        {DIK_UP, SDL_SCANCODE_UP}, {DIK_LEFT, SDL_SCANCODE_LEFT},
        {DIK_RIGHT, SDL_SCANCODE_RIGHT}, {DIK_DOWN, SDL_SCANCODE_DOWN},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const KeyMapping& mapping : key_mappings)
            if (mapping.scancode == c.scancode)
                found = found || mapping.dik == c.dik;
        EXPECT_TRUE(found) << "scan code 0x" << std::hex << int(c.dik);
    }
}

TEST(KeyMap, NoRealKeyStandsForTwoCodes)
{
    std::set<int> scancodes, codes;
    for (const KeyMapping& mapping : key_mappings) {
        EXPECT_TRUE(scancodes.insert(mapping.scancode).second) << mapping.scancode;
        EXPECT_TRUE(codes.insert(mapping.dik).second) << int(mapping.dik);
    }
}
