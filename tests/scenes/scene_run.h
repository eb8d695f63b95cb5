// Playing a scene through the in-process runner and reading what it left: the
// lines it drew (the runner's --text file), the sounds it loaded, played and
// stopped, what every pass left (its --trace file), and the state the next
// scene finds on its first pass (a probe put in the next scene's slot of the
// table).
#pragma once

#include "runner/runner.h"
#include "support/key_script.h"
#include "support/runner_logs.h"

#include <cstdint>
#include <string>
#include <vector>

// What the probe saw on its first call.
struct Handover {
    int pass = -1;
    uint32_t clock_ms = 0;
    int32_t scene = 0;
    int32_t room = 0;
    int32_t previous_room = -1;
    int scene_loaded = -1;
    int room_ready = -1;
    int sound_slots_in_use = -1;
    int sprite_blocks = -1;
    float hero_x = 0, hero_y = 0;
    std::string state;        // the runner's --state lines at that moment
};

extern Handover handover;
extern int handover_calls;

// Puts the probe in the table for `scene`: on its first call it writes down
// `handover` and asks the program to end.
void install_handover_probe(int scene);

struct SceneRunOptions {
    int start_scene = -2;           // -2: the title
    bool scene_arrival = false;     // the hero as the story brings him into start_scene (the runner's --scene)
    std::string keys;
    int frames = 20000;
    std::string data_folder;        // empty: the placeholder data
    void (*before_pass)(int pass) = nullptr;   // called before each pass's scene
    bool trace = false;             // keep the runner's trace, a row a pass
    std::string text_file;          // where the logs go; empty: the test's own folder
    std::string sounds_file;
};

struct SceneRun {
    RunnerResult result;
    std::vector<TextLine> text;
    std::vector<SoundLine> sounds;
    std::vector<std::string> columns;              // the trace's header
    std::vector<std::vector<std::string>> trace;   // one row per pass: the state after it
};

SceneRun run_scene(const SceneRunOptions& options);

// A trace column after pass `pass`.
std::string trace_value(const SceneRun& run, int pass, const std::string& column);
// The first pass from `from` on after which trace `column` reads `value`, or -1.
int first_pass_reading(const SceneRun& run, const std::string& column, const std::string& value, int from = 0);
// The passes on which the sound log has `op` ("load", "play", "stop") for `file`.
std::vector<int> sound_passes(const std::vector<SoundLine>& sounds, const std::string& op, const std::string& file);
// The passes on which a line with exactly this text was drawn, in order.
std::vector<int> passes_showing(const std::vector<TextLine>& text, const std::string& line);
// From a hook before the first pass: the scene loads afresh on this pass, the
// hero at (x, y) in `room`, come from room `previous` (0: another scene).
void start_in_room(int room, int previous, float x, float y);
// A folder of that name in the test's own folder (removed when it passes).
std::string test_folder(const std::string& name);
// A data folder with every placeholder picture and no sound at all.
std::string data_without_sounds();
