#include "platform/keyboard.h"

#include "host/host.h"
#include "platform/frame_clock.h"

#include <cstring>

KeyboardState key_state;
int input_ready;
int keyboard_ready;

static uint8_t key_held_on[256];      // acted in an earlier frame and not let go since
static uint8_t key_acted_now[256];    // acted since the last snapshot
static uint8_t key_was_down[256];     // down in the last snapshot, for the next one to compare with
static uint8_t key_began_now[256];    // its press began in the last snapshot
static uint8_t key_repeating[256];    // a cursor key's press was taken: it may repeat while held
static uint32_t key_repeat_from[256]; // the tick from which that held cursor key repeats

// A key let go, or pressed anew since the last snapshot, is free again; one
// that acted and is still down is held on. A press is new when the host says
// it began since the last read, or when the key was up in the last snapshot
// (a scripted keyboard says no more than that).
static void key_marks_update()
{
    for (int code = 0; code < 256; ++code) {
        const bool down = (key_state[code] & HOST_KEY_DOWN) != 0;
        const bool pressed_anew = (key_state[code] & HOST_KEY_PRESSED) != 0 || (down && !key_was_down[code]);
        key_state[code] &= HOST_KEY_DOWN;
        key_was_down[code] = down;
        key_began_now[code] = pressed_anew;
        if (pressed_anew || !down) {
            key_held_on[code] = 0;
            key_repeating[code] = 0;
        } else if (key_acted_now[code]) {
            key_held_on[code] = 1;
        }
        key_acted_now[code] = 0;
    }
}

static void key_marks_clear()
{
    std::memset(key_held_on, 0, sizeof key_held_on);
    std::memset(key_acted_now, 0, sizeof key_acted_now);
    std::memset(key_repeating, 0, sizeof key_repeating);
    std::memset(key_was_down, 0, sizeof key_was_down);
    std::memset(key_began_now, 0, sizeof key_began_now);
}

int input_init()
{
    // Nothing a key did before input started is held against it.
    key_marks_clear();
    input_ready = 1;
    return 1;
}

int keyboard_init()
{
    if (!input_ready)
        return 0;
    keyboard_ready = 1;
    return 1;
}

int keyboard_read()
{
    if (!keyboard_ready) {
        std::memset(key_state, 0, sizeof key_state);
        key_marks_update();
        return 0;
    }
    host_keyboard(key_state);
    key_marks_update();
    return 1;
}

bool key_pressed(uint8_t code)
{
    return key_down(code) && !key_held_on[code];
}

void key_acted(uint8_t code)
{
    key_acted_now[code] = 1;
}

bool key_take(uint8_t code)
{
    if (!key_pressed(code))
        return false;
    key_acted(code);
    return true;
}

bool key_take_repeating(uint8_t code)
{
    if (key_pressed(code)) {
        if (!key_acted_now[code]) {
            key_repeating[code] = 1;
            key_repeat_from[code] = frame_clock_start + KEY_REPEAT_DELAY_MS;
        }
        key_acted(code);
        return true;
    }
    // Unsigned arithmetic keeps the comparison right when the tick count wraps.
    if (key_down(code) && key_repeating[code] && int32_t(frame_clock_start - key_repeat_from[code]) >= 0) {
        key_acted(code);
        return true;
    }
    return false;
}

bool key_acted_this_frame(uint8_t code)
{
    return key_acted_now[code] != 0;
}

void key_hold_all()
{
    for (int code = 0; code < 256; ++code) {
        // A press that began in this snapshot came with the opening key, not
        // from what the keys did before: it acts there as the press it is.
        if (!key_down(uint8_t(code)) || key_acted_now[code] || key_began_now[code])
            continue;
        key_held_on[code] = 1;
        key_repeating[code] = 0;
    }
}

void input_shutdown()
{
    input_ready = 0;
}
