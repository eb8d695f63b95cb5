// The mountain's walls and exits as data. Every test is a condition on the
// hero Sprite's top-left corner: up to four comparisons of x or y with a
// number (or with one of the room's moving limits), all of which must hold.
// A box that holds puts the hero back where he stood when the keyboard was
// read; an exit that holds changes the room. Entry rows place the hero by
// the room he came from.
#pragma once

#include <cstdint>

struct Sprite;

enum CmpOp : uint8_t { CMP_NONE, GE, GT, LE, LT };

// One comparison; `limit` >= 0 compares with that entry of the room's limits.
struct Cmp {
    uint8_t axis;    // 0 x, 1 y
    uint8_t op;      // CmpOp
    float value;
    int8_t limit;
};

constexpr Cmp x(CmpOp op, float value) { return {0, op, value, -1}; }
constexpr Cmp y(CmpOp op, float value) { return {1, op, value, -1}; }
constexpr Cmp x_limit(CmpOp op, int index) { return {0, op, 0.0f, int8_t(index)}; }
constexpr Cmp y_limit(CmpOp op, int index) { return {1, op, 0.0f, int8_t(index)}; }

// Marks a coordinate an exit or entry leaves as it is.
constexpr float KEEP = -99999.0f;

enum TestKind : uint8_t { TEST_BOX, TEST_EXIT };

// When a test is made at all.
enum TestGuard : uint8_t {
    NO_BATTLE = 1,    // only while no battle runs
    STILL_READY = 2,  // only while room_ready is still 1 (no exit has fired this pass)
    STILL_HERE = 4,   // only while current_room is still the room the test belongs to
};

struct RoomTest {
    uint8_t kind;       // TestKind
    int8_t target;      // exits: the room entered
    uint8_t guards;     // TestGuard bits
    Cmp cmp[4];
    float set_x;        // exits that place the hero themselves; KEEP otherwise
    float set_y;
};

constexpr RoomTest box(Cmp a, Cmp b = {}, Cmp c = {}, Cmp d = {})
{
    return {TEST_BOX, 0, 0, {a, b, c, d}, KEEP, KEEP};
}
constexpr RoomTest exit_to(int room, Cmp a, Cmp b = {}, Cmp c = {}, Cmp d = {})
{
    return {TEST_EXIT, int8_t(room), 0, {a, b, c, d}, KEEP, KEEP};
}
// The same test made only under `guards`.
constexpr RoomTest when(uint8_t guards, RoomTest test)
{
    test.guards = uint8_t(test.guards | guards);
    return test;
}
// An exit that also puts the hero at (x, y) (either may be KEEP).
constexpr RoomTest placing(float set_x, float set_y, RoomTest test)
{
    test.set_x = set_x;
    test.set_y = set_y;
    return test;
}

// Where a room's set-up puts the hero coming from `from`: x and y (KEEP
// leaves them), then y at or below low_at becomes low_to and y at or above
// high_at becomes high_to.
struct RoomEntry {
    int8_t from;
    float x, y;
    float low_at, low_to;
    float high_at, high_to;
};

constexpr RoomEntry enter_at(int from, float x, float y) { return {int8_t(from), x, y, KEEP, KEEP, KEEP, KEEP}; }
constexpr RoomEntry enter_x(int from, float x) { return enter_at(from, x, KEEP); }
constexpr RoomEntry enter_x_clamped(int from, float x, float low_at, float low_to, float high_at, float high_to)
{
    return {int8_t(from), x, KEEP, low_at, low_to, high_at, high_to};
}

// Whether the comparisons of `test` hold for the hero at (hx, hy); `limits`
// gives the moving limits the test names (may be null when it names none).
bool room_test_holds(const RoomTest& test, float hx, float hy, const float* limits);
// Whether the guards of `test`, belonging to `room`, let it be made now.
bool room_test_allowed(const RoomTest& test, int room);

// Places the hero by the entry for previous_room; false when the room has none.
bool room_entry_place(const RoomEntry* entries, int count);
// Places the hero as an exit that places him itself says (set_x, set_y).
void room_exit_place(const RoomTest& exit, Sprite* hero);

// A room's entries and its lists of tests in the order its frame makes them
// (for the room explorer: the frame makes them the same way).
struct MountainRoomTests {
    const RoomEntry* entries = nullptr;
    int entry_count = 0;
    const RoomTest* lists[16] = {};
    int counts[16] = {};
    int list_count = 0;
};

// Runs `count` tests of `room` in order: each allowed test that holds either
// puts the hero back (a box) or calls `on_exit` (an exit). None runs while
// something holds him (hero_held).
void room_tests_run(const RoomTest* tests, int count, int room, const float* limits,
                    void (*on_exit)(const RoomTest& exit, int room));
