// The headless host's controls, for the runner and the tests: a virtual clock
// that starts where it is told, the keys held during each pass, and the last
// presented frame. Only programs linking the headless host may include this.
#pragma once

#include <cstdint>

// Called at the start of every main-loop pass, before its message is taken,
// with the pass number (from 0). Answer true to end the run: that pass then
// takes a WM_QUIT and calls no scene.
using HeadlessPassHook = bool (*)(int pass);

// Puts the host back to its start: the clock at `start_tick`, no keys held,
// no press of Escape kept, no frame, no messages, pass count -1, no hook.
void headless_reset(uint32_t start_tick);
void headless_set_pass_hook(HeadlessPassHook hook);
// The number of the pass under way (-1 before the first).
int headless_pass();
// The virtual tick count.
uint32_t headless_now();
// The keys every keyboard read sees from now on (bit 7 = down). Escape going
// down here is a press that host_escape_down answers once even when Escape
// is up again by the time it is asked.
void headless_hold_keys(const uint8_t state[256]);
// The last frame given to host_present (640x480, 5.6.5), null before the first.
const uint16_t* headless_frame();
int headless_present_count();
// Whether the mouse cursor is shown.
bool headless_cursor_shown();
