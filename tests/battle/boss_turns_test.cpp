// The four bosses fought in the arena: every attack of each runs to its end,
// taken and dodged; a thunder clap that never loaded holds nothing up; the
// water dungeon's two bosses are fought to victory and to defeat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "battle/boss_first_dungeon.h"
#include "battle/boss_second_dungeon.h"
#include "hero/sprite_builders.h"
#include "support/battle_arena.h"

namespace {

enum Boss : int { CORRIDOR, HEADS, CYCLOPS, OMNICLOPS };

// Rows of a boss Sprite: row, then its frames up to -1.
struct BossRow {
    int row;
    int frames[20];
};

// The first dungeon's bosses as its rooms build them.
constexpr BossRow corridor_rows[] = {
    {0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1, -1}},
    {1, {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0, -1}},
    {2, {4, 5, -1}},
    {3, {9, 10, 11, 12, 13, -1}},
    {6, {6, 7, 8, 8, 8, 8, 8, 8, 7, 6, -1}},
};
constexpr BossRow head_a_rows[] = {
    {0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1, -1}},
    {1, {0, 14, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 15, 14, 0, -1}},
    {2, {4, 5, -1}},
    {3, {9, 10, 11, 12, 13, -1}},
    {6, {6, 7, 8, 8, 8, 8, 8, 8, 7, 6, -1}},
};
constexpr BossRow head_b_rows[] = {
    {0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1, -1}},
    {1, {3, 3, 3, 3, -1}},
    {2, {4, 5, -1}},
    {3, {9, 10, 11, 12, 13, -1}},
    {6, {6, 7, 8, 8, 8, 8, 8, 8, 7, 6, -1}},
};
// The water dungeon's bosses get rows 0, 2, 3 and 6 from the builder; the
// horn volley's row 4 and the eye blast's row 5 are the scene's.
constexpr BossRow cyclops_rows[] = {
    {4, {11, 12, -1}},
    {5, {11, 12, 12, 11, -1}},
};

void rows_load(Sprite* sprite, const BossRow* rows, int count)
{
    for (int i = 0; i < count; ++i) {
        int length = 0;
        while (rows[i].frames[length] >= 0)
            ++length;
        sprite_load_animation(sprite, rows[i].row, length, rows[i].frames);
    }
}

template <int N>
void blank_boss(Sprite* sprite, const BossRow (&rows)[N])
{
    sprite_destroy(sprite);
    sprite_create(sprite, 0, 0, 200, 144, 17, SPRITE_SEQUENCE | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0, 16);
    rows_load(sprite, rows, N);
    sprite_set_anim_speed(sprite, 4);
}

void water_boss(Sprite* sprite, const char* name)
{
    sprite_destroy(sprite);
    std::string files[14];
    for (int i = 0; i < 14; ++i)
        files[i] = std::string("./Maps/Dungeon2/") + name + std::to_string(i) + ".bmp";
    if (std::string(name) == "omniclop")
        files[13] = "./Maps/Dungeon2/cyclop13.bmp";
    boss_sprite_build(files[0].c_str(), files[1].c_str(), files[2].c_str(), files[3].c_str(), files[4].c_str(),
                      files[5].c_str(), files[6].c_str(), files[7].c_str(), files[8].c_str(), files[9].c_str(),
                      files[10].c_str(), files[11].c_str(), files[12].c_str(), files[13].c_str(), sprite);
    rows_load(sprite, cyclops_rows, 2);
}

// What the bosses' rooms hand their routines, and the sounds they load.
Sprite corridor_blast, corridor_shards[4], corridor_spray, corridor_charge, heads_counter;
int32_t boss_sounds[MONSTER_SOUND_COUNT];
int32_t rumble = -1;

// The roll each boss's next turn is made to draw, or -1 for chance.
int forced_roll[2] = {-1, -1};   // by acting place
int roll_modulus = 5;

// A seed whose first draw gives `value` modulo `modulus`.
unsigned seed_drawing(int value, int modulus)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % modulus == value)
            return seed;
    }
}

void roll_force(const MonsterRecord* boss, const BattleRecord* battle)
{
    const int place = battle->battle_turn - 1;
    if (!boss->turn_started && place >= 0 && place < 2 && forced_roll[place] >= 0)
        std::srand(seed_drawing(forced_roll[place], roll_modulus));
}

