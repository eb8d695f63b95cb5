// Playing the south forest through the headless runner: a hero as a player
// meets him on the road from the village, put in any room at any place, key
// scripts counted from the scene's load (pass 0), a player hook before every
// pass, and the runner's trace, text, sounds and state read back by name.
#pragma once

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "scene_run.h"
#include "scenes/south_forest/forest_scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Where and how a run begins: the room entered, the hero's corner, changes
// to the prepared hero, and a hook before every pass.
struct ForestStart {
    int room = 1;
    float x = 291.5f;
    float y = 100.0f;
    std::function<void()> adjust;
    std::function<void(int pass)> before_pass;
};

inline ForestStart forest_start;

// Frame surfaces and rows made before the forest's first load: start-up's.
inline int forest_blocks_before = -1;

// What the next scene found on its first call (the probe of
// install_handover_probe, which ends the run).
inline Handover& forest_handover = handover;

// The hero after the village: the new game's equipment, a hundred hit points.
inline void forest_prepare_hero()
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = 2;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
}

inline void forest_first_pass(int pass)
{
    if (pass == 0) {
        forest_blocks_before = sprite_live_blocks();
        forest_prepare_hero();
        start_in_room(forest_start.room, 0, forest_start.x, forest_start.y);
        if (forest_start.adjust)
            forest_start.adjust();
    }
    if (forest_start.before_pass)
        forest_start.before_pass(pass);
}

// Holds these keys on this pass in place of the key script's, as a player
// would who watches the game (call from a before_pass hook).
inline void forest_hold(std::initializer_list<uint8_t> codes)
{
    hold_keys(codes);
}

// A key script line holding `keys` on passes first to last.
inline std::string forest_keys(int first, int last, const std::string& keys)
{
    return key_line(first, last, keys);
}

// Taps of `key`, one pass each, every `period` passes from first to last.
inline std::string forest_taps(const std::string& key, int first, int period, int last)
{
    return key_taps(key, first, period, last);
}

// A run with its trace (one row per pass), text, sounds and state.
using ForestRun = SceneRun;

// Runs the game in scene 9 from `forest_start` for `frames` passes.
inline ForestRun forest_run(const std::string& keys, int frames, int start_scene = SCENE_SOUTH_FOREST)
{
    SceneRunOptions options;
    options.keys = keys;
    options.frames = frames;
    options.start_scene = start_scene;
    options.trace = true;
    options.before_pass = forest_first_pass;
    return run_scene(options);
}

// A value of the final --state lines.
inline std::string forest_state(const ForestRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// A trace column after `pass`.
inline std::string forest_trace(const ForestRun& run, int pass, const std::string& column)
{
    return trace_value(run, pass, column);
}

inline float forest_trace_float(const ForestRun& run, int pass, const std::string& column)
{
    return std::stof(forest_trace(run, pass, column));
}

// The first pass from `from` on whose trace `column` reads `value`, or -1.
inline int forest_first(const ForestRun& run, const std::string& column, const std::string& value, int from = 0)
{
    return first_pass_reading(run, column, value, from);
}

// The passes on which a line with exactly this text was drawn, once each.
inline std::vector<int> forest_passes_showing(const ForestRun& run, const std::string& text)
{
    return passes_showing(run.text, text);
}
