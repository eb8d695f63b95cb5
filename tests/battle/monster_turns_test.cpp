// The monsters' turns fought in the arena: dodges, the kinds' ailments, each
// routine's attacks ending where they should, and what a turn leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/battle_arena.h"

namespace {

// Built once and shared by every run that passes it: the A presses that keep the hero striking
// back.
const std::string attack_taps = key_taps("A", 5, 13, 5000);

// A long battle against one sturdy monster with the hero striking back.
void sturdy_battle(const ArenaMonster& monster)
{
    arena.easy = true;
    // This 1000 is also the baseline that the dodge test compares every frame against.
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.dodge_bars = 99;
    arena.monsters[0] = monster;
    // Set after the copy, so it overrides whatever hp the caller's monster carried; the
    // three-monster test copies slot 0 afterwards and inherits it.
    arena.monsters[0].hp = 1000;
}

// Monster turns that ended (the turn handed back).
int monster_turns_ended()
{
    // Counts each step from a positive battle_turn to -1; a step from 0, the hero's turn, is not
    // counted. Turns 0, 2, 2, -1 give one.
    int ended = 0;
    for (size_t i = 1; i < arena_frames.size(); ++i)
        ended += arena_frames[i].battle_turn == -1 && arena_frames[i - 1].battle_turn > 0;
    return ended;
}

bool hero_lost_hp()
{
    // Only the net change from the first frame to the last counts.
    return arena_frames.back().hero_hp < arena_frames.front().hero_hp;
}

// What a kind's ailment leaves on a frame.
struct KindCase {
    const char* name;
    int kind;
    bool special;
    // Gets each frame together with the one before it, so a check can read a change, as drain
    // does.
    bool (*shows)(const ArenaFrame& frame, const ArenaFrame& before);
};

// Drain shows as monster 0's HP rising by exactly 1 in one frame; the last two kinds run with the
// special flag set.
const KindCase kind_cases[] = {
    {"poison", MONSTER_KIND_POISON, false, [](const ArenaFrame& f, const ArenaFrame&) { return f.hero_poisoned == 1; },
    },
    {"defense_down", MONSTER_KIND_DEFENSE_DOWN, false,
     [](const ArenaFrame& f, const ArenaFrame&) { return f.defense_down == 1; }},
    {"drain", MONSTER_KIND_DRAIN, false,
     [](const ArenaFrame& f, const ArenaFrame& b) { return f.monster_hp[0] == b.monster_hp[0] + 1; }},
    {"attack_down", MONSTER_KIND_ATTACK_DOWN, true,
     [](const ArenaFrame& f, const ArenaFrame&) { return f.attack_down == 1; }},
    {"power_up", MONSTER_KIND_POWER_UP, true,
     [](const ArenaFrame& f, const ArenaFrame&) { return f.powered_up[0] == 1; }},
};
// A power-up hurts nobody and cannot be dodged: the others can.
constexpr int dodgeable_kinds = 4;

bool kind_shown(const KindCase& kind)
{
    // Starts at 1: the first frame only ever serves as the one before.
    for (size_t i = 1; i < arena_frames.size(); ++i)
        if (kind.shows(arena_frames[i], arena_frames[i - 1]))
            return true;
    return false;
}

void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.name;
}

class MonsterKinds : public testing::TestWithParam<KindCase> {};
// A second fixture, so the same cases can be instantiated over a shorter range.
class DodgedKinds : public testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(MonsterKinds, EachKindAppliesItsAilment)
{
    ArenaMonster monster;
    monster.kind = GetParam().kind;
    monster.special = GetParam().special;
    sturdy_battle(monster);
    battle_arena_run(attack_taps, 2500);
    EXPECT_GE(monster_turns_ended(), 8);
    EXPECT_TRUE(kind_shown(GetParam()));
}

