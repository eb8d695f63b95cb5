// Nothing of an earlier battle. A person fights with one way to act: on his
// first turn it runs to its end; on his second the battle is switched off in
// the middle of it, leaving whatever that way had chosen, drawn, made or half
// done. The next battle begins with nothing chosen or running, and on his
// first turn there the same way, chosen again by its keys, runs as it ran in
// the first battle: it costs what it cost, ends and hands the turn on after as
// many passes. (An escape ends its battle: it is cut in its first use, and
// the next battle's escape ends that one.)
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/battle_arena.h"
#include "ui/skill_menu.h"

namespace {

// When the battle is switched off.
enum Cut {
    CUT_ON_CHOICE,        // on the pass the way is chosen
    CUT_WHILE_RUNNING,    // `cut_after` passes after it was chosen
    CUT_BETWEEN_SKILLS,   // a combination's first skill has ended, its second is due
};

struct Leftover {
    const char* name;
    std::vector<uint8_t> keys;   // pressed one after the other
    Cut cut;
    int cut_after;
    float mp_cost;
    bool ends_the_battle;        // a successful escape
};

void PrintTo(const Leftover& row, std::ostream* out)
{
    *out << row.name;
}

// Every skill learned, both spells, and combination 1: Air Strike twice.
const Leftover leftovers[] = {
    {"Attack",                {DIK_A},                                         CUT_WHILE_RUNNING,  6, 0, false},
    {"AirStrike",             {DIK_W, DIK_A},                                  CUT_WHILE_RUNNING, 10, 3, false},
    {"BladeThrow",            {DIK_W, DIK_RIGHT, DIK_RIGHT, DIK_A},            CUT_WHILE_RUNNING, 10, 6, false},
    {"MoonBlade",             {DIK_W, DIK_RIGHT, DIK_RIGHT, DIK_RIGHT, DIK_A}, CUT_WHILE_RUNNING, 10, 8, false},
    {"TwirlThrow",            {DIK_W, DIK_RIGHT, DIK_RIGHT, DIK_RIGHT, DIK_RIGHT, DIK_A},
                                                                               CUT_WHILE_RUNNING, 10, 3, false},
    {"DoubleStrike",          {DIK_W, DIK_1, DIK_A},                           CUT_WHILE_RUNNING, 10, 8, false},
    {"ShadowsStrike",         {DIK_W, DIK_1, DIK_RIGHT, DIK_A},                CUT_WHILE_RUNNING, 10, 5, false},
    {"FastStrike",            {DIK_W, DIK_1, DIK_RIGHT, DIK_RIGHT, DIK_A},     CUT_WHILE_RUNNING, 10, 7, false},
    {"Thunder",               {DIK_W, DIK_D, DIK_A},                           CUT_WHILE_RUNNING, 12, 3, false},
    {"Water",                 {DIK_W, DIK_D, DIK_RIGHT, DIK_A},                CUT_WHILE_RUNNING, 12, 6, false},
    {"CombinationChosen",     {DIK_W, DIK_1, DIK_1, DIK_A},                    CUT_ON_CHOICE,      0, 6, false},
    {"CombinationFirstSkill", {DIK_W, DIK_1, DIK_1, DIK_A},                    CUT_WHILE_RUNNING, 10, 6, false},
    {"CombinationSecondDue",  {DIK_W, DIK_1, DIK_1, DIK_A},                    CUT_BETWEEN_SKILLS, 0, 6, false},
    {"Potion",                {DIK_X, DIK_1},                                  CUT_WHILE_RUNNING, 12, 0, false},
    {"Escape",                {DIK_W, DIK_RIGHT, DIK_A},                       CUT_WHILE_RUNNING,  4, 0, true},
};

constexpr int key_held = 4;        // passes each key is held
constexpr int key_period = 6;      // passes from one key's press to the next
constexpr int run_passes = 3000;

struct Frame {
    uint8_t active;
    uint8_t started;
    int32_t turn;
    uint8_t actor_done;
    int choices;
    uint8_t running;
    uint8_t combo;
    uint8_t air_strike;
    float mp;
    int hero_frame;
};

// The person at the keys, and what the run saw.
struct Person {
    Leftover row;
    Frame last;                    // what the last pass left behind
    bool seen = false;             // a pass has been seen
    std::vector<int> key_passes;   // the pass each key of the way is pressed from
    int battle = 0;                // 1 or 2: the battle he is in
    int uses = 0;                  // times he has begun pressing the way's keys
    int chosen_at = -1;            // the way was last chosen on this pass
    int cut_at = -1;
    int left_choices = 0;          // chosen at the cut, and running
    uint8_t left_running = 0;
    int second_started = -1;       // the next battle's first started pass
    int second_first_choices = -1;
    uint8_t second_first_running = 1;
    int durations[2] = {-1, -1};   // passes from his choice to the turn handed on: first battle, next battle
    float mp_spent[2] = {-1, -1};
    int escaped_at = -1;
};

Person person;

// The use cut off: an escape's first, any other way's second.
int cut_use()
{
    return person.row.ends_the_battle ? 1 : 2;
}

bool his_turn_ready(const Frame& f)
{
    return f.active && f.started && f.turn == 0 && !f.actor_done && !f.running && f.choices == 0 &&
           (f.hero_frame == 6 || f.hero_frame == 7);
}

bool pressing(int pass)
{
    return !person.key_passes.empty() && pass < person.key_passes.back() + key_held + key_period;
}

void way_press(int pass)
{
    // The item menu's first slot holds a Potion again.
    hero_state.pouch[0] = ITEM_POTION;
    person.key_passes.clear();
    for (size_t i = 0; i < person.row.keys.size(); ++i)
        person.key_passes.push_back(pass + int(i) * key_period);
    ++person.uses;
}

void person_keys(int pass)
{
    HeroState& hero = hero_state;
    if (pass == 0) {
        for (int32_t& learned : hero.skill_learned)
            learned = 1;
        hero.thunder_learned = 1;
        hero.water_learned = 1;
        hero.combo_slots[0] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_AIR_STRIKE, 3, 3, "Air Strike",
                                        "Air Strike"};
        hero.mp = hero.mp_max = 99.0f;
    }
    arena.battles = person.battle == 2 ? 2 : 1;
    // On his turn, ready: in the first battle up to the use that is cut, then
    // once in the next.
    const Frame* last = person.seen ? &person.last : nullptr;
    if (!pressing(pass) && last && his_turn_ready(*last)) {
        const bool in_first = person.battle == 1 && person.uses < cut_use();
        const bool in_next = person.battle == 2 && person.second_started >= 0 && person.uses == cut_use();
        if (in_first || in_next)
            way_press(pass);
    }
    uint8_t held[256] = {};
    for (size_t i = 0; i < person.key_passes.size(); ++i)
        if (pass >= person.key_passes[i] && pass < person.key_passes[i] + key_held)
            held[person.row.keys[i]] = 0x80;
    headless_hold_keys(held);
}

