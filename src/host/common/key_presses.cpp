// The presses the window system reported between two keyboard reads. The
// game reads the keyboard once a frame and may wait a few hundred
// milliseconds after a key has acted, so a quick tap can begin and end
// between two reads, and a key can be tapped more than once during one wait.
// Kept here and counted, each press is seen down in a snapshot of its own.
#include "host/host_internal.h"

struct KeyPresses {
    uint8_t count;                            // presses waiting for a read
    // The tick each waiting press's half second counts from, oldest first:
    // the tick it began, or the last read that handed out a press of the
    // key, when that came later.
    uint32_t since[HOST_KEY_PRESSES_KEPT];
};

static KeyPresses presses[256];   // for the snapshot
static bool escape_pressed;       // for the asks about Escape, which read no snapshot; never too old

void key_presses_note(uint8_t code, uint32_t now)
{
    KeyPresses& key = presses[code];
    if (key.count < HOST_KEY_PRESSES_KEPT)
        key.since[key.count++] = now;
    if (code == HOST_KEY_ESCAPE)
        key_presses_note_escape();
}

void key_presses_note_escape()
{
    escape_pressed = true;
}

// Whether a press counted from `since` is too old to hand out at `now`.
static bool press_too_old(uint32_t since, uint32_t now)
{
    const int32_t age = int32_t(now - since);   // the tick count wraps
    return age > int32_t(HOST_KEY_PRESS_KEPT_MS);
}

// Hands out the oldest press of the key, if one is there to take. Presses
// older than HOST_KEY_PRESS_KEPT_MS were made where the game was not listening
// (a scene that reads no keys); they are not carried into the next one that
// does. The presses left wait only for their turn: their half second starts
// again now, so they all count from now and none has to keep its own tick.
static bool press_take(KeyPresses& key, uint32_t now)
{
    int handed = 0;   // the oldest press young enough; the ones before it are dropped
    while (handed < key.count && press_too_old(key.since[handed], now))
        ++handed;
    if (handed == key.count) {
        key.count = 0;
        return false;
    }
    const int waiting = key.count - handed - 1;   // the presses behind the one handed out
    for (int i = 0; i < waiting; ++i)
        key.since[i] = now;
    key.count = uint8_t(waiting);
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
