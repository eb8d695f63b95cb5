// Every exit of every room of the south forest, walked both ways: leaving by
// an edge puts the hero in the neighbour where the exit says, and walking
// back returns him through the neighbour's exit, so no room holds him in a
// wall where he arrives. Then the two ways out of the scene and in.
#include "south_forest_fixture.h"

#include "scenes/south_forest/forest_monsters.h"

namespace {

enum Edge { EAST, WEST, SOUTH, NORTH };

// A pair of exits: from room `from` over edge `out` the hero arrives in room
// `to` at `arrival` (his x for east and west, his y for south and north);
// over the opposite edge he comes back at `back`. He starts at (x, y), a few
// pixels inside `from`'s edge, in the passage between its walls.
struct ExitPair {
    int from;
    Edge out;
    int to;
    float arrival;
    float back;
    float x, y;
};

std::ostream& operator<<(std::ostream& out, const ExitPair& pair)
{
    return out << "room " << pair.from << " to " << pair.to;
}

constexpr ExitPair exit_pairs[] = {
    {1, SOUTH, 2, -30, 420, 291.5f, 430},
    {2, EAST, 3, -10, 605, 600, 300},
    {3, EAST, 4, -10, 605, 603, 300},
    {4, EAST, 5, -10, 605, 603, 300},
    {5, EAST, 6, -10, 605, 600, 250},
    {5, SOUTH, 7, -20, 430, 290, 430},
    {7, EAST, 8, -10, 605, 603, 100},
    {7, WEST, 9, 605, -10, -15, 100},
    {9, WEST, 10, 605, -10, -15, 100},
    {9, SOUTH, 11, -20, 420, 290, 430},
    {10, WEST, 21, 605, -10, -15, 100},
    {11, EAST, 12, -10, 605, 603, 100},
    {11, WEST, 15, 605, -10, -10, 100},
    {12, EAST, 13, -10, 605, 603, 100},
    {13, SOUTH, 16, -30, 420, 300, 430},
    {16, SOUTH, 17, -30, 430, 290, 430},
    {17, EAST, 18, -10, 605, 603, 100},
    {17, WEST, 19, 605, -10, -15, 100},
    {18, EAST, 20, -10, 605, 603, 150},
    {21, SOUTH, 22, -30, 420, 298, 430},
    {22, SOUTH, 23, -30, 430, 290, 430},
    {23, WEST, 24, 605, -10, -15, 100},
    {24, SOUTH, 25, -30, 420, 298, 430},
};

const char* key_of(Edge edge)
{
    switch (edge) {
    case EAST: return "RIGHT";
    case WEST: return "LEFT";
    case SOUTH: return "DOWN";
    case NORTH: return "UP";
    }
    return "";
}

Edge opposite(Edge edge)
{
    switch (edge) {
    case EAST: return WEST;
    case WEST: return EAST;
    case SOUTH: return NORTH;
    case NORTH: return SOUTH;
    }
    return EAST;
}

bool across_x(Edge edge)
{
    return edge == EAST || edge == WEST;
}

class EveryExit : public ::testing::TestWithParam<ExitPair> {};

} // namespace

TEST_P(EveryExit, LeadsToItsNeighbourAndTheNeighbourLeadsBack)
{
    const ExitPair& pair = GetParam();
    forest_start.room = pair.from;
    forest_start.x = pair.x;
    forest_start.y = pair.y;
    const int out_until = 6, back_until = 16;
    const ForestRun run =
        forest_run(forest_keys(1, out_until, key_of(pair.out)) +
                       forest_keys(out_until + 1, back_until, key_of(opposite(pair.out))),
                   back_until + 5);

    const char* along = across_x(pair.out) ? "hero_x" : "hero_y";
    const char* other = across_x(pair.out) ? "hero_y" : "hero_x";
    const float kept = across_x(pair.out) ? pair.y : pair.x;

    const int there = forest_first(run, "current_room", std::to_string(pair.to));
    ASSERT_GT(there, 0) << "the hero never left room " << pair.from;
    EXPECT_LE(there, out_until);
    EXPECT_EQ(forest_trace_float(run, there, along), pair.arrival);
    EXPECT_EQ(forest_trace_float(run, there, other), kept) << "the other coordinate does not change";
    EXPECT_EQ(forest_trace(run, there, "previous_room"), std::to_string(pair.from));
    EXPECT_EQ(forest_trace(run, there, "room_ready"), "0") << "the exit's frame only leaves";
    EXPECT_EQ(forest_trace(run, there + 1, "room_ready"), "1");
    EXPECT_EQ(forest_trace(run, there + 1, "previous_room"), std::to_string(pair.to));

    const int back = forest_first(run, "current_room", std::to_string(pair.from), there);
    ASSERT_GT(back, 0) << "room " << pair.to << " held the hero";
    EXPECT_GT(back, out_until);
    EXPECT_EQ(forest_trace_float(run, back, along), pair.back);
    EXPECT_EQ(forest_trace_float(run, back, other), kept);
    EXPECT_EQ(forest_trace(run, back, "previous_room"), std::to_string(pair.to));
    EXPECT_EQ(forest_state(run, "current_scene"), "9");
    EXPECT_EQ(forest_state(run, "battle.battle_active"), "0");
}

INSTANTIATE_TEST_SUITE_P(SouthForest, EveryExit, ::testing::ValuesIn(exit_pairs),
                         [](const auto& info) {
                             return "Room" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to);
                         });
