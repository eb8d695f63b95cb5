// The first dungeon's forty rooms as data: what each room is, its picture,
// its walls and exits in the order they are tested, and where the hero stands
// when he enters it. The scene and the rooms read these tables; nothing here
// touches a Sprite or a picture.
#pragma once

#include <cstdint>

constexpr int DUNGEON_ROOM_COUNT = 40;     // rooms 1 to 40
constexpr int ROOM_FROM_OUTSIDE = 0;       // previous_room when the hero came from another scene
constexpr int ROOM_FROM_ANY = -1;          // a placement row that serves every other previous room

enum RoomKind : uint8_t {
    ROOM_CORRIDOR,      // room 1, the scrolling entrance corridor with its boss
    ROOM_SPECIAL,       // layouts and events of their own
    ROOM_ORDINARY,      // monsters, torches and walls from the tables here
    ROOM_BOSS,          // room 38, the two-headed boss
};

// One comparison of the hero's position with a limit, bounds included.
enum RoomCompare : uint8_t {
    ROOM_TRUE,          // always holds (the unused half of a one-sided test)
    ROOM_NEVER,         // never holds (an unused clamp)
    X_LE,
    X_GE,
    Y_LE,
    Y_GE,
};

struct RoomCondition {
    RoomCompare compare;
    float limit;
};

// What must hold for a test to be made at all.
enum RoomGateKind : uint8_t {
    GATE_ALWAYS,
    GATE_FLAG_SET,      // puzzle_flags[flag] is 1
    GATE_FLAG_CLEAR,    // puzzle_flags[flag] is not 1
    GATE_NO_BATTLE,     // battle_active is 0
};

struct RoomGate {
    RoomGateKind kind;
    int8_t flag;
};

enum RoomTestKind : uint8_t {
    ROOM_WALL,          // puts the hero back at (hero_prev_x, hero_prev_y)
    ROOM_EXIT,          // leaves for `target`
};

// One wall or exit: it applies when both conditions hold.
struct RoomTest {
    int8_t room;
    RoomTestKind kind;
    RoomCondition a, b;
    int8_t target;          // exits: the room entered
    RoomGate gate;
    uint8_t ends_frame;     // exits: the frame ends at once, before the hero is drawn
};

// A clamp of the axis the placement does not set: when `compare` holds, that
// coordinate becomes `result`.
struct RoomClamp {
    RoomCompare compare;
    float limit;
    float result;
};

enum RoomPlaceSet : uint8_t {
    PLACE_X,            // x := x, then the clamps on y
    PLACE_Y,            // y := y, then the clamps on x
    PLACE_XY,           // both, no clamps
};

// Where the hero stands when `room` is entered from `from`.
struct RoomPlacement {
    int8_t room;
    int8_t from;            // a room, ROOM_FROM_OUTSIDE or ROOM_FROM_ANY
    RoomPlaceSet set;
    float x, y;
    RoomClamp first, second;
    uint8_t second_else;    // the second clamp is tried only when the first did not apply
};

struct TorchSpot {
    float x, y;
};

constexpr int ROOM_MAX_TORCHES = 2;

struct RoomRow {
    RoomKind kind;
    const char* background;             // loaded into first_dungeon_background at set-up
    const char* background_quest_done;  // room 3 once puzzle_flags[2] is set; else null
    uint8_t torch_count;                // ordinary rooms; the other rooms place their own
    TorchSpot torches[ROOM_MAX_TORCHES];
    uint8_t sky;                        // the sky overlay scrolls over it
    uint8_t dark;                       // black_overlay darkens it
};

// By room number; row 0 is unused.
extern const RoomRow room_rows[DUNGEON_ROOM_COUNT + 1];
// Every room's walls and exits, grouped by room, in test order.
extern const RoomTest room_tests[];
extern const int room_test_count;
extern const RoomPlacement room_placements[];
extern const int room_placement_count;

// The row of a room, or null outside 1 to 40.
const RoomRow* room_row(int room);
// The picture the room shows now.
const char* room_background(int room, const uint8_t puzzle_flags[10]);

// A position under test, the hero's field Sprite's top-left corner.
struct RoomPosition {
    float x, y;
};

// What the room's tests need besides the position.
struct RoomState {
    int prev_x, prev_y;             // hero_prev_x, hero_prev_y
    const uint8_t* puzzle_flags;    // ten bytes
    uint8_t battle_active;
};

// Whether a wall or exit applies to the hero at (x, y): its gate is open and
// both its conditions hold.
bool room_test_applies(const RoomTest& test, float x, float y, const RoomState& state);
// Runs the room's walls and exits in order on `position`; each sees the
// position the ones before left. A wall puts the position back at the
// previous one; the first exit that applies ends the tests. Answers the exit
// taken, or null.
const RoomTest* room_walls_and_exits(int room, RoomPosition* position, const RoomState& state);

// Places the hero entering `room` from `from`; a pair without a row leaves
// the position as it is. Answers whether a row applied.
bool room_place_hero(int room, int from, RoomPosition* position);