bool cut_due(const Frame& f, const Frame& before, int pass)
{
    switch (person.row.cut) {
    case CUT_ON_CHOICE: return pass == person.chosen_at;
    case CUT_WHILE_RUNNING: return pass == person.chosen_at + person.row.cut_after;
    default: return f.combo && !f.air_strike && before.air_strike;
    }
}

void person_sees(int pass)
{
    const HeroState& hero = hero_state;
    const Frame f = {battle_record.battle_active, battle_record.battle_started, battle_record.battle_turn,
                     battle_record.battle_actor_done, arena_choices_made(), hero.action_running, hero.combo_chosen[0], hero.air_strike_chosen, hero.mp,
                     hero_battle_sprite.current_frame};
    const Frame before = person.seen ? person.last : f;
    person.last = f;
    person.seen = true;
    if (person.battle == 0 && f.active)
        person.battle = 1;

    // Which of the two measured uses this is: the first battle's whole one, the next battle's.
    const int measured = person.battle == 1 ? 0 : 1;
    if (f.choices > 0 && before.choices == 0 && f.turn == 0) {
        person.chosen_at = pass;
        if (person.mp_spent[measured] < 0)
            person.mp_spent[measured] = before.mp - f.mp;
    }
    if (person.battle == 1 && person.uses == cut_use() && person.chosen_at >= 0 && cut_due(f, before, pass)) {
        // The battle is switched off in the middle of his action.
        person.cut_at = pass;
        person.left_choices = f.choices;
        person.left_running = f.running;
        battle_record.battle_active = 0;
        battle_record.battle_started = 0;
        person.battle = 2;
        return;
    }
    if (person.battle == 2 && person.second_started < 0 && f.started) {
        person.second_started = pass;
        person.second_first_choices = f.choices;
        person.second_first_running = f.running;
    }
    const bool measuring = person.battle == 1 ? person.uses == 1 && cut_use() == 2
                                              : person.second_started >= 0 && person.chosen_at > person.second_started;
    if (measuring && person.durations[measured] < 0 &&
        ((f.turn > 0 && before.turn == 0) || (!f.active && arena_escape_pass >= 0))) {
        person.durations[measured] = pass - person.chosen_at;
        if (!f.active)
            person.escaped_at = pass;
    }
}

class EarlierBattle : public testing::TestWithParam<Leftover> {};

TEST_P(EarlierBattle, LeavesNothingAndTheSameWayRunsAsInTheFirst)
{
    person = Person{};
    person.row = GetParam();
    arena.monster_count = 1;
    arena.monsters[0].hp = 400;
    arena.monsters[0].speed = 4;     // the hero acts first
    arena.hero_hp = 200.0f;          // of 300: a Potion shows
    arena.hero_hp_max = 300.0f;
    arena.contact_after_driver = true;   // the first dungeon's order: his control sees the battle before it starts
    arena.before_frame = person_keys;
    arena.after_frame = person_sees;
    const RunnerResult result = battle_arena_run("", run_passes);

    ASSERT_GE(person.cut_at, 0) << "the battle was never cut\n" << result.state;
    EXPECT_TRUE(person.left_choices > 0 || person.left_running) << "the cut left nothing to forget";
    ASSERT_GE(person.second_started, 0) << "the next battle never started";
    EXPECT_EQ(person.second_first_choices, 0) << "a choice of the earlier battle is still made";
    EXPECT_EQ(person.second_first_running, 0) << "an action of the earlier battle still runs";

    ASSERT_GE(person.durations[1], 0) << "his action in the next battle never handed the turn on\n"
                                      << result.state;
    EXPECT_FLOAT_EQ(person.mp_spent[1], person.row.mp_cost);
    if (person.row.ends_the_battle) {
        EXPECT_GE(person.escaped_at, 0);
        return;
    }
    ASSERT_GE(person.durations[0], 0) << "his action in the first battle never handed the turn on";
    EXPECT_FLOAT_EQ(person.mp_spent[0], person.row.mp_cost);
    EXPECT_EQ(person.durations[1], person.durations[0]) << "the action ran otherwise than in the first battle";
}

INSTANTIATE_TEST_SUITE_P(Ways, EarlierBattle, testing::ValuesIn(leftovers),
                         [](const testing::TestParamInfo<Leftover>& info) { return std::string(info.param.name); });

} // namespace
