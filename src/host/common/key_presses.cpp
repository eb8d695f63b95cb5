// The presses the window system reported between two keyboard reads. The
// game reads the keyboard once a frame and may wait a few hundred
// milliseconds after a key has acted, so a quick tap can begin and end
// between two reads, and a key can be tapped more than once during one wait.
// Kept here and counted, each press is seen down in a snapshot of its own.
#include "host/host_internal.h"

struct KeyPresses {
    uint8_t count;                            // presses waiting for a read
    uint32_t at[HOST_KEY_PRESSES_KEPT];       // the tick each began, oldest first
};

static KeyPresses presses[256];   // for the snapshot
static bool escape_pressed;       // for the asks about Escape, which read no snapshot; never too old

void key_presses_note(uint8_t code, uint32_t now)
{
    KeyPresses& key = presses[code];
    if (key.count < HOST_KEY_PRESSES_KEPT)
        key.at[key.count++] = now;
    if (code == HOST_KEY_ESCAPE)
        escape_pressed = true;
}

// Hands out the oldest press of the key, if one is there to take. Presses
// older than HOST_KEY_PRESS_KEPT_MS were made where the game was not listening
// (a scene that reads no keys); they are not carried into the next one that
// does. The presses left wait only for their turn: their age counts from now.
static bool press_take(KeyPresses& key, uint32_t now)
{
    int first = 0;
    while (first < key.count && int32_t(now - key.at[first]) > int32_t(HOST_KEY_PRESS_KEPT_MS))
        ++first;
    if (first == key.count) {
        key.count = 0;
        return false;
    }
    key.count = uint8_t(key.count - first - 1);
    for (int i = 0; i < key.count; ++i)
        key.at[i] = now;
    return true;
}

void key_presses_take(uint8_t state[256], uint32_t now)
{
    for (int code = 0; code < 256; ++code)
        if (presses[code].count && press_take(presses[code], now))
            state[code] |= HOST_KEY_DOWN | HOST_KEY_PRESSED;
}

bool key_presses_take_escape()
{
    const bool pressed = escape_pressed;
    escape_pressed = false;
    return pressed;
}

void key_presses_clear()
{
    for (KeyPresses& key : presses)
        key.count = 0;
}
