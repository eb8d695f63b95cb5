// A game that ends in a battle leaves nothing of it behind. The weakened hero
// walks into a battle of the first dungeon (the two heads, after beating the
// corridor boss in the same game; the corridor boss), the mountain, the north
// forest or the second dungeon (both bosses) and falls; at the title the
// battle's records and the counts it keeps are those of a new program; 1 and
// 2 choose a Normal new game, whose first battle, the corridor boss's, plays
// to its end with the boss's own values. Each count is left other than a new
// program's by one of the battles: the heads count the Ether he drinks before
// he attacks, the mountain's first monster dies and pays into the results'
// totals before the others bring him down, and a poisoned hero falls under the
// cyclops's opening banner while it slides. Where he ran into the battle, his
// run is over at the title too. Every key is pressed as a person presses it:
// held a few passes, then let go.
#include "dungeon_rooms_run.h"
#include "first_dungeon_fixture.h"
#include "mountain_fixture.h"
#include "north_forest_fixture.h"
#include "second_dungeon_fixture.h"

#include "battle/battle_records.h"
#include "battle/boss_first_dungeon.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "scenes/first_dungeon/boss_battle.h"
#include "scenes/first_dungeon/corridor.h"
#include "scenes/story/title.h"
#include "support/record_compare.h"
#include "ui/battle_overlay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace {

// ---------------------------------------------------------------------------
// Keys as a person presses them.

constexpr int PRESS_PASSES = 4;     // a press is held this long, and let go as long

uint8_t pressing;                   // the key of the press under way
int press_left;                     // passes of the press and of its letting go still to come

// Starts a press of `key`, unless a press or its letting go is under way.
void press(uint8_t key)
{
    if (press_left > 0)
        return;
    pressing = key;
    press_left = 2 * PRESS_PASSES;
}

// Holds, for the pass under way, the press's key while it lasts and the keys
// `held` throughout (walking, running; 0 is none).
void keys_for_pass(std::initializer_list<uint8_t> held = {})
{
    uint8_t keys[256] = {};
    if (press_left > PRESS_PASSES)
        keys[pressing] = 0x80;
    if (press_left > 0)
        --press_left;
    for (uint8_t key : held)
        if (key)
            keys[key] = 0x80;
    headless_hold_keys(keys);
}

// The presses of a battle, as a player presses them: A to choose the attack
// when the hero may act and once more while the timed-press icon shows; D in
// a monster's turn while its dodge window is open, when he `dodges`. With
// `ether_first`, his first action is the Ether of his pouch's first slot
// (X, then 1).
void battle_presses(bool dodges, bool ether_first = false)
{
    const HeroState& hero = hero_state;
    const BattleRecord& battle = battle_record;
    if (battle.intro_banner || battle.results_showing || hero.hp <= 0.0f)
        return;
    if (battle.battle_turn != 0) {
        if (dodges && hero.dodge_window && !hero.dodging && hero.dodge_bars > 0)
            press(DIK_D);
        return;
    }
    if (hero.command_phase && !hero.action_running && !hero.attack_chosen) {
        if (ether_first && hero.pouch[0] == ITEM_ETHER)
            press(hero.item_menu_open ? DIK_1 : DIK_X);
        else
            press(DIK_A);
    } else if (hero.attack_chosen && hero.attack_icon_window && !hero.timed_press)
        press(DIK_A);
}

// ---------------------------------------------------------------------------
// The battles a game ends in, each begun as its scene's tests begin it.

// A leg of the walk into the battle: `key` held for `passes` passes,
// walking; 0 passes: running (with D) until the battle starts.
struct Leg {
    uint8_t key;
    int passes;
};

struct BattleEnd {
    const char* name;
    int32_t scene;
    void (*prepare)();      // the hero as the scene's fixture brings him, before the room
    // A battle he walks into and wins first, as the story has it; then this
    // moves him on to the battle he loses (null: none).
    void (*won_first)();
    Leg approach[2];        // then he stands; none: the battle starts at once
    float hp;               // what the weakened hero has left
    // What the battle he loses is given as it begins (null: nothing).
    void (*at_battle)();
    bool ether_first;       // in it, he drinks an Ether before he attacks
};

