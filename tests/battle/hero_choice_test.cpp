// One action a turn. The hero chooses an attack, a skill, a spell, a
// combination, an item or escape on his own turn only, once the battle has
// dealt the turn order, and never while another action is chosen or running.
// A person fights a monster faster than the hero and presses the keys of each
// way to act at a moment that is not his to choose: as the monster touches
// him (with the menu opened on the field), while the intro banner slides,
// while the monster attacks, while his own item works, and between the two
// skills of his own combination. Nothing is chosen
// then, nothing is spent, and the battle goes on: his next turn takes the
// attack he then chooses, and hands the turn back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/scene_shared.h"
#include "support/battle_arena.h"

namespace {

enum Moment {
    AT_CONTACT,       // the menu keys on the field, the acting key on the pass the monster touches him
    IN_BANNER,        // the monster's turn, while the intro banner slides
    IN_MONSTER_TURN,  // while the monster attacks
    IN_OWN_ACTION,    // his Potion works; the acting key is held until the turn has passed
    IN_COMBINATION,   // his combination's first skill has ended and its second runs
};

struct ChoiceCase {
    const char* way;
    std::vector<uint8_t> keys;   // pressed one after the other; the last one acts
    Moment moment;
};

const char* moment_name(Moment moment)
{
    switch (moment) {
    case AT_CONTACT: return "AtContact";
    case IN_BANNER: return "InBanner";
    case IN_MONSTER_TURN: return "InMonsterTurn";
    case IN_OWN_ACTION: return "InOwnAction";
    default: return "InCombination";
    }
}

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.way << " " << moment_name(c.moment);
}

struct Way {
    const char* name;
    std::vector<uint8_t> keys;
};

const Way ways[] = {
    {"Attack", {DIK_A}},
    {"AirStrike", {DIK_W, DIK_A}},
    {"Thunder", {DIK_W, DIK_D, DIK_A}},
    {"Combination", {DIK_W, DIK_1, DIK_A}},
    {"Ether", {DIK_X, DIK_2}},
    {"Escape", {DIK_W, DIK_RIGHT, DIK_A}},
};

std::vector<ChoiceCase> choice_cases()
{
    std::vector<ChoiceCase> cases;
    for (Moment moment : {AT_CONTACT, IN_BANNER, IN_MONSTER_TURN, IN_OWN_ACTION, IN_COMBINATION})
        for (const Way& way : ways)
            cases.push_back(ChoiceCase{way.name, way.keys, moment});
    return cases;
}

constexpr int contact_pass = 10;
constexpr int press_passes = 4;      // each key is held this long
constexpr float start_mp = 15.0f;    // of 30: an Ether shows

// What each pass left behind.
struct ChoiceFrame {
    uint8_t started;
    int32_t turn;
    uint8_t banner;
    int choices;                 // actions chosen at once
    uint8_t attack;
    uint8_t action_running;
    float mp;
    int32_t pouch[2];
    uint8_t combination;
    uint8_t air_strike;
    uint8_t skill_menu;
    uint8_t item_menu;
    int hero_frame;
};

std::vector<ChoiceFrame> frames;

// A combination runs by choosing its skills: the two together are one action.
int actions_chosen()
{
    const HeroState& hero = hero_state;
    const bool combination_skill = hero.combo_chosen[0] && hero.air_strike_chosen;
    return arena_choices_made() - (combination_skill ? 1 : 0);
}

void choice_log(int)
{
    const HeroState& hero = hero_state;
    frames.push_back(ChoiceFrame{battle_record.battle_started, battle_record.battle_turn, battle_record.intro_banner,
                                 actions_chosen(), hero.attack_chosen, hero.action_running, hero.mp,
                                 {hero.pouch[0], hero.pouch[1]}, hero.combo_chosen[0], hero.air_strike_chosen,
                                 hero.skill_menu_open, hero.item_menu_open,
                                 hero_battle_sprite.current_frame});
}

bool heros_turn(const ChoiceFrame& f)
{
    return f.started && f.turn == 0 && !f.action_running && f.choices == 0;
}

