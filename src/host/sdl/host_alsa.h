// ALSA, the sound library under SDL's audio on Linux, writes its own error
// lines ("ALSA lib ...") straight to standard error: eight of them on every
// start on a machine without a sound card. The game says so in one line of
// its own instead.
#pragma once

// Drops ALSA's error lines from now on; nothing happens where there is no ALSA.
void host_alsa_quiet();
