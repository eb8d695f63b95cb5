#include "talk_walk.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The arrow that walks towards it from a side, and the one away.
constexpr uint8_t arrow_towards[] = {DIK_RIGHT, DIK_LEFT, DIK_DOWN, DIK_UP};
constexpr uint8_t arrow_away[] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN};

constexpr int walk_limit = 250;        // passes of walking before a side counts as out of reach
constexpr int held_passes = 25;        // the arrow kept held before A closes it
constexpr int close_limit = 200;       // passes it may take to close
constexpr int walk_away_passes = 8;    // for each arrow in turn

enum Phase { APPROACH, HELD, CLOSING, WALKING_AWAY, DONE };

struct Walk {
    const TalkPlace* place = nullptr;
    Side side = FROM_LEFT;
    int a_delay = 0;
    int room = 0;
    int start_pass = 0;
    Phase phase = APPROACH;
    int can_open_at = -1, pressed_at = -1, closing_at = -1, closed_at = -1;
    bool a_down = false;               // A is held by the walk this pass
    bool holding = false;              // it has shown, and where he stood is kept
    float held_x = 0, held_y = 0, close_x = 0, close_y = 0;
    Approach seen;
};

Walk walk;

Sprite* field() { return hero_state.field_sprite; }

// The walk is over, and so is the run.
void finish()
{
    walk.phase = DONE;
    hold_keys({});
    host_post_message(WM_DESTROY, 0, 0);
}

// The press acted on the pass before: from here on the talk is watched.
void pressed(int pass)
{
    walk.pressed_at = pass;
    walk.seen.reached = true;
    walk.phase = HELD;
}

void approach_pass(int pass)
{
    const uint8_t towards = arrow_towards[walk.side];
    if (pass > walk.start_pass + walk_limit) {
        finish();
        return;
    }
    if (!walk.place->can_open) {
        // A pressed on every other pass, as a player walking up would.
        if (walk.a_down && (key_acted_this_frame(DIK_A) || walk.place->shows())) {
            pressed(pass - 1);
            hold_keys({towards});
            return;
        }
        walk.a_down = !walk.a_down;
        if (walk.a_down)
            hold_keys({towards, DIK_A});
        else
            hold_keys({towards});
        return;
    }
    if (walk.can_open_at < 0 && walk.place->can_open())
        walk.can_open_at = pass;
    if (walk.can_open_at >= 0 && pass >= walk.can_open_at + walk.a_delay && walk.place->can_open()) {
        hold_keys({towards, DIK_A});
        pressed(pass);
        return;
    }
    hold_keys({towards});
}

void closed_now(int pass)
{
    walk.seen.closed = !walk.place->shows() && !hero_state.dialogue_open && !hero_state.input_blocked;
    walk.close_x = field()->x;
    walk.close_y = field()->y;
    walk.closed_at = pass;
    walk.phase = WALKING_AWAY;
    hold_keys({arrow_away[walk.side]});
}

void held_pass(int pass)
{
    const bool shows = walk.place->shows();
    // A step that took him out of reach before the keys were read leaves the
    // press unheard: he walks on and presses again, as a player would.
    if (pass == walk.pressed_at + 1 && !key_acted_this_frame(DIK_A) && !shows) {
        walk.can_open_at = -1;
        walk.seen.reached = false;
        walk.phase = APPROACH;
        hold_keys({arrow_towards[walk.side]});
        return;
    }
    if (pass == walk.pressed_at + 2) {
        walk.seen.shown = shows;
        if (walk.place->someone_elses && walk.place->someone_elses()) {
            walk.seen.someone_else = true;
            finish();
            return;
        }
    }
    if (pass > walk.pressed_at + 1 && !shows && !walk.place->closes_by_a && walk.holding) {
        closed_now(pass);   // it ran out on its own
        return;
    }
    if (pass > walk.pressed_at + 1)
        walk.seen.stayed_open = walk.seen.stayed_open && shows;
    if (!walk.holding && shows) {
        walk.holding = true;
        walk.held_x = field()->x;
        walk.held_y = field()->y;
    } else if (walk.holding && (field()->x != walk.held_x || field()->y != walk.held_y)) {
        if (walk.seen.held_still) {
            char text[96];
            std::snprintf(text, sizeof text, "moved on pass %d from (%g, %g) to (%g, %g)", pass, walk.held_x,
                          walk.held_y, field()->x, field()->y);
            walk.seen.note = text;
        }
        walk.seen.held_still = false;
    }
    if (pass >= walk.pressed_at + (walk.place->closes_by_a ? held_passes : close_limit)) {
        if (!walk.place->closes_by_a) {
            finish();
            return;
        }
        walk.closing_at = pass;
        walk.phase = CLOSING;
        walk.a_down = true;
        hold_keys({DIK_A});
        return;
    }
    hold_keys({arrow_towards[walk.side]});
}

