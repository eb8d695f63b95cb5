// The frame clock: one start tick per main-loop pass, and waits measured from it.
#pragma once

#include <cstdint>

extern uint32_t frame_clock_start;   // the tick count taken by the last clock_start

uint32_t clock_start();
// Waits until at least `ms` milliseconds have passed since frame_clock_start;
// answers the tick count seen after the wait. A frame already late is not shortened.
uint32_t clock_wait(uint32_t ms);
