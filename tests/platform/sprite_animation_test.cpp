// Sprite records and their animation: rows, cycles, play-once, the shared timer.
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An ASSERT inside a void helper ends only the helper. A failed create therefore lets the calling
// test go on with the Sprite.
void make(Sprite* sprite, uint32_t attributes, int frames = 8)
{
    ASSERT_EQ(sprite_create(sprite, 0, 0, 4, 4, frames, attributes, SURFACE_SYSTEM_MEMORY, 0, 16), 1);
}

// Records current_frame after each sprite_animate call, one entry per call.
std::vector<int> frames_shown(Sprite* sprite, int calls)
{
    std::vector<int> shown;
    for (int i = 0; i < calls; ++i) {
        sprite_animate(sprite);
        shown.push_back(sprite->current_frame);
    }
    return shown;
}

TEST(SpriteAnimation, ARowShowsElementZeroOnlyAfterItWraps)
{
    // Speeds 0 and 1 both step on every call. Selecting a row sets its position to 0 but leaves
    // the frame shown, and each call advances before showing. The calls thus show row[1], row[2],
    // row[3], row[4], then wrap to row[0], row[1], row[2].
    for (int ticks : {0, 1}) {
        Sprite sprite{};
        make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
        const int row[] = {4, 4, 5, 5, 6};
        ASSERT_EQ(sprite_load_animation(&sprite, 2, 5, row), 1);
        sprite_set_animation(&sprite, 2);
        sprite_set_anim_speed(&sprite, ticks);
        EXPECT_EQ(sprite.current_frame, 0) << "selecting a row leaves the frame";
        EXPECT_EQ(frames_shown(&sprite, 7), (std::vector<int>{4, 5, 5, 6, 4, 4, 5})) << ticks;
        sprite_destroy(&sprite);
    }
}

