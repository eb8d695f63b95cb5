// The hero's side of a battle fought in the arena: the basic attack with and
// without its timed press, the damage rules, items, escape and the dodge-bar
// refill.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/battle_arena.h"

namespace {

// The hero chooses the attack on pass 20; the run that opens the timed-press
// window lasts from pass 35 to pass 42 (start tick 1000).
const char* const choose_only = "20 20 A\n";
const char* const choose_and_time = "20 20 A\n38 38 A\n";

bool seen(bool (*test)(const ArenaFrame&))
{
    return arena_first(test) != nullptr;
}

} // namespace

TEST(HeroTurn, AnUntimedAttackRunsThereAndBackAndOnlyMeetsAGuard)
{
    arena.monsters[0].hp = 500;
    battle_arena_run(choose_only, 120);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500);
    EXPECT_FLOAT_EQ(after->hero_x, 370.0f);
    EXPECT_FLOAT_EQ(after->hero_y, 150.0f);
    EXPECT_TRUE(seen([](const ArenaFrame& f) { return f.monster_row[0] == 6; }));
    EXPECT_TRUE(seen([](const ArenaFrame& f) { return f.hero_x < 370.0f; }));
    EXPECT_FALSE(seen([](const ArenaFrame& f) { return f.no_damage == 1; }));
}

TEST(HeroTurn, ATimedAttackDoesStrengthLessDefenseAndShowsTheHurtRow)
{
    arena.strength = 12.0f;
    arena.monsters[0].hp = 500;
    arena.monsters[0].defense = 4.0f;
    battle_arena_run(choose_and_time, 120);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 8);
    EXPECT_TRUE(seen([](const ArenaFrame& f) { return f.monster_row[0] == 2; }));
    // The basic attack raises no big-hit icon; the skills do.
    EXPECT_FALSE(seen([](const ArenaFrame& f) { return f.big_hit == 1; }));
}

TEST(HeroTurn, ATimedAttackThatCannotHurtSetsNoDamage)
{
    arena.strength = 6.0f;
    arena.monsters[0].hp = 500;
    arena.monsters[0].defense = 6.5f;
    battle_arena_run(choose_and_time, 120);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500);
    EXPECT_TRUE(seen([](const ArenaFrame& f) { return f.no_damage == 1; }));
}

TEST(HeroTurn, OnEasyThePressThatChoosesTheAttackTimesIt)
{
    arena.easy = true;
    arena.monsters[0].hp = 500;
    battle_arena_run(choose_only, 120);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 11);
}

// A is read on the frame it goes down: an ordinary press (five passes) chooses
// the attack, the next press inside the window times it. A second press
// before the window, or A held on from the choice, spoils it.
struct PressCase {
    const char* name;
    const char* keys;
    int damage;
};

