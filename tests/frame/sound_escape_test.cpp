// The frame's sound duties, played through the headless runner: start-up
// makes the sound system, Escape stops every sound at once, shutdown frees
// them, and --sounds writes down every load, play and stop.
#include "platform/sound_fixtures.h"

#include "frame/main_loop.h"
#include "platform/keyboard.h"
#include "runner/runner.h"

#include <fstream>
#include <sstream>

namespace {

int32_t music_slot = -1;
std::vector<int32_t> statuses;   // the music's status at the start of every pass

// A scene that loads a short sound, loops it, and ends its frames as every scene does.
void looping_scene()
{
    if (!scene_loaded) {
        music_slot = sound_load_wav("Music.wav", SOUND_CTRL_ALL);
        sound_play(music_slot, SOUND_PLAY_LOOPING);
        scene_loaded = 1;
    }
    statuses.push_back(sound_status(music_slot));
    keyboard_read();
    frame_end();
}

TEST(SoundFrame, EscapeStopsAllSoundAndTheRunnerWritesItDown)
{
    const std::string folder = sound_fixture_folder();
    write_fixture(folder, "music.wav", wav_pcm8(Bytes(100, 200)));
    scene_table[SCENE_TITLE - SCENE_FIRST] = looping_scene;

    RunnerOptions options;
    options.data_folder = folder;
    options.keys_text = "5 5 ESCAPE\n";
    options.frames = 20;
    options.sounds_file = folder + "/sounds.tsv";
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(result.exit_code, 0);

    // Looping through passes 0 to 5 (30 ms each, the sound lasts 9 ms); the
    // pass after Escape finds it stopped, and the one after that quits.
    const int32_t looping = SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING;
    EXPECT_EQ(statuses, (std::vector<int32_t>{looping, looping, looping, looping, looping, looping, 0}));

    std::ifstream in(options.sounds_file);
    std::stringstream lines;
    lines << in.rdbuf();
    EXPECT_EQ(lines.str(), "0\tload\t0\tMusic.wav\n"
                           "0\tplay\t0\tMusic.wav\n"
                           "5\tstop\t0\tMusic.wav\n"
                           "7\tstop\t0\tMusic.wav\n");

    // Shutdown leaves no sound behind.
    EXPECT_EQ(sound_ready, 0);
    for (const SoundSlot& slot : sound_slots)
        EXPECT_EQ(slot.buffer, nullptr);
}

TEST(SoundFrame, StartUpMakesAnEmptyTableAndTheMusicRecord)
{
    const std::string folder = sound_fixture_folder();
    static int ready_in_game = -1;
    scene_table[SCENE_TITLE - SCENE_FIRST] = [] {
        ready_in_game = sound_ready;
        EXPECT_EQ(sound_slots[255].id, 255);
        EXPECT_EQ(sound_slots[0].in_use, 0);
        EXPECT_EQ(current_music, -1);
        EXPECT_EQ(music_slots[63].id, 63);
        frame_end();
    };
    RunnerOptions options;
    options.data_folder = folder;
    options.frames = 1;
    std::string error;
    runner_run(options, &error);
    EXPECT_EQ(ready_in_game, 1);
}

} // namespace
