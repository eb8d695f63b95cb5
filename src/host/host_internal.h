// What the two hosts share of their implementation; the game never includes it.
#pragma once

#include "host/host.h"

// Takes the oldest waiting message of the shared queue; false when it is empty.
bool host_queue_take(HostMessage* out);
void host_queue_clear();

// Releases the text renderer's font and cache.
void host_text_shutdown();

// The key-down events the window system reports, kept until the next read,
// so that a press that begins and ends between two reads is still seen.
constexpr uint8_t HOST_KEY_ESCAPE = 0x01;            // Escape's scan code
constexpr uint32_t HOST_KEY_PRESS_KEPT_MS = 500;     // a press older than this at the read is dropped
// A press of the key with scan code `code` began at tick `now` (the system's
// auto-repeat is no press: not noted).
void key_presses_note(uint8_t code, uint32_t now);
// Marks every key pressed since the last take in the snapshot (HOST_KEY_DOWN
// and HOST_KEY_PRESSED), and forgets them.
void key_presses_take(uint8_t state[256], uint32_t now);
// Whether Escape was pressed since this was last asked; forgets it.
bool key_presses_take_escape(uint32_t now);
// Forgets every press (the window lost the keyboard).
void key_presses_clear();
