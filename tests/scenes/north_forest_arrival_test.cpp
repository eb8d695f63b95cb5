// Arrivals beside a wall of the next room, not inside it. Walking down out of
// room 10 where room 9's upper right block begins, the hero walks on down
// through room 9 into room 2 (inside the block every step was undone and he
// could hold Down for ever). Walking east out of room 4 at the height of the
// rock between room 5's two openings, he comes in above or below the rock and
// walks on up into room 7 (inside it he could only drift back into room 4).
#include "north_forest_fixture.h"

namespace {

struct DownCase {
    const char* name;
    float x;    // where he leaves room 10, within the block's x range (485 to 700)
};

const DownCase down_cases[] = {
    {"at_485", 485.0f},
    {"at_490", 490.0f},
    {"at_497_5", 497.5f},
    {"at_504_5", 504.5f},
};

std::ostream& operator<<(std::ostream& out, const DownCase& c)
{
    return out << c.name;
}

// The rooms' monsters stay still: the walk is about walls and edges.
void monsters_still(int)
{
    if (room_ready == 1)
        room_monsters[0].hp = 0;
}

class ForestDownFromRoom10 : public ::testing::TestWithParam<DownCase> {};

} // namespace

TEST_P(ForestDownFromRoom10, ArrivesBesideRoom9sBlockAndWalksOnIntoRoom2)
{
    forest_start.room = 10;
    forest_start.previous = 10;
    forest_start.x = GetParam().x;
    forest_start.y = 440.0f;
    forest_start.before_pass = monsters_still;
    forest_run(forest_keys(1, 399, "DOWN"), 400);

    const ForestPass* in_9 = forest_first([](const ForestPass& p) { return p.room == 9 && p.room_ready == 1; });
    ASSERT_NE(in_9, nullptr) << "never reached room 9";
    // The snapshot follows the pass's step down from y -40.
    EXPECT_FLOAT_EQ(in_9->x, 484.0f) << "he arrives at the block's left side";
    EXPECT_FLOAT_EQ(in_9->y, -36.0f);
    const ForestPass* in_2 = forest_first([](const ForestPass& p) { return p.room == 2; }, in_9->pass);
    ASSERT_NE(in_2, nullptr) << "held in room 9 at (" << forest_passes.back().x << ", " << forest_passes.back().y
                             << ")";
    EXPECT_EQ(in_2->previous, 9);
}

INSTANTIATE_TEST_SUITE_P(BlockRange, ForestDownFromRoom10, ::testing::ValuesIn(down_cases),
                         [](const ::testing::TestParamInfo<DownCase>& info) { return std::string(info.param.name); });

namespace {

struct RockCase {
    const char* name;
    float y;          // where he leaves room 4, within the rock's height (292.5 to 340)
    float arrival_y;  // where he comes into room 5: beside the rock's nearer end
};

const RockCase rock_cases[] = {
    {"at_293", 293.0f, 292.0f},
    {"at_316", 316.0f, 292.0f},
    {"at_317", 317.0f, 340.5f},
    {"at_340", 340.0f, 340.5f},
};

std::ostream& operator<<(std::ostream& out, const RockCase& c)
{
    return out << c.name;
}

class ForestEastFromRoom4 : public ::testing::TestWithParam<RockCase> {};

} // namespace

TEST_P(ForestEastFromRoom4, ArrivesBesideRoom5sRockAndWalksOnIntoRoom7)
{
    forest_start.room = 4;
    forest_start.previous = 4;
    forest_start.x = 605.0f;
    forest_start.y = GetParam().y;
    forest_start.before_pass = monsters_still;
    forest_run(forest_keys(1, 60, "RIGHT") + forest_keys(61, 399, "UP"), 400);

    const ForestPass* in_5 = forest_first([](const ForestPass& p) { return p.room == 5 && p.room_ready == 1; });
    ASSERT_NE(in_5, nullptr) << "never reached room 5";
    // The snapshot follows the pass's step right from x -20.
    EXPECT_FLOAT_EQ(in_5->x, -15.0f);
    EXPECT_FLOAT_EQ(in_5->y, GetParam().arrival_y);
    const ForestPass* in_7 = forest_first([](const ForestPass& p) { return p.room == 7; }, in_5->pass);
    ASSERT_NE(in_7, nullptr) << "held in room " << forest_passes.back().room << " at (" << forest_passes.back().x
                             << ", " << forest_passes.back().y << ")";
    EXPECT_EQ(in_7->previous, 5);
}

INSTANTIATE_TEST_SUITE_P(RockHeight, ForestEastFromRoom4, ::testing::ValuesIn(rock_cases),
                         [](const ::testing::TestParamInfo<RockCase>& info) { return std::string(info.param.name); });
