// Monsters on the field: the patrol along waypoints with its pauses and
// chases, the creeping lead monster, the held monsters, and the contact that
// starts a battle, played frame by frame through the runner.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/battle_arena.h"
#include "support/test_folder.h"

namespace {

enum FieldOperation { FIELD_PATROL, FIELD_CHASE_TRIGGER, FIELD_TRIGGER };

// What the test room does each frame.
struct FieldRoom {
    FieldOperation operation = FIELD_PATROL;
    int monsters = 1;
    BattleSpot start[BATTLE_SLOT_COUNT] = {{100, 100}, {400, 300}, {500, 300}};
    BattleSpot hero = {600, 400};
    std::vector<PatrolWaypoint> paths[BATTLE_SLOT_COUNT];
    int32_t indices[BATTLE_SLOT_COUNT] = {};
    ChaseZone zones[BATTLE_SLOT_COUNT] = {};
    ChaseZone chase_rect = {};
    int32_t divisor = 50;
};

FieldRoom room;

struct FieldFrame {
    int pass;
    uint32_t clock_ms;
    float x[BATTLE_SLOT_COUNT], y[BATTLE_SLOT_COUNT];
    int row[BATTLE_SLOT_COUNT];
    int32_t index;
    uint8_t battle_active;
};

std::vector<FieldFrame> field_frames;

MonsterRecord* slot_or_null(int k)
{
    return k < room.monsters ? &room_monsters[k] : nullptr;
}

PatrolPath path_of(int k)
{
    const std::vector<PatrolWaypoint>& points = room.paths[k];
    return PatrolPath{points.empty() ? nullptr : points.data(), int32_t(points.size()), &room.indices[k], 100};
}

void field_scene()
{
    if (!scene_loaded) {
        arena.monster_count = room.monsters;
        arena_hero_setup();
        arena_monsters_make();
        arena_monsters_setup();
        for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
            battle_sprite_place(&room_monster_sprites[k], room.start[k]);
            room_monsters[k].patrol_speed = 2.0f;
        }
        hero_sprite.x = room.hero.x;
        hero_sprite.y = room.hero.y;
        battle_record.battle_monster_count = room.monsters;
        battle_record.monsters_alive = room.monsters;
        scene_loaded = 1;
    }
    if (!battle_record.battle_active) {
        switch (room.operation) {
        case FIELD_PATROL:
            monster_patrol(slot_or_null(0), slot_or_null(1), slot_or_null(2), &hero_state, &battle_record, path_of(0),
                           path_of(1), path_of(2), monster_battle_spots[1], monster_battle_spots[0],
                           monster_battle_spots[2], room.zones[0], room.zones[1], room.zones[2], 4.0f, 4.0f, 4.0f);
            break;
        case FIELD_CHASE_TRIGGER:
            encounter_chase_trigger(slot_or_null(0), slot_or_null(1), slot_or_null(2), &hero_state, &battle_record,
                                    room.start[0], room.start[1], room.start[2], 80, monster_battle_spots[0],
                                    monster_battle_spots[1], monster_battle_spots[2], room.chase_rect, room.divisor);
            break;
        case FIELD_TRIGGER:
            encounter_trigger(slot_or_null(0), slot_or_null(1), slot_or_null(2), &hero_state, &battle_record,
                              room.start[0], room.start[1], room.start[2], 200, BattleSpot{180, 130},
                              monster_battle_spots[1], monster_battle_spots[2]);
            break;
        }
    }
    FieldFrame frame = {};
    frame.pass = headless_pass();
    frame.clock_ms = host_clock_ms();
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        frame.x[k] = room_monster_sprites[k].x;
        frame.y[k] = room_monster_sprites[k].y;
        frame.row[k] = room_monster_sprites[k].animation;
    }
    frame.index = room.indices[0];
    frame.battle_active = battle_record.battle_active;
    field_frames.push_back(frame);
    frame_end();
}

RunnerResult field_run(int frames, const std::string& sounds_file = "")
{
    scene_table[SCENE_NORTH_FOREST - SCENE_FIRST] = field_scene;
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = frames;
    options.start_scene = SCENE_NORTH_FOREST;
    options.sounds_file = sounds_file;
    std::string error;
    RunnerResult result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    return result;
}