// Room 38's two heads, the corridor boss beaten in the same game: the
// reproduction.
void into_the_heads_room()
{
    dungeon_rooms_enter(38, 37, 620.0f, 214.0f);
}

// The corridor boss, as a new game meets him.
void corridor()
{
    dungeon_prepare_hero(1);
}

// Room 3's skeleton and two spiders, the hero coming in from room 2.
void mountain_three()
{
    mountain_start = MountainStart{};
    mountain_start.room = 3;
    mountain_start.previous_room = 2;
    mountain_prepare_hero();
}

// Room 3's wolf, the hero put beside it.
void forest_wolf()
{
    forest_start = ForestStart{};
    forest_start.room = 3;
    forest_start.x = 200.0f;
    forest_start.y = 282.0f;
    forest_prepare_hero();
}

// The cyclops above the great hall, at story stage 4.
void hall_cyclops()
{
    water_start = WaterStart{};
    water_start.room = 1;
    water_start.story_stage = 4;
    water_prepare_hero();
}

// The lead skeleton, whom he strikes first, has a point left: its death is
// counted, and paid into the results' totals, before the others kill him.
void lead_monster_nearly_dead()
{
    room_monsters[0].hp = 1;
}

// Poisoned as the battle begins, with 2 HP: the poison takes them on his
// first turn, while the battle's banner still slides in.
void poisoned()
{
    hero_state.hero_poisoned = 1;
}

// The Omniclops of room 46, at story stage 7.
void last_room_omniclops()
{
    water_start = WaterStart{};
    water_start.room = 46;
    water_start.previous_room = 45;
    water_start.story_stage = 7;
    water_start.x = 600.0f;
    water_start.y = 330.0f;
    water_prepare_hero();
}

const BattleEnd battle_ends[] = {
    {"TwoHeadsInTheFirstDungeon", SCENE_FIRST_DUNGEON, corridor, into_the_heads_room, {{DIK_LEFT, 0}}, 12.0f,
     nullptr, true},
    {"CorridorBossInTheFirstDungeon", SCENE_FIRST_DUNGEON, corridor, nullptr, {{DIK_LEFT, 0}}, 12.0f, nullptr,
     false},
    // Into the lead skeleton's chase zone; it comes to him.
    {"SkeletonAndSpidersInTheMountain", SCENE_MOUNTAIN, mountain_three, nullptr, {{DIK_RIGHT, 30}, {DIK_UP, 40}},
     6.0f, lead_monster_nearly_dead, false},
    {"WolfInTheNorthForest", SCENE_NORTH_FOREST, forest_wolf, nullptr, {}, 6.0f, nullptr, false},
    {"CyclopsInTheSecondDungeon", SCENE_SECOND_DUNGEON, hall_cyclops, nullptr, {{DIK_UP, 0}}, 12.0f, nullptr,
     false},
    {"PoisonUnderTheBannerInTheSecondDungeon", SCENE_SECOND_DUNGEON, hall_cyclops, nullptr, {{DIK_UP, 0}}, 2.0f,
     poisoned, false},
    {"OmniclopsInTheSecondDungeon", SCENE_SECOND_DUNGEON, last_room_omniclops, nullptr, {{DIK_LEFT, 0}}, 12.0f,
     nullptr, false},
};

std::ostream& operator<<(std::ostream& out, const BattleEnd& c)
{
    return out << c.name;
}

// ---------------------------------------------------------------------------
// The battle's records, as a new program has them and as a game leaves them.

struct BattleRecords {
    BattleRecord battle;
    MonsterRecord slots[BATTLE_SLOT_COUNT];
    MonsterRecord boss1;
};

BattleRecords records_now()
{
    BattleRecords now;
    now.battle = battle_record;
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        now.slots[k] = room_monsters[k];
    now.boss1 = boss1_record;
    return now;
}

