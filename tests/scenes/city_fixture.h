// Playing the port city through the headless runner: a hero as he comes out
// of the forests, put in a room at a place on the first pass, keys scripted
// or held by a hook before each pass, and what the run drew and played.
#pragma once

#include "scene_run.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "scenes/towns/city_npc_records.h"
#include "scenes/towns/city_npcs.h"
#include "scenes/towns/city_rooms.h"
#include "scenes/towns/city_scene.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Where and how a run begins: the room and the hero's place on the first
// pass (before the load), changes to the prepared hero, a hook before every
// pass.
struct CityStart {
    int room = CITY_ROOM_GATE;
    float x = 481.5f;
    float y = 125.0f;
    void (*adjust)() = nullptr;
    void (*before_pass)(int pass) = nullptr;
};

inline CityStart city_start;
inline const bool city_start_hooks_cleared = test_hooks_clear_at_end([] {
    city_start.adjust = nullptr;
    city_start.before_pass = nullptr;
});

// The hero as a new game leaves him, with 1000 Gold, full points and the
// small bag.
inline void city_prepare_hero()
{
    hero_new_game_reset(&hero_state);
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    hero_state.hp_max = 100.0f;
    hero_state.mp_max = 15.0f;
    hero_apply_equipment(&hero_state);
    hero_state.gold = 1000;
}

inline void city_first_pass(int pass)
{
    if (pass == 0) {
        city_prepare_hero();
        start_in_room(city_start.room, previous_room, city_start.x, city_start.y);
        if (city_start.adjust)
            city_start.adjust();
    }
    if (city_start.before_pass)
        city_start.before_pass(pass);
}

// Runs the city from `city_start` for `frames` passes (the load is pass 0).
inline SceneRun city_run(const std::string& keys, int frames)
{
    SceneRunOptions options;
    options.start_scene = SCENE_CITY;
    options.keys = keys;
    options.frames = frames;
    options.before_pass = city_first_pass;
    return run_scene(options);
}

// A key script line: `keys` held from pass `first` to `last`.
inline std::string city_keys(int first, int last, const std::string& keys)
{
    return key_line(first, last, keys);
}

// From a hook: the keys held during this pass, in place of the script's.
inline void city_hold(std::initializer_list<uint8_t> codes)
{
    hold_keys(codes);
}

inline std::string city_state(const SceneRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// Whether the line was drawn on the pass.
inline bool city_drawn(const SceneRun& run, int pass, const std::string& line)
{
    for (const TextLine& entry : run.text)
        if (entry.pass == pass && entry.text == line)
            return true;
    return false;
}

// The first line drawn on the pass that starts with `start`; y -1 when none.
inline TextLine city_line(const SceneRun& run, int pass, const std::string& start)
{
    for (const TextLine& entry : run.text)
        if (entry.pass == pass && entry.text.rfind(start, 0) == 0)
            return entry;
    TextLine none;
    none.pass = pass;
    none.x = -1;
    none.y = -1;
    return none;
}

// The lines drawn on the pass, in order.
inline std::vector<TextLine> city_lines(const SceneRun& run, int pass)
{
    std::vector<TextLine> lines;
    for (const TextLine& entry : run.text)
        if (entry.pass == pass)
            lines.push_back(entry);
    return lines;
}

// The passes on which the sound loaded from `file` was started.
inline std::vector<int> city_plays(const SceneRun& run, const std::string& file)
{
    return sound_passes(run.sounds, "play", file);
}
