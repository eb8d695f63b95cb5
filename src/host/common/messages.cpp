// The message queue both hosts share: the game's window messages wait here in
// the order they were posted, and the loop takes one per pass.
#include "host/host.h"
#include "host/host_internal.h"

#include <deque>

static std::deque<HostMessage> message_queue;

void host_post_message(uint32_t message, intptr_t wparam, intptr_t lparam)
{
    message_queue.push_back(HostMessage{message, wparam, lparam});
}

void host_post_quit(int exit_code)
{
    host_post_message(WM_QUIT, exit_code, 0);
}

bool host_queue_take(HostMessage* out)
{
    if (message_queue.empty())
        return false;
    *out = message_queue.front();
    message_queue.pop_front();
    return true;
}

void host_queue_clear()
{
    message_queue.clear();
}