// The fields of one monster record that differ, its Sprite link and its
// points included.
std::string monster_differences(const MonsterRecord& a, const MonsterRecord& b)
{
    std::string out = record_differences(&a, &b, monster_record_fields, monster_record_field_count);
    if (a.monster_sprite != b.monster_sprite)
        out += " monster_sprite";
    for (int i = 0; i < MONSTER_STREAM_COUNT * MONSTER_STREAM_POINTS; ++i) {
        const PatrolWaypoint &p = a.projectile_points[i], &q = b.projectile_points[i];
        if (p.x != q.x || p.y != q.y || p.pause != q.pause || p.room != q.room || p.pause_ms != q.pause_ms) {
            out += " projectile_points";
            break;
        }
    }
    return out;
}

// What differs between two sets of records, record by record; empty when nothing.
std::string records_differences(const BattleRecords& a, const BattleRecords& b)
{
    std::string out;
    const std::string battle = record_differences(&a.battle, &b.battle, battle_record_fields, battle_record_field_count);
    if (!battle.empty())
        out += "battle: " + battle + "\n";
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        const std::string slot = monster_differences(a.slots[k], b.slots[k]);
        if (!slot.empty())
            out += "slot " + std::to_string(k + 1) + ":" + slot + "\n";
    }
    const std::string boss1 = monster_differences(a.boss1, b.boss1);
    if (!boss1.empty())
        out += "corridor boss:" + boss1 + "\n";
    return out;
}

// The counts and latches a battle keeps in the words of Sprites that outlive
// it, and the upkeep's MP count, one line each: those a battle's game over can
// leave set. It never leaves the results panel's slide (the panel comes only
// once every monster is dead), the hero's key presses (the game over's battle
// close clears them), his queued item and the heads' latch (set and cleared
// within his own action), the heads' ice (cleared by the very strike that
// hurts him) or his run speed (nothing gives it an acceleration; the first
// dungeon's death count in the same word is cleared as it leaves).
std::string battle_words()
{
    struct Word {
        const char* name;
        float value;
    };
    const Word words[] = {
        {"poison turn latch", float(poison_icon_sprite.game_ints[POISON_ICON_INT_TURN_LATCH])},
        {"poison field frames", float(poison_icon_sprite.game_ints[POISON_ICON_INT_FIELD_FRAMES])},
        {"MP regeneration count", float(mp_regen_counter)},
        {"results raw total", float(battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL])},
        {"results exp total", float(battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL])},
        {"banner x", battle_panel_sprite.x},
        {"heads' actions", float(boss_spray_sprite.game_ints[HEADS_COUNTER_INT_ACTIONS])},
    };
    std::string out;
    for (const Word& word : words)
        out += std::string(word.name) + " " + std::to_string(word.value) + "\n";
    return out;
}

// ---------------------------------------------------------------------------
// The run: the case's battle lost, the title, the next game's first battle.

enum Phase { BEFORE_ROOM, APPROACH, WINNING, LOSING, DYING, TITLE, NEW_GAME, NEXT_BATTLE, OVER };

// The next game's first battle may take this long to end.
constexpr int NEXT_BATTLE_PASSES_MAX = 8000;

struct GameEnd {
    const BattleEnd* end = nullptr;
    Phase phase = BEFORE_ROOM;
    int phase_pass = 0;
    BattleRecords new_program;
    std::string new_program_words;
    int blocks_at_start = -1;
    bool first_won = false;               // the battle won first, where there is one
    bool lost_in_battle = false;          // the hero's hit points ran out in the battle
    std::string words_at_fall;            // the battle's counts as they ran out
    bool running_at_fall = false;         // run mode was on when he fell
    int blocks_at_title = -1;
    BattleRecords at_title;
    std::string words_at_title;
    int32_t run_mode_at_title = -1;       // run mode, its animation and D's count, summed
    int32_t next_difficulty_easy = -1;
    int next_battle_pass = -1;            // the next game's first battle began
    BattleRecords next_battle_start;
    float next_hp_max = 0.0f;
    bool boss_turn_seen = false;          // the turn passed to the boss
    bool hero_turn_again = false;         // and back to the hero
    int next_battle_end = -1;             // the pass on which it had ended
    float next_hp_after = 0.0f;
    int32_t next_stage_after = 0;
};

