// The hero's skills, spells and combinations, chosen from the skill menu with
// keys in the arena: the damage of each at two levels, with and without the
// timed press, the MP paid once, the turn handed back once, and Moon Blade
// against hidden filler slots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/battle_arena.h"

namespace {

// What each frame of a run left in the hero record beyond the arena's log.
struct HeroFrame {
    int pass;
    float mp;
    uint8_t actor_done;
    int32_t turn;
    int32_t target;
    uint8_t timed_press;
    uint8_t ailments[4];         // of slot 1: attack, defense, magic, magic-defense down
    uint8_t big_hit, no_damage;
    int sprite_blocks;           // frame surfaces and rows of all Sprites
    int sound_slots;             // slots holding a sound
};
std::vector<HeroFrame> hero_frames;

// What a case sets before the battle.
struct Preset {
    int32_t uses[SKILL_COUNT] = {};
    int32_t thunder_uses = 0;
    int32_t water_uses = 0;
    float magic = 6.0f;
    float mp = 100.0f;
    ComboSlot combo = {};
};
Preset preset;

void learn_everything(int pass)
{
    if (pass != 0)
        return;
    HeroState& hero = hero_state;
    for (int skill = 0; skill < SKILL_COUNT; ++skill) {
        hero.skill_learned[skill] = 1;
        hero.skill_uses[skill] = preset.uses[skill];
    }
    hero.thunder_learned = hero.water_learned = 1;
    hero.thunder_uses = preset.thunder_uses;
    hero.water_uses = preset.water_uses;
    hero.magic = preset.magic;
    hero.mp = hero.mp_max = preset.mp;
    hero.combo_slots[0] = preset.combo;
}

void hero_log(int pass)
{
    const MonsterRecord& first = room_monsters[0];
    int sounds = 0;
    for (const SoundSlot& slot : sound_slots)
        sounds += slot.buffer != nullptr;
    hero_frames.push_back({pass, hero_state.mp, battle_record.battle_actor_done, battle_record.battle_turn,
                           hero_state.battle_target, hero_state.timed_press,
                           {first.attack_down, first.defense_down, first.magic_down, first.magic_defense_down},
                           battle_record.big_hit, battle_record.no_damage, sprite_live_blocks(), sounds});
}

// A menu page and the place on it.
struct MenuPlace {
    const char* page_keys;       // keys that turn to the page ("" for the first)
    int rights;                  // Right presses from the first place
};

// The skill menu opened with W on pass 20, turned to the page, moved to the
// place and activated with A; on Easy a later A times the skill.
std::string choose(const MenuPlace& place, bool timed = false)
{
    std::string keys = "20 20 W\n";
    int pass = 24;
    for (const char* key = place.page_keys; *key; ++key, pass += 4)
        keys += key_line(pass, pass, std::string(1, *key));
    for (int i = 0; i < place.rights; ++i, pass += 4)
        keys += key_line(pass, pass, "RIGHT");
    keys += key_line(pass, pass, "A");
    if (timed)
        keys += key_line(pass + 6, pass + 6, "A");
    return keys;
}

void arena_with_menus(int monster_hp, float defense)
{
    arena.strength = 12.0f;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].hp = monster_hp;
    arena.monsters[0].defense = defense;
    arena.monsters[0].magic_defense = defense;
    arena.before_frame = learn_everything;
    arena.after_frame = hero_log;
}

// How often the hero's side handed the turn back before the monsters acted.
int hand_backs()
{
    int count = 0;
    for (size_t i = 1; i < hero_frames.size(); ++i) {
        if (hero_frames[i].turn > 0)
            break;
        count += hero_frames[i].actor_done && !hero_frames[i - 1].actor_done;
    }
    return count;
}

// The frame on which the skill menu took the MP: the choice.
const HeroFrame* choice_frame()
{
    for (const HeroFrame& frame : hero_frames)
        if (frame.mp < preset.mp)
            return &frame;
    return nullptr;
}

// The hero record's frame at a pass.
const HeroFrame* hero_frame_at(int pass)
{
    for (const HeroFrame& frame : hero_frames)
        if (frame.pass == pass)
            return &frame;
    return nullptr;
}

