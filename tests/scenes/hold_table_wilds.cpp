// The holders of the mountain, the north forest and the water dungeon: the
// mountain's chest notice, the Dark Wood chest, the hero's thought on his
// arrival, the cave gate rising, the river turning into a bridge, the second
// scroll and the purple door sliding up; and the prompts of the mountain's
// west ledge, the red symbol and the cave's stones. And the places that read
// A or a digit there: those that open to A or answer to 1, the mountain
// chest's notice that A cuts short, and the second scroll's words that A
// closes.
#include "hold_table.h"
#include "mountain_fixture.h"
#include "north_forest_fixture.h"
#include "second_dungeon_fixture.h"

#include "hero/hero_hold.h"
#include "support/key_script.h"

#include "scenes/mountain/mountain_chest.h"
#include "scenes/mountain/mountain_puzzle.h"
#include "scenes/north_forest/forest_river.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/last_rooms.h"
#include "scenes/second_dungeon/water_catalogue.h"
#include "scenes/second_dungeon/water_puzzle.h"

namespace {

int pass_now() { return headless_pass(); }

uint8_t& flag(int index) { return hero_state.puzzle_flags[index]; }

// A Potion in the pouch's first slot and hit points it can give back, for
// the item menu to take a digit.
void potion_to_drink()
{
    hero_state.hp = hero_state.hp_max - 50;
    hero_state.pouch[0] = ITEM_POTION;
}

// ---------------------------------------------------------------------------
// The mountain

// The chest's notice, as bastilik_chest_sprite's game ints keep it: whether
// it shows, and the passes it has shown. It runs out after 99; A cuts it
// short after 49.
constexpr int NOTICE_SHOWS = 0, NOTICE_PASSES = 1;
constexpr int NOTICE_RUNS_OUT = 99, NOTICE_CUT_AFTER = 49;

void mountain_play(int room, int from, float x, float y, int frames, void (*adjust)())
{
    // The chest's notice as a new game finds it, whatever a row before in
    // the same program left showing.
    bastilik_chest_sprite.game_ints[NOTICE_SHOWS] = 0;
    mountain_start = MountainStart{};
    mountain_start.room = room;
    mountain_start.previous_room = from;
    mountain_start.x = x;
    mountain_start.y = y;
    mountain_start.adjust = adjust;
    mountain_start.before_pass = [](int pass) {
        if (pass < 10)
            mountain_quiet_room();
        hold_row_pass(pass);
    };
    mountain_run("", frames);
    mountain_start = MountainStart{};
}

// Room 31's chest: his centre just right of the chest's.
void beside_the_bastilik_chest(int pass)
{
    if (pass == 11)
        hold_place_centre(bastilik_chest_sprite.x + float(bastilik_chest_sprite.width / 2) + 26,
                          bastilik_chest_sprite.y + float(bastilik_chest_sprite.height / 2));
}

constexpr int CHEST_A_AT = 14;   // the pass A opens the chest for the notice's row
constexpr int PRESS = 4;         // passes a key is held for one press

int32_t notice(int word) { return bastilik_chest_sprite.game_ints[word]; }

void open_the_bastilik_chest(int pass)
{
    beside_the_bastilik_chest(pass);
    if (pass >= CHEST_A_AT && pass < CHEST_A_AT + PRESS)
        hold_keys({DIK_A});
    else if (pass >= CHEST_A_AT)
        hold_keys({});
}

// Room 35's ledge: his centre on the symbol, the room's monsters beaten.
constexpr float ledge_x = 97, ledge_y = 133;

bool on_the_ledge() { return pass_now() >= 12 && current_room == 35; }

void keep_on_the_ledge(int pass)
{
    if (pass < 12 && current_room == 35 && room_ready == 1) {
        hero_sprite.x = ledge_x;
        hero_sprite.y = ledge_y;
    }
}

// ---------------------------------------------------------------------------
// The north forest

namespace nf = north_forest_test;

void forest_play(int room, int previous, float x, float y, int stage, void (*adjust)(), int frames)
{
    nf::forest_start = nf::ForestStart{};
    nf::forest_start.room = room;
    nf::forest_start.previous = previous;
    nf::forest_start.x = x;
    nf::forest_start.y = y;
    nf::forest_start.story_stage = stage;
    nf::forest_start.adjust = adjust;
    nf::forest_start.before_pass = hold_row_pass;
    nf::forest_run("", frames);
}

// Room 15's stones: the zone of each, and the order that opens the gate.
struct StoneZone {
    int flag;
    float x_min, x_max;
};

constexpr StoneZone stone_order[] = {
    {PUZZLE_STONE_A, 420, 485}, {PUZZLE_STONE_B, 120, 170}, {PUZZLE_STONE_C, 195, 260}, {PUZZLE_STONE_D, 340, 405},
};
constexpr float stone_band_y = 90;   // along the top, where the stones are pushed

int stone_step;               // the stone walked to; past the last one, there
int stone_pressed_at;         // the pass 1 went down at it, or -1
void (*stone_adjust)();

bool in_zone(const StoneZone& zone)
{
    const float x = hero_sprite.x;
    return x >= zone.x_min + 8 && x <= zone.x_max - 8;
}

// Over the bridge from room 13 (the forest's load in room 15 would find
// every riddle solved), up to the stones and along them, pushing the first
// `pushes` of them in turn with 1; then on to the next.
int stone_pushes;

void walk_the_stones(int pass)
{
    if (current_room == 13) {
        nf::forest_hold({DIK_UP});
        return;
    }
    if (current_room != 15 || room_ready != 1 || stone_step > stone_pushes)
        return;
    if (hero_sprite.y > stone_band_y) {
        nf::forest_hold({DIK_UP});
        return;
    }
    const StoneZone& zone = stone_order[stone_step];
    if (stone_pressed_at >= 0) {
        if (pass < stone_pressed_at + 4)
            nf::forest_hold({DIK_1});
        else if (pass >= stone_pressed_at + 8 && flag(zone.flag) == 1) {
            stone_pressed_at = -1;
            ++stone_step;
        }
        return;
    }
    if (!in_zone(zone)) {
        nf::forest_hold({hero_sprite.x < zone.x_min + 8 ? DIK_RIGHT : DIK_LEFT});
    } else if (stone_step < stone_pushes) {
        stone_pressed_at = pass;
        nf::forest_hold({DIK_1});
    } else {
        ++stone_step;   // there
    }
}

bool at_stone(int stone)
{
    return current_room == 15 && stone_step > stone_pushes && stone_pushes == stone && in_zone(stone_order[stone]);
}

void stones_play(int pushes, void (*adjust)(), int frames)
{
    stone_pushes = pushes;
    stone_step = 0;
    stone_pressed_at = -1;
    stone_adjust = adjust;
    forest_play(13, 0, 300, 150, 4,
                [] {
                    flag(PUZZLE_BLUE_SYMBOL) = 1;
                    if (stone_adjust)
                        stone_adjust();
                },
                frames);
}

bool gate_rising()
{
    for (const StoneZone& zone : stone_order)
        if (flag(zone.flag) != 1)
            return false;
    return flag(PUZZLE_GATE_OPEN) == 0;
}

// ---------------------------------------------------------------------------
// The water dungeon

void water_play(int room, int previous, float x, float y, int stage, void (*adjust)(), int frames)
{
    // No scroll's words left open by a row before in the same program.
    scroll_dialog_clear();
    water_start = WaterStart{};
    water_start.room = room;
    water_start.previous_room = previous;
    water_start.x = x;
    water_start.y = y;
    water_start.story_stage = stage;
    water_start.adjust = adjust;
    water_start.before_pass = hold_row_pass;
    water_run("", frames);
}

constexpr int DOOR_SLOT = 4;           // the door's Sprite in room 6
constexpr float DOOR_SHUT_Y = -20.0f;
constexpr int PURPLE_PLATE_A = 0;      // the purple plates' bytes of puzzle_flags

// Room 49's chest opened with A from where he starts; its words then show
// until A closes them, once they have shown a second.
void open_the_scroll_chest(int pass)
{
    if (pass >= 2 && pass < 2 + PRESS)
        hold_keys({DIK_A});
    else if (pass >= 2)
        hold_keys({});
}

bool scroll_words_show() { return scroll_dialog_open == 1 && pass_now() >= 2 + PRESS + 2; }

bool scroll_words_close()
{
    return scroll_dialog_timer.started && scroll_dialog_timer.now - scroll_dialog_timer.start >= 1000.0f;
}

// Room 6's monster beaten, so that no battle starts while the door slides.
void door_room_quiet(int)
{
    if (room_ready == 1)
        room_monsters[0].hp = 0;
}

} // namespace

