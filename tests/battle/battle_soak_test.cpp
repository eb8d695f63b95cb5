// Long runs with random keys: battle after battle against every kind of
// monster turn, with items and escapes thrown in the way the menus hand them
// over. Nothing may fault, hang or pile up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "support/battle_arena.h"

namespace {

const int soak_frames = 10000;

// One key script of `frames` passes: each pass holds each battle and menu
// key with its own chance.
std::string random_keys(unsigned seed, int frames)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    const struct {
        const char* key;
        int chance;
    } keys[] = {{"A", 12}, {"D", 20}, {"UP", 3}, {"DOWN", 3}, {"X", 1},
                {"W", 1},  {"1", 2},  {"LEFT", 2}, {"RIGHT", 2}};
    std::string text;
    for (int pass = 0; pass < frames; ++pass)
        for (const auto& key : keys)
            if (percent(random) < key.chance)
                text += key_line(pass, pass, key.key);
    return text;
}

// Now and then, on the hero's turn while he may act, an item or an escape.
void random_choices(int pass)
{
    static std::mt19937 random(7);
    if (!battle_record.battle_active || battle_record.battle_turn != 0 || !hero_state.command_phase ||
        hero_state.action_running || battle_record.last_monster_dying || battle_record.results_showing)
        return;
    const int roll = int(random() % 1000);
    if (roll < 10) {
        static const int kinds[] = {ITEM_POTION, ITEM_ETHER, ITEM_ANTIDOTE, ITEM_REFRESHER, ITEM_CUNOPIA, ITEM_RESOPIA};
        arena_item_use(kinds[random() % 6]);
    } else if (roll < 13) {
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
    }
    (void)pass;
}

// Battles won: the results panel came up.
int victories()
{
    int won = 0;
    for (size_t i = 1; i < arena_frames.size(); ++i)
        won += arena_frames[i].results_showing && !arena_frames[i - 1].results_showing;
    return won;
}

// On Normal the random presses rarely time an attack: the monsters win, and
// the battles end in game overs.
void soak(const ArenaTurn (&turns)[BATTLE_SLOT_COUNT], unsigned seed, bool easy)
{
    arena.easy = easy;
    arena.battles = 1000;
    arena.monster_count = 3;
    arena.hero_hp = arena.hero_hp_max = 400.0f;
    arena.strength = 30.0f;
    arena.game_over_frames = 20;
    const int kinds[BATTLE_SLOT_COUNT] = {MONSTER_KIND_ATTACK_DOWN, MONSTER_KIND_POISON, MONSTER_KIND_POWER_UP};
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        arena.monsters[k].turn = turns[k];
        arena.monsters[k].kind = kinds[k];
        arena.monsters[k].special = turns[k] == ARENA_STANDARD;
        arena.monsters[k].hp = 40;
        arena.monsters[k].speed = 3 + k * 2;
    }
    arena.hero_speed = 6;
    arena.before_frame = random_choices;

    const auto start = std::chrono::steady_clock::now();
    battle_arena_run(random_keys(seed, soak_frames), soak_frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d frames, %d battles, %d won, %.3f ms a frame\n", soak_frames, arena_battles_started, victories(),
                seconds * 1000.0 / soak_frames);

    ASSERT_EQ(int(arena_frames.size()), soak_frames);
    EXPECT_GE(arena_battles_started, 3);
    if (easy) {
        EXPECT_GE(victories(), 1);
    }
    int most_sounds = 0, most_blocks = 0;
    for (const ArenaFrame& frame : arena_frames) {
        ASSERT_GE(frame.hero_hp, 0.0f) << "pass " << frame.pass;
        if (frame.battle_turn == 0) {
            ASSERT_EQ(frame.dodge_window, 0) << "pass " << frame.pass;
        }
        most_sounds = std::max(most_sounds, frame.sound_slots_used);
        most_blocks = std::max(most_blocks, frame.sprite_blocks);
    }
    // At most one special's copies and Sprites at a time, nothing left over.
    EXPECT_LE(most_sounds, arena_frames.front().sound_slots_used + 8);
    EXPECT_LE(most_blocks, arena_frames.front().sprite_blocks + 40);
}

} // namespace

TEST(BattleSoak, StandardLaserAndSpitMonstersWithRandomKeys)
{
    soak({ARENA_STANDARD, ARENA_LASER, ARENA_SPIT}, 7, true);
}

TEST(BattleSoak, ThrowingFallingAndStandardMonstersWithRandomKeys)
{
    soak({ARENA_THROWN, ARENA_FALLING, ARENA_STANDARD}, 2, false);
}
