// Walls played in the bare test room: the hero walks into one rectangle of
// each type and is pushed back by his last stored move; a hero held by a
// talk or a menu is left where he stands.
#include "test_field.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct WallCase {
    const char* name;
    CollisionRect wall;
    const char* keys;        // key script; the run ends after its last pass
    int frames;
    float start_dx, start_dy;    // hero_dx, hero_dy before the first frame
    bool held;                   // something shown holds him (a scroll's words)
    float x, y;                  // where the hero ends (he starts at 300, 200)
    float dx, dy;                // hero_dx, hero_dy at the end
};

std::ostream& operator<<(std::ostream& out, const WallCase& c)
{
    return out << c.name;
}

const WallCase* current_case;

void wall_setup()
{
    collision_rects[0] = current_case->wall;
    test_field_wall_count = 1;
    hero_state.hero_dx = current_case->start_dx;
    hero_state.hero_dy = current_case->start_dy;
    if (current_case->held)
        hold_open(&hero_state, HOLD_SCROLL);
}

// The sloped walls' box: the hero is inside it before and after his step.
constexpr float L = 280, R = 340, T = 150, B = 250;

const WallCase wall_cases[] = {
    // A box undoes both axes.
    {"box", {303, 400, 150, 250, 1}, "5 5 RIGHT\n", 8, 0, 0, 0, 300, 200, 5, 0},
    // A right step after an up-right one still carries dy -4 back down.
    {"box_after_diagonal", {307, 400, 100, 300, 1}, "5 5 RIGHT,UP\n6 6 RIGHT\n", 8, 0, 0, 0, 304, 200, 5, -4},
    // Standing inside, the hero is moved by the last stored move every frame
    // until he is out: from 300 by 5 until below 250.
    {"box_standing_inside", {250, 350, 150, 250, 1}, "", 20, 5, 0, 0, 245, 200, 5, 0},
    // Held, he has taken no step for the wall to undo.
    {"box_held", {250, 350, 150, 250, 1}, "", 20, 5, 0, 1, 300, 200, 5, 0},
    // Half-planes test one coordinate, at any height or across.
    {"wall_left", {0, 280, 0, 0, 2}, "5 20 LEFT\n", 21, 0, 0, 0, 285, 200, -5, 0},
    {"wall_below", {0, 0, 220, 0, 3}, "5 20 DOWN\n", 21, 0, 0, 0, 300, 216, 0, 4},
    {"wall_right", {320, 0, 0, 0, 4}, "5 20 RIGHT\n", 21, 0, 0, 0, 315, 200, 5, 0},
    {"wall_above", {0, 0, 0, 180, 5}, "5 20 UP\n", 21, 0, 0, 0, 300, 184, 0, -4},
    // Standing inside with a step remembered from walking away from the wall,
    // the hero is pushed out of its side all the same, not on through it.
    {"wall_left_step_away", {0, 310, 0, 0, 2}, "", 10, 5, 0, 0, 315, 200, 5, 0},
    {"wall_below_step_away", {0, 0, 190, 0, 3}, "", 10, 0, -4, 0, 300, 188, 0, -4},
    {"wall_below_held", {0, 0, 190, 0, 3}, "", 10, 0, -4, 1, 300, 200, 0, -4},
    {"wall_right_step_away", {290, 0, 0, 0, 4}, "", 10, -5, 0, 0, 285, 200, -5, 0},
    {"wall_above_step_away", {0, 0, 0, 210, 5}, "", 10, 0, 4, 0, 300, 212, 0, 4},
    // Sloped walls, one step inside their box; the stored move turns positive.
    {"slope6_left_up", {L, R, T, B, 6}, "5 5 LEFT,UP\n", 6, 0, 0, 0, 300, 196, 4, 4},
    {"slope6_right_down", {L, R, T, B, 6}, "5 5 RIGHT,DOWN\n", 6, 0, 0, 0, 304, 200, 4, 4},
    {"slope7_right_up", {L, R, T, B, 7}, "5 5 RIGHT,UP\n", 6, 0, 0, 0, 300, 196, 4, 4},
    {"slope7_left_down", {L, R, T, B, 7}, "5 5 LEFT,DOWN\n", 6, 0, 0, 0, 296, 200, 4, 4},
    {"slope8_left_up", {L, R, T, B, 8}, "5 5 LEFT,UP\n", 6, 0, 0, 0, 300, 200, 4, 4},
    {"slope8_right_down", {L, R, T, B, 8}, "5 5 RIGHT,DOWN\n", 6, 0, 0, 0, 304, 204, 4, 4},
    {"slope9_right_up", {L, R, T, B, 9}, "5 5 RIGHT,UP\n", 6, 0, 0, 0, 300, 200, 4, 4},
    {"slope9_left_down", {L, R, T, B, 9}, "5 5 LEFT,DOWN\n", 6, 0, 0, 0, 296, 204, 4, 4},
    {"slope10_right_down", {L, R, T, B, 10}, "5 5 RIGHT,DOWN\n", 6, 0, 0, 0, 300, 208, 4, 4},
    {"slope10_left_up", {L, R, T, B, 10}, "5 5 LEFT,UP\n", 6, 0, 0, 0, 296, 200, 4, 4},
    {"slope11_right_down", {L, R, T, B, 11}, "5 5 RIGHT,DOWN\n", 6, 0, 0, 0, 300, 200, 4, 4},
    {"slope11_left_down", {L, R, T, B, 11}, "5 5 LEFT,DOWN\n", 6, 0, 0, 0, 296, 200, 4, 4},
    // Type 7 takes a move of less than a pixel across as none, and keeps it so;
    // a pixel or more stays a move.
    {"slope7_small_move", {L, R, T, B, 7}, "", 10, 0.5f, 0, 0, 300, 200, 0, 0},
    {"slope7_pixel_move", {L, R, T, B, 7}, "", 10, -1.5f, 0, 0, 300, 200, 1.5f, 0},
    // Right held: the walk's first half-pixel step counts as none and stays; x -= |dx| takes back each later one.
    {"slope7_right_held", {L, R, T, B, 7}, "0 9 RIGHT\n", 10, 0, 0, 0, 300.5f, 200, 5, 0},
    // Outside its box a sloped wall does nothing; other types do nothing.
    {"slope_outside", {310, 400, T, B, 9}, "5 5 RIGHT,UP\n", 6, 0, 0, 0, 304, 196, 4, -4},
    {"type_0", {0, 640, 0, 480, 0}, "5 5 RIGHT\n", 6, 0, 0, 0, 305, 200, 5, 0},
    {"type_12", {0, 640, 0, 480, 12}, "5 5 RIGHT\n", 6, 0, 0, 0, 305, 200, 5, 0},
};