// He stands ready to strike (the last frames of his stance).
bool hero_ready(const ChoiceFrame& f)
{
    return f.hero_frame == 6 || f.hero_frame == 7;
}

// The person at the keys.
struct Press {
    int from;
    uint8_t key;
};

struct Person {
    ChoiceCase plan;
    bool leftovers = false;      // he begins with every action chosen and one running
    std::vector<Press> presses;
    int moment_pass = -1;        // the out-of-turn keys began here
    int acting_held_from = -1;   // the acting key is held from here ...
    int acting_let_go = -1;      // ... until here (own-action moment)
    int potion_pass = -1;        // the Potion was chosen here (own-action moment)
    int combination_pass = -1;   // his combination was chosen here (combination moment)
    bool first_skill_seen = false;
    int monster_after_moment = -1;   // a monster's turn was first seen here after the moment
    int menu_closed = -1;        // a menu left open was closed here on his next turn
    int attack_pass = -1;        // and his attack pressed here
    int monster_after_attack = -1;   // the monster's turn after that attack began here
    int back_to_him = -1;        // and his turn came back here
};

Person person;

// The way's keys from `pass` on, one a pass, each held press_passes; the
// acting key only when `with_acting`.
void press_way(int pass, bool with_acting)
{
    const std::vector<uint8_t>& keys = person.plan.keys;
    const size_t count = keys.size() - (with_acting ? 0 : 1);
    for (size_t i = 0; i < count; ++i)
        person.presses.push_back(Press{pass + int(i), keys[i]});
}

void person_plans(int pass)
{
    const ChoiceFrame* last = frames.empty() ? nullptr : &frames.back();
    const size_t acting_index = person.plan.keys.size() - 1;
    if (person.moment_pass < 0) {
        switch (person.plan.moment) {
        case AT_CONTACT:
            // The menu opens on the field; the acting key comes as the monster touches him.
            if (pass == 2) {
                for (size_t i = 0; i < acting_index; ++i)
                    person.presses.push_back(Press{2 + 2 * int(i), person.plan.keys[i]});
                person.presses.push_back(Press{contact_pass, person.plan.keys[acting_index]});
                person.moment_pass = 2;
            }
            break;
        case IN_BANNER:
            if (last && last->started && last->banner && pass >= contact_pass + 10) {
                press_way(pass, true);
                person.moment_pass = pass;
            }
            break;
        case IN_MONSTER_TURN:
            if (last && last->started && !last->banner && last->turn > 0 && room_monsters[0].turn_started) {
                press_way(pass + 5, true);
                person.moment_pass = pass + 5;
            }
            break;
        case IN_COMBINATION:
            // His combination of two Air Strikes; the way's keys once the first has ended.
            if (person.combination_pass < 0 && last && heros_turn(*last) && !last->banner) {
                person.presses.push_back(Press{pass, DIK_W});
                person.presses.push_back(Press{pass + 1, DIK_1});
                person.presses.push_back(Press{pass + 2, DIK_A});
                person.combination_pass = pass;
            } else if (person.combination_pass >= 0 && last && last->air_strike) {
                person.first_skill_seen = true;
            } else if (person.first_skill_seen && last && last->combination && !last->air_strike) {
                press_way(pass, true);
                person.moment_pass = pass;
            }
            break;
        case IN_OWN_ACTION:
            if (person.potion_pass < 0 && last && heros_turn(*last) && last->turn == 0 && !last->banner) {
                person.presses.push_back(Press{pass, DIK_X});
                person.presses.push_back(Press{pass + 1, DIK_1});
                person.potion_pass = pass;
            } else if (person.potion_pass >= 0 && last && last->choices == 1) {
                press_way(pass + 2, false);
                person.acting_held_from = pass + 2 + int(acting_index);
                person.moment_pass = pass + 2;
            }
            break;
        }
        return;
    }
    if (last && last->turn > 0 && person.monster_after_moment < 0)
        person.monster_after_moment = pass;
    if (person.acting_held_from >= 0 && person.acting_let_go < 0 && person.monster_after_moment >= 0)
        person.acting_let_go = pass + 3;

    // His next turn, once the monster has had its own and the keys are let
    // go: close a menu left open, then attack.
    const int quiet_from = std::max({person.acting_let_go, person.moment_pass + 8, person.menu_closed + 2});
    if (person.attack_pass < 0 && person.monster_after_moment >= 0 && pass > quiet_from + press_passes && last &&
        heros_turn(*last)) {
        if (last->skill_menu || last->item_menu) {
            person.presses.push_back(Press{pass, last->skill_menu ? DIK_W : DIK_X});
            person.menu_closed = pass;
        } else if (hero_ready(*last)) {
            person.presses.push_back(Press{pass, DIK_A});
            person.attack_pass = pass;
        }
    }
    if (person.attack_pass >= 0 && person.monster_after_attack < 0 && last && last->turn > 0 &&
        pass > person.attack_pass)
        person.monster_after_attack = pass;
    if (person.monster_after_attack >= 0 && person.back_to_him < 0 && last && last->turn == 0)
        person.back_to_him = pass;
}