GameEnd run;

// The keys of pass k of the walk into the battle.
void approach_keys(const BattleEnd& end, int k)
{
    for (const Leg& leg : end.approach) {
        if (leg.key && leg.passes == 0)
            return keys_for_pass({leg.key, DIK_D});
        if (k < leg.passes)
            return keys_for_pass({leg.key});
        k -= leg.passes;
    }
    keys_for_pass();
}

// The level-up a victory brings waits for its choice and its closing (1, 1).
bool level_up_open()
{
    const HeroState& hero = hero_state;
    return hero.level_up_pending == 1 && hero.exp >= hero.next_level_exp;
}

void phase_to(Phase phase, int pass)
{
    run.phase = phase;
    run.phase_pass = pass;
}

void play(int pass)
{
    const BattleEnd& end = *run.end;
    if (pass == 0) {
        run.new_program = records_now();
        run.new_program_words = battle_words();
        run.blocks_at_start = sprite_live_blocks();
        end.prepare();
        if (!end.won_first)
            hero_state.hp = end.hp;
    }
    const int k = pass - run.phase_pass;
    switch (run.phase) {
    case BEFORE_ROOM:
        if (level_up_open())
            press(DIK_1);
        else if (current_scene == end.scene && scene_loaded == 1 && room_ready == 1)
            phase_to(APPROACH, pass);
        keys_for_pass();
        return;
    case APPROACH:
        if (battle_record.battle_active) {
            phase_to(end.won_first && !run.first_won ? WINNING : LOSING, pass);
            if (run.phase == LOSING && end.at_battle)
                end.at_battle();
            return play(pass);
        }
        approach_keys(end, k);
        return;
    case WINNING:
        if (!battle_record.battle_active) {
            run.first_won = hero_state.hp > 0.0f;
            end.won_first();
            hero_state.hp = end.hp;
            phase_to(BEFORE_ROOM, pass);
        } else {
            battle_presses(true);
        }
        keys_for_pass();
        return;
    case LOSING:
        if (hero_state.hp <= 0.0f) {
            run.lost_in_battle = battle_record.battle_active == 1;
            run.words_at_fall = battle_words();
            run.running_at_fall = hero_running == 1;
            phase_to(DYING, pass);
        } else {
            battle_presses(false, end.ether_first);
        }
        keys_for_pass();
        return;
    case DYING:
        if (current_scene == SCENE_TITLE) {
            run.blocks_at_title = sprite_live_blocks();
            run.at_title = records_now();
            run.words_at_title = battle_words();
            run.run_mode_at_title = hero_running + hero_run_anim + run_hold_frames;
            phase_to(TITLE, pass);
        } else if (k > DYING_HERO_KEY_FROM + 5) {
            press(DIK_A);
        }
        keys_for_pass();
        return;
    case TITLE:
        if (current_scene == SCENE_FIRST_DUNGEON) {
            run.next_difficulty_easy = hero_state.difficulty_easy;
            phase_to(NEW_GAME, pass);
        } else if (title_step == TITLE_STEP_TITLE) {
            press(difficulty_menu_open ? DIK_2 : DIK_1);
        }
        keys_for_pass();
        return;
    case NEW_GAME:
        if (battle_record.battle_active) {
            run.next_battle_pass = pass;
            run.next_battle_start = records_now();
            run.next_hp_max = hero_state.hp_max;
            phase_to(NEXT_BATTLE, pass);
            return play(pass);
        }
        // The corridor's boss waits at its west end.
        if (scene_loaded == 1 && room_ready == 1)
            keys_for_pass({DIK_LEFT, DIK_D});
        else
            keys_for_pass();
        return;
    case NEXT_BATTLE:
        if (!battle_record.battle_active || k > NEXT_BATTLE_PASSES_MAX) {
            run.next_battle_end = battle_record.battle_active ? -1 : pass;
            run.next_hp_after = hero_state.hp;
            run.next_stage_after = hero_state.story_stage;
            phase_to(OVER, pass);
            host_post_message(WM_DESTROY, 0, 0);
        } else {
            run.boss_turn_seen = run.boss_turn_seen || battle_record.battle_turn == 1;
            run.hero_turn_again = run.hero_turn_again || (run.boss_turn_seen && battle_record.battle_turn == 0);
            battle_presses(true);
        }
        keys_for_pass();
        return;
    case OVER:
        keys_for_pass();
        return;
    }
}