void corridor_turn(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, float, float, const char*)
{
    roll_force(boss, battle);
    boss_attack_corridor(boss, hero, battle, &corridor_blast, &corridor_shards[0], &corridor_shards[1],
                         &corridor_shards[2], &corridor_shards[3], &corridor_spray, &corridor_charge);
}

void heads_turn(MonsterRecord* head, HeroState* hero, BattleRecord* battle, float, float, const char*)
{
    roll_force(head, battle);
    MonsterRecord* other = head == &room_monsters[0] ? &room_monsters[1] : &room_monsters[0];
    boss_attack_two_heads(head, other, hero, battle, &heads_counter);
}

void cyclops_turn(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, float a, float b, const char* c)
{
    roll_force(boss, battle);
    boss_attack_cyclops(boss, hero, battle, a, b, c);
}

void omniclops_turn(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, float a, float b, const char* c)
{
    roll_force(boss, battle);
    boss_attack_omniclops(boss, hero, battle, a, b, c);
}

Boss boss_kind;
int32_t heads_actions = 0;       // the room's hero-action counter at the start
bool clap_missing = false;
int placed_battle = 0;

// Where the rooms put their bosses for battle.
constexpr BattleSpot boss_spot = {180, 130};
constexpr BattleSpot head_b_spot = {195, 140};

void boss_room(int pass)
{
    if (pass == 0) {
        Sprite* first = &room_monster_sprites[0];
        switch (boss_kind) {
        case CORRIDOR: blank_boss(first, corridor_rows); break;
        case HEADS:
            blank_boss(first, head_a_rows);
            blank_boss(&room_monster_sprites[1], head_b_rows);
            break;
        case CYCLOPS: water_boss(first, "cyclop"); break;
        default: water_boss(first, "omniclop"); break;
        }
        arena_blank(&corridor_blast, 200, 144, 3, 4, false);
        for (Sprite& shard : corridor_shards)
            arena_blank(&shard, 61, 63, 15, 4, false);
        arena_blank(&corridor_spray, 42, 36, 15, 2, false);
        arena_blank(&corridor_charge, 44, 44, 4, 4);
        arena_blank(&heads_counter, 200, 144, 3, 4, false);
        heads_counter.game_ints[HEADS_COUNTER_INT_ACTIONS] = heads_actions;
        const char* files[MONSTER_SOUND_COUNT] = {"long_jump.wav", "strike.wav", "slice.wav", "beep.wav",
                                                  clap_missing ? "no_such_clap.wav" : "thunder2.wav",
                                                  "thunder_c.wav", "./heal.wav", "./heal2.wav", "star.wav",
                                                  "./Particles/explode.wav"};
        for (int i = 0; i < MONSTER_SOUND_COUNT; ++i)
            boss_sounds[i] = sound_load_wav(files[i], SOUND_CTRL_ALL);
        rumble = sound_load_wav("./Particles/twirl.wav", SOUND_CTRL_ALL);
    }
    if (!battle_record.battle_active)
        return;
    const int heads = boss_kind == HEADS ? 2 : 1;
    for (int k = 0; k < heads; ++k) {
        MonsterRecord& boss = room_monsters[k];
        for (int i = 0; i < MONSTER_SOUND_COUNT; ++i)
            boss.monster_sounds[i] = boss_sounds[i];
        if (boss_kind == HEADS)
            boss.kind = rumble;
    }
    if (placed_battle != arena_battles_started) {
        placed_battle = arena_battles_started;
        battle_sprite_place(&room_monster_sprites[0], boss_spot);
        if (boss_kind == HEADS)
            battle_sprite_place(&room_monster_sprites[1], head_b_spot);
    }
}

