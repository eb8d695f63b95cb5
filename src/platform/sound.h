// Sound slots: every sound of the game, music included, is a WAV file loaded
// into one of 256 slots, played once or looping at its own volume and rate.
// Other code keeps only slot ids; -1 means no sound.
#pragma once

#include <cstdint>

struct MixerVoice;

constexpr int SOUND_SLOT_COUNT = 256;
constexpr int MUSIC_SLOT_COUNT = 64;

// Buffer flags a load asks for; every buffer here has all three controls.
constexpr uint32_t SOUND_CTRL_FREQUENCY = 0x20;
constexpr uint32_t SOUND_CTRL_PAN = 0x40;
constexpr uint32_t SOUND_CTRL_VOLUME = 0x80;
constexpr uint32_t SOUND_CTRL_ALL = SOUND_CTRL_FREQUENCY | SOUND_CTRL_PAN | SOUND_CTRL_VOLUME;

// Play flag: loop until stopped.
constexpr int32_t SOUND_PLAY_LOOPING = 1;

// sound_status bits. (Bit 2, a lost buffer, never shows: nothing here loses its samples.)
constexpr int32_t SOUND_STATUS_PLAYING = 1;
constexpr int32_t SOUND_STATUS_LOOPING = 4;

struct SoundSlot {
    MixerVoice* buffer;   // the slot's sound, or null when empty
    int32_t in_use;       // 1 while the slot is taken
    int32_t file_rate;    // the rate the file states; kept, not used
    int32_t data_size;    // bytes of sound data
    int32_t id;           // the slot's own index
};

// The one format every buffer plays in, whatever its file says.
struct WaveFormat {
    uint16_t format_tag;
    uint16_t channels;
    uint32_t samples_per_sec;
    uint32_t avg_bytes_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t extra_size;
};
constexpr WaveFormat sound_wave_format = {1, 1, 11025, 11025, 1, 8, 0};

// A music slot; the game never plays through them.
struct MusicSlot {
    void* segment;
    void* segment_state;
    int32_t id;
    int32_t state;
};

extern SoundSlot sound_slots[SOUND_SLOT_COUNT];   // the table; slot i has id i
extern int sound_ready;                          // sound output runs; without it nothing loads
extern int32_t sound_first_init;                 // 1 until the first sound_init
extern MusicSlot music_slots[MUSIC_SLOT_COUNT];  // reset by music_init, never used
extern int32_t current_music;                    // -1; never read

int sound_init();
// Loads a WAV file into the first free slot; its id, or -1.
int32_t sound_load_wav(const char* name, uint32_t flags);
// A second slot playing the same sound with its own position, volume and rate; its id, or -1.
int32_t sound_replicate(int32_t id);
// Rewinds and plays; SOUND_PLAY_LOOPING loops.
int sound_play(int32_t id, int32_t flags);
// Volume 0 (-30 dB) to 100 (full); above 100 is refused and the slot keeps its volume.
int sound_set_volume(int32_t id, int32_t volume);
int sound_set_frequency(int32_t id, int32_t rate);
// SOUND_STATUS_ bits, or -1 for a slot without a buffer.
int32_t sound_status(int32_t id);
// Whether the slot's sound still plays. A slot without a buffer does not, so a
// wait for a sound that never loaded ends at once.
int sound_is_playing(int32_t id);
int sound_stop(int32_t id);
int sound_stop_all();
int sound_delete(int32_t id);
int sound_delete_all();
int sound_shutdown();
int music_init();

// Told of every load (its slot, -1 when it failed) and of every play and stop
// of a slot holding a sound, with the file the slot was loaded from (the
// headless runner writes them down); null: nobody.
using SoundObserver = void (*)(const char* op, int32_t slot, const char* file);
extern SoundObserver sound_observer;
