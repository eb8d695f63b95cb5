// The headless host: no window, no devices. Time is virtual and moves only
// when the game waits or reads the tick count, so a run from the same key
// script gives the same frames every time, as fast as the machine allows.
#include "host/host.h"
#include "host/host_headless.h"
#include "host/host_internal.h"

#include <cstddef>
#include <cstring>
#include <vector>

static const int screen_w = 640;
static const int screen_h = 480;
static const int audio_rate = 22050;

static uint32_t virtual_now = 1000;
static uint64_t virtual_elapsed;           // ms since the run started; never wraps
static int pass_number = -1;
static HeadlessPassHook pass_hook;
static uint8_t held_keys[256];
static std::vector<uint16_t> last_frame;
static int present_count;
static bool cursor_shown = true;

static HostAudioRender audio_render;
static uint64_t audio_frames_done;
static std::vector<int16_t> audio_scratch;

// Lets the sound output consume the samples that the virtual time passed has played.
static void audio_catch_up()
{
    if (!audio_render)
        return;
    const uint64_t due = virtual_elapsed * audio_rate / 1000;
    while (audio_frames_done < due) {
        const int chunk = int(due - audio_frames_done < 4096 ? due - audio_frames_done : 4096);
        audio_scratch.resize(size_t(chunk));
        audio_render(audio_scratch.data(), chunk, audio_rate);
        audio_frames_done += uint64_t(chunk);
    }
}

static void advance(uint32_t ms)
{
    virtual_now += ms;
    virtual_elapsed += ms;
    audio_catch_up();
}

void headless_reset(uint32_t start_tick)
{
    virtual_now = start_tick;
    virtual_elapsed = 0;
    pass_number = -1;
    pass_hook = nullptr;
    std::memset(held_keys, 0, sizeof held_keys);
    key_presses_take_escape();   // a press of an earlier run is forgotten
    last_frame.clear();
    present_count = 0;
    cursor_shown = true;
    audio_render = nullptr;
    audio_frames_done = 0;
    host_queue_clear();
}

void headless_set_pass_hook(HeadlessPassHook hook) { pass_hook = hook; }
int headless_pass() { return pass_number; }
uint32_t headless_now() { return virtual_now; }

// Escape going down is a press, kept for the next ask about Escape however
// soon it is let go again, as the window's host keeps it.
void headless_hold_keys(const uint8_t state[256])
{
    if (!(held_keys[HOST_KEY_ESCAPE] & HOST_KEY_DOWN) && (state[HOST_KEY_ESCAPE] & HOST_KEY_DOWN))
        key_presses_note_escape();
    std::memcpy(held_keys, state, sizeof held_keys);
}

const uint16_t* headless_frame() { return last_frame.empty() ? nullptr : last_frame.data(); }
int headless_present_count() { return present_count; }
bool headless_cursor_shown() { return cursor_shown; }

int host_open(const char*, int, int, bool) { return 1; }
const char* host_open_error() { return ""; }

void host_close()
{
    host_text_shutdown();
}

bool host_peek_message(HostMessage* out)
{
    ++pass_number;
    if (pass_hook && pass_hook(pass_number)) {
        *out = HostMessage{WM_QUIT, 0, 0};
        return true;
    }
    return host_queue_take(out);
}

intptr_t host_default_message(const HostMessage& message)
{
    if (message.message == WM_CLOSE)
        host_post_message(WM_DESTROY, 0, 0);
    return 0;
}

void host_cursor_show(bool show) { cursor_shown = show; }

void host_present(const uint16_t* rgb565, int pitch)
{
    if (!rgb565 || pitch < screen_w * 2)
        return;
    last_frame.resize(size_t(screen_w) * screen_h);
    for (int row = 0; row < screen_h; ++row)
        std::memcpy(&last_frame[size_t(row) * screen_w],
                    reinterpret_cast<const uint8_t*>(rgb565) + ptrdiff_t(row) * pitch, screen_w * 2);
    ++present_count;
}

// Every read moves the clock on by a millisecond, so that no loop polling the
// time can spin for ever.
uint32_t host_ticks()
{
    const uint32_t now = virtual_now;
    advance(1);
    return now;
}

uint32_t host_clock_ms() { return uint32_t(virtual_elapsed); }

uint32_t host_wait_until(uint32_t tick)
{
    const int32_t remaining = int32_t(tick - virtual_now);
    if (remaining > 0)
        advance(uint32_t(remaining));
    return virtual_now;
}

void host_keyboard(uint8_t state[256]) { std::memcpy(state, held_keys, sizeof held_keys); }

bool host_escape_down()
{
    const bool pressed = key_presses_take_escape();
    return (held_keys[HOST_KEY_ESCAPE] & HOST_KEY_DOWN) || pressed;
}

int host_audio_start(HostAudioRender render)
{
    audio_render = render;
    audio_frames_done = virtual_elapsed * audio_rate / 1000;
    return 1;
}

void host_audio_stop() { audio_render = nullptr; }
int host_audio_rate() { return audio_rate; }
void host_audio_lock() {}
void host_audio_unlock() {}
