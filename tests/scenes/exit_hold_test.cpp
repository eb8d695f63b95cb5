// A menu opened on the pass of the hero's step into a place holds him where
// he stood before that pass: he takes no step on it, whatever the place is,
// and nothing moves while the menu shows; once it is closed the arrow still
// held takes him on. The places, a table of walks each:
// - a room's way out (one walk for each scene's own exit test, started where
//   the story's walk into that exit begins): he leaves once the menu closes;
// - a wall that turns his step back on the next pass, or on the pass itself
//   (the master's house, whose walls the village tests after his step): he
//   stays stopped;
// - a person (the village's item seller, a man in the city's bar, the
//   mountain's father walking back down, who stops for him) and the first
//   dungeon's pedestal, which take his step back on the pass itself: he
//   stays stopped;
// - a scroll line, past which the room's picture scrolls under him (the tall
//   chamber and the long hall of the first dungeon, the mountain's cave,
//   ledge and climb, the north forest's glade, the water dungeon's great
//   hall): the picture keeps still with him, and scrolls on once the menu
//   closes. Under the chamber's chest he stops one step short of the
//   picture's last scroll and walks on: the step held is the one that would
//   bring the chest down to him, and once the menu closes the chest stops
//   him. In the glade a wall, tested after the scroll, may turn him back
//   past the line: the menu opened then keeps the picture still from the
//   next pass on.
// The pass of the step is found from a walk without the menu. Beside them,
// a portal, which takes him whatever holds him.
#include "scene_run.h"

#include "support/key_script.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "scenes/mountain/monster_rooms.h"
#include "scenes/mountain/mountain_father.h"
#include "scenes/mountain/mountain_paths.h"
#include "scenes/north_forest/glade.h"
#include "scenes/second_dungeon/second_dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ExitWalk {
    const char* name;
    int scene;
    int room, previous;
    float x, y;          // a dozen steps before the place
    const char* arrow;
    void (*prepare)() = nullptr;   // what the room needs besides, once it is set up
    float (*picture)() = nullptr;  // where the room's scrolling picture stands (none: it does not scroll)
};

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

// Walls that turn his step back on the pass after it.
constexpr ExitWalk wall_walks[] = {
    {"first_dungeon_fountain", SCENE_FIRST_DUNGEON, 4, 2, 280, 250, "UP"},
    {"village_square_tavern_wall", SCENE_VILLAGE, 1, 6, 200, 230, "UP"},
    {"mountain_room_31_box", SCENE_MOUNTAIN, 31, 29, 60, 200, "RIGHT"},
};

// What the step is into, and so how the first walk shows it and what the
// arrow does once the menu is closed.
enum Place {
    WAY_OUT,        // the pass after it takes him out of the room; so does the arrow after the menu
    TURNED_BACK,    // the pass after it turns him back; after the menu he stays stopped
    TAKEN_BACK,     // the pass itself takes it back, so he seems to stand; after the menu he stays stopped
    SCROLL_LINE,    // it takes him past the line; after the menu the picture scrolls on
    SCROLL_END,     // the first after a stop, the picture's last scroll follows it; after the menu he stops
    // The pass after it a wall turns him back over the line (by his last step
    // on the other axis), and the picture scrolls on the pass after that. The
    // menu opens on the pass the wall turns him, which the room tests before
    // his keys: from the next pass on nothing moves. After the menu the
    // picture scrolls on.
    SCROLL_TURNED,
};

struct StepRow {
    ExitWalk walk;
    Place place;
    float line = 0;   // for the scrolls: past this x or y (as the arrow goes) the picture scrolls
};

std::ostream& operator<<(std::ostream& out, const StepRow& row)
{
    return out << row.walk.name;
}

template <size_t N>
std::vector<StepRow> rows_of(const ExitWalk (&walks)[N], Place place)
{
    std::vector<StepRow> rows;
    for (const ExitWalk& walk : walks)
        rows.push_back({walk, place});
    return rows;
}

// The master's house tests its walls after his step, so they take it back on
// the pass itself; by the door its walls leave him in a corner inside one of
// them.
const StepRow wall_rows_taken_back[] = {
    {{"village_master_house_corner", SCENE_VILLAGE, 7, 6, 428.5f, 7.5f, "DOWN,RIGHT"}, TAKEN_BACK},
};

