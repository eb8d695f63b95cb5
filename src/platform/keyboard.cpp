#include "platform/keyboard.h"

#include "host/host.h"

#include <cstring>

KeyboardState key_state;
int input_ready;
int keyboard_ready;

int input_init()
{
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
        return 0;
    }
    host_keyboard(key_state);
    return 1;
}

void input_shutdown()
{
    input_ready = 0;
}
