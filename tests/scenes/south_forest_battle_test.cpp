// The south forest's monsters played with keys: a roaming monster that meets
// the hero starts a battle, timed blows win it through the battle driver and
// pay only the monsters that fought; a beaten room stays quiet until it is
// left and comes back full; an escape chosen from the skill menu puts the
// hero beyond the room's edge and the room's exit carries him on; and every
// kind is set up from the hero's base statistics as the room says.
#include "south_forest_fixture.h"

#include "scenes/south_forest/forest_monsters.h"
#include "ui/skill_menu.h"

#include <cmath>

namespace {

// The battle frames of a run, as the player saw them.
struct BattleWatch {
    int started = -1;           // the pass on which the battle was first on
    int first_battle_count = -1;
    int ended = -1;
    float wolf_x_after_setup = 0;   // slot 1's Sprite after the set-up frame
    float wolf_y_after_setup = 0;
    int quiet_moves = 0;        // frames after the victory on which slot 1 moved
    float last_x = 0, last_y = 0;
};

BattleWatch watch;

void watch_pass(int pass)
{
    if (pass == 1) {
        watch.wolf_x_after_setup = room_monster_sprites[0].x;
        watch.wolf_y_after_setup = room_monster_sprites[0].y;
    }
    if (battle_record.battle_active && watch.started < 0) {
        watch.started = pass;
        watch.first_battle_count = battle_record.battle_monster_count;
    }
    if (watch.started >= 0 && watch.ended < 0 && !battle_record.battle_active) {
        watch.ended = pass;
        watch.last_x = room_monster_sprites[0].x;
        watch.last_y = room_monster_sprites[0].y;
    }
    if (watch.ended >= 0 && current_room == 7 && room_monsters[0].hp <= 0) {
        const Sprite& wolf = room_monster_sprites[0];
        if (wolf.x != watch.last_x || wolf.y != watch.last_y)
            ++watch.quiet_moves;
        watch.last_x = wolf.x;
        watch.last_y = wolf.y;
    }
}

// A hero strong enough for the hell wolf: 22 strength against its defense 6.
void strong_hero()
{
    hero_state.base_strength = 20.0f;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 100.0f;
}

} // namespace

TEST(SouthForestBattle, TheHellWolfChasesTheHeroAndLosesToTimedBlows)
{
    // Inside the wolf's chase zone, out of its reach: it runs at him.
    forest_start.room = 7;
    forest_start.x = 250;
    forest_start.y = 60;
    forest_start.adjust = strong_hero;
    forest_start.before_pass = watch_pass;
    const int fight_until = 700;
    const int quiet_until = fight_until + 100;
    // After the battle: east into room 8 and back west into room 7.
    const int east_until = quiet_until + 50;
    const int west_until = east_until + 12;
    const ForestRun run = forest_run(forest_taps("A", 5, 13, fight_until) +
                                         forest_keys(quiet_until + 1, east_until, "RIGHT") +
                                         forest_keys(east_until + 1, west_until, "LEFT"),
                                     west_until + 3);

    ASSERT_GT(watch.started, 0) << "the wolf met the hero";
    // From its first point (450, 186) one step of 5 pixels straight at him.
    EXPECT_NEAR(watch.wolf_x_after_setup, 450.0f - 5.0f * 200.0f / std::sqrt(200.0f * 200 + 126 * 126), 0.01f);
    EXPECT_NEAR(watch.wolf_y_after_setup, 186.0f - 5.0f * 126.0f / std::sqrt(200.0f * 200 + 126 * 126), 0.01f);
    EXPECT_EQ(watch.first_battle_count, 1) << "the fillers never fight";
    EXPECT_EQ(forest_trace(run, watch.started, "hero_x"), "250") << "the hero stood still";
    ASSERT_GT(watch.ended, watch.started) << "the battle ended";
    ASSERT_LT(watch.ended, fight_until);
    // The hell wolf's 70 experience on the new game's 200 and its 150 raw
    // materials; the fillers' rewards are not paid.
    EXPECT_EQ(forest_trace(run, watch.ended, "hero.hp") != "0", true);
    const int won = watch.ended - 1;
    EXPECT_EQ(forest_trace(run, won, "battle.battle_active"), "0");
    EXPECT_EQ(forest_trace_float(run, won, "hero_x"), 370.0f + 95 / 2 - 30.0f);
    EXPECT_EQ(forest_trace_float(run, won, "hero_y"), 150.0f + 20.0f);
    EXPECT_EQ(watch.quiet_moves, 0) << "a beaten room stays quiet";
    EXPECT_EQ(forest_first(run, "battle.battle_active", "1", watch.ended), -1) << "no second battle";

    const int in_room_8 = forest_first(run, "current_room", "8", quiet_until);
    ASSERT_GT(in_room_8, 0);
    const int back = forest_first(run, "current_room", "7", in_room_8);
    ASSERT_GT(back, 0);
    EXPECT_EQ(forest_state(run, "hero.exp"), "270");
    EXPECT_EQ(forest_state(run, "hero.raw_materials_value"), "150");
    EXPECT_EQ(forest_state(run, "monster1.hp"), "30") << "back in the room, the wolf is whole again";
    EXPECT_EQ(forest_state(run, "battle.battle_active"), "0");
}

