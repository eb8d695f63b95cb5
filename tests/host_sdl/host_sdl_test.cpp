// The SDL host's own handling of what the window system reports, driven
// through SDL's event queue in a window of SDL's dummy video driver: which
// real key stands for which key of the game, that the system's auto-repeat
// is no press, that losing the keyboard drops the presses kept for the next
// reads, and that Escape's press is kept until the game asks for it.
#include "host/host.h"
#include "host/host_internal.h"
#include "platform/keyboard.h"
#include "support/game_keys.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The window gains or loses the keyboard (SDL's dummy driver never says either itself).
void push_focus(SDL_WindowEventID what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = Uint8(what);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_key(Uint32 type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A tap of a key: down and up again before the next read.
void tap(SDL_Scancode scancode)
{
    push_key(SDL_KEYDOWN, scancode);
    push_key(SDL_KEYUP, scancode);
}

class SdlHost : public testing::Test {
protected:
    void SetUp() override
    {
        // host_open takes a window that shows nothing only where the person chose it.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(host_open("keys", 640, 480, false), 1) << host_open_error();
        push_focus(SDL_WINDOWEVENT_FOCUS_GAINED);   // the window system gives the window the keyboard
        read();
        host_escape_down();
    }
    void TearDown() override { host_close(); }

    // One keyboard read, as the game makes it once a frame.
    const uint8_t* read()
    {
        host_keyboard(state);
        return state;
    }

    // Whether no key of the last read was down.
    bool none_down() const
    {
        for (uint8_t key : state)
            if (key)
                return false;
        return true;
    }

    uint8_t state[256] = {};
};

TEST_F(SdlHost, EachRealKeyIsPressedAsItsKeyOfTheGame)
{
    for (const GameKey& c : game_keys) {
        tap(c.scancode);
        read();
        EXPECT_EQ(state[c.code], HOST_KEY_DOWN | HOST_KEY_PRESSED) << SDL_GetScancodeName(c.scancode);
        state[c.code] = 0;
        EXPECT_TRUE(none_down()) << SDL_GetScancodeName(c.scancode) << " pressed another key as well";
        read();
        EXPECT_TRUE(none_down()) << SDL_GetScancodeName(c.scancode) << " seen twice";
    }
    tap(SDL_SCANCODE_F1);   // no key of the game
    read();
    EXPECT_TRUE(none_down());
}

// Held down, a key sends the system's repeats; only its two real presses act.
TEST_F(SdlHost, TheSystemsAutoRepeatIsNoPress)
{
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    for (int i = 0; i < 3; ++i)
        push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);
    push_key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    tap(SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);
    EXPECT_EQ(read()[DIK_RIGHT], HOST_KEY_DOWN | HOST_KEY_PRESSED);
    EXPECT_EQ(read()[DIK_RIGHT], HOST_KEY_DOWN | HOST_KEY_PRESSED);
    EXPECT_EQ(read()[DIK_RIGHT], 0);
}

// Taps made before the window lost the keyboard do not act once it has it again.
TEST_F(SdlHost, LosingTheKeyboardDropsTheKeptPresses)
{
    tap(SDL_SCANCODE_A);
    tap(SDL_SCANCODE_A);
    tap(SDL_SCANCODE_2);
    push_focus(SDL_WINDOWEVENT_FOCUS_LOST);
    push_focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    read();
    EXPECT_TRUE(none_down());
    tap(SDL_SCANCODE_A);
    EXPECT_EQ(read()[DIK_A], HOST_KEY_DOWN | HOST_KEY_PRESSED) << "a press after it";
    push_focus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap(SDL_SCANCODE_A);   // what a window without the keyboard is still sent is not read
    read();
    EXPECT_TRUE(none_down());
}

// Escape tapped is seen by the next ask, once, however late that ask comes
// (after the game's start-up or a scene's load) and wherever the focus has
// gone since.
TEST_F(SdlHost, EscapesPressIsKeptUntilTheGameAsks)
{
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(host_escape_down());
    EXPECT_FALSE(host_escape_down());

    tap(SDL_SCANCODE_ESCAPE);
    SDL_Delay(HOST_KEY_PRESS_KEPT_MS + 100);
    read();
    EXPECT_TRUE(host_escape_down()) << "asked long after the press";

    tap(SDL_SCANCODE_ESCAPE);
    push_focus(SDL_WINDOWEVENT_FOCUS_LOST);
    read();
    EXPECT_TRUE(host_escape_down()) << "asked after the window lost the keyboard";
    EXPECT_FALSE(host_escape_down());
}

} // namespace
