/*
 * Evaluates the mountain's walls and exits stored as data. compare checks one comparison,
 * room_test_holds needs every used comparison of a test to pass, and room_test_allowed checks its
 * guard bits against battle and room state. room_tests_run walks a room's list in order, restoring
 * the hero for boxes and passing exits to the caller's callback. Entry rows and exit placement
 * write each coordinate that is not KEEP.
 */
#include "scenes/mountain/room_tests.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/mountain/mountain_shared.h"

// An op value other than the four known ones counts as holding, so it never blocks a test.
static bool compare(uint8_t op, float value, float bound)
{
    switch (op) {
    case GE:
        return value >= bound;
    case GT:
        return value > bound;
    case LE:
        return value <= bound;
    case LT:
        return value < bound;
    default:
        return true;
    }
}

bool room_test_holds(const RoomTest& test, float hx, float hy, const float* limits)
{
    for (const Cmp& cmp : test.cmp) {
        if (cmp.op == CMP_NONE)
            continue;
        // With `limits` null, a limit comparison falls back to its stored value, which x_limit and
        // y_limit set to 0.
        const float bound = cmp.limit >= 0 && limits ? limits[cmp.limit] : cmp.value;
        if (!compare(cmp.op, cmp.axis == 0 ? hx : hy, bound))
            return false;
    }
    return true;
}

bool room_test_allowed(const RoomTest& test, int room)
{
    if ((test.guards & NO_BATTLE) && battle_record.battle_active)
        return false;
    if ((test.guards & STILL_READY) && room_ready != 1)
        return false;
    if ((test.guards & STILL_HERE) && current_room != room)
        return false;
    return true;
}

void room_exit_place(const RoomTest& exit, Sprite* hero)
{
    if (exit.set_x != KEEP)
        hero->x = exit.set_x;
    if (exit.set_y != KEEP)
        hero->y = exit.set_y;
}

bool room_entry_place(const RoomEntry* entries, int count)
{
    Sprite* field = hero_state.field_sprite;
    for (int i = 0; i < count; ++i) {
        const RoomEntry& entry = entries[i];
        // The first row whose `from` matches wins; later rows for the same previous room are never
        // read.
        if (entry.from != previous_room)
            continue;
        if (entry.x != KEEP)
            field->x = entry.x;
        if (entry.y != KEEP)
            field->y = entry.y;
        // The clamps act on y after it is set, or on the y he arrived with when y is KEEP; e.g.
        // low_at 60 and low_to 80 turn y 40 into 80.
        if (entry.low_at != KEEP && field->y <= entry.low_at)
            field->y = entry.low_to;
        if (entry.high_at != KEEP && field->y >= entry.high_at)
            field->y = entry.high_to;
        return true;
    }
    return false;
}

void room_tests_run(const RoomTest* tests, int count, int room, const float* limits,
                    void (*on_exit)(const RoomTest& exit, int room))
{
    // A held hero stays where he stands: no box puts him back, no exit
    // takes him.
    if (hero_held(&hero_state))
        return;
    const Sprite* field = hero_state.field_sprite;
    for (int i = 0; i < count; ++i) {
        const RoomTest& test = tests[i];
        // Tests run in list order and a box restores the hero at once, so later tests in the same
        // pass see the restored position; STILL_READY and STILL_HERE let an exit fired by on_exit
        // stop the rest.
        if (!room_test_allowed(test, room) || !room_test_holds(test, field->x, field->y, limits))
            continue;
        if (test.kind == TEST_BOX)
            mountain_hero_restore();
        else
            on_exit(test, room);
    }
}
