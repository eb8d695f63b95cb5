// Keys held from the field into a battle: an arrow held while the hero walks
// into a fight does not move the target when his turn comes; it moves it
// once it has been let go and pressed again. And A under his status menu on
// his turn: the menu's, whether pressed there or held down from there through
// the menu's close; he attacks only on a press once the menu is closed.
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

// A under the status menu, opened on his turn as he stands ready.
enum AUnderMenu { A_PRESSED_UNDER, A_HELD_THROUGH_CLOSE };

constexpr int press_passes = 4;      // a press: down this long, then let go as long
constexpr int look_passes = 12;      // passes a key held is given to act where it must not
constexpr int attack_limit = 200;    // passes for his stance to come round to a strike

struct StatusPerson {
    AUnderMenu way;
    int step = 0;
    int step_at = 0;
    int attack_at = -1;          // the pass the attack was chosen
    int pressed_again_at = -1;   // A pressed anew, the menu closed
    std::string fault;
};

StatusPerson status_person;

void status_person_keys(int pass)
{
    StatusPerson& p = status_person;
    const HeroState& hero = hero_state;
    const int t = pass - p.step_at;
    auto next = [&] {
        ++p.step;
        p.step_at = pass;
    };
    if (hero.attack_chosen && p.attack_at < 0)
        p.attack_at = pass;
    if (hero.attack_chosen && p.pressed_again_at < 0 && p.fault.empty())
        p.fault = "pass " + std::to_string(pass) + ": the attack was chosen by the A under the menu";
    bool a = false, s = false;
    switch (p.step) {
    case 0:   // his turn, he stands ready
        if (battle_record.battle_started && battle_record.battle_turn == 0 && !battle_record.intro_banner &&
            hero.command_phase && !hero.action_running)
            next();
        break;
    case 1:   // S opens the menu
        s = t < press_passes;
        if (t == 2 * press_passes) {
            if (!hero.status_menu_open)
                p.fault = "the status menu did not open";
            next();
        }
        break;
    case 2:   // A under it, as long as the stance takes to come round
        a = p.way == A_HELD_THROUGH_CLOSE || t < press_passes;
        if (t == attack_limit)
            next();
        break;
    case 3:   // S closes it; a held A stays down
        a = p.way == A_HELD_THROUGH_CLOSE;
        s = t < press_passes;
        if (t == 2 * press_passes) {
            if (hero.status_menu_open)
                p.fault = "the status menu did not close";
            next();
        }
        break;
    case 4:   // the held A stays down a while after the close, then is let go
        a = p.way == A_HELD_THROUGH_CLOSE && t < look_passes;
        if (t == look_passes + press_passes)
            next();
        break;
    case 5:   // A pressed anew, held until the stance lets it strike
        if (p.pressed_again_at < 0)
            p.pressed_again_at = pass;
        a = p.attack_at < 0 && t < attack_limit;
        break;
    }
    uint8_t held[256] = {};
    held[DIK_A] = a ? 0x80 : 0;
    held[DIK_S] = s ? 0x80 : 0;
    headless_hold_keys(held);
}

class AUnderStatusMenu : public testing::TestWithParam<AUnderMenu> {};

TEST_P(AUnderStatusMenu, HeAttacksOnlyOnAPressOnceTheMenuIsClosed)
{
    status_person = StatusPerson{};
    status_person.way = GetParam();
    arena.monsters[0].hp = 300;
    arena.before_frame = status_person_keys;
    const RunnerResult result = battle_arena_run("", 600);
    const StatusPerson& p = status_person;
    ASSERT_EQ(p.step, 5) << p.fault << "\n" << result.state;
    EXPECT_EQ(p.fault, "");
    EXPECT_GE(p.attack_at, p.pressed_again_at) << "he never attacked once A was pressed anew";
}

INSTANTIATE_TEST_SUITE_P(Ways, AUnderStatusMenu, testing::Values(A_PRESSED_UNDER, A_HELD_THROUGH_CLOSE),
                         [](const testing::TestParamInfo<AUnderMenu>& info) {
                             return info.param == A_PRESSED_UNDER ? "PressedUnder" : "HeldThroughTheClose";
                         });

} // namespace
