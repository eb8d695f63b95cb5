// Whole battles fought with keys in the arena: what a victory, an escape and
// a defeat pay and leave, the turn order, and what one battle must not leave
// to the next.
#include <gtest/gtest.h>

#include <vector>

#include "support/battle_arena.h"

namespace {

// The actors in the order they had the turn (-1, "none", left out).
std::vector<int> turns_seen()
{
    // Consecutive frames of one actor count once. Frames with no turn or no active battle are
    // skipped before the comparison, so an actor whose turn ends and who has the next one again
    // (0, -1, 0) also counts once: frames 1, 1, -1, 0, 0 give {1, 0}.
    std::vector<int> turns;
    for (const ArenaFrame& frame : arena_frames)
        if (frame.battle_active && frame.battle_turn >= 0 && (turns.empty() || turns.back() != frame.battle_turn))
            turns.push_back(frame.battle_turn);
    return turns;
}

// Frames on which the hero's experience changed.
std::vector<const ArenaFrame*> exp_changes()
{
    std::vector<const ArenaFrame*> changes;
    // Starting at 1 compares each frame with the one before it, so a run of zero or one frame
    // gives no changes, and a value already set on the first frame is not counted.
    for (size_t i = 1; i < arena_frames.size(); ++i)
        if (arena_frames[i].exp != arena_frames[i - 1].exp)
            changes.push_back(&arena_frames[i]);
    return changes;
}

// The skill menu's hand-over of Escape, on the hero's turn while he may act.
void escape_when_first_is_dead(int)
{
    // Once set, this is never cleared, so Escape is handed over at most once in the process,
    // however many battles follow.
    static bool asked;
    if (battle_record.battle_active && battle_record.slot_dead[0] && battle_record.battle_turn == 0 &&
        hero_state.command_phase && !hero_state.action_running && !asked) {
        // These are the same fields the skill menu sets. Ending the command phase and marking the
        // action as running also makes the condition above false on later frames, even before
        // asked is read.
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
        asked = true;
    }
}

const std::string attack_taps = key_taps("A", 5, 13, 2000);

} // namespace

TEST(BattleFlow, VictoryPaysOnceAfterTheResultsPanel)
{
    arena.easy = true;
    arena.monsters[0].hp = 10;
    arena.monsters[0].exp = 37;
    arena.monsters[0].raw = 45;
    battle_arena_run(attack_taps, 400);

    const int32_t start_exp = arena_frames.front().exp;
    const ArenaFrame* shown = arena_first([](const ArenaFrame& f) { return f.results_showing == 1; });
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->results_raw_total, 45);
    EXPECT_EQ(shown->results_exp_total, 37);
    // The search starts at the panel's own frame, so gone is the first frame on which the panel
    // has closed.
    const ArenaFrame* gone = arena_first([](const ArenaFrame& f) { return f.results_showing == 0; },
                                         size_t(shown - arena_frames.data()));
    ASSERT_NE(gone, nullptr);

    const std::vector<const ArenaFrame*> changes = exp_changes();
    // There is exactly one change: the pay lands once, and its pass comes after the panel closed
    // rather than while it showed.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_GT(changes[0]->pass, gone->pass);
    EXPECT_EQ(changes[0]->exp, start_exp + 37);
    EXPECT_EQ(changes[0]->raw_after_driver, 45);
    EXPECT_EQ(changes[0]->battle_active, 0);
    EXPECT_EQ(changes[0]->level_up_after_driver, 1);
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    // The hero's field Sprite stands where his battle Sprite stood.
    EXPECT_FLOAT_EQ(hero_sprite.x, 370.0f + 95 / 2 - 30.0f);
    EXPECT_FLOAT_EQ(hero_sprite.y, 150.0f + 20.0f);
}

TEST(BattleFlow, VictoryPaysEveryMonsterOfTheBattleAndCapsRawMaterials)
{
    arena.easy = true;
    arena.monster_count = 3;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    // The upkeep keeps the value at 5000 or less between battles.
    arena.raw_materials = 4990;
    for (ArenaMonster& monster : arena.monsters) {
        monster.hp = 10;
        monster.exp = 11;
        monster.raw = 2000;
    }
    battle_arena_run(attack_taps, 2000);

    const std::vector<const ArenaFrame*> changes = exp_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]->exp, arena_frames.front().exp + 33);
    // Three monsters would pay 4990 + 3 × 2000 = 10990 raw materials, and the victory stops the
    // total at 10000. Their experience adds up to 3 × 11 = 33.
    EXPECT_EQ(changes[0]->raw_after_driver, 10000);
    for (const MonsterRecord& record : room_monsters)
        EXPECT_EQ(record.hp, 0);
}

TEST(BattleFlow, EscapePaysOnlyTheMonstersCountedDead)
{
    arena.easy = true;
    arena.monster_count = 2;
    arena.hero_speed = 30;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.raw_materials = 4990;
    arena.monsters[0].hp = 10;
    arena.monsters[0].exp = 13;
    arena.monsters[0].raw = 6000;
    arena.monsters[1].hp = 500;
    arena.monsters[1].exp = 1000;
    arena.monsters[1].raw = 1000;
    // Escape is handed over only once slot 0 is dead. So slot 0's 13 experience and 6000 raw
    // materials are counted, while slot 1, at 500 HP, is left alive and unpaid.
    arena.before_frame = escape_when_first_is_dead;
    battle_arena_run(attack_taps, 1500);

    ASSERT_GE(arena_escape_pass, 0);
    const ArenaFrame& escaped = arena_frames[size_t(arena_escape_pass)];
    EXPECT_EQ(escaped.battle_active, 0);
    EXPECT_EQ(escaped.exp, arena_frames.front().exp + 13);
    EXPECT_EQ(escaped.raw_after_driver, 4990 + 6000);   // an escape pays without the cap
    EXPECT_EQ(exp_changes().size(), 1u);
    EXPECT_EQ(room_monsters[1].hp, 500);
    EXPECT_EQ(escaped.level_up_after_driver, 0);
    EXPECT_FLOAT_EQ(hero_sprite.x, -200.0f);
    EXPECT_EQ(hero_state.skill_uses[SKILL_ESCAPE], 1);
}

