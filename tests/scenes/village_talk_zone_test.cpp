// Talk zones on their own: the push out of the inner circle, the ring's
// reach and its four sides, what an open dialogue does, and what walking
// away forgets.
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/towns/talk_zones.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The push per update is this walk speed plus half a pixel on each axis, as the first test checks.
const float walk_speed = 4.0f;

// A person of the given size at (100, 100) and a 56x72 hero, no frames needed.
struct ZoneBench {
    Sprite person{};
    Sprite field{};
    HeroState hero{};
    TalkZone zone{};

    // The field Sprite stands for the hero: it is 56x72 and starts on frame 3, so a test can see
    // whether a turn changed it. talk_zone_init comes last, once the person is placed and sized.
    ZoneBench(float inner, float outer, int width = 56, int height = 72)
    {
        person.x = 100.0f;
        person.y = 100.0f;
        person.width = width;
        person.height = height;
        field.width = 56;
        field.height = 72;
        field.current_frame = 3;
        field.game_floats[HERO_FIELD_FLOAT_WALK_SPEED] = walk_speed;
        hero.field_sprite = &field;
        talk_zone_init(&zone, &person, inner, outer);
    }
    // The width is halved as an int before the conversion. A width of 56 gives a centre x of 128;
    // a height of 75 gives 137, not 137.5.
    float person_cx() const { return person.x + float(person.width / 2); }
    float person_cy() const { return person.y + float(person.height / 2); }
    // Puts the hero's centre at (cx, cy).
    void hero_centre_at(float cx, float cy)
    {
        // 28 and 36 are half of the field's 56x72, so x and y become its top-left corner.
        field.x = cx - 28.0f;
        field.y = cy - 36.0f;
    }
    // Unless a test passes others, the margins handed on are 50 on the right and 10 at the bottom.
    void update(float right = 50.0f, float bottom = 10.0f) { talk_zone_update(&zone, &hero, right, bottom); }
};

TEST(TalkZone, TheInnerRadiusItselfPushesOneMorePixelDoesNot)
{
    ZoneBench bench(10.0f, 50.0f);
    // The hero's centre sits exactly on the inner radius, 10 pixels right of the person's centre.
    bench.hero_centre_at(bench.person_cx() + 10.0f, bench.person_cy());
    const float x = bench.field.x, y = bench.field.y;
    bench.update();
    // Right of the person: pushed right; level with him: pushed up.
    EXPECT_EQ(bench.field.x, x + walk_speed + 0.5f);
    EXPECT_EQ(bench.field.y, y - (walk_speed + 0.5f));
    EXPECT_EQ(bench.hero.talk_near, 0);

    bench.hero_centre_at(bench.person_cx() + 10.9f, bench.person_cy());   // truncated to 10: still pushed
    const float x2 = bench.field.x;
    bench.update();
    EXPECT_NE(bench.field.x, x2);

    // At 11 pixels he is past the inner circle but inside the outer 50, so there is no push and
    // talk_near rises.
    bench.hero_centre_at(bench.person_cx() + 11.0f, bench.person_cy());
    const float x3 = bench.field.x;
    bench.update();
    EXPECT_EQ(bench.field.x, x3);
    EXPECT_EQ(bench.hero.talk_near, 1);
}

TEST(TalkZone, TheOuterRadiusItselfTalksOneMorePixelDoesNot)
{
    ZoneBench bench(10.0f, 50.0f);
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 50.0f);
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 1);
    // This is one pixel past the outer radius. The dialogue is opened first so the test can show
    // that leaving the ring closes it.
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 51.0f);
    bench.hero.dialogue_open = 1;
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 0);
    EXPECT_EQ(bench.hero.dialogue_open, 0);
}

TEST(TalkZone, WithTheDialogueClosedTheRingOnlyRaisesTalkNear)
{
    ZoneBench bench(10.0f, 70.0f);
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 40.0f);
    // The person starts on a frame that no side's turn uses, so any turn would show.
    bench.person.current_frame = 7;
    // The four ints are the person frames that side_cases expects for left, right, above and
    // below.
    talk_zone_update_facing(&bench.zone, &bench.hero, 50.0f, 10.0f, 9, 12, 5, 0);
    EXPECT_EQ(bench.hero.talk_near, 1);
    EXPECT_EQ(bench.zone.talking, 0);
    EXPECT_EQ(bench.hero.input_blocked, 0);
    EXPECT_EQ(bench.field.current_frame, 3);
    EXPECT_EQ(bench.person.current_frame, 7);
}

// The side the hero stands on decides how both turn (facing variant).
struct SideCase {
    const char* name;
    float dx, dy;              // the hero's centre from the person's
    int hero_frame, person_frame;
};

