// The water dungeon's room graph: every exit of every room, taken by a hero
// standing in it, leads where it should and places him where the game wants
// him; from there he can walk into the room, and walking back returns him to
// the room he came from. The thresholds hold to the pixel.
#include "second_dungeon_fixture.h"

#include "frame/shared_pictures.h"
#include "host/host.h"

#include <cmath>
#include <string>

namespace {

enum Way : uint8_t { NO_WAY, UP, DOWN, LEFT, RIGHT };

const char* key_name(Way way)
{
    switch (way) {
    case UP: return "UP";
    case DOWN: return "DOWN";
    case LEFT: return "LEFT";
    case RIGHT: return "RIGHT";
    case NO_WAY: break;
    }
    return "";
}

// Standing at (x, y) in `from` the hero leaves for `to`, arriving at
// (to_x, to_y). He then walks `in` into the room and `back` out again, which
// returns him to `from` (no way back: the way back is through a door).
struct ExitCase {
    int from;
    float x, y;
    int to;
    float to_x, to_y;
    Way in, back;
};

void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << "room " << c.from << " at (" << c.x << ", " << c.y << ") to room " << c.to;
}

// Side exits are taken at y 330, or at 280 beside the door rooms and the rooms
// below them, where the way lies higher.
constexpr ExitCase exit_cases[] = {
    {1, 265, 88, 2, 273, 400, UP, DOWN},
    {2, 265, 409, 1, 252, 100, DOWN, UP},
    {2, 265, 88, 3, 272, 400, UP, DOWN},
    {3, -15, 330, 31, 605, 330, LEFT, RIGHT},
    {3, 265, 88, 44, 265, 405, UP, DOWN},
    {3, 265, 409, 2, 295, 100, DOWN, UP},
    {3, 150, -40, 25, 150, 410, UP, DOWN},
    {3, 610, 330, 4, -10, 330, RIGHT, LEFT},
    {4, -15, 330, 3, 605, 330, LEFT, RIGHT},
    {4, 610, 330, 5, -10, 330, RIGHT, LEFT},
    {5, -15, 330, 4, 605, 330, LEFT, RIGHT},
    {5, 607, 330, 10, -10, 330, RIGHT, LEFT},
    {5, 265, 89.5f, 6, 265, 404, UP, DOWN},
    {6, 265, 409, 5, 290, 92, DOWN, UP},
    {6, -15, 280, 7, 605, 280, LEFT, RIGHT},
    {6, 607, 280, 8, -10, 280, RIGHT, LEFT},
    {7, 610, 280, 6, -10, 280, RIGHT, LEFT},
    {8, -15, 280, 6, 605, 280, LEFT, RIGHT},
    {9, 265, 407.5f, 6, 290, 90, DOWN, NO_WAY},
    {10, -15, 330, 5, 605, 330, LEFT, RIGHT},
    {10, 607, 330, 11, -10, 330, RIGHT, LEFT},
    {11, -15, 330, 10, 605, 330, LEFT, RIGHT},
    {11, 607, 330, 12, -10, 330, RIGHT, LEFT},
    {11, 80, -40, 19, 80, 420, UP, DOWN},
    {12, -15, 330, 11, 605, 330, LEFT, RIGHT},
    {12, 610, 330, 13, -10, 330, RIGHT, LEFT},
    {13, -15, 330, 12, 605, 330, LEFT, RIGHT},
    {13, 607, 330, 14, -10, 330, RIGHT, LEFT},
    {13, 265, 89.5f, 15, 265, 404, UP, DOWN},
    {14, -15, 330, 13, 605, 330, LEFT, RIGHT},
    // At x 320, clear of the leech that waits near room 13's doorway.
    {15, 320, 409, 13, 320, 92, DOWN, UP},
    {15, -15, 280, 16, 605, 280, LEFT, RIGHT},
    {15, 607, 280, 17, -10, 280, RIGHT, LEFT},
    {16, 607, 280, 15, -10, 280, RIGHT, LEFT},
    {17, -15, 280, 15, 605, 280, LEFT, RIGHT},
    {18, 265, 407.5f, 15, 290, 90, NO_WAY, NO_WAY},
    {19, -15, 330, 21, 605, 330, LEFT, RIGHT},
    {19, 330, 440, 20, 330, -20, DOWN, UP},
    {19, 80, 440, 11, 80, -20, DOWN, UP},
    {20, 607, 330, 22, -10, 330, RIGHT, LEFT},
    {20, 330, -40, 19, 330, 430, UP, DOWN},
    {21, 607, 330, 19, -10, 330, RIGHT, LEFT},
    {22, -15, 330, 20, 605, 330, LEFT, RIGHT},
    {22, 607, 330, 23, -10, 330, RIGHT, LEFT},
    {23, -15, 330, 22, 605, 330, LEFT, RIGHT},
    {23, 250, -40, 24, 250, 430, UP, DOWN},
    {24, 250, 440, 23, 250, -20, DOWN, UP},
    {25, -15, 330, 26, 605, 330, LEFT, RIGHT},
    {25, 330, 440, 27, 330, -20, DOWN, UP},
    {25, 150, 440, 3, 150, -20, DOWN, UP},
    {26, 607, 330, 25, -10, 330, RIGHT, LEFT},
    {27, -15, 330, 39, 605, 330, LEFT, RIGHT},
    {27, 607, 330, 28, -10, 330, RIGHT, LEFT},
    {27, 330, -40, 25, 330, 430, UP, DOWN},
    {28, -15, 330, 27, 605, 330, LEFT, RIGHT},
    {28, 607, 330, 29, -10, 330, RIGHT, LEFT},
    {29, -15, 330, 28, 605, 330, LEFT, RIGHT},
    {29, 250, -40, 30, 250, 430, UP, DOWN},
    {30, 250, 440, 29, 250, -20, DOWN, UP},
    {31, -15, 330, 32, 605, 330, LEFT, RIGHT},
    {31, 610, 330, 3, -10, 330, RIGHT, LEFT},
    {32, -15, 330, 34, 605, 330, LEFT, RIGHT},
    {32, 607, 330, 31, -10, 330, RIGHT, LEFT},
    {32, 265, 89.5f, 33, 265, 404, UP, DOWN},
    {33, 265, 409, 32, 290, 92, DOWN, UP},
    {33, -15, 280, 35, 605, 280, LEFT, RIGHT},
    {33, 607, 280, 36, -10, 280, RIGHT, LEFT},
    {34, -15, 330, 38, 605, 330, LEFT, RIGHT},
    {34, 610, 330, 32, -10, 330, RIGHT, LEFT},
    {35, 607, 280, 33, -10, 280, RIGHT, LEFT},
    {36, -15, 280, 33, 605, 280, LEFT, RIGHT},
    {37, 265, 407.5f, 33, 290, 90, DOWN, NO_WAY},
    {38, 607, 330, 34, -10, 330, RIGHT, LEFT},
    {39, -15, 330, 40, 605, 330, LEFT, RIGHT},
    {39, 607, 330, 27, -10, 330, RIGHT, LEFT},
    {40, -15, 330, 41, 605, 330, LEFT, RIGHT},
    {40, 607, 330, 39, -10, 330, RIGHT, LEFT},
    {40, 330, -40, 42, 330, 430, UP, DOWN},
    {41, -15, 330, 43, 605, 330, LEFT, RIGHT},
    {41, 607, 330, 40, -10, 330, RIGHT, LEFT},
    {42, 330, 440, 40, 330, -20, DOWN, UP},
    {43, 607, 330, 41, -10, 330, RIGHT, LEFT},
    {44, 265, 409, 3, 290, 92, DOWN, UP},
    {45, -15, 330, 46, 605, 330, LEFT, RIGHT},
    {45, 265, 409, 44, 300, 90, DOWN, NO_WAY},
    {46, -15, 330, 47, 605, 330, LEFT, RIGHT},
    {46, 607, 330, 45, -10, 330, RIGHT, LEFT},
    {47, 607, 330, 46, -10, 330, RIGHT, LEFT},
    {47, -15, 330, 48, 605, 330, LEFT, RIGHT},
    {48, 607, 330, 47, -10, 330, RIGHT, LEFT},
    {48, -15, 330, 49, 605, 330, LEFT, RIGHT},
    {49, 607, 330, 48, -10, 330, RIGHT, LEFT},
};