// The MP after every frame of the hero's first turn that follows the choice.
std::vector<float> mp_seen()
{
    std::vector<float> seen;
    for (const HeroFrame& frame : hero_frames) {
        if (frame.turn > 0)
            break;
        if (seen.empty() || seen.back() != frame.mp)
            seen.push_back(frame.mp);
    }
    return seen;
}

const MenuPlace air_strike = {"", 0};
const MenuPlace blade_throw = {"", 2};
const MenuPlace moon_blade = {"", 3};
const MenuPlace twirl_throw = {"", 4};
const MenuPlace double_strike = {"1", 0};
const MenuPlace shadows_strike = {"1", 1};
const MenuPlace fast_strike = {"1", 2};
const MenuPlace thunder = {"D", 0};
const MenuPlace water = {"D", 1};
const MenuPlace combo_1 = {"11", 0};

struct SkillCase {
    const char* name;
    int skill;                   // SkillIndex
    MenuPlace place;
    int32_t uses;
    int bonus;                   // the level's bonus
    int mp;
};

std::ostream& operator<<(std::ostream& out, const SkillCase& c)
{
    return out << c.name << " with " << c.uses << " uses";
}

// Two levels of every skill: strength 12 against defense 4 takes 8 + bonus.
const SkillCase skill_cases[] = {
    {"AirStrike1", SKILL_AIR_STRIKE, air_strike, 0, 3, 3},
    {"AirStrike3", SKILL_AIR_STRIKE, air_strike, 300, 5, 3},
    {"BladeThrow1", SKILL_BLADE_THROW, blade_throw, 0, 6, 6},
    {"BladeThrow3", SKILL_BLADE_THROW, blade_throw, 203, 8, 6},
    {"MoonBlade1", SKILL_MOON_BLADE, moon_blade, 0, 6, 8},
    {"MoonBlade3", SKILL_MOON_BLADE, moon_blade, 300, 9, 8},
    {"TwirlThrow1", SKILL_TWIRL_THROW, twirl_throw, 0, 1, 3},
    {"TwirlThrow3", SKILL_TWIRL_THROW, twirl_throw, 150, 3, 3},
    {"DoubleStrike1", SKILL_DOUBLE_STRIKE, double_strike, 0, 7, 8},
    {"DoubleStrike3", SKILL_DOUBLE_STRIKE, double_strike, 300, 9, 8},
    {"ShadowsStrike1", SKILL_SHADOWS_STRIKE, shadows_strike, 0, 4, 5},
    {"ShadowsStrike3", SKILL_SHADOWS_STRIKE, shadows_strike, 200, 6, 5},
    {"FastStrike1", SKILL_FAST_STRIKE, fast_strike, 0, 7, 7},
    {"FastStrike3", SKILL_FAST_STRIKE, fast_strike, 300, 9, 7},
};

class SkillDamage : public testing::TestWithParam<SkillCase> {};

} // namespace

TEST_P(SkillDamage, TakesStrengthAndTheLevelsBonusLessDefenseOnceAndPassesTheTurn)
{
    const SkillCase& c = GetParam();
    preset.uses[c.skill] = c.uses;
    arena_with_menus(500, 4.0f);
    battle_arena_run(choose(c.place), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - (12 + c.bonus - 4));
    EXPECT_EQ(mp_seen(), std::vector<float>({100.0f, float(100 - c.mp)}));
    EXPECT_EQ(hand_backs(), 1);
    EXPECT_FLOAT_EQ(after->hero_x, 370.0f);
    EXPECT_FLOAT_EQ(after->hero_y, 150.0f);
    // Nothing of the skill outlives it: no chosen byte, effect Sprite or sound copy.
    for (uint8_t chosen : hero_state.skill_chosen)
        EXPECT_EQ(chosen, 0);
    EXPECT_EQ(hero_state.air_strike_chosen, 0);
    const HeroFrame* chosen = choice_frame();
    const HeroFrame* ended = hero_frame_at(after->pass);
    ASSERT_TRUE(chosen && ended);
    EXPECT_EQ(ended->sprite_blocks, chosen->sprite_blocks);
    EXPECT_EQ(ended->sound_slots, chosen->sound_slots);
}

