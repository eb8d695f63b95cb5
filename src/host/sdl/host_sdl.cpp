// The SDL host: a real window with a streaming 5.6.5 texture, the real
// keyboard (read only while the window has the focus), sound through SDL's
// audio callback, and sleeping waits.
#include "host/host.h"
#include "host/host_internal.h"
#include "host/key_map.h"
#include "host/sdl/host_alsa.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

static SDL_Window* window;
// The window has the keyboard, as the window events taken so far say: read in
// the order of the events, so that presses and the focus's comings and goings
// are seen in the order they happened.
static bool keyboard_focus;
// The windowed program copies its frames straight into the window's own
// surface; the full-screen program scales them through a renderer.
static SDL_Surface* frame_surface;
static SDL_Renderer* renderer;
static SDL_Texture* texture;
static int frame_width = 640;
static int frame_height = 480;
static uint64_t start_ms;
static bool started;

static SDL_AudioDeviceID audio_device;
static HostAudioRender audio_render;
static int audio_rate = 22050;

static void host_start_clock()
{
    if (started)
        return;
    started = true;
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    start_ms = SDL_GetTicks64();
}

static std::string open_error;

// Destroys whatever of the window and its picture has been made.
static void window_destroy()
{
    if (frame_surface)
        SDL_FreeSurface(frame_surface);
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    frame_surface = nullptr;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    keyboard_focus = false;
}

// host_open's failure: the reason kept for host_open_error, the video system left.
static int open_failed(const std::string& reason)
{
    open_error = reason;
    window_destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

// The drivers SDL falls back to when it finds no display: they show nothing.
static bool driver_shows_nothing(const char* driver)
{
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

static std::string environment_value(const char* name)
{
    const char* value = SDL_getenv(name);
    return value && *value ? std::string(name) + "=" + value : std::string(name) + " unset";
}

// Whether a Wayland display could be reached at all: the Wayland library
// finds its socket through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full
// path or WAYLAND_SOCKET hands it one.
static bool wayland_reachable()
{
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* socket = SDL_getenv("WAYLAND_SOCKET");
    return (runtime && *runtime) || (display && display[0] == '/') || (socket && *socket);
}

// SDL tries Wayland before X11; where no Wayland display can be reached, the
// Wayland library says so on the terminal in its own words before the game
// can say anything. SDL then tries the others in its own order; a driver the
// person chose in SDL_VIDEODRIVER is left alone (host_open asks first).
static void video_drivers_choose()
{
    if (wayland_reachable())
        return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || SDL_strcmp(name, "wayland") == 0)
            continue;
        if (!others.empty())
            others += ',';
        others += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

const char* host_open_error()
{
    return open_error.c_str();
}

int host_open(const char* title, int width, int height, bool fullscreen)
{
    host_start_clock();
    open_error.clear();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!(chosen && *chosen))
        video_drivers_choose();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return open_failed(std::string("cannot start the video system: ") + SDL_GetError());
    // A window nobody sees would leave the game running unseen until it is
    // killed: the person is told where the game can be played instead.
    if (!(chosen && *chosen) && driver_shows_nothing(SDL_GetCurrentVideoDriver()))
        return open_failed("no display: SDL could open none (" + environment_value("DISPLAY") + ", " +
                           environment_value("WAYLAND_DISPLAY") + "); start the game in a desktop session, where "
                           "DISPLAY or WAYLAND_DISPLAY names its screen; to play key scripts without a screen, use "
                           "the headless runner korvanth_headless");
    frame_width = width;
    frame_height = height;
    Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!window)
        return open_failed(std::string("cannot open the window: ") + SDL_GetError());
    if (!fullscreen) {
        // A plain copy into the window; no graphics driver is woken for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface) {
            SDL_FillRect(surface, nullptr, 0);
            SDL_UpdateWindowSurface(window);
            return 1;
        }
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return open_failed(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, width, height);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture)
        return open_failed(std::string("cannot make the window's picture: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return 1;
}

void host_close()
{
    host_audio_stop();
    host_text_shutdown();
    window_destroy();
    SDL_Quit();
    started = false;
}

// A key's press, noted for the next keyboard read; the system's auto-repeat is no press.
static void note_key_press(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return;
    for (const KeyMapping& mapping : key_mappings)
        if (mapping.scancode == key.keysym.scancode)
            key_presses_note(mapping.dik, key.timestamp);
}

// The window gained or lost the keyboard; the presses kept for the reads do
// not outlive it.
static void keyboard_focus_change(bool gained)
{
    keyboard_focus = gained;
    if (!gained)
        key_presses_clear();
}

// Turns what the window system reports into the game's messages, and keeps
// the presses of keys for the keyboard reads.
static void pump_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN)
            note_key_press(event.key);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            keyboard_focus_change(true);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            keyboard_focus_change(false);
        else if (event.type == SDL_QUIT)
            host_post_message(WM_CLOSE, 0, 0);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            host_post_message(WM_CLOSE, 0, 0);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            host_post_message(WM_PAINT, 0, 0);
    }
}