// Where the hero waits on the load's pass: inside the room, far from its
// exits and its monsters.
constexpr float WAIT_X = 560.0f;
constexpr float WAIT_Y = 330.0f;
constexpr int PROBE_PASS = 1;
constexpr int ARRIVAL_PASS = 2;      // the set-up of the room he arrives in
constexpr int WALK_IN_LAST = 12;
constexpr int WALK_BACK_LAST = 110;

struct Probe {
    float x = 0, y = 0;
    int from = 0;          // the run ends once the hero is back here
    bool way_back = false;
};
Probe probe;

// The monsters of every room lie beaten after its set-up, so that no battle
// holds the walk; the hero stands at the probe on its pass.
void probe_pass(int pass)
{
    if (pass > WALK_IN_LAST + 1 && (!probe.way_back || current_room == probe.from))
        host_post_message(WM_DESTROY, 0, 0);
    if (pass >= PROBE_PASS && room_ready == 1)
        room_monsters[0].hp = 0;
    if (pass == PROBE_PASS) {
        hero_sprite.x = probe.x;
        hero_sprite.y = probe.y;
    }
}

// The hero waits in `room` and stands at the probe's place on its pass.
void probe_start(int room, const Probe& at)
{
    water_start.room = room;
    water_start.x = WAIT_X;
    water_start.y = WAIT_Y;
    water_start.before_pass = probe_pass;
    probe = at;
}

