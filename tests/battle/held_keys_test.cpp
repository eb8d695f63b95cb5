// Keys held from the field into a battle: an arrow held while the hero walks
// into a fight does not move the target when his turn comes; it moves it
// once it has been let go and pressed again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/battle_arena.h"

namespace {

std::vector<int32_t> targets;   // the hero's target after each pass

void target_log(int pass)
{
    targets.resize(size_t(pass) + 1);
    targets[size_t(pass)] = hero_state.battle_target;
}

constexpr int contact_pass = 10;   // the monsters are met here, the arrow held since pass 2

int32_t first_target;   // the target the hero's turn starts on

void contact_at_pass_ten(int pass)
{
    arena.battles = pass >= contact_pass ? 1 : 0;
    if (pass == contact_pass + 1)
        hero_state.battle_target = first_target;
}

// The passes after which the target differs from what it was before, from
// the battle's second pass on.
std::vector<int> target_moves()
{
    std::vector<int> moves;
    for (size_t pass = contact_pass + 2; pass < targets.size(); ++pass)
        if (targets[pass] != targets[pass - 1])
            moves.push_back(int(pass));
    return moves;
}

struct ArrowCase {
    const char* arrow;
    int32_t first_target;   // the monster the arrow can move away from
};

void PrintTo(const ArrowCase& c, std::ostream* out)
{
    *out << c.arrow;
}

class HeldIntoBattle : public testing::TestWithParam<ArrowCase> {};

TEST_P(HeldIntoBattle, AnArrowHeldFromTheFieldMovesTheTargetOnlyOncePressedAgain)
{
    const std::string arrow = GetParam().arrow;
    first_target = GetParam().first_target;
    targets.clear();
    arena.monster_count = 3;
    arena.before_frame = contact_at_pass_ten;
    arena.after_frame = target_log;
    constexpr int let_go = 100, pressed_again = 106, frames = 120;
    const RunnerResult result =
        battle_arena_run(key_line(2, let_go, arrow) + key_line(pressed_again, pressed_again + 3, arrow), frames);
    ASSERT_EQ(targets.size(), size_t(frames)) << result.state;

    const ArenaFrame* turn = arena_first([](const ArenaFrame& f) { return f.command_phase == 1 && !f.intro_banner; });
    ASSERT_NE(turn, nullptr);
    ASSERT_LT(turn->pass, let_go) << "the hero's turn comes while the arrow is still held";
    EXPECT_EQ(target_moves(), std::vector<int>{pressed_again}) << arrow;
}

INSTANTIATE_TEST_SUITE_P(Arrows, HeldIntoBattle, testing::Values(ArrowCase{"UP", 1}, ArrowCase{"DOWN", 3}),
                         [](const testing::TestParamInfo<ArrowCase>& info) {
                             return std::string(info.param.arrow) == "UP" ? "Up" : "Down";
                         });

} // namespace
