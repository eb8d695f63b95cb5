// The keyboard: one snapshot of all keys per frame, indexed by scan code.
#pragma once

#include <cstdint>

constexpr uint8_t DIK_ESCAPE = 0x01;
constexpr uint8_t DIK_1 = 0x02;
constexpr uint8_t DIK_2 = 0x03;
constexpr uint8_t DIK_3 = 0x04;
constexpr uint8_t DIK_4 = 0x05;
constexpr uint8_t DIK_5 = 0x06;
constexpr uint8_t DIK_6 = 0x07;
constexpr uint8_t DIK_7 = 0x08;
constexpr uint8_t DIK_8 = 0x09;
constexpr uint8_t DIK_9 = 0x0A;
constexpr uint8_t DIK_W = 0x11;
constexpr uint8_t DIK_A = 0x1E;
constexpr uint8_t DIK_S = 0x1F;
constexpr uint8_t DIK_D = 0x20;
constexpr uint8_t DIK_X = 0x2D;
constexpr uint8_t DIK_UP = 0xC8;
constexpr uint8_t DIK_LEFT = 0xCB;
constexpr uint8_t DIK_RIGHT = 0xCD;
constexpr uint8_t DIK_DOWN = 0xD0;

using KeyboardState = uint8_t[256];

extern KeyboardState key_state;   // bit 7 set while the key is down; refreshed by keyboard_read
extern int input_ready;           // the input system is set up
extern int keyboard_ready;        // the keyboard device is set up

int input_init();
int keyboard_init();
int keyboard_read();
void input_shutdown();

// Whether the key was down in the last snapshot: for what a held key keeps
// doing (walking, running, scrolling the map).
inline bool key_down(uint8_t code) { return (key_state[code] & 0x80) != 0; }

// One press, one action. A key that has acted is not read again by the
// functions below until it has been let go, in this scene or the next. The
// mark holds from the next snapshot on, so every reader of the frame in which
// the key acted still sees it as it was.
constexpr uint32_t KEY_REPEAT_DELAY_MS = 400;   // a held cursor key repeats after this

// Down, and not held on from an action of an earlier frame.
bool key_pressed(uint8_t code);
// The key has acted: it is not read again until it has been let go.
void key_acted(uint8_t code);
// key_pressed, and if so key_acted.
bool key_take(uint8_t code);
// A cursor key: acts on its press and, once held for KEY_REPEAT_DELAY_MS from
// that press, on every read (the caller's wait after a step sets the pace).
bool key_take_repeating(uint8_t code);
// The key acted in this frame (since the last snapshot).
bool key_acted_this_frame(uint8_t code);
// For a menu that opens or a battle that starts: every key that was already
// down before the last snapshot and has not acted in this frame is held on
// from now, as if it had acted. It acts there only once it has been let go and
// pressed again, and a cursor key's repeat counts from that new press. A key
// whose press began in the last snapshot (together with the opening key, as
// two keys pressed during one wait are) is not held: it acts as the press it
// is. Walking and running, which read key_down, are not touched.
void key_hold_all();