INSTANTIATE_TEST_SUITE_P(TwoLevels, SkillDamage, testing::ValuesIn(skill_cases),
                         [](const testing::TestParamInfo<SkillCase>& info) { return std::string(info.param.name); });

namespace {

struct TimedCase {
    const char* name;
    int skill;
    MenuPlace place;
    int bonus, timed_bonus;      // level 1
    int ailment;                 // MonsterAilment the press adds, or -1
};

std::ostream& operator<<(std::ostream& out, const TimedCase& c)
{
    return out << c.name;
}

const TimedCase timed_cases[] = {
    {"AirStrike", SKILL_AIR_STRIKE, air_strike, 3, 3, -1},
    {"BladeThrow", SKILL_BLADE_THROW, blade_throw, 6, 3, -1},
    {"MoonBlade", SKILL_MOON_BLADE, moon_blade, 6, 0, -1},
    {"TwirlThrow", SKILL_TWIRL_THROW, twirl_throw, 1, 0, MONSTER_AILMENT_MAGIC_DOWN},
    {"DoubleStrike", SKILL_DOUBLE_STRIKE, double_strike, 7, 2, MONSTER_AILMENT_DEFENSE_DOWN},
    {"ShadowsStrike", SKILL_SHADOWS_STRIKE, shadows_strike, 4, 2, MONSTER_AILMENT_MAGIC_DEFENSE_DOWN},
    {"FastStrike", SKILL_FAST_STRIKE, fast_strike, 7, 3, MONSTER_AILMENT_ATTACK_DOWN},
};

class TimedSkill : public testing::TestWithParam<TimedCase> {};

} // namespace

// On Easy every press is the timed press: the skill adds its points and its
// ailment (Moon Blade has neither).
TEST_P(TimedSkill, AddsItsPointsAndItsAilment)
{
    const TimedCase& c = GetParam();
    arena.easy = true;
    arena_with_menus(500, 4.0f);
    battle_arena_run(choose(c.place, true), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - (12 + c.bonus - 4) - c.timed_bonus);
    const HeroFrame* ended = hero_frame_at(after->pass);
    ASSERT_NE(ended, nullptr);
    for (int ailment = 0; ailment < 4; ++ailment)
        EXPECT_EQ(ended->ailments[ailment], ailment == c.ailment) << "ailment " << ailment;
}

INSTANTIATE_TEST_SUITE_P(Level1, TimedSkill, testing::ValuesIn(timed_cases),
                         [](const testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

namespace {

bool seen_hero(bool (*test)(const HeroFrame&))
{
    for (const HeroFrame& frame : hero_frames)
        if (test(frame))
            return true;
    return false;
}

} // namespace

// Strength 5 at level 1 against defense 8: 5 + 3 - 8 = 0 does nothing and
// shows no damage; the timed press's 3 points go through.
TEST(AirStrike, ABlowOfNothingShowsNoDamage)
{
    arena_with_menus(500, 8.0f);
    arena.strength = 5.0f;
    battle_arena_run(choose(air_strike), 400);
    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500);
    EXPECT_TRUE(seen_hero([](const HeroFrame& f) { return f.no_damage == 1; }));
}

TEST(AirStrike, TheTimedPressTakesThreeWhereTheBlowAloneDoesNothing)
{
    arena.easy = true;
    arena_with_menus(500, 8.0f);
    arena.strength = 5.0f;
    battle_arena_run(choose(air_strike, true), 400);
    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 3);
}

namespace {

struct BigHitCase {
    const char* name;
    MenuPlace place;
    float strength;              // a timed blow of exactly 10 against defense 4 at level 1
    bool big;
};

std::ostream& operator<<(std::ostream& out, const BigHitCase& c)
{
    return out << c.name;
}

const BigHitCase big_hit_cases[] = {
    {"AirStrike", air_strike, 8.0f, true},
    {"BladeThrow", blade_throw, 5.0f, true},
    {"TwirlThrow", twirl_throw, 13.0f, false},
};

class BigHit : public testing::TestWithParam<BigHitCase> {};

} // namespace

