// A menu opened on the step that takes the hero into a room's way out, or
// into a wall, holds him where that step left him, whichever comes first in
// the scene's frame, its exits and walls or his keys; once the menu is closed
// the arrow still held takes him on. One walk for each scene's own exit test
// (started where the story's walk into that exit begins), and one for each
// kind of wall that takes back his last step. The tall chamber's picture
// scrolls under a held hero as well: a menu opened on his step past its
// scroll line lets the picture take one step and set him on the line, and
// then holds the two still; where that step is the picture's last, it brings
// the chest's line down to him, and the chest takes back no step of his.
#include "scene_run.h"

#include "support/key_script.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/first_dungeon/special_rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ExitWalk {
    const char* name;
    int scene;
    int room, previous;
    float x, y;          // a dozen steps before the way out
    const char* arrow;
    void (*prepare)() = nullptr;   // what the room needs besides, once it is set up
    float (*picture)() = nullptr;  // where the room's scrolling picture stands (none: it does not scroll)
};

std::ostream& operator<<(std::ostream& out, const ExitWalk& walk)
{
    return out << walk.name;
}

// Room 6 of the second dungeon with both purple plates down, its monster
// beaten: the door slides up and the passage behind it is open.
void open_the_purple_door()
{
    hero_state.puzzle_flags[0] = 1;
    hero_state.puzzle_flags[1] = 1;
    room_monsters[0].hp = 0;
}

constexpr ExitWalk exit_walks[] = {
    {"first_dungeon_room_9_east", SCENE_FIRST_DUNGEON, 9, 6, 500, 270.5f, "RIGHT"},
    {"village_square_house_door", SCENE_VILLAGE, 1, 6, 40, 200.5f, "UP"},
    {"village_square_west_edge", SCENE_VILLAGE, 1, 6, 40, 230, "LEFT"},
    {"village_east_master_door", SCENE_VILLAGE, 6, 1, 70, 250, "UP"},
    {"village_signpost_room_north", SCENE_VILLAGE, 6, 1, 411.5f, -7, "UP"},
    {"mountain_room_2_east", SCENE_MOUNTAIN, 2, 1, 540, 300, "RIGHT"},
    {"north_forest_room_4_west", SCENE_NORTH_FOREST, 4, 5, 25, 280, "LEFT"},
    {"north_forest_glade_east", SCENE_NORTH_FOREST, 6, 8, 560, 124, "RIGHT"},
    {"north_forest_room_7_south", SCENE_NORTH_FOREST, 7, 6, 297, 394, "DOWN"},
    {"north_forest_cave_gate_south", SCENE_NORTH_FOREST, 15, 13, 290, 384, "DOWN"},
    {"second_dungeon_room_3_east", SCENE_SECOND_DUNGEON, 3, 2, 535, 400, "RIGHT"},
    {"second_dungeon_hall_to_spring", SCENE_SECOND_DUNGEON, 1, 2, 367, 150, "LEFT,UP"},
    {"second_dungeon_hall_to_forest", SCENE_SECOND_DUNGEON, 1, 2, 284, 368, "DOWN"},
    {"second_dungeon_behind_the_purple_door", SCENE_SECOND_DUNGEON, 6, 3, 265, 200, "UP", open_the_purple_door},
    {"second_dungeon_spring_to_hall", SCENE_SECOND_DUNGEON, 2, 1, 263, 348, "DOWN"},
    {"south_forest_room_2_east", SCENE_SOUTH_FOREST, 2, 1, 536.5f, 218, "RIGHT"},
    {"city_room_12_east", SCENE_CITY, 12, 1, 556.5f, 96, "RIGHT"},
};

// What each pass left, seen before the next one.
struct PassSeen {
    int scene, room;
    bool menu;
    float x, y;
    float picture;
};

const ExitWalk* walk;
std::vector<PassSeen> seen;
int placed_on;   // the pass before which the room was set up and he was put at the walk's start

void place_and_watch(int pass)
{
    if (pass == 0) {
        start_in_room(walk->room, walk->previous, walk->x, walk->y);
        placed_on = -1;
        return;
    }
    seen.push_back({current_scene, current_room, hero_state.item_menu_open != 0, hero_sprite.x, hero_sprite.y,
                    walk->picture ? walk->picture() : 0.0f});
    // The room's set-up puts him where he comes in from; the walk starts
    // from its own place once that is done (the village's rooms are set up
    // with the scene).
    const bool set_up = scene_loaded == 1 && (room_ready == 1 || walk->scene == SCENE_VILLAGE);
    if (placed_on < 0 && set_up && current_scene == walk->scene && current_room == walk->room) {
        hero_sprite.x = walk->x;
        hero_sprite.y = walk->y;
        if (walk->prepare)
            walk->prepare();
        placed_on = pass;
    }
}

