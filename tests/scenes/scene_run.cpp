/*
 * Runs a scene through the in-process runner and reads back the text, sound and optional trace
 * logs into a SceneRun, which the query helpers then search by pass. run_scene fills RunnerOptions
 * from the test's options, calls runner_run, then parses the files it wrote into a freshly emptied
 * logs folder. The handover probe, once placed in a scene's table slot, records the globals on its
 * first call and posts WM_DESTROY so the run ends there. start_in_room sets the room globals from
 * a hook so the scene reloads, and data_without_sounds builds a data folder of links with no .wav
 * files.
 */
#include "scene_run.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

Handover handover;
int handover_calls;

static void handover_probe()
{
    // Post-increment: only the call that sees 0 records; any later calls before the destroy
    // message takes effect return at once, leaving the first snapshot intact.
    if (handover_calls++ > 0)
        return;
    handover.pass = headless_pass();
    handover.clock_ms = host_clock_ms();
    handover.scene = current_scene;
    handover.room = current_room;
    handover.previous_room = previous_room;
    handover.scene_loaded = scene_loaded;
    handover.room_ready = room_ready;
    handover.sound_slots_in_use = 0;
    // A slot counts if it is marked in use or still holds a buffer, so a sound left loaded but
    // idle is counted too.
    for (const SoundSlot& slot : sound_slots)
        if (slot.in_use || slot.buffer)
            ++handover.sound_slots_in_use;
    handover.sprite_blocks = sprite_live_blocks();
    handover.hero_x = hero_sprite.x;
    handover.hero_y = hero_sprite.y;
    handover.state = runner_state_text(handover.pass);
    // Asks the host to end the run; the snapshot stays in the global handover for the test to read
    // after runner_run returns.
    host_post_message(WM_DESTROY, 0, 0);
}

void install_handover_probe(int scene)
{
    // scene_table is indexed from SCENE_FIRST, so scene SCENE_FIRST goes in slot 0.
    scene_table[scene - SCENE_FIRST] = handover_probe;
}

std::string test_folder(const std::string& name)
{
    const fs::path folder = fs::path(test_own_folder()) / name;
    // Removing first means each call starts with an empty folder, so files from an earlier run in
    // the same test are never read back.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// The trace: a header of column names, then a row a pass.
static void read_trace(const std::string& path, SceneRun* run)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // The first line read becomes the header and every later line a row, so row 0 holds pass
        // 0.
        if (run->columns.empty())
            run->columns = fields;
        else
            run->trace.push_back(fields);
    }
}

SceneRun run_scene(const SceneRunOptions& options)
{
    RunnerOptions runner;
    runner.data_folder = options.data_folder.empty() ? KORVANTH_TEST_DATA : options.data_folder;
    runner.keys_text = options.keys;
    runner.frames = options.frames;
    runner.start_scene = options.start_scene;
    runner.scene_arrival = options.scene_arrival;
    runner.before_pass = options.before_pass;
    const std::string logs = test_folder("logs");
    runner.text_file = options.text_file.empty() ? logs + "/text.tsv" : options.text_file;
    runner.sounds_file = options.sounds_file.empty() ? logs + "/sounds.tsv" : options.sounds_file;
    // The trace file is only requested when asked for, and only then read back.
    if (options.trace)
        runner.trace_file = logs + "/trace.tsv";
    std::string error;
    SceneRun run;
    run.result = runner_run(runner, &error);
    // A runner error fails the test, but the logs are still read so later checks can report what
    // was drawn.
    EXPECT_EQ(error, "");
    run.text = read_text_log(runner.text_file);
    run.sounds = read_sound_log(runner.sounds_file);
    if (options.trace)
        read_trace(runner.trace_file, &run);
    return run;
}

std::string trace_value(const SceneRun& run, int pass, const std::string& column)
{
    for (size_t c = 0; c < run.columns.size(); ++c)
        if (run.columns[c] == column && pass >= 0 && size_t(pass) < run.trace.size())
            return run.trace[size_t(pass)][c];
    return "<missing " + column + ">";
}

int first_pass_reading(const SceneRun& run, const std::string& column, const std::string& value, int from)
{
    // A negative from starts the search at pass 0.
    for (size_t pass = size_t(from < 0 ? 0 : from); pass < run.trace.size(); ++pass)
        if (trace_value(run, int(pass), column) == value)
            return int(pass);
    return -1;
}

std::vector<int> sound_passes(const std::vector<SoundLine>& sounds, const std::string& op, const std::string& file)
{
    std::vector<int> passes;
    for (const SoundLine& line : sounds)
        if (line.op == op && line.file == file)
            passes.push_back(line.pass);
    return passes;
}

void start_in_room(int room, int previous, float x, float y)
{
    current_room = room;
    previous_room = previous;
    // Zeroing both flags makes the scene load and set the room up again on the coming pass.
    scene_loaded = 0;
    room_ready = 0;
    hero_sprite.x = x;
    hero_sprite.y = y;
}

std::vector<int> passes_showing(const std::vector<TextLine>& text, const std::string& line)
{
    std::vector<int> passes;
    for (const TextLine& entry : text)
        if (entry.text == line && (passes.empty() || passes.back() != entry.pass))
            passes.push_back(entry.pass);
    return passes;
}

std::string data_without_sounds()
{
    const std::string folder = test_folder("silent_data");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(KORVANTH_TEST_DATA)) {
        // Everything except .wav files is linked at the same relative path, so pictures and other
        // data come from the original files.
        if (!entry.is_regular_file() || entry.path().extension() == ".wav")
            continue;
        const fs::path target = fs::path(folder) / fs::relative(entry.path(), KORVANTH_TEST_DATA);
        fs::create_directories(target.parent_path());
        fs::create_symlink(entry.path(), target);
    }
    return folder;
}
