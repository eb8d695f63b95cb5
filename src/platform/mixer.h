// The software mixer behind the sound slots: voices of 8-bit unsigned mono
// samples, each with its own position, rate, volume and looping, summed into
// the host's signed 16-bit output. A voice and its duplicates share one block
// of samples.
#pragma once

#include <cstdint>

constexpr int MIXER_VOICE_COUNT = 256;          // one per sound slot is all the game can hold
constexpr int32_t MIXER_VOLUME_MIN = -10000;    // hundredths of a decibel: silence
constexpr int32_t MIXER_RATE_MIN = 100;         // samples per second a voice accepts
constexpr int32_t MIXER_RATE_MAX = 200000;

// Status bits, as the game tests them.
constexpr int MIXER_PLAYING = 1;
constexpr int MIXER_LOOPING = 4;

// A block of samples shared by a voice and its duplicates; freed with the last of them.
struct MixerSamples {
    uint8_t* bytes;
    int32_t size;
    int32_t users;
};

struct MixerVoice {
    MixerSamples* samples;   // null while the voice is free
    uint64_t position;       // samples played, 32.32 fixed point
    int32_t rate;            // samples per second
    int32_t gain;            // amplitude for the volume, 65536 = 1.0
    uint8_t playing;
    uint8_t looping;
};

// A stopped voice at full volume over `bytes` (malloc'd, `size` > 0), which
// the mixer takes over in every case. Null when no voice is free.
MixerVoice* mixer_voice_create(uint8_t* bytes, int32_t size, int32_t rate);
// A stopped voice sharing `source`'s samples, with `source`'s rate and volume.
MixerVoice* mixer_voice_duplicate(const MixerVoice* source);
// Stops the voice and frees it; its samples go with the last voice using them.
void mixer_voice_release(MixerVoice* voice);

// Rewinds to the first sample and plays, once or looping.
void mixer_voice_play(MixerVoice* voice, bool looping);
// Stops and rewinds to the first sample.
void mixer_voice_stop(MixerVoice* voice);
// `hundredths` of a decibel, 0 or less; below MIXER_VOLUME_MIN is silence.
void mixer_voice_set_volume(MixerVoice* voice, int32_t hundredths);
void mixer_voice_set_rate(MixerVoice* voice, int32_t rate);
// MIXER_PLAYING, with MIXER_LOOPING while it loops; 0 when stopped.
int mixer_voice_status(const MixerVoice* voice);

// Mixes every playing voice into `frames` samples at `rate` Hz; the host's
// output calls it (from its audio thread under SDL).
void mixer_render(int16_t* out, int frames, int rate);
