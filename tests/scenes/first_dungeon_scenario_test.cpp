// The first dungeon played as a player plays it: a Normal new game from the
// title into the entrance, a walk by keys into a monster room and a battle
// won with the attack key, and a death that returns to the title, from where
// a new game starts clean.
#include "first_dungeon_fixture.h"

#include "battle/battle_records.h"
#include "scenes/first_dungeon/dungeon_shared.h"

namespace {

// The title: the studio logo for a second, then 1 opens the difficulty menu
// and 2 starts a Normal game; the dungeon's load follows its delay.
constexpr int TITLE_MENU_PASS = 60;
constexpr int TITLE_NORMAL_PASS = 70;
constexpr int FROM_TITLE_LOAD_PASS = TITLE_NORMAL_PASS + DUNGEON_LOAD_PASSES;

std::string new_game_keys(int offset = 0)
{
    return key_line(offset + TITLE_MENU_PASS, offset + TITLE_MENU_PASS, "1") +
           key_line(offset + TITLE_NORMAL_PASS, offset + TITLE_NORMAL_PASS, "2");
}

DungeonRun run_from_title(const std::string& keys, int frames, void (*before_pass)(int) = nullptr)
{
    SceneRunOptions options;
    options.keys = keys;
    options.frames = frames;
    options.trace = true;
    options.before_pass = before_pass;
    return run_scene(options);
}

} // namespace

TEST(FirstDungeonScenario, ANormalNewGameEntersTheCorridorAtItsEastEnd)
{
    const DungeonRun run = run_from_title(new_game_keys(), FROM_TITLE_LOAD_PASS + 10);
    const int entered = dungeon_first(run, "current_scene", "3");
    ASSERT_GT(entered, 0) << "the title's new game hands over to the first dungeon";
    EXPECT_EQ(dungeon_trace(run, entered, "current_room"), "1");
    // The new game's own pass, then 1530 passes of the scene, the last one loading.
    const int loaded = dungeon_first(run, "scene_loaded", "1", entered);
    EXPECT_EQ(loaded, entered + DUNGEON_LOAD_PASSES);
    EXPECT_EQ(dungeon_trace(run, loaded, "room_ready"), "1");
    EXPECT_EQ(dungeon_trace(run, loaded, "hero_x"), "440");
    EXPECT_EQ(dungeon_trace(run, loaded, "hero_y"), "214");
    EXPECT_EQ(dungeon_state(run, "hero.hp"), "100");
    EXPECT_EQ(dungeon_state(run, "hero.difficulty_easy"), "0");
    EXPECT_EQ(dungeon_state(run, "hero.story_stage"), "1");
    EXPECT_EQ(first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES], run.result.passes - loaded)
        << "the title card counts its frames from the load";
}

namespace {

// After the corridor boss, standing in room 7 with room 6's zombie to the west.
void in_room_7()
{
    hero_state.story_stage = 2;
    hero_sprite.x = 300.0f;
    hero_sprite.y = 220.0f;
}

} // namespace

