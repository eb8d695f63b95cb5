// What A opens away from the towns holds the hero where he stands: the
// mountain's chest, the north forest's Dark Wood chest and the chest of the
// second scroll (the first dungeon's chests have a file of their own: the
// scenes' headers name things alike). Each is walked up to from each side
// there is a way in from, A pressed together with the arrow as soon as it can
// open and the arrow kept held: its message must show and hold him still,
// close (by A, or on its own), and then let him walk away. From a side with
// no way in it must not open.
#include "mountain_fixture.h"
#include "north_forest_fixture.h"
#include "second_dungeon_fixture.h"
#include "talk_walk.h"

#include "scenes/mountain/mountain_chest.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/last_rooms.h"

#include <algorithm>

namespace {

// A side walked up to, A pressed as soon as it can open.
constexpr SideWalk OPEN = {TALKS};

// ---------------------------------------------------------------------------
// The mountain: room 31's chest of Bastilik Steel, whose notice runs out on
// its own.

constexpr int MOUNTAIN_CHEST_NOTICE = 0;   // the chest's notice shows
constexpr int MOUNTAIN_CHEST_OPEN = 1;     // the chest's frame once opened
constexpr float MOUNTAIN_CHEST_REACH = 30;
constexpr float MOUNTAIN_WEST_WALL_X = 100;   // room 31 keeps him right of this

const TalkPlace mountain_chest = {
    [] {
        return bastilik_chest_sprite.current_frame != MOUNTAIN_CHEST_OPEN &&
               scene_centre_distance<double>(&bastilik_chest_sprite, hero_state.field_sprite) <= MOUNTAIN_CHEST_REACH;
    },
    [] { return bastilik_chest_sprite.game_ints[MOUNTAIN_CHEST_NOTICE] == 1 && hero_state.input_blocked != 0; },
    nullptr,
    [](Side side, float* x, float* y) {
        near_centre_start(bastilik_chest_sprite, MOUNTAIN_CHEST_REACH, side, x, y);
        // The cave's west wall stands two pixels short of his reach.
        *x = std::max(*x, MOUNTAIN_WEST_WALL_X + 0.5f);
    },
    false,
};

Approach mountain_chest_walk(const WalkFrom& from)
{
    talk_walk_begin(&mountain_chest, from, 31);
    mountain_start.room = 31;
    mountain_start.previous_room = 29;
    mountain_start.before_pass = [](int pass) {
        if (pass < 10)
            mountain_quiet_room();
        talk_walk_pass(pass);
    };
    mountain_run("", talk_walk_frames());
    return talk_walk_seen();
}

// ---------------------------------------------------------------------------
// The north forest: room 4's Dark Wood chest, its message 2000 ms long.

namespace nf = north_forest_test;

constexpr float DARK_WOOD_Y_MIN = 298, DARK_WOOD_Y_MAX = 360;

const TalkPlace dark_wood_chest_place = {
    [] {
        const Sprite* hero = hero_state.field_sprite;
        return hero_state.key_items[KEY_DARK_WOOD_OWNED] == 0 && dark_wood_chest.x - 10 <= hero->x &&
               hero->x <= dark_wood_chest.x + float(dark_wood_chest.width) + 10 && DARK_WOOD_Y_MIN <= hero->y &&
               hero->y <= DARK_WOOD_Y_MAX;
    },
    [] {
        return dark_wood_chest.current_frame == 1 && hero_state.key_items[KEY_DARK_WOOD_OWNED] == 0 &&
               hero_state.input_blocked != 0;
    },
    nullptr,
    [](Side side, float* x, float* y) {
        box_start(dark_wood_chest.x - 10, dark_wood_chest.x + float(dark_wood_chest.width) + 10, DARK_WOOD_Y_MIN,
                  DARK_WOOD_Y_MAX, side, x, y);
    },
    false,
};

// Room 4, the hero by its chest.
void dark_wood_room_start(void (*before_pass)(int pass))
{
    nf::forest_start.room = 4;
    nf::forest_start.x = 490;
    nf::forest_start.y = 330;
    nf::forest_start.before_pass = before_pass;
}

Approach dark_wood_walk(const WalkFrom& from)
{
    talk_walk_begin(&dark_wood_chest_place, from, 4);
    dark_wood_room_start(talk_walk_pass);
    nf::forest_run("", talk_walk_frames());
    return talk_walk_seen();
}

// ---------------------------------------------------------------------------
// The second dungeon: the last room's chest and the second scroll, which A
// closes once it has shown a while.

constexpr int WATER_CHEST_SLOT = 14;
constexpr float WATER_CHEST_REACH = 10, WATER_CHEST_TOP_Y = 285;

const TalkPlace scroll_chest = {
    [] {
        const Sprite& chest = room_sprite_pool[WATER_CHEST_SLOT];
        const Sprite* hero = hero_state.field_sprite;
        return hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] == 0 && chest.x - WATER_CHEST_REACH <= hero->x &&
               hero->x <= chest.x + float(chest.width) + WATER_CHEST_REACH && 0 <= hero->y &&
               hero->y <= WATER_CHEST_TOP_Y;
    },
    [] { return scroll_dialog_open != 0 && hero_state.input_blocked != 0; },
    nullptr,
    [](Side side, float* x, float* y) {
        const Sprite& chest = room_sprite_pool[WATER_CHEST_SLOT];
        box_start(chest.x - WATER_CHEST_REACH, chest.x + float(chest.width) + WATER_CHEST_REACH, 0,
                  WATER_CHEST_TOP_Y, side, x, y);
    },
    true,
};