class Walls : public testing::TestWithParam<WallCase> {};

} // namespace

TEST_P(Walls, PushTheHeroBack)
{
    const WallCase& c = GetParam();
    current_case = &c;
    test_field_setup = wall_setup;
    test_field_run(c.keys, c.frames, SCENE_MOUNTAIN);
    EXPECT_FLOAT_EQ(hero_sprite.x, c.x);
    EXPECT_FLOAT_EQ(hero_sprite.y, c.y);
    EXPECT_FLOAT_EQ(hero_state.hero_dx, c.dx);
    EXPECT_FLOAT_EQ(hero_state.hero_dy, c.dy);
}

INSTANTIATE_TEST_SUITE_P(EveryType, Walls, testing::ValuesIn(wall_cases),
                         [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST(CollisionRects, ResetZeroesAndScrollMovesOnlyTheYBounds)
{
    CollisionRect rects[3] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 1}};
    collision_rects_scroll_y(rects, 2, 2.5f, 9.0f);
    EXPECT_FLOAT_EQ(rects[0].y_min, 5.5f);
    EXPECT_FLOAT_EQ(rects[1].y_max, 11.5f);
    EXPECT_FLOAT_EQ(rects[1].x_min, 6.0f);
    EXPECT_FLOAT_EQ(rects[2].y_min, 13.0f);
    collision_rects_reset(rects, 2);
    EXPECT_EQ(rects[1].type, 0);
    EXPECT_FLOAT_EQ(rects[1].x_max, 0.0f);
    EXPECT_EQ(rects[2].type, 1);
}

TEST(CollisionRects, ChaseZonesAreTheLastThreeEntries)
{
    EXPECT_EQ(chase_zone_index(1), 30);
    EXPECT_EQ(chase_zone_index(2), 29);
    EXPECT_EQ(chase_zone_index(3), 28);
}
