// Reading RIFF "WAVE" files: the format chunk's tag and rate, and the bytes
// of the "data" chunk as they stand.
#pragma once

#include <cstdint>

// What a load gives: the sound's bytes, and the rate the file states.
struct WavSound {
    int32_t file_rate;    // samples per second the file claims
    int32_t data_size;    // bytes in `data`
    uint8_t* data;        // malloc'd; the caller frees it
};

// Loads a file of the data folder. The first chunk inside the RIFF chunk is
// taken as the format chunk whatever its name, and its tag must be PCM (1);
// chunks longer than the file are cut to what is there. 1 on success; 0 on a
// missing or bad file, and then `out` holds nothing to free.
int wav_load(const char* name, WavSound* out);
