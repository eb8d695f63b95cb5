// The one interface between the game and the operating system.
//
// The game asks for a window, a message queue, a clock, the keyboard, sound
// output, text and files; the host answers. Two hosts implement it: the SDL
// host (a real window, real sound and keyboard) and the headless host (a
// virtual clock, scripted keys, frames kept in memory). A program links
// exactly one of them. Nothing above this layer calls SDL, the C clock or the
// file system directly.
#pragma once

#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------------------
// Window and messages

// The message values the game knows, numbered as the window system numbers them.
enum HostMessageId : uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
};

struct HostMessage {
    uint32_t message;
    intptr_t wparam;
    intptr_t lparam;
};

// Opens the game window (windowed: a client area of exactly width x height;
// full screen: the desktop, letterboxed). 1 on success, 0 on failure.
// Without a display to show it on (only an off-screen or dummy video driver
// to be had) it fails too, unless the person chose that driver themselves.
int host_open(const char* title, int width, int height, bool fullscreen);
// Why the last host_open failed, as one line; empty after a success.
const char* host_open_error();
void host_close();

// Removes at most one waiting message; false when none waits. The SDL host
// turns window events into messages here (closing the window posts WM_CLOSE).
bool host_peek_message(HostMessage* out);
void host_post_message(uint32_t message, intptr_t wparam, intptr_t lparam);
void host_post_quit(int exit_code);
void host_cursor_show(bool show);

// ---------------------------------------------------------------------------
// Presenting: a 640x480 frame of 5.6.5 pixels, `pitch` bytes per row.
void host_present(const uint16_t* rgb565, int pitch);

// ---------------------------------------------------------------------------
// Time

// The tick count in milliseconds, unsigned 32 bits; it wraps.
uint32_t host_ticks();
// Wall milliseconds since the program started (what the game calls clock()).
uint32_t host_clock_ms();
// Returns once the tick count has reached `tick` (compared with wrap-around),
// without burning a core; answers the tick count it saw last.
uint32_t host_wait_until(uint32_t tick);

// ---------------------------------------------------------------------------
// Keyboard

constexpr uint8_t HOST_KEY_DOWN = 0x80;      // the key is down
constexpr uint8_t HOST_KEY_PRESSED = 0x01;   // a press began since the last read

// Fills the 256-byte snapshot indexed by keyboard scan code, HOST_KEY_DOWN
// while the key is down. A press that began since the last read also sets
// HOST_KEY_PRESSED, and HOST_KEY_DOWN even when the key was let go again
// before this read, so that no press is lost between two reads. A key
// pressed several times between two reads shows so in as many reads, one
// press each. The system's auto-repeat is no press. A scripted keyboard may
// leave HOST_KEY_PRESSED out: a key up in one snapshot and down in the next
// is a press as well.
void host_keyboard(uint8_t state[256]);
// Whether Escape is down right now, or was pressed since this was last asked
// (however long ago: start-up and loading included), asked of the system
// rather than the snapshot.
bool host_escape_down();

// ---------------------------------------------------------------------------
// Sound output

// Renders `frames` mono samples of signed 16-bit sound at `rate` Hz into `out`.
// The host calls it from its audio thread (SDL) or as virtual time passes
// (headless).
using HostAudioRender = void (*)(int16_t* out, int frames, int rate);

// Starts sound output driven by `render`; the output rate is answered through
// host_audio_rate(). 1 when sound output (or its silent stand-in) runs.
int host_audio_start(HostAudioRender render);
void host_audio_stop();
int host_audio_rate();
// The game holds the lock while it changes what the renderer reads.
void host_audio_lock();
void host_audio_unlock();

// ---------------------------------------------------------------------------
// Text: draws one line of text with its top-left corner at (x, y) onto a
// 16-bit 5.6.5 pixel block, blended over what is there, clipped to the block.
// `colour` is a 0x00BBGGRR reference. Returns 1, or 0 when no font is to be had.
int host_text(uint16_t* pixels, int pitch, int width, int height, int x, int y,
              const char* text, uint32_t colour);

// ---------------------------------------------------------------------------
// Files: opens one of the game's relative paths inside the data folder. When
// the exact path does not exist, each component is matched without regard to
// case, and backslashes count as separators.
FILE* host_open_file(const char* path, const char* mode);
// The data folder every relative path is resolved against ("." by default).
void host_set_data_folder(const char* folder);

// What the window system does with a message the game does not handle itself:
// WM_CLOSE destroys the window, which posts WM_DESTROY; everything else is
// answered 0.
intptr_t host_default_message(const HostMessage& message);
