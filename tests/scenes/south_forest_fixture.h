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

// What the next scene found on its first call (a probe in its table slot,
// which ends the run).
struct ForestHandover {
    int pass = -1;
    int32_t scene = 0;
    int32_t room = 0;
    int32_t previous_room = -1;
    int scene_loaded = -1;
    int room_ready = -1;
    float hero_x = 0, hero_y = 0;
    int sprite_blocks = -1;
    int sound_slots = -1;
};

inline ForestHandover forest_handover;

inline void forest_probe()
{
    if (forest_handover.pass >= 0)
        return;
    ForestHandover& h = forest_handover;
    h.pass = headless_pass();
    h.scene = current_scene;
    h.room = current_room;
    h.previous_room = previous_room;
    h.scene_loaded = scene_loaded;
    h.room_ready = room_ready;
    h.hero_x = hero_sprite.x;
    h.hero_y = hero_sprite.y;
    h.sprite_blocks = sprite_live_blocks();
    h.sound_slots = 0;
    for (const SoundSlot& slot : sound_slots)
        h.sound_slots += slot.in_use || slot.buffer;
    host_post_message(WM_DESTROY, 0, 0);
}

// Puts the probe in the table for `scene`.
inline void forest_probe_install(int scene)
{
    scene_table[scene - SCENE_FIRST] = forest_probe;
}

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
        current_room = forest_start.room;
        previous_room = 0;
        scene_loaded = 0;
        room_ready = 0;
        hero_sprite.x = forest_start.x;
        hero_sprite.y = forest_start.y;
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
    uint8_t held[256] = {};
    for (uint8_t code : codes)
        held[code] = 0x80;
    headless_hold_keys(held);
}

// A key script line holding `keys` on passes first to last.
inline std::string forest_keys(int first, int last, const std::string& keys)
{
    return std::to_string(first) + " " + std::to_string(last) + " " + keys + "\n";
}

// Taps of `key`, one pass each, every `period` passes from first to last.
inline std::string forest_taps(const std::string& key, int first, int period, int last)
{
    std::string text;
    for (int pass = first; pass <= last; pass += period)
        text += forest_keys(pass, pass, key);
    return text;
}

struct ForestTextLine {
    int pass;
    int x, y;
    std::string colour;
    std::string text;
};

struct ForestSoundLine {
    int pass;
    std::string op;
    int slot;
    std::string file;
};

struct ForestRun {
    RunnerResult result;
    std::vector<std::vector<std::string>> trace;   // one row per pass
    std::vector<std::string> columns;
    std::vector<ForestTextLine> text;
    std::vector<ForestSoundLine> sounds;
};

inline std::vector<std::vector<std::string>> forest_read_rows(const std::string& file)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Runs the game in scene 9 from `forest_start` for `frames` passes.
inline ForestRun forest_run(const std::string& keys, int frames, int start_scene = SCENE_SOUTH_FOREST)
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = keys;
    options.frames = frames;
    options.start_scene = start_scene;
    options.print_state = true;
    // Tests run side by side, each in a process of its own.
    const std::string stem = ::testing::TempDir() + "south_forest_" + std::to_string(getpid());
    options.trace_file = stem + "_trace.tsv";
    options.text_file = stem + "_text.tsv";
    options.sounds_file = stem + "_sounds.tsv";
    options.before_pass = [](int pass) { forest_first_pass(pass); };
    std::string error;
    ForestRun run;
    run.result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    std::vector<std::vector<std::string>> trace = forest_read_rows(options.trace_file);
    if (!trace.empty()) {
        run.columns = trace.front();
        run.trace.assign(trace.begin() + 1, trace.end());
    }
    for (const auto& f : forest_read_rows(options.text_file))
        if (f.size() >= 5)
            run.text.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), f[3], f[4]});
    for (const auto& f : forest_read_rows(options.sounds_file))
        if (f.size() >= 4)
            run.sounds.push_back({std::stoi(f[0]), f[1], std::stoi(f[2]), f[3]});
    for (const std::string& file : {options.trace_file, options.text_file, options.sounds_file})
        std::remove(file.c_str());
    return run;
}

// A value of the final --state lines.
inline std::string forest_state(const ForestRun& run, const std::string& name)
{
    std::istringstream lines(run.result.state);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(name + "=", 0) == 0)
            return line.substr(name.size() + 1);
    return "<missing " + name + ">";
}

// A trace column after `pass`.
inline std::string forest_trace(const ForestRun& run, int pass, const std::string& column)
{
    for (size_t c = 0; c < run.columns.size(); ++c)
        if (run.columns[c] == column && pass >= 0 && size_t(pass) < run.trace.size())
            return run.trace[size_t(pass)][c];
    return "<missing " + column + ">";
}

inline float forest_trace_float(const ForestRun& run, int pass, const std::string& column)
{
    return std::stof(forest_trace(run, pass, column));
}

// The first pass from `from` on whose trace `column` reads `value`, or -1.
inline int forest_first(const ForestRun& run, const std::string& column, const std::string& value, int from = 0)
{
    for (size_t pass = size_t(from < 0 ? 0 : from); pass < run.trace.size(); ++pass)
        if (forest_trace(run, int(pass), column) == value)
            return int(pass);
    return -1;
}

// The passes on which a line with exactly this text was drawn, once each.
inline std::vector<int> forest_passes_showing(const ForestRun& run, const std::string& text)
{
    std::vector<int> passes;
    for (const ForestTextLine& line : run.text)
        if (line.text == text && (passes.empty() || passes.back() != line.pass))
            passes.push_back(line.pass);
    return passes;
}