// The notice runs 100 passes, or 50 while A is held: an A pressed at its
// 60th pass would end it at once, were the A its own.
const Holder mountain_chest_holder = {
    "mountain_chest", false, RUNS_OUT_SOONER_WITH_A, DIK_DOWN, DIK_A,
    [](int frames) { mountain_play(31, 29, 150, 280, frames, nullptr); },
    [] { return pass_now() >= 12; },
    "Obtained Bastilik Steel. It is a very rare steel!",
    nullptr,
    beside_the_bastilik_chest,
    60,
};

const KeyPlace mountain_chest_place = {"mountain_chest", &mountain_chest_holder};

// The notice opened, then A pressed once it would cut it short: it ends
// then, before it would have run out.
const KeyPlace mountain_notice_place = {
    "mountain_chest_notice", nullptr, nullptr, DIK_A,
    [](int frames) { mountain_play(31, 29, 150, 280, frames, nullptr); },
    [] { return notice(NOTICE_SHOWS) == 1 && pass_now() >= CHEST_A_AT + PRESS + 1; },
    [] {
        return notice(NOTICE_SHOWS) == 0 && notice(NOTICE_PASSES) > 0 && notice(NOTICE_PASSES) <= NOTICE_RUNS_OUT;
    },
    open_the_bastilik_chest,
    [] { return notice(NOTICE_PASSES) > NOTICE_CUT_AFTER + 5; },
    false,
    true,   // A held cuts it short
};