// The last room, the hero by its chest.
void scroll_room_start(void (*before_pass)(int pass))
{
    water_start.room = 49;
    water_start.previous_room = 48;
    water_start.story_stage = 8;
    water_start.x = 60.0f;
    water_start.y = 280.0f;
    water_start.before_pass = before_pass;
}

Approach scroll_chest_walk(const WalkFrom& from)
{
    talk_walk_begin(&scroll_chest, from, 49);
    scroll_room_start(talk_walk_pass);
    water_run("", talk_walk_frames());
    return talk_walk_seen();
}

} // namespace

TEST(FieldTalkHolds, TheMountainsChest)
{
    // It stands in a niche of the cave, rock over and under it; the niche
    // runs past it, and he comes back along it from the left.
    talk_walk_every_side(mountain_chest_walk, {OPEN, OPEN, not_walkable("the rock over the niche"),
                                               not_walkable("the rock under the niche")});
}

TEST(FieldTalkHolds, TheDarkWoodChest)
{
    talk_walk_every_side(dark_wood_walk, {OPEN, OPEN, OPEN, OPEN});
}

TEST(FieldTalkHolds, TheSecondScrollsChest)
{
    talk_walk_every_side(scroll_chest_walk,
                         {OPEN, OPEN, not_walkable("its reach runs up to the room's top edge"), OPEN});
}

// Moved from a chest by whatever else than his own steps while its message
// shows, the hero still sees it out: the message is the chest's, not the
// place's. Each run moves him away on the pass after the press.
namespace {

void moved_off_the_dark_wood(int pass)
{
    if (pass == 6)
        hero_state.field_sprite->y = DARK_WOOD_Y_MIN - 60;
}

void moved_off_the_scroll(int pass)
{
    if (pass == 4)
        hero_state.field_sprite->x = 300.0f;
}

} // namespace

TEST(FieldTalkHolds, TheDarkWoodMessageRunsOutWhereverHeStands)
{
    dark_wood_room_start(moved_off_the_dark_wood);
    const nf::ForestRun run = nf::forest_run(nf::forest_keys(3, 3, "A"), 120);
    EXPECT_EQ(state_value(run.state, "hero.key_items[10]"), "1");
    EXPECT_EQ(state_value(run.state, "hero.input_blocked"), "0");
}

TEST(FieldTalkHolds, TheSecondScrollClosesWithAWhereverHeStands)
{
    scroll_room_start(moved_off_the_scroll);
    const WaterRun run = water_run(water_keys(2, 2, "A") + key_taps("A", 7, 2, 79), 80);
    EXPECT_EQ(water_state(run, "hero.key_items[4]"), "1");
    EXPECT_EQ(water_state(run, "hero.input_blocked"), "0");
    EXPECT_EQ(scroll_dialog_open, 0);
}
