// The three victories that open room 3's north passage, in order: room 10,
// then room 22, then room 16. A director moves the hero from room to room
// and strikes the monsters down when his turn comes; the scene's own battle
// bookkeeping counts the deaths, waits for the results panel and pays.
#include "first_dungeon_fixture.h"

#include "battle/battle_records.h"
#include "host/host.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/dungeon_rooms.h"

namespace {

// Where the hero waits in each room: beside its lead monster, which meets
// him on the first frame.
struct Stop {
    int room;
    float x, y;
};

constexpr Stop stops[] = {
    {22, 240, 230},   // too early: nothing is set
    {10, 280, 200},
    {22, 240, 230},
    {16, 380, 200},
    {3, 280, 400},    // the passage is open
};
constexpr int STOP_COUNT = int(sizeof stops / sizeof stops[0]);

struct Director {
    int stop = 0;
    bool struck = false;
    bool fought = false;
    uint8_t flags_after[STOP_COUNT][3] = {};
    int32_t exp_after[STOP_COUNT] = {};
    int room_3_pass = -1;
};

Director director;

void direct(int pass)
{
    if (pass <= DUNGEON_LOAD_PASS || director.stop >= STOP_COUNT || room_ready != 1)
        return;
    const Stop& here = stops[director.stop];
    if (current_room != here.room)
        return;
    if (here.room == 3) {
        director.room_3_pass = pass;
        ++director.stop;
        host_post_message(WM_DESTROY, 0, 0);   // the walk is over
        return;
    }
    if (battle_record.battle_active == 1) {
        director.fought = true;
        if (!director.struck && battle_record.intro_banner == 0 && battle_record.battle_turn == 0 &&
            hero_state.command_phase == 1) {
            for (int slot = 0; slot < battle_record.battle_monster_count; ++slot)
                room_monsters[slot].hp = 0;
            director.struck = true;
        }
        return;
    }
    if (!director.fought)
        return;
    // Won: note the quest, then on to the next stop.
    for (int flag = 0; flag < 3; ++flag)
        director.flags_after[director.stop][flag] = hero_state.puzzle_flags[flag];
    director.exp_after[director.stop] = hero_state.exp;
    ++director.stop;
    director.struck = director.fought = false;
    dungeon_room_leave(stops[director.stop].room);
    hero_state.field_sprite->x = stops[director.stop].x;
    hero_state.field_sprite->y = stops[director.stop].y;
}

} // namespace

