// The forest's riddles played with keys: the talisman symbols in their order,
// the river of room 13 turning into a bridge, and the colour stones that open
// the cave gate into the second dungeon.
#include "north_forest_fixture.h"

#include "scenes/north_forest/cave_gate.h"
#include "scenes/north_forest/forest_river.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/glade.h"

#include <iterator>
#include <ostream>

namespace {

int plays_on(const SceneRun& run, const std::string& file, int pass)
{
    int plays = 0;
    for (const SoundLine& line : run.sounds)
        plays += line.op == "play" && line.file == file && line.pass == pass;
    return plays;
}

std::string flag_state(const std::string& state, int flag)
{
    return state_value(state, "hero.puzzle_flags[" + std::to_string(flag) + "]");
}

enum Heard { HEARS_NOTHING, HEARS_PORTAL, HEARS_BEEP };

struct SymbolCase {
    const char* name;
    int room;
    float x, y;              // inside the symbol's prompt zone
    int riddle_read;
    uint8_t flags_before;    // bits 0 to 3: red, black, purple, blue
    Heard heard;
    uint8_t flags_after;
};

const SymbolCase symbol_cases[] = {
    {"red_first", 36, 430, 120, 1, 0x0, HEARS_PORTAL, 0x1},
    {"red_unread_shows_no_prompt", 36, 430, 120, 0, 0x0, HEARS_NOTHING, 0x0},
    {"red_again_beeps", 36, 430, 120, 1, 0x1, HEARS_BEEP, 0x1},
    {"black_before_red_beeps", 25, 300, 130, 1, 0x0, HEARS_BEEP, 0x0},
    {"black_after_red", 25, 300, 130, 1, 0x1, HEARS_PORTAL, 0x3},
    {"black_again_silent", 25, 300, 130, 1, 0x3, HEARS_NOTHING, 0x3},
    {"purple_before_black_beeps", 16, 430, 120, 1, 0x1, HEARS_BEEP, 0x1},
    {"purple_after_black", 16, 430, 120, 1, 0x3, HEARS_PORTAL, 0x7},
    {"purple_again_silent", 16, 430, 120, 1, 0x7, HEARS_NOTHING, 0x7},
};

std::ostream& operator<<(std::ostream& out, const SymbolCase& c)
{
    return out << c.name;
}

const SymbolCase* symbol_case;

class ForestSymbols : public ::testing::TestWithParam<SymbolCase> {};

} // namespace

TEST_P(ForestSymbols, KeyOneAtTheSymbol)
{
    const SymbolCase& c = GetParam();
    symbol_case = &c;
    forest_start.room = c.room;
    forest_start.x = c.x;
    forest_start.y = c.y;
    forest_start.adjust = [] {
        hero_state.key_items[KEY_RIDDLE_READ] = symbol_case->riddle_read;
        for (int flag = 0; flag < 4; ++flag)
            hero_state.puzzle_flags[flag] = (symbol_case->flags_before >> flag) & 1;
    };
    const ForestRun run = forest_run(forest_keys(5, 5, "1"), 8);

    const bool prompt = c.riddle_read != 0;
    EXPECT_EQ(passes_showing(run.run.text, "1. Use Kiyoki's Talisman").size(), prompt ? 8u : 0u);
    EXPECT_EQ(plays_on(run.run, "portal.wav", 5), c.heard == HEARS_PORTAL ? 1 : 0);
    EXPECT_EQ(plays_on(run.run, "beep.wav", 5), c.heard == HEARS_BEEP ? 1 : 0);
    for (int flag = 0; flag < 4; ++flag)
        EXPECT_EQ(flag_state(run.state, flag), std::to_string((c.flags_after >> flag) & 1)) << "flag " << flag;
}

INSTANTIATE_TEST_SUITE_P(InTheirOrder, ForestSymbols, ::testing::ValuesIn(symbol_cases),
                         [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::string(info.param.name); });

