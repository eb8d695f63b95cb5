// Walking down out of room 10 where room 9's upper right block begins: the
// hero arrives beside the block, not inside it, and walks on down through
// room 9 into room 2. Inside it every step was undone and he could hold Down
// for ever.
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