constexpr PressCase press_cases[] = {
    {"PressedAgainInTheWindow", "20 24 A\n37 39 A\n", 8},
    {"PressedBeforeTheWindow", "20 24 A\n28 30 A\n37 39 A\n", 0},
    {"HeldThroughTheWindow", "20 42 A\n", 0},
    {"HeldIntoTheWindow", "20 24 A\n30 42 A\n", 0},
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class TimedPress : public testing::TestWithParam<PressCase> {};

TEST_P(TimedPress, CountsPressesNotFramesHeld)
{
    arena.strength = 12.0f;
    arena.monsters[0].hp = 500;
    arena.monsters[0].defense = 4.0f;
    battle_arena_run(GetParam().keys, 120);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Presses, TimedPress, testing::ValuesIn(press_cases),
                         [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(HeroTurn, AMonsterLeftWithOneHitPointIsDeadAtOnce)
{
    arena.monsters[0].hp = 12;   // 12 - 11 leaves 1
    battle_arena_run(choose_and_time, 120);

    for (const ArenaFrame& frame : arena_frames)
        ASSERT_NE(frame.monster_hp[0], 1) << "pass " << frame.pass;
    EXPECT_EQ(room_monsters[0].hp, 0);
    EXPECT_TRUE(seen([](const ArenaFrame& f) { return f.monster_row[0] == 3; }));
}

namespace {

struct ItemCase {
    const char* name;
    int kind;
    void (*prepare)(HeroState* hero);
    bool (*done)(const HeroState& hero);
};

void PrintTo(const ItemCase& item, std::ostream* out)
{
    *out << item.name;
}

const ItemCase item_cases[] = {
    {"potion_stops_at_the_maximum", ITEM_POTION, [](HeroState* h) { h->hp = 95.0f; },
     [](const HeroState& h) { return h.hp == 100.0f; }},
    {"ether_stops_at_the_maximum", ITEM_ETHER, [](HeroState* h) { h->mp = h->mp_max - 10.0f; },
     [](const HeroState& h) { return h.mp == h.mp_max; }},
    {"refresher_fills_the_dodge_bars", ITEM_REFRESHER, [](HeroState* h) { h->dodge_bars = 0; },
     [](const HeroState& h) { return h.dodge_bars == h.dodge_bars_max; }},
    {"resopia_cures_defense_down", ITEM_RESOPIA, [](HeroState* h) { h->defense_down = 1; },
     [](const HeroState& h) { return h.defense_down == 0; }},
    {"cunopia_cures_attack_down", ITEM_CUNOPIA, [](HeroState* h) { h->attack_down = 1; },
     [](const HeroState& h) { return h.attack_down == 0; }},
    {"antidote_cures_poison", ITEM_ANTIDOTE, [](HeroState* h) { h->hero_poisoned = 1; },
     [](const HeroState& h) { return h.hero_poisoned == 0; }},
};

const ItemCase* item_now;
const int item_used_pass = 33;   // X opens the item menu on pass 30, 1 uses slot 1
bool item_done_seen;

void item_prepare(int pass)
{
    if (pass == item_used_pass - 1)
        item_now->prepare(&hero_state);
}

void item_check(int)
{
    if (headless_pass() >= item_used_pass && hero_state.item_group_queued[0] + hero_state.item_group_queued[1] +
                                       hero_state.item_group_queued[2] ==
                                   0)
        item_done_seen = item_done_seen || item_now->done(hero_state);
}

class BattleItems : public testing::TestWithParam<ItemCase> {};

} // namespace

TEST_P(BattleItems, AnItemWorksAndTakesTheTurn)
{
    item_now = &GetParam();
    arena.monsters[0].hp = 500;
    arena.pouch[0] = item_now->kind;
    arena.before_frame = item_prepare;
    arena.after_frame = item_check;
    battle_arena_run("30 30 X\n33 33 1\n", 120);

    EXPECT_TRUE(item_done_seen);
    EXPECT_EQ(hero_state.pouch[0], ITEM_NONE);
    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_GT(after->pass, item_used_pass);
    EXPECT_EQ(hero_battle_sprite.game_ints[HERO_BATTLE_INT_ITEM], 0);
    // Resopia's own effect Sprite is gone again (and a cured Down's icon with it).
    EXPECT_LE(after->sprite_blocks, arena_frames[size_t(item_used_pass) - 1].sprite_blocks);
}

INSTANTIATE_TEST_SUITE_P(Items, BattleItems, testing::ValuesIn(item_cases),
                         [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

namespace {

// W opens the skill menu, Right moves to Escape, A chooses it.
const char* const choose_escape = "30 30 W\n33 33 RIGHT\n36 36 A\n";

} // namespace

TEST(HeroTurn, EscapeFromABossAlwaysFails)
{
    arena.hero_speed = 100;
    arena.monsters[0].hp = 500;
    arena.monsters[0].boss = true;
    battle_arena_run(choose_escape, 120);

    EXPECT_EQ(arena_escape_pass, -1);
    EXPECT_EQ(battle_record.battle_active, 1);
    EXPECT_EQ(hero_state.escape_chosen, 0);
    // The attempt waits for the intro banner; its failure ends the turn at once.
    const ArenaFrame* banner_gone = arena_first([](const ArenaFrame& f) { return f.intro_banner == 0; });
    const ArenaFrame* after = first_monster_turn();
    ASSERT_TRUE(banner_gone && after);
    EXPECT_LE(after->pass, banner_gone->pass + 2);
    EXPECT_EQ(hero_state.skill_uses[SKILL_ESCAPE], 0);
}

TEST(HeroTurn, EscapeChosenInTheSkillMenuSucceedsWhenTheHeroIsFastEnough)
{
    arena.hero_speed = 100;
    arena.monsters[0].hp = 500;
    battle_arena_run(choose_escape, 120);

    ASSERT_GT(arena_escape_pass, 30);
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_LE(arena_frames[size_t(arena_escape_pass)].hero_y, -200.0f);
    EXPECT_EQ(hero_state.skill_uses[SKILL_ESCAPE], 1);
    EXPECT_EQ(room_monsters[0].hp, 500);
}

TEST(HeroTurn, ADodgeBarComesBackEveryRefillPeriodOfHeroTurns)
{
    arena.easy = true;
    arena.dodge_bars = 3;
    arena.dodge_refill_period = 2;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].hp = 1000;
    arena.before_frame = [](int pass) {
        if (pass == 1)
            hero_state.dodge_bars = 0;
    };
    battle_arena_run(key_taps("A", 5, 13, 2000), 1000);

    // Bars on each hero turn's first frame: one more every second turn.
    std::vector<int32_t> bars;
    for (size_t i = 1; i < arena_frames.size(); ++i)
        if (arena_frames[i].battle_turn == 0 && arena_frames[i - 1].battle_turn != 0)
            bars.push_back(arena_frames[i].dodge_bars);
    ASSERT_GE(bars.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(bars.begin(), bars.begin() + 5), std::vector<int32_t>({1, 1, 2, 2, 3}));
}
