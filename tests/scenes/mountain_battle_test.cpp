// Mountain battles played with keys: the lead monster's chase starts the
// battle, timed attacks win it, the victory pays once the results have shown
// and leaves the room quiet; a successful escape puts the hero on the room's
// escape spot, from which the same frame's exit takes him out.
#include "mountain_fixture.h"

#include "scenes/mountain/monster_rooms.h"

#include <algorithm>

namespace {

const MountainPass* first_battle_pass()
{
    return mountain_first([](const MountainPass& seen) { return seen.battle_active == 1; });
}

} // namespace

// Room 25: one skeleton, five hit points, fifty experience and twenty raw
// materials.
TEST(MountainBattle, AWalkIntoTheSkeletonAndTimedAttacksWinTheBattle)
{
    mountain_start.room = 25;
    mountain_start.previous_room = 23;   // he comes in at (545, 160)
    // A timed press of A every 13 passes, as a player taps along with the attack.
    const SceneRun run = mountain_run("0 60 LEFT\n" + key_taps("A", 61, 13, 900), 1000);

    const MountainPass* started = first_battle_pass();
    ASSERT_NE(started, nullptr) << "the skeleton's touch starts a battle";
    const MountainPass* won =
        mountain_first([](const MountainPass& seen) { return seen.battle_active == 0; }, started->pass);
    ASSERT_NE(won, nullptr) << "the battle was won";
    const MountainPass* before = mountain_after(started->pass - 1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(won->exp, before->exp + 50);
    EXPECT_EQ(won->raw_materials, before->raw_materials + 20);
    EXPECT_EQ(won->input_blocked, 0);
    EXPECT_EQ(won->room, 25);
    // He stands where his battle Sprite stood: centred, 30 left and 20 lower.
    EXPECT_FLOAT_EQ(won->x, 370.0f + 95 / 2 - 30.0f);
    EXPECT_FLOAT_EQ(won->y, 150.0f + 20.0f);
    // The beaten room stays quiet: no second battle, no more pay.
    const MountainPass* again =
        mountain_first([](const MountainPass& seen) { return seen.battle_active == 1; }, won->pass);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(mountain_passes.back().exp, won->exp);
    EXPECT_EQ(state_value(run.result.state, "monster1.hp"), "0");
    // The skeleton's death cry is "./slice.wav" slowed down.
    EXPECT_FALSE(mountain_sound_passes(run, "play", "slice.wav").empty());
}

namespace {

int battle_seen_at = -1;
int beyond_exit_from = -1;

// Once the battle runs, the hero's field Sprite is put beyond room 3's west
// exit for a while; then Escape is chosen as the skill menu hands it over.
void beyond_the_exit_then_escape(int pass)
{
    if (!battle_record.battle_active)
        return;
    if (battle_seen_at < 0)
        battle_seen_at = pass;
    if (pass < battle_seen_at + 40) {
        hero_sprite.x = -25;
        hero_sprite.y = 300;
        if (beyond_exit_from < 0)
            beyond_exit_from = pass;
        return;
    }
    if (battle_record.battle_turn == 0 && hero_state.command_phase && !hero_state.action_running &&
        !hero_state.escape_chosen) {
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
    }
}

} // namespace

TEST(MountainBattle, RoomThreesExitsWaitForTheBattleAndTheEscapeTakesOne)
{
    mountain_start.room = 3;
    mountain_start.previous_room = 2;   // he comes in at (10, 271)
    mountain_start.adjust = [] {
        hero_state.battle_speed = 40;   // faster than anything here: the escape succeeds
        hero_state.hp = hero_state.hp_max = 1000;
    };
    mountain_start.before_pass = beyond_the_exit_then_escape;
    mountain_run("0 30 RIGHT\n31 70 UP\n", 600);

    ASSERT_GE(battle_seen_at, 0);
    const MountainPass* held = mountain_after(beyond_exit_from + 30);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->room, 3) << "no exit of room 3 while the battle runs";
    EXPECT_EQ(held->battle_active, 1);
    const MountainPass* out =
        mountain_first([](const MountainPass& seen) { return seen.battle_active == 0; }, battle_seen_at);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->room, 2) << "the escape spot lies beyond the west exit";
    const MountainPass* arrived = mountain_after(out->pass + 1);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->room, 2);
    EXPECT_FLOAT_EQ(arrived->x, 573.0f);
    EXPECT_FLOAT_EQ(arrived->y, 308.5f);
    EXPECT_EQ(arrived->exp, mountain_after(battle_seen_at)->exp) << "nothing was beaten, nothing is paid";
}

namespace {

// He walks until the battle starts and not a step after it.
void escape_at_once(int)
{
    static bool fought;
    fought = fought || battle_record.battle_active;
    if (fought)
        mountain_hold({});
    if (battle_record.battle_active && battle_record.battle_turn == 0 && hero_state.command_phase &&
        !hero_state.action_running && !hero_state.escape_chosen) {
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
    }
}

} // namespace

// Room 23 is scrolled to its left end when the fly meets the hero; the escape
// puts the picture back at its right end, where the exit to room 22 takes him.
TEST(MountainBattle, AnEscapeInTheScrollingCaveLeadsToRoomTwentyTwo)
{
    mountain_start.room = 23;
    mountain_start.previous_room = 25;   // the left end; the fly starts at x 329
    mountain_start.adjust = [] { hero_state.battle_speed = 40; };
    mountain_start.before_pass = escape_at_once;
    mountain_run("0 200 RIGHT\n", 600);

    const MountainPass* started = first_battle_pass();
    ASSERT_NE(started, nullptr);
    const MountainPass* out =
        mountain_first([](const MountainPass& seen) { return seen.battle_active == 0; }, started->pass);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->room, 22);
    const MountainPass* arrived = mountain_after(out->pass + 1);
    ASSERT_NE(arrived, nullptr);
    EXPECT_FLOAT_EQ(arrived->x, 47.0f);
    EXPECT_FLOAT_EQ(arrived->y, 160.0f);
}

namespace {

// The hero's attacks keep the turns going; the snake never runs out of
// hit points, so it spits and pounces turn after turn.
void snake_fight(int)
{
    if (battle_record.battle_active)
        room_monsters[0].hp = 35;
}

} // namespace

TEST(MountainBattle, OnlyTheLedgeCavesSnakePoisons)
{
    mountain_start.room = 36;
    mountain_start.previous_room = 34;   // he comes in at (53, 150)
    mountain_start.adjust = [] { hero_state.hp = hero_state.hp_max = 1000; };
    mountain_start.before_pass = snake_fight;
    const SceneRun run = mountain_run("0 60 RIGHT\n" + key_taps("A", 61, 13, 1900), 2000);
    ASSERT_NE(first_battle_pass(), nullptr);
    EXPECT_EQ(state_value(run.result.state, "monster1.kind"), "2");
    EXPECT_EQ(state_value(run.result.state, "hero.hero_poisoned"), "1");
}
