// The presses the window system reported between two keyboard reads. The
// game reads the keyboard once a frame and may wait a few hundred
// milliseconds after a key has acted, so a quick tap can begin and end
// between two reads; kept here, it is seen down in the next snapshot, once.
#include "host/host_internal.h"

struct KeyPress {
    bool pressed;   // a press began since it was last taken
    uint32_t at;    // the tick it began
};

static KeyPress presses[256];   // for the snapshot
static KeyPress escape_press;   // for the asks about Escape, which read no snapshot

// Whether the press is there to take, and forgets it. Older presses were made
// where the game was not listening (a scene that reads no keys); they are not
// carried into the next one that does.
static bool press_take(KeyPress& press, uint32_t now)
{
    const bool taken = press.pressed && int32_t(now - press.at) <= int32_t(HOST_KEY_PRESS_KEPT_MS);
    press.pressed = false;
    return taken;
}

void key_presses_note(uint8_t code, uint32_t now)
{
    presses[code] = KeyPress{true, now};
    if (code == HOST_KEY_ESCAPE)
        escape_press = KeyPress{true, now};
}

void key_presses_take(uint8_t state[256], uint32_t now)
{
    for (int code = 0; code < 256; ++code)
        if (press_take(presses[code], now))
            state[code] |= HOST_KEY_DOWN | HOST_KEY_PRESSED;
}

bool key_presses_take_escape(uint32_t now)
{
    return press_take(escape_press, now);
}

void key_presses_clear()
{
    for (KeyPress& press : presses)
        press.pressed = false;
    escape_press.pressed = false;
}
