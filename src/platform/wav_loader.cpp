#include "platform/wav_loader.h"

#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static const uint16_t pcm_tag = 1;
static const size_t format_bytes = 18;   // tag, channels, rate, bytes per second, alignment, bits, extra size

// A chunk of the file: its identifier and where its content lies. A size that
// reaches past its parent (or the file) is cut to the parent's end.
struct WavChunk {
    char id[4];
    long start;
    long size;
};

static uint32_t read_u32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads up to `count` bytes at `offset`; answers how many there were.
static size_t read_at(FILE* file, long offset, void* out, size_t count)
{
    if (std::fseek(file, offset, SEEK_SET) != 0)
        return 0;
    return std::fread(out, 1, count, file);
}

// The chunk whose header starts at `at`, inside a parent ending at `end`.
static bool chunk_at(FILE* file, long at, long end, WavChunk* chunk)
{
    uint8_t header[8];
    if (at < 0 || end - at < 8 || read_at(file, at, header, 8) != 8)
        return false;
    std::memcpy(chunk->id, header, 4);
    chunk->start = at + 8;
    const long room = end - chunk->start;
    const uint32_t size = read_u32(header + 4);
    chunk->size = long(size) < room ? long(size) : room;
    return true;
}

// Where the chunk after `chunk` starts: chunks are padded to an even size.
static long chunk_next(const WavChunk& chunk)
{
    return chunk.start + chunk.size + (chunk.size & 1);
}

// Searches the chunks from `at` to `end` for one named `id`.
static bool chunk_find(FILE* file, long at, long end, const char* id, WavChunk* chunk)
{
    while (chunk_at(file, at, end, chunk)) {
        if (std::memcmp(chunk->id, id, 4) == 0)
            return true;
        at = chunk_next(*chunk);
    }
    return false;
}

// The RIFF chunk of form "WAVE", searched from the start of the file.
static bool find_wave(FILE* file, long file_end, WavChunk* riff)
{
    long at = 0;
    while (chunk_find(file, at, file_end, "RIFF", riff)) {
        char form[4];
        if (riff->size >= 4 && read_at(file, riff->start, form, 4) == 4 && std::memcmp(form, "WAVE", 4) == 0)
            return true;
        at = chunk_next(*riff);
    }
    return false;
}

static int wav_read(FILE* file, WavSound* out)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long file_end = std::ftell(file);
    WavChunk riff, format, data;
    if (file_end < 0 || !find_wave(file, file_end, &riff))
        return 0;
    const long riff_end = riff.start + riff.size;
    if (!chunk_at(file, riff.start + 4, riff_end, &format))
        return 0;
    // The format is read from the file as it lies, not bounded by the chunk:
    // the usual 16-byte PCM chunk reads two bytes of what follows as the extra size.
    uint8_t fields[format_bytes];
    if (read_at(file, format.start, fields, format_bytes) != format_bytes)
        return 0;
    if ((fields[0] | fields[1] << 8) != pcm_tag)
        return 0;
    if (!chunk_find(file, chunk_next(format), riff_end, "data", &data) || data.size <= 0 || data.size > INT32_MAX)
        return 0;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size_t(data.size)));
    if (!bytes)
        return 0;
    const size_t got = read_at(file, data.start, bytes, size_t(data.size));
    if (got == 0) {
        std::free(bytes);
        return 0;
    }
    out->file_rate = int32_t(read_u32(fields + 4));
    out->data_size = int32_t(got);
    out->data = bytes;
    return 1;
}

int wav_load(const char* name, WavSound* out)
{
    *out = WavSound{};
    FILE* file = host_open_file(name, "rb");
    if (!file)
        return 0;
    const int ok = wav_read(file, out);
    std::fclose(file);
    return ok;
}