// Room 2 of the mountain once his father's talk is over: the father on his
// way back down the path from the ledge, walking into the hero below him.
void father_on_his_way_down()
{
    hero_state.story_stage = 0;
    mountain_father_room = 2;
    father_walking = 1;
    cutscene_step = 9;   // the mountain's music already back
    father_sprite.x = 420;
    father_sprite.y = 60;
    const float path[][2] = {{420, 327}, {66, 327}, {66, 490}};
    for (int i = 0; i < 3; ++i) {
        father_path[i].x = path[i][0];
        father_path[i].y = path[i][1];
    }
    father_path_index = 0;
}

// The village's item seller pushes him out of a circle round her on the pass
// of his step into it, and so does the mountain's father, who stops for him;
// a city person, and the first dungeon's pedestal, take the step back on that
// pass.
const StepRow person_rows[] = {
    {{"village_east_item_seller", SCENE_VILLAGE, 6, 1, 272, 260, "UP"}, TAKEN_BACK},
    {{"mountain_father_on_his_way_down", SCENE_MOUNTAIN, 2, 1, 424, 320, "UP", father_on_his_way_down}, TAKEN_BACK},
    {{"city_bar_old_man", SCENE_CITY, 3, 1, 150, 225, "RIGHT"}, TAKEN_BACK},
    {{"first_dungeon_pedestal", SCENE_FIRST_DUNGEON, 21, 20, 290, 250, "UP"}, TAKEN_BACK},
};

// The pictures that scroll under him: the mountain's ledge and cave
// sideways, its climb up and down, the first dungeon's long hall sideways,
// the glade's map both ways.
float ledge_picture_x()
{
    return portal_panorama_sprite.x;
}

float climb_picture_y()
{
    return climb_front_sprite.y;
}

float cave_picture_x()
{
    return room23_near_sprite.x;
}

float long_hall_picture_x()
{
    return corridor_offset;
}

float glade_picture_y()
{
    return scroll_map_sprite.y;
}

// No monster of the room comes at him on the way.
void beat_the_monsters()
{
    for (MonsterRecord& monster : room_monsters)
        monster.hp = 0;
}

// The glade's ogres beaten, and his last step up or down an up-step.
void glade_last_step_up()
{
    beat_the_monsters();
    hero_state.hero_dy = -4;
}

// The chamber from its foot (the picture at its lowest), the ledge from its
// middle, the climb and the great hall from either end; the long hall, the
// cave and the glade from the east, as their pictures stand when he comes in
// from there.
const StepRow scroll_rows[] = {
    {{"first_dungeon_chamber_24", SCENE_FIRST_DUNGEON, 24, 3, 284.5f, 200, "UP", nullptr, chamber_picture_y},
     SCROLL_LINE, 120},
    {{"first_dungeon_chamber_40", SCENE_FIRST_DUNGEON, 40, 39, 284.5f, 200, "UP", nullptr, chamber_picture_y},
     SCROLL_LINE, 120},
    // Held on the line, the chest's line stays above him.
    {{"first_dungeon_chamber_24_under_the_chest", SCENE_FIRST_DUNGEON, 24, 3, 284.5f, 200, "UP", nullptr,
      chamber_picture_y},
     SCROLL_END, 120},
    {{"first_dungeon_long_hall_west", SCENE_FIRST_DUNGEON, 28, 27, 250, 220, "LEFT", beat_the_monsters,
      long_hall_picture_x},
     SCROLL_LINE, 180},
    {{"mountain_ledge_west", SCENE_MOUNTAIN, 34, 33, 268, 300, "LEFT", nullptr, ledge_picture_x}, SCROLL_LINE, 199},
    {{"mountain_ledge_east", SCENE_MOUNTAIN, 34, 33, 268, 300, "RIGHT", nullptr, ledge_picture_x}, SCROLL_LINE, 399},
    {{"mountain_climb_up", SCENE_MOUNTAIN, 33, 12, 121, 200, "UP", nullptr, climb_picture_y}, SCROLL_LINE, 100},
    {{"mountain_climb_down", SCENE_MOUNTAIN, 33, 34, 121, 300, "DOWN", nullptr, climb_picture_y}, SCROLL_LINE, 400},
    {{"mountain_cave_west", SCENE_MOUNTAIN, 23, 22, 300, 272, "LEFT", beat_the_monsters, cave_picture_x},
     SCROLL_LINE, 200},
    {{"north_forest_glade_down", SCENE_NORTH_FOREST, 6, 8, 400, 200, "DOWN", beat_the_monsters, glade_picture_y},
     SCROLL_LINE, 260},
    // Along the glade's lower line into its east edge: the edge turns him
    // back below the line.
    {{"north_forest_glade_east_edge", SCENE_NORTH_FOREST, 6, 8, 490, 260, "RIGHT", glade_last_step_up,
      glade_picture_y},
     SCROLL_TURNED},
    {{"second_dungeon_hall_down", SCENE_SECOND_DUNGEON, 1, 2, 284, 150, "DOWN", nullptr, hall_picture_y},
     SCROLL_LINE, 260},
    {{"second_dungeon_hall_up", SCENE_SECOND_DUNGEON, 1, 0, 284, 220, "UP", nullptr, hall_picture_y},
     SCROLL_LINE, 124},
};

