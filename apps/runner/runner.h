// The headless runner: plays the real main loop on the headless host from a
// key script, and reports what happened (state, traces, text, sounds, shots).
// runner_usage lists its options; --scene N is for tests only: the run
// begins in scene N (-1 to 10) instead of the title, after the ordinary
// start-up, with the hero as a new game's story brings him into that scene.
//
// Exit status: 0 when the run has ended (after --frames passes, or when the
// game quits), 2 for a bad argument or key script (refused before the run),
// 1 when a file could not be written during the run.
#pragma once

#include "platform/keyboard.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The last pass the game can count (its pass counter is an int).
constexpr long long RUNNER_LAST_PASS = std::numeric_limits<int>::max();

// The command line's usage: every option, one line each.
extern const char runner_usage[];

struct RunnerOptions {
    bool help = false;              // --help, or an option the runner does not know: show runner_usage
    std::string data_folder = ".";
    std::string keys_file;          // the key script; empty: no keys
    std::string keys_text;          // a key script given inline (tests)
    int frames = -1;                // passes to run; -1: until the game quits (Escape in the keys)
    bool print_state = false;
    std::string trace_file;
    std::string text_file;
    std::string sounds_file;
    std::vector<std::pair<int, std::string>> shots;   // (pass, file)
    uint32_t start_tick = 1000;
    int start_scene = -2;           // tests only: the scene to start in; -2: the title
    bool scene_arrival = false;     // --scene: the hero as the story brings him into start_scene;
                                    // false: as start-up leaves him
    void (*before_pass)(int pass) = nullptr;   // tests only: called before each pass's scene
};

struct RunnerResult {
    int exit_code = 0;
    int passes = 0;                 // passes run
    std::string state;              // the --state lines
};

// A key as a key script names it.
struct RunnerKey {
    const char* name;
    uint8_t code;
};

// Every key a key script may name.
inline constexpr RunnerKey runner_keys[] = {
    {"ESCAPE", DIK_ESCAPE}, {"1", DIK_1}, {"2", DIK_2}, {"3", DIK_3}, {"4", DIK_4},
    {"5", DIK_5}, {"6", DIK_6}, {"7", DIK_7}, {"8", DIK_8}, {"9", DIK_9},
    {"W", DIK_W}, {"A", DIK_A}, {"S", DIK_S}, {"D", DIK_D}, {"X", DIK_X},
    {"UP", DIK_UP}, {"DOWN", DIK_DOWN}, {"LEFT", DIK_LEFT}, {"RIGHT", DIK_RIGHT},
};

// The code of the key a key script names; false for a name it does not know.
bool runner_key_code(const std::string& name, uint8_t* code);

// Parses the command line; false with a one-line message on a bad argument.
// --help ends the parse at once with options->help set.
bool runner_parse(int argc, char** argv, RunnerOptions* options, std::string* error);
// Runs the game once. Before the run it checks every argument (the data
// folder, the key script, the files to write, the shots' passes): a bad one
// gives exit code 2 and a one-line message naming it in `error`, and nothing
// runs. A file that cannot be written during the run ends it with exit code 1
// and a message.
RunnerResult runner_run(const RunnerOptions& options, std::string* error);
// Tests only, during a run: the keys its script holds on `pass` (bit 7 =
// down), as the run hands them to the host before that pass's hook.
void runner_script_keys(int pass, uint8_t held[256]);
// The --state lines for the game as it stands now.
std::string runner_state_text(int passes);
// The full command-line program.
int runner_main(int argc, char** argv);
