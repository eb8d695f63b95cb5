// What this test process has used so far: its peak resident memory and the
// processor time of the calling thread.
#pragma once

#include <ctime>
#include <fstream>
#include <string>

// Peak resident memory of this process so far, in kilobytes.
inline long peak_rss_kb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Processor time of this thread, in milliseconds: the headless frames never
// wait, and other tests running alongside do not count.
inline double thread_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}