const Prompt mountain_ledge_prompt = {
    "mountain_ledge",
    [](int frames) { mountain_play(35, 34, ledge_x, ledge_y, frames, potion_to_drink); },
    on_the_ledge,
    "1. Use Kiyoki's Talisman",
    [] { return flag(TALISMAN_LEDGE_WEST) == 1; },
    keep_on_the_ledge,
};

const KeyPlace mountain_ledge_place = {"mountain_ledge", nullptr, &mountain_ledge_prompt};

const Holder dark_wood_holder = {
    "dark_wood_chest", false, RUNS_OUT, DIK_UP, DIK_A,
    [](int frames) { forest_play(4, 0, 490, 330, 4, nullptr, frames); },
    [] { return pass_now() >= 3; },
    "Obtained Dark Wood!",
};

// The hero's words as the villain's story hands him to room 7 at stage 3:
// the room reads none of his keys until A closes them, so no menu opens
// over them.
const Holder thought_holder = {
    "thought", true, CLOSES_BY_A, DIK_DOWN, 0,
    [](int frames) { forest_play(7, 0, 270, 98, 3, nullptr, frames); },
    [] { return pass_now() >= 1; },
    "I wonder where I should use the Talisman.....",
};

// The last of the four stones pushed: the gate rises.
const Holder cave_gate_holder = {
    "cave_gate", false, RUNS_OUT, DIK_DOWN, DIK_1,
    [](int frames) { stones_play(3, nullptr, frames); },
    [] { return at_stone(3); },
    nullptr,
    gate_rising,
    walk_the_stones,
};

const Prompt cave_stone_prompt = {
    "cave_stone",
    [](int frames) { stones_play(0, potion_to_drink, frames); },
    [] { return at_stone(0); },
    "1. Push Stone",
    [] { return flag(PUZZLE_STONE_A) == 1; },
    walk_the_stones,
};

// Room 13 entered with the blue symbol answered: the river turns at once.
const Holder river_holder = {
    "river", false, RUNS_OUT, DIK_UP, 0,
    [](int frames) { forest_play(13, 0, 300, 150, 4, [] { flag(PUZZLE_BLUE_SYMBOL) = 1; }, frames); },
    [] { return true; },
    nullptr,
    [] { return current_room == 13 && river_sprite.animation == RIVER_ROW_CHANGING; },
};

const Prompt red_symbol_prompt = {
    "red_symbol",
    [](int frames) { forest_play(36, 0, 440, 118, 4, potion_to_drink, frames); },
    [] { return pass_now() >= 3 && current_room == 36; },
    "1. Use Kiyoki's Talisman",
    [] { return flag(PUZZLE_RED_SYMBOL) == 1; },
};

// The last room's chest: A closes the scroll's words once they have shown a second.
const Holder second_scroll_holder = {
    "second_scroll", false, CLOSES_BY_A, DIK_DOWN, DIK_A,
    [](int frames) { water_play(49, 48, 60, 280, 8, nullptr, frames); },
    [] { return pass_now() >= 2; },
    "Obtained The Second Scroll!",
    nullptr,
    nullptr,
    40,
};

// Room 6 entered with both purple plates down: its door slides up at once.
const Holder water_door_holder = {
    "water_door", false, RUNS_OUT, DIK_UP, 0,
    [](int frames) {
        water_play(6, 3, 265, 400, 6,
                   [] {
                       flag(PURPLE_PLATE_A) = 1;
                       flag(PURPLE_PLATE_A + 1) = 1;
                   },
                   frames);
    },
    [] { return true; },
    nullptr,
    [] {
        return current_room == 6 && door_open[COLOUR_PURPLE] == 0 && room_sprite_pool[DOOR_SLOT].y < DOOR_SHUT_Y;
    },
    door_room_quiet,
};

const KeyPlace dark_wood_place = {"dark_wood_chest", &dark_wood_holder};
const KeyPlace red_symbol_place = {"red_symbol", nullptr, &red_symbol_prompt};
const KeyPlace cave_stone_place = {"cave_stone", nullptr, &cave_stone_prompt};
const KeyPlace second_scroll_chest_place = {"second_scroll_chest", &second_scroll_holder};

const KeyPlace second_scroll_place = {
    "second_scroll_words", nullptr, nullptr, DIK_A,
    [](int frames) { water_play(49, 48, 60, 280, 8, nullptr, frames); },
    scroll_words_show,
    [] { return hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] == 1; },
    open_the_scroll_chest,
    scroll_words_close,
};