// Frames on which monster 1 stood within 5 pixels of (x, y), in runs.
struct Stay {
    int first, last;   // indices into field_frames
};

std::vector<Stay> stays_at(float x, float y)
{
    std::vector<Stay> stays;
    for (int i = 0; i < int(field_frames.size()); ++i) {
        const bool near = std::hypot(field_frames[size_t(i)].x[0] - x, field_frames[size_t(i)].y[0] - y) <= 5.0f;
        if (!near)
            continue;
        if (!stays.empty() && stays.back().last == i - 1)
            stays.back().last = i;
        else
            stays.push_back({i, i});
    }
    return stays;
}

} // namespace

TEST(MonsterPatrol, FollowsItsWaypointsWithTheirPauses)
{
    room.paths[0] = {{100, 100, 1, 0, 400.0f}, {200, 100, 0, 0, 0.0f}, {200, 200, 1, 0, 900.0f}};
    const std::string sounds = test_own_folder() + "/sounds.tsv";
    field_run(400, sounds);

    const std::vector<Stay> first = stays_at(100, 100);
    const std::vector<Stay> second = stays_at(200, 100);
    const std::vector<Stay> third = stays_at(200, 200);
    ASSERT_GE(first.size(), 2u);   // the start, and again after the wrap
    ASSERT_GE(second.size(), 1u);
    ASSERT_GE(third.size(), 1u);
    // In order: first, second, third, then back to the first.
    EXPECT_LT(first[0].last, second[0].first);
    EXPECT_LT(second[0].last, third[0].first);
    EXPECT_LT(third[0].last, first[1].first);

    // The index moves on once the pause has run (a frame is 30 ms), and at
    // once at a point without a pause. A frame logs the monster after its
    // step: the patrol sees it arrived on the frame after.
    auto index_changes_at = [](const Stay& stay) {
        size_t i = size_t(stay.first);
        while (i < field_frames.size() && field_frames[i].index == field_frames[size_t(stay.first)].index)
            ++i;
        return i;
    };
    const size_t left_first = index_changes_at(first[0]);
    ASSERT_LT(left_first, field_frames.size());
    EXPECT_EQ(field_frames[left_first].index, 1);
    EXPECT_GE(field_frames[left_first].clock_ms - field_frames[size_t(first[0].first)].clock_ms, 400u);
    EXPECT_LT(field_frames[left_first].clock_ms - field_frames[size_t(first[0].first)].clock_ms, 400u + 30u);
    EXPECT_EQ(field_frames[size_t(second[0].first) + 1].index, 2);
    const size_t left_third = index_changes_at(third[0]);
    ASSERT_LT(left_third, field_frames.size());
    EXPECT_EQ(field_frames[left_third].index, 0);
    EXPECT_GE(field_frames[left_third].clock_ms - field_frames[size_t(third[0].first)].clock_ms, 900u);
    EXPECT_LE(field_frames[left_third].clock_ms - field_frames[size_t(third[0].first)].clock_ms, 900u + 60u);

    // Walking right it shows row 8; standing on its point, row 0.
    EXPECT_EQ(field_frames[left_first + 1].row[0], MONSTER_ROW_WALK_RIGHT);
    EXPECT_EQ(field_frames[size_t(first[0].first)].row[0], MONSTER_ROW_IDLE);

    // The cry sounds as each pause ends, and only then.
    int pause_ends = 0;
    for (size_t i = 1; i < field_frames.size(); ++i)
        pause_ends += field_frames[i].index != field_frames[i - 1].index && field_frames[i].index != 2;
    std::ifstream log(sounds);
    std::string line;
    int cries = 0;
    while (std::getline(log, line))
        cries += line.find("\tplay\t") != std::string::npos && line.find("beep.wav") != std::string::npos;
    EXPECT_GE(pause_ends, 2);
    EXPECT_EQ(cries, pause_ends);
    EXPECT_EQ(battle_record.battle_active, 0);
}

TEST(MonsterPatrol, ChasesTheHeroWhileBothStandInItsZone)
{
    room.paths[0] = {{100, 100, 1, 0, 100000.0f}};
    room.hero = {300, 100};
    room.zones[0] = {0, 400, 0, 200};
    field_run(20);

    // Four pixels a frame straight at the hero; the path index stays.
    EXPECT_FLOAT_EQ(field_frames[10].x[0] - field_frames[9].x[0], 4.0f);
    EXPECT_FLOAT_EQ(field_frames[10].y[0], 100.0f);
    EXPECT_EQ(field_frames[10].index, 0);
    EXPECT_EQ(field_frames[10].row[0], MONSTER_ROW_WALK_RIGHT);
}

namespace {

// A monster standing within 5 pixels of its path's first point, whose second
// point lies on the other side.
struct FacingCase {
    const char* name;
    float start_x;          // the monster's x; the first point is at x 100
    uint8_t pause;
    float pause_ms;
    float next_x;           // the second point
    int row;                // the row it shows on the first frame
};

void PrintTo(const FacingCase& facing, std::ostream* out)
{
    *out << facing.name;
}

// It faces by what is left of its step to the point it stands on, also on
// the call on which it turns to the next one.
const FacingCase facing_cases[] = {
    {"no_pause_left_of_point", 97.0f, 0, 0.0f, 0.0f, MONSTER_ROW_PATROL_IDLE},
    {"no_pause_right_of_point", 103.0f, 0, 0.0f, 200.0f, MONSTER_ROW_IDLE},
    {"pause_over_left_of_point", 97.0f, 1, 0.0f, 0.0f, MONSTER_ROW_PATROL_IDLE},
    {"pause_over_right_of_point", 103.0f, 1, 0.0f, 200.0f, MONSTER_ROW_IDLE},
    {"pausing_left_of_point", 97.0f, 1, 100000.0f, 0.0f, MONSTER_ROW_PATROL_IDLE},
    {"pausing_right_of_point", 103.0f, 1, 100000.0f, 200.0f, MONSTER_ROW_IDLE},
};

class PatrolFacing : public testing::TestWithParam<FacingCase> {};

} // namespace

TEST_P(PatrolFacing, StandingItFacesByItsStepToThisPoint)
{
    const FacingCase& facing = GetParam();
    room.start[0] = {facing.start_x, 100};
    room.paths[0] = {{100, 100, facing.pause, 0, facing.pause_ms}, {facing.next_x, 100, 0, 0, 0.0f}};
    field_run(1);
    ASSERT_EQ(field_frames.size(), 1u);
    const bool turns = facing.pause_ms == 0.0f;
    EXPECT_EQ(field_frames[0].index, turns ? 1 : 0);
    EXPECT_FLOAT_EQ(field_frames[0].x[0], facing.start_x) << "it stands this frame";
    EXPECT_EQ(field_frames[0].row[0], facing.row);
}

INSTANTIATE_TEST_SUITE_P(Points, PatrolFacing, testing::ValuesIn(facing_cases),
                         [](const testing::TestParamInfo<FacingCase>& info) { return std::string(info.param.name); });

namespace {

struct ContactCase {
    const char* name;
    FieldOperation operation;
    float hero_dx, hero_dy;   // the hero's corner from monster 1's
    bool starts;
};

void PrintTo(const ContactCase& contact, std::ostream* out)
{
    *out << contact.name;
}

const ContactCase contact_cases[] = {
    {"patrol_just_inside", FIELD_PATROL, 59.0f, 80.0f, true},
    {"patrol_at_100", FIELD_PATROL, 60.0f, 80.0f, true},
    {"patrol_just_outside", FIELD_PATROL, 60.3f, 80.3f, false},
    {"chase_just_inside", FIELD_CHASE_TRIGGER, 47.0f, 64.0f, true},
    {"chase_just_outside", FIELD_CHASE_TRIGGER, 48.3f, 64.3f, false},
    {"boss_just_inside", FIELD_TRIGGER, 119.0f, 160.0f, true},
    {"boss_just_outside", FIELD_TRIGGER, 120.3f, 160.3f, false},
};

class Contact : public testing::TestWithParam<ContactCase> {};

} // namespace

TEST_P(Contact, StartsABattleOnlyWithinItsDistance)
{
    const ContactCase& contact = GetParam();
    room.operation = contact.operation;
    room.paths[0] = {{100, 100, 1, 0, 100000.0f}};
    room.hero = {100 + contact.hero_dx, 100 + contact.hero_dy};
    // The lead's chase rectangle lies away from the hero: it stands still.
    room.chase_rect = {-100, -50, -100, -50};
    field_run(3);
    EXPECT_EQ(battle_record.battle_active, contact.starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, Contact, testing::ValuesIn(contact_cases),
                         [](const testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST(MonsterPatrol, ContactPutsEveryoneOnTheirBattleSpots)
{
    room.monsters = 3;
    room.paths[0] = {{100, 100, 1, 0, 100000.0f}};
    room.paths[1] = {{400, 300, 1, 0, 100000.0f}};
    room.paths[2] = {{500, 300, 1, 0, 100000.0f}};
    room.hero = {150, 150};
    hero_state.equipment_changed = 1;
    field_run(3);

    ASSERT_EQ(battle_record.battle_active, 1);
    EXPECT_EQ(battle_record.battle_side, 2);
    EXPECT_EQ(battle_record.intro_banner, 1);
    EXPECT_EQ(battle_record.flash_request, 1);
    EXPECT_EQ(hero_state.equipment_changed, 0);
    EXPECT_FLOAT_EQ(hero_battle_sprite.x, 370.0f);
    EXPECT_FLOAT_EQ(hero_battle_sprite.y, 150.0f);
    const BattleSpot spots[BATTLE_SLOT_COUNT] = {{260, 178}, {260, 125}, {260, 231}};
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        EXPECT_FLOAT_EQ(room_monster_sprites[k].x, spots[k].x) << "slot " << k + 1;
        EXPECT_FLOAT_EQ(room_monster_sprites[k].y, spots[k].y) << "slot " << k + 1;
        EXPECT_EQ(room_monster_sprites[k].animation, MONSTER_ROW_IDLE) << "slot " << k + 1;
    }
}

TEST(ChaseTrigger, TheLeadCreepsAFractionOfTheWayAndTheOthersStand)
{
    room.operation = FIELD_CHASE_TRIGGER;
    room.monsters = 2;
    room.start[0] = {100, 100};
    room.start[1] = {150, 300};
    room.hero = {400, 100};
    room.chase_rect = {300, 500, 0, 200};
    room.divisor = 50;
    field_run(200);

    // Each frame a fiftieth of what is left; never past the hero.
    const FieldFrame& first = field_frames[0];
    EXPECT_FLOAT_EQ(first.x[0], 100.0f + 300.0f / 50.0f);
    for (size_t i = 1; i < field_frames.size() && !field_frames[i].battle_active; ++i) {
        EXPECT_FLOAT_EQ(field_frames[i].x[0], field_frames[i - 1].x[0] + (400.0f - field_frames[i - 1].x[0]) / 50.0f);
        EXPECT_LT(field_frames[i].x[0], 400.0f);
        EXPECT_FLOAT_EQ(field_frames[i].x[1], 150.0f);
        EXPECT_FLOAT_EQ(field_frames[i].y[1], 300.0f);
        EXPECT_EQ(field_frames[i].row[0], MONSTER_ROW_WALK_RIGHT);
    }
    // It creeps until it touches the hero at 80 pixels.
    EXPECT_EQ(battle_record.battle_active, 1);
    EXPECT_FLOAT_EQ(room_monster_sprites[0].x, 260.0f);
    EXPECT_FLOAT_EQ(room_monster_sprites[1].y, 125.0f);
}

TEST(EncounterTrigger, HoldsTheBossAndPutsItOnItsSpot)
{
    room.operation = FIELD_TRIGGER;
    room.start[0] = {50, 120};
    room.hero = {400, 120};
    field_run(5);
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_FLOAT_EQ(room_monster_sprites[0].x, 50.0f);
    EXPECT_FLOAT_EQ(room_monster_sprites[0].y, 120.0f);
}