void person_keys(int pass)
{
    if (pass == 0) {
        HeroState& hero = hero_state;
        hero.skill_learned[SKILL_AIR_STRIKE] = 1;
        hero.skill_learned[SKILL_ESCAPE] = 1;
        hero.thunder_learned = 1;
        hero.combo_slots[0] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_AIR_STRIKE, 3, 3, "Air Strike",
                                        "Air Strike"};
        hero.mp = start_mp;
        hero.mp_max = 30.0f;
        // As an earlier battle leaves him: ready to choose, on the last frame of his stance.
        hero.command_phase = 1;
        hero_battle_sprite.current_frame = 6;
        if (person.leftovers) {
            hero.attack_chosen = hero.air_strike_chosen = hero.escape_chosen = 1;
            hero.thunder_chosen = hero.water_chosen = 1;
            hero.skill_chosen[CHOSEN_BLADE_THROW] = hero.combo_chosen[0] = hero.item_group_queued[0] = 1;
            hero.action_running = 1;
        }
    }
    arena.battles = pass >= contact_pass ? 1 : 0;
    person_plans(pass);
    uint8_t held[256] = {};
    for (const Press& press : person.presses)
        if (pass >= press.from && pass < press.from + press_passes)
            held[press.key] = 0x80;
    if (person.acting_held_from >= 0 && pass >= person.acting_held_from &&
        (person.acting_let_go < 0 || pass < person.acting_let_go))
        held[person.plan.keys.back()] = 0x80;
    headless_hold_keys(held);
}

// One battle against the faster monster, played by the person with `plan`.
RunnerResult choice_battle_run(const ChoiceCase& plan, bool leftovers = false)
{
    frames.clear();
    person = Person{};
    person.plan = plan;
    person.leftovers = leftovers;
    arena.monster_count = 1;
    arena.monsters[0].speed = 20;   // first, and no escape succeeds
    arena.monsters[0].hp = 300;
    arena.hero_hp = 300.0f;
    arena.hero_hp_max = 300.0f;
    arena.pouch[0] = ITEM_POTION;
    arena.pouch[1] = ITEM_ETHER;
    arena.contact_after_driver = true;
    arena.before_frame = person_keys;
    arena.after_frame = choice_log;
    return battle_arena_run("", 1500);
}

// Never two actions at once, and none out of his turn, from pass `from` on.
void expect_one_action_a_turn(size_t from = 0)
{
    int two_at_once = -1, out_of_turn = -1;   // the first pass after which so
    for (size_t pass = from; pass < frames.size(); ++pass) {
        const ChoiceFrame& f = frames[pass];
        if (two_at_once < 0 && f.choices > 1)
            two_at_once = int(pass);
        if (out_of_turn < 0 && f.choices > 0 && (!f.started || f.turn != 0))
            out_of_turn = int(pass);
    }
    EXPECT_EQ(two_at_once, -1) << "two actions chosen at once";
    EXPECT_EQ(out_of_turn, -1) << "an action chosen out of his turn";
}