bool host_peek_message(HostMessage* out)
{
    pump_events();
    return host_queue_take(out);
}

intptr_t host_default_message(const HostMessage& message)
{
    if (message.message == WM_CLOSE) {
        if (window)
            SDL_HideWindow(window);
        host_post_message(WM_DESTROY, 0, 0);
    }
    return 0;
}

void host_cursor_show(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void host_present(const uint16_t* rgb565, int pitch)
{
    if (!window || !rgb565)
        return;
    if (!renderer) {
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (!target)
            return;
        // The wrapper around the game's pixels is made again only when they move.
        if (frame_surface && (frame_surface->pixels != rgb565 || frame_surface->pitch != pitch)) {
            SDL_FreeSurface(frame_surface);
            frame_surface = nullptr;
        }
        if (!frame_surface)
            frame_surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(rgb565), frame_width, frame_height,
                                                               16, pitch, SDL_PIXELFORMAT_RGB565);
        if (!frame_surface)
            return;
        SDL_BlitSurface(frame_surface, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window);
        return;
    }
    if (!texture)
        return;
    SDL_UpdateTexture(texture, nullptr, rgb565, pitch);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

uint32_t host_ticks()
{
    host_start_clock();
    return SDL_GetTicks();
}

uint32_t host_clock_ms()
{
    host_start_clock();
    return uint32_t(SDL_GetTicks64() - start_ms);
}

// Sleeps while more than a millisecond remains, then naps in short steps, so
// the frame keeps its timing and the processor is left alone.
uint32_t host_wait_until(uint32_t tick)
{
    for (;;) {
        const uint32_t now = host_ticks();
        const int32_t remaining = int32_t(tick - now);
        if (remaining <= 0)
            return now;
        if (remaining > 1)
            SDL_Delay(Uint32(remaining - 1));
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

static bool keyboard_focused()
{
    return window && keyboard_focus;
}

void host_keyboard(uint8_t state[256])
{
    for (int i = 0; i < 256; ++i)
        state[i] = 0;
    pump_events();
    if (!keyboard_focused()) {
        key_presses_clear();
        return;
    }
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (const KeyMapping& mapping : key_mappings)
        if (mapping.scancode < count && keys[mapping.scancode])
            state[mapping.dik] = HOST_KEY_DOWN;
    key_presses_take(state, SDL_GetTicks());
}

bool host_escape_down()
{
    pump_events();
    // Its press came while the window had the keyboard, however long the game
    // has been loading since or wherever the focus has gone.
    const bool pressed = key_presses_take_escape();
    if (!keyboard_focused())
        return pressed;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return (SDL_SCANCODE_ESCAPE < count && keys[SDL_SCANCODE_ESCAPE]) || pressed;
}

static void SDLCALL audio_callback(void*, Uint8* stream, int bytes)
{
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / int(sizeof(int16_t));
    if (audio_render)
        audio_render(out, frames, audio_rate);
    else
        SDL_memset(stream, 0, size_t(bytes));
}

static SDL_AudioDeviceID open_audio()
{
    SDL_AudioSpec want{}, have{};
    want.freq = audio_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = audio_callback;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device)
        audio_rate = have.freq;
    return device;
}

// Said once where the person who started the game sees it, with SDL's reason;
// the sound library's own lines about it are kept off the terminal.
static void tell_silent(const std::string& reason)
{
    static bool told;
    if (told)
        return;
    told = true;
    std::fprintf(stderr, "korvanth: no sound: SDL cannot open the sound output (%s); the game runs silent\n",
                 reason.c_str());
}

int host_audio_start(HostAudioRender render)
{
    host_start_clock();
    host_audio_stop();
    audio_render = render;
    host_alsa_quiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        audio_device = open_audio();
    if (!audio_device) {
        tell_silent(SDL_GetError());
        // No sound card: the dummy driver still calls back in real time, so
        // sounds end on time in silence and nothing that waits on one hangs.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Over any driver named in the environment, which has just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            audio_device = open_audio();
    }
    if (!audio_device) {
        audio_render = nullptr;
        return 0;
    }
    SDL_PauseAudioDevice(audio_device, 0);
    return 1;
}

void host_audio_stop()
{
    if (audio_device)
        SDL_CloseAudioDevice(audio_device);
    audio_device = 0;
    audio_render = nullptr;
}

int host_audio_rate() { return audio_rate; }

void host_audio_lock()
{
    if (audio_device)
        SDL_LockAudioDevice(audio_device);
}

void host_audio_unlock()
{
    if (audio_device)
        SDL_UnlockAudioDevice(audio_device);
}