TEST_P(BigHit, ATimedTenIsBigForAirStrikeAndBladeThrowOnly)
{
    const BigHitCase& c = GetParam();
    arena.easy = true;
    arena_with_menus(500, 4.0f);
    arena.strength = c.strength;
    battle_arena_run(choose(c.place, true), 500);
    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 490);
    EXPECT_EQ(seen_hero([](const HeroFrame& f) { return f.big_hit == 1; }), c.big);
}

INSTANTIATE_TEST_SUITE_P(Skills, BigHit, testing::ValuesIn(big_hit_cases),
                         [](const testing::TestParamInfo<BigHitCase>& info) { return std::string(info.param.name); });

namespace {

struct BladeCountCase {
    int32_t before, after;
};

std::ostream& operator<<(std::ostream& out, const BladeCountCase& c)
{
    return out << c.before << " to " << c.after;
}

class BladeCount : public testing::TestWithParam<BladeCountCase> {};

} // namespace

// The throw raises its own counter: by two where it crosses into a band, never past 205.
TEST_P(BladeCount, RisesThroughItsBandsToTwoHundredAndFive)
{
    preset.uses[SKILL_BLADE_THROW] = GetParam().before;
    arena_with_menus(500, 4.0f);
    battle_arena_run(choose(blade_throw), 200);
    EXPECT_EQ(hero_state.skill_uses[SKILL_BLADE_THROW], GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Counts, BladeCount,
                         testing::Values(BladeCountCase{124, 125}, BladeCountCase{125, 127}, BladeCountCase{199, 200},
                                         BladeCountCase{200, 202}, BladeCountCase{204, 205},
                                         BladeCountCase{205, 205}),
                         [](const testing::TestParamInfo<BladeCountCase>& info) {
                             return "from_" + std::to_string(info.param.before) + "_to_" +
                                    std::to_string(info.param.after);
                         });

namespace {

// The skill menu's hand-over without the menu: on every command phase of the
// hero the chosen byte is set and the MP paid, for runs of many turns.
uint8_t* (*cast_choice)(int battle) = nullptr;
const bool cast_choice_cleared = test_hooks_clear_at_end([] { cast_choice = nullptr; });
float cast_cost = 0.0f;

void cast_on_every_turn(int pass)
{
    learn_everything(pass);
    HeroState& hero = hero_state;
    if (!battle_record.battle_active || battle_record.battle_turn != 0 || !hero.command_phase ||
        hero.action_running || battle_record.battle_actor_done || battle_record.monsters_alive == 0)
        return;
    *cast_choice(arena_battles_started) = 1;
    hero.mp -= cast_cost;
    hero.command_phase = 0;
    hero.action_running = 1;
}

uint8_t* moon_blade_choice(int)
{
    return &hero_state.skill_chosen[CHOSEN_MOON_BLADE];
}

} // namespace

// The hidden monsters of the places the battle does not use are no part of
// it: Moon Blade leaves them whole, and the battle runs until the one real
// monster is dead.
TEST(MoonBlade, StrikesOnlyTheBattlesMonstersAndTheBattleLastsUntilTheRealOneIsDead)
{
    arena_with_menus(20, 4.0f);   // 12 + 6 - 4 = 14 a cast: two casts
    arena.before_frame = cast_on_every_turn;
    cast_choice = moon_blade_choice;
    battle_arena_run("", 900);

    const ArenaFrame* dead = arena_first([](const ArenaFrame& f) { return f.monster_hp[0] == 0; });
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(arena_first([](const ArenaFrame& f) { return f.monster_hp[0] == 6; }));
    for (const ArenaFrame& frame : arena_frames) {
        if (frame.pass < dead->pass) {
            ASSERT_EQ(frame.battle_active, 1) << "pass " << frame.pass;
        }
        if (frame.battle_active) {   // the victory's payout clears every place
            EXPECT_EQ(frame.monster_hp[1], 50) << "pass " << frame.pass;
            EXPECT_EQ(frame.monster_hp[2], 50) << "pass " << frame.pass;
        }
    }
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_EQ(hero_state.exp, arena_frames.front().exp + arena.monsters[0].exp);
}

// ---------------------------------------------------------------------------
// Combinations

namespace {

const ComboSlot air_then_double = {1, SKILL_ID_AIR_STRIKE, SKILL_ID_DOUBLE_STRIKE, 3, 8, "Air Strike", "Double Strike"};
const ComboSlot moon_then_air = {1, SKILL_ID_MOON_BLADE, SKILL_ID_AIR_STRIKE, 8, 3, "Moon Blade", "Air Strike"};
const ComboSlot air_then_moon = {1, SKILL_ID_AIR_STRIKE, SKILL_ID_MOON_BLADE, 3, 8, "Air Strike", "Moon Blade"};

bool hero_left_his_place()
{
    return arena_first([](const ArenaFrame& f) { return f.hero_x < 370.0f; }) != nullptr;
}

} // namespace

// Both skills run in one turn, the second timed from its first frame: Air
// Strike 12 + 3 - 4, then Double Strike 12 + 7 - 4 and its 2 timed points
// with Defense Down. The MP of both is paid once, by the menu.
TEST(Combination, RunsBothSkillsInOneTurnTheSecondTimedAndPaysOnce)
{
    preset.combo = air_then_double;
    arena_with_menus(500, 4.0f);
    battle_arena_run(choose(combo_1), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 11 - 15 - 2);
    EXPECT_EQ(mp_seen(), std::vector<float>({100.0f, 89.0f}));
    EXPECT_EQ(hand_backs(), 1);
    EXPECT_EQ(hero_frame_at(after->pass)->ailments[MONSTER_AILMENT_DEFENSE_DOWN], 1);
    EXPECT_EQ(hero_state.combo_chosen[0], 0);
}

// The first skill kills the target: the second does not run.
TEST(Combination, StopsWhenTheFirstSkillKillsTheTarget)
{
    preset.combo = air_then_double;
    arena_with_menus(10, 4.0f);
    battle_arena_run(choose(combo_1), 700);

    EXPECT_EQ(room_monsters[0].hp, 0);
    EXPECT_EQ(mp_seen().back(), 89.0f);
    EXPECT_EQ(hand_backs(), 1);
    EXPECT_EQ(hero_state.combo_chosen[0], 0);
    EXPECT_EQ(hero_state.skill_chosen[CHOSEN_DOUBLE_STRIKE], 0);
    EXPECT_FALSE(seen_hero([](const HeroFrame& f) { return f.ailments[MONSTER_AILMENT_DEFENSE_DOWN] == 1; }));
}

// With Moon Blade in play the combination goes on while any monster of the
// battle lives; the hidden fillers do not count, so killing the one real
// monster ends it (the Air Strike after it never leaves the hero's place).
TEST(Combination, MoonBladeGoesOnOnlyForTheBattlesOwnMonsters)
{
    preset.combo = moon_then_air;
    arena_with_menus(10, 4.0f);
    battle_arena_run(choose(combo_1), 700);

    EXPECT_EQ(room_monsters[0].hp, 0);
    EXPECT_EQ(room_monsters[1].hp, 0);   // the victory's payout clears every place
    EXPECT_FALSE(hero_left_his_place());
    EXPECT_EQ(hero_state.air_strike_chosen, 0);
    EXPECT_EQ(hand_backs(), 1);
}

// Air Strike kills the first monster; a second one lives, so Moon Blade follows
// and strikes it.
TEST(Combination, MoonBladeSecondFollowsWhileAnotherMonsterLives)
{
    preset.combo = air_then_moon;
    arena_with_menus(10, 4.0f);
    arena.monster_count = 2;
    arena.monsters[1].hp = 100;
    arena.monsters[1].defense = 4.0f;
    arena.monsters[1].speed = 1;
    battle_arena_run(choose(combo_1), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 0);
    EXPECT_EQ(after->monster_hp[1], 100 - 14);
    EXPECT_EQ(hand_backs(), 1);
}

// ---------------------------------------------------------------------------
// Magic

namespace {

struct ThunderCase {
    const char* name;
    int32_t uses;
    float magic, magic_defense;
    int32_t weak;
    int damage;
};

std::ostream& operator<<(std::ostream& out, const ThunderCase& c)
{
    return out << c.name;
}

// Magic 12 against magic defense 10: 12 + 2 - 10 at level 1, 12 + 3 - 10 at
// level 2 (205 uses, the title's preset); a thunder-weak monster loses 5 or 6
// more, even when the bolt itself does nothing.
const ThunderCase thunder_cases[] = {
    {"Level1", 0, 12.0f, 10.0f, 0, 4},
    {"Level1Weak", 0, 12.0f, 10.0f, 1, 4 + 5},
    {"Level2", 205, 12.0f, 10.0f, 0, 5},
    {"Level2Weak", 205, 12.0f, 10.0f, 1, 5 + 6},
    {"WeakButTooStrong", 0, 6.0f, 20.0f, 1, 5},
};

class Thunder : public testing::TestWithParam<ThunderCase> {};

} // namespace

TEST_P(Thunder, TakesMagicAndTheLevelsBonusLessMagicDefenseAndMoreFromTheWeak)
{
    const ThunderCase& c = GetParam();
    preset.thunder_uses = c.uses;
    preset.magic = c.magic;
    room_monsters[0].thunder_weak = c.weak;
    arena_with_menus(500, c.magic_defense);
    battle_arena_run(choose(thunder), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - c.damage);
    EXPECT_EQ(mp_seen(), std::vector<float>({100.0f, 97.0f}));
    EXPECT_EQ(hand_backs(), 1);
    EXPECT_EQ(hero_state.thunder_chosen, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, Thunder, testing::ValuesIn(thunder_cases),
                         [](const testing::TestParamInfo<ThunderCase>& info) { return std::string(info.param.name); });

namespace {

void thunder_sound_missing(int pass)
{
    learn_everything(pass);
    if (pass == 0) {
        sound_delete(hero_state.battle_sounds[BATTLE_SOUND_THUNDER2]);
        room_monsters[0].thunder_weak = 0;
    }
}

} // namespace

// A thunder sound that never loaded does not hold the spell: its bolts fall
// one a frame and the turn passes.
TEST(Thunder, WithoutItsSoundStillEnds)
{
    preset.thunder_uses = 300;
    preset.magic = 12.0f;
    arena_with_menus(500, 10.0f);
    arena.before_frame = thunder_sound_missing;
    battle_arena_run(choose(thunder), 300);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 6);
}

namespace {

struct WaterCase {
    const char* name;
    int32_t uses;
    float hp, healed;
};

std::ostream& operator<<(std::ostream& out, const WaterCase& c)
{
    return out << c.name;
}

// Magic 6 and 100 HP at most: 16 % at level 1, 26 % at level 2, never above the maximum.
const WaterCase water_cases[] = {
    {"Level1", 0, 50.0f, 66.0f},
    {"Level2", 200, 50.0f, 76.0f},
    {"NeverAboveTheMaximum", 0, 95.0f, 100.0f},
};

class Water : public testing::TestWithParam<WaterCase> {};

} // namespace

TEST_P(Water, HealsAShareOfTheMaximumByLevel)
{
    const WaterCase& c = GetParam();
    preset.water_uses = c.uses;
    arena_with_menus(500, 4.0f);
    arena.hero_hp = c.hp;
    arena.hero_hp_max = 100.0f;
    battle_arena_run(choose(water), 700);

    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_FLOAT_EQ(after->hero_hp, c.healed);
    EXPECT_EQ(mp_seen(), std::vector<float>({100.0f, 94.0f}));
    EXPECT_EQ(hand_backs(), 1);
    EXPECT_EQ(hero_state.water_chosen, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, Water, testing::ValuesIn(water_cases),
                         [](const testing::TestParamInfo<WaterCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Escape, chosen from the skill menu like the skills

TEST(EscapeSkill, ASlowMonsterIsLeftBehind)
{
    arena_with_menus(500, 4.0f);
    arena.monsters[0].speed = 1;
    battle_arena_run(choose({"", 1}), 300);

    EXPECT_GE(arena_escape_pass, 0);
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_EQ(mp_seen(), std::vector<float>({100.0f}));
    EXPECT_EQ(hero_state.skill_uses[SKILL_ESCAPE], 1);
}

TEST(EscapeSkill, NoOneEscapesABoss)
{
    arena_with_menus(500, 4.0f);
    arena.monsters[0].speed = 1;
    arena.monsters[0].boss = true;
    battle_arena_run(choose({"", 1}), 300);

    EXPECT_LT(arena_escape_pass, 0);
    EXPECT_NE(first_monster_turn(), nullptr);
    EXPECT_EQ(hero_state.skill_uses[SKILL_ESCAPE], 0);
}

// ---------------------------------------------------------------------------
// A hundred battles won with skills and Thunder leave as many sound slots and
// Sprite blocks in use as there were before them.

namespace {

uint8_t* skill_of_battle(int battle)
{
    HeroState& hero = hero_state;
    uint8_t* const choices[] = {
        &hero.air_strike_chosen,
        &hero.skill_chosen[CHOSEN_BLADE_THROW],
        &hero.skill_chosen[CHOSEN_MOON_BLADE],
        &hero.skill_chosen[CHOSEN_TWIRL_THROW],
        &hero.skill_chosen[CHOSEN_DOUBLE_STRIKE],
        &hero.skill_chosen[CHOSEN_SHADOWS_STRIKE],
        &hero.skill_chosen[CHOSEN_FAST_STRIKE],
        &hero.thunder_chosen,
    };
    return choices[battle % 8];
}

} // namespace

TEST(SkillSoak, AHundredBattlesLeaveNoSoundCopiesOrSpritesBehind)
{
    preset.uses[SKILL_SHADOWS_STRIKE] = 200;   // three shadows, three pairs of sound copies
    preset.thunder_uses = 300;
    preset.mp = 10000.0f;
    arena_with_menus(1, 0.0f);
    arena.battles = 100;
    arena.before_frame = cast_on_every_turn;
    cast_choice = skill_of_battle;
    battle_arena_run("", 12000);   // about 110 frames a battle

    ASSERT_EQ(arena_battles_started, 100);
    EXPECT_EQ(battle_record.battle_active, 0);
    const ArenaFrame& first = arena_frames.front();
    const ArenaFrame& last = arena_frames.back();
    EXPECT_EQ(last.sound_slots_used, first.sound_slots_used);
    EXPECT_EQ(last.sprite_blocks, first.sprite_blocks);
}

// ---------------------------------------------------------------------------
// On Normal the press counts only inside the skill's window.

namespace {

bool pressed_in_window;

// A player who presses A once, on the first frame the timed-press icon shows.
void press_when_the_icon_shows(int pass)
{
    learn_everything(pass);
    if (pressed_in_window || !hero_state.attack_icon_window || !hero_state.action_running)
        return;
    hold_keys({DIK_A});
    pressed_in_window = true;
}

class TimedInWindow : public testing::TestWithParam<TimedCase> {};

} // namespace

TEST_P(TimedInWindow, APressWhileTheIconShowsTimesTheSkill)
{
    const TimedCase& c = GetParam();
    arena_with_menus(500, 4.0f);
    arena.before_frame = press_when_the_icon_shows;
    battle_arena_run(choose(c.place), 700);

    ASSERT_TRUE(pressed_in_window);
    const ArenaFrame* after = first_monster_turn();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - (12 + c.bonus - 4) - c.timed_bonus);
}

// Every skill but Moon Blade, which has no window.
const TimedCase window_cases[] = {timed_cases[0], timed_cases[1], timed_cases[3],
                                  timed_cases[4], timed_cases[5], timed_cases[6]};

INSTANTIATE_TEST_SUITE_P(Level1, TimedInWindow, testing::ValuesIn(window_cases),
                         [](const testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST(MoonBlade, OpensNoTimedPressWindow)
{
    arena_with_menus(500, 4.0f);
    battle_arena_run(choose(moon_blade), 400);
    ASSERT_NE(first_monster_turn(), nullptr);
    EXPECT_EQ(arena_first([](const ArenaFrame& f) { return f.attack_icon_window == 1; }), nullptr);
}