namespace {

// The player's escape: on his turn, W opens the skill menu, Right moves to
// Escape and A chooses it; again on every turn until it works.
int next_key_pass;
int32_t escape_uses;

void escape_by_keys(int pass)
{
    const HeroState& hero = hero_state;
    if (!battle_record.battle_active || pass < next_key_pass)
        return;
    if (battle_record.battle_turn != 0 || !hero.command_phase || hero.action_running || battle_record.intro_banner)
        return;
    if (!hero.skill_menu_open)
        forest_hold({DIK_W});
    else if (skill_menu_cursor[SKILL_PAGE_SKILLS] != 2)
        forest_hold({DIK_RIGHT});
    else
        forest_hold({DIK_A});
    next_key_pass = pass + 4;
}

struct EscapeCase {
    const char* name;
    int room;
    float x, y;                  // next to slot 1
    float spot_x, spot_y;        // the room's escape spot
    int next_room;
    float next_x, next_y;
    bool same_frame;             // the exit is taken on the escape's own frame
    int32_t escape_uses;         // a practised escape draws a larger bonus: birds are fast
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c)
{
    return out << c.name;
}

const EscapeCase escape_cases[] = {
    {"Room3", 3, 182, 330, -200, 300, 2, 605, 300, true, 0},
    {"Room6", 6, 482, 200, -200, 300, 5, 605, 300, true, 0},
    {"Room7", 7, 400, 186, 280, -60, 5, 280, 430, false, 0},
    {"Room11", 11, 400, 186, 280, -60, 9, 280, 420, false, 0},
    {"Room8", 8, 400, 186, -200, 110, 7, 605, 110, false, 0},
    {"Room18", 18, 400, 186, -780, 190, 17, 605, 190, false, 0},
    {"Room23", 23, 150, 300, 250, -200, 22, 250, 430, false, 249},
};

class EveryEscape : public ::testing::TestWithParam<EscapeCase> {};

} // namespace

TEST_P(EveryEscape, PutsTheHeroBeyondAnEdgeAndTheRoomCarriesHimOn)
{
    const EscapeCase& c = GetParam();
    forest_start.room = c.room;
    forest_start.x = c.x;
    forest_start.y = c.y;
    escape_uses = c.escape_uses;
    forest_start.adjust = [] {
        // Quick on his feet: most attempts work.
        hero_state.battle_speed = 40;
        hero_state.skill_uses[SKILL_ESCAPE] = escape_uses;
        hero_state.hp = hero_state.hp_max = 1000.0f;
    };
    next_key_pass = 0;
    forest_start.before_pass = escape_by_keys;
    const ForestRun run = forest_run("", 1500);

    const int met = forest_first(run, "battle.battle_active", "1");
    ASSERT_GE(met, 0);
    ASSERT_LT(met, 60) << "a monster met the hero";
    const int over = forest_first(run, "battle.battle_active", "0", met);
    ASSERT_GT(over, 0) << "the hero escaped";
    EXPECT_EQ(forest_state(run, "hero.skill_uses[1]"), std::to_string(c.escape_uses + 1)) << "by the Escape skill";
    const int arrived = c.same_frame ? over : over + 1;
    if (!c.same_frame) {
        EXPECT_EQ(forest_trace(run, over, "current_room"), std::to_string(c.room));
        EXPECT_EQ(forest_trace_float(run, over, "hero_x"), c.spot_x);
        EXPECT_EQ(forest_trace_float(run, over, "hero_y"), c.spot_y);
    }
    EXPECT_EQ(forest_trace(run, arrived, "current_room"), std::to_string(c.next_room));
    EXPECT_EQ(forest_trace_float(run, arrived, "hero_x"), c.next_x);
    EXPECT_EQ(forest_trace_float(run, arrived, "hero_y"), c.next_y);
    EXPECT_EQ(forest_trace(run, arrived, "previous_room"), std::to_string(c.room));
    EXPECT_EQ(forest_state(run, "hero.escape_chosen"), "0");
    EXPECT_EQ(forest_state(run, "battle.battle_actor_done"), "0");
}

