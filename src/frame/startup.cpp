#include "frame/startup.h"

#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

#include <cstdlib>

static int startup(int windowed)
{
    std::srand(clock_start());
    display_init(640, 480, 16, windowed);
    display_fill_surface(back_surface, 0, nullptr);
    display_flip_alt();

    sound_init();
    music_init();

    if (!windowed)
        host_cursor_show(false);
    input_init();
    keyboard_init();
    return 1;
}

int game_startup()
{
    return startup(1);
}

int game_startup_fullscreen()
{
    return startup(0);
}

int game_shutdown()
{
    sound_stop_all();
    sound_delete_all();
    sound_shutdown();
    input_shutdown();
    display_shutdown();
    return 1;
}
