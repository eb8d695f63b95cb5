// Playing the home village through the headless runner: a hero prepared on
// the scene's first call (after start-up, before the load), a hook before
// each of its frames, a record of where the hero was at the start of every
// frame, and small readers for the lines the run drew.
#pragma once

#include "scene_run.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "scenes/towns/village_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Where and how a run begins.
struct VillageStart {
    int32_t room = 1;
    float x = 300.0f, y = 268.0f;
    int32_t story_stage = 1;           // the journey under way: no scripted walk
    bool prepare = true;               // false: the hero as the scene before handed him over
    void (*adjust)() = nullptr;        // more changes to the prepared hero
    void (*each_frame)(int pass) = nullptr;   // before every village frame
};

// The hero and the room at the start of a village frame.
struct VillageFrame {
    int pass;
    int32_t room;
    float x, y;
    int32_t story_stage;
    uint8_t dialogue_open, input_blocked;
    int32_t animation;                 // the hero's walking row
    uint32_t now;                      // the virtual clock
    int presents;                      // frames presented so far
};

inline VillageStart village_start;
inline bool village_prepared;
inline std::vector<VillageFrame> village_frames;

// A fresh start for a run: room 1 at (300, 268), stage 1, nothing recorded.
inline void village_reset()
{
    village_start = VillageStart{};
    village_prepared = false;
    village_frames.clear();
}

// Starts the next run in `room` at (x, y).
inline void village_start_at(int32_t room, float x, float y)
{
    village_reset();
    village_start.room = room;
    village_start.x = x;
    village_start.y = y;
}

// The record as a new game leaves it, then the start's room, place and stage.
inline void village_prepare()
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = village_start.story_stage;
    current_room = village_start.room;
    hero_sprite.x = village_start.x;
    hero_sprite.y = village_start.y;
    if (village_start.adjust)
        village_start.adjust();
}

inline void village_test_frame()
{
    if (!village_prepared) {
        village_prepared = true;
        if (village_start.prepare)
            village_prepare();
    }
    const int pass = headless_pass();
    if (village_start.each_frame)
        village_start.each_frame(pass);
    village_frames.push_back(VillageFrame{pass, current_room, hero_sprite.x, hero_sprite.y, hero_state.story_stage,
                                          hero_state.dialogue_open, hero_state.input_blocked, hero_sprite.animation,
                                          headless_now(), headless_present_count()});
    scene_village();
}

// Runs `frames` passes in the village from `village_start`.
inline SceneRun village_run(const std::string& keys, int frames)
{
    scene_table[SCENE_VILLAGE - SCENE_FIRST] = village_test_frame;
    SceneRunOptions options;
    options.start_scene = SCENE_VILLAGE;
    options.keys = keys;
    options.frames = frames;
    return run_scene(options);
}

// A key script line holding `keys` from pass `first` to `last`.
inline std::string keys_held(int first, int last, const std::string& keys)
{
    return key_line(first, last, keys);
}

inline std::string key_at(int pass, const std::string& keys)
{
    return keys_held(pass, pass, keys);
}

// Holds exactly these keys on the current pass, in place of the script's.
inline void hold_only(std::initializer_list<uint8_t> codes)
{
    hold_keys(codes);
}

// Whether the line was drawn on `pass` at (x, y) in this colour ("" any colour).
inline bool drawn(const std::vector<TextLine>& text, int pass, const std::string& line, int x, int y,
                  const std::string& colour = "")
{
    return std::any_of(text.begin(), text.end(), [&](const TextLine& entry) {
        return entry.pass == pass && entry.text == line && entry.x == x && entry.y == y &&
               (colour.empty() || entry.colour == colour);
    });
}

// The first and last pass showing the line, or -1.
inline int first_pass_showing(const std::vector<TextLine>& text, const std::string& line)
{
    const std::vector<int> passes = passes_showing(text, line);
    return passes.empty() ? -1 : passes.front();
}

inline int last_pass_showing(const std::vector<TextLine>& text, const std::string& line)
{
    const std::vector<int> passes = passes_showing(text, line);
    return passes.empty() ? -1 : passes.back();
}

// Plays of a sound file, by pass.
inline std::vector<int> passes_playing(const std::vector<SoundLine>& sounds, const std::string& file)
{
    return sound_passes(sounds, "play", file);
}

// The frame record of a pass (its start), or null.
inline const VillageFrame* frame_at(int pass)
{
    for (const VillageFrame& frame : village_frames)
        if (frame.pass == pass)
            return &frame;
    return nullptr;
}

constexpr const char* GREEN = "00FF00";
constexpr const char* YELLOW = "00FFFF";
