// Keys for a run through the headless runner: lines of a key script, and keys
// a test holds itself from a hook before a pass.
#pragma once

#include "host/host_headless.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// A key script line holding `keys` from pass `first` to pass `last`.
inline std::string key_line(int first, int last, const std::string& keys)
{
    return std::to_string(first) + " " + std::to_string(last) + " " + keys + "\n";
}

// Taps of `key`, one pass each, every `period` passes from `first` to `last`.
inline std::string key_taps(const std::string& key, int first, int period, int last)
{
    std::string text;
    for (int pass = first; pass <= last; pass += period)
        text += key_line(pass, pass, key);
    return text;
}

// Holds exactly these keys (none: all released) in place of the script's;
// from a hook before a pass, for the pass under way.
inline void hold_keys(std::initializer_list<uint8_t> codes)
{
    uint8_t held[256] = {};
    for (uint8_t code : codes)
        held[code] = 0x80;
    headless_hold_keys(held);
}
