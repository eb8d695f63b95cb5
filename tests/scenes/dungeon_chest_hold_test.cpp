// The first dungeon's chests hold the hero while their messages show: each
// is walked up to from each side there is a way in from, A pressed together
// with the arrow as soon as it can open and the arrow kept held; the message
// must show and hold him still, run out (or close with A), and then let him
// walk away. From a side with no way in it must not open.
#include "first_dungeon_fixture.h"
#include "talk_walk.h"

#include "support/key_script.h"

#include "scenes/first_dungeon/events.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "scenes/scene_shared.h"

namespace {

// A side walked up to, A pressed as soon as it can open.
constexpr SideWalk OPEN = {TALKS};

// ---------------------------------------------------------------------------
// The first dungeon: the snake stone's chest of room 32, once the golden
// stone sits in the pedestal. Its message runs out on its own.

constexpr float DUNGEON_CHEST_REACH = 30;
constexpr int DUNGEON_REACH = 31;   // an event takes a hero whose centre is nearer

bool chest_within_reach()
{
    return scene_centre_distance(&chest_sprite, hero_state.field_sprite) < DUNGEON_REACH;
}

// The message of the chest the room shows, holding him.
bool chest_message_shows()
{
    return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1 && hero_state.input_blocked != 0;
}

const TalkPlace snake_chest = {
    [] {
        return chest_within_reach() && hero_state.key_items[KEY_HELD_STONE] == 0 &&
               chest_sprite.game_floats[CHEST_FLOAT_SNAKE_TAKEN] != 1.0f;
    },
    chest_message_shows,
    nullptr,
    [](Side side, float* x, float* y) { near_centre_start(chest_sprite, DUNGEON_CHEST_REACH, side, x, y); },
    false,
};

Approach snake_chest_walk(const WalkFrom& from)
{
    talk_walk_begin(&snake_chest, from, 32, DUNGEON_LOAD_PASS + 10);
    dungeon_start.room = 32;
    dungeon_start.adjust = dungeon_snake_chest_room;
    dungeon_start.before_pass = talk_walk_pass;
    dungeon_run("", talk_walk_frames() - DUNGEON_LOAD_PASS);
    return talk_walk_seen();
}

// The chests at the top of the tall chambers: room 24's golden stone, whose
// message runs out on its own, and room 40's first scroll, whose verses show
// until A. The chamber is entered at its foot and scrolls under him as he
// walks up its passage. A walk from the chest's left or right first walks up
// until the chest stops him, the chamber scrolled to its top, and is put
// beside the chest from there.
bool chamber_chest_closed()
{
    return chest_within_reach() && chest_sprite.current_frame == 0;
}

void chamber_start_place(Side side, float* x, float* y)
{
    if (side != FROM_BELOW)
        near_centre_start(chest_sprite, DUNGEON_CHEST_REACH, side, x, y);
}

const TalkPlace golden_stone_chest = {chamber_chest_closed, chest_message_shows, nullptr, chamber_start_place, false,
                                     chamber_picture_y};
const TalkPlace first_scroll_chest = {chamber_chest_closed, chest_message_shows, nullptr, chamber_start_place, true,
                                     chamber_picture_y};

// The chamber walked up, and the room the hero comes in from.
struct ChamberWalk {
    const TalkPlace* place;
    int room, from;
    float entry_y;
};

constexpr ChamberWalk golden_stone_chamber = {&golden_stone_chest, 24, 3, -45.0f};
constexpr ChamberWalk first_scroll_chamber = {&first_scroll_chest, 40, 39, -50.0f};

constexpr int chamber_walk_up_limit = 300;   // passes up the passage before the walk begins

constexpr SideWalk chamber_sides[] = {OPEN, OPEN, not_walkable("the chamber's top wall stands right over the chest"),
                                      OPEN};

const ChamberWalk* chamber;
WalkFrom chamber_from;
bool chamber_walk_begun;
float hero_y_before, chest_y_before;

void chamber_pass(int pass)
{
    const int first_pass = DUNGEON_LOAD_PASS + 10;
    if (!chamber_walk_begun && pass >= first_pass) {
        const bool stopped = pass > first_pass && hero_state.field_sprite->y == hero_y_before &&
                             chest_sprite.y == chest_y_before;
        hero_y_before = hero_state.field_sprite->y;
        chest_y_before = chest_sprite.y;
        if (!stopped && pass < first_pass + chamber_walk_up_limit) {
            hold_keys({DIK_UP});
            return;
        }
        talk_walk_begin(chamber->place, chamber_from, chamber->room, pass);
        chamber_walk_begun = true;
    }
    talk_walk_pass(pass);
}

Approach chamber_walk(const WalkFrom& from)
{
    chamber_from = from;
    chamber_walk_begun = from.side == FROM_BELOW;
    talk_walk_begin(chamber->place, from, chamber->room, DUNGEON_LOAD_PASS + 10);
    const int frames = talk_walk_frames() + chamber_walk_up_limit;
    dungeon_start.room = chamber->room;
    dungeon_start.adjust = [] { start_in_room(chamber->room, chamber->from, 280.0f, chamber->entry_y); };
    dungeon_start.before_pass = chamber_pass;
    dungeon_run("", frames - DUNGEON_LOAD_PASS);
    return talk_walk_seen();
}

} // namespace

TEST(DungeonChestHolds, TheSnakeStonesChest)
{
    talk_walk_every_side(snake_chest_walk, {OPEN, OPEN, not_walkable("its own wall, up to the room's top"), OPEN});
}

TEST(DungeonChestHolds, TheGoldenStonesChest)
{
    chamber = &golden_stone_chamber;
    talk_walk_every_side(chamber_walk, chamber_sides);
}

TEST(DungeonChestHolds, TheFirstScrollsChest)
{
    chamber = &first_scroll_chamber;
    talk_walk_every_side(chamber_walk, chamber_sides);
}
