// A battle arena for tests: one room with one to three monsters of given
// statistics, in which a battle starts on the first frame and is played with
// keys through the headless runner. It follows a field scene's frame: the
// battle driver, the escape test, the keyboard, the hero's control, the
// upkeep, the overlay and the battle markers, the menus, frame_end. Monsters
// fight with the standard routine or, through small adapters the way the
// inline scenes call them, with the laser, spit, thrown and falling routines.
//
// The hero's and the shared effect Sprites are start-up's; the monsters are
// built from the pig's pictures; the arena's own effect Sprites (lasers,
// spit, projectiles, impacts) are blank ones with counting rows.
//
// Use: fill `arena` (and its hooks), then battle_arena_run(keys, frames),
// the keys written with support/key_script.h.
// `arena_frames` holds what every frame left behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_hero_turn.h"
#include "battle/battle_records.h"
#include "battle/encounters.h"
#include "battle/monster_turns.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "support/key_script.h"
#include "support/test_hooks.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

// How a monster takes its turn.
enum ArenaTurn : int {
    ARENA_STANDARD,   // monster_attack_standard
    ARENA_LASER,      // monster_attack_laser as the first dungeon calls it
    ARENA_SPIT,       // monster_attack_spit as the first dungeon and the mountain call it
    ARENA_THROWN,     // monster_attack_throw, type 1, as the mountain calls it
    ARENA_FALLING,    // monster_attack_throw, type 3
    ARENA_NONE,       // no routine
};

struct ArenaMonster {
    float melee_attack = 10.0f;
    float defense = 1.0f;
    float magic_attack = 10.0f;
    float magic_defense = 1.0f;
    int32_t hp = 30;
    int32_t speed = 4;
    int32_t exp = 10;
    int32_t raw = 20;
    int32_t kind = MONSTER_KIND_PLAIN;
    ArenaTurn turn = ARENA_STANDARD;
    bool special = false;        // a standard monster's two-stream special, armed whenever an actor ends
    int32_t charge_ms = 800;
    bool boss = false;
    MonsterTurnRoutine routine = nullptr;   // any other routine (a boss's), in place of `turn`
};

struct ArenaSetup {
    int monster_count = 1;
    ArenaMonster monsters[BATTLE_SLOT_COUNT];
    float hero_hp = 100.0f;
    float hero_hp_max = 100.0f;
    float strength = 12.0f;
    float defense = 3.0f;
    float magic_defense = 3.0f;
    int32_t hero_speed = 6;
    int32_t dodge_bars = 3;
    int32_t dodge_refill_period = 5;
    int32_t raw_materials = 0;
    bool easy = false;
    int32_t pouch[5] = {};       // the items of the first five pouch slots
    float approach_speed = 5.0f;
    float dodge_distance = 30.0f;
    const char* effect_picture = "./Particles/cirlce.bmp";
    int places[BATTLE_SLOT_COUNT] = {0, 1, 2};   // the record in each battle place; a boss may stand in several
    const char* laser_sound = "./heal.wav";     // a present sound; name a missing file to test without one
    int battles = 1;             // battles fought one after the other, each with fresh monsters
    int game_over_frames = 30;   // a defeated hero lies this long before the game over ends the battle
    // D is down, on top of the script's keys, while a dodge window is open: a
    // press for each window, as a person dodging makes it.
    bool dodge_in_windows = false;
    // The monsters touch the hero after the battle driver's call, as in the
    // first dungeon's rooms: the hero's control then sees the battle on for a
    // frame before its first frame has dealt the turn order.
    bool contact_after_driver = false;
    void (*before_frame)(int pass) = nullptr;   // at the start of every frame
    void (*after_frame)(int pass) = nullptr;    // before frame_end
};

