// The scrolling glade, room 6: where entering from either side puts the map
// and the hero, the hold box that turns his walk into a scroll, and what the
// map's limits do to the front layer and the prop.
#include "north_forest_fixture.h"

#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/glade.h"

namespace {

struct GladeSeen {
    float map_x = 0, map_y = 0;
    float hero_x = 0, hero_y = 0;
    float symbol_x = 0;
    float prop_x = 0, prop_y = 0;
    float front_last_x = 0, front_last_y = 0;   // the large tree after the front layer: its last place
    bool hero_held_at_350 = true;
};

GladeSeen seen;

void glade_note()
{
    seen.map_x = scroll_map_sprite.x;
    seen.map_y = scroll_map_sprite.y;
    seen.hero_x = hero_sprite.x;
    seen.hero_y = hero_sprite.y;
    seen.symbol_x = symbol_sprite.x;
    seen.prop_x = prop_template.x;
    seen.prop_y = prop_template.y;
    seen.front_last_x = tree_templates[TREE_LARGE].x;
    seen.front_last_y = tree_templates[TREE_LARGE].y;
}

} // namespace

TEST(ForestGlade, EnteredFromTheEastTheMapStandsAtItsRightEnd)
{
    seen = GladeSeen{};
    forest_start.room = 6;
    forest_start.previous = 8;
    forest_start.x = 630;
    forest_start.y = 200;
    forest_start.before_pass = [](int pass) {
        room_monsters[0].hp = 0;
        if (pass == 1)
            glade_note();
    };
    forest_run("", 3);
    EXPECT_FLOAT_EQ(seen.map_x, -350.0f);
    EXPECT_FLOAT_EQ(seen.map_y, 0.0f);
    EXPECT_FLOAT_EQ(seen.hero_x, 600.0f);
    EXPECT_FLOAT_EQ(seen.hero_y, 170.0f) << "a y of 160 or more becomes 170";
    EXPECT_FLOAT_EQ(seen.symbol_x, 445.0f - 350.0f);
}

// Walking east from room 7's side: free up to x 350, then the map moves
// 5.5 px a frame; the last step passes -350 by 2 px, the map stops at its
// limit, the prop is set to its place there, the symbol keeps the full step.
TEST(ForestGlade, WalkingEastTheMapScrollsToItsLimit)
{
    seen = GladeSeen{};
    forest_start.room = 6;
    forest_start.previous = 7;
    forest_start.x = 0;
    forest_start.y = 100;
    forest_start.before_pass = [](int pass) {
        room_monsters[0].hp = 0;
        // Each frame puts him back to 350 before his step of 5 px.
        if (pass > 0 && room_ready == 1 && scroll_map_sprite.x < 0 && scroll_map_sprite.x > -350 &&
            hero_sprite.x != 355.0f)
            seen.hero_held_at_350 = false;
        forest_hold({DIK_RIGHT});
        glade_note();
    };
    forest_run("", 140);
    EXPECT_TRUE(seen.hero_held_at_350);
    EXPECT_FLOAT_EQ(seen.map_x, -350.0f);
    EXPECT_FLOAT_EQ(seen.prop_x, 5.0f - 350.0f);
    EXPECT_FLOAT_EQ(seen.symbol_x, 445.0f - 64 * 5.5f) << "64 steps of 5.5 px";
    EXPECT_GT(seen.hero_x, 350.0f) << "at the limit he walks on";
}

// Walking south to the bottom limit: the front layer stands 2 px higher than
// the map would put it, the prop exactly where the map puts it.
TEST(ForestGlade, AtTheBottomTheFrontLayerStandsTwoPixelsHigher)
{
    seen = GladeSeen{};
    forest_start.room = 6;
    forest_start.previous = 7;
    forest_start.x = 0;
    forest_start.y = 100;
    forest_start.before_pass = [](int pass) {
        room_monsters[0].hp = 0;
        if (pass == 0)
            return;
        forest_hold({hero_sprite.x < 340 ? DIK_RIGHT : DIK_DOWN});
        glade_note();
    };
    forest_run("", 260);
    EXPECT_FLOAT_EQ(seen.map_y, -537.0f);
    EXPECT_FLOAT_EQ(seen.front_last_x, 700.0f);
    EXPECT_FLOAT_EQ(seen.front_last_y, 920.0f - 539.0f);
    EXPECT_FLOAT_EQ(seen.prop_y, 80.0f - 537.0f);
}
