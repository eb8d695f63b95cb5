// The first dungeon's events played with keys: the switches and the doors
// they open, room 2's door while the golden stone is carried, the statue
// puzzle's arrangements, the pedestal with and without the stone, the three
// chests, the fountains and the spring.
#include <gtest/gtest.h>

#include <sstream>

#include "dungeon_rooms_run.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/events.h"

namespace {

// Every case writes the game's puzzle bytes through this pointer, so a byte the game set in one
// case stays set in the next unless clear_flags runs first.
uint8_t* const flags = hero_state.puzzle_flags;

int pass_now()
{
    return headless_pass();
}

// Zeroes the ten puzzle bytes and the carried golden stone, so a case starts from only the bytes
// it sets itself.
void clear_flags()
{
    for (int k = 0; k < 10; ++k)
        flags[k] = 0;
    hero_state.key_items[KEY_HELD_STONE] = 0;
}

// ---- Switches ----

struct SwitchCase {
    int room, from;
    uint8_t before;         // bits 7, 8, 9 of puzzle_flags set before
    float x, y;             // where the switch is walked onto
    uint8_t after;          // bits 7, 8, 9 after
    int door_sounds;
};

// Bit masks that pack the three switch bytes into one value for comparison: LEFT | FAR is 6.
constexpr uint8_t RIGHT = 1, LEFT = 2, FAR = 4;

// The cases run in this order within one game. Case 0 has nothing on, and walking onto room 17's
// switch at (277, 190) leaves only LEFT on with one door sound. Case 3 finds FAR already thrown,
// so it stays FAR and plays no sound.
constexpr SwitchCase switch_cases[] = {
    {17, 16, 0, 277.0f, 190.0f, LEFT, 1},
    {17, 16, LEFT, 377.0f, 214.0f, RIGHT, 1},
    {11, 10, RIGHT, 277.0f, 322.0f, FAR, 1},
    {11, 10, FAR, 277.0f, 322.0f, FAR, 0},      // thrown already: nothing, no sound
    {17, 16, FAR, 277.0f, 190.0f, LEFT, 1},
};
constexpr int switch_count = int(sizeof switch_cases / sizeof switch_cases[0]);

// The index starts at -1 and each enter step pre-increments it. After all cases it equals
// switch_count - 1, which proves every case was reached.
int switch_index = -1;
int switch_first_pass[switch_count], switch_last_pass[switch_count];
uint8_t switch_after[switch_count];

uint8_t switch_bits()
{
    // Any nonzero byte counts as on.
    return uint8_t((flags[PUZZLE_SWITCH_RIGHT] ? RIGHT : 0) | (flags[PUZZLE_SWITCH_LEFT] ? LEFT : 0) |
                   (flags[PUZZLE_SWITCH_FAR] ? FAR : 0));
}

void switch_enter()
{
    const SwitchCase& test = switch_cases[++switch_index];
    clear_flags();
    flags[PUZZLE_SWITCH_RIGHT] = test.before & RIGHT ? 1 : 0;
    flags[PUZZLE_SWITCH_LEFT] = test.before & LEFT ? 1 : 0;
    flags[PUZZLE_SWITCH_FAR] = test.before & FAR ? 1 : 0;
    // Both rooms are entered on the bottom row at y 260: room 17 at x 620 and room 11 at x -20.
    dungeon_rooms_enter(test.room, test.from, test.room == 17 ? 620.0f : -20.0f, 260.0f);
    switch_first_pass[switch_index] = pass_now();
}

void switch_note()
{
    switch_after[switch_index] = switch_bits();
    switch_last_pass[switch_index] = pass_now();
}

} // namespace

TEST(DungeonEvents, SwitchesTurnTheOtherTwoOffAndSoundOnlyWhenThrown)
{
    std::vector<PlayStep> route;
    for (const SwitchCase& test : switch_cases) {
        // Along the bottom of the room, away from the other switch, then onto this one.
        route.insert(route.end(), {play_do(switch_enter), play_hold("", 1), play_walk(test.room, test.x, 260.0f),
                                   play_walk(test.room, test.x, test.y), play_hold("", 3), play_do(switch_note)});
    }
    const DungeonRoomsRun run = dungeon_rooms_run(route, 6000);
    // Stops before the per-case arrays are read if the route did not reach the last case.
    ASSERT_EQ(switch_index, switch_count - 1);
    for (int k = 0; k < switch_count; ++k) {
        SCOPED_TRACE(testing::Message() << "switch case " << k);
        EXPECT_EQ(switch_after[k], switch_cases[k].after);
        const int first = switch_first_pass[k], last = switch_last_pass[k];
        // Sounds are counted only between this case's enter and note passes, so another case's
        // door sound is never counted here.
        EXPECT_EQ(dungeon_rooms_count_between(run.sounds, first, last, "play", "door2.wav"),
                  switch_cases[k].door_sounds);
    }
}