class BattleAtTheEndOfAGame : public ::testing::TestWithParam<BattleEnd> {};

} // namespace

TEST_P(BattleAtTheEndOfAGame, LeavesNothingAndTheNextGamesFirstBattlePlaysToItsEnd)
{
    const BattleEnd& c = GetParam();
    run = GameEnd{};
    run.end = &c;
    press_left = 0;
    SceneRunOptions options;
    options.start_scene = c.scene;
    options.frames = 30000;
    options.before_pass = play;
    run_scene(options);

    // The game ended in the case's battle, by a game over.
    if (c.won_first) {
        EXPECT_TRUE(run.first_won) << "the battle before it was won";
    }
    ASSERT_GE(int(run.phase), int(LOSING)) << "the battle began";
    EXPECT_TRUE(run.lost_in_battle) << "the hero fell in the battle";
    ASSERT_GE(int(run.phase), int(TITLE)) << "the game over brought the title back";
    // A case given a count to leave had it when he fell: the title has
    // something to find.
    if (c.at_battle || c.ether_first) {
        EXPECT_NE(run.words_at_fall, run.new_program_words) << "a count the battle kept when he fell";
    }

    // At the title the battle is as a new program has it.
    EXPECT_EQ(records_differences(run.at_title, run.new_program), "")
        << "what the battle left in its records at the title";
    EXPECT_EQ(run.words_at_title, run.new_program_words) << "what the battle left in the words of lasting Sprites";
    EXPECT_EQ(run.blocks_at_title, run.blocks_at_start) << "every picture of the battle and the scene is freed";
    // Where he ran into the battle (and opened no menu in it, which ends the
    // run) he fell running; the title finds him walking.
    if (c.approach[0].key && c.approach[0].passes == 0 && !c.ether_first) {
        EXPECT_TRUE(run.running_at_fall) << "run mode when he fell";
    }
    EXPECT_EQ(run.run_mode_at_title, 0) << "what the run into the battle left";

    // 1, then 2: a Normal new game.
    ASSERT_GE(int(run.phase), int(NEW_GAME)) << "the title started a new game";
    EXPECT_EQ(run.next_difficulty_easy, 0);

    // Its first battle: the corridor boss, with his own values, and slots as
    // a new program has them.
    ASSERT_GE(int(run.phase), int(NEXT_BATTLE)) << "the corridor boss met the hero";
    const BattleRecords& start = run.next_battle_start;
    EXPECT_EQ(start.boss1.monster_sprite, &boss1_sprite);
    EXPECT_EQ(start.boss1.hp, int32_t(run.next_hp_max + 50.0f));
    EXPECT_EQ(start.boss1.is_boss, 1);
    EXPECT_EQ(start.boss1.counted_dead, 0);
    EXPECT_EQ(start.boss1.turn_started, 0);
    EXPECT_EQ(start.boss1.kind, 0);
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        EXPECT_EQ(monster_differences(start.slots[k], run.new_program.slots[k]), "") << "slot " << k + 1;

    // It plays to its end: the turn passes to the boss and back, and the
    // battle is over.
    EXPECT_TRUE(run.boss_turn_seen) << "the boss took his turn";
    EXPECT_TRUE(run.hero_turn_again) << "the boss's turn ended";
    ASSERT_GT(run.next_battle_end, run.next_battle_pass) << "the battle ended";
    EXPECT_GT(run.next_hp_after, 0.0f) << "the hero won";
    EXPECT_EQ(run.next_stage_after, 2) << "the corridor boss is beaten";
}

INSTANTIATE_TEST_SUITE_P(GameOvers, BattleAtTheEndOfAGame, ::testing::ValuesIn(battle_ends),
                         [](const ::testing::TestParamInfo<BattleEnd>& info) { return std::string(info.param.name); });