namespace {

// The glade: walk to the blue symbol, which lies in the south of the map.
struct GladeWalk {
    enum Step { EAST, SOUTH, PRESS, DONE } step = EAST;
    bool monster_alive = false;
    int press_pass = -1;
};

GladeWalk glade_walk;

void glade_walk_pass(int pass)
{
    if (pass == 0)
        return;
    // The ogres stand still: slot 1 counts as beaten.
    room_monsters[0].hp = 0;
    const Sprite* hero = hero_state.field_sprite;
    switch (glade_walk.step) {
    case GladeWalk::EAST:
        if (scroll_map_sprite.x <= -100) {
            glade_walk.step = GladeWalk::SOUTH;
        } else {
            forest_hold({DIK_RIGHT});
            return;
        }
        [[fallthrough]];
    case GladeWalk::SOUTH:
        if (scroll_map_sprite.y <= -537 && hero->y >= 270) {
            glade_walk.step = GladeWalk::PRESS;
        } else {
            forest_hold({DIK_DOWN});
            return;
        }
        [[fallthrough]];
    case GladeWalk::PRESS:
        if (glade_walk.monster_alive)
            room_monsters[0].hp = 40;
        glade_walk.press_pass = pass;
        glade_walk.step = GladeWalk::DONE;
        forest_hold({DIK_1});
        return;
    case GladeWalk::DONE:
        forest_hold({});
        return;
    }
}

void glade_blue(bool monster_alive, ForestRun* run)
{
    glade_walk = GladeWalk{};
    glade_walk.monster_alive = monster_alive;
    forest_start.room = 6;
    forest_start.previous = 7;
    forest_start.x = 0;
    forest_start.y = 100;
    forest_start.adjust = [] {
        for (int flag = 0; flag < 3; ++flag)
            hero_state.puzzle_flags[flag] = 1;
    };
    forest_start.before_pass = glade_walk_pass;
    *run = forest_run("", 320);
}

} // namespace

// The blue symbol takes the talisman once the glade's ogres are beaten in
// this visit and the purple symbol is active.
TEST(ForestGladeSymbol, TheBlueSymbolAfterTheOgres)
{
    ForestRun run;
    glade_blue(false, &run);
    ASSERT_GT(glade_walk.press_pass, 0);
    EXPECT_EQ(plays_on(run.run, "portal.wav", glade_walk.press_pass), 1);
    EXPECT_EQ(flag_state(run.state, 3), "1");
    EXPECT_FALSE(passes_showing(run.run.text, "1. Use Kiyoki's Talisman").empty());
}

TEST(ForestGladeSymbol, BeepsWhileTheOgreLives)
{
    ForestRun run;
    glade_blue(true, &run);
    ASSERT_GT(glade_walk.press_pass, 0);
    EXPECT_EQ(plays_on(run.run, "beep.wav", glade_walk.press_pass), 1);
    EXPECT_EQ(plays_on(run.run, "portal.wav", glade_walk.press_pass), 0);
    EXPECT_EQ(flag_state(run.state, 3), "0");
}

// Without the blue symbol the top of room 13 is closed; with it every entry
// replays the change with the portal sound and holds the hero until the
// bridge shows, then the passage leads north.
TEST(ForestRiver, TheTopOfRoomThirteenStaysShutWithoutTheBlueSymbol)
{
    forest_start.room = 13;
    forest_start.x = 300;
    forest_start.y = 150;
    forest_run(forest_keys(1, 60, "UP"), 60);
    for (const ForestPass& pass : forest_passes) {
        EXPECT_EQ(pass.room, 13);
        EXPECT_GT(pass.y, 85.0f);
    }
}

TEST(ForestRiver, TheBridgeAfterTheChange)
{
    forest_start.room = 13;
    forest_start.x = 300;
    forest_start.y = 150;
    forest_start.adjust = [] { hero_state.puzzle_flags[3] = 1; };
    const ForestRun run = forest_run(forest_keys(1, 120, "UP"), 120);
    EXPECT_EQ(plays_on(run.run, "portal.wav", 0), 1);
    const ForestPass* moved = forest_first([](const ForestPass& p) { return p.y < 150.0f; });
    ASSERT_NE(moved, nullptr);
    EXPECT_GE(moved->pass, 10) << "held while the river changes";
    EXPECT_LE(moved->pass, 30);
    const ForestPass* north = forest_first([](const ForestPass& p) { return p.room == 15; });
    ASSERT_NE(north, nullptr);
    EXPECT_FLOAT_EQ(north->y, 445.0f);
}

