// The forest's monsters in battle, played with keys: a victory through the
// driver and what it leaves in the room, an escape to the room's spot and on
// into the next room in the same pass, the specials aimed at the battle's
// start, the rolled groups, and the game over back to the title.
#include "north_forest_fixture.h"

#include "hero/collision.h"
#include "hero/draw_list.h"
#include "scenes/north_forest/forest_shared.h"

#include <cstdlib>
#include <ostream>

namespace {

std::string state_of(const ForestRun& run, const std::string& name)
{
    return state_value(run.state, name);
}

int plays_on(const SceneRun& run, const std::string& file, int pass)
{
    int plays = 0;
    for (const SoundLine& line : run.sounds)
        plays += line.op == "play" && line.file == file && line.pass == pass;
    return plays;
}

// Room 3's wolf stands 5 s at (135, 282); the hero is put beside it.
void strong_hero_beside_the_wolf()
{
    forest_start.room = 3;
    forest_start.x = 200;
    forest_start.y = 282;
    forest_start.adjust = [] {
        hero_state.difficulty_easy = 1;
        hero_state.base_strength = 40;
        hero_apply_equipment(&hero_state);
    };
}

struct AfterVictory {
    int victory_pass = -1;
    int32_t exp_before = 0, exp_after = 0;
    int32_t raw_after = 0;
    float field_x = 0, field_y = 0;
    float wolf_x = 0, wolf_y = 0;
    int wolf_frame = -1;
    int battles_after = 0;
    int32_t wolf_hp_on_return = -1;
    float wolf_x_on_return = 0;
};

AfterVictory after;

void victory_pass(int pass)
{
    if (pass == 1)
        after.exp_before = hero_state.exp;
    if (after.victory_pass < 0) {
        if (pass > 1 && !battle_record.battle_active) {
            after.victory_pass = pass - 1;
            after.exp_after = hero_state.exp;
            after.raw_after = hero_state.raw_materials_value;
            after.field_x = hero_sprite.x;
            after.field_y = hero_sprite.y;
            after.wolf_x = room_monster_sprites[0].x;
            after.wolf_y = room_monster_sprites[0].y;
            after.wolf_frame = room_monster_sprites[0].current_frame;
        }
        return;
    }
    const int since = pass - after.victory_pass;
    if (since < 60) {
        // Right beside the beaten wolf: no new battle in this visit.
        hero_sprite.x = after.wolf_x + 20;
        hero_sprite.y = after.wolf_y + 10;
        after.battles_after += battle_record.battle_active;
    } else if (since == 60) {
        hero_sprite.x = 612;
    } else if (current_room == 4 && room_ready == 1) {
        hero_sprite.x = -52;
    } else if (current_room == 3 && room_ready == 1 && after.wolf_hp_on_return < 0) {
        after.wolf_hp_on_return = room_monsters[0].hp;
        after.wolf_x_on_return = room_monster_sprites[0].x;
    }
}

} // namespace

// The hero fights room 3's wolf with A; the driver pays its Exp and raw
// materials after the results panel, the beaten wolf keeps lying on its
// battle spot, no battle starts again in this visit, and the next visit
// brings it back with full hit points.
TEST(ForestBattle, AWolfBeatenThroughTheDriver)
{
    after = AfterVictory{};
    strong_hero_beside_the_wolf();
    forest_start.before_pass = victory_pass;
    std::string taps;
    for (int pass = 5; pass < 400; pass += 13)
        taps += forest_keys(pass, pass, "A");
    forest_run(taps, 500);

    EXPECT_EQ(forest_passes.at(0).battle_active, 1) << "contact on the first frame";
    ASSERT_GT(after.victory_pass, 0);
    EXPECT_EQ(after.exp_after, after.exp_before + 50);
    EXPECT_EQ(after.raw_after, 100);
    EXPECT_FLOAT_EQ(after.field_x, 370.0f + 95 / 2 - 30.0f);
    EXPECT_FLOAT_EQ(after.field_y, 170.0f);
    EXPECT_FLOAT_EQ(after.wolf_x, 260.0f);
    EXPECT_FLOAT_EQ(after.wolf_y, 178.0f);
    EXPECT_EQ(after.wolf_frame, 10);
    EXPECT_EQ(after.battles_after, 0);
    EXPECT_EQ(after.wolf_hp_on_return, 30);
    EXPECT_FLOAT_EQ(after.wolf_x_on_return, 135.0f);
}

namespace {

struct EscapeKeys {
    int phase = 0;
    int chosen_pass = -1;
};

EscapeKeys escape;

// On the hero's turn: W opens the skill menu, Right goes to Escape, A takes it.
void escape_pass(int pass)
{
    if (pass == 0)
        return;
    const bool hero_turn = battle_record.battle_active && battle_record.battle_turn == 0 &&
                           hero_state.command_phase && !battle_record.intro_banner && !hero_state.action_running;
    switch (escape.phase) {
    case 0:
        if (hero_turn) {
            forest_hold({DIK_W});
            escape.phase = 1;
        }
        return;
    case 1:
        if (hero_state.skill_menu_open) {
            forest_hold({DIK_RIGHT});
            escape.phase = 2;
        }
        return;
    case 2:
        forest_hold({DIK_A});
        escape.phase = 3;
        return;
    case 3:
        forest_hold({});
        if (hero_state.escape_chosen && escape.chosen_pass < 0)
            escape.chosen_pass = pass - 1;
        return;
    }
}

} // namespace

// Escape chosen from the skill menu in room 27: the driver ends the battle,
// the hero is put on the room's spot (300, -50) beyond its north edge, and
// the same pass takes him through that edge into room 26 at y 430.
TEST(ForestBattle, AnEscapeLeavesThroughTheRoomsSpotOnTheSamePass)
{
    escape = EscapeKeys{};
    forest_start.room = 27;
    forest_start.x = 260;
    forest_start.y = 260;
    forest_start.adjust = [] {
        hero_state.base_speed = 20;
        hero_apply_equipment(&hero_state);
    };
    forest_start.before_pass = escape_pass;
    forest_run("", 400);

    ASSERT_GT(escape.chosen_pass, 0);
    const ForestPass* left = forest_first([](const ForestPass& p) { return p.room != 27; });
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->battle_active, 0);
    EXPECT_EQ(left->room, 26);
    EXPECT_EQ(left->room_ready, 0);
    EXPECT_EQ(left->previous, 27);
    EXPECT_FLOAT_EQ(left->x, 300.0f);
    EXPECT_FLOAT_EQ(left->y, 430.0f);
    EXPECT_EQ(forest_passes.at(size_t(left->pass - 1)).battle_active, 1) << "the battle ended on the leaving pass";
    EXPECT_EQ(left->presents, forest_passes.at(size_t(left->pass - 1)).presents);
    EXPECT_EQ(hero_state.escape_chosen, 0);
    EXPECT_EQ(battle_record.battle_actor_done, 0);
}

namespace {

MonsterRecord slot1_at_start;
MonsterRecord slot2_at_start;

} // namespace

// Room 11's hell wolves aim their four shots at the hero's battle Sprite as
// the battle starts: three points a stream, the fourth stream gathering
// 500 ms at its middle point, bursts around the hero.
TEST(ForestBattle, TheHellWolvesSpecialIsAimedAtTheBattlesStart)
{
    forest_start.room = 11;
    forest_start.x = 200;
    forest_start.y = 282;
    forest_start.before_pass = [](int pass) {
        if (pass == 1) {
            slot1_at_start = room_monsters[0];
            slot2_at_start = room_monsters[1];
        }
    };
    forest_run("", 3);
    ASSERT_EQ(forest_passes.at(0).battle_active, 1);
    for (const MonsterRecord* record : {&slot1_at_start, &slot2_at_start}) {
        const float sx = record->monster_sprite->x, sy = record->monster_sprite->y;
        const float starts[4] = {60, 75, 90, 105};
        const float gathers[4] = {60, 80, 90, 105};
        for (int k = 0; k < 4; ++k) {
            const PatrolWaypoint* stream = &record->projectile_points[k * MONSTER_STREAM_POINTS];
            EXPECT_EQ(record->stream_running[k], 1);
            EXPECT_EQ(record->stream_point_count[k], 3);
            EXPECT_FLOAT_EQ(stream[0].x, sx + starts[k]);
            EXPECT_FLOAT_EQ(stream[0].y, sy);
            EXPECT_FLOAT_EQ(stream[1].x, sx + gathers[k]);
            EXPECT_FLOAT_EQ(stream[2].x, 370 + 30);
            EXPECT_FLOAT_EQ(stream[2].y, 150 + 30);
            EXPECT_EQ(stream[1].pause, 1);
            EXPECT_FLOAT_EQ(stream[1].pause_ms, k == 3 ? 500.0f : 0.0f);
        }
        EXPECT_FLOAT_EQ(record->burst_points[2][0], 380);
        EXPECT_FLOAT_EQ(record->burst_points[3][1], 175);
        EXPECT_FLOAT_EQ(record->projectile_speed, 5.0f);
    }
}

namespace {

unsigned roll_seed;
int draw_list_count_seen;
int group_seen;

// The first seed from `from` whose first rand() % 3 gives (or does not give) 0.
unsigned seed_for_group(int group)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if ((std::rand() % 3 == 0) == (group == 0))
            return seed;
    }
}

void rolled_room_9(int group, ForestRun* run)
{
    roll_seed = seed_for_group(group);
    forest_start.room = 9;
    forest_start.x = 400;
    forest_start.y = 150;
    forest_start.adjust = [] { std::srand(roll_seed); };
    forest_start.before_pass = [](int pass) {
        if (pass == 1)
            draw_list_count_seen = draw_list.count;
        if (pass == 20)
            group_seen = room_monsters[0].monster_group;
    };
    *run = forest_run("", 30);
}

} // namespace

// Room 9 rolls its group as it is set up: one in three visits it has no
// monsters at all (30 members in its draw list), else two ogres (32), and
// the group holds for the visit.
TEST(ForestBattle, RoomNineWithoutMonsters)
{
    ForestRun run;
    rolled_room_9(0, &run);
    EXPECT_EQ(draw_list_count_seen, 30);
    EXPECT_EQ(group_seen, 0);
    for (const ForestPass& pass : forest_passes)
        EXPECT_EQ(pass.battle_active, 0);
}

TEST(ForestBattle, RoomNineWithItsTwoOgres)
{
    ForestRun run;
    rolled_room_9(1, &run);
    EXPECT_EQ(draw_list_count_seen, 32);
    EXPECT_EQ(forest_passes.at(0).battle_active, 1);
    EXPECT_EQ(group_seen, 1) << "the roll holds for the visit, battle included";
    EXPECT_EQ(state_of(run, "battle.battle_monster_count"), "2");
}

namespace {

struct GameOverCase {
    const char* name;
    int room;
    int previous;
    float x, y;
    bool hold_a;        // A held from the first game-over frame
    bool in_battle;     // the hero falls in a battle
};

const GameOverCase game_over_cases[] = {
    {"room7_has_no_draw_list", 7, 0, 300, 300, true, false},
    {"glade", 6, 7, 0, 100, true, false},
    {"cave_gate", 15, 0, 300, 300, true, false},
    {"rocks_and_symbol", 25, 0, 300, 300, true, false},
    {"river_crossing", 13, 0, 520, 380, true, false},
    {"dark_wood_chest", 4, 0, 300, 200, true, false},
    {"in_a_battle", 3, 0, 200, 282, true, true},
    {"three_hundred_frames_without_a", 1, 0, 400, 300, false, false},
};

std::ostream& operator<<(std::ostream& out, const GameOverCase& c)
{
    return out << c.name;
}

constexpr int death_pass = 30;
int baseline_blocks;
const GameOverCase* game_over_case;

void game_over_pass(int pass)
{
    if (pass == 0)
        baseline_blocks = sprite_live_blocks();
    if (pass == death_pass && current_scene == SCENE_NORTH_FOREST) {
        EXPECT_EQ(battle_record.battle_active, game_over_case->in_battle ? 1 : 0);
        hero_state.hp = 0;
    }
    if (pass >= death_pass && game_over_case->hold_a)
        forest_hold({DIK_A});
}

class ForestGameOver : public ::testing::TestWithParam<GameOverCase> {};

} // namespace

// A fallen hero lies for 300 frames, or from the 19th on until A; the scene
// then goes back to the title having freed everything it made in whatever
// room he fell, with its riddles and battle cleared.
TEST_P(ForestGameOver, BackToTheTitleWithNothingLeft)
{
    const GameOverCase& c = GetParam();
    game_over_case = &c;
    forest_start.room = c.room;
    forest_start.previous = c.previous;
    forest_start.x = c.x;
    forest_start.y = c.y;
    forest_start.adjust = [] { hero_state.puzzle_flags[0] = 1; };
    forest_start.before_pass = game_over_pass;
    const int leave_pass = death_pass + (c.hold_a ? 19 : 300);
    const ForestRun run = forest_run("", leave_pass + 3);

    EXPECT_EQ(plays_on(run.run, "sword.wav", death_pass), 1);
    const ForestPass& last_frame = forest_passes.at(size_t(leave_pass - 1));
    EXPECT_EQ(last_frame.scene, SCENE_NORTH_FOREST);
    const ForestPass& left = forest_passes.at(size_t(leave_pass));
    EXPECT_EQ(left.scene, SCENE_TITLE);
    EXPECT_EQ(left.scene_loaded, 0);
    EXPECT_EQ(left.room_ready, 0);
    EXPECT_EQ(left.battle_active, 0);
    EXPECT_EQ(left.presents, last_frame.presents) << "the leaving pass presents nothing";
    EXPECT_EQ(left.sound_slots, 0);
    EXPECT_EQ(left.sprite_blocks, baseline_blocks) << "everything the forest made is freed";
    EXPECT_EQ(hero_state.puzzle_flags[0], 0);
    EXPECT_EQ(death_counter, 0.0f);
    for (const CollisionRect& rect : collision_rects)
        EXPECT_EQ(rect.type, 0);
}

INSTANTIATE_TEST_SUITE_P(InAnyRoom, ForestGameOver, ::testing::ValuesIn(game_over_cases),
                         [](const ::testing::TestParamInfo<GameOverCase>& info) {
                             return std::string(info.param.name);
                         });
