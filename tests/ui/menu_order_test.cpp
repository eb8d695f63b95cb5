// The order in which a field scene draws the menus: a menu higher in the
// order clears the requests of the lower ones while it is requested.
#include "menu_room.h"

#include "hero/hero_state.h"

#include <gtest/gtest.h>

namespace {

// One request flag per menu, in the order the scene ranks them.
struct Requests {
    uint8_t level_up, combo, status, item, skill;
};

// File-level so the captureless setup lambda can read the current case.
Requests requests;

// A line only each menu draws.
const char* const level_up_line = "LEVEL UP";
const char* const combo_line = "AVAILABLE SKILLS";
const char* const status_line = "KEY ITEMS";
const char* const item_line = "1-5 : Use ITEM";
// The first skill line; skill alone also checks item_line stays hidden.
const char* const skill_line = "* Air Strike (Str +3) (3MP) (LV 1)";

} // namespace

TEST(MenuOrder, AHigherMenuHidesTheLowerOnes)
{
    struct Case {
        const char* name;
        Requests before;
        Requests after;
        const char* shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {"level-up over item and skill", {1, 0, 0, 1, 1}, {1, 0, 0, 0, 0}, level_up_line, {item_line, skill_line}},
        {"level-up under the status menu", {1, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, status_line, {}},
        {"combination over all below", {0, 1, 1, 1, 1}, {0, 1, 0, 0, 0}, combo_line,
         {status_line, item_line, skill_line}},
        {"status over item and skill", {0, 0, 1, 1, 1}, {0, 0, 1, 0, 0}, status_line, {item_line, skill_line}},
        {"item over skill", {0, 0, 0, 1, 1}, {0, 0, 0, 1, 0}, item_line, {skill_line}},
        {"skill alone", {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, skill_line, {item_line}},
    };
    for (const Case& c : cases) {
        requests = c.before;
        menu_room_setup = [] {
            // Experience is set too, since a pending request below the threshold is dropped before
            // drawing.
            if (requests.level_up) {
                hero_state.exp = 300;
                hero_state.level_up_pending = 1;
            }
            hero_state.combo_screen_open = requests.combo;
            hero_state.status_menu_open = requests.status;
            hero_state.item_menu_open = requests.item;
            hero_state.skill_menu_open = requests.skill;
        };
        // Two frames: pass 1 shows what menus_draw left after the first pass settled the requests.
        const MenuRun run = menu_room_run("", 2);
        // The after flags show which requests the higher menu cleared; a status request leaves the
        // level-up request set.
        EXPECT_EQ(hero_state.level_up_pending, c.after.level_up) << c.name;
        EXPECT_EQ(hero_state.combo_screen_open, c.after.combo) << c.name;
        EXPECT_EQ(hero_state.status_menu_open, c.after.status) << c.name;
        EXPECT_EQ(hero_state.item_menu_open, c.after.item) << c.name;
        EXPECT_EQ(hero_state.skill_menu_open, c.after.skill) << c.name;
        EXPECT_TRUE(run.drawn_anywhere(1, c.shown)) << c.name;
        for (const char* hidden : c.hidden)
            EXPECT_FALSE(run.drawn_anywhere(1, hidden)) << c.name << ": " << hidden;
    }
}

TEST(MenuOrder, LevelUpClosesADialogueOnlyWhereTheSceneAsks)
{
    struct Case {
        MenuDialogueRule rule;
        uint8_t dialogue_after;
    } cases[] = {{MENUS_KEEP_DIALOGUE, 1}, {MENUS_LEVEL_UP_CLOSES_DIALOGUE, 0}};
    for (const Case& c : cases) {
        // Reset to MENUS_KEEP_DIALOGUE after each test by the room's end hook.
        menu_room_dialogue_rule = c.rule;
        menu_room_setup = [] {
            hero_state.exp = 300;
            hero_state.level_up_pending = 1;
            hero_state.dialogue_open = 1;
        };
        menu_room_run("", 2);
        EXPECT_EQ(hero_state.dialogue_open, c.dialogue_after) << c.rule;
    }
}
