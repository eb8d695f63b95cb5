/*
 * Maps the game's slot ids onto mixer voices: a load decodes a WAV into a new voice in the first
 * free slot, a replicate gives a second slot a voice over the same samples, and play, stop, volume
 * and rate calls go through to the voice. Calls on an id without a buffer change nothing. The
 * observer hears each load, play and stop with the file name kept beside the table.
 */
#include "platform/sound.h"

#include "host/host.h"
#include "platform/mixer.h"
#include "platform/wav_loader.h"

#include <string>

// sound_status passes the mixer's bits through unchanged, which holds only while both sets of
// values match.
static_assert(SOUND_STATUS_PLAYING == MIXER_PLAYING && SOUND_STATUS_LOOPING == MIXER_LOOPING,
              "sound_status answers the mixer's bits as they are");

SoundSlot sound_slots[SOUND_SLOT_COUNT];
int sound_ready;
int32_t sound_first_init = 1;
MusicSlot music_slots[MUSIC_SLOT_COUNT];
int32_t current_music = -1;
SoundObserver sound_observer;

// The file each slot's sound came from, for the observer.
static std::string slot_files[SOUND_SLOT_COUNT];

// The slot behind an id, or null for -1, an id outside the table or a slot without a buffer.
static SoundSlot* loaded_slot(int32_t id)
{
    if (id < 0 || id >= SOUND_SLOT_COUNT || !sound_slots[id].buffer)
        return nullptr;
    return &sound_slots[id];
}

static int32_t first_free_slot()
{
    for (int32_t i = 0; i < SOUND_SLOT_COUNT; ++i)
        if (!sound_slots[i].in_use)
            return i;
    return -1;
}

static void clear_slot(int32_t id)
{
    sound_slots[id] = SoundSlot{nullptr, 0, 0, 0, id};
    slot_files[id].clear();
}

// Frees every slot's sound and empties the table.
static void release_all_slots()
{
    for (int32_t i = 0; i < SOUND_SLOT_COUNT; ++i) {
        mixer_voice_release(sound_slots[i].buffer);
        clear_slot(i);
    }
}

static void tell(const char* op, int32_t id)
{
    if (sound_observer)
        sound_observer(op, id, slot_files[id].c_str());
}

int sound_init()
{
    // Only the first call clears the table and starts the output with mixer_render; sound_ready
    // keeps that result for later calls.
    if (sound_first_init) {
        sound_first_init = 0;
        for (int32_t i = 0; i < SOUND_SLOT_COUNT; ++i)
            clear_slot(i);
        sound_ready = host_audio_start(mixer_render);
    }
    // Every call, the first included, frees each loaded sound and empties the table.
    release_all_slots();
    return sound_ready;
}

// The flags go unused, and every voice plays at sound_wave_format's 11025 Hz whatever rate the
// file states.
int32_t sound_load_wav(const char* name, uint32_t)
{
    const int32_t id = first_free_slot();
    WavSound wav;
    MixerVoice* voice = nullptr;
    // wav_load runs only when a slot is free and the output runs; mixer_voice_create frees the
    // data if it fails.
    if (id >= 0 && sound_ready && wav_load(name, &wav))
        voice = mixer_voice_create(wav.data, wav.data_size, int32_t(sound_wave_format.samples_per_sec));
    if (!voice) {
        // A failed load is reported with slot -1 and the name asked for.
        if (sound_observer)
            sound_observer("load", -1, name ? name : "");
        return -1;
    }
    SoundSlot& slot = sound_slots[id];
    slot.buffer = voice;
    slot.in_use = 1;
    slot.file_rate = wav.file_rate;
    slot.data_size = wav.data_size;
    slot_files[id] = name;
    tell("load", id);
    return id;
}

int32_t sound_replicate(int32_t id)
{
    // Any id outside the table counts as no sound, not just -1.
    if (id < 0 || id >= SOUND_SLOT_COUNT)
        return -1;
    const int32_t copy = first_free_slot();
    if (copy < 0)
        return -1;
    // mixer_voice_duplicate answers null for a slot without a buffer, so replicating an empty slot
    // fails here.
    MixerVoice* voice = mixer_voice_duplicate(sound_slots[id].buffer);
    if (!voice)
        return -1;
    // The copy takes the source's in_use, file_rate and data_size, then its own voice and id; no
    // load is reported for it.
    sound_slots[copy] = sound_slots[id];
    sound_slots[copy].buffer = voice;
    sound_slots[copy].id = copy;
    slot_files[copy] = slot_files[id];
    return copy;
}

int sound_play(int32_t id, int32_t flags)
{
    if (SoundSlot* slot = loaded_slot(id)) {
        mixer_voice_play(slot->buffer, (flags & SOUND_PLAY_LOOPING) != 0);
        tell("play", id);
    }
    // Answers 1 even when the slot has no sound.
    return 1;
}

int sound_set_volume(int32_t id, int32_t volume)
{
    SoundSlot* slot = loaded_slot(id);
    // In 64 bits: a fade may take the volume far below 0.
    const int64_t hundredths = 30 * int64_t(volume) - 3000;
    if (!slot || hundredths > 0)
        return 0;
    mixer_voice_set_volume(slot->buffer, hundredths < MIXER_VOLUME_MIN ? MIXER_VOLUME_MIN : int32_t(hundredths));
    return 1;
}

int sound_set_frequency(int32_t id, int32_t rate)
{
    SoundSlot* slot = loaded_slot(id);
    // A rate outside the mixer's range is refused, not clamped.
    if (!slot || rate < MIXER_RATE_MIN || rate > MIXER_RATE_MAX)
        return 0;
    mixer_voice_set_rate(slot->buffer, rate);
    return 1;
}

int32_t sound_status(int32_t id)
{
    SoundSlot* slot = loaded_slot(id);
    return slot ? mixer_voice_status(slot->buffer) : -1;
}

int sound_is_playing(int32_t id)
{
    SoundSlot* slot = loaded_slot(id);
    return slot && (mixer_voice_status(slot->buffer) & SOUND_STATUS_PLAYING) ? 1 : 0;
}

int sound_stop(int32_t id)
{
    if (SoundSlot* slot = loaded_slot(id)) {
        mixer_voice_stop(slot->buffer);
        tell("stop", id);
    }
    return 1;
}

int sound_stop_all()
{
    for (int32_t i = 0; i < SOUND_SLOT_COUNT; ++i)
        sound_stop(i);
    return 1;
}

int sound_delete(int32_t id)
{
    // Unlike clear_slot, this leaves file_rate, data_size and id as they were; clearing in_use
    // frees the slot for the next load.
    if (SoundSlot* slot = loaded_slot(id)) {
        mixer_voice_release(slot->buffer);
        slot->buffer = nullptr;
        slot->in_use = 0;
        slot_files[id].clear();
    }
    return 1;
}

int sound_delete_all()
{
    for (int32_t i = 0; i < SOUND_SLOT_COUNT; ++i)
        sound_delete(i);
    return 1;
}

int sound_shutdown()
{
    // Sounds stop, and are reported stopped, before their voices are released and the output ends.
    sound_stop_all();
    release_all_slots();
    host_audio_stop();
    sound_ready = 0;
    // The output is gone: a later sound_init starts it again.
    sound_first_init = 1;
    return 1;
}

int music_init()
{
    for (int32_t i = 0; i < MUSIC_SLOT_COUNT; ++i)
        music_slots[i] = MusicSlot{nullptr, nullptr, i, 0};
    current_music = -1;
    return 1;
}
