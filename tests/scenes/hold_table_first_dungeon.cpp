// The first dungeon's holder: the snake stone's chest of room 32 (the golden
// stone in the pedestal), whose message runs out on its own.
#include "first_dungeon_fixture.h"
#include "hold_table.h"

#include "host/host_headless.h"
#include "scenes/first_dungeon/events.h"

namespace {

int placed_at = -1;

// Once the room is set up, the hero just below the chest, within its reach.
void beside_the_chest(int pass)
{
    if (placed_at >= 0 || current_room != 32 || room_ready != 1)
        return;
    placed_at = pass;
    hold_place_centre(chest_sprite.x + float(chest_sprite.width / 2),
                      chest_sprite.y + float(chest_sprite.height / 2) + 22);
}

} // namespace

const Holder snake_stone_holder = {
    "snake_stone_chest", false, RUNS_OUT, DIK_DOWN, DIK_A,
    [](int frames) {
        placed_at = -1;
        dungeon_start.room = 32;
        dungeon_start.adjust = dungeon_snake_chest_room;
        dungeon_start.before_pass = hold_row_pass;
        dungeon_run("", frames);
    },
    [] { return placed_at >= 0 && headless_pass() >= placed_at + 2; },
    "Obtained a rare Snake Stone!",
    nullptr,
    beside_the_chest,
};