TEST(SpriteAnimation, APlayOnceRowHoldsItsLastFrame)
{
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_PLAY_ONCE | SPRITE_VISIBLE);
    const int row[] = {1, 2, 3};
    sprite_load_animation(&sprite, 0, 3, row);
    sprite_set_anim_speed(&sprite, 1);
    // In a play-once row the first steps show 2 and then 3. Further calls hold frame 3 at position
    // 2 and set sequence_done.
    sprite_animate(&sprite);
    EXPECT_EQ(sprite.current_frame, 2);
    sprite_animate(&sprite);
    EXPECT_EQ(sprite.current_frame, 3);
    EXPECT_EQ(sprite.sequence_done, 0);
    for (int i = 0; i < 5; ++i) {
        sprite_animate(&sprite);
        EXPECT_EQ(sprite.current_frame, 3);
        EXPECT_EQ(sprite.sequence_done, 1);
        EXPECT_EQ(sprite.position, 2);
    }
    // Selecting a row does not clear the latch.
    sprite_set_animation(&sprite, 0);
    EXPECT_EQ(sprite.sequence_done, 1);
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, ACycleOfTwoFramesAtFourTicksChangesEveryFourthCall)
{
    Sprite sprite{};
    make(&sprite, SPRITE_CYCLE | SPRITE_VISIBLE, 2);
    sprite_set_anim_speed(&sprite, 4);
    // The tick count reaches speed 4 on calls 4, 8 and 12, and the frame steps only then. With 2
    // frames, the cycle runs 0 to 1, 1 to 0, then 0 to 1 again.
    EXPECT_EQ(frames_shown(&sprite, 12), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1}));
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, StaticWinsOverCycleAndCycleOverSequence)
{
    Sprite sprite{};
    make(&sprite, SPRITE_STATIC | SPRITE_CYCLE | SPRITE_SEQUENCE, 3);
    sprite.current_frame = 2;
    // The static kind resets the frame to 0, even from 2.
    sprite_animate(&sprite);
    EXPECT_EQ(sprite.current_frame, 0);

    sprite.attributes = SPRITE_CYCLE | SPRITE_SEQUENCE;
    const int row[] = {2, 2};
    sprite_load_animation(&sprite, 0, 2, row);
    // With cycle and sequence both set, the cycle wins: frames 1, 2, 0 over 3 frames, ignoring the
    // row {2, 2}.
    EXPECT_EQ(frames_shown(&sprite, 3), (std::vector<int>{1, 2, 0}));

    sprite.attributes = SPRITE_VISIBLE;   // no animation kind: the frame never changes
    EXPECT_EQ(frames_shown(&sprite, 3), (std::vector<int>{0, 0, 0}));
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, SelectingTheSameRowStillRestartsIt)
{
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int row[] = {1, 2, 3, 4};
    sprite_load_animation(&sprite, 0, 4, row);
    sprite_set_anim_speed(&sprite, 3);
    // At speed 3, seven calls step on calls 3 and 6 and count one tick on call 7. That leaves
    // position 2 showing row[2] = 3.
    frames_shown(&sprite, 7);   // two steps, one tick counted
    EXPECT_EQ(sprite.position, 2);
    EXPECT_EQ(sprite.tick, 1);
    // Selecting the row again resets the position only. The frame and the tick count stay as they
    // were.
    sprite_set_animation(&sprite, 0);
    EXPECT_EQ(sprite.position, 0);
    EXPECT_EQ(sprite.current_frame, 3);
    EXPECT_EQ(sprite.tick, 1);
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, AOneElementRowShowsItsFrameFromTheFirstStep)
{
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int row[] = {6};
    sprite_load_animation(&sprite, 4, 1, row);
    sprite_set_animation(&sprite, 4);
    // A one-element row wraps back to position 0 on every step, so it shows 6 from the first call.
    EXPECT_EQ(frames_shown(&sprite, 3), (std::vector<int>{6, 6, 6}));
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, RowsThatDoNotExistLeaveTheFrameAlone)
{
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    sprite.current_frame = 5;
    // Row 3 was never loaded, and the others fall outside the table. Animating still returns 1 and
    // the frame stays 5.
    for (int row : {3, -1, 20, 1000}) {
        sprite_set_animation(&sprite, row);
        EXPECT_EQ(sprite_animate(&sprite), 1);
        EXPECT_EQ(sprite.current_frame, 5) << row;
    }
    // An empty row holds the frame too.
    sprite_load_animation(&sprite, 3, 0, nullptr);
    sprite_set_animation(&sprite, 3);
    EXPECT_EQ(frames_shown(&sprite, 2), (std::vector<int>{5, 5}));

    const int row[] = {1};
    // Row index 20 is refused and index 4 is accepted elsewhere. A negative index, a negative
    // count and a null Sprite are refused too.
    EXPECT_EQ(sprite_load_animation(&sprite, 20, 1, row), 0);
    EXPECT_EQ(sprite_load_animation(&sprite, -1, 1, row), 0);
    EXPECT_EQ(sprite_load_animation(&sprite, 0, -1, row), 0);
    EXPECT_EQ(sprite_load_animation(nullptr, 0, 1, row), 0);
    sprite_destroy(&sprite);
}

