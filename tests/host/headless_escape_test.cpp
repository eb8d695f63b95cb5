// The headless host answers the asks about Escape as the window's host does:
// a press of the script is kept until the game asks, and answered once,
// however soon Escape was let go again.
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "support/key_script.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessHost, EscapesPressIsKeptUntilTheGameAsks)
{
    headless_reset(1000);
    hold_keys({DIK_ESCAPE});
    hold_keys({});
    host_wait_until(5000);
    EXPECT_TRUE(host_escape_down()) << "asked long after a pass's tap";
    EXPECT_FALSE(host_escape_down());

    hold_keys({DIK_ESCAPE});
    EXPECT_TRUE(host_escape_down());
    EXPECT_TRUE(host_escape_down()) << "while it is held";
    hold_keys({DIK_ESCAPE, DIK_A});
    hold_keys({});
    EXPECT_FALSE(host_escape_down()) << "held on is no press of its own";

    hold_keys({DIK_A});
    hold_keys({});
    EXPECT_FALSE(host_escape_down()) << "another key";

    hold_keys({DIK_ESCAPE});
    hold_keys({});
    headless_reset(1000);
    EXPECT_FALSE(host_escape_down()) << "a new run forgets the last one's press";
}

} // namespace