// The attack he chooses on his turn runs, and the turn goes round.
void expect_his_attack_and_the_turn_round()
{
    bool attacked = false;
    for (size_t pass = size_t(person.attack_pass); pass < frames.size() && !attacked; ++pass)
        attacked = frames[pass].attack;
    EXPECT_TRUE(attacked);
    EXPECT_GE(person.monster_after_attack, 0) << "the battle stands still after his attack";
    EXPECT_GE(person.back_to_him, 0) << "his turn never came back";
}

class OneActionATurn : public testing::TestWithParam<ChoiceCase> {};

TEST_P(OneActionATurn, APressOutOfTurnChoosesNothingAndTheBattleGoesOn)
{
    const ChoiceCase& c = GetParam();
    const RunnerResult result = choice_battle_run(c);
    ASSERT_GE(person.moment_pass, 0) << result.state;
    ASSERT_GE(person.attack_pass, 0) << "his next turn never came\n" << result.state;
    ASSERT_LT(size_t(person.attack_pass), frames.size());
    expect_one_action_a_turn();

    // Up to his attack, only his own action is spent: the Potion, or his
    // combination's magic points.
    const ChoiceFrame& before_attack = frames[size_t(person.attack_pass) - 1];
    EXPECT_EQ(before_attack.choices, 0);
    bool combination_paid = c.moment != IN_COMBINATION;
    int mp_changed = -1;   // spent, or an Ether drunk; the regeneration's single points aside
    for (int pass = 1; pass < person.attack_pass && mp_changed < 0; ++pass) {
        const ChoiceFrame &was = frames[size_t(pass) - 1], &is = frames[size_t(pass)];
        if (!combination_paid && is.combination && !was.combination) {
            combination_paid = true;
            EXPECT_FLOAT_EQ(was.mp - is.mp, 6.0f) << "his combination of two Air Strikes";
            continue;
        }
        if (is.mp < was.mp || is.mp > was.mp + 1.0f)
            mp_changed = pass;
    }
    EXPECT_TRUE(combination_paid);
    EXPECT_EQ(mp_changed, -1) << "magic points spent or drunk before his attack";
    EXPECT_EQ(before_attack.pouch[0], c.moment == IN_OWN_ACTION ? ITEM_NONE : ITEM_POTION);
    EXPECT_EQ(before_attack.pouch[1], ITEM_ETHER);
    EXPECT_EQ(hero_state.escape_chosen, 0);

    expect_his_attack_and_the_turn_round();
}

// Whatever an earlier battle left chosen or running, the next one begins
// with nothing chosen: the monster takes its turn, then the hero his.
TEST(OneActionATurn, NothingChosenInAnEarlierBattleCarriesIntoTheNext)
{
    choice_battle_run(ChoiceCase{"Attack", {DIK_A}, IN_MONSTER_TURN}, true);
    ASSERT_GE(person.attack_pass, 0) << "his turn never came";
    const ChoiceFrame* first = nullptr;
    for (const ChoiceFrame& f : frames)
        if (!first && f.started)
            first = &f;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->choices, 0);
    EXPECT_EQ(first->action_running, 0);
    expect_one_action_a_turn(size_t(first - frames.data()));
    expect_his_attack_and_the_turn_round();
}

// He stands above 1 HP. At 1 HP or less he has fallen: the upkeep of that
// pass takes what is left, and A pressed on his turn then chooses nothing.
// Poisoned, he is still standing as the keys are read on his turn's first
// pass, and the poison point of that pass's upkeep fells him: what the press
// chose is forgotten by the end of the pass, and the next upkeep takes the
// last point. Either way he then lies as any fallen hero does: his command
// phase open as before a choice, and on his battle Sprite the death picture
// the scene gives him, from a few passes after his fall to the game over.
struct StandCase {
    const char* name;
    float hp;
    bool poisoned;        // from the press on, the poison point still due this turn
    bool may_choose;      // the rule's answer as the keys are read
    bool chosen;          // the attack still chosen after the pass
    float hp_after;       // after the pass
};

