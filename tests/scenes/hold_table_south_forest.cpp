// The south forest's place that reads a digit: the purple leaf under the
// right tree of room 20, which 1 picks.
#include "hold_table.h"
#include "south_forest_fixture.h"

const KeyPlace leaf_place = {
    "purple_leaf", nullptr, nullptr, DIK_1,
    [](int frames) {
        forest_start = ForestStart{};
        forest_start.room = 20;
        forest_start.x = 380;
        forest_start.y = 200;
        forest_start.before_pass = hold_row_pass;
        forest_run("", frames);
        forest_start = ForestStart{};
    },
    [] { return headless_pass() >= 3 && hold_row_drawn("1. Pick Purple Leaf"); },
    [] { return hero_state.key_items[KEY_PURPLE_LEAF_TAKEN] == 1; },
};