// What each pass left, seen before the next one.
struct PassSeen {
    int scene, room;
    bool menu;
    float x, y;
    float picture;
    bool held;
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
                    walk->picture ? walk->picture() : 0.0f, hero_state.input_blocked != 0});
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

// seen[k] is what pass k left. The first pass from `from` on that took the
// hero out of the room, or -1.
int room_left_on(const std::vector<PassSeen>& passes, int from)
{
    for (size_t k = size_t(from); k < passes.size(); ++k)
        if (passes[k].scene != walk->scene || passes[k].room != walk->room)
            return int(k);
    return -1;
}

// How far along the arrows he stands.
float along(float x, float y)
{
    std::istringstream arrows(walk->arrow);
    float sum = 0;
    for (std::string arrow; std::getline(arrows, arrow, ',');)
        sum += arrow == "UP" ? -y : arrow == "DOWN" ? y : arrow == "LEFT" ? -x : x;
    return sum;
}

float along(const PassSeen& at)
{
    return along(at.x, at.y);
}

// The first pass after `from` that did not take him further along, or -1;
// -1 too when the walk left the room.
int first_pass_stopped(const std::vector<PassSeen>& passes, int from)
{
    if (room_left_on(passes, from) >= 0)
        return -1;
    for (int pass = from + 1; pass < int(passes.size()); ++pass)
        if (along(passes[size_t(pass)]) <= along(passes[size_t(pass - 1)]))
            return pass;
    return -1;
}

bool picture_moved_on(const std::vector<PassSeen>& passes, int pass)
{
    return passes[size_t(pass)].picture != passes[size_t(pass - 1)].picture;
}

// From a walk without the menu (the arrow held from `from` on): the pass of
// his step into the place, or -1.
int step_pass(const StepRow& row, const std::vector<PassSeen>& passes, int from)
{
    switch (row.place) {
    case WAY_OUT: {
        const int left = room_left_on(passes, from);
        return left > from ? left - 1 : -1;
    }
    case TURNED_BACK: {
        const int stopped = first_pass_stopped(passes, from);
        return stopped > from + 1 ? stopped - 1 : -1;
    }
    case TAKEN_BACK: {
        const int stopped = first_pass_stopped(passes, from);
        return stopped > from + 1 ? stopped : -1;
    }
    case SCROLL_LINE:
    case SCROLL_END:
        // The picture moves on the pass after his step past the line, or on
        // that pass itself, setting him back on the line at once.
        for (int pass = from; pass < int(passes.size()); ++pass)
            if (along(passes[size_t(pass)]) > along(row.line, row.line) || picture_moved_on(passes, pass))
                return pass;
        return -1;
    case SCROLL_TURNED:
        for (int pass = from + 2; pass < int(passes.size()); ++pass)
            if (picture_moved_on(passes, pass))
                return pass - 1;
        return -1;
    }
    return -1;
}

// The pass of the picture's last move, with twenty passes still after it
// and the picture at rest on them, or -1.
int last_scroll(const std::vector<PassSeen>& passes, int from)
{
    for (int pass = int(passes.size()) - 21; pass > from; --pass)
        if (picture_moved_on(passes, pass))
            return pass;
    return -1;
}

// The walk with the arrow held from a few passes after the room is ready:
// without a menu, then with X going down on the pass of his step into the
// place and again 30 passes later.
struct MenuWalk {
    std::vector<PassSeen> plain;   // the walk without a menu
    int arrow_from = -1;           // the arrow goes down
    int walk_from = -1;            // ... and the step is looked for from here
    int press = -1, close = -1;
};