INSTANTIATE_TEST_SUITE_P(SouthForest, EveryEscape, ::testing::ValuesIn(escape_cases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The hero's statistics when a room is set up; every monster's follow them.
void hero_of_known_statistics()
{
    HeroState& hero = hero_state;
    hero.base_strength = 9.0f;
    hero.base_defense = 4.0f;
    hero.base_magic = 7.0f;
    hero.base_magic_defense = 5.0f;
    hero.base_speed = 6.5f;
    hero_apply_equipment(&hero);   // magic 9 with the Enhanced Blades, battle speed 6
}

// What one slot holds after its room's set-up.
struct SlotStats {
    const char* melee_attack;
    const char* defense;
    const char* magic_attack;
    const char* magic_defense;
    const char* hp;
    const char* speed;
    const char* exp;
    const char* raw;
    const char* kind;
    const char* thunder_weak;
    int special;                // stream_running[0], -1 for a filler
};

constexpr SlotStats pig = {"12", "7", "8", "2", "50", "9", "90", "120", "6", "4", 1};
constexpr SlotStats pig30 = {"12", "7", "8", "2", "30", "9", "90", "120", "6", "4", 1};
constexpr SlotStats ogre = {"9", "3", "8", "2", "20", "5", "100", "50", "3", "1", 1};
constexpr SlotStats wolf = {"7", "3", "8", "6", "25", "6", "50", "100", "4", "0", 0};
constexpr SlotStats hell_wolf = {"9", "6", "15", "6", "30", "8", "70", "150", "0", "3", 1};
constexpr SlotStats bird = {"9", "3", "15", "9", "30", "11", "120", "100", "0", "0", 1};
constexpr SlotStats bird60 = {"9", "3", "15", "9", "60", "11", "120", "100", "0", "0", 1};
constexpr SlotStats filler = {"9", "3", "8", "2", "50", "5", "100", "320", nullptr, nullptr, -1};

struct RoomStats {
    int room;
    float x, y;                  // where the hero stands, out of every monster's reach
    SlotStats slots[3];
};

std::ostream& operator<<(std::ostream& out, const RoomStats& r)
{
    return out << "room " << r.room;
}

const RoomStats room_stats[] = {
    {3, 300, 150, {pig, pig, filler}},
    {4, 300, 150, {ogre, pig, filler}},
    {6, 20, 250, {ogre, pig, wolf}},
    {10, 600, 300, {bird, pig30, filler}},
    {11, 600, 300, {hell_wolf, pig, wolf}},
    {13, 600, 300, {bird60, filler, filler}},
    {17, 20, 20, {bird, bird60, filler}},
    {18, 600, 300, {wolf, filler, filler}},
    {21, 600, 300, {bird, pig30, filler}},
    {24, 600, 300, {bird, ogre, filler}},
};

class EveryMonsterRoom : public ::testing::TestWithParam<RoomStats> {};

// Shutdown releases the records' special bytes: they are read after the set-up.
uint8_t special_after_setup[3];

} // namespace

TEST_P(EveryMonsterRoom, SetsItsSlotsUpFromTheHerosBaseStatistics)
{
    const RoomStats& r = GetParam();
    forest_start.room = r.room;
    forest_start.x = r.x;
    forest_start.y = r.y;
    forest_start.adjust = hero_of_known_statistics;
    forest_start.before_pass = [](int pass) {
        if (pass == 1)
            for (int k = 0; k < 3; ++k)
                special_after_setup[k] = room_monsters[k].stream_running[0];
    };
    const ForestRun run = forest_run("", 2);
    ASSERT_EQ(forest_state(run, "battle.battle_active"), "0");
    for (int slot = 1; slot <= 3; ++slot) {
        const SlotStats& want = r.slots[slot - 1];
        const std::string m = "monster" + std::to_string(slot) + ".";
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(forest_state(run, m + "melee_attack"), want.melee_attack);
        EXPECT_EQ(forest_state(run, m + "defense"), want.defense);
        EXPECT_EQ(forest_state(run, m + "magic_attack"), want.magic_attack);
        EXPECT_EQ(forest_state(run, m + "magic_defense"), want.magic_defense);
        EXPECT_EQ(forest_state(run, m + "hp"), want.hp);
        EXPECT_EQ(forest_state(run, m + "battle_speed"), want.speed);
        EXPECT_EQ(forest_state(run, m + "exp_reward"), want.exp);
        EXPECT_EQ(forest_state(run, m + "raw_reward"), want.raw);
        if (want.kind) {
            EXPECT_EQ(forest_state(run, m + "kind"), want.kind);
            EXPECT_EQ(forest_state(run, m + "thunder_weak"), want.thunder_weak);
            EXPECT_EQ(special_after_setup[slot - 1], want.special);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SouthForest, EveryMonsterRoom, ::testing::ValuesIn(room_stats),
                         [](const auto& info) { return "Room" + std::to_string(info.param.room); });