// What one frame left behind.
struct ArenaFrame {
    int pass;
    uint8_t battle_active;
    uint8_t results_showing;
    uint8_t intro_banner;
    int32_t battle_turn;
    int32_t monsters_alive;
    float hero_hp;
    int32_t exp;
    int32_t raw_materials;
    int32_t raw_after_driver;    // before the upkeep lowers it to 5000
    uint8_t level_up_after_driver;   // before the level-up menu answers it
    int32_t monster_hp[BATTLE_SLOT_COUNT];
    uint8_t dodge_window;
    uint8_t dodging;
    int32_t dodge_bars;
    uint8_t command_phase;
    uint8_t attack_icon_window;
    uint8_t timed_press;
    uint8_t no_damage;
    uint8_t big_hit;
    uint8_t hero_poisoned;
    uint8_t attack_down;
    uint8_t defense_down;
    uint8_t powered_up[BATTLE_SLOT_COUNT];
    uint8_t turn_started[BATTLE_SLOT_COUNT];
    float monster_x[BATTLE_SLOT_COUNT], monster_y[BATTLE_SLOT_COUNT];
    int monster_row[BATTLE_SLOT_COUNT];
    float hero_x, hero_y;        // the hero's battle Sprite
    int hero_row;
    int32_t results_raw_total;   // battle_done_sprite's game ints 0 and 1
    int32_t results_exp_total;
    int sound_slots_used;        // sound slots holding a sound
    int sprite_blocks;           // frame surfaces and rows of all Sprites
};

inline ArenaSetup arena;                       // what the next run fights
inline const bool arena_hooks_cleared = test_hooks_clear_at_end([] {
    arena.before_frame = nullptr;
    arena.after_frame = nullptr;
});
inline std::vector<ArenaFrame> arena_frames;   // every frame of the run
inline int arena_escape_pass = -1;             // the pass on which the scene saw the escape
inline HeroActionValues arena_values;          // what the arena hands the hero's side

// The arena's own Sprites, as the inline scenes keep them.
inline Sprite arena_lasers[BATTLE_SLOT_COUNT];
inline Sprite arena_projectiles[BATTLE_SLOT_COUNT];
inline Sprite arena_impacts[BATTLE_SLOT_COUNT];
inline Sprite arena_spit;
inline Sprite arena_hit_effect;
inline Sprite arena_ambient;

// A blank Sprite whose row 0 counts through its frames.
inline void arena_blank(Sprite* sprite, int width, int height, int frame_count, int ticks, bool visible = true)
{
    sprite_create(sprite, 0, 0, width, height, frame_count, SPRITE_SEQUENCE | (visible ? SPRITE_VISIBLE : 0u),
                  SURFACE_SYSTEM_MEMORY, 0, 16);
    int frames[SPRITE_MAX_FRAMES];
    for (int i = 0; i < frame_count; ++i)
        frames[i] = i;
    sprite_load_animation(sprite, 0, frame_count, frames);
    sprite_set_anim_speed(sprite, ticks);
}

// The hero's record as the test wants it, and his battle sounds.
inline void arena_hero_setup()
{
    HeroState& hero = hero_state;
    hero.hp = arena.hero_hp;
    hero.hp_max = arena.hero_hp_max;
    hero.strength = arena.strength;
    hero.base_strength = arena.strength;
    hero.defense = arena.defense;
    hero.base_defense = arena.defense;
    hero.magic_defense = arena.magic_defense;
    hero.base_magic_defense = arena.magic_defense;
    hero.battle_speed = arena.hero_speed;
    hero.speed = float(arena.hero_speed);
    hero.dodge_bars = arena.dodge_bars;
    hero.dodge_bars_max = arena.dodge_bars;
    hero.dodge_refill_period = arena.dodge_refill_period;
    hero.raw_materials_value = arena.raw_materials;
    hero.difficulty_easy = arena.easy ? 1 : 0;
    for (int i = 0; i < 5; ++i)
        hero.pouch[i] = arena.pouch[i];
    hero.scene_entry_ticks = host_ticks();
    for (int i = 0; i < BATTLE_SOUND_COUNT; ++i)
        hero.battle_sounds[i] = sound_load_wav(battle_sound_files[i], SOUND_CTRL_ALL);

    arena_values = HeroActionValues{10,   65,   &skill_particle_sprite_1, &skill_particle_sprite_2,
                                    &item_particle_sprite_1, &item_particle_sprite_2, &item_particle_sprite_3,
                                    0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, -5.0f, -33.0f};
}

// The ogre's two arcs over and under the hero, written as the field scenes
// write a special before each turn.
inline void arena_special_arm(MonsterRecord* record)
{
    const Sprite* m = record->monster_sprite;
    const Sprite* h = &hero_battle_sprite;
    const PatrolWaypoint arcs[2][3] = {
        {{m->x + 30, m->y - 30, 0, 0, 0}, {h->x, h->y - 100, 0, 0, 0}, {h->x + 30, h->y + 30, 0, 0, 0}},
        {{m->x + 30, m->y - 30, 0, 0, 0}, {h->x, h->y + 100, 0, 0, 0}, {h->x + 30, h->y + 30, 0, 0, 0}},
    };
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i)
            record->projectile_points[k * MONSTER_STREAM_POINTS + i] = arcs[k][i];
        record->stream_point_count[k] = 3;
        record->stream_running[k] = 1;
    }
    record->burst_points[0][0] = h->x + 20;
    record->burst_points[0][1] = h->y + 20;
    record->burst_points[1][0] = h->x + 30;
    record->burst_points[1][1] = h->y + 30;
    record->projectile_speed = 5.0f;
    record->projectile_anim_speed = 1;
    record->burst_anim_speed = 4;
}

// The monsters' sounds: spit, hit, death, cry, laser, burst.
inline int32_t arena_sounds[6];

inline void arena_monsters_make()
{
    const char* files[6] = {"long_jump.wav", "strike.wav", "slice.wav", "beep.wav", arena.laser_sound,
                            "./Particles/explode.wav"};
    for (int i = 0; i < 6; ++i)
        arena_sounds[i] = sound_load_wav(files[i], SOUND_CTRL_ALL);
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        monster_sprite_build("./Monsters/pig0.bmp", "./Monsters/pig1.bmp", "./Monsters/pig3.bmp",
                             "./Monsters/pig2.bmp", "./Monsters/pig5.bmp", "./Monsters/pig4.bmp",
                             "./Monsters/pig6.bmp", "./Monsters/pig0l.bmp", &room_monster_sprites[k], 113.0f, 72.0f,
                             29, MONSTER_BUILD_MELEE | MONSTER_BUILD_ALT_WALK);
        arena_blank(&arena_lasers[k], 200, 144, 3, 4, false);
        arena_blank(&arena_projectiles[k], 44, 44, 16, 2, false);
        arena_blank(&arena_impacts[k], 44, 44, 16, 2, false);
        static const int thrown_row[] = {4, 5, 6, 7};
        sprite_load_animation(&arena_projectiles[k], 1, 4, thrown_row);
    }
    arena_blank(&arena_spit, 42, 36, 15, 2);
    arena_blank(&arena_hit_effect, 44, 44, 4, 4, false);
    arena_blank(&arena_ambient, 44, 44, 4, 4);
}

// Fresh records for a battle, as a room's set-up writes them.
inline void arena_monsters_setup()
{
    const int32_t spit = arena_sounds[0], hit = arena_sounds[1], death = arena_sounds[2], cry = arena_sounds[3];
    const int32_t laser = arena_sounds[4], burst = arena_sounds[5];
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        Sprite* sprite = &room_monster_sprites[k];
        monster_reset(&room_monsters[k]);
        sprite_set_animation(sprite, 0);
        sprite_show(sprite);
        // Slots the battle does not use hold fillers, as every room's set-up does.
        const bool used = k < arena.monster_count;
        const ArenaMonster filler = {8.0f, 3.0f, 6.0f, 2.0f, 50, 5, 100, 320};
        const ArenaMonster& m = used ? arena.monsters[k] : filler;
        MonsterRecord* record = &room_monsters[k];
        monster_setup(record, sprite, m.melee_attack, m.defense, m.magic_attack, m.magic_defense, m.hp, 5, m.speed,
                      m.exp, m.raw);
        record->kind = m.kind;
        record->is_boss = m.boss ? 1 : 0;
        record->charge_ms = m.charge_ms;
        record->attack_anim_speed = 4;
        const int32_t sounds[MONSTER_SOUND_COUNT] = {spit, hit, death, cry, m.turn == ARENA_LASER ? laser : spit,
                                                     burst, -1, -1, -1, -1};
        for (int i = 0; i < MONSTER_SOUND_COUNT; ++i)
            record->monster_sounds[i] = sounds[i];
        if (used && m.special)
            arena_special_arm(record);
    }
}

// The adapters: the inline scenes' calls of the other routines.
inline void arena_laser_turn(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float,
                             const char*)
{
    const Sprite* sprite = monster->monster_sprite;
    Sprite* laser = &arena_lasers[battle->battle_turn - 1];
    monster_attack_laser(monster, hero, battle, laser, &arena_hit_effect, sprite->x + 50.0f, sprite->y - 55.0f,
                         180.0f, float(laser->height));
}

inline void arena_spit_turn(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float,
                            const char*)
{
    const int slot = battle->battle_turn;
    monster_attack_spit(monster, hero, battle, &arena_spit, &arena_hit_effect, 2, 2, 2, slot == 3 ? 38 : 30, 70,
                        90, 260.0f, monster_battle_spots[slot - 1].y, 50.0f);
}

inline void arena_thrown_turn(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float,
                              const char*)
{
    const int slot = battle->battle_turn;
    monster_attack_throw(monster, hero, battle, THROW_TYPE_THROWN, &arena_projectiles[slot - 1], &arena_hit_effect,
                         &arena_impacts[slot - 1], -65.0f, 10.0f, 10, -100.0f, 30.0f, 20, 50, 260.0f,
                         monster_battle_spots[slot - 1].y, 30, 50.0f, -30.0f, -50.0f);
}

inline void arena_falling_turn(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float,
                               const char*)
{
    const int slot = battle->battle_turn;
    monster_attack_throw(monster, hero, battle, THROW_TYPE_FALLING, &arena_projectiles[slot - 1],
                         &arena_hit_effect, &arena_impacts[slot - 1], -35.0f, -5.0f, 10, -85.0f, 300.0f, 20, 50,
                         260.0f, monster_battle_spots[slot - 1].y, 30, 50.0f, -30.0f, -50.0f);
}

inline MonsterTurnRoutine arena_routine(int slot)
{
    if (slot >= arena.monster_count)
        return nullptr;
    if (arena.monsters[slot].routine)
        return arena.monsters[slot].routine;
    switch (arena.monsters[slot].turn) {
    case ARENA_LASER: return arena_laser_turn;
    case ARENA_SPIT: return arena_spit_turn;
    case ARENA_THROWN: return arena_thrown_turn;
    case ARENA_FALLING: return arena_falling_turn;
    case ARENA_NONE: return nullptr;
    default: return monster_attack_standard;
    }
}

// The item menu's hand-over of a battle item on the hero's turn, for tests
// that choose the moment by the battle's state rather than by keys.
inline void arena_item_use(int kind)
{
    HeroState& hero = hero_state;
    const int group = kind == ITEM_ETHER || kind == ITEM_CUNOPIA ? ITEM_GROUP_MAGIC
                      : kind == ITEM_ANTIDOTE                    ? ITEM_GROUP_ANTIDOTE
                                                                 : ITEM_GROUP_HEAL;
    if (kind == ITEM_ANTIDOTE)
        hero.hero_poisoned = 0;
    else
        hero_battle_sprite.game_ints[HERO_BATTLE_INT_ITEM] = kind;
    hero.item_group_queued[group] = 1;
    hero.command_phase = 0;
    hero.action_running = 1;
}

// How many of the hero's battle actions are chosen or queued at once.
inline int arena_choices_made()
{
    const HeroState& hero = hero_state;
    int count = hero.attack_chosen + hero.air_strike_chosen + hero.escape_chosen + hero.thunder_chosen +
                hero.water_chosen;
    for (uint8_t chosen : hero.skill_chosen)
        count += chosen;
    for (uint8_t chosen : hero.combo_chosen)
        count += chosen;
    for (uint8_t queued : hero.item_group_queued)
        count += queued;
    return count;
}

inline void arena_frame_log()
{
    ArenaFrame frame = {};
    frame.pass = headless_pass();
    frame.battle_active = battle_record.battle_active;
    frame.results_showing = battle_record.results_showing;
    frame.intro_banner = battle_record.intro_banner;
    frame.battle_turn = battle_record.battle_turn;
    frame.monsters_alive = battle_record.monsters_alive;
    frame.hero_hp = hero_state.hp;
    frame.exp = hero_state.exp;
    frame.raw_materials = hero_state.raw_materials_value;
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        const MonsterRecord& record = room_monsters[k];
        frame.monster_hp[k] = record.hp;
        frame.powered_up[k] = record.powered_up;
        frame.turn_started[k] = record.turn_started;
        frame.monster_x[k] = room_monster_sprites[k].x;
        frame.monster_y[k] = room_monster_sprites[k].y;
        frame.monster_row[k] = room_monster_sprites[k].animation;
    }
    frame.hero_row = hero_battle_sprite.animation;
    for (const SoundSlot& slot : sound_slots)
        frame.sound_slots_used += slot.buffer != nullptr;
    frame.sprite_blocks = sprite_live_blocks();
    frame.dodge_window = hero_state.dodge_window;
    frame.dodging = hero_state.dodging;
    frame.dodge_bars = hero_state.dodge_bars;
    frame.command_phase = hero_state.command_phase;
    frame.attack_icon_window = hero_state.attack_icon_window;
    frame.timed_press = hero_state.timed_press;
    frame.no_damage = battle_record.no_damage;
    frame.big_hit = battle_record.big_hit;
    frame.hero_poisoned = hero_state.hero_poisoned;
    frame.attack_down = hero_state.attack_down;
    frame.defense_down = hero_state.defense_down;
    frame.hero_x = hero_battle_sprite.x;
    frame.hero_y = hero_battle_sprite.y;
    frame.results_raw_total = battle_done_sprite.game_ints[0];
    frame.results_exp_total = battle_done_sprite.game_ints[1];
    arena_frames.push_back(frame);
}

inline int arena_battles_started;
inline int arena_defeated_frames;   // frames the hero has lain defeated

// A defeat ends in the scenes' game over, which switches the battle off; the
// arena then goes on with the hero restored.
inline void arena_game_over()
{
    HeroState& hero = hero_state;
    BattleRecord& battle = battle_record;
    battle.battle_active = 0;
    battle.last_monster_dying = 0;
    hero.dodge_bars = hero.dodge_bars_max;
    hero.attack_chosen = 0;
    battle.battle_started = 0;
    for (uint8_t& dead : battle.slot_dead)
        dead = 0;
    hero.dodging = 0;
    hero.dodge_window = 0;
    hero_battle_sprite.game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 0;
    hero.input_blocked = 0;
    battle.battle_actor_done = 0;
    hero.action_running = 0;
    hero.escape_chosen = 0;
    arena_defeated_frames = 0;
    // The game goes on with the hero restored.
    hero.hp = hero.hp_max;
}

// Sets the next battle's monsters up and starts it by contact, when one is due.
inline void arena_battle_begin()
{
    if (battle_record.battle_active || arena_battles_started >= arena.battles || hero_state.hp <= 0.0f)
        return;
    arena_monsters_setup();
    MonsterRecord* slots[BATTLE_SLOT_COUNT] = {&room_monsters[arena.places[0]], &room_monsters[arena.places[1]],
                                               &room_monsters[arena.places[2]]};
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = arena.monster_count;
    battle_record.battle_monster_count = arena.monster_count;
    const BattleSpot hold = {hero_sprite.x, hero_sprite.y};
    encounter_trigger(slots[0], arena.monster_count > 1 ? slots[1] : nullptr,
                      arena.monster_count > 2 ? slots[2] : nullptr, &hero_state, &battle_record, hold, hold, hold,
                      200, monster_battle_spots[0], monster_battle_spots[1], monster_battle_spots[2]);
    if (battle_record.battle_active)
        ++arena_battles_started;
}