// seen[k] is what pass k left. The first pass from `from` on that took the
// hero out of the room, or -1.
int room_left_on(int from)
{
    for (size_t k = size_t(from); k < seen.size(); ++k)
        if (seen[k].scene != walk->scene || seen[k].room != walk->room)
            return int(k);
    return -1;
}

void walk_run(const std::string& keys, int frames)
{
    seen.clear();
    SceneRunOptions options;
    options.start_scene = walk->scene;
    options.scene_arrival = true;
    options.keys = keys;
    options.frames = frames;
    options.before_pass = place_and_watch;
    run_scene(options);
}

// The walk with the arrow held from a few passes after the room is ready,
// once without a menu and once with X pressed on `press(first walk)` and again
// `close_after` passes later. Answers the pass of the press (or -1 when the
// first walk found none); `seen` then holds the second walk.
struct MenuWalk {
    int arrow_from = -1;
    int press = -1, close = -1;
};

MenuWalk menu_walk(int (*press_on)(int arrow_from), int close_after, int frames_after)
{
    MenuWalk run;
    walk_run("", 3000);
    if (placed_on < 0)
        return run;
    run.arrow_from = placed_on + 5;
    const std::string arrow = key_line(run.arrow_from, run.arrow_from + 600, walk->arrow);
    walk_run(arrow, run.arrow_from + 300);
    run.press = press_on(run.arrow_from);
    if (run.press < 0)
        return run;
    run.close = run.press + close_after;
    walk_run(arrow + key_line(run.press, run.press + 3, "X") + key_line(run.close, run.close + 3, "X"),
             run.close + frames_after);
    return run;
}

// From the pass after the press to the close the menu shows, and he stands
// where the press left him, in the same room.
void expect_held_until_closed(const MenuWalk& run)
{
    ASSERT_TRUE(seen[size_t(run.press)].menu) << "the menu did not open";
    const PassSeen& held = seen[size_t(run.press)];
    for (int pass = run.press + 1; pass < run.close; ++pass) {
        const PassSeen& now = seen[size_t(pass)];
        ASSERT_TRUE(now.menu) << "pass " << pass;
        EXPECT_EQ(now.room, walk->room) << "pass " << pass << ": he left the room with the menu open";
        EXPECT_EQ(now.x, held.x) << "pass " << pass;
        EXPECT_EQ(now.y, held.y) << "pass " << pass;
        if (::testing::Test::HasFailure())
            return;
    }
}

// The pass before the one that took him out of the room (the pass of the
// step into the way out), or -1.
int step_into_way_out(int arrow_from)
{
    const int left = room_left_on(arrow_from);
    return left > arrow_from ? left - 1 : -1;
}

class ExitHold : public ::testing::TestWithParam<ExitWalk> {};

