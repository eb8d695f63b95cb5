// The first dungeon's holder: the snake stone's chest of room 32 (the golden
// stone in the pedestal), whose message runs out on its own. And the places
// that read A or a digit there: the three chests, the first scroll's words
// that A closes, room 37's fountain and the pedestal's two choices.
#include "first_dungeon_fixture.h"
#include "hold_table.h"

#include "hero/hero_hold.h"
#include "host/host_headless.h"
#include "scenes/first_dungeon/events.h"
#include "scenes/scene_shared.h"
#include "support/key_script.h"

namespace {

constexpr int PRESS = 4;   // passes a key is held for one press

int placed_at = -1;   // the pass he was put where the row wants him

// Once the room is set up, the hero just below the chest, within its reach.
void beside_the_chest(int pass)
{
    if (placed_at >= 0 || current_room != 32 || room_ready != 1)
        return;
    placed_at = pass;
    hold_place_centre(chest_sprite.x + float(chest_sprite.width / 2),
                      chest_sprite.y + float(chest_sprite.height / 2) + 22);
}

// A room entered from `from` at (x, y) as the dungeon's doors bring him in;
// once it is set up, `put` places him (or a walk of the row's takes him).
struct DungeonPlace {
    int room, from;
    float x, y;
    void (*adjust)();
    void (*put)();
};

const DungeonPlace* dungeon_place;

void dungeon_place_play(const DungeonPlace& place, int frames)
{
    // No chest's message left showing by a row before in the same program.
    chest_sprite.game_ints[CHEST_INT_MESSAGE] = 0;
    chest_sprite.game_ints[CHEST_INT_TIMER] = 0;
    placed_at = -1;
    dungeon_place = &place;
    dungeon_start.room = place.room;
    dungeon_start.adjust = [] {
        start_in_room(dungeon_place->room, dungeon_place->from, dungeon_place->x, dungeon_place->y);
        if (dungeon_place->adjust)
            dungeon_place->adjust();
    };
    dungeon_start.before_pass = hold_row_pass;
    dungeon_run("", frames);
}

void put_once(int pass)
{
    if (placed_at >= 0 || current_room != dungeon_place->room || room_ready != 1)
        return;
    placed_at = pass;
    dungeon_place->put();
}

bool placed_a_while() { return placed_at >= 0 && headless_pass() >= placed_at + 2; }

// Rooms 24 and 40 are tall chambers that scroll with his steps: he walks up
// under the chest until it is within reach.
void up_to_the_chest(int pass)
{
    if (placed_at >= 0 || current_room != dungeon_place->room || room_ready != 1)
        return;
    if (scene_centre_distance(&chest_sprite, hero_state.field_sprite) < 25) {
        placed_at = pass;
        hold_keys({});
        return;
    }
    const Sprite* hero = hero_state.field_sprite;
    const float dx = (chest_sprite.x + float(chest_sprite.width / 2)) - (hero->x + float(hero->width / 2));
    if (dx > 3)
        hold_keys({DIK_UP, DIK_RIGHT});
    else if (dx < -3)
        hold_keys({DIK_UP, DIK_LEFT});
    else
        hold_keys({DIK_UP});
}

void clear_stone()
{
    hero_state.puzzle_flags[PUZZLE_STONE_PLACED] = 0;
    hero_state.puzzle_flags[PUZZLE_STONE_CHEST] = 0;
    hero_state.key_items[KEY_HELD_STONE] = 0;
}

const DungeonPlace golden_chamber = {24, 3, 280, -45, clear_stone, nullptr};
const DungeonPlace scroll_chamber = {40, 39, 280, -50, nullptr, nullptr};

// Room 37's fountain heals; the pouch's first item, an Ether, gives none.
const DungeonPlace fountain_room = {
    37, 36, 300, 153, [] { hero_state.hp = hero_state.hp_max - 50; },
    [] {
        hero_state.field_sprite->x = 300;
        hero_state.field_sprite->y = 153;
    },
};

void before_the_pedestal()
{
    hero_state.field_sprite->x = 300;
    hero_state.field_sprite->y = 172;
}

const DungeonPlace pedestal_room = {21, 20, -20, 214, clear_stone, before_the_pedestal};
// The golden stone taken from its chest and carried here (the dungeon's load
// takes a stone he comes in with for the snake stone, the golden one set).
const DungeonPlace pedestal_room_with_stone = {
    21, 20, -20, 214, clear_stone,
    [] {
        before_the_pedestal();
        hero_state.key_items[KEY_HELD_STONE] = 1;
        hero_state.puzzle_flags[PUZZLE_STONE_CHEST] = 1;
    },
};

// The first scroll's chest opened with A once he stands below it; its words
// then show until A closes them.
void open_the_scroll(int pass)
{
    up_to_the_chest(pass);
    if (placed_at < 0)
        return;
    if (pass >= placed_at + 2 && pass < placed_at + 2 + PRESS)
        hold_keys({DIK_A});
    else
        hold_keys({});
}

bool scroll_shows() { return hold_is_open(&hero_state, HOLD_SCROLL); }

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

const KeyPlace snake_chest_place = {"snake_stone_chest", &snake_stone_holder};

const KeyPlace golden_chest_place = {
    "golden_stone_chest", nullptr, nullptr, DIK_A, [](int frames) { dungeon_place_play(golden_chamber, frames); },
    placed_a_while, [] { return hero_state.key_items[KEY_HELD_STONE] == 1; }, up_to_the_chest,
};

const KeyPlace scroll_chest_place = {
    "first_scroll_chest", nullptr, nullptr, DIK_A, [](int frames) { dungeon_place_play(scroll_chamber, frames); },
    placed_a_while, [] { return hero_state.key_items[KEY_RIDDLE_READ] == 1; }, up_to_the_chest,
};

const KeyPlace first_scroll_place = {
    "first_scroll_words", nullptr, nullptr, DIK_A, [](int frames) { dungeon_place_play(scroll_chamber, frames); },
    [] { return scroll_shows() && headless_pass() >= placed_at + 2 + PRESS + 2; },
    [] { return !scroll_shows(); }, open_the_scroll,
};

const KeyPlace fountain_place = {
    "purple_fountain", nullptr, nullptr, DIK_1, [](int frames) { dungeon_place_play(fountain_room, frames); },
    [] { return placed_a_while() && hold_row_drawn("1. Drink purple liquid"); },
    [] { return hero_state.hp == hero_state.hp_max; }, put_once,
};

const KeyPlace pedestal_examine_place = {
    "pedestal_examine", nullptr, nullptr, DIK_1, [](int frames) { dungeon_place_play(pedestal_room, frames); },
    [] { return placed_a_while() && hold_row_drawn("1. Examine Pedestal"); },
    [] { return hold_row_drawn("There is a round hole on the pedestal. It looks like you can put something in."); },
    put_once,
};

const KeyPlace pedestal_stone_place = {
    "pedestal_stone", nullptr, nullptr, DIK_2,
    [](int frames) { dungeon_place_play(pedestal_room_with_stone, frames); },
    [] { return placed_a_while() && hold_row_drawn("2. Put The Gold Stone in"); },
    [] { return hero_state.puzzle_flags[PUZZLE_STONE_PLACED] == 1; }, put_once,
};