void PrintTo(const StandCase& c, std::ostream* out)
{
    *out << c.name;
}

const StandCase stand_cases[] = {
    {"AtOneAndAHalfHP", 1.5f, false, true, true, 1.5f},
    {"AtOneHP", 1.0f, false, false, false, 0.0f},
    {"AtHalfAHP", 0.5f, false, false, false, 0.0f},
    {"PoisonedAtTwoHP", 2.0f, true, true, false, 1.0f},
    {"PoisonedAtOneAndAHalfHP", 1.5f, true, true, false, 0.5f},
};

struct StandRun {
    StandCase plan;
    int press_pass = -1;          // his hit points were set and A pressed from here
    int may_choose = -1;          // the rule's answer then
    uint8_t attack_chosen = 0;    // after that pass
    uint8_t command_phase = 0;
    float hp_after = -1.0f;
    float hp_next = -1.0f;        // after the pass that follows
    int acted = -1;               // the first pass from the press on that ended with an action chosen or running
    int struck = -1;              // or with him on a run or strike row
    float death_count = 0.0f;     // the scene's count of his death frames
    int death_picture = -1;       // the first pass that drew his death picture
    int death_picture_gone = -1;  // a later pass that drew him otherwise
};

StandRun stand;

void stand_keys(int pass)
{
    if (stand.press_pass < 0 && !frames.empty() && heros_turn(frames.back()) && !frames.back().banner &&
        hero_ready(frames.back())) {
        hero_state.hp = stand.plan.hp;
        hero_state.hero_poisoned = stand.plan.poisoned ? 1 : 0;
        stand.press_pass = pass;
        stand.may_choose = battle_hero_may_choose(&hero_state, &battle_record);
    }
    if (stand.press_pass >= 0 && pass < stand.press_pass + press_passes)
        hold_keys({DIK_A});
    else
        hold_keys({});
}

void stand_log(int pass)
{
    choice_log(pass);
    if (stand.press_pass < 0 || pass < stand.press_pass)
        return;
    if (pass == stand.press_pass) {
        stand.attack_chosen = hero_state.attack_chosen;
        stand.command_phase = hero_state.command_phase;
        stand.hp_after = hero_state.hp;
    }
    if (pass == stand.press_pass + 1)
        stand.hp_next = hero_state.hp;
    const ChoiceFrame& f = frames.back();
    if (stand.acted < 0 && (f.choices > 0 || f.action_running))
        stand.acted = pass;
    const int row = hero_battle_sprite.animation;
    if (stand.struck < 0 && (row == HERO_BATTLE_ROW_RUN || row == HERO_BATTLE_ROW_STRIKE_1 ||
                             row == HERO_BATTLE_ROW_STRIKE_2))
        stand.struck = pass;
    if (hero_state.hp > 0.0f)
        return;
    // The field scenes show a fallen hero on his death row.
    dying_hero_frame(stand.death_count, &dungeon_dead_backdrop, &dungeon_game_over_sprite);
    const bool dead_picture = hero_battle_sprite.current_frame == hero_battle_sprite.rows[HERO_BATTLE_ROW_DEATH][0];
    if (dead_picture && stand.death_picture < 0)
        stand.death_picture = pass;
    if (!dead_picture && stand.death_picture >= 0 && stand.death_picture_gone < 0)
        stand.death_picture_gone = pass;
}

class HeroStands : public testing::TestWithParam<StandCase> {};

