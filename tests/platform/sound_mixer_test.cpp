// The mixer's output: the level a volume gives and the pitch a rate gives.
#include "sound_fixtures.h"

#include <algorithm>
#include <cmath>

namespace {

const int output_rate = 22050;
const int tone_period = 25;   // samples: 441 Hz at 11025 Hz

double rms(const std::vector<int16_t>& out)
{
    double sum = 0;
    for (int16_t s : out)
        sum += double(s) * s;
    return std::sqrt(sum / double(out.size()));
}

// Sign changes in one second of output: twice the tone's frequency.
int zero_crossings(const std::vector<int16_t>& out)
{
    int count = 0;
    for (size_t i = 1; i < out.size(); ++i)
        if ((out[i - 1] < 0) != (out[i] < 0))
            ++count;
    return count;
}

class SoundMixer : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        tone = load("tone.wav", wav_pcm8(sine_samples(tone_period * 40, tone_period, 100)));
        ASSERT_EQ(tone, 0);
    }
    // One second of the tone looping at this volume and rate.
    std::vector<int16_t> second(int32_t volume, int32_t rate)
    {
        EXPECT_EQ(sound_set_volume(tone, volume), 1);
        EXPECT_EQ(sound_set_frequency(tone, rate), 1);
        sound_play(tone, SOUND_PLAY_LOOPING);
        std::vector<int16_t> out = render(output_rate);
        sound_stop(tone);
        return out;
    }
    int32_t tone = -1;
};

TEST_F(SoundMixer, HalfVolumeIsFifteenDecibelsDown)
{
    const double at_full = rms(second(100, 11025));
    // A sine of amplitude 100 of the 8-bit range, at full scale.
    EXPECT_NEAR(at_full, 100 * 256 / std::sqrt(2.0), 100 * 256 * 0.01);
    const double at_half = rms(second(50, 11025));
    EXPECT_NEAR(20 * std::log10(at_half / at_full), -15.0, 0.5);
    const double at_zero = rms(second(0, 11025));
    EXPECT_NEAR(20 * std::log10(at_zero / at_full), -30.0, 0.5);
}

TEST_F(SoundMixer, TheRateSetsThePitch)
{
    const struct {
        int32_t rate;
        int hertz;
    } cases[] = {{11025, 441}, {22050, 882}, {5000, 200}};
    for (const auto& c : cases)
        EXPECT_NEAR(zero_crossings(second(100, c.rate)), 2 * c.hertz, 2) << c.rate;
}

TEST_F(SoundMixer, VoicesAddUpAndClipInsteadOfWrapping)
{
    // At -15 dB two copies in step stay inside the output's range.
    sound_set_volume(tone, 50);
    const int32_t copy = sound_replicate(tone);
    sound_play(tone, SOUND_PLAY_LOOPING);
    const double one = rms(render(output_rate));
    sound_play(copy, SOUND_PLAY_LOOPING);
    sound_play(tone, SOUND_PLAY_LOOPING);
    EXPECT_NEAR(rms(render(output_rate)) / one, 2.0, 0.01);

    // At full volume they reach past it and are held at its ends.
    sound_set_volume(tone, 100);
    sound_set_volume(copy, 100);
    sound_play(copy, SOUND_PLAY_LOOPING);
    sound_play(tone, SOUND_PLAY_LOOPING);
    int16_t lowest = 0, highest = 0;
    for (int16_t s : render(tone_period * 2)) {
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(lowest, -32768);
}

} // namespace