TEST(FirstDungeonScenario, WalkingIntoAMonsterRoomTheHeroFightsAndWins)
{
    dungeon_start.room = 7;
    dungeon_start.adjust = in_room_7;
    const int walk_until = 250;
    const int fight_until = 2200;
    // After the fight the level-up menu: 2 raises Defense, 1 closes it. Then
    // east back into room 7 and west into room 6 again, stopping short of the
    // zombie's reach.
    const int defense_key = fight_until + 10;
    const int close_key = fight_until + 20;
    const int east_until = close_key + 10 + 48;   // 387 to past 605 at 5 a step
    const int west_until = east_until + 20;
    const DungeonRun run = dungeon_run(
        dungeon_keys(1, walk_until, "LEFT") + key_taps("A", DUNGEON_LOAD_PASS + walk_until + 5, 13, DUNGEON_LOAD_PASS + fight_until) +
            dungeon_keys(defense_key, defense_key, "2") + dungeon_keys(close_key, close_key, "1") +
            dungeon_keys(close_key + 10, east_until, "RIGHT") + dungeon_keys(east_until + 1, west_until, "LEFT"),
        west_until + 2);

    const int in_room_6 = dungeon_first(run, "current_room", "6", DUNGEON_LOAD_PASS);
    ASSERT_GT(in_room_6, 0) << "the hero walked west into room 6";
    EXPECT_EQ(dungeon_trace(run, in_room_6 + 1, "hero_x"), "585") << "entered at x 590, then one step west";
    const int fight = dungeon_first(run, "battle.battle_active", "1", in_room_6);
    ASSERT_GT(fight, 0) << "the zombie met the hero";
    EXPECT_LT(fight, DUNGEON_LOAD_PASS + walk_until);
    const int won = dungeon_first(run, "battle.battle_active", "0", fight);
    ASSERT_GT(won, 0) << "the battle ended";

    EXPECT_GT(std::stof(dungeon_trace(run, won, "hero.hp")), 0.0f);
    // The hero stands on the field where his battle Sprite stood.
    EXPECT_EQ(dungeon_trace(run, won, "hero_x"), "387");
    EXPECT_EQ(dungeon_trace(run, won, "hero_y"), "170");
    // Room 6's one zombie: 100 experience (on the new game's 200) and 50 raw
    // materials; 300 reaches the first level.
    EXPECT_EQ(dungeon_state(run, "hero.exp"), "300");
    EXPECT_EQ(dungeon_state(run, "hero.raw_materials_value"), "50");
    EXPECT_EQ(dungeon_state(run, "hero.level"), "2");
    EXPECT_EQ(dungeon_state(run, "hero.base_defense"), "4");
    EXPECT_EQ(dungeon_state(run, "hero.level_up_pending"), "0");
    // The empty room was left and entered again: its zombie stands there anew.
    const int back_in_7 = dungeon_first(run, "current_room", "7", won);
    ASSERT_GT(back_in_7, 0);
    const int again_in_6 = dungeon_first(run, "current_room", "6", back_in_7);
    ASSERT_GT(again_in_6, 0);
    EXPECT_EQ(dungeon_state(run, "current_room"), "6");
    EXPECT_EQ(dungeon_state(run, "battle.battle_active"), "0");
    EXPECT_EQ(dungeon_state(run, "monster1.hp"), "15");
}

namespace {

constexpr int DIE_AT = FROM_TITLE_LOAD_PASS + 20;
constexpr int SECOND_GAME = DIE_AT + 320;

// The hero carries what a long game leaves, then dies.
void die_after_a_long_game(int pass)
{
    if (pass != DIE_AT)
        return;
    hero_state.exp = 1900;
    hero_state.level = 5;
    hero_state.base_strength = 11.0f;
    hero_state.key_items[KEY_HELD_STONE] = 1;
    hero_state.puzzle_flags[2] = 1;
    hero_state.story_stage = 3;
    hero_state.hp = 0.0f;
}

} // namespace

TEST(FirstDungeonScenario, DeathReturnsToTheTitleAndTheNextNewGameStartsClean)
{
    const std::string keys = new_game_keys() + new_game_keys(SECOND_GAME);
    const int second_load = SECOND_GAME + FROM_TITLE_LOAD_PASS;
    const DungeonRun run = run_from_title(keys, second_load + 5, die_after_a_long_game);

    const int over = dungeon_first(run, "current_scene", "-1", DIE_AT);
    EXPECT_EQ(over, DIE_AT + 300) << "300 death frames, then the title";
    const int again = dungeon_first(run, "current_scene", "3", over);
    ASSERT_GT(again, 0) << "a second new game from the title";
    const int loaded = dungeon_first(run, "scene_loaded", "1", again);
    EXPECT_EQ(loaded, again + DUNGEON_LOAD_PASSES) << "the whole load delay again";
    EXPECT_EQ(dungeon_state(run, "current_room"), "1");
    EXPECT_EQ(dungeon_state(run, "hero_x"), "440");
    EXPECT_EQ(dungeon_state(run, "hero_y"), "214");
    EXPECT_EQ(dungeon_state(run, "hero.hp"), "100");
    EXPECT_EQ(dungeon_state(run, "hero.exp"), "200") << "a new game's experience";
    EXPECT_EQ(dungeon_state(run, "hero.level"), "1");
    EXPECT_EQ(dungeon_state(run, "hero.story_stage"), "1");
    EXPECT_EQ(dungeon_state(run, "hero.key_items[2]"), "0");
    for (int flag = 0; flag < 10; ++flag)
        EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[" + std::to_string(flag) + "]"), "0") << flag;
    EXPECT_LE(first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES], TITLE_CARD_FRAMES)
        << "the title card shows again";
    EXPECT_FLOAT_EQ(hero_battle_sprite.game_floats[HERO_BATTLE_FLOAT_RUN_SPEED], 0.0f);
}
