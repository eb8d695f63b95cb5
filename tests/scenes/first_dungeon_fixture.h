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
    hero_state.field_sprite->x = 180.0f;
    hero_state.field_sprite->y = 250.0f;
    current_room = room;
    scene_loaded = 0;
    room_ready = 0;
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
    return std::to_string(DUNGEON_LOAD_PASS + first) + " " + std::to_string(DUNGEON_LOAD_PASS + last) + " " + keys +
           "\n";
}

struct DungeonRun {
    RunnerResult result;
    std::vector<std::vector<std::string>> trace;   // one row per pass, the columns of the header
    std::vector<std::string> columns;
};

inline void dungeon_read_trace(const std::string& file, DungeonRun* run)
{
    std::ifstream in(file);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (header)
            run->columns = fields;
        else
            run->trace.push_back(fields);
        header = false;
    }
}

// Runs the game in scene 3 from `dungeon_start` for `frames` passes after
// the load; `sounds_file` names a sound log to write, if any.
inline DungeonRun dungeon_run(const std::string& keys, int frames, const std::string& sounds_file = "")
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = keys;
    options.frames = DUNGEON_LOAD_PASS + frames;
    options.start_scene = SCENE_FIRST_DUNGEON;
    options.print_state = true;
    // Tests run side by side, each in a process of its own.
    options.trace_file = ::testing::TempDir() + "dungeon_trace_" + std::to_string(getpid()) + ".tsv";
    options.sounds_file = sounds_file;
    options.before_pass = dungeon_first_pass;
    std::string error;
    DungeonRun run;
    run.result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    dungeon_read_trace(options.trace_file, &run);
    std::remove(options.trace_file.c_str());
    return run;
}

inline std::string dungeon_state(const DungeonRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// A trace column of one pass (counted from the start of the run).
inline std::string dungeon_trace(const DungeonRun& run, int pass, const std::string& column)
{
    for (size_t c = 0; c < run.columns.size(); ++c)
        if (run.columns[c] == column && pass >= 0 && size_t(pass) < run.trace.size())
            return run.trace[size_t(pass)][c];
    return "<missing " + column + ">";
}

// The first pass from `from` on whose trace `column` reads `value`, or -1.
inline int dungeon_first(const DungeonRun& run, const std::string& column, const std::string& value, int from = 0)
{
    for (size_t pass = size_t(from); pass < run.trace.size(); ++pass)
        if (dungeon_trace(run, int(pass), column) == value)
            return int(pass);
    return -1;
}
