#include "platform/frame_clock.h"

#include "host/host.h"

uint32_t frame_clock_start;

uint32_t clock_start()
{
    frame_clock_start = host_ticks();
    return frame_clock_start;
}

uint32_t clock_wait(uint32_t ms)
{
    const uint32_t now = host_ticks();
    // Unsigned arithmetic keeps the difference right when the tick count wraps.
    if (now - frame_clock_start >= ms)
        return now;
    return host_wait_until(frame_clock_start + ms);
}
