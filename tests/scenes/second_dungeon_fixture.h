// Playing the water dungeon through the headless runner: a hero as the
// north forest hands him over, a start in any room, key scripts counted from
// the scene's load on pass 0, and the runner's report read back by name.
#pragma once

#include "scenes/scene_run.h"
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "runner/runner.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Where and how a run begins. The hero is prepared before the first pass,
// after start-up has made his Sprites.
struct WaterStart {
    int room = 1;
    int previous_room = 0;
    float x = 283.0f, y = 380.0f;
    int story_stage = 6;              // between the two bosses: no boss waits
    void (*adjust)() = nullptr;       // further changes to the prepared hero
    void (*before_pass)(int pass) = nullptr;
};

inline WaterStart water_start;
inline const bool water_start_hooks_cleared = test_hooks_clear_at_end([] {
    water_start.adjust = nullptr;
    water_start.before_pass = nullptr;
});

// A seasoned hero: strong enough to fight the dungeon's monsters with the
// attack key alone.
inline void water_prepare_hero()
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = water_start.story_stage;
    hero_state.level = 20;
    hero_state.base_strength = 30.0f;
    hero_state.base_defense = 20.0f;
    hero_state.base_magic = 15.0f;
    hero_state.base_magic_defense = 15.0f;
    hero_state.base_speed = 8.0f;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_RIDDLE_READ] = 1;
    hero_state.thunder_learned = 1;
    // Known by his level, so that no learned-skill message waits.
    for (int skill = 0; skill < SKILL_COUNT; ++skill)
        hero_state.skill_learned[skill] = skill_table[skill].learn_level <= hero_state.level ? 1 : 0;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 200.0f;
    hero_state.mp = hero_state.mp_max = 40.0f;
    start_in_room(water_start.room, water_start.previous_room, water_start.x, water_start.y);
}

inline void water_first_pass(int pass)
{
    if (pass == 0) {
        water_prepare_hero();
        if (water_start.adjust)
            water_start.adjust();
    }
    if (water_start.before_pass)
        water_start.before_pass(pass);
}

// A key script line holding `keys` from pass `first` to pass `last`.
inline std::string water_keys(int first, int last, const std::string& keys)
{
    return key_line(first, last, keys);
}

// A run with its trace: one row per pass, the state after it.
using WaterRun = SceneRun;

// Runs the game in scene 7 from `water_start` for `frames` passes.
inline WaterRun water_run(const std::string& keys, int frames)
{
    SceneRunOptions options;
    options.keys = keys;
    options.frames = frames;
    options.start_scene = SCENE_SECOND_DUNGEON;
    options.trace = true;
    options.before_pass = water_first_pass;
    return run_scene(options);
}

inline std::string water_state(const WaterRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// A trace column after pass `pass`.
inline std::string water_trace(const WaterRun& run, int pass, const std::string& column)
{
    return trace_value(run, pass, column);
}

// The first pass from `from` on after which `column` reads `value`, or -1.
inline int water_first(const WaterRun& run, const std::string& column, const std::string& value, int from = 0)
{
    return first_pass_reading(run, column, value, from);
}