MenuWalk menu_walk(const StepRow& row)
{
    MenuWalk run;
    walk = &row.walk;
    walk_run("", 3000);
    if (placed_on < 0)
        return run;
    run.arrow_from = run.walk_from = placed_on + 5;
    std::string arrow = key_line(run.arrow_from, run.arrow_from + 600, walk->arrow);
    walk_run(arrow, run.arrow_from + 300);
    if (row.place == SCROLL_END) {
        // Walked up without a stop, the picture's last move settles the step
        // before it. He lets go of the arrow one step short of that one, and
        // the step he takes as he presses it again is the one looked for.
        const int last = last_scroll(seen, run.arrow_from);
        if (last < 0)
            return run;
        run.walk_from = last + 8;
        arrow = key_line(run.arrow_from, last - 2, walk->arrow) +
                key_line(run.walk_from, run.walk_from + 600, walk->arrow);
        walk_run(arrow, run.walk_from + 60);
    }
    run.plain = seen;
    run.press = step_pass(row, run.plain, run.walk_from);
    if (run.press < 0)
        return run;
    run.close = run.press + 30;
    walk_run(arrow + key_line(run.press, run.press + 3, "X") + key_line(run.close, run.close + 3, "X"),
             run.close + (row.place == WAY_OUT ? 120 : 40));
    return run;
}

// How far along the walk without the menu took him at most.
float furthest(const MenuWalk& run)
{
    float most = along(run.plain[size_t(run.arrow_from)]);
    for (size_t k = size_t(run.arrow_from); k < run.plain.size(); ++k)
        most = std::max(most, along(run.plain[k]));
    return most;
}

void expect_a_held_step(const StepRow& row)
{
    const MenuWalk run = menu_walk(row);
    ASSERT_GT(run.arrow_from, 0) << "the room was never set up";
    ASSERT_GE(run.press, run.walk_from) << "the walk without the menu found no step into the place";
    if (row.place == SCROLL_END) {
        ASSERT_EQ(run.plain[size_t(run.press) + 1].picture, run.plain.back().picture)
            << "without the menu, the picture's move after the step found is not its last";
    }
    ASSERT_TRUE(seen[size_t(run.press)].menu) << "the menu did not open";

    // From the pass of the press to the one that closes the menu he stands
    // where the pass before left him, and so does the picture.
    const int still_from = row.place == SCROLL_TURNED ? run.press + 1 : run.press;
    const PassSeen& before = seen[size_t(still_from - 1)];
    for (int pass = still_from; pass <= run.close; ++pass) {
        const PassSeen& now = seen[size_t(pass)];
        const char* when = pass == run.press ? " (the pass the menu opens)" : "";
        EXPECT_EQ(now.menu, pass < run.close) << "pass " << pass << when;
        EXPECT_EQ(now.scene, before.scene) << "pass " << pass << when << ": he left the scene";
        EXPECT_EQ(now.room, before.room) << "pass " << pass << when << ": he left the room";
        EXPECT_EQ(now.x, before.x) << "pass " << pass << when;
        EXPECT_EQ(now.y, before.y) << "pass " << pass << when;
        EXPECT_EQ(now.picture, before.picture) << "pass " << pass << when << ": the picture scrolled";
        if (::testing::Test::HasFailure())
            return;
    }

    // The arrow, still held, takes him on.
    switch (row.place) {
    case WAY_OUT:
        EXPECT_GT(room_left_on(seen, run.close), 0) << "the menu closed, and the arrow did not take him out";
        break;
    case SCROLL_LINE:
    case SCROLL_TURNED:
    case SCROLL_END: {
        bool scrolled = false;
        for (size_t k = size_t(run.close) + 1; k < seen.size(); ++k)
            scrolled = scrolled || seen[k].picture != before.picture;
        EXPECT_TRUE(scrolled) << "the menu closed, and the arrow did not scroll the picture on";
        if (row.place != SCROLL_END)
            break;
        EXPECT_EQ(seen.back().picture, run.plain.back().picture) << "the picture did not come to its end";
        [[fallthrough]];
    }
    case TURNED_BACK:
    case TAKEN_BACK: {
        EXPECT_LT(room_left_on(seen, run.close), 0);
        const float most = furthest(run);
        for (size_t k = size_t(run.close); k < seen.size(); ++k)
            ASSERT_LE(along(seen[k]), most) << "pass " << k << ": he went further than without the menu";
        break;
    }
    }
}

