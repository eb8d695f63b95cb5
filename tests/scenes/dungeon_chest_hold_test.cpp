// The first dungeon's chests hold the hero while their messages show: each
// is walked up to from its four sides with A pressed together with the arrow
// and the arrow kept held; the message must show and hold him still, run out,
// and then let him walk away.
#include "first_dungeon_fixture.h"
#include "talk_walk.h"

#include "scenes/first_dungeon/events.h"

namespace {

// ---------------------------------------------------------------------------
// The first dungeon: the snake stone's chest of room 32, once the golden
// stone sits in the pedestal. Its message runs out on its own.

constexpr float DUNGEON_CHEST_REACH = 30;

const TalkPlace snake_chest = {
    nullptr,
    [] { return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1 && hero_state.input_blocked != 0; },
    nullptr,
    [](Side side, float* x, float* y) { near_centre_start(chest_sprite, DUNGEON_CHEST_REACH, side, x, y); },
    false,
};

Approach snake_chest_walk(Side side, int a_delay)
{
    talk_walk_begin(&snake_chest, side, a_delay, 32, DUNGEON_LOAD_PASS + 10);
    dungeon_start.room = 32;
    dungeon_start.adjust = [] {
        start_in_room(32, 31, 615.0f, 214.0f);
        hero_state.puzzle_flags[PUZZLE_STONE_PLACED] = 1;
        hero_state.key_items[KEY_HELD_STONE] = 0;
    };
    dungeon_start.before_pass = talk_walk_pass;
    dungeon_run("", talk_walk_frames() - DUNGEON_LOAD_PASS);
    return talk_walk_seen();
}

// The chests at the top of the tall chambers, walked up to from where the
// room lets him in, the chamber scrolling under him: room 24's golden stone,
// whose message runs out on its own, and room 40's first scroll, whose verses
// show until A.
bool chamber_chest_shows()
{
    return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1 && hero_state.input_blocked != 0;
}

void chamber_entry(Side, float*, float*) {}

const TalkPlace golden_stone_chest = {nullptr, chamber_chest_shows, nullptr, chamber_entry, false, 1u << FROM_BELOW};
const TalkPlace first_scroll_chest = {nullptr, chamber_chest_shows, nullptr, chamber_entry, true, 1u << FROM_BELOW};

// The chamber walked up, and the room the hero comes in from.
struct ChamberWalk {
    const TalkPlace* place;
    int room, from;
    float entry_y;
};

constexpr ChamberWalk golden_stone_chamber = {&golden_stone_chest, 24, 3, -45.0f};
constexpr ChamberWalk first_scroll_chamber = {&first_scroll_chest, 40, 39, -50.0f};

const ChamberWalk* chamber;

Approach chamber_walk(Side side, int a_delay)
{
    talk_walk_begin(chamber->place, side, a_delay, chamber->room, DUNGEON_LOAD_PASS + 10);
    dungeon_start.room = chamber->room;
    dungeon_start.adjust = [] { start_in_room(chamber->room, chamber->from, 280.0f, chamber->entry_y); };
    dungeon_start.before_pass = talk_walk_pass;
    dungeon_run("", talk_walk_frames() - DUNGEON_LOAD_PASS);
    return talk_walk_seen();
}

} // namespace

TEST(DungeonChestHolds, TheSnakeStonesChest)
{
    talk_walk_every_side(snake_chest_walk, false);
}

TEST(DungeonChestHolds, TheGoldenStonesChest)
{
    chamber = &golden_stone_chamber;
    talk_walk_every_side(chamber_walk, false);
}

TEST(DungeonChestHolds, TheFirstScrollsChest)
{
    chamber = &first_scroll_chamber;
    talk_walk_every_side(chamber_walk, false);
}