namespace {

// ---- Doors ----

struct DoorCase {
    int room, from;
    float x, y;             // where the hero starts, inside the room
    int flag;               // the byte that opens the door, or -1
    uint8_t open;           // its value
    bool stone;             // the golden stone is carried, unplaced
    const char* toward;
    int room_after;         // the room beyond the door when he gets through, else the room itself
};

// Each door is tried with its byte open and shut. Room 2's door holds him while the golden stone
// is carried but unplaced (-1: no byte written), lets him through to room 1 once STONE_PLACED is
// set, and lets him through when no stone is carried.
constexpr DoorCase door_cases[] = {
    {18, 9, 100.0f, 214.0f, PUZZLE_SWITCH_LEFT, 1, false, "LEFT", 19},
    {18, 9, 100.0f, 214.0f, PUZZLE_SWITCH_LEFT, 0, false, "LEFT", 18},
    {20, 4, 100.0f, 214.0f, PUZZLE_SWITCH_RIGHT, 1, false, "LEFT", 21},
    {20, 4, 100.0f, 214.0f, PUZZLE_SWITCH_RIGHT, 0, false, "LEFT", 20},
    {27, 2, 100.0f, 220.0f, PUZZLE_SWITCH_FAR, 1, false, "LEFT", 28},
    {27, 2, 100.0f, 220.0f, PUZZLE_SWITCH_FAR, 0, false, "LEFT", 27},
    {31, 30, 60.0f, 214.0f, PUZZLE_STATUES_WEST, 1, false, "LEFT", 33},
    {31, 30, 60.0f, 214.0f, PUZZLE_STATUES_WEST, 0, false, "LEFT", 31},
    {31, 30, 500.0f, 214.0f, PUZZLE_STATUES_EAST, 1, false, "RIGHT", 32},
    {31, 30, 500.0f, 214.0f, PUZZLE_STATUES_EAST, 0, false, "RIGHT", 31},
    {2, 3, 450.0f, 214.0f, -1, 0, true, "RIGHT", 2},
    {2, 3, 450.0f, 214.0f, PUZZLE_STONE_PLACED, 1, true, "RIGHT", 1},
    {2, 3, 450.0f, 214.0f, -1, 0, false, "RIGHT", 1},
};
constexpr int door_count = int(sizeof door_cases / sizeof door_cases[0]);

int door_index = -1;
int door_room_after[door_count];
float door_x_after[door_count];

void door_enter()
{
    const DoorCase& test = door_cases[++door_index];
    // Without the boss gone, reaching room 1 would not be the plain walk-through these cases
    // expect.
    clear_flags();
    // Room 2's door leads into the corridor: its boss is gone.
    hero_state.story_stage = 2;
    // A flag of -1 writes nothing, so every puzzle byte stays zero from clear_flags.
    if (test.flag >= 0)
        flags[test.flag] = test.open;
    hero_state.key_items[KEY_HELD_STONE] = test.stone ? 1 : 0;
    // The entry spot (282, 600) only stands until door_place moves him, one frame later, once the
    // room is set up.
    dungeon_rooms_enter(test.room, test.from, 282.0f, 600.0f);
}

void door_place()
{
    const DoorCase& test = door_cases[door_index];
    hero_state.field_sprite->x = test.x;
    hero_state.field_sprite->y = test.y;
}

void door_note()
{
    door_room_after[door_index] = current_room;
    door_x_after[door_index] = hero_state.field_sprite->x;
}

} // namespace

TEST(DungeonEvents, EachDoorHoldsTheHeroUntilItsByteOpensIt)
{
    std::vector<PlayStep> route;
    // The arrow is held 50 frames toward the door, then the room and x are noted whether he got
    // through or not.
    for (const DoorCase& test : door_cases)
        route.insert(route.end(), {play_do(door_enter), play_hold("", 1), play_do(door_place),
                                   play_hold(test.toward, 50), play_do(door_note)});
    dungeon_rooms_run(route, 5000);
    ASSERT_EQ(door_index, door_count - 1);
    for (int k = 0; k < door_count; ++k) {
        const DoorCase& test = door_cases[k];
        SCOPED_TRACE(testing::Message() << "door of room " << test.room << " case " << k);
        EXPECT_EQ(door_room_after[k], test.room_after);
        // x is checked only for a case where he stays in the room; when he passes, the room number
        // alone shows it.
        if (test.room_after == test.room) {
            // Held within a step of the door: west doors at x 20, east doors at 570, room 2's at 576.5.
            if (std::string(test.toward) == "LEFT")
                EXPECT_GE(door_x_after[k], 15.0f);
            else
                EXPECT_LE(door_x_after[k], test.room == 2 ? 582.0f : 575.0f);
        }
    }
}

namespace {

// ---- The statue puzzle ----

struct TilePress {
    int tile;       // 1, 2 or 3
    // How many frames he stands on the tile, counting the frame he is put there.
    int frames;
};

struct StatueCase {
    const char* name;
    bool stone_placed;
    TilePress presses[3];
    int press_count;
    uint8_t east, west;
    int portal_sounds;
};

// West: tile 3 for 208 frames, then tile 1 for 70, sets the west byte with one portal sound. The
// same with tile 1 for only 60 frames sets nothing. Without the stone in the pedestal, the west
// presses set neither byte.
constexpr StatueCase statue_cases[] = {
    {"west", true, {{3, 208}, {1, 70}}, 2, 0, 1, 1},
    {"east", true, {{1, 70}, {3, 70}, {2, 140}}, 3, 1, 0, 1},
    {"statue 1 short of its mark", true, {{3, 208}, {1, 60}}, 2, 0, 0, 0},
    {"statue 2 moved too far for the west", true, {{3, 208}, {2, 30}, {1, 70}}, 3, 0, 0, 0},
    {"statue 1 short of its mark for the east", true, {{1, 60}, {3, 70}, {2, 140}}, 3, 0, 0, 0},
    {"no stone in the pedestal", false, {{3, 208}, {1, 70}}, 2, 0, 0, 0},
};
constexpr int statue_count = int(sizeof statue_cases / sizeof statue_cases[0]);

// Index 0 is unused so tile numbers 1 to 3 index directly, as in the `onto` table.
constexpr float TILE_X[4] = {0.0f, 209.0f, 272.0f, 330.0f};
// Between tile 1 at 209 and tile 2 at 272 on the same row, so standing here presses no tile.
constexpr float BETWEEN_TILES_X = 242.0f;
constexpr float TILE_ROW_Y = 280.0f;

int statue_index = -1;
int statue_first_pass[statue_count], statue_last_pass[statue_count];
uint8_t statue_east[statue_count], statue_west[statue_count];

void statue_enter()
{
    const StatueCase& test = statue_cases[++statue_index];
    clear_flags();
    flags[PUZZLE_STONE_PLACED] = test.stone_placed ? 1 : 0;
    // Room 31 is entered from room 30 below the tile row; the hold that follows sets the room up
    // before he is put on the tiles.
    dungeon_rooms_enter(31, 30, 282.0f, 430.0f);
    statue_first_pass[statue_index] = pass_now();
}

void off_the_tiles()
{
    hero_state.field_sprite->x = BETWEEN_TILES_X;
    hero_state.field_sprite->y = TILE_ROW_Y;
}

// A template gives each tile its own argument-free function, as play_do takes.
template <int tile>
void onto_tile()
{
    hero_state.field_sprite->x = TILE_X[tile];
    hero_state.field_sprite->y = TILE_ROW_Y;
}

void statue_note()
{
    statue_east[statue_index] = flags[PUZZLE_STATUES_EAST];
    statue_west[statue_index] = flags[PUZZLE_STATUES_WEST];
    statue_last_pass[statue_index] = pass_now();
}

constexpr PlayAction onto[4] = {nullptr, onto_tile<1>, onto_tile<2>, onto_tile<3>};

} // namespace

