/*
 * A gtest listener saves the scene table when the test program starts. After each test it copies
 * that saved table back, unsets the picture, text and sound observers and the headless pass hook,
 * and then runs every function passed to test_hooks_clear_at_end, in the order they were
 * registered.
 */
#include "support/test_hooks.h"

#include "frame/main_loop.h"
#include "hero/sprite_builders.h"
#include "host/host_headless.h"
#include "platform/sound.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A function-local static, so a namespace-scope constant in another file can register before or
// after this file's statics are built, whatever order they are initialised in.
std::vector<void (*)()>& clears()
{
    static std::vector<void (*)()> list;
    return list;
}

class HookClear : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        std::copy(std::begin(scene_table), std::end(scene_table), std::begin(program_scenes));
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        std::copy(std::begin(program_scenes), std::end(program_scenes), std::begin(scene_table));
        build_picture_observer = nullptr;
        text_observer = nullptr;
        sound_observer = nullptr;
        headless_set_pass_hook(nullptr);
        for (void (*clear)() : clears())
            clear();
    }

    // Filled once, before any test runs, so each test ends with the table exactly as the program
    // began, whatever earlier tests left in it.
    SceneFunction program_scenes[SCENE_COUNT] = {};
};

// Installed before main runs; gtest owns and deletes the listener.
const bool listener_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new HookClear);
    return true;
}();

} // namespace

bool test_hooks_clear_at_end(void (*clear)())
{
    clears().push_back(clear);
    return true;
}