TEST_P(HeroStands, OnlyAStandingHeroChoosesAndTheUpkeepTakesAFallenOnesLastPoint)
{
    const StandCase& c = GetParam();
    frames.clear();
    stand = StandRun{};
    stand.plan = c;
    arena.monster_count = 1;
    arena.monsters[0].speed = 4;   // he acts first
    arena.before_frame = stand_keys;
    arena.after_frame = stand_log;
    const RunnerResult result = battle_arena_run("", 200);

    ASSERT_GE(stand.press_pass, 0) << "his turn never came\n" << result.state;
    EXPECT_EQ(stand.may_choose, c.may_choose ? 1 : 0);
    EXPECT_EQ(stand.attack_chosen, c.chosen ? 1 : 0);
    EXPECT_FLOAT_EQ(stand.hp_after, c.hp_after);
    if (c.chosen)
        return;
    // Fallen, he lies still: nothing chosen, nothing running, no strike.
    EXPECT_FLOAT_EQ(stand.hp_next, 0.0f);
    EXPECT_EQ(stand.acted, -1) << "an action chosen or running after his fall";
    EXPECT_EQ(stand.struck, -1) << "he runs or strikes after his fall";
    EXPECT_EQ(stand.command_phase, 1) << "not back to before his choice";
    EXPECT_GE(stand.death_picture, stand.press_pass) << "he is never shown dead";
    EXPECT_LE(stand.death_picture, stand.press_pass + 4) << "he is shown standing after his fall";
    EXPECT_EQ(stand.death_picture_gone, -1) << "he is shown alive again";
}

// A fall with nothing chosen changes nothing but his hit points: the upkeep
// takes his last point and leaves his battle bytes as it finds them. He
// escapes, which leaves his command phase closed until the next battle opens
// it, and the poison he carries takes his last points on the field; the game
// over finds the command phase as the escape left it.
struct EscapeRun {
    int menu_pass = -1;           // the skill menu's keys pressed from here
    int escaped = -1;             // the pass the scene saw the escape
    uint8_t phase_escaped = 1;    // his command phase then
    int fell = -1;                // the pass his last point was taken
    uint8_t phase_fallen = 1;     // his command phase on the passes after
};

EscapeRun escape_run;

void escape_keys(int pass)
{
    if (pass == 0)
        hero_state.skill_learned[SKILL_ESCAPE] = 1;
    if (escape_run.menu_pass < 0 && !frames.empty() && heros_turn(frames.back()) && !frames.back().banner &&
        hero_ready(frames.back()))
        escape_run.menu_pass = pass;
    // The skill menu, its Escape, chosen: one key a pass, each held a while.
    const uint8_t menu_keys[] = {DIK_W, DIK_RIGHT, DIK_A};
    uint8_t held[256] = {};
    for (int i = 0; i < 3 && escape_run.menu_pass >= 0; ++i)
        if (pass >= escape_run.menu_pass + i && pass < escape_run.menu_pass + i + press_passes)
            held[menu_keys[i]] = 0x80;
    headless_hold_keys(held);
    if (escape_run.escaped < 0 && arena_escape_pass >= 0) {
        escape_run.escaped = arena_escape_pass;
        escape_run.phase_escaped = hero_state.command_phase;
        hero_state.hp = 2.0f;
        hero_state.hero_poisoned = 1;
    }
}

void escape_log(int pass)
{
    choice_log(pass);
    if (escape_run.fell < 0 && hero_state.hp <= 0.0f)
        escape_run.fell = pass;
    else if (escape_run.fell >= 0)
        escape_run.phase_fallen = hero_state.command_phase;
}

TEST(HeroFalls, OnTheFieldAfterAnEscapeHisCommandPhaseStaysAsTheEscapeLeftIt)
{
    frames.clear();
    escape_run = EscapeRun{};
    arena.monster_count = 1;
    arena.monsters[0].speed = 4;   // he acts first, and escapes
    arena.before_frame = escape_keys;
    arena.after_frame = escape_log;
    constexpr int passes = 450;
    const RunnerResult result = battle_arena_run("", passes);

    ASSERT_GE(escape_run.escaped, 0) << "he never escaped\n" << result.state;
    ASSERT_EQ(escape_run.phase_escaped, 0) << "the escape left his command phase open";
    ASSERT_GE(escape_run.fell, 0) << "the poison never felled him";
    ASSERT_LT(escape_run.fell, passes - 1) << "he fell on the last pass";
    EXPECT_EQ(escape_run.phase_fallen, 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, HeroStands, testing::ValuesIn(stand_cases),
                         [](const testing::TestParamInfo<StandCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Ways, OneActionATurn, testing::ValuesIn(choice_cases()),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.way) + moment_name(info.param.moment);
                         });

} // namespace
