// What the two hosts share of their implementation; the game never includes it.
#pragma once

#include "host/host.h"

// Takes the oldest waiting message of the shared queue; false when it is empty.
bool host_queue_take(HostMessage* out);
void host_queue_clear();

// Releases the text renderer's font and cache.
void host_text_shutdown();

// The key-down events the window system reports, kept until the next reads,
// so that a press that begins and ends between two reads is still seen, and
// so is every one of several presses of one key between two reads.
constexpr uint8_t HOST_KEY_ESCAPE = 0x01;            // Escape's scan code
constexpr uint32_t HOST_KEY_PRESS_KEPT_MS = 500;     // a press older than this at the read is dropped
constexpr int HOST_KEY_PRESSES_KEPT = 8;             // presses of one key kept; more are not counted
// A press of the key with scan code `code` began at tick `now` (the system's
// auto-repeat is no press: not noted).
void key_presses_note(uint8_t code, uint32_t now);
// Marks in the snapshot (HOST_KEY_DOWN and HOST_KEY_PRESSED) every key with a
// press waiting, and forgets one press of each: a key pressed three times
// between two reads is marked in the next three. A press is dropped as too
// old once HOST_KEY_PRESS_KEPT_MS have passed since the later of its own tick
// and the last read that handed out a press of the same key.
void key_presses_take(uint8_t state[256], uint32_t now);
// A press of Escape for the asks about Escape alone, kept until the next
// key_presses_take_escape. key_presses_note notes one with every press of
// Escape; the headless host, whose snapshots are scripted, notes only these.
void key_presses_note_escape();
// Whether Escape was pressed since this was last asked, however long ago and
// whatever the focus did since: Escape pressed while the window had the
// keyboard ends the game, start-up and loading included. Forgets it.
bool key_presses_take_escape();
// Forgets every press kept for the snapshot (the window lost the keyboard);
// Escape's stays.
void key_presses_clear();
