// WAV files written by the sound tests themselves, and a fresh sound system
// over a folder of them.
#pragma once

#include "host/host.h"
#include "host/host_headless.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void put_u16(Bytes* out, uint32_t value)
{
    out->push_back(uint8_t(value));
    out->push_back(uint8_t(value >> 8));
}

inline void put_u32(Bytes* out, uint32_t value)
{
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// One chunk; `declared` overrides the size written in its header.
inline Bytes wav_chunk(const char* id, const Bytes& content, int64_t declared = -1)
{
    Bytes out(id, id + 4);
    put_u32(&out, uint32_t(declared >= 0 ? declared : int64_t(content.size())));
    out.insert(out.end(), content.begin(), content.end());
    if (content.size() & 1)
        out.push_back(0);
    return out;
}

// The 16-byte format chunk most files carry.
inline Bytes wav_format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes content;
    put_u16(&content, tag);
    put_u16(&content, channels);
    put_u32(&content, rate);
    put_u32(&content, rate * channels * bits / 8);
    put_u16(&content, uint16_t(channels * bits / 8));
    put_u16(&content, bits);
    return wav_chunk("fmt ", content);
}

// A RIFF "WAVE" file of the given chunks; `declared` overrides the RIFF size.
inline Bytes wav_file(const std::vector<Bytes>& chunks, int64_t declared = -1)
{
    Bytes content = {'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks)
        content.insert(content.end(), chunk.begin(), chunk.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    put_u32(&out, uint32_t(declared >= 0 ? declared : int64_t(content.size())));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

// An ordinary 8-bit mono file of these samples.
inline Bytes wav_pcm8(const Bytes& samples, uint32_t rate = 11025)
{
    return wav_file({wav_format(1, 1, rate, 8), wav_chunk("data", samples)});
}

// `count` samples of a sine of `period` samples and amplitude `amplitude`
// around the silent 128, off zero by half a sample so no sample is silent.
inline Bytes sine_samples(int count, int period, int amplitude)
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        out.push_back(uint8_t(128 + std::lround(amplitude * std::sin(2 * M_PI * (i + 0.5) / period))));
    return out;
}

// The test's own folder, made the data folder.
inline std::string sound_fixture_folder()
{
    const std::string folder = test_own_folder();
    host_set_data_folder(folder.c_str());
    return folder;
}

inline void write_fixture(const std::string& folder, const std::string& name, const Bytes& bytes)
{
    FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    ASSERT_NE(file, nullptr) << name;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The output the mixer gives for the next `frames` samples at the headless rate.
inline std::vector<int16_t> render(int frames, int rate = 22050)
{
    std::vector<int16_t> out(size_t(frames), 0);
    mixer_render(out.data(), frames, rate);
    return out;
}

// The sound system as start-up leaves it, over a fresh fixture folder.
class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        headless_reset(1000);
        folder = sound_fixture_folder();
        ASSERT_EQ(sound_init(), 1);
    }
    void TearDown() override
    {
        sound_delete_all();
        sound_shutdown();
    }
    int32_t load(const std::string& name, const Bytes& bytes)
    {
        write_fixture(folder, name, bytes);
        return sound_load_wav(name.c_str(), SOUND_CTRL_ALL);
    }
    std::string folder;
};