// A boss fight: the bosses faster than the hero, so they act first.
void boss_fight(Boss kind)
{
    boss_kind = kind;
    arena.easy = true;
    arena.hero_hp = arena.hero_hp_max = 1000.0f;
    arena.defense = 3.0f;
    arena.magic_defense = 3.0f;
    arena.dodge_bars = 3;
    const int count = kind == HEADS ? 2 : 1;
    arena.monster_count = count;
    if (kind == CORRIDOR)
        arena.places[1] = arena.places[2] = 0;
    if (kind == HEADS)
        arena.places[2] = 0;
    const MonsterTurnRoutine routines[] = {corridor_turn, heads_turn, cyclops_turn, omniclops_turn};
    for (int k = 0; k < count; ++k) {
        ArenaMonster& boss = arena.monsters[k];
        boss.melee_attack = 20.0f;
        boss.magic_attack = 15.0f;
        boss.defense = 1.0f;
        boss.magic_defense = 1.0f;
        boss.hp = 500;
        boss.speed = 10 - k;
        boss.boss = true;
        boss.routine = routines[kind];
    }
    roll_modulus = kind == HEADS ? 7 : kind == OMNICLOPS ? 6 : 5;
    arena.before_frame = boss_room;
}

// The first turn of battle place `place`: its first and its last frame.
struct TurnSpan {
    const ArenaFrame* start = nullptr;
    const ArenaFrame* end = nullptr;
};

TurnSpan first_turn_of(int place)
{
    TurnSpan span;
    span.start = arena_first([place](const ArenaFrame& f) { return f.battle_turn == place; });
    if (span.start)
        span.end = arena_first([](const ArenaFrame& f) { return f.battle_turn == -1; },
                               size_t(span.start - arena_frames.data()));
    return span;
}

struct AttackCase {
    const char* name;
    Boss boss;
    int place;                   // the acting boss's battle place
    int roll_a, roll_b;          // the draws forced for places 1 and 2 (head A big-sprays before head B ices)
    int32_t actions;             // the two heads' action counter
    float damage;                // to the hero, taken
    bool poisons, weakens;       // hero_poisoned; attack_down and defense_down
    int32_t heal;                // to the boss
};

std::ostream& operator<<(std::ostream& out, const AttackCase& c)
{
    return out << c.name;
}

// Boss melee 20 and magic 15 against the hero's 3 and 3.
const AttackCase attack_cases[] = {
    {"CorridorBlast", CORRIDOR, 1, 0, -1, 0, 12, false, false, 0},
    {"CorridorShards", CORRIDOR, 1, 2, -1, 0, 15, false, false, 0},
    {"CorridorSpray", CORRIDOR, 1, 3, -1, 0, 12, true, false, 0},
    {"CorridorCharge", CORRIDOR, 1, 4, -1, 0, 17, false, false, 0},
    {"HeadsSpray", HEADS, 1, 1, -1, 0, 12, true, false, 0},
    {"HeadsRockFall", HEADS, 1, 1, -1, 5, 32, false, false, 0},
    {"HeadsBigSpray", HEADS, 1, 3, -1, 0, 12, false, false, 0},
    {"HeadsIce", HEADS, 2, 3, 4, 0, 12, false, false, 0},
    {"HeadsThunder", HEADS, 1, 5, -1, 0, 12, false, false, 0},
    {"HeadsCharge", HEADS, 1, 6, -1, 0, 37, false, false, 0},
    {"CyclopsHorns", CYCLOPS, 1, 0, -1, 0, 17, false, false, 0},
    {"CyclopsEye", CYCLOPS, 1, 2, -1, 0, 12, false, true, 0},
    {"CyclopsCharge", CYCLOPS, 1, 3, -1, 0, 17, false, false, 0},
    {"CyclopsWaterRay", CYCLOPS, 1, 4, -1, 0, 0, false, false, 10},
    {"OmniclopsSequence", OMNICLOPS, 1, 0, -1, 0, 17, false, false, 0},
    {"OmniclopsHorns", OMNICLOPS, 1, 2, -1, 0, 17, true, false, 0},
    {"OmniclopsEye", OMNICLOPS, 1, 3, -1, 0, 12, false, true, 0},
    {"OmniclopsWaterRay", OMNICLOPS, 1, 4, -1, 0, 0, false, false, 15},
    {"OmniclopsCharge", OMNICLOPS, 1, 5, -1, 0, 17, false, false, 0},
};

class BossAttack : public testing::TestWithParam<std::tuple<AttackCase, bool>> {};

std::string attack_name(const testing::TestParamInfo<std::tuple<AttackCase, bool>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Dodged" : "Taken");
}

} // namespace

// The attack's damage and ailments land once, at its end, unless the hero
// dodged in its window; the effects play either way, the turn ends and the
// hero's turn follows. Sprites and sound copies the attack made are gone.
TEST_P(BossAttack, RunsToItsEnd)
{
    const AttackCase& c = std::get<0>(GetParam());
    const bool dodge = std::get<1>(GetParam());
    boss_fight(c.boss);
    forced_roll[0] = c.roll_a;
    forced_roll[1] = c.roll_b;
    heads_actions = c.actions;
    arena.dodge_in_windows = dodge;
    battle_arena_run("", 1200);

    const TurnSpan turn = first_turn_of(c.place);
    ASSERT_TRUE(turn.start && turn.end);
    const ArenaFrame& end = *turn.end;
    const bool dodged = arena_first([](const ArenaFrame& f) { return f.dodging == 1; }) != nullptr;
    const bool window = c.heal == 0;   // the water ray opens none
    EXPECT_EQ(dodged, dodge && window);
    const float before = turn.start->hero_hp;
    EXPECT_FLOAT_EQ(end.hero_hp, before - (dodged ? 0.0f : c.damage));
    EXPECT_EQ(end.hero_poisoned, c.poisons && !dodged);
    EXPECT_EQ(end.attack_down, c.weakens && !dodged);
    EXPECT_EQ(end.defense_down, c.weakens && !dodged);
    EXPECT_EQ(end.monster_hp[c.place - 1], 500 + c.heal);
    EXPECT_EQ(end.dodge_window, 0);
    EXPECT_EQ(end.turn_started[c.place - 1], 0);
    // The boss stands where it stood, and the hero's turn comes.
    const BattleSpot spot = c.place == 2 ? head_b_spot : boss_spot;
    EXPECT_FLOAT_EQ(end.monster_x[c.place - 1], spot.x);
    EXPECT_FLOAT_EQ(end.monster_y[c.place - 1], spot.y);
    // What the attack made is gone (the upkeep's ailment icons are its own).
    const ArenaFrame& before_turn = turn.start == arena_frames.data() ? *turn.start : turn.start[-1];
    EXPECT_EQ(end.sound_slots_used, before_turn.sound_slots_used);
    if (!(c.weakens && !dodged)) {
        EXPECT_EQ(end.sprite_blocks, before_turn.sprite_blocks);
    }
    EXPECT_NE(arena_first([](const ArenaFrame& f) { return f.battle_turn == 0 && f.pass > 0; },
                          size_t(turn.end - arena_frames.data())),
              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossAttack, testing::Combine(testing::ValuesIn(attack_cases), testing::Bool()),
                         attack_name);

namespace {

bool room_shook, rumble_heard;

void rock_fall_watch(int)
{
    room_shook = room_shook || room_monster_sprites[0].game_ints[HEAD_INT_ROOM_EFFECT] == 1;
    rumble_heard = rumble_heard || sound_is_playing(rumble);
}

} // namespace

// The rock fall comes when the room has counted five hero actions; the room
// shakes and the rumble loops while the rocks fall, and both stop with it.
TEST(TwoHeads, TheRockFallShakesTheRoomWhileItsRumbleLoops)
{
    boss_fight(HEADS);
    forced_roll[0] = 1;          // a spray, had the counter not been 5
    heads_actions = 5;
    arena.after_frame = rock_fall_watch;
    battle_arena_run("", 900);

    const TurnSpan turn = first_turn_of(1);
    ASSERT_TRUE(turn.start && turn.end);
    EXPECT_TRUE(room_shook);
    EXPECT_TRUE(rumble_heard);
    EXPECT_EQ(room_monster_sprites[0].game_ints[HEAD_INT_ROOM_EFFECT], 0);
    EXPECT_FALSE(sound_is_playing(rumble));
    EXPECT_EQ(heads_counter.game_ints[HEADS_COUNTER_INT_ACTIONS], 0);
}

namespace {

struct ClapCase {
    const char* name;
    Boss boss;
    int roll;
};

std::ostream& operator<<(std::ostream& out, const ClapCase& c)
{
    return out << c.name;
}

class MissingClap : public testing::TestWithParam<ClapCase> {};

} // namespace

// The two heads' thunder and the eye blast wait for their sound to end; a
// sound that never loaded ends at once and the attack with it.
TEST_P(MissingClap, HoldsNothingUp)
{
    const ClapCase& c = GetParam();
    boss_fight(c.boss);
    forced_roll[0] = c.roll;
    clap_missing = true;
    battle_arena_run("", 600);

    const TurnSpan turn = first_turn_of(1);
    ASSERT_TRUE(turn.start && turn.end);
    EXPECT_FLOAT_EQ(turn.end->hero_hp, turn.start->hero_hp - 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Bosses, MissingClap,
                         testing::Values(ClapCase{"HeadsThunder", HEADS, 5}, ClapCase{"CyclopsEye", CYCLOPS, 2}),
                         [](const testing::TestParamInfo<ClapCase>& info) { return std::string(info.param.name); });

namespace {

// The skill menu's hand-over of Moon Blade on the hero's first command phase.
void moon_blade_once(int pass)
{
    boss_room(pass);
    HeroState& hero = hero_state;
    static bool cast = false;
    if (cast || !battle_record.battle_active || battle_record.battle_turn != 0 || !hero.command_phase ||
        hero.action_running)
        return;
    hero.skill_chosen[CHOSEN_MOON_BLADE] = 1;
    hero.command_phase = 0;
    hero.action_running = 1;
    cast = true;
}

} // namespace

// The corridor's boss stands in all three places of the battle: Moon Blade
// strikes it once, 12 + 6 - 1.
TEST(CorridorBoss, MoonBladeStrikesTheBossInAllThreePlacesOnce)
{
    boss_fight(CORRIDOR);
    arena.monsters[0].speed = 1;   // the hero first
    arena.before_frame = moon_blade_once;
    battle_arena_run("", 300);

    const ArenaFrame* after = arena_first([](const ArenaFrame& f) { return f.battle_turn == 1; });
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->monster_hp[0], 500 - 17);
}

namespace {

struct FightCase {
    const char* name;
    Boss boss;
    bool hero_wins;
};

std::ostream& operator<<(std::ostream& out, const FightCase& c)
{
    return out << c.name;
}

class WaterBossFight : public testing::TestWithParam<FightCase> {};

} // namespace

// The water dungeon's bosses, their attacks left to chance, fought with timed
// blows (Easy): a strong hero wins and is paid; a weak one falls, and then the
// boss acts no more.
TEST_P(WaterBossFight, EndsInVictoryOrDefeat)
{
    const FightCase& c = GetParam();
    boss_fight(c.boss);
    ArenaMonster& boss = arena.monsters[0];
    if (c.hero_wins) {
        arena.strength = 60.0f;
        boss.hp = 100;
    } else {
        arena.hero_hp = 30.0f;
        boss.melee_attack = boss.magic_attack = 200.0f;
        boss.hp = 5000;
    }
    battle_arena_run(key_taps("A", 0, 5, 2000), 2000);

    if (c.hero_wins) {
        EXPECT_NE(arena_first([](const ArenaFrame& f) { return f.results_showing == 1; }), nullptr);
        EXPECT_EQ(battle_record.battle_active, 0);
        EXPECT_EQ(hero_state.exp, arena_frames.front().exp + boss.exp);
        EXPECT_GT(hero_state.hp, 0.0f);
        return;
    }
    const ArenaFrame* fallen = arena_first([](const ArenaFrame& f) { return f.hero_hp <= 0.0f; });
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(battle_record.battle_active, 1);
    EXPECT_EQ(arena_first([](const ArenaFrame& f) { return f.turn_started[0] == 1; },
                          size_t(fallen - arena_frames.data()) + 1),
              nullptr);
    EXPECT_EQ(arena_frames.back().sound_slots_used, fallen->sound_slots_used);
}

INSTANTIATE_TEST_SUITE_P(Bosses, WaterBossFight,
                         testing::Values(FightCase{"CyclopsBeaten", CYCLOPS, true},
                                         FightCase{"CyclopsWins", CYCLOPS, false},
                                         FightCase{"OmniclopsBeaten", OMNICLOPS, true},
                                         FightCase{"OmniclopsWins", OMNICLOPS, false}),
                         [](const testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });
