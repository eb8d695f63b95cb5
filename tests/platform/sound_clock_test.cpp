// Under the headless host a sound plays for its length in virtual time.
#include "sound_fixtures.h"

namespace {

TEST_F(SoundTest, AOneShotPlaysForItsLengthOfVirtualTime)
{
    // At 11025 one-byte samples per second, the lengths are 1000, 400, 10 and 1 ms; 100 bytes is
    // about 9.07 ms, rounded up to 10.
    for (int bytes : {11025, 4410, 100, 1}) {
        const int32_t id = load("shot.wav", wav_pcm8(Bytes(size_t(bytes), 200)));
        ASSERT_GE(id, 0);
        const uint32_t start = headless_now();
        sound_play(id, 0);
        // The length in whole milliseconds, rounded up.
        const uint32_t length = uint32_t((int64_t(bytes) * 1000 + 11024) / 11025);
        // One millisecond before the end the sound must still be playing, and at the end it must
        // have stopped.
        host_wait_until(start + length - 1);
        EXPECT_EQ(sound_is_playing(id), 1) << bytes;
        host_wait_until(start + length);
        EXPECT_EQ(sound_is_playing(id), 0) << bytes;
        EXPECT_EQ(sound_status(id), 0) << bytes;
        sound_delete(id);
    }
}

TEST_F(SoundTest, TheRateSetsTheLengthInVirtualTime)
{
    const int32_t id = load("shot.wav", wav_pcm8(Bytes(11025, 200)));
    // Doubling the rate halves the length, so 11025 bytes last 500 ms instead of 1000.
    sound_set_frequency(id, 22050);
    const uint32_t start = headless_now();
    sound_play(id, 0);
    host_wait_until(start + 499);
    EXPECT_EQ(sound_is_playing(id), 1);
    host_wait_until(start + 500);
    EXPECT_EQ(sound_is_playing(id), 0);
}

TEST_F(SoundTest, ALoopGoesOnAsVirtualTimePasses)
{
    const int32_t id = load("loop.wav", wav_pcm8(Bytes(100, 200)));
    sound_play(id, SOUND_PLAY_LOOPING);
    // A minute is thousands of passes over the 100-byte loop, yet it keeps both flags.
    host_wait_until(host_ticks() + 60000);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
}

} // namespace