class ExitHold : public ::testing::TestWithParam<StepRow> {};
class WallHold : public ::testing::TestWithParam<StepRow> {};
class PersonHold : public ::testing::TestWithParam<StepRow> {};
class ScrollHold : public ::testing::TestWithParam<StepRow> {};

TEST_P(ExitHold, HeTakesNoStepOnThePassTheMenuOpens)
{
    expect_a_held_step(GetParam());
}

TEST_P(WallHold, HeTakesNoStepOnThePassTheMenuOpens)
{
    expect_a_held_step(GetParam());
}

TEST_P(PersonHold, HeTakesNoStepOnThePassTheMenuOpens)
{
    expect_a_held_step(GetParam());
}

TEST_P(ScrollHold, HeTakesNoStepOnThePassTheMenuOpens)
{
    expect_a_held_step(GetParam());
}

// A portal holds him from his step into its reach while its flash shows and
// takes him as the flash ends, as the game's own doing: a menu opened in the
// flash holds him too but keeps him no longer, and it closes as he goes (the
// pass that leaves reads none of his keys).
void open_the_portal()
{
    for (int flag = 0; flag < 5; ++flag)
        hero_state.puzzle_flags[flag] = 1;
}

const ExitWalk portal_walks[] = {
    {"mountain_ledge", SCENE_MOUNTAIN, 34, 33, 268, 407, "UP", open_the_portal},
    {"first_dungeon_corridor", SCENE_FIRST_DUNGEON, 1, 0, 5, 223, "RIGHT"},
};

void PrintTo(const ExitWalk& walk, std::ostream* out)
{
    *out << walk.name;
}

class PortalHold : public ::testing::TestWithParam<ExitWalk> {};

TEST_P(PortalHold, AMenuInTheFlashHoldsHimUntilThePortalTakesHim)
{
    walk = &GetParam();
    walk_run("", 3000);
    ASSERT_GE(placed_on, 0) << "the room was never set up";
    const int arrow_from = placed_on + 5;
    const std::string arrow = key_line(arrow_from, arrow_from + 3000, walk->arrow);
    walk_run(arrow, arrow_from + 2500);
    const std::vector<PassSeen> plain = seen;
    const int left = room_left_on(plain, arrow_from);
    ASSERT_GT(left, 0) << "the portal did not take him";
    // The flash: the passes that held him up to his going.
    int flash = left;
    while (flash > arrow_from && plain[size_t(flash - 1)].held)
        --flash;
    ASSERT_LT(flash + 10, left) << "no flash held him before the portal took him";

    const int press = flash + 5;
    walk_run(arrow + key_line(press, press + 3, "X"), left + 10);
    ASSERT_TRUE(seen[size_t(press)].menu) << "the menu did not open";
    const int left_with_menu = room_left_on(seen, arrow_from);
    ASSERT_GT(left_with_menu, press) << "the portal did not take him";
    EXPECT_LE(left_with_menu, left) << "the menu kept him from the portal";
    const PassSeen& before = seen[size_t(press - 1)];
    for (int pass = press; pass < left_with_menu; ++pass) {
        EXPECT_TRUE(seen[size_t(pass)].menu) << "pass " << pass;
        EXPECT_EQ(seen[size_t(pass)].x, before.x) << "pass " << pass;
        EXPECT_EQ(seen[size_t(pass)].y, before.y) << "pass " << pass;
    }
    EXPECT_FALSE(seen[size_t(left_with_menu)].menu) << "his menu went with him through the portal";
}

const auto row_name = [](const auto& info) { return std::string(info.param.walk.name); };

INSTANTIATE_TEST_SUITE_P(EveryScene, ExitHold, ::testing::ValuesIn(rows_of(exit_walks, WAY_OUT)), row_name);
INSTANTIATE_TEST_SUITE_P(EveryKind, WallHold, ::testing::ValuesIn(rows_of(wall_walks, TURNED_BACK)), row_name);
INSTANTIATE_TEST_SUITE_P(TakenBack, WallHold, ::testing::ValuesIn(wall_rows_taken_back), row_name);
INSTANTIATE_TEST_SUITE_P(InTheWay, PersonHold, ::testing::ValuesIn(person_rows), row_name);
INSTANTIATE_TEST_SUITE_P(ScrollingRooms, ScrollHold, ::testing::ValuesIn(scroll_rows), row_name);
INSTANTIATE_TEST_SUITE_P(BothPortals, PortalHold, ::testing::ValuesIn(portal_walks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
