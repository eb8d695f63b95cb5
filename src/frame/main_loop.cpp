#include "frame/main_loop.h"

#include "frame/startup.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/menu_order.h"

#include <cstdio>

WindowHandle main_window;
void* app_instance;
int32_t window_border_x;
int32_t window_border_y;
int32_t current_scene = SCENE_TITLE;
int32_t current_room = 1;
float play_time_seconds;
float play_time_start;
uint8_t scene_loaded;
uint8_t room_ready;
int32_t previous_room;

static const char window_caption[] = "KORVANTH";
static const int window_width = 640;
static const int window_height = 480;

intptr_t window_proc(WindowHandle, uint32_t message, intptr_t wparam, intptr_t lparam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        host_post_quit(0);
        return 0;
    case WM_PAINT:
        return 0;
    default:
        return host_default_message(HostMessage{message, wparam, lparam});
    }
}

void save_load_hook(float, int32_t)
{
}

SceneFunction scene_function(int32_t scene)
{
    if (scene < SCENE_FIRST || scene > SCENE_LAST)
        return nullptr;
    return scene_table[scene - SCENE_FIRST];
}

void frame_escape_test()
{
    if (host_escape_down() || key_state[DIK_ESCAPE]) {
        host_post_message(WM_DESTROY, 0, 0);
        sound_stop_all();
    }
}

void frame_end()
{
    clock_wait(30);
    display_flip();
    frame_escape_test();
}

// One pass of the loop after its message: the bookkeeping, then the scene.
static void main_loop_pass()
{
    hero_state.frame_pass_flag = 1;
    hold_pass_start();
    clock_start();
    play_time_seconds = float(host_clock_ms() / 1000) + hero_state.play_time_base - play_time_start;
    if (hero_state.status_menu_open == 0)
        hero_state.map_open = 0;
    if (SceneFunction scene = scene_function(current_scene))
        scene();
    // A pass that read none of his menu keys leaves none of his menus open.
    menus_close_unread(&hero_state);
    // input_blocked shows the hold as the pass leaves it.
    hold_refresh(&hero_state);
}

// The message loop: one message, if one waits, and one pass, until WM_QUIT;
// answers its exit code.
static int main_loop_run()
{
    for (;;) {
        HostMessage message;
        if (host_peek_message(&message)) {
            if (message.message == WM_QUIT)
                return int(message.wparam);
            window_proc(main_window, message.message, message.wparam, message.lparam);
        }
        main_loop_pass();
    }
}

static int game_run(void* instance, bool fullscreen)
{
    app_instance = instance;
    if (!host_open(window_caption, window_width, window_height, fullscreen)) {
        // Said once where the person who started the game sees it; the window never came.
        std::fprintf(stderr, "korvanth: %s\n", host_open_error());
        host_close();
        return 1;
    }
    main_window = 1;
    const int started = fullscreen ? game_startup_fullscreen() : game_startup();
    // Escape during start-up quits as it does in a frame, but before any scene
    // is loaded on top of a half-made start-up.
    const int exit_code = started == STARTUP_ESCAPED ? 0 : main_loop_run();
    game_shutdown();
    host_close();
    return exit_code;
}

int game_main(void* instance)
{
    return game_run(instance, false);
}

int game_main_fullscreen(void* instance)
{
    return game_run(instance, true);
}