TEST_P(ExitHold, AMenuOpenedOnTheStepIntoTheWayOutHoldsHimInTheRoom)
{
    walk = &GetParam();
    const MenuWalk run = menu_walk(step_into_way_out, 30, 120);
    ASSERT_GT(run.arrow_from, 0) << "the room was never set up";
    ASSERT_GT(run.press, 0) << "the walk never left the room";
    expect_held_until_closed(run);
    if (::testing::Test::HasFailure())
        return;
    EXPECT_GT(room_left_on(run.close), 0) << "the menu closed, and the arrow did not take him out";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ExitHold, ::testing::ValuesIn(exit_walks),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr ExitWalk wall_walks[] = {
    {"first_dungeon_fountain", SCENE_FIRST_DUNGEON, 4, 2, 280, 250, "UP"},
    {"village_square_tavern_wall", SCENE_VILLAGE, 1, 6, 200, 230, "UP"},
    {"mountain_room_31_box", SCENE_MOUNTAIN, 31, 29, 60, 200, "RIGHT"},
};

// How far along the arrow he stands.
float along(const PassSeen& at)
{
    const std::string arrow = walk->arrow;
    return arrow == "UP" ? -at.y : arrow == "DOWN" ? at.y : arrow == "LEFT" ? -at.x : at.x;
}

// The pass before the first on which a wall kept him from going on (the
// pass of the step into it), or -1; -1 too when the walk left the room.
int step_into_wall(int arrow_from)
{
    if (room_left_on(arrow_from) >= 0)
        return -1;
    for (int pass = arrow_from + 1; pass < int(seen.size()); ++pass)
        if (along(seen[size_t(pass)]) <= along(seen[size_t(pass - 1)]))
            return pass - 1;
    return -1;
}

class WallHold : public ::testing::TestWithParam<ExitWalk> {};

TEST_P(WallHold, AMenuOpenedOnTheStepIntoAWallHoldsHimStill)
{
    walk = &GetParam();
    const MenuWalk run = menu_walk(step_into_wall, 30, 20);
    ASSERT_GT(run.arrow_from, 0) << "the room was never set up";
    ASSERT_GT(run.press, run.arrow_from) << "no wall kept him back, or he left the room";
    expect_held_until_closed(run);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WallHold, ::testing::ValuesIn(wall_walks),
                         [](const auto& info) { return std::string(info.param.name); });

// The chamber walked up its passage from the foot, the picture at its lowest.
constexpr float CHAMBER_SCROLL_UP_Y = 120;   // past this line the picture scrolls and sets him back on it
constexpr float CHAMBER_WALK_STEP = 5.5f;    // the picture's step under a walking hero
constexpr float CHAMBER_PICTURE_TOP = 50;    // the picture stops here, the chest right over him

// The pass of his first step past the scroll line, or -1.
int step_past_scroll_line(int arrow_from)
{
    if (room_left_on(arrow_from) >= 0)
        return -1;
    for (int pass = arrow_from; pass < int(seen.size()); ++pass)
        if (seen[size_t(pass)].y < CHAMBER_SCROLL_UP_Y)
            return pass;
    return -1;
}

// The pass before the picture's last step, or -1. That step brings the
// chest's line down to the scroll line, where it sets him.
int step_before_the_top(int arrow_from)
{
    if (room_left_on(arrow_from) >= 0)
        return -1;
    for (int pass = arrow_from + 1; pass < int(seen.size()); ++pass)
        if (seen[size_t(pass)].picture >= CHAMBER_PICTURE_TOP)
            return pass - 1;
    return -1;
}

struct ScrollWalk {
    ExitWalk walk;
    int (*press_on)(int arrow_from);   // the pass the menu opens on
    bool scrolls_on;                   // once it closes, the arrow scrolls the picture on; else the chest stops him
};

std::ostream& operator<<(std::ostream& out, const ScrollWalk& scroll)
{
    return out << scroll.walk.name;
}

const ScrollWalk scroll_walks[] = {
    {{"first_dungeon_chamber_24", SCENE_FIRST_DUNGEON, 24, 3, 284.5f, 200, "UP", nullptr, chamber_picture_y},
     step_past_scroll_line, true},
    {{"first_dungeon_chamber_40", SCENE_FIRST_DUNGEON, 40, 39, 284.5f, 200, "UP", nullptr, chamber_picture_y},
     step_past_scroll_line, true},
    // The last step sets him on the chest's line: the chest must not take
    // back a step of his while he is held.
    {{"first_dungeon_chamber_24_under_the_chest", SCENE_FIRST_DUNGEON, 24, 3, 284.5f, 200, "UP", nullptr,
      chamber_picture_y},
     step_before_the_top, false},
};

class ScrollHold : public ::testing::TestWithParam<ScrollWalk> {};

TEST_P(ScrollHold, AMenuOpenedOnTheStepPastTheScrollLineLetsThePictureTakeHimBackOnce)
{
    const ScrollWalk& scroll = GetParam();
    walk = &scroll.walk;
    const MenuWalk run = menu_walk(scroll.press_on, 30, 20);
    ASSERT_GT(run.arrow_from, 0) << "the room was never set up";
    ASSERT_GT(run.press, run.arrow_from) << "he never stepped past the scroll line";
    const PassSeen& step = seen[size_t(run.press)];
    ASSERT_TRUE(step.menu) << "the menu did not open";
    ASSERT_LT(step.y, CHAMBER_SCROLL_UP_Y);
    // The pass after the step: the picture scrolls under the held hero.
    const PassSeen& scrolled = seen[size_t(run.press + 1)];
    EXPECT_TRUE(scrolled.menu);
    EXPECT_EQ(scrolled.y, CHAMBER_SCROLL_UP_Y) << "not where the picture sets him, on its line";
    EXPECT_EQ(scrolled.x, step.x);
    EXPECT_EQ(scrolled.picture, std::min(step.picture + CHAMBER_WALK_STEP, CHAMBER_PICTURE_TOP))
        << "the picture did not scroll under him";
    for (int pass = run.press + 2; pass < run.close; ++pass) {
        const PassSeen& now = seen[size_t(pass)];
        ASSERT_TRUE(now.menu) << "pass " << pass;
        EXPECT_EQ(now.x, scrolled.x) << "pass " << pass;
        EXPECT_EQ(now.y, scrolled.y) << "pass " << pass;
        EXPECT_EQ(now.picture, scrolled.picture) << "pass " << pass << ": the picture scrolled on";
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_FALSE(seen.back().menu);
    if (scroll.scrolls_on)
        EXPECT_GT(seen.back().picture, scrolled.picture) << "the menu closed, and the arrow did not scroll him on";
    else
        EXPECT_EQ(seen.back().y, CHAMBER_SCROLL_UP_Y) << "the chest did not stop him under it";
}

INSTANTIATE_TEST_SUITE_P(TallChamber, ScrollHold, ::testing::ValuesIn(scroll_walks),
                         [](const auto& info) { return std::string(info.param.walk.name); });

} // namespace
