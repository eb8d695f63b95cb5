// Every edge exit of the north forest: the hero stays 0.01 px inside its
// threshold and leaves exactly on it, arrives where the room tables put him,
// and walking straight back with the arrow keys takes him into the room he
// came from, arriving where that room's table says. The way back also shows
// that no arrival leaves him stuck in a wall.
#include "north_forest_fixture.h"

#include "scenes/north_forest/forest_catalogue.h"

#include <ostream>

namespace {

enum Axis { AXIS_X, AXIS_Y };

struct ExitCase {
    const char* name;
    int from, to;
    float x, y;            // where the hero stands in `from`, 4 px (x) or 3 px (y) inside its edge
    uint8_t key;           // the arrow that walks him across
    Axis axis;
    float arrival;         // the coordinate `to` gives him; the other one stays
    uint8_t back_key;
    Axis back_axis;
    float back_arrival;    // the coordinate `from` gives him on the way back
    int previous;          // the start room's previous room (the glade is placed by it)
    uint8_t flags;         // puzzle flag 3 set (the bridge of room 13)
};

constexpr uint8_t L = DIK_LEFT, R = DIK_RIGHT, U = DIK_UP, D = DIK_DOWN;
constexpr Axis X = AXIS_X, Y = AXIS_Y;

const ExitCase exit_cases[] = {
    {"r1_north", 1, 2, 350, -47, U, Y, 440, D, Y, -22, 0, 0},
    {"r2_east", 2, 3, 606, 200, R, X, -20, L, X, 607, 0, 0},
    {"r2_north", 2, 9, 300, -47, U, Y, 440, D, Y, -40, 0, 0},
    {"r2_south", 2, 1, 350, 447, D, Y, -22, U, Y, 440, 0, 0},
    {"r3_west", 3, 2, -46, 200, L, X, 607, R, X, -20, 0, 0},
    {"r3_east", 3, 4, 606, 200, R, X, -20, L, X, 607, 0, 0},
    {"r4_west", 4, 3, -46, 200, L, X, 607, R, X, -20, 0, 0},
    {"r4_east", 4, 5, 606, 200, R, X, -20, L, X, 607, 0, 0},
    {"r5_west_upper", 5, 4, -46, 200, L, X, 607, R, X, -20, 0, 0},
    {"r5_west_lower", 5, 4, -46, 350, L, X, 607, R, X, -20, 0, 0},
    {"r5_south", 5, 19, 250, 447, D, Y, -10, U, Y, 440, 0, 0},
    {"r5_north", 5, 7, 300, -47, U, Y, 426, D, Y, -22, 0, 0},
    {"r6_west", 6, 7, -16, 100, L, X, 605, R, X, 7, 7, 0},
    {"r6_east", 6, 8, 606, 100, R, X, -10, L, X, 600, 8, 0},
    {"r7_east", 7, 6, 603, 100, R, X, 7, L, X, 605, 0, 0},
    {"r7_south", 7, 5, 300, 457, D, Y, -22, U, Y, 426, 0, 0},
    {"r8_west", 8, 6, -16, 100, L, X, 600, R, X, -10, 0, 0},
    {"r8_east", 8, 22, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r8_south", 8, 26, 350, 447, D, Y, -20, U, Y, 430, 0, 0},
    {"r9_east", 9, 17, 603, 200, R, X, -10, L, X, 605, 0, 0},
    {"r9_north", 9, 10, 300, -47, U, Y, 440, D, Y, -40, 0, 0},
    {"r9_south", 9, 2, 300, 447, D, Y, -40, U, Y, 440, 0, 0},
    {"r10_south", 10, 9, 300, 447, D, Y, -40, U, Y, 440, 0, 0},
    {"r10_east", 10, 11, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r11_west", 11, 10, -16, 200, L, X, 605, R, X, -10, 0, 0},
    {"r11_east", 11, 12, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r12_west", 12, 11, -16, 200, L, X, 605, R, X, -10, 0, 0},
    {"r12_east", 12, 13, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r13_west", 13, 12, -16, 200, L, X, 605, R, X, -10, 0, 0},
    {"r13_east", 13, 14, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r13_north_over_the_bridge", 13, 15, 300, -37, U, Y, 445, D, Y, -35, 0, 1},
    {"r14_west", 14, 13, -16, 200, L, X, 605, R, X, -10, 0, 0},
    {"r14_east", 14, 16, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r16_west", 16, 14, -16, 200, L, X, 605, R, X, -10, 0, 0},
    {"r17_west", 17, 9, -36, 200, L, X, 605, R, X, -10, 0, 0},
    {"r17_east", 17, 18, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r18_west", 18, 17, -46, 200, L, X, 605, R, X, -10, 0, 0},
    {"r19_north", 19, 5, 300, -37, U, Y, 440, D, Y, -10, 0, 0},
    {"r19_east", 19, 32, 606, 150, R, X, -10, L, X, 605, 0, 0},
    {"r19_west", 19, 20, -36, 150, L, X, 605, R, X, -10, 0, 0},
    {"r20_west", 20, 21, -36, 200, L, X, 605, R, X, -10, 0, 0},
    {"r20_east", 20, 19, 606, 150, R, X, -10, L, X, 605, 0, 0},
    {"r21_east", 21, 20, 606, 200, R, X, -10, L, X, 605, 0, 0},
    {"r22_west", 22, 8, -36, 200, L, X, 605, R, X, -10, 0, 0},
    {"r22_east", 22, 23, 606, 300, R, X, -10, L, X, 607, 0, 0},
    {"r23_west", 23, 22, -16, 300, L, X, 607, R, X, -10, 0, 0},
    {"r23_east", 23, 24, 606, 300, R, X, -10, L, X, 605, 0, 0},
    {"r24_west", 24, 23, -36, 300, L, X, 605, R, X, -10, 0, 0},
    {"r24_east", 24, 25, 606, 300, R, X, -10, L, X, 607, 0, 0},
    {"r25_west", 25, 24, -16, 300, L, X, 607, R, X, -10, 0, 0},
    {"r26_north", 26, 8, 350, -37, U, Y, 430, D, Y, -20, 0, 0},
    {"r26_east", 26, 28, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r26_south", 26, 27, 350, 447, D, Y, -20, U, Y, 430, 0, 0},
    {"r27_east", 27, 30, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r27_north", 27, 26, 350, -37, U, Y, 430, D, Y, -20, 0, 0},
    {"r27_west", 27, 34, -16, 150, L, X, 605, R, X, -10, 0, 0},
    {"r28_east", 28, 29, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r28_west", 28, 26, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r29_west", 29, 28, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r30_east", 30, 31, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r30_west", 30, 27, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r31_east", 31, 33, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r31_west", 31, 30, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r32_east", 32, 34, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r32_west", 32, 19, -16, 150, L, X, 605, R, X, -10, 0, 0},
    {"r33_north", 33, 35, 350, -37, U, Y, 420, D, Y, -20, 0, 0},
    {"r33_west", 33, 31, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r33_east", 33, 36, 606, 250, R, X, -10, L, X, 605, 0, 0},
    {"r34_east", 34, 27, 606, 150, R, X, -10, L, X, 605, 0, 0},
    {"r34_west", 34, 32, -16, 250, L, X, 605, R, X, -10, 0, 0},
    {"r35_south", 35, 33, 350, 447, D, Y, -20, U, Y, 420, 0, 0},
    {"r36_west", 36, 33, -26, 250, L, X, 605, R, X, -10, 0, 0},
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c)
{
    return out << c.name;
}

// Where the walk stands: what was seen at each step.
struct Walk {
    enum Phase { ACROSS, ARRIVING, BACK, RETURNING, DONE } phase = ACROSS;
    int placed = 0;                 // 1: inside the threshold, 2: on it
    int on_threshold_pass = -1;
    bool stayed_inside = false;
    ForestPass across_left{}, arrived{}, back_left{}, returned{};
    int battles = 0;
};

const ExitCase* current_case;
Walk walk;

// Every case stands 4 px (x) or 3 px (y) inside its edge: the threshold is there.
void place_at_threshold(const ExitCase& c, float inward)
{
    Sprite* hero = hero_state.field_sprite;
    hero->x = c.x;
    hero->y = c.y;
    switch (c.key) {
    case DIK_LEFT: hero->x = c.x - 4 + inward; break;
    case DIK_RIGHT: hero->x = c.x + 4 - inward; break;
    case DIK_UP: hero->y = c.y - 3 + inward; break;
    default: hero->y = c.y + 3 - inward; break;
    }
}

// First the hero is put 0.01 px inside the threshold, then exactly on it;
// then the arrow walks him back.
void walk_pass(int pass)
{
    const ExitCase& c = *current_case;
    if (pass == 0)
        return;
    if (battle_record.battle_active)
        ++walk.battles;
    // The rooms' monsters stay still: the walk is about edges and walls.
    if (room_ready == 1)
        room_monsters[0].hp = 0;
    switch (walk.phase) {
    case Walk::ACROSS:
        if (current_room == c.to) {
            walk.across_left = forest_snapshot(pass);
            walk.phase = Walk::ARRIVING;
            forest_hold({});
            return;
        }
        forest_hold({});
        // Room 13 holds the hero while its river changes.
        if (hero_state.input_blocked)
            return;
        if (walk.placed == 0) {
            place_at_threshold(c, 0.01f);
            walk.placed = 1;
        } else if (walk.placed == 1) {
            walk.stayed_inside = current_room == c.from;
            place_at_threshold(c, 0.0f);
            walk.placed = 2;
            walk.on_threshold_pass = pass;
        } else {
            forest_hold({c.key});
        }
        return;
    case Walk::ARRIVING:
        walk.arrived = forest_snapshot(pass);
        walk.phase = Walk::BACK;
        forest_hold({c.back_key});
        return;
    case Walk::BACK:
        if (current_room == c.from) {
            walk.back_left = forest_snapshot(pass);
            walk.phase = Walk::RETURNING;
            forest_hold({});
            return;
        }
        forest_hold({c.back_key});
        return;
    case Walk::RETURNING:
        walk.returned = forest_snapshot(pass);
        walk.phase = Walk::DONE;
        forest_hold({});
        return;
    case Walk::DONE:
        return;
    }
}

// The glade's exits do not end the pass: the hero still takes this frame's
// step with the key held, 5 px along a single axis.
float glade_carry(int left_room, uint8_t key)
{
    if (left_room != 6)
        return 0.0f;
    return key == DIK_LEFT || key == DIK_UP ? -5.0f : 5.0f;
}

float along(const ForestPass& pass, Axis axis)
{
    return axis == AXIS_X ? pass.x : pass.y;
}

float across(const ForestPass& pass, Axis axis)
{
    return axis == AXIS_X ? pass.y : pass.x;
}

class ForestExits : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(ForestExits, ArrivesWhereTheTableSaysAndWalksBack)
{
    const ExitCase& c = GetParam();
    current_case = &c;
    forest_start.room = c.from;
    forest_start.previous = c.previous;
    forest_start.x = c.x;
    forest_start.y = c.y;
    forest_start.before_pass = walk_pass;
    if (c.flags)
        forest_start.adjust = [] { hero_state.puzzle_flags[3] = 1; };
    forest_run("", 140);

    EXPECT_EQ(walk.battles, 0);
    EXPECT_TRUE(walk.stayed_inside) << "0.01 px inside the threshold he stays";
    ASSERT_GE(walk.phase, Walk::BACK) << "never reached room " << c.to;
    EXPECT_EQ(walk.across_left.pass, walk.on_threshold_pass + 1) << "exactly on the threshold he leaves";
    EXPECT_EQ(walk.across_left.room, c.to);
    // An ordinary room's exit ends the pass: the next one sets the room up.
    if (c.from != 6) {
        EXPECT_EQ(walk.across_left.room_ready, 0);
    }
    EXPECT_EQ(walk.arrived.room_ready, 1);
    EXPECT_EQ(walk.arrived.previous, c.to) << "the set-up has run";
    EXPECT_FLOAT_EQ(along(walk.arrived, c.axis), c.arrival);
    // The other coordinate is the one he crossed the edge at.
    const float crossed = c.axis == AXIS_X ? walk.across_left.y : walk.across_left.x;
    EXPECT_FLOAT_EQ(across(walk.arrived, c.axis), crossed);

    ASSERT_EQ(walk.phase, Walk::DONE) << "stuck in room " << c.to;
    EXPECT_EQ(walk.back_left.room, c.from);
    EXPECT_EQ(walk.returned.previous, c.from);
    EXPECT_FLOAT_EQ(along(walk.returned, c.back_axis), c.back_arrival + glade_carry(c.to, c.back_key));
}

INSTANTIATE_TEST_SUITE_P(EveryEdge, ForestExits, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The exits the table names and the cases above walk: every one of them.
TEST(ForestExitTable, EveryExitOfEveryRoomIsWalked)
{
    for (int i = 0; i < forest_exit_count; ++i) {
        const ExitRow& exit = forest_exits[i];
        if (exit.rule == EXIT_TO_VILLAGE)
            continue;
        bool walked = false;
        for (const ExitCase& c : exit_cases)
            walked = walked || (c.from == exit.room && c.to == exit.target);
        EXPECT_TRUE(walked) << "room " << int(exit.room) << " to " << int(exit.target);
    }
}