TEST(DungeonEvents, TheStatueArrangementsOpenOneDoorEach)
{
    std::vector<PlayStep> route;
    for (const StatueCase& test : statue_cases) {
        route.insert(route.end(), {play_do(statue_enter), play_hold("", 1), play_do(off_the_tiles),
                                   play_hold("", 1)});
        // The hero stands on a tile for the frame he is put there and every frame held.
        for (int k = 0; k < test.press_count; ++k)
            route.insert(route.end(), {play_do(onto[test.presses[k].tile]),
                                       play_hold("", test.presses[k].frames - 1), play_do(off_the_tiles)});
        // Two frames after the last press let the puzzle settle before its bytes are read.
        route.insert(route.end(), {play_hold("", 2), play_do(statue_note)});
    }
    const DungeonRoomsRun run = dungeon_rooms_run(route, 12000);
    ASSERT_EQ(statue_index, statue_count - 1);
    for (int k = 0; k < statue_count; ++k) {
        SCOPED_TRACE(statue_cases[k].name);
        EXPECT_EQ(statue_east[k], statue_cases[k].east);
        EXPECT_EQ(statue_west[k], statue_cases[k].west);
        const int first = statue_first_pass[k], last = statue_last_pass[k];
        EXPECT_EQ(dungeon_rooms_count_between(run.sounds, first, last, "play", "portal.wav"),
                  statue_cases[k].portal_sounds);
    }
}

namespace {

// ---- The pedestal ----

struct PedestalCase {
    const char* name;
    int held_stone;
    uint8_t placed;
    const char* key;
    uint8_t placed_after;
    int held_after;
    bool put_line, examine_line, hole_text;
};

// Key 2 puts the stone in only when it is carried. Key 1 only examines, showing the hole text, and
// keeps the stone carried. With the stone placed already, neither menu line is drawn.
constexpr PedestalCase pedestal_cases[] = {
    {"stone carried, 2", 1, 0, "2", 1, 0, true, true, false},
    {"stone carried, 1", 1, 0, "1", 0, 1, true, true, true},
    {"no stone, 2", 0, 0, "2", 0, 0, false, true, false},
    {"no stone, 1", 0, 0, "1", 0, 0, false, true, true},
    {"placed already", 0, 1, "2", 1, 0, false, false, false},
};
constexpr int pedestal_count = int(sizeof pedestal_cases / sizeof pedestal_cases[0]);

int pedestal_index = -1;
int pedestal_first_pass[pedestal_count], pedestal_last_pass[pedestal_count];
uint8_t pedestal_placed[pedestal_count];
int pedestal_held[pedestal_count];

void pedestal_enter()
{
    const PedestalCase& test = pedestal_cases[++pedestal_index];
    clear_flags();
    hero_state.key_items[KEY_HELD_STONE] = test.held_stone;
    flags[PUZZLE_STONE_PLACED] = test.placed;
    // Room 21 is entered from room 20 at its west edge, then the route walks him to (300, 172)
    // before the pedestal.
    dungeon_rooms_enter(21, 20, -20.0f, 214.0f);
    pedestal_first_pass[pedestal_index] = pass_now();
}

void pedestal_note()
{
    pedestal_placed[pedestal_index] = flags[PUZZLE_STONE_PLACED];
    pedestal_held[pedestal_index] = hero_state.key_items[KEY_HELD_STONE];
    pedestal_last_pass[pedestal_index] = pass_now();
}

} // namespace

TEST(DungeonEvents, ThePedestalTakesTheGoldenStoneOnlyWhenItIsCarried)
{
    std::vector<PlayStep> route;
    for (const PedestalCase& test : pedestal_cases)
        route.insert(route.end(), {play_do(pedestal_enter), play_hold("", 1), play_walk(21, 300.0f, 172.0f),
                                   play_key(test.key), play_hold("", 3), play_do(pedestal_note)});
    const DungeonRoomsRun run = dungeon_rooms_run(route, 6000);
    ASSERT_EQ(pedestal_index, pedestal_count - 1);
    for (int k = 0; k < pedestal_count; ++k) {
        const PedestalCase& test = pedestal_cases[k];
        SCOPED_TRACE(test.name);
        const int first = pedestal_first_pass[k], last = pedestal_last_pass[k];
        EXPECT_EQ(pedestal_placed[k], test.placed_after);
        EXPECT_EQ(pedestal_held[k], test.held_after);
        // A count above zero is turned to a bool, so only whether the line was drawn in the window
        // is compared.
        EXPECT_EQ(dungeon_rooms_count_between(run.text, first, last, "2. Put The Gold Stone in") > 0, test.put_line);
        EXPECT_EQ(dungeon_rooms_count_between(run.text, first, last, "1. Examine Pedestal") > 0, test.examine_line);
        EXPECT_EQ(dungeon_rooms_count_between(run.text, first, last, "There is a round hole on the pedestal.") > 0,
                  test.hole_text);
        // The stone goes in with door2.wav.
        EXPECT_EQ(dungeon_rooms_count_between(run.sounds, first, last, "play", "door2.wav"),
                  test.placed == 0 && test.placed_after == 1 ? 1 : 0);
    }
}

namespace {

// ---- The chests ----

int golden_first, golden_last, scroll_first, scroll_last, snake_first, snake_last;
bool stone_icon_seen, scroll_picture_seen, scroll_picture_after;
int chest_after_golden, held_after_golden, riddle_after_scroll, held_after_snake;

bool chest_in_reach()
{
    // 31 matches the dungeon's event reach: a hero centre nearer than this is taken by the chest.
    return scene_centre_distance(&chest_sprite, hero_state.field_sprite) < 31;
}

bool message_shown()
{
    return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1;
}

bool message_gone()
{
    // Both must hold: the message closed and the hero's input no longer blocked.
    return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 0 && hero_state.input_blocked == 0;
}

void into_golden_chamber()
{
    // Only the first chest clears flags. The scroll chamber keeps the carried stone and the golden
    // chest's byte, so both stand when he enters room 40.
    clear_flags();
    dungeon_rooms_enter(24, 3, 280.0f, -45.0f);
}

void golden_taking()
{
    golden_first = pass_now();
}

void golden_showing()
{
    stone_icon_seen = dungeon_sprite_made(&stone_icon_sprite);
}

void golden_done()
{
    golden_last = pass_now();
    chest_after_golden = flags[PUZZLE_STONE_CHEST];
    held_after_golden = hero_state.key_items[KEY_HELD_STONE];
}

void into_scroll_chamber()
{
    dungeon_rooms_enter(40, 39, 280.0f, -50.0f);
}

void scroll_taking()
{
    scroll_first = pass_now();
}

void scroll_showing()
{
    scroll_picture_seen = dungeon_sprite_made(&scroll_picture_sprite);
}

void scroll_done()
{
    scroll_last = pass_now();
    scroll_picture_after = dungeon_sprite_made(&scroll_picture_sprite);
    riddle_after_scroll = hero_state.key_items[KEY_RIDDLE_READ];
}

void into_snake_room()
{
    // As if the golden stone sat in the pedestal and were no longer carried, the condition for the
    // snake stone's chest to give.
    flags[PUZZLE_STONE_PLACED] = 1;
    hero_state.key_items[KEY_HELD_STONE] = 0;
    dungeon_rooms_enter(32, 31, 615.0f, 214.0f);
}

void snake_taking()
{
    snake_first = pass_now();
}

void snake_done()
{
    snake_last = pass_now();
    held_after_snake = hero_state.key_items[KEY_HELD_STONE];
}

} // namespace

// The golden stone's chest, then the first scroll's without passing room 32
// between them, then the snake stone's: each shows its own picture.
TEST(DungeonEvents, TheChestsGiveTheirItemsWithTheirMessages)
{
    // Ten frames after the message shows, the item's picture is checked as made. The scroll's
    // verses need A to close, while the stones' messages run out alone.
    const std::vector<PlayStep> route = {
        play_do(into_golden_chamber), play_hold("", 1),
        play_toward(24, 284.5f, 0.0f, chest_in_reach), play_do(golden_taking), play_key("A"),
        play_wait(message_shown), play_hold("", 10), play_do(golden_showing), play_wait(message_gone),
        play_do(golden_done),
        play_do(into_scroll_chamber), play_hold("", 1),
        play_toward(40, 284.5f, 0.0f, chest_in_reach), play_do(scroll_taking), play_key("A"),
        play_wait(message_shown), play_hold("", 10), play_do(scroll_showing), play_key("A"), play_wait(message_gone),
        play_do(scroll_done),
        play_do(into_snake_room), play_hold("", 1), play_walk(32, 334.0f, 214.0f), play_walk(32, 334.0f, 90.0f),
        play_do(snake_taking), play_key("A"), play_wait(message_shown), play_wait(message_gone), play_do(snake_done),
    };
    const DungeonRoomsRun run = dungeon_rooms_run(route, 6000);

    // The golden stone: its message stands exactly 100 frames, and only then is the chest counted empty.
    EXPECT_EQ(dungeon_rooms_count_between(run.text, golden_first, golden_last, "Obtained a strange Golden Stone!"),
              100);
    EXPECT_TRUE(stone_icon_seen);
    EXPECT_EQ(chest_after_golden, 1);
    // The first scroll shows its own picture and its verses until A.
    EXPECT_TRUE(scroll_picture_seen);
    EXPECT_FALSE(scroll_picture_after);
    EXPECT_GT(dungeon_rooms_count_between(run.text, scroll_first, scroll_last, "Obtained The First Scroll!"), 0);
    EXPECT_GT(dungeon_rooms_count_between(run.text, scroll_first, scroll_last, "in the Sky"), 0);
    EXPECT_EQ(riddle_after_scroll, 1);
    // The snake stone, once the golden one sits in the pedestal.
    EXPECT_EQ(dungeon_rooms_count_between(run.text, snake_first, snake_last, "Obtained a rare Snake Stone!"), 100);
    EXPECT_EQ(held_after_snake, 1);
    // Still 1 when checked, even though the snake room dropped the golden stone afterwards, since
    // it was noted when its chest finished.
    EXPECT_EQ(held_after_golden, 1);
    // A chest sounds only its item's sound.
    EXPECT_EQ(dungeon_rooms_count_between(run.sounds, golden_first, golden_last, "\tplay\t"),
              dungeon_rooms_count_between(run.sounds, golden_first, golden_last, "\tplay\t", "star.wav") +
                  dungeon_rooms_count_between(run.sounds, golden_first, golden_last, "\tplay\t", "firec.wav") +
                  dungeon_rooms_count_between(run.sounds, golden_first, golden_last, "\tplay\t", "dungeon1_music.wav"));
    EXPECT_EQ(dungeon_rooms_count_between(run.sounds, golden_first, golden_last, "\tplay\t", "star.wav"), 1);
    EXPECT_EQ(dungeon_rooms_count_between(run.sounds, scroll_first, scroll_last, "\tplay\t", "level_up.wav"), 1);
}

namespace {

// ---- Fountains and the spring ----

float hp_after_water, hp_after_liquid, hp_after_spring, mp_after_spring;
int poisoned_after_water, poisoned_after_liquid, status_after_spring;

void into_fountain_room()
{
    // Poisoned at 50 hp, so a cure alone and a cure that also heals can be told apart.
    clear_flags();
    hero_state.hero_poisoned = 1;
    hero_state.hp = 50.0f;
    dungeon_rooms_enter(4, 2, 282.0f, -40.0f);
}

void water_drunk()
{
    hp_after_water = hero_state.hp;
    poisoned_after_water = hero_state.hero_poisoned;
}

void into_liquid_room()
{
    hero_state.hero_poisoned = 1;
    hero_state.hp = 50.0f;
    dungeon_rooms_enter(37, 36, -15.0f, 214.0f);
}

void liquid_drunk()
{
    hp_after_liquid = hero_state.hp;
    poisoned_after_liquid = hero_state.hero_poisoned;
}

void into_spring_room()
{
    // Low hp and mp, and the S key opens the status menu before he steps onto the spring, so the
    // refill and the menu closing both show.
    hero_state.hp = 40.0f;
    hero_state.mp = 3.0f;
    dungeon_rooms_enter(2, 1, -12.0f, 214.0f);
}

void spring_stood_on()
{
    hp_after_spring = hero_state.hp;
    mp_after_spring = hero_state.mp;
    status_after_spring = hero_state.status_menu_open;
}

} // namespace

TEST(DungeonEvents, TheFountainsCureAndOnlyThePurpleOneHealsTheSpringHealsAndShutsTheMenus)
{
    const std::vector<PlayStep> route = {
        play_do(into_fountain_room), play_hold("", 1), play_walk(4, 282.0f, 136.0f), play_key("1"),
        play_hold("", 2), play_do(water_drunk),
        play_do(into_liquid_room), play_hold("", 1), play_go(37, 390.0f, 214.0f), play_walk(37, 390.0f, 153.0f),
        play_walk(37, 300.0f, 153.0f), play_key("1"), play_hold("", 2), play_do(liquid_drunk),
        play_do(into_spring_room), play_hold("", 1), play_walk(2, 443.0f, 214.0f), play_key("S"),
        play_walk(2, 443.0f, 186.0f), play_hold("", 2), play_do(spring_stood_on),
    };
    dungeon_rooms_run(route, 4000);

    EXPECT_EQ(poisoned_after_water, 0);
    // The water only cures: hp is still the 50 it was given.
    EXPECT_EQ(hp_after_water, 50.0f);
    EXPECT_EQ(poisoned_after_liquid, 0);
    EXPECT_EQ(hp_after_liquid, hero_state.hp_max);
    EXPECT_EQ(hp_after_spring, hero_state.hp_max);
    EXPECT_EQ(mp_after_spring, hero_state.mp_max);
    EXPECT_EQ(status_after_spring, 0);
}
