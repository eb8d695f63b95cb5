// The three rooms larger than the screen walked from end to end: the climb
// of room 33, the cave of room 23 and the ledge of room 34 hold the hero in
// the middle of the screen while their pictures move, and let him walk on to
// their exits once a picture has reached its end.
#include "mountain_fixture.h"

#include "scenes/mountain/monster_rooms.h"
#include "scenes/mountain/mountain_paths.h"

#include <algorithm>

namespace {

// Passes after which the hero stood at `value` on one axis: the room puts
// him back there, and his step of that frame takes him one step on.
int passes_held_at(float MountainPass::*axis, float value, int room)
{
    return int(std::count_if(mountain_passes.begin(), mountain_passes.end(), [&](const MountainPass& seen) {
        return seen.room == room && seen.*axis == value;
    }));
}

// Walks with `key` until the hero is in `room`, then stands.
uint8_t walk_key;
int walk_until_room;

void walk_until(int pass)
{
    if (pass >= 1)
        mountain_quiet_room();
    mountain_hold({});
    if (pass >= 1 && current_room != walk_until_room)
        mountain_hold({walk_key});
}

} // namespace

TEST(MountainScroll, TheClimbHoldsTheHeroWhileItsLayersMove)
{
    mountain_start.room = 33;
    mountain_start.previous_room = 12;   // the bottom, at (121, 413)
    walk_key = DIK_UP;
    walk_until_room = 34;
    mountain_start.before_pass = walk_until;
    mountain_run("", 700);

    // 1523.5 pixels of front layer at 5.5 a frame: 277 frames held at y 100.
    const int held = passes_held_at(&MountainPass::y, 100.0f - 4.0f, 33);
    EXPECT_GE(held, 277);
    EXPECT_LE(held, 279);
    const MountainPass* top = mountain_first([](const MountainPass& seen) { return seen.room == 34; });
    ASSERT_NE(top, nullptr);
    const MountainPass* arrived = mountain_after(top->pass + 1);
    ASSERT_NE(arrived, nullptr);
    EXPECT_FLOAT_EQ(arrived->x, 268.0f);
    EXPECT_FLOAT_EQ(arrived->y, 407.0f);
    EXPECT_FLOAT_EQ(climb_front_sprite.y, -16.5f);
}

TEST(MountainScroll, TheCaveOfRoomTwentyThreeScrollsSixtyNineStepsToItsWestExit)
{
    mountain_start.room = 23;
    mountain_start.previous_room = 22;   // the east end, at (423, 272)
    walk_key = DIK_LEFT;
    walk_until_room = 25;
    mountain_start.before_pass = walk_until;
    mountain_run("", 300);

    EXPECT_EQ(passes_held_at(&MountainPass::x, 200.0f - 5.0f, 23), 69);
    EXPECT_FLOAT_EQ(room23_near_sprite.x, -1.0f) << "clamped at its west end";
    EXPECT_FLOAT_EQ(room23_limits[14], -217.0f + 69 * 5.5f) << "the limits are not clamped";
    const MountainPass* out = mountain_first([](const MountainPass& seen) { return seen.room == 25; });
    ASSERT_NE(out, nullptr);
    const MountainPass* arrived = mountain_after(out->pass + 1);
    ASSERT_NE(arrived, nullptr);
    EXPECT_FLOAT_EQ(arrived->x, 545.0f);
    EXPECT_FLOAT_EQ(arrived->y, 160.0f);
}

namespace {

// Up the ledge's middle to y 272, then west to its end and into room 35.
void ledge_walk(int pass)
{
    mountain_hold({});
    if (pass < 1 || current_room != 34)
        return;
    mountain_hold({hero_sprite.y > 272 ? DIK_UP : DIK_LEFT});
}

} // namespace

TEST(MountainScroll, TheLedgeScrollsToItsWestEndAndLetsTheHeroIntoTheCave)
{
    mountain_start.room = 34;
    mountain_start.previous_room = 33;   // the middle, at (268, 407)
    mountain_start.before_pass = ledge_walk;
    mountain_run("", 400);

    // 792 pixels of panorama at 5.5 a frame.
    EXPECT_EQ(passes_held_at(&MountainPass::x, 199.0f - 5.0f, 34), 144);
    EXPECT_FLOAT_EQ(portal_panorama_sprite.x, -8.0f);
    const MountainPass* out = mountain_first([](const MountainPass& seen) { return seen.room == 35; });
    ASSERT_NE(out, nullptr);
    // The cave's set-up puts him at (540.5, 148); the frame's step takes him on.
    EXPECT_FLOAT_EQ(out->x, 540.5f - 5.0f);
    EXPECT_FLOAT_EQ(out->y, 148.0f);
}