// A row stored over the selected one, shorter than where the Sprite stands.
TEST(SpriteAnimation, AShorterRowStoredUnderwayStartsAgainAtItsEnd)
{
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int long_row[] = {1, 2, 3, 4, 5, 6};
    sprite_load_animation(&sprite, 0, 6, long_row);
    // Four steps leave the position at 4, past the end of the two-element row stored next. Both of
    // its elements are 7, so the check shows only that the frames now come from the new row.
    frames_shown(&sprite, 4);
    const int short_row[] = {7, 7};
    sprite_load_animation(&sprite, 0, 2, short_row);
    EXPECT_EQ(frames_shown(&sprite, 2), (std::vector<int>{7, 7}));
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, CreateKeepsTheGameWordsAndClearsTheRest)
{
    Sprite sprite{};
    // Fields are set before create to see which ones it keeps. Game words, depth_key and effect_on
    // survive. The animation state, velocity and spare words are cleared, and state becomes 1.
    sprite.game_ints[3] = 7;
    sprite.game_floats[1] = 0.5f;
    sprite.depth_key = 9.0f;
    sprite.effect_on = 1;
    sprite.sequence_done = 1;
    sprite.tick = 3;
    sprite.position = 2;
    sprite.vx = 4.0f;
    sprite.spare[2] = 8;
    ASSERT_EQ(sprite_create(&sprite, 10, 268, 56, 72, 38, SPRITE_SEQUENCE | SPRITE_VISIBLE | 0x40,
                            SURFACE_SYSTEM_MEMORY, 0, 16), 1);
    EXPECT_EQ(sprite.game_ints[3], 7);
    EXPECT_EQ(sprite.game_floats[1], 0.5f);
    EXPECT_EQ(sprite.depth_key, 9.0f);
    EXPECT_EQ(sprite.effect_on, 1);
    EXPECT_EQ(sprite.state, 1);
    EXPECT_EQ(sprite.sequence_done, 0);
    EXPECT_EQ(sprite.tick, 0);
    EXPECT_EQ(sprite.position, 0);
    EXPECT_EQ(sprite.vx, 0.0f);
    EXPECT_EQ(sprite.spare[2], 0);
    EXPECT_EQ(sprite.x, 10.0f);
    EXPECT_EQ(sprite.y, 268.0f);
    // The attributes are stored as given, including the unnamed 0x40 bit.
    EXPECT_EQ(sprite.attributes, SPRITE_SEQUENCE | SPRITE_VISIBLE | 0x40);
    // Every frame surface is made and blank (0 is the colour key).
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(sprite.frames[i] != nullptr, i < 38) << i;
        for (int p = 0; i < 38 && p < 56 * 72; ++p)
            ASSERT_EQ(sprite.frames[i]->pixels[p], 0);
    }
    // Destroy nulls every frame, clears effect_on and leaves no live blocks.
    sprite_destroy(&sprite);
    EXPECT_EQ(sprite.effect_on, 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(sprite.frames[i], nullptr);
    EXPECT_EQ(sprite_live_blocks(), 0);
}

TEST(SpriteAnimation, MoreThanSixtyFourFramesAreRefusedBeforeAnythingIsMade)
{
    Sprite sprite{};
    // 65 frames are refused before any surface exists, while 64 frames make 64 live blocks, one
    // per frame. A null Sprite is refused as well.
    EXPECT_EQ(sprite_create(&sprite, 0, 0, 4, 4, 65, SPRITE_STATIC, SURFACE_SYSTEM_MEMORY, 0, 16), 0);
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(sprite_create(&sprite, 0, 0, 4, 4, 64, SPRITE_STATIC, SURFACE_SYSTEM_MEMORY, 0, 16), 1);
    EXPECT_EQ(sprite_live_blocks(), 64);
    sprite_destroy(&sprite);
    EXPECT_EQ(sprite_create(nullptr, 0, 0, 4, 4, 1, SPRITE_STATIC, SURFACE_SYSTEM_MEMORY, 0, 16), 0);
}

TEST(SpriteAnimation, SettersWriteTheirFields)
{
    Sprite sprite{};
    EXPECT_EQ(sprite_set_position(&sprite, -3, 7), 1);
    EXPECT_EQ(sprite.x, -3.0f);
    EXPECT_EQ(sprite.y, 7.0f);
    EXPECT_EQ(sprite_set_velocity(&sprite, 2, 2), 1);
    EXPECT_EQ(sprite.vx, 2.0f);
    EXPECT_EQ(sprite_show(&sprite), 1);
    EXPECT_TRUE(sprite_visible(&sprite));
    EXPECT_EQ(sprite_hide(&sprite), 1);
    EXPECT_FALSE(sprite_visible(&sprite));
    // Each of these takes only the Sprite pointer and returns 0 when it is null.
    for (auto setter : {sprite_hide, sprite_show, sprite_destroy, sprite_animate})
        EXPECT_EQ(setter(nullptr), 0);
    EXPECT_EQ(sprite_set_position(nullptr, 1, 1), 0);
    EXPECT_EQ(sprite_set_animation(nullptr, 1), 0);
    EXPECT_EQ(sprite_set_anim_speed(nullptr, 1), 0);
}

// The virtual clock stands still until told to move.
void pass_ms(uint32_t ms)
{
    // Waits on the headless clock up to `ms` past its current time, which moves the virtual time
    // forward.
    host_wait_until(headless_now() + ms);
}

TEST(SpriteAnimation, TheTimedStepWaitsForItsPeriodOnTheSharedClock)
{
    // The clock starts at 1000. The tick is set to 5 to show that the timed step ignores it until
    // it steps.
    headless_reset(1000);
    Sprite sprite{};
    make(&sprite, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int row[] = {1, 2, 3};
    sprite_load_animation(&sprite, 0, 3, row);
    sprite.tick = 5;
    // The first call only starts the shared period, so nothing steps yet.
    sprite_animate_timed(&sprite, 70.0f);   // starts the period
    EXPECT_EQ(anim_timer_started, 1);
    EXPECT_EQ(sprite.current_frame, 0);
    pass_ms(69);
    sprite_animate_timed(&sprite, 70.0f);
    EXPECT_EQ(sprite.current_frame, 0);
    EXPECT_EQ(sprite.tick, 5) << "the timed step leaves the tick count alone until it steps";
    // At 70 ms the step happens: position 1 shows 2, the tick is zeroed and the shared timer is
    // cleared. At 69 ms nothing happened, so the period needs the full 70 ms.
    pass_ms(1);
    sprite_animate_timed(&sprite, 70.0f);
    EXPECT_EQ(sprite.current_frame, 2);
    EXPECT_EQ(sprite.tick, 0);
    EXPECT_EQ(anim_timer_started, 0);
    EXPECT_EQ(anim_timer_now, 0.0f);
    sprite_destroy(&sprite);
}

TEST(SpriteAnimation, TwoSpritesOnTheSharedTimerInterfere)
{
    headless_reset(1000);
    Sprite first{}, second{};
    make(&first, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    make(&second, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    const int row[] = {1, 2, 3, 4, 5, 6};
    sprite_load_animation(&first, 0, 6, row);
    sprite_load_animation(&second, 0, 6, row);

    // Both stepped once a frame of 30 ms with a period of 50 ms.
    std::vector<int> first_shown, second_shown;
    // At 60 ms the first Sprite's step clears the timer, and the second Sprite's call then starts
    // a new period. At 90 ms the first sees only 30 ms. At 120 ms it steps again, so the pattern
    // repeats every 60 ms.
    for (int frame = 0; frame < 8; ++frame) {
        sprite_animate_timed(&first, 50.0f);
        sprite_animate_timed(&second, 50.0f);
        first_shown.push_back(first.current_frame);
        second_shown.push_back(second.current_frame);
        pass_ms(30);
    }
    // Only the first steps: the second always finds a period just started.
    EXPECT_EQ(first_shown, (std::vector<int>{0, 0, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(second_shown, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    sprite_destroy(&first);
    sprite_destroy(&second);
}

TEST(SpriteAnimation, TimedCyclesCountCallsNotTime)
{
    headless_reset(1000);
    Sprite sprite{};
    make(&sprite, SPRITE_CYCLE | SPRITE_VISIBLE, 3);
    sprite_set_anim_speed(&sprite, 2);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // The clock never moves during this loop. At speed 2 the cycle still steps on calls 2 and
        // 4.
        sprite_animate_timed(&sprite, 1000.0f);
        shown.push_back(sprite.current_frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2}));
    sprite_destroy(&sprite);
}

} // namespace
