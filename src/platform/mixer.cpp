/*
 * Keeps a fixed table of voices that the game claims, plays, retunes and frees, while
 * mixer_render, called from the host's output, sums every playing voice into signed 16-bit
 * samples. Sample blocks carry a user count, so a duplicate shares its source's bytes and the last
 * release frees them. Each voice steps through its samples in 32.32 fixed point, so any voice rate
 * plays at any output rate.
 */
#include "platform/mixer.h"

#include "host/host.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static const int32_t full_gain = 65536;
// mixer_render sums at most this many samples at a time into its static buffer, so output of any
// length needs no allocation.
static const int mix_chunk = 512;

// The audio thread reads these while it renders; the game changes them only
// under the host's audio lock.
static MixerVoice voices[MIXER_VOICE_COUNT];

// A voice is free while its samples pointer is null; answers null when every voice is taken.
static MixerVoice* free_voice()
{
    for (MixerVoice& voice : voices)
        if (!voice.samples)
            return &voice;
    return nullptr;
}

MixerVoice* mixer_voice_create(uint8_t* bytes, int32_t size, int32_t rate)
{
    MixerVoice* voice = free_voice();
    // With no free voice or no bytes, nothing is allocated, yet the bytes are still freed, since
    // the caller has handed them over.
    MixerSamples* samples = voice && bytes && size > 0
        ? static_cast<MixerSamples*>(std::malloc(sizeof(MixerSamples))) : nullptr;
    if (!samples) {
        std::free(bytes);
        return nullptr;
    }
    *samples = MixerSamples{bytes, size, 1};
    host_audio_lock();
    *voice = MixerVoice{samples, 0, rate, full_gain, 0, 0};
    host_audio_unlock();
    return voice;
}

MixerVoice* mixer_voice_duplicate(const MixerVoice* source)
{
    if (!source || !source->samples)
        return nullptr;
    MixerVoice* voice = free_voice();
    if (!voice)
        return nullptr;
    host_audio_lock();
    ++source->samples->users;
    *voice = MixerVoice{source->samples, 0, source->rate, source->gain, 0, 0};
    host_audio_unlock();
    return voice;
}

void mixer_voice_release(MixerVoice* voice)
{
    if (!voice || !voice->samples)
        return;
    host_audio_lock();
    MixerSamples* samples = voice->samples;
    *voice = MixerVoice{};
    // The voice is emptied before the count drops, so the last voice out frees the shared bytes
    // and none is left pointing at them.
    if (--samples->users == 0) {
        std::free(samples->bytes);
        std::free(samples);
    }
    host_audio_unlock();
}

void mixer_voice_play(MixerVoice* voice, bool looping)
{
    host_audio_lock();
    voice->position = 0;
    voice->playing = 1;
    voice->looping = looping ? 1 : 0;
    host_audio_unlock();
}

void mixer_voice_stop(MixerVoice* voice)
{
    host_audio_lock();
    voice->position = 0;
    voice->playing = 0;
    voice->looping = 0;
    host_audio_unlock();
}

void mixer_voice_set_volume(MixerVoice* voice, int32_t hundredths)
{
    if (hundredths > 0)
        hundredths = 0;
    // Amplitude is 10^(dB/20): -600 hundredths is -6 dB, 10^-0.3 ≈ 0.501, gain 32846;
    // MIXER_VOLUME_MIN and below give 0.
    const int32_t gain = hundredths <= MIXER_VOLUME_MIN
        ? 0 : int32_t(std::lround(full_gain * std::pow(10.0, hundredths / 2000.0)));
    host_audio_lock();
    voice->gain = gain;
    host_audio_unlock();
}

void mixer_voice_set_rate(MixerVoice* voice, int32_t rate)
{
    if (rate < MIXER_RATE_MIN)
        rate = MIXER_RATE_MIN;
    if (rate > MIXER_RATE_MAX)
        rate = MIXER_RATE_MAX;
    host_audio_lock();
    voice->rate = rate;
    host_audio_unlock();
}

int mixer_voice_status(const MixerVoice* voice)
{
    host_audio_lock();
    const int status = voice->playing ? MIXER_PLAYING | (voice->looping ? MIXER_LOOPING : 0) : 0;
    host_audio_unlock();
    return status;
}

// Adds `frames` output samples of one voice to `mix`. The voice stops right
// after its last sample, so a sound of N samples at rate R plays for exactly
// N / R seconds of output.
static void voice_mix(MixerVoice* voice, int32_t* mix, int frames, int out_rate)
{
    const uint8_t* bytes = voice->samples->bytes;
    const uint64_t end = uint64_t(voice->samples->size) << 32;
    // A voice at 11025 Hz played out at 44100 Hz gives step 2^30, a quarter sample per output
    // frame.
    const uint64_t step = (uint64_t(voice->rate) << 32) / uint64_t(out_rate);
    const int64_t gain = voice->gain;
    for (int i = 0; i < frames; ++i) {
        // Unsigned 8-bit is centred on 128 and widened: byte 255 gives 32512, byte 0 gives -32768.
        const int64_t sample = (int64_t(bytes[voice->position >> 32]) - 128) * 256;
        mix[i] += int32_t(sample * gain / full_gain);
        voice->position += step;
        if (voice->position >= end) {
            if (!voice->looping) {
                voice->playing = 0;
                voice->position = 0;
                return;
            }
            // Looping keeps the fractional overshoot, so the pitch stays even across the wrap.
            voice->position %= end;
        }
    }
}

void mixer_render(int16_t* out, int frames, int rate)
{
    static int32_t mix[mix_chunk];
    for (int done = 0; done < frames;) {
        const int count = frames - done < mix_chunk ? frames - done : mix_chunk;
        std::memset(mix, 0, sizeof(int32_t) * size_t(count));
        // A rate of 0 or less leaves the chunk silent and keeps voice_mix from dividing by it.
        if (rate > 0)
            for (MixerVoice& voice : voices)
                if (voice.playing)
                    voice_mix(&voice, mix, count, rate);
        for (int i = 0; i < count; ++i)
            out[done + i] = int16_t(mix[i] > 32767 ? 32767 : mix[i] < -32768 ? -32768 : mix[i]);
        done += count;
    }
}