TEST(FirstDungeonQuest, RoomTenThenTwentyTwoThenSixteenOpenRoomThreesPassage)
{
    dungeon_start.room = 22;
    dungeon_start.adjust = [] {
        hero_state.story_stage = 2;
        hero_state.field_sprite->x = stops[0].x;
        hero_state.field_sprite->y = stops[0].y;
    };
    dungeon_start.before_pass = direct;
    const DungeonRun run = dungeon_run("", 6000);

    ASSERT_EQ(director.stop, STOP_COUNT) << "stopped at stop " << director.stop;
    const uint8_t expected[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (int stop = 0; stop < 4; ++stop)
        for (int flag = 0; flag < 3; ++flag)
            EXPECT_EQ(director.flags_after[stop][flag], expected[stop][flag]) << "stop " << stop << " flag " << flag;
    // Each victory pays every monster of its battle: room 10's zombie 105, room
    // 22's snake 105, room 16's two zombies 110 + 100.
    EXPECT_EQ(director.exp_after[1] - director.exp_after[0], 105);
    EXPECT_EQ(director.exp_after[2] - director.exp_after[1], 105);
    EXPECT_EQ(director.exp_after[3] - director.exp_after[2], 210);

    // Room 3's set-up sounds the open passage. The set-up runs on the pass the
    // director sends the hero, one before he notes it.
    bool portal = false;
    for (const SoundLine& line : run.sounds)
        portal = portal || (line.op == "play" && line.file == "portal.wav" && line.pass == director.room_3_pass - 1);
    EXPECT_TRUE(portal) << "portal.wav at room 3's set-up";
    EXPECT_EQ(dungeon_state(run, "current_room"), "3");
}

namespace {

// Room 3: slot 2 falls, then the hero escapes.
struct Escape {
    int phase = 0;
    int32_t exp_before = 0, raw_before = 0;
    int landed_pass = -1;
};

Escape escape;

bool heros_turn()
{
    return battle_record.battle_active == 1 && battle_record.intro_banner == 0 && battle_record.battle_turn == 0 &&
           hero_state.command_phase == 1 && hero_state.action_running == 0;
}

void escape_from_room_3(int pass)
{
    if (pass <= DUNGEON_LOAD_PASS)
        return;
    if (escape.phase == 0 && heros_turn()) {
        escape.exp_before = hero_state.exp;
        escape.raw_before = hero_state.raw_materials_value;
        room_monsters[1].hp = 0;
        escape.phase = 1;
    } else if (escape.phase == 1 && battle_record.slot_dead[1] == 1 && heros_turn()) {
        // What the skill menu hands over when Escape is chosen.
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
        escape.phase = 2;
    } else if (escape.phase == 2 && current_room == 2) {
        escape.landed_pass = pass;
        escape.phase = 3;
        host_post_message(WM_DESTROY, 0, 0);
    }
}

} // namespace

TEST(FirstDungeonQuest, AnEscapeFromRoomThreeLandsInRoomTwoAndPaysOnlyTheFallen)
{
    dungeon_start.room = 3;
    dungeon_start.adjust = [] {
        hero_state.story_stage = 2;
        hero_state.field_sprite->x = 230.0f;
        hero_state.field_sprite->y = 150.0f;
    };
    dungeon_start.before_pass = escape_from_room_3;
    const DungeonRun run = dungeon_run("", 3000);
    ASSERT_EQ(escape.phase, 3) << "stopped in phase " << escape.phase;
    const int landed = dungeon_first(run, "current_room", "2", DUNGEON_LOAD_PASS);
    EXPECT_EQ(dungeon_trace(run, landed, "battle.battle_active"), "0");
    EXPECT_EQ(dungeon_trace(run, landed, "previous_room"), "3");
    // Room 2 places him on its north edge, where room 3's south exit left him.
    EXPECT_EQ(dungeon_trace(run, landed + 1, "hero_x"), "275");
    EXPECT_EQ(dungeon_trace(run, landed + 1, "hero_y"), "-7.5");
    // Only slot 2 was counted dead: its 100 experience and 40 raw materials.
    EXPECT_EQ(hero_state.exp - escape.exp_before, 100);
    EXPECT_EQ(hero_state.raw_materials_value - escape.raw_before, 40);
    EXPECT_EQ(hero_state.escape_chosen, 0);
    EXPECT_EQ(hero_state.level_up_pending, 0) << "an escape asks for no level-up";
    EXPECT_EQ(room_monsters[0].monster_sprite, nullptr) << "room 3 released its monsters";
}

namespace {

// Room 16 with the second quest battle won: the lead falls, the hero escapes
// from the other zombie.
void escape_from_room_16(int pass)
{
    if (pass <= DUNGEON_LOAD_PASS)
        return;
    if (escape.phase == 0 && heros_turn()) {
        room_monsters[0].hp = 0;
        escape.phase = 1;
    } else if (escape.phase == 1 && battle_record.slot_dead[0] == 1 && heros_turn()) {
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
        escape.phase = 2;
    } else if (escape.phase == 2 && current_room == 15) {
        escape.phase = 3;
        host_post_message(WM_DESTROY, 0, 0);
    }
}

} // namespace

TEST(FirstDungeonQuest, EscapingFromRoomSixteenAfterItsLeadFellStillCountsTheThirdVictory)
{
    dungeon_start.room = 16;
    dungeon_start.adjust = [] {
        hero_state.story_stage = 2;
        hero_state.puzzle_flags[0] = 1;
        hero_state.puzzle_flags[1] = 1;
        hero_state.battle_speed = 20;   // faster than the two-headed zombie, so the escape holds
        hero_state.field_sprite->x = 380.0f;
        hero_state.field_sprite->y = 200.0f;
    };
    dungeon_start.before_pass = escape_from_room_16;
    const DungeonRun run = dungeon_run("", 3000);
    ASSERT_EQ(escape.phase, 3) << "stopped in phase " << escape.phase;
    EXPECT_EQ(dungeon_state(run, "current_room"), "15");
    EXPECT_EQ(hero_state.puzzle_flags[2], 1);
}
