// The kingdom map viewer, reached from the status menu: A on the map's slot
// opens it, the arrows scroll it within its bounds, S closes it, and a second
// opening always starts afresh.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/text.h"
#include "ui/kingdom_map.h"
#include "ui/status_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The status menu open on the map's slot.
void on_map_slot()
{
    hero_state.status_menu_open = 1;
    hero_state.input_blocked = 1;
    key_item_cursor = KEY_KINGDOM_MAP_OWNED;
}

// The map open from the room's first frame.
void map_shown()
{
    on_map_slot();
    hero_state.map_open = 1;
}

} // namespace

TEST(KingdomMap, OpensFromTheStatusMenuAndClosesWithS)
{
    menu_room_setup = on_map_slot;
    const MenuRun run = menu_room_run("2 2 A\n5 5 S\n8 8 S\n", 10);
    EXPECT_TRUE(run.drawn(1, 40, 380, "a : See Kingdom Of Jiran Map", TEXT_YELLOW));
    // Open: the map covers the menu, whose lines after the key items are not drawn.
    EXPECT_TRUE(run.drawn(3, 0, 445, "Left/Right,Up/Down : Scroll Map", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(3, 0, 460, "s : Close Map", TEXT_YELLOW));
    EXPECT_FALSE(run.drawn_anywhere(3, "ITEMS"));
    EXPECT_TRUE(run.drawn_anywhere(1, "ITEMS"));
    // S closes the map on its frame without the hints; the menu stays open under it.
    EXPECT_FALSE(run.drawn_anywhere(5, "s : Close Map"));
    EXPECT_TRUE(run.drawn_anywhere(6, "ITEMS"));
    // The next S closes the menu.
    EXPECT_FALSE(run.drawn_anywhere(9, "LEVEL 1"));
    EXPECT_EQ(hero_state.map_open, 0);
    EXPECT_EQ(hero_state.status_menu_open, 0);
    EXPECT_EQ(map_loaded, 0);
    EXPECT_EQ(map_sprite.frames[0], nullptr);
}

TEST(KingdomMap, OnlyTheStatusMenuOpensIt)
{
    // Without the status menu the main loop drops the request: nothing shows.
    menu_room_setup = [] { hero_state.map_open = 1; };
    const MenuRun run = menu_room_run("", 3);
    EXPECT_EQ(hero_state.map_open, 0);
    EXPECT_EQ(map_loaded, 0);
    EXPECT_FALSE(run.drawn_anywhere(2, "s : Close Map"));

    // Nor does A on another slot, or without the map.
    menu_room_setup = [] {
        on_map_slot();
        key_item_cursor = KEY_BAG_LEVEL;
    };
    menu_room_run("2 2 A\n", 4);
    EXPECT_EQ(hero_state.map_open, 0);
    menu_room_setup = [] {
        on_map_slot();
        hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 0;
    };
    const MenuRun without = menu_room_run("2 2 A\n", 4);
    EXPECT_EQ(hero_state.map_open, 0);
    EXPECT_TRUE(without.drawn(3, 120, 245, "14. Empty"));
}

TEST(KingdomMap, ScrollsWithinItsBounds)
{
    struct Case {
        const char* key;
        int frames;
        float x, y;
    } cases[] = {
        {"RIGHT", 68, -374.0f, -170.5f},
        {"RIGHT", 69, -379.0f, -170.5f},
        {"RIGHT", 90, -379.0f, -170.5f},
        {"DOWN", 21, 0.0f, -286.0f},
        {"DOWN", 22, 0.0f, -289.0f},
        {"UP", 31, 0.0f, 0.0f},
        {"UP", 40, 0.0f, 0.0f},
        {"LEFT", 10, 0.0f, -170.5f},
    };
    for (const Case& c : cases) {
        menu_room_setup = map_shown;
        menu_room_run(std::string("0 200 ") + c.key + "\n", c.frames);
        EXPECT_EQ(map_sprite.x, c.x) << c.key << " " << c.frames;
        EXPECT_EQ(map_sprite.y, c.y) << c.key << " " << c.frames;
        EXPECT_EQ(map_text_sprite.x, c.x);
        EXPECT_EQ(map_text_sprite.y, c.y);
        // The marker keeps its place on the map: the mountain's corner moved as far.
        EXPECT_EQ(map_marker_sprite.x, 220.0f + c.x) << c.key << " " << c.frames;
        EXPECT_EQ(map_marker_sprite.y, 187.0f + (c.y + 170.5f)) << c.key << " " << c.frames;
    }
    // Two arrows act in one frame.
    menu_room_setup = map_shown;
    menu_room_run("0 200 RIGHT,DOWN\n", 3);
    EXPECT_EQ(map_sprite.x, -16.5f);
    EXPECT_EQ(map_sprite.y, -187.0f);
}

TEST(KingdomMap, MarkerStandsOnTheHerosArea)
{
    struct Case {
        int scene;
        float x, y;
    } cases[] = {
        {SCENE_VILLAGE, 231.0f, 214.5f},
        {SCENE_FIRST_DUNGEON, 220.0f, 187.0f},
        {SCENE_MOUNTAIN, 220.0f, 187.0f},
        {SCENE_NORTH_FOREST, 258.5f, 203.5f},
        {SCENE_SECOND_DUNGEON, 258.5f, 203.5f},
        {SCENE_SOUTH_FOREST, 248.5f, 244.0f},
        {SCENE_CITY, 248.5f, 284.0f},
    };
    for (const Case& c : cases) {
        menu_room_scene_id = c.scene;
        menu_room_setup = map_shown;
        menu_room_run("", 2);
        EXPECT_EQ(map_marker_sprite.x, c.x) << c.scene;
        EXPECT_EQ(map_marker_sprite.y, c.y) << c.scene;
        EXPECT_EQ(map_sprite.y, -170.5f);
    }
}

TEST(KingdomMap, MarkerPulses)
{
    static std::vector<float> widths;
    menu_room_setup = map_shown;
    menu_room_before_frame = [](int pass) {
        if (pass > 0)
            widths.push_back(marker_width);
    };
    menu_room_run("", 60);
    ASSERT_GE(widths.size(), 40u);
    EXPECT_EQ(widths[0], 27.5f);
    EXPECT_EQ(*std::min_element(widths.begin(), widths.end()), 9.5f);
    EXPECT_EQ(*std::max_element(widths.begin(), widths.end()), 41.0f);
    EXPECT_EQ(marker_height - marker_width, 16.0f);
}

TEST(KingdomMap, ReopenedAfterTheMenuClosedUnderItStartsAfresh)
{
    menu_room_setup = map_shown;
    menu_room_before_frame = [](int pass) {
        // The menu closes under the map (a dialogue, a death), and opens again.
        if (pass == 12)
            hero_state.status_menu_open = 0;
        if (pass == 15)
            hero_state.status_menu_open = 1;
    };
    menu_room_after_last_frame = [] {
        EXPECT_EQ(hero_state.map_open, 1);
        EXPECT_EQ(map_loaded, 1);
        EXPECT_EQ(map_sprite.x, 0.0f);
        EXPECT_EQ(map_sprite.y, -170.5f);
        EXPECT_EQ(map_marker_sprite.x, 220.0f);
    };
    menu_room_run("0 9 RIGHT\n17 17 A\n", 19);
}

TEST(KingdomMap, ABattleClosesIt)
{
    menu_room_setup = map_shown;
    menu_room_before_frame = [](int pass) {
        if (pass == 3) {
            battle_record.battle_active = 1;
            battle_record.battle_turn = 1;
        }
    };
    // With the map gone, S closes the status menu again.
    const MenuRun run = menu_room_run("6 6 S\n", 8);
    EXPECT_TRUE(run.drawn_anywhere(2, "s : Close Map"));
    EXPECT_FALSE(run.drawn_anywhere(3, "s : Close Map"));
    EXPECT_TRUE(run.drawn(4, 100, 65, "LEVEL 1"));
    EXPECT_EQ(hero_state.map_open, 0);
    EXPECT_EQ(map_loaded, 0);
    EXPECT_EQ(hero_state.status_menu_open, 0);
}