inline void arena_scene()
{
    if (!scene_loaded) {
        arena_hero_setup();
        arena_monsters_make();
        hero_sprite.x = 300.0f;
        hero_sprite.y = 200.0f;
        scene_loaded = 1;
    }
    if (arena.before_frame)
        arena.before_frame(headless_pass());
    display_fill_surface(back_surface, 0, nullptr);

    MonsterRecord* slots[BATTLE_SLOT_COUNT] = {&room_monsters[arena.places[0]], &room_monsters[arena.places[1]],
                                               &room_monsters[arena.places[2]]};
    if (!arena.contact_after_driver)
        arena_battle_begin();
    battle_driver(&hero_state, &battle_record, slots[0], slots[1], slots[2], &poison_icon_sprite, &battle_done_sprite,
                  &arena_ambient, &arena_values, battle_hero_actions, arena_routine(0), arena_routine(1),
                  arena_routine(2), arena.approach_speed, arena.dodge_distance, arena.effect_picture,
                  arena.effect_picture, arena.effect_picture);
    if (arena.contact_after_driver)
        arena_battle_begin();
    const int32_t raw_after_driver = hero_state.raw_materials_value;
    const uint8_t level_up_after_driver = hero_state.level_up_pending;
    if (hero_state.escape_chosen && battle_record.battle_actor_done) {
        hero_sprite.x = -200.0f;
        hero_sprite.y = 300.0f;
        hero_state.escape_chosen = 0;
        battle_record.battle_actor_done = 0;
        arena_escape_pass = headless_pass();
    }
    // The field scenes write the specials again whenever an actor has ended.
    if (battle_record.battle_active && battle_record.battle_actor_done)
        for (int k = 0; k < arena.monster_count; ++k)
            if (arena.monsters[k].special)
                arena_special_arm(slots[k]);

    if (arena.dodge_in_windows) {
        uint8_t keys[256];
        host_keyboard(keys);
        keys[DIK_D] = hero_state.dodge_window ? 0x80 : 0;
        headless_hold_keys(keys);
    }
    keyboard_read();
    hero_control(&hero_state);
    if (hero_state.hp > 0.0f)
        hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    monster_status_update(slots[0], slots[1], slots[2], &battle_record, &hero_state);
    battle_overlay();
    if (battle_record.battle_active)
        battle_cursors_draw(slots[0], slots[1], slots[2], &hero_state, &battle_record, &attack_icon_sprite,
                            &target_cursor_sprite, &dodge_icon_sprite);
    menus_draw(&hero_state, MENUS_KEEP_DIALOGUE);
    arena_frame_log();
    arena_frames.back().raw_after_driver = raw_after_driver;
    arena_frames.back().level_up_after_driver = level_up_after_driver;
    if (battle_record.battle_active && hero_state.hp <= 0.0f && ++arena_defeated_frames >= arena.game_over_frames &&
        arena_battles_started < arena.battles)
        arena_game_over();
    if (arena.after_frame)
        arena.after_frame(headless_pass());
    frame_end();
}

// Plays `frames` passes of the key script in the arena, installed as the
// scene `scene`, from the virtual tick `start_tick`.
inline RunnerResult battle_arena_run(const std::string& keys, int frames, uint32_t start_tick = 1000,
                                     int scene = SCENE_SOUTH_FOREST)
{
    scene_table[scene - SCENE_FIRST] = arena_scene;
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = keys;
    options.frames = frames;
    options.start_scene = scene;
    options.start_tick = start_tick;
    std::string error;
    RunnerResult result = runner_run(options, &error);
    result.state += error;
    return result;
}

// The first frame from `from` on that satisfies `test`, or null.
template <typename Test>
inline const ArenaFrame* arena_first(Test test, size_t from = 0)
{
    for (size_t i = from; i < arena_frames.size(); ++i)
        if (test(arena_frames[i]))
            return &arena_frames[i];
    return nullptr;
}

// The first frame on which a monster acts: the end of the hero's first turn.
inline const ArenaFrame* first_monster_turn()
{
    return arena_first([](const ArenaFrame& f) { return f.battle_turn > 0; });
}