// A, pressed again until it closes: some talks take it only after a while.
void closing_pass(int pass)
{
    if (!walk.place->shows() && !hero_state.dialogue_open) {
        closed_now(pass);
        return;
    }
    if (pass > walk.closing_at + close_limit) {
        finish();
        return;
    }
    walk.a_down = !walk.a_down;
    if (walk.a_down)
        hold_keys({DIK_A});
    else
        hold_keys({});
}

// He walks: away, or else along a wall.
void walking_away_pass(int pass)
{
    const int step = pass - (walk.closed_at + 1);
    const int arrow = step / walk_away_passes;
    const float moved = std::hypot(field()->x - walk.close_x, field()->y - walk.close_y);
    if (moved >= 10.0f || arrow >= 4) {
        walk.seen.walked = moved >= 10.0f;
        finish();
        return;
    }
    constexpr Side order[][4] = {{FROM_LEFT, FROM_ABOVE, FROM_BELOW, FROM_RIGHT},
                                 {FROM_RIGHT, FROM_ABOVE, FROM_BELOW, FROM_LEFT},
                                 {FROM_ABOVE, FROM_LEFT, FROM_RIGHT, FROM_BELOW},
                                 {FROM_BELOW, FROM_LEFT, FROM_RIGHT, FROM_ABOVE}};
    hold_keys({arrow_away[order[walk.side][arrow]]});
}

} // namespace

void talk_walk_begin(const TalkPlace* place, Side side, int a_delay, int room, int start_pass)
{
    walk = Walk{};
    walk.place = place;
    walk.side = side;
    walk.a_delay = a_delay;
    walk.room = room;
    walk.start_pass = start_pass;
}

void talk_walk_pass(int pass)
{
    if (pass < walk.start_pass || walk.phase == DONE)
        return;
    if (pass == walk.start_pass) {
        if (!(walk.place->sides & (1u << walk.side))) {
            finish();
            return;
        }
        walk.place->start_place(walk.side, &field()->x, &field()->y);
        hero_state.hero_dx = 0;
        hero_state.hero_dy = 0;
    }
    if (current_room != walk.room) {
        walk.seen.left_room = true;
        finish();
        return;
    }
    switch (walk.phase) {
    case APPROACH: approach_pass(pass); return;
    case HELD: held_pass(pass); return;
    case CLOSING: closing_pass(pass); return;
    case WALKING_AWAY: walking_away_pass(pass); return;
    case DONE: return;
    }
}

const Approach& talk_walk_seen()
{
    return walk.seen;
}

int talk_walk_frames()
{
    return walk.start_pass + walk_limit + 2 * close_limit + 4 * walk_away_passes + 10;
}

void near_centre_start(const Sprite& thing, float reach, Side side, float* x, float* y)
{
    const float cx = thing.x + float(thing.width / 2);
    const float cy = thing.y + float(thing.height / 2);
    *x = cx + side_x[side] * (reach + out_of_reach) - float(field()->width / 2);
    *y = cy + side_y[side] * (reach + out_of_reach) - float(field()->height / 2);
}

void box_start(float x_min, float x_max, float y_min, float y_max, Side side, float* x, float* y)
{
    const float mid_x = (x_min + x_max) / 2, mid_y = (y_min + y_max) / 2;
    switch (side) {
    case FROM_LEFT: *x = x_min - out_of_reach, *y = mid_y; break;
    case FROM_RIGHT: *x = x_max + out_of_reach, *y = mid_y; break;
    case FROM_ABOVE: *x = mid_x, *y = y_min - out_of_reach; break;
    case FROM_BELOW: *x = mid_x, *y = y_max + out_of_reach; break;
    }
}

void talk_walk_every_side(Approach (*walk_up)(Side side, int a_delay), bool with_late_press)
{
    const std::vector<int> delays = with_late_press ? std::vector<int>{0, 4} : std::vector<int>{0};
    int sides_reached = 0;
    for (int side = FROM_LEFT; side <= FROM_BELOW; ++side) {
        bool reached = false;
        for (int a_delay : delays) {
            SCOPED_TRACE(std::string("from ") + side_names[side] + ", A " + std::to_string(a_delay) +
                         " passes after a talk can open");
            const Approach seen = walk_up(Side(side), a_delay);
            if (!seen.reached || seen.someone_else)
                continue;
            reached = true;
            EXPECT_FALSE(seen.left_room);
            EXPECT_TRUE(seen.shown);
            EXPECT_TRUE(seen.stayed_open);
            EXPECT_TRUE(seen.held_still) << seen.note;
            EXPECT_TRUE(seen.closed);
            EXPECT_TRUE(seen.walked);
        }
        sides_reached += reached;
    }
    EXPECT_GE(sides_reached, 1) << "no side reaches it";
}