TEST_P(DodgedKinds, ADodgedAttackDoesNoDamageAndNoAilment)
{
    ArenaMonster monster;
    monster.kind = GetParam().kind;
    monster.special = GetParam().special;
    sturdy_battle(monster);
    arena.dodge_in_windows = true;
    battle_arena_run(attack_taps, 2500);
    EXPECT_GE(monster_turns_ended(), 8);
    EXPECT_FALSE(kind_shown(GetParam()));
    // Every frame, not just the last, must keep the full 1000; ASSERT stops at the first frame
    // that does not.
    for (const ArenaFrame& frame : arena_frames)
        ASSERT_EQ(frame.hero_hp, 1000.0f) << "pass " << frame.pass;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterKinds, testing::ValuesIn(kind_cases),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
// ValuesIn over the first four entries leaves power_up out.
INSTANTIATE_TEST_SUITE_P(Kinds, DodgedKinds, testing::ValuesIn(kind_cases, kind_cases + dodgeable_kinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

namespace {

struct RoutineCase {
    const char* name;
    ArenaTurn turn;
};

// The two standard entries share a turn; the special flag is taken from the name.
const RoutineCase routine_cases[] = {
    {"standard", ARENA_STANDARD},
    {"standard_special", ARENA_STANDARD},
    {"laser", ARENA_LASER},
    {"spit", ARENA_SPIT},
    {"thrown", ARENA_THROWN},
    {"falling", ARENA_FALLING},
};

void PrintTo(const RoutineCase& routine, std::ostream* out)
{
    *out << routine.name;
}

class MonsterRoutines : public testing::TestWithParam<RoutineCase> {};

} // namespace

TEST_P(MonsterRoutines, TurnsEndOnTheSpotAndHurtTheHero)
{
    ArenaMonster monster;
    monster.turn = GetParam().turn;
    monster.special = std::string(GetParam().name) == "standard_special";
    arena.monster_count = 3;
    sturdy_battle(monster);
    // The other two monsters are copied after sturdy_battle, so they carry its hp of 1000.
    arena.monsters[1] = arena.monsters[0];
    arena.monsters[2] = arena.monsters[0];
    battle_arena_run(attack_taps, 3000);

    EXPECT_GE(monster_turns_ended(), 8);
    EXPECT_TRUE(hero_lost_hp());
    for (size_t i = 1; i < arena_frames.size(); ++i) {
        const ArenaFrame& frame = arena_frames[i];
        // The battle_turn just before the hand-back is the 1-based slot that acted: 2 checks
        // monster 1 against monster_battle_spots[1].
        const int slot = arena_frames[i - 1].battle_turn;
        // Only frames where a monster's turn ended are checked.
        if (frame.battle_turn != -1 || slot <= 0)
            continue;
        EXPECT_FLOAT_EQ(frame.monster_x[slot - 1], monster_battle_spots[slot - 1].x) << "pass " << frame.pass;
        EXPECT_FLOAT_EQ(frame.monster_y[slot - 1], monster_battle_spots[slot - 1].y) << "pass " << frame.pass;
        EXPECT_EQ(frame.dodge_window, 0) << "pass " << frame.pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, MonsterRoutines, testing::ValuesIn(routine_cases),
                         [](const testing::TestParamInfo<RoutineCase>& info) { return std::string(info.param.name); });

TEST(MonsterTurns, ALaserWithoutItsSoundStillEndsAndTheBattleIsWon)
{
    // A sound file that does not exist; the laser turn must still end.
    arena.laser_sound = "./Monsters/no_such_laser.wav";
    arena.easy = true;
    arena.strength = 21.0f;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].turn = ARENA_LASER;
    arena.monsters[0].hp = 200;
    arena.monsters[0].melee_attack = 10.0f;    // 7 through the hero's defense
    arena.monsters[0].magic_attack = 20.0f;    // 17 through his magic defense
    battle_arena_run(attack_taps, 3000);

    bool lasered = false;
    // Looks for a one-frame drop of exactly 17, the laser's blow, not the 7 of a melee hit.
    for (size_t i = 1; i < arena_frames.size(); ++i)
        lasered |= arena_frames[i - 1].hero_hp - arena_frames[i].hero_hp == 17.0f;
    EXPECT_TRUE(lasered);
    // Strength 21 against 200 hp: the battle must be won and the monster left at 0.
    EXPECT_EQ(arena_frames.back().battle_active, 0);
    EXPECT_EQ(room_monsters[0].hp, 0);
}

TEST(MonsterTurns, TheDodgeWindowIsNeverOpenOnTheHerosTurn)
{
    // A long charge: the special lands while its dodge period still runs.
    ArenaMonster monster;
    monster.special = true;
    monster.charge_ms = 20000;
    sturdy_battle(monster);
    battle_arena_run(attack_taps, 2500);

    bool special_seen = false;
    for (const ArenaFrame& frame : arena_frames) {
        special_seen |= frame.monster_row[0] == 11;
        // battle_turn 0 is the hero's turn; the first frame found with the window open stops the
        // test.
        if (frame.battle_turn == 0) {
            ASSERT_EQ(frame.dodge_window, 0) << "pass " << frame.pass;
        }
    }
    EXPECT_TRUE(special_seen);
}

TEST(MonsterTurns, StreamsWithCountsOutsideTheirTenPointsStillEnd)
{
    ArenaMonster monster;
    monster.special = true;
    sturdy_battle(monster);
    arena.before_frame = [](int) {
        // 0, 40, -3 and 11: every count lies outside one to ten.
        static const int32_t counts[MONSTER_STREAM_COUNT] = {0, 40, -3, 11};
        for (int k = 0; k < MONSTER_STREAM_COUNT; ++k) {
            room_monsters[0].stream_point_count[k] = counts[k];
            // Streams are forced on only before the turn starts, so a running turn can still stop
            // them.
            if (!room_monsters[0].turn_started)
                room_monsters[0].stream_running[k] = 1;
        }
    };
    battle_arena_run(attack_taps, 2500);

    int specials = 0;
    // Counts only the frames where row 11 begins, so each special is counted once.
    for (size_t i = 1; i < arena_frames.size(); ++i)
        specials += arena_frames[i].monster_row[0] == 11 && arena_frames[i - 1].monster_row[0] != 11;
    EXPECT_GE(specials, 2);
    EXPECT_GE(monster_turns_ended(), 8);
}

TEST(MonsterTurns, ASpecialGivesBackItsSoundCopiesAndSprites)
{
    arena.easy = true;
    arena.strength = 41.0f;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.monsters[0].special = true;
    arena.monsters[0].hp = 400;
    battle_arena_run(attack_taps, 2500);

    // ASSERT, so the slot and block counts below are read only after the battle has ended.
    ASSERT_EQ(arena_frames.back().battle_active, 0);
    int most_sounds = 0;
    bool special_seen = false;
    for (const ArenaFrame& frame : arena_frames) {
        most_sounds = std::max(most_sounds, frame.sound_slots_used);
        special_seen |= frame.monster_row[0] == 11;
    }
    ASSERT_TRUE(special_seen);
    // Eight copies sound while a special flies; none is left once it has landed.
    EXPECT_EQ(most_sounds, arena_frames.front().sound_slots_used + 8);
    EXPECT_EQ(arena_frames.back().sound_slots_used, arena_frames.front().sound_slots_used);
    EXPECT_EQ(arena_frames.back().sprite_blocks, arena_frames.front().sprite_blocks);
}

TEST(MonsterTurns, ATurnCutOffByADefeatIsForgottenByTheNextBattle)
{
    arena.battles = 2;
    // 10 HP against attacks of 40, with no keys pressed: the monster kills the hero.
    arena.hero_hp = arena.hero_hp_max = 10.0f;
    arena.monsters[0].turn = ARENA_SPIT;
    arena.monsters[0].speed = 10;
    arena.monsters[0].melee_attack = 40.0f;
    arena.monsters[0].magic_attack = 40.0f;
    battle_arena_run("", 1200);

    // arena_first returns the first matching frame or null; a second argument, here an index got
    // by subtracting the frames' start, gives where the search begins.
    const ArenaFrame* dead = arena_first([](const ArenaFrame& f) { return f.hero_hp <= 0.0f; });
    ASSERT_NE(dead, nullptr);
    // The hero dies during the monster's turn, with turn_started still 1.
    EXPECT_EQ(dead->turn_started[0], 1);
    // The game over restores the hero and the next battle starts at once.
    const ArenaFrame* second = arena_first([](const ArenaFrame& f) { return f.hero_hp > 0.0f; },
                                           size_t(dead - arena_frames.data()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->battle_active, 1);
    // The new battle must not inherit the cut-off turn's started flag.
    EXPECT_EQ(second->turn_started[0], 0);
    // The second battle's monster wins again, from a turn of its own.
    const ArenaFrame* again = arena_first([](const ArenaFrame& f) { return f.hero_hp <= 0.0f; },
                                          size_t(second - arena_frames.data()));
    EXPECT_NE(again, nullptr);
}
