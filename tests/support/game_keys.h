// Every key the game reads and the key of the real keyboard it stands on: the
// host tests hold the key map and the SDL host's events against it.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

#include "platform/keyboard.h"

struct GameKey {
    uint8_t code;             // the game's scan code
    SDL_Scancode scancode;    // the real key
};

inline constexpr GameKey game_keys[] = {
    {DIK_ESCAPE, SDL_SCANCODE_ESCAPE}, {DIK_1, SDL_SCANCODE_1}, {DIK_2, SDL_SCANCODE_2},
    {DIK_3, SDL_SCANCODE_3},           {DIK_4, SDL_SCANCODE_4}, {DIK_5, SDL_SCANCODE_5},
    {DIK_6, SDL_SCANCODE_6},           {DIK_7, SDL_SCANCODE_7}, {DIK_8, SDL_SCANCODE_8},
    {DIK_9, SDL_SCANCODE_9},           {DIK_W, SDL_SCANCODE_W}, {DIK_A, SDL_SCANCODE_A},
    {DIK_S, SDL_SCANCODE_S},           {DIK_D, SDL_SCANCODE_D}, {DIK_X, SDL_SCANCODE_X},
    {DIK_UP, SDL_SCANCODE_UP},         {DIK_LEFT, SDL_SCANCODE_LEFT},
    {DIK_RIGHT, SDL_SCANCODE_RIGHT},   {DIK_DOWN, SDL_SCANCODE_DOWN},
};
