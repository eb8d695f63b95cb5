// Playing the mountain through the headless runner: the hero as a new game
// leaves him (stage 1, the Talisman in his bag), entering any room from any
// room, keys held by a script or by the test itself before any pass, and
// what every pass left behind.
#pragma once

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "scene_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// How a run begins: the room entered and the room the hero comes from (its
// set-up places him by it), where he stands if that does not place him, his
// story stage, and hooks after start-up and before every pass.
struct MountainStart {
    int room = 1;
    int previous_room = 0;
    float x = 300, y = 260;
    int32_t story_stage = 1;
    std::function<void()> adjust;
    std::function<void(int pass)> before_pass;
};

inline MountainStart mountain_start;

// What one pass left: the state the next pass starts from.
struct MountainPass {
    int pass;
    int32_t scene, room, previous_room;
    uint8_t scene_loaded, room_ready;
    float x, y;
    float hp, mp;
    uint8_t battle_active, input_blocked;
    uint8_t flags[10];
    int32_t story_stage;
    int32_t exp, raw_materials;
    uint8_t level_up_pending;
    int sprite_blocks;
};

inline std::vector<MountainPass> mountain_passes;

inline void mountain_prepare_hero()
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = mountain_start.story_stage;
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    hero_apply_equipment(&hero_state);
    start_in_room(mountain_start.room, mountain_start.previous_room, mountain_start.x, mountain_start.y);
}

inline void mountain_record(int pass)
{
    MountainPass seen{};
    seen.pass = pass;
    seen.scene = current_scene;
    seen.room = current_room;
    seen.previous_room = previous_room;
    seen.scene_loaded = scene_loaded;
    seen.room_ready = room_ready;
    seen.x = hero_sprite.x;
    seen.y = hero_sprite.y;
    seen.hp = hero_state.hp;
    seen.mp = hero_state.mp;
    seen.battle_active = battle_record.battle_active;
    seen.input_blocked = hero_state.input_blocked;
    for (int i = 0; i < 10; ++i)
        seen.flags[i] = hero_state.puzzle_flags[i];
    seen.story_stage = hero_state.story_stage;
    seen.exp = hero_state.exp;
    seen.raw_materials = hero_state.raw_materials_value;
    seen.level_up_pending = hero_state.level_up_pending;
    seen.sprite_blocks = sprite_live_blocks();
    mountain_passes.push_back(seen);
}

inline void mountain_before_pass(int pass)
{
    if (pass == 0) {
        mountain_prepare_hero();
        if (mountain_start.adjust)
            mountain_start.adjust();
    } else {
        mountain_record(pass - 1);
    }
    if (mountain_start.before_pass)
        mountain_start.before_pass(pass);
}

// The pass record after which the hero stood as recorded (-1: none).
inline const MountainPass* mountain_after(int pass)
{
    for (const MountainPass& seen : mountain_passes)
        if (seen.pass == pass)
            return &seen;
    return nullptr;
}

// The first pass from `from` on after which `test` held, or null.
template <typename Test>
inline const MountainPass* mountain_first(Test test, int from = 0)
{
    for (const MountainPass& seen : mountain_passes)
        if (seen.pass >= from && test(seen))
            return &seen;
    return nullptr;
}

// Runs the game in scene 4 from `mountain_start` for `frames` passes.
inline SceneRun mountain_run(const std::string& keys, int frames, const std::string& data_folder = "")
{
    mountain_passes.clear();
    SceneRunOptions options;
    options.start_scene = SCENE_MOUNTAIN;
    options.keys = keys;
    options.frames = frames;
    options.data_folder = data_folder;
    options.before_pass = mountain_before_pass;
    return run_scene(options);
}

// Holds exactly these keys on the pass under way (none: all released).
inline void mountain_hold(std::initializer_list<uint8_t> keys)
{
    hold_keys(keys);
}

// The room's monsters beaten and any battle called off, as if the hero had
// cleared the room before: a quiet room in which the tests walk freely.
inline void mountain_quiet_room()
{
    for (MonsterRecord& monster : room_monsters)
        monster.hp = 0;
    battle_record.battle_active = 0;
    battle_record.battle_started = 0;
    battle_record.monsters_alive = 0;
    battle_record.intro_banner = 0;
    hero_state.input_blocked = 0;
    hero_state.command_phase = 0;
    hero_state.action_running = 0;
}

// Sends the hero into `room` as if he came from `from`: the room sets itself
// up on the next pass.
inline void mountain_teleport(int room, int from, float x, float y)
{
    mountain_quiet_room();
    current_room = room;
    previous_room = from;
    room_ready = 0;
    hero_state.equipment_changed = 0;
    hero_sprite.x = x;
    hero_sprite.y = y;
}

// Sound log lines of one operation on one file.
inline std::vector<int> mountain_sound_passes(const SceneRun& run, const std::string& op, const std::string& file)
{
    return sound_passes(run.sounds, op, file);
}