TEST(BattleFlow, DefeatLeavesTheHeroAtZeroAndTheTurnWithHim)
{
    arena.hero_hp = arena.hero_hp_max = 15.0f;
    arena.monsters[0].melee_attack = 40.0f;
    arena.monsters[0].speed = 10;
    battle_arena_run("", 400);

    const ArenaFrame* dead = arena_first([](const ArenaFrame& f) { return f.hero_hp <= 0.0f; });
    ASSERT_NE(dead, nullptr);
    // The hero's HP is expected to be exactly 0 after the blows, never below it.
    EXPECT_EQ(hero_state.hp, 0.0f);
    EXPECT_EQ(battle_record.battle_active, 1);
    EXPECT_EQ(battle_record.battle_turn, 0);
    EXPECT_EQ(battle_record.results_showing, 0);
    EXPECT_EQ(hero_state.exp, arena_frames.front().exp);
    // No monster acts any more: its turn never starts again.
    for (size_t i = size_t(dead - arena_frames.data()) + 2; i < arena_frames.size(); ++i)
        EXPECT_EQ(arena_frames[i].battle_turn, 0) << "pass " << arena_frames[i].pass;
    EXPECT_EQ(room_monsters[0].turn_started, 0);
}

TEST(BattleFlow, TurnsFollowSpeedWithTiesToTheHeroThenTheSlots)
{
    arena.easy = true;
    arena.monster_count = 3;
    arena.hero_speed = 7;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    const int speeds[BATTLE_SLOT_COUNT] = {8, 7, 7};
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        arena.monsters[k].speed = speeds[k];
        arena.monsters[k].hp = 500;
    }
    battle_arena_run(attack_taps, 900);

    // The hero is actor 0 and slot k is actor k + 1. Slot 0 at speed 8 goes first. The hero ties
    // slots 1 and 2 at speed 7 and wins the tie, and the tied slots keep their slot order.
    const std::vector<int> expected_order = {1, 0, 2, 3};
    EXPECT_EQ(std::vector<int>(battle_record.turn_order, battle_record.turn_order + 4), expected_order);
    const std::vector<int> turns = turns_seen();
    ASSERT_GE(turns.size(), 6u);
    // Six turns cover one full round of four and the first two of the next, so the second round is
    // checked to start in the same order.
    EXPECT_EQ(std::vector<int>(turns.begin(), turns.begin() + 6), std::vector<int>({1, 0, 2, 3, 1, 0}));
}

TEST(BattleFlow, AHeroAsFastAsTheMonsterGoesFirst)
{
    arena.hero_speed = 7;
    arena.monsters[0].speed = 7;
    battle_arena_run("", 5);
    // At speed 7 against 7, the hero, actor 0, takes the first place.
    EXPECT_EQ(battle_record.turn_order[0], 0);
    EXPECT_EQ(battle_record.turn_order[1], 1);

}

TEST(BattleFlow, AFasterMonsterGoesFirst)
{
    arena.hero_speed = 7;
    arena.monsters[0].speed = 8;
    battle_arena_run("", 5);
    EXPECT_EQ(battle_record.turn_order[0], 1);
    EXPECT_EQ(battle_record.turn_order[1], 0);
    // Five frames are enough for the faster monster's turn to have begun.
    EXPECT_EQ(battle_record.battle_turn, 1);
}

TEST(BattleFlow, TheNextBattleStartsWithNoResultsTotals)
{
    arena.easy = true;
    arena.battles = 2;
    arena.monster_count = 2;
    arena.hero_speed = 30;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].hp = 10;
    arena.monsters[0].raw = 25;
    arena.monsters[1].hp = 500;
    arena.before_frame = escape_when_first_is_dead;
    battle_arena_run(attack_taps, 1500);

    ASSERT_GE(arena_escape_pass, 0);
    // The escape's own frame still holds slot 0's 25 raw materials, and the search for the second
    // battle starts on the frame after it.
    EXPECT_EQ(arena_frames[size_t(arena_escape_pass)].results_raw_total, 25);
    const ArenaFrame* second = arena_first([](const ArenaFrame& f) { return f.battle_active == 1; },
                                           size_t(arena_escape_pass) + 1);
    ASSERT_NE(second, nullptr);
    // Both totals read 0 on the second battle's first active frame, so the first battle's totals
    // do not carry into the next one's results.
    EXPECT_EQ(second->results_raw_total, 0);
    EXPECT_EQ(second->results_exp_total, 0);
}

TEST(BattleFlow, ASlotWithoutARoutineLosesItsTurns)
{
    arena.easy = true;
    arena.monster_count = 2;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].hp = 500;
    arena.monsters[1].hp = 500;
    arena.monsters[1].speed = 1;
    // Slot 1, which is actor 2, is the slowest and has no turn routine.
    arena.monsters[1].turn = ARENA_NONE;
    battle_arena_run(attack_taps, 900);

    const std::vector<int> turns = turns_seen();
    ASSERT_GE(turns.size(), 7u);
    // Actor 2 still shows in the cycle, and the turn then moves on to the hero, so the battle
    // keeps cycling instead of stalling on it.
    EXPECT_EQ(std::vector<int>(turns.begin(), turns.begin() + 7), std::vector<int>({0, 1, 2, 0, 1, 2, 0}));
}
