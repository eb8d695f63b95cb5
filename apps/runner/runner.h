// The headless runner: plays the real main loop on the headless host from a
// key script, and reports what happened (state, traces, text, sounds, shots).
//
//     korvanth_headless --data DIR --keys SCRIPT --frames N [--state] [--trace FILE]
//                       [--text FILE] [--sounds FILE] [--shot PASS:FILE.bmp]... [--start-tick T]
//                       [--scene N]
//
// --scene N is for tests only: the run begins in scene N (-1 to 10) instead of
// the title, after the ordinary start-up.
#pragma once

#include "platform/keyboard.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunnerOptions {
    std::string data_folder = ".";
    std::string keys_file;          // the key script; empty: no keys
    std::string keys_text;          // a key script given inline (tests)
    int frames = -1;                // passes to run; -1: until the game quits
    bool print_state = false;
    std::string trace_file;
    std::string text_file;
    std::string sounds_file;
    std::vector<std::pair<int, std::string>> shots;   // (pass, file)
    uint32_t start_tick = 1000;
    int start_scene = -2;           // tests only: the scene to start in; -2: the title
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
bool runner_parse(int argc, char** argv, RunnerOptions* options, std::string* error);
// Runs the game once; a bad key script gives exit code 2 and a message in `error`.
RunnerResult runner_run(const RunnerOptions& options, std::string* error);
// The --state lines for the game as it stands now.
std::string runner_state_text(int passes);
// The full command-line program.
int runner_main(int argc, char** argv);
