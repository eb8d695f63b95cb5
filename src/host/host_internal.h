// What the two hosts share of their implementation; the game never includes it.
#pragma once

#include "host/host.h"

// Takes the oldest waiting message of the shared queue; false when it is empty.
bool host_queue_take(HostMessage* out);
void host_queue_clear();

// Releases the text renderer's font and cache.
void host_text_shutdown();