float trace_float(const WaterRun& run, int pass, const char* column)
{
    return std::stof(water_trace(run, pass, column));
}

class WaterExit : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(WaterExit, LeadsWhereTheRoomSaysAndBack)
{
    const ExitCase& c = GetParam();
    probe_start(c.from, {c.x, c.y, c.from, c.back != NO_WAY});
    std::string keys;
    if (c.in != NO_WAY)
        keys += water_keys(ARRIVAL_PASS + 1, WALK_IN_LAST, key_name(c.in));
    if (c.back != NO_WAY)
        keys += water_keys(WALK_IN_LAST + 1, WALK_BACK_LAST, key_name(c.back));
    const WaterRun run = water_run(keys, WALK_BACK_LAST + 2);

    ASSERT_EQ(water_trace(run, 0, "current_room"), std::to_string(c.from)) << "the hero waits in the room";
    ASSERT_EQ(water_trace(run, PROBE_PASS, "current_room"), std::to_string(c.to));
    EXPECT_EQ(water_trace(run, PROBE_PASS, "room_ready"), "0") << "the new room is set up on the next pass";
    EXPECT_EQ(water_trace(run, PROBE_PASS, "previous_room"), std::to_string(c.from));
    EXPECT_NEAR(trace_float(run, PROBE_PASS, "hero_x"), c.to_x, 0.01);
    EXPECT_NEAR(trace_float(run, PROBE_PASS, "hero_y"), c.to_y, 0.01);
    EXPECT_EQ(water_trace(run, ARRIVAL_PASS, "current_room"), std::to_string(c.to)) << "not sent straight back";
    EXPECT_EQ(water_trace(run, ARRIVAL_PASS, "room_ready"), "1");

