// Playing the north forest through the headless runner: a hero as a Normal
// game brings him to the forest, the room he starts in, keys held from the
// script or chosen pass by pass, and what each pass left behind.
#pragma once

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "scene_run.h"
#include "scenes/scene_shared.h"
#include "support/test_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

// Its own namespace: the south forest's tests share this program and name their
// helpers alike.
namespace north_forest_test {

// Where and how a run begins. The hero is prepared at the start of pass 0,
// after start-up has made his Sprites and before the forest loads.
struct ForestStart {
    int room = 1;
    int previous = 0;
    float x = 300, y = 200;
    int story_stage = 4;            // past the arrival monologue
    void (*adjust)() = nullptr;     // after the hero is prepared
    void (*before_pass)(int pass) = nullptr;
};

inline ForestStart forest_start;
inline const bool forest_start_hooks_cleared = test_hooks_clear_at_end([] {
    forest_start.adjust = nullptr;
    forest_start.before_pass = nullptr;
});

// What a pass left behind.
struct ForestPass {
    int pass;
    int32_t scene, room, previous;
    int scene_loaded, room_ready;
    float x, y;
    int battle_active;
    float hp;
    int32_t story_stage;
    int presents;                   // frames presented so far
    int sprite_blocks;
    int sound_slots;                // slots holding a sound
};

inline std::vector<ForestPass> forest_passes;

inline int forest_sound_slots_used()
{
    int used = 0;
    for (const SoundSlot& slot : sound_slots)
        used += slot.buffer != nullptr;
    return used;
}

inline ForestPass forest_snapshot(int pass)
{
    const Sprite* hero = hero_state.field_sprite;
    return ForestPass{pass, current_scene, current_room, previous_room, scene_loaded, room_ready,
                      hero ? hero->x : 0.0f, hero ? hero->y : 0.0f, battle_record.battle_active, hero_state.hp,
                      hero_state.story_stage, headless_present_count(), sprite_live_blocks(),
                      forest_sound_slots_used()};
}

inline void forest_prepare_hero()
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = forest_start.story_stage;
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_RIDDLE_READ] = 1;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    hero_apply_equipment(&hero_state);
    start_in_room(forest_start.room, forest_start.previous, forest_start.x, forest_start.y);
}

inline void forest_before_pass(int pass)
{
    if (pass == 0) {
        forest_prepare_hero();
        if (forest_start.adjust)
            forest_start.adjust();
    } else {
        forest_passes.push_back(forest_snapshot(pass - 1));
    }
    if (forest_start.before_pass)
        forest_start.before_pass(pass);
}

// Holds exactly these keys on the pass under way (called before the pass).
inline void forest_hold(std::initializer_list<uint8_t> keys)
{
    hold_keys(keys);
}

struct ForestRun {
    SceneRun run;
    std::string state;
};

// Every picture the run loaded.
inline std::set<std::string> forest_pictures;

inline void forest_picture_seen(const char* picture)
{
    forest_pictures.insert(picture);
}

// Every picture and sound the forest asked for is in the placeholder data.
inline void forest_expect_files_present(const SceneRun& run)
{
    for (const std::string& picture : forest_pictures) {
        FILE* file = host_open_file(picture.c_str(), "rb");
        EXPECT_NE(file, nullptr) << "missing picture " << picture;
        if (file)
            std::fclose(file);
    }
    for (const SoundLine& line : run.sounds) {
        if (line.op == "load") {
            EXPECT_GE(line.slot, 0) << "missing sound " << line.file;
        }
    }
}

// Runs the game in the forest from `forest_start` for `frames` passes (pass 0
// loads the scene and sets the first room up).
inline ForestRun forest_run(const std::string& keys, int frames)
{
    forest_passes.clear();
    SceneRunOptions options;
    options.start_scene = SCENE_NORTH_FOREST;
    options.keys = keys;
    options.frames = frames;
    options.before_pass = forest_before_pass;
    forest_pictures.clear();
    build_picture_observer = forest_picture_seen;
    ForestRun run;
    run.run = run_scene(options);
    build_picture_observer = nullptr;
    run.state = run.run.result.state;
    forest_expect_files_present(run.run);
    return run;
}

// A key-script line holding `keys` from pass `first` to pass `last`.
inline std::string forest_keys(int first, int last, const std::string& keys)
{
    return key_line(first, last, keys);
}

// The first recorded pass from `from` on that satisfies `test`, or null.
template <typename Test>
inline const ForestPass* forest_first(Test test, int from = 0)
{
    for (const ForestPass& pass : forest_passes)
        if (pass.pass >= from && test(pass))
            return &pass;
    return nullptr;
}

} // namespace north_forest_test

using namespace north_forest_test;
