// Playing the first dungeon through the headless runner: a hero as the title's
// Normal new game leaves him, key scripts counted from the scene's load, and
// the runner's report read back by name.
#pragma once

#include "scenes/scene_run.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "runner/runner.h"
#include "scenes/first_dungeon/dungeon_scene.h"
#include "scenes/first_dungeon/events.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The pass on which the scene loads when the run starts in it.
constexpr int DUNGEON_LOAD_PASS = DUNGEON_LOAD_PASSES - 1;

// The hero as a Normal new game hands him to the first dungeon, entering
// `room` (1 as the title does; another room for tests that start further in).
inline void dungeon_prepare_hero(int room)
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = 1;
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_state.skill_learned[SKILL_BLADE_THROW] = 1;
    hero_state.thunder_learned = 1;
    hero_state.thunder_uses = 205;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    const int32_t pouch[5] = {ITEM_ETHER, ITEM_POTION, ITEM_ANTIDOTE, ITEM_POTION, ITEM_ETHER};
    for (int i = 0; i < 5; ++i)
        hero_state.pouch[i] = pouch[i];
    hero_apply_equipment(&hero_state);
    start_in_room(room, previous_room, 180.0f, 250.0f);
}

// Room 32 entered from room 31 with the golden stone set in its pedestal and
// none carried: the snake stone's chest opens to A.
inline void dungeon_snake_chest_room()
{
    start_in_room(32, 31, 615.0f, 214.0f);
    hero_state.puzzle_flags[PUZZLE_STONE_PLACED] = 1;
    hero_state.key_items[KEY_HELD_STONE] = 0;
}

// How a run begins: the room entered, changes to the prepared hero, and a
// hook before every pass. The hero is prepared at the start of the first
// pass, after start-up has made his Sprites.
struct DungeonStart {
    int room = 1;
    void (*adjust)() = nullptr;
    void (*before_pass)(int pass) = nullptr;
};

inline DungeonStart dungeon_start;
inline const bool dungeon_start_hooks_cleared = test_hooks_clear_at_end([] {
    dungeon_start.adjust = nullptr;
    dungeon_start.before_pass = nullptr;
});

inline void dungeon_first_pass(int pass)
{
    if (pass == 0) {
        dungeon_prepare_hero(dungeon_start.room);
        if (dungeon_start.adjust)
            dungeon_start.adjust();
    }
    if (dungeon_start.before_pass)
        dungeon_start.before_pass(pass);
}

// A key script line holding `keys` from `first` to `last`, passes counted
// from the scene's load.
inline std::string dungeon_keys(int first, int last, const std::string& keys)
{
    return key_line(DUNGEON_LOAD_PASS + first, DUNGEON_LOAD_PASS + last, keys);
}

// A run with its trace: one row per pass, the columns of the header.
using DungeonRun = SceneRun;

// Runs the game in scene 3 from `dungeon_start` for `frames` passes after
// the load.
inline DungeonRun dungeon_run(const std::string& keys, int frames)
{
    SceneRunOptions options;
    options.keys = keys;
    options.frames = DUNGEON_LOAD_PASS + frames;
    options.start_scene = SCENE_FIRST_DUNGEON;
    options.trace = true;
    options.before_pass = dungeon_first_pass;
    return run_scene(options);
}

inline std::string dungeon_state(const DungeonRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// A trace column of one pass (counted from the start of the run).
inline std::string dungeon_trace(const DungeonRun& run, int pass, const std::string& column)
{
    return trace_value(run, pass, column);
}

// The first pass from `from` on whose trace `column` reads `value`, or -1.
inline int dungeon_first(const DungeonRun& run, const std::string& column, const std::string& value, int from = 0)
{
    return first_pass_reading(run, column, value, from);
}
