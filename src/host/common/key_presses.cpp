// The presses the window system reported between two keyboard reads. The
// game reads the keyboard once a frame and may wait a few hundred
// milliseconds after a key has acted, so a quick tap can begin and end
// between two reads; kept here, it is seen down in the next snapshot, once.
#include "host/host_internal.h"

static uint8_t pressed[256];        // a press began since the last read
static uint32_t pressed_at[256];    // the tick it began
static bool escape_pressed;         // Escape was pressed since it was last asked about
static uint32_t escape_pressed_at;

// Older presses were made where the game was not listening (a scene that
// reads no keys); they are not carried into the next one that does.
static bool fresh(uint32_t at, uint32_t now)
{
    return int32_t(now - at) <= int32_t(HOST_KEY_PRESS_KEPT_MS);
}

void key_presses_note(uint8_t code, uint32_t now)
{
    pressed[code] = 1;
    pressed_at[code] = now;
    if (code == HOST_KEY_ESCAPE) {
        escape_pressed = true;
        escape_pressed_at = now;
    }
}

void key_presses_take(uint8_t state[256], uint32_t now)
{
    for (int code = 0; code < 256; ++code) {
        if (pressed[code] && fresh(pressed_at[code], now))
            state[code] |= HOST_KEY_DOWN | HOST_KEY_PRESSED;
        pressed[code] = 0;
    }
}

bool key_presses_take_escape(uint32_t now)
{
    const bool taken = escape_pressed && fresh(escape_pressed_at, now);
    escape_pressed = false;
    return taken;
}

void key_presses_clear()
{
    for (uint8_t& press : pressed)
        press = 0;
    escape_pressed = false;
}