namespace {

// Room 15: the stones pushed with key 1, walking between their zones along
// the top of the glade.
struct StoneStep {
    float x_min, x_max;   // walk until the hero's x lies here; then press 1 if `press`
    bool press;
    bool up;              // then walk up until the scene is left
};

const StoneStep stone_steps[] = {
    {120, 183, true, false},   // B first: taken back at once
    {420, 485, true, false},   // A
    {335, 390, true, false},   // D second: taken back
    {420, 485, true, false},   // A
    {120, 170, true, false},   // B
    {195, 260, true, false},   // C
    {340, 405, true, false},   // D: the gate opens
    {280, 320, false, true},   // the gate
};

struct StoneWalk {
    enum Phase { TO_ROOM, TO_TOP, ALONG, PRESSED } phase = TO_ROOM;
    int step = 0;
    uint8_t flags_after[std::size(stone_steps)][4] = {};
    int enter_pass = -1;
    int open_pass = -1;
};

StoneWalk stones;

void stone_flags_note(int step)
{
    for (int k = 0; k < 4; ++k)
        stones.flags_after[step][k] = hero_state.puzzle_flags[PUZZLE_STONE_A + k];
}

void stone_walk_pass(int pass)
{
    if (pass == 0 || current_scene != SCENE_NORTH_FOREST)
        return;
    const Sprite* hero = hero_state.field_sprite;
    if (stones.open_pass < 0 && hero_state.puzzle_flags[PUZZLE_GATE_OPEN] == 1)
        stones.open_pass = pass;
    switch (stones.phase) {
    case StoneWalk::TO_ROOM:
        if (current_room == 15 && room_ready == 1) {
            stones.enter_pass = pass - 1;
            stones.phase = StoneWalk::TO_TOP;
        }
        forest_hold({DIK_UP});
        return;
    case StoneWalk::TO_TOP:
        if (hero->y <= 95)
            stones.phase = StoneWalk::ALONG;
        else
            forest_hold({DIK_UP});
        if (stones.phase == StoneWalk::TO_TOP)
            return;
        [[fallthrough]];
    case StoneWalk::ALONG: {
        if (stones.step >= int(std::size(stone_steps)))
            return forest_hold({});
        const StoneStep& step = stone_steps[stones.step];
        if (hero_state.input_blocked)
            return forest_hold({});
        if (hero->x < step.x_min)
            return forest_hold({DIK_RIGHT});
        if (hero->x > step.x_max)
            return forest_hold({DIK_LEFT});
        if (step.up)
            return forest_hold({DIK_UP});
        stones.phase = StoneWalk::PRESSED;
        return forest_hold({DIK_1});
    }
    case StoneWalk::PRESSED:
        stone_flags_note(stones.step);
        ++stones.step;
        stones.phase = StoneWalk::ALONG;
        forest_hold({});
        return;
    }
}

} // namespace

// Walked over the bridge into room 15 with no stone pushed: the white flash
// and the portal; B first or D second are taken back at once; A, B, C, D
// slides the gate up with the rumble while the hero is held; the open gate
// leads into the second dungeon's room 1 with the riddles cleared.
TEST(ForestStones, PushedInOrderTheyOpenTheCave)
{
    forest_start.room = 13;
    forest_start.x = 300;
    forest_start.y = 150;
    forest_start.adjust = [] { hero_state.puzzle_flags[PUZZLE_BLUE_SYMBOL] = 1; };
    forest_start.before_pass = stone_walk_pass;
    const ForestRun run = forest_run("", 700);

    ASSERT_GT(stones.enter_pass, 0);
    EXPECT_EQ(plays_on(run.run, "portal.wav", stones.enter_pass), 1);
    const uint8_t expected[][4] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0},
        {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1},
    };
    for (size_t step = 0; step < std::size(expected); ++step)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(stones.flags_after[step][k], expected[step][k]) << "step " << step << " stone " << "ABCD"[k];
    ASSERT_GT(stones.open_pass, 0);

    const ForestPass* left = forest_first([](const ForestPass& p) { return p.scene != SCENE_NORTH_FOREST; });
    ASSERT_NE(left, nullptr);
    EXPECT_GT(left->pass, stones.open_pass);
    EXPECT_EQ(left->scene, SCENE_SECOND_DUNGEON);
    EXPECT_EQ(left->room, 1);
    EXPECT_EQ(left->previous, 0);
    EXPECT_FLOAT_EQ(left->x, 283.0f);
    EXPECT_FLOAT_EQ(left->y, 380.0f);
    EXPECT_EQ(left->scene_loaded, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(flag_state(run.state, i), "0");
    int quakes = 0;
    for (const SoundLine& line : run.run.sounds)
        quakes += line.op == "play" && line.file == "./Maps/Dungeon1/quake.wav";
    EXPECT_EQ(quakes, 1);
}

// Coming back out of the second dungeon into room 15: the load sets every
// riddle of the forest solved, the gate stands open and the stones pushed.
TEST(ForestStones, BackFromTheDungeonTheGateStandsOpen)
{
    forest_start.room = 15;
    forest_start.x = 290;
    forest_start.y = 100;
    const ForestRun run = forest_run("", 3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(flag_state(run.state, i), "1");
    EXPECT_FLOAT_EQ(gate_door.y, -180.0f);
    for (const Sprite& stone : colour_stones)
        EXPECT_EQ(stone.current_frame, 3);
    EXPECT_EQ(plays_on(run.run, "portal.wav", 0), 0);
}