void PrintTo(const SideCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each hero frame comes from the update itself, while each person frame is one of the four ints
// passed at the call. Every offset lies inside the outer radius of 70.
const SideCase side_cases[] = {
    {"Below", 0.0f, 40.0f, 5, 0},
    {"Above", 0.0f, -40.0f, 0, 5},
    {"Left", -45.0f, 5.0f, 10, 9},
    {"Right", 45.0f, 5.0f, 15, 12},
};

class TalkZoneSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(TalkZoneSides, AnOpenDialogueFreezesAndTurnsBoth)
{
    // With a height of 70 the person's centre y is a whole 135.
    ZoneBench bench(10.0f, 70.0f, 56, 70);
    bench.hero_centre_at(bench.person_cx() + GetParam().dx, bench.person_cy() + GetParam().dy);
    bench.hero.dialogue_open = 1;
    talk_zone_update_facing(&bench.zone, &bench.hero, 50.0f, 10.0f, 9, 12, 5, 0);
    EXPECT_EQ(bench.zone.talking, 1);
    EXPECT_EQ(bench.hero.input_blocked, 1);
    EXPECT_EQ(bench.hero.talk_near, 1);
    EXPECT_EQ(bench.field.current_frame, GetParam().hero_frame);
    EXPECT_EQ(bench.person.current_frame, GetParam().person_frame);
}

// The generator turns each case's name into its test name, such as Sides/TalkZoneSides.Below/0.
INSTANTIATE_TEST_SUITE_P(Sides, TalkZoneSides, ::testing::ValuesIn(side_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TalkZone, APushFromTheCircleEndsHisTalkAndFreesHim)
{
    ZoneBench bench(10.0f, 50.0f);
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 30.0f);
    bench.hero.dialogue_open = 1;
    bench.update();
    bench.zone.page = 3;
    ASSERT_EQ(bench.hero.input_blocked, 1);

    // The step of the press that opened the talk took him this close.
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 5.0f);
    const float close_y = bench.field.y;
    bench.update();
    EXPECT_GT(bench.field.y, close_y);
    EXPECT_EQ(bench.hero.dialogue_open, 0);
    EXPECT_EQ(bench.hero.talk_near, 0);
    EXPECT_EQ(bench.hero.input_blocked, 0);
    EXPECT_EQ(bench.zone.page, 3);
}

TEST(TalkZone, NoPushWhileAMenuHoldsHim)
{
    ZoneBench bench(10.0f, 50.0f);
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 5.0f);
    // With the item menu open, even a hero 5 pixels from the centre stays put. Closing the menu
    // lets the next update push him.
    bench.hero.item_menu_open = 1;
    const float held_x = bench.field.x, held_y = bench.field.y;
    bench.update();
    EXPECT_EQ(bench.field.x, held_x);
    EXPECT_EQ(bench.field.y, held_y);

    bench.hero.item_menu_open = 0;
    bench.update();
    EXPECT_GT(bench.field.y, held_y);
}

TEST(TalkZone, TheRightSideEndsAtTheMarginTheLeftOnlyAtTheRadius)
{
    ZoneBench bench(50.0f, 130.0f, 56, 75);
    // The right-hand reach is the hero's width plus the right margin: 128 + 56 + 50 = 234.
    const float limit = bench.person_cx() + 56.0f + 50.0f;
    bench.hero_centre_at(limit, bench.person_cy());
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 1);
    bench.hero_centre_at(limit + 1.0f, bench.person_cy());
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 0);

    // 129 pixels to the left is well beyond the right-hand reach of 106, yet still inside the
    // outer radius of 130.
    bench.hero_centre_at(bench.person_cx() - 129.0f, bench.person_cy());
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 1);
}

TEST(TalkZone, WalkingOutOfTheRingForgetsThePage)
{
    ZoneBench bench(10.0f, 50.0f);
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 30.0f);
    bench.hero.dialogue_open = 1;
    bench.update();
    bench.zone.page = 4;
    // 80 pixels below is past the outer radius of 50.
    bench.hero_centre_at(bench.person_cx(), bench.person_cy() + 80.0f);
    bench.update();
    EXPECT_EQ(bench.zone.talking, 0);
    EXPECT_EQ(bench.zone.page, 0);
    EXPECT_EQ(bench.hero.dialogue_open, 0);
}

TEST(TalkZone, ResetForgetsThePerson)
{
    ZoneBench bench(10.0f, 50.0f);
    // The fields are made nonzero first so the reset has something to clear.
    bench.zone.talking = 1;
    bench.zone.page = 2;
    talk_zone_reset(&bench.zone);
    EXPECT_EQ(bench.zone.sprite, nullptr);
    EXPECT_EQ(bench.zone.inner_radius, 0.0f);
    EXPECT_EQ(bench.zone.outer_radius, 0.0f);
    EXPECT_EQ(bench.zone.talking, 0);
    EXPECT_EQ(bench.zone.page, 0);
    // A zone without a person tests nothing.
    bench.hero.talk_near = 1;
    bench.update();
    EXPECT_EQ(bench.hero.talk_near, 1);
}

} // namespace