    if (c.in != NO_WAY) {
        const float dx = trace_float(run, WALK_IN_LAST, "hero_x") - trace_float(run, ARRIVAL_PASS, "hero_x");
        const float dy = trace_float(run, WALK_IN_LAST, "hero_y") - trace_float(run, ARRIVAL_PASS, "hero_y");
        const float moved = c.in == UP ? -dy : c.in == DOWN ? dy : c.in == LEFT ? -dx : dx;
        EXPECT_GT(moved, 10.0f) << "the hero walks into the room, no wall holds him at the way in";
        EXPECT_EQ(water_trace(run, WALK_IN_LAST, "current_room"), std::to_string(c.to));
    }
    if (c.back != NO_WAY) {
        const int back = water_first(run, "current_room", std::to_string(c.from), WALK_IN_LAST);
        EXPECT_GT(back, WALK_IN_LAST) << "walking back out returns the hero to room " << c.from;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryExit, WaterExit, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return "room_" + std::to_string(info.param.from) + "_to_" +
                                    std::to_string(info.param.to) + "_" + std::to_string(info.index);
                         });

namespace {

// The corridors whose bottom edge leads two ways split at an x threshold.
constexpr ExitCase split_cases[] = {
    {19, 238, 440, 20, 238, -20, NO_WAY, NO_WAY},
    {19, 237.5f, 440, 11, 237.5f, -20, NO_WAY, NO_WAY},
    {25, 240, 440, 27, 240, -20, NO_WAY, NO_WAY},
    {25, 239.5f, 440, 3, 239.5f, -20, NO_WAY, NO_WAY},
};

class WaterSplit : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(WaterSplit, BottomEdgeLeadsByTheHerosX)
{
    const ExitCase& c = GetParam();
    probe_start(c.from, {c.x, c.y});
    const WaterRun run = water_run("", PROBE_PASS + 1);
    EXPECT_EQ(water_trace(run, PROBE_PASS, "current_room"), std::to_string(c.to));
    EXPECT_NEAR(trace_float(run, PROBE_PASS, "hero_x"), c.to_x, 0.01);
    EXPECT_NEAR(trace_float(run, PROBE_PASS, "hero_y"), c.to_y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(TwoWays, WaterSplit, ::testing::ValuesIn(split_cases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return "room_" + std::to_string(info.param.from) + "_to_" +
                                    std::to_string(info.param.to);
                         });

namespace {

// Standing here the hero stays in the room.
struct StayCase {
    int room;
    float x, y;
};

void PrintTo(const StayCase& c, std::ostream* out)
{
    *out << "room " << c.room << " at (" << c.x << ", " << c.y << ")";
}

constexpr StayCase stay_cases[] = {
    {5, -14.9f, 330},   // the left edge is x -15
    {3, 607, 330},      // the crossing, the slot rooms and room 7 open on the right at 610
    {4, 609.9f, 330},
    {7, 607, 280},
    {12, 607, 330},
    {31, 607, 330},
    {34, 609.5f, 330},
    {5, 265, 90},       // the doorways up to the door rooms open below y 90
    {13, 300, 90},
    {32, 244, 80},
    {18, 265, 407},     // the doorways down from behind the doors open below y 407
    {9, 321, 420},
    {37, 244, 420},
    {3, 330, -45},      // the upper left way needs x 230 or less
    {45, 229, 420},
    {49, -20, 330},     // the dead end: no way out on the left
};

class WaterStay : public ::testing::TestWithParam<StayCase> {};

} // namespace

TEST_P(WaterStay, DoesNotLeave)
{
    const StayCase& c = GetParam();
    probe_start(c.room, {c.x, c.y});
    const WaterRun run = water_run("", PROBE_PASS + 2);
    EXPECT_EQ(water_trace(run, PROBE_PASS, "current_room"), std::to_string(c.room));
    EXPECT_EQ(water_trace(run, PROBE_PASS, "room_ready"), "1");
}

INSTANTIATE_TEST_SUITE_P(EdgesHoldToThePixel, WaterStay, ::testing::ValuesIn(stay_cases),
                         [](const ::testing::TestParamInfo<StayCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });
