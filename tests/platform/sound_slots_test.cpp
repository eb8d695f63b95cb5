// Sound slots: which slot a load takes, what a bad file does, and how the
// slots play, stop, loop and share their sounds.
#include "sound_fixtures.h"

#include <string>

namespace {

// Two hundred distinct bytes from 28 to 227, so each rendered sample shows which byte the mixer
// read. At full volume they map to full(28) = -25600 up to full(227) = 25344, all inside int16.
const Bytes ramp = [] {
    Bytes out;
    for (int i = 0; i < 200; ++i)
        out.push_back(uint8_t(28 + i));
    return out;
}();

// The output the mixer gives for a sample byte at full volume.
int16_t full(uint8_t sample) { return int16_t((int(sample) - 128) * 256); }

// Output frames until the slot stops (at most `limit`).
int frames_until_stopped(int32_t id, int limit)
{
    // Renders one output frame per loop turn. A result equal to `limit` means the slot never
    // stopped, so callers pass a limit well above the frames they expect.
    int frames = 0;
    while (sound_is_playing(id) && frames < limit) {
        render(1);
        ++frames;
    }
    return frames;
}

// Loads fill slots 0, 1 and 2 in order. After slot 1 is deleted, the next load takes the gap at 1
// and the one after goes on to 3. The 22050 given to wav_pcm8 comes back as file_rate, and
// data_size counts the 200 ramp bytes.
TEST_F(SoundTest, LoadsTakeTheFirstFreeSlotAndReuseDeletedOnes)
{
    EXPECT_EQ(load("a.wav", wav_pcm8(ramp, 22050)), 0);
    EXPECT_EQ(load("b.wav", wav_pcm8(ramp)), 1);
    EXPECT_EQ(load("c.wav", wav_pcm8(ramp)), 2);
    EXPECT_EQ(sound_slots[0].in_use, 1);
    EXPECT_EQ(sound_slots[0].file_rate, 22050);
    EXPECT_EQ(sound_slots[0].data_size, 200);
    EXPECT_EQ(sound_slots[2].id, 2);

    // Deleting a slot both marks it free and drops its buffer. The later loads check that the slot
    // can then be taken again.
    EXPECT_EQ(sound_delete(1), 1);
    EXPECT_EQ(sound_slots[1].in_use, 0);
    EXPECT_EQ(sound_slots[1].buffer, nullptr);
    EXPECT_EQ(load("d.wav", wav_pcm8(ramp)), 1);
    EXPECT_EQ(load("e.wav", wav_pcm8(ramp)), 3);
}

TEST_F(SoundTest, The257thLoadFailsAndDeleteAllFreesEverySlot)
{
    // The file is written once and loaded by name SOUND_SLOT_COUNT times. The loads then fill
    // every slot, 0 up to the last.
    write_fixture(folder, "a.wav", wav_pcm8(ramp));
    for (int i = 0; i < SOUND_SLOT_COUNT; ++i)
        ASSERT_EQ(sound_load_wav("a.wav", SOUND_CTRL_ALL), i);
    // With the table full, a further load and a replicate both return -1, since each needs a free
    // slot.
    EXPECT_EQ(sound_load_wav("a.wav", SOUND_CTRL_ALL), -1);
    EXPECT_EQ(sound_replicate(0), -1);

    EXPECT_EQ(sound_delete_all(), 1);
    for (const SoundSlot& slot : sound_slots)
        EXPECT_EQ(slot.in_use, 0);
    EXPECT_EQ(sound_load_wav("a.wav", SOUND_CTRL_ALL), 0);
}

TEST_F(SoundTest, NothingLoadsWithoutTheSoundSystem)
{
    // Once the sound system is shut down, a load returns -1 and slot 0 stays free.
    sound_shutdown();
    EXPECT_EQ(load("a.wav", wav_pcm8(ramp)), -1);
    EXPECT_EQ(sound_slots[0].in_use, 0);
}

// Files that must give -1 and take no slot, whatever they hold.
TEST_F(SoundTest, BadFilesGiveMinusOneAndTakeNoSlot)
{
    // Byte 0 starts the "RIFF" tag and byte 8 starts the form type in the RIFF header. Changing
    // either byte breaks the file's identity while the rest stays valid.
    Bytes not_riff = wav_pcm8(ramp);
    not_riff[0] = 'X';
    Bytes not_wave = wav_pcm8(ramp);
    not_wave[8] = 'A';
    Bytes format_cut = wav_file({wav_format(1, 1, 11025, 8)});
    // The cut leaves the 12-byte RIFF header, the 8-byte chunk header and 10 bytes of a PCM format
    // body. That body is 16 bytes long in full.
    format_cut.resize(12 + 8 + 10);   // the file ends 10 bytes into the format
    Bytes long_format = wav_format(1, 1, 11025, 8);
    // Bytes 4 to 7 of a chunk hold its little-endian size. Setting three of them to 0xF0 makes the
    // size at least 0xF0F0F0, far beyond the file.
    long_format[4] = long_format[5] = long_format[6] = 0xF0;   // its size reaches past the file
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"not RIFF", not_riff},
        {"RIFF of another form", not_wave},
        {"first chunk not the format", wav_file({wav_chunk("LIST", {'I', 'N', 'F', 'O', 1, 0, 0, 0}),
                                                 wav_format(1, 1, 11025, 8), wav_chunk("data", ramp)})},
        {"float samples", wav_file({wav_format(3, 1, 11025, 32), wav_chunk("data", ramp)})},
        {"extensible tag", wav_file({wav_format(0xFFFE, 2, 44100, 16), wav_chunk("data", ramp)})},
        {"format cut short", format_cut},
        {"no format chunk at all", wav_file({})},
        {"no data chunk", wav_file({wav_format(1, 1, 11025, 8), wav_chunk("junk", ramp)})},
        {"empty data chunk", wav_file({wav_format(1, 1, 11025, 8), wav_chunk("data", {})})},
        {"format chunk longer than the file", wav_file({long_format, wav_chunk("data", ramp)})},
        {"RIFF too small for its form", wav_file({wav_format(1, 1, 11025, 8), wav_chunk("data", ramp)}, 2)},
    };
    // Every bad case loads under the same name, and slot 0 must stay free after each one. A file
    // that does not exist also gives -1. The good load at the end lands in slot 0, so no failure
    // left a slot taken.
    for (const auto& bad : cases) {
        EXPECT_EQ(load("bad.wav", bad.bytes), -1) << bad.what;
        EXPECT_EQ(sound_slots[0].in_use, 0) << bad.what;
    }
    EXPECT_EQ(sound_load_wav("missing.wav", SOUND_CTRL_ALL), -1);
    EXPECT_EQ(load("good.wav", wav_pcm8(ramp)), 0);
}

// Sizes that promise more than the file holds are cut to what is there.
TEST_F(SoundTest, ChunksLongerThanTheFileAreCutToIt)
{
    // Each case expects a load into slot 0 with data_size cut to the bytes present. In the 4 GB
    // case, 51 payload bytes give a size of 52. The cut therefore counts what the file holds after
    // the data header, not what was handed to wav_chunk.
    const Bytes format = wav_format(1, 1, 11025, 8);
    const struct {
        const char* what;
        Bytes bytes;
        int32_t size;
    } cases[] = {
        {"data longer than the file", wav_file({format, wav_chunk("data", ramp, 1000)}, 0xFFFFFFFF), 200},
        {"data of 4 GB", wav_file({format, wav_chunk("data", Bytes(ramp.begin(), ramp.begin() + 51), 0xFFFFFFFF)}), 52},
        {"RIFF longer than the file", wav_file({format, wav_chunk("data", ramp)}, 0x10000000), 200},
        {"chunks before the data", wav_file({format, wav_chunk("LIST", {1, 2, 3}), wav_chunk("data", ramp)}), 200},
        {"another chunk first in the file", [&] {
             Bytes out = wav_chunk("JUNK", {9, 9, 9});
             const Bytes wave = wav_pcm8(ramp);
             out.insert(out.end(), wave.begin(), wave.end());
             return out;
         }(), 200},
    };
    // Every case is deleted at the end of its turn, so the next case again lands in slot 0.
    for (const auto& cut : cases) {
        const int32_t id = load("cut.wav", cut.bytes);
        ASSERT_EQ(id, 0) << cut.what;
        EXPECT_EQ(sound_slots[id].data_size, cut.size) << cut.what;
        // Play it to its end: every byte read must lie inside the file.
        sound_play(id, 0);
        // Playback starts at 11025 Hz whatever the file's rate, as the wide-file test shows. At
        // 22050 Hz output, each byte therefore lasts two frames.
        EXPECT_EQ(frames_until_stopped(id, 10000), 2 * cut.size) << cut.what;
        sound_delete(id);
    }
}

TEST_F(SoundTest, WideAndStereoFilesPlayTheirBytesAsEightBitMono)
{
    // The header says 2 channels of 16 bits at 44100 Hz, yet the six bytes come out as six
    // unsigned 8-bit mono samples. For example, 0x00 gives -32768 and 0xFF gives 32512.
    const Bytes bytes = {0x00, 0x80, 0xFF, 0x10, 0x7F, 0x81};
    const int32_t id = load("wide.wav", wav_file({wav_format(1, 2, 44100, 16), wav_chunk("data", bytes)}));
    ASSERT_EQ(id, 0);
    EXPECT_EQ(sound_slots[id].file_rate, 44100);
    EXPECT_EQ(sound_slots[id].data_size, 6);
    sound_play(id, 0);
    // 11025 Hz into 22050 Hz output: every byte gives two samples.
    const std::vector<int16_t> out = render(14);
    for (size_t i = 0; i < bytes.size() * 2; ++i)
        EXPECT_EQ(out[i], full(bytes[i / 2])) << i;
    // The six bytes fill frames 0 to 11. Frame 12 is already silent, and the slot reports not
    // playing.
    EXPECT_EQ(out[12], 0);
    EXPECT_EQ(sound_status(id), 0);
}

TEST_F(SoundTest, PlayingAgainRestartsFromTheStart)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    sound_play(id, 0);
    // After 101 frames the next frame is frame 101. At two frames per byte, that reads byte 101 /
    // 2 = 50.
    render(101);
    EXPECT_EQ(render(1)[0], full(ramp[50]));
    EXPECT_EQ(sound_play(id, 0), 1);
    EXPECT_EQ(render(1)[0], full(ramp[0]));
    // A restart plays all 400 frames again. One of them was rendered just above, so 399 remain.
    EXPECT_EQ(frames_until_stopped(id, 10000), 399);
}

TEST_F(SoundTest, StopRewindsAndAFinishedOneShotReadsZero)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    EXPECT_EQ(sound_status(id), 0);
    sound_play(id, 0);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING);
    // The 200 bytes take 400 frames. The slot still counts as playing after 399 and stops on the
    // 400th, after which the output is silence.
    render(399);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING);
    render(1);
    EXPECT_EQ(sound_status(id), 0);
    EXPECT_EQ(sound_is_playing(id), 0);
    EXPECT_EQ(render(1)[0], 0);

    sound_play(id, 0);
    render(50);
    // Stopping partway clears the status and silences the slot at once.
    EXPECT_EQ(sound_stop(id), 1);
    EXPECT_EQ(sound_status(id), 0);
    EXPECT_EQ(render(1)[0], 0);
}

TEST_F(SoundTest, ALoopingSlotKeepsPlayingUntilStopped)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    sound_play(id, SOUND_PLAY_LOOPING);
    // Looping shows in the status as a second bit next to PLAYING.
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
    render(400);
    // The loop comes round to the first byte again.
    EXPECT_EQ(render(1)[0], full(ramp[0]));
    render(10000);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
    EXPECT_EQ(sound_is_playing(id), 1);
    sound_stop_all();
    EXPECT_EQ(sound_status(id), 0);
    // Played once after a loop, it ends.
    sound_play(id, 0);
    // Played without the looping flag after a loop, the slot ends after one pass of 400 frames.
    EXPECT_EQ(frames_until_stopped(id, 10000), 400);
}

TEST_F(SoundTest, VolumeAboveHundredIsRefusedAndTheSlotKeepsItsVolume)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    // Each call restarts the slot and returns its first frame, which reads byte 28 at the slot's
    // current volume.
    auto level = [&] {
        sound_play(id, 0);
        return render(1)[0];
    };
    const int16_t at_full = level();
    ASSERT_EQ(at_full, full(ramp[0]));
    for (int32_t volume : {101, 120, 200}) {
        EXPECT_EQ(sound_set_volume(id, volume), 0) << volume;
        EXPECT_EQ(level(), at_full) << volume;
    }
    EXPECT_EQ(sound_set_volume(id, 50), 1);
    const int16_t at_half = level();
    // Volume 50 is 15 dB down: 10^(-15/20) ≈ 0.178, so -25600 becomes about -4552. The mixer test
    // also puts volume 0 at 30 dB down.
    EXPECT_NEAR(at_half, at_full * std::pow(10.0, -15.0 / 20), 2);
    EXPECT_EQ(sound_set_volume(id, 120), 0);
    EXPECT_EQ(level(), at_half);
    // A fade may go on below 0: it keeps attenuating down to silence.
    EXPECT_EQ(sound_set_volume(id, -20), 1);
    EXPECT_LT(std::abs(level()), std::abs(at_half));
    EXPECT_EQ(sound_set_volume(id, -1000000), 1);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(sound_set_volume(id, 100), 1);
    EXPECT_EQ(level(), at_full);
}

TEST_F(SoundTest, TheRateSetsHowLongASoundPlays)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    // The expected frames are 200 bytes × 22050 / rate. For example, 32000 Hz gives 137.8, which
    // rounds to 138, and 3000 Hz gives 1470. The tolerance of one frame allows for the rounding.
    const struct {
        int32_t rate;
        int frames;   // at 22050 Hz output
    } cases[] = {{11025, 400}, {22050, 200}, {5512, 800}, {32000, 138}, {3000, 1470}};
    for (const auto& c : cases) {
        EXPECT_EQ(sound_set_frequency(id, c.rate), 1) << c.rate;
        sound_play(id, 0);
        EXPECT_NEAR(frames_until_stopped(id, 100000), c.frames, 1) << c.rate;
    }
    // Rates of 0, below 0 or 1000000 return 0 and keep the last rate set. That is why the final
    // run still lasts the 1470 frames of 3000 Hz.
    EXPECT_EQ(sound_set_frequency(id, 0), 0);
    EXPECT_EQ(sound_set_frequency(id, -5), 0);
    EXPECT_EQ(sound_set_frequency(id, 1000000), 0);
    sound_play(id, 0);
    EXPECT_NEAR(frames_until_stopped(id, 100000), 1470, 1);
}

TEST_F(SoundTest, ReplicasShareTheSoundButPlayOnTheirOwn)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp, 8000));
    sound_set_volume(id, 50);
    // The replica takes the next free slot, slot 1. It copies the rate, size and volume, but holds
    // its own buffer pointer.
    const int32_t copy = sound_replicate(id);
    ASSERT_EQ(copy, 1);
    EXPECT_EQ(sound_slots[copy].id, 1);
    EXPECT_EQ(sound_slots[copy].in_use, 1);
    EXPECT_EQ(sound_slots[copy].file_rate, 8000);
    EXPECT_EQ(sound_slots[copy].data_size, 200);
    EXPECT_NE(sound_slots[copy].buffer, sound_slots[id].buffer);

    // The copy starts with the original's volume, then goes its own way.
    sound_play(copy, 0);
    const int16_t copy_at_half = render(1)[0];
    EXPECT_NEAR(copy_at_half, full(ramp[0]) * std::pow(10.0, -15.0 / 20), 2);
    sound_set_volume(copy, 100);
    sound_set_frequency(copy, 22050);
    // The original loops at its own rate while the copy, now at 22050 Hz, plays its 200 bytes in
    // 200 frames. The original is still looping after the copy ends, so each slot keeps its own
    // state.
    sound_play(id, SOUND_PLAY_LOOPING);
    sound_play(copy, 0);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
    EXPECT_EQ(sound_status(copy), SOUND_STATUS_PLAYING);
    EXPECT_EQ(frames_until_stopped(copy, 10000), 200);
    EXPECT_EQ(sound_status(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
    sound_stop(id);
    EXPECT_EQ(sound_status(id), 0);
}

TEST_F(SoundTest, DeletingTheOriginalLeavesAPlayingReplicaWhole)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    const int32_t copy = sound_replicate(id);
    sound_play(copy, 0);
    render(100);
    // Deleting the original mid-play leaves the replica reading on from byte 50. It still has 400
    // - 100 - 1 = 299 frames to go.
    sound_delete(id);
    EXPECT_EQ(sound_status(id), -1);
    EXPECT_EQ(render(1)[0], full(ramp[50]));
    EXPECT_EQ(frames_until_stopped(copy, 10000), 299);
    // The freed slot takes the next load; the replica still answers.
    EXPECT_EQ(load("other.wav", wav_pcm8(ramp)), id);
    sound_play(copy, 0);
    EXPECT_EQ(render(1)[0], full(ramp[0]));
    sound_delete(copy);
    EXPECT_EQ(sound_status(copy), -1);
}

TEST_F(SoundTest, ReplicatingNoSoundTakesNoSlot)
{
    ASSERT_EQ(load("ramp.wav", wav_pcm8(ramp)), 0);
    // The ids include negatives, one past the table, and 5, an empty slot inside the table. Each
    // returns -1, and slot 1 stays free with its own id.
    for (int32_t id : {-1, -2, 5, 256, 100000}) {
        EXPECT_EQ(sound_replicate(id), -1) << id;
        EXPECT_EQ(sound_slots[1].in_use, 0) << id;
        EXPECT_EQ(sound_slots[1].id, 1) << id;
    }
}

// Ids of no sound: -1, outside the table, or a slot without a buffer.
TEST_F(SoundTest, OperationsOnNoSoundDoNothing)
{
    ASSERT_EQ(load("ramp.wav", wav_pcm8(ramp)), 0);
    // 1 and 255 are inside the table but empty, while the others lie outside it. On all of them,
    // play, stop and delete still return 1, the setters return 0, and the status is -1.
    for (int32_t id : {-1, 1, 255, 256, -7, 1 << 30}) {
        EXPECT_EQ(sound_play(id, SOUND_PLAY_LOOPING), 1) << id;
        EXPECT_EQ(sound_set_volume(id, 50), 0) << id;
        EXPECT_EQ(sound_set_frequency(id, 22050), 0) << id;
        EXPECT_EQ(sound_status(id), -1) << id;
        // The design's choice: a wait on a sound that is not there ends at once.
        EXPECT_EQ(sound_is_playing(id), 0) << id;
        EXPECT_EQ(sound_stop(id), 1) << id;
        EXPECT_EQ(sound_delete(id), 1) << id;
    }
    // After all these calls the output is silent and the loaded sound in slot 0 is untouched.
    EXPECT_EQ(render(1)[0], 0);
    EXPECT_EQ(sound_slots[0].in_use, 1);
}

TEST_F(SoundTest, InitAgainEmptiesTheTable)
{
    const int32_t id = load("ramp.wav", wav_pcm8(ramp));
    sound_play(id, SOUND_PLAY_LOOPING);
    // Calling init again while a sound loops frees every slot, resets each slot's id to its index
    // and silences the output.
    EXPECT_EQ(sound_init(), 1);
    EXPECT_EQ(sound_status(id), -1);
    EXPECT_EQ(render(1)[0], 0);
    for (int i = 0; i < SOUND_SLOT_COUNT; ++i) {
        EXPECT_EQ(sound_slots[i].in_use, 0);
        EXPECT_EQ(sound_slots[i].id, i);
    }
    EXPECT_EQ(load("ramp.wav", wav_pcm8(ramp)), 0);
}

TEST_F(SoundTest, TheObserverHearsLoadsPlaysAndStops)
{
    // The vector is static so the captureless lambda can reach it. Clearing it keeps each run of
    // the test apart.
    static std::vector<std::string> heard;
    heard.clear();
    sound_observer = [](const char* op, int32_t slot, const char* file) {
        heard.push_back(std::string(op) + " " + std::to_string(slot) + " " + file);
    };
    const int32_t id = load("Ramp.wav", wav_pcm8(ramp));
    load("broken.wav", {});
    const int32_t copy = sound_replicate(id);
    sound_play(copy, 0);
    sound_play(-1, 0);
    sound_stop_all();
    // The observer is cleared before the checks so that later tests do not report into this
    // vector.
    sound_observer = nullptr;
    // A failed load is reported with slot -1, and the replica reports the original's file name.
    // Neither the replicate nor the play of -1 is heard. sound_stop_all reports slots 0 and 1 in
    // slot order, even though slot 0 was not playing.
    EXPECT_EQ(heard, (std::vector<std::string>{"load 0 Ramp.wav", "load -1 broken.wav", "play 1 Ramp.wav",
                                               "stop 0 Ramp.wav", "stop 1 Ramp.wav"}));
}

TEST(SoundMusic, MusicInitResetsTheMusicSlots)
{
    // Dirty values are set first so the reset can be seen. music_init then puts current_music back
    // to -1 and clears each slot's state and segment.
    music_slots[3].state = 9;
    current_music = 4;
    EXPECT_EQ(music_init(), 1);
    EXPECT_EQ(current_music, -1);
    for (int i = 0; i < MUSIC_SLOT_COUNT; ++i) {
        EXPECT_EQ(music_slots[i].id, i);
        EXPECT_EQ(music_slots[i].state, 0);
        EXPECT_EQ(music_slots[i].segment, nullptr);
    }
}

} // namespace
