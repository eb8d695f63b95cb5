#include "talk_walk.h"

#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The arrow that walks towards it from a side, and the one away.
constexpr uint8_t arrow_towards[] = {DIK_RIGHT, DIK_LEFT, DIK_DOWN, DIK_UP};
constexpr uint8_t arrow_away[] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN};

constexpr int walk_limit = 250;        // passes of walking before a side counts as out of reach
constexpr int held_passes = 25;        // the arrow kept held before A closes it
constexpr int close_limit = 200;       // passes it may take to close
constexpr int walk_away_passes = 8;    // for each arrow in turn

enum Phase { APPROACH, PRESSED, HELD, CLOSING, WALKING_AWAY, DONE };

// Where the hero stood before a pass, and what held him then.
struct Before {
    float x = 0, y = 0;
    float picture_y = 0;       // how far the room had scrolled
    bool held = false;        // anything held him
    bool talk_only = false;   // his talk held him, and nothing else
};

struct Walk {
    const TalkPlace* place = nullptr;
    WalkFrom from;
    int room = 0;
    int start_pass = 0;
    Phase phase = APPROACH;
    int closing_at = -1, closed_at = -1;
    bool a_down = false;               // A is held by the walk this pass
    float close_x = 0, close_y = 0;
    Before before;
    Approach seen;
};

Walk walk;

Sprite* field() { return hero_state.field_sprite; }

// How far the room's picture has scrolled (0 in a room that does not).
float picture_y()
{
    return walk.place->picture_y ? walk.place->picture_y() : 0.0f;
}

// What went wrong first of each kind.
void note(int pass, const char* what)
{
    if (walk.seen.note.find(what) != std::string::npos)
        return;
    char text[160];
    std::snprintf(text, sizeof text, "%spass %d: %s, at (%g, %g) from (%g, %g)", walk.seen.note.empty() ? "" : "; ",
                  pass, what, field()->x, field()->y, walk.before.x, walk.before.y);
    walk.seen.note += text;
}

// The walk is over, and so is the run.
void finish()
{
    walk.phase = DONE;
    hold_keys({});
    host_post_message(WM_DESTROY, 0, 0);
}

bool left_or_right() { return walk.from.side == FROM_LEFT || walk.from.side == FROM_RIGHT; }

// The last pass moved him across his way by as much as a person's push: his
// walk speed and half a pixel. His own steps go along his way only.
bool pushed_across()
{
    const float across = left_or_right() ? field()->y - walk.before.y : field()->x - walk.before.x;
    return std::fabs(across) == field()->game_floats[HERO_FIELD_FLOAT_WALK_SPEED] + 0.5f;
}

// His talk is over and nothing holds him.
bool talk_over_and_free()
{
    return !hero_state.dialogue_open && !hero_state.talk_near && !hero_state.input_blocked && !walk.place->shows();
}

void walk_away_from(int pass)
{
    walk.close_x = field()->x;
    walk.close_y = field()->y;
    walk.closed_at = pass;
    walk.phase = WALKING_AWAY;
    hold_keys({arrow_away[walk.from.side]});
}

// Over the last pass: a hero held all through it stays where he stood. A
// pass that ends the hold may move him after it, and the person's push that
// ends his talk (his talk the only thing holding him) moves him as it frees
// him.
void watch_the_hold(int pass)
{
    const bool moved = field()->x != walk.before.x || field()->y != walk.before.y;
    // The tall chamber scrolling under him sets him on its scroll line as
    // its picture moves: the room's own move, not his.
    const bool scrolled = picture_y() != walk.before.picture_y;
    if (!walk.before.held || !moved || scrolled)
        return;
    if (hero_state.input_blocked) {
        note(pass, "moved while held");
        walk.seen.held_still = false;
    } else if (walk.before.talk_only && talk_over_and_free() && pushed_across()) {
        walk.seen.pushed_out = true;
    }
}

void remember_before()
{
    walk.before.x = field()->x;
    walk.before.y = field()->y;
    walk.before.picture_y = picture_y();
    walk.before.held = hero_state.input_blocked != 0;
    walk.before.talk_only = hero_state.dialogue_open && !hero_held_but_for_talk(&hero_state);
}

void approach_pass(int pass)
{
    const uint8_t towards = arrow_towards[walk.from.side];
    if (pass > walk.start_pass + walk_limit) {
        finish();
        return;
    }
    const bool can_open = walk.place->can_open();
    if (can_open && walk.seen.could_open_at < 0)
        walk.seen.could_open_at = pass;
    if (can_open && pass >= walk.seen.could_open_at + walk.from.a_delay) {
        hold_keys({towards, DIK_A});
        walk.seen.pressed_at = pass;
        walk.phase = PRESSED;
        return;
    }
    hold_keys({towards});
}

// The pass after the press: it acted, or the walk has failed. The step of
// the press may have taken him inside a person's inner circle, and the push
// ended the talk in the same pass.
void pressed_pass(int pass)
{
    walk.seen.acted = key_acted_this_frame(DIK_A) || walk.place->shows();
    if (!walk.seen.acted) {
        note(pass, "the press did not act");
        finish();
        return;
    }
    if (talk_over_and_free() && pushed_across()) {
        walk.seen.pushed_out = true;
        walk_away_from(pass);
        return;
    }
    walk.phase = HELD;
    hold_keys({arrow_towards[walk.from.side]});
}

void closed_now(int pass)
{
    walk.seen.closed = !walk.place->shows() && !hero_state.dialogue_open && !hero_state.input_blocked;
    walk_away_from(pass);
}

void held_pass(int pass)
{
    if (walk.seen.pushed_out) {
        walk_away_from(pass);
        return;
    }
    const bool shows = walk.place->shows();
    if (pass == walk.seen.pressed_at + 2) {
        walk.seen.shown = shows;
        if (walk.place->someone_elses && walk.place->someone_elses()) {
            walk.seen.someone_else = true;
            finish();
            return;
        }
    }
    if (!shows && !walk.place->closes_by_a && walk.seen.shown) {
        closed_now(pass);   // it ran out on its own
        return;
    }
    walk.seen.stayed_open = walk.seen.stayed_open && shows;
    if (pass >= walk.seen.pressed_at + (walk.place->closes_by_a ? held_passes : close_limit)) {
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
    hold_keys({arrow_towards[walk.from.side]});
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
    hold_keys({arrow_away[order[walk.from.side][arrow]]});
}

void expect_outcome(const Approach& seen, Outcome outcome)
{
    switch (outcome) {
    case NOT_WALKED:
        return;
    case NO_WAY:
        EXPECT_FALSE(seen.left_room) << "the walk left the room: a side with no ground to walk from says why";
        EXPECT_FALSE(seen.acted && !seen.someone_else) << "his talk opened from a side with no way in; " << seen.note;
        return;
    case PUSHED_OUT:
        EXPECT_TRUE(seen.acted) << seen.note;
        EXPECT_FALSE(seen.someone_else);
        EXPECT_TRUE(seen.pushed_out) << "no push ended the talk and freed him";
        EXPECT_TRUE(seen.held_still) << seen.note;
        EXPECT_TRUE(seen.walked);
        EXPECT_FALSE(seen.left_room);
        return;
    case TALKS:
        EXPECT_GE(seen.could_open_at, 0) << "no talk could open on the walk";
        EXPECT_TRUE(seen.acted) << seen.note;
        EXPECT_FALSE(seen.someone_else);
        EXPECT_FALSE(seen.pushed_out) << "a push ended the talk";
        EXPECT_FALSE(seen.left_room);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.stayed_open);
        EXPECT_TRUE(seen.held_still) << seen.note;
        EXPECT_TRUE(seen.closed);
        EXPECT_TRUE(seen.walked);
        return;
    }
}

} // namespace

void talk_walk_begin(const TalkPlace* place, const WalkFrom& from, int room, int start_pass)
{
    walk = Walk{};
    walk.place = place;
    walk.from = from;
    walk.room = room;
    walk.start_pass = start_pass;
}

void talk_walk_pass(int pass)
{
    if (pass < walk.start_pass || walk.phase == DONE)
        return;
    if (pass == walk.start_pass) {
        walk.place->start_place(walk.from.side, &field()->x, &field()->y);
        if (left_or_right())
            field()->y += walk.from.across;
        else
            field()->x += walk.from.across;
        field()->x += side_x[walk.from.side] * walk.from.further;
        field()->y += side_y[walk.from.side] * walk.from.further;
        hero_state.hero_dx = 0;
        hero_state.hero_dy = 0;
    }
    if (current_room != walk.room) {
        walk.seen.left_room = true;
        finish();
        return;
    }
    if (walk.phase != APPROACH)
        watch_the_hold(pass);
    switch (walk.phase) {
    case APPROACH: approach_pass(pass); break;
    case PRESSED: pressed_pass(pass); break;
    case HELD: held_pass(pass); break;
    case CLOSING: closing_pass(pass); break;
    case WALKING_AWAY: walking_away_pass(pass); break;
    case DONE: break;
    }
    remember_before();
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

void talk_walk_every_side(Approach (*walk_up)(const WalkFrom& from), const SideWalk (&sides)[4])
{
    for (int side = FROM_LEFT; side <= FROM_BELOW; ++side) {
        const SideWalk& walks = sides[side];
        if (walks.at_once == NOT_WALKED && walks.late == NOT_WALKED) {
            EXPECT_NE(walks.no_ground, nullptr) << "from " << side_names[side] << ": a side not walked says why";
            continue;
        }
        // With no way in, when A is pressed makes no difference: once.
        if (walks.at_once == NO_WAY) {
            SCOPED_TRACE(std::string("from ") + side_names[side] + ", no way in");
            expect_outcome(walk_up(WalkFrom{Side(side), 0, walks.across, walks.further}), NO_WAY);
            continue;
        }
        const Outcome outcomes[] = {walks.at_once, walks.late};
        const int delays[] = {0, late_press};
        for (int timing = 0; timing < 2; ++timing) {
            if (outcomes[timing] == NOT_WALKED || outcomes[timing] == NO_WAY)
                continue;
            SCOPED_TRACE(std::string("from ") + side_names[side] + ", A " + std::to_string(delays[timing]) +
                         " passes after a talk can open");
            expect_outcome(walk_up(WalkFrom{Side(side), delays[timing], walks.across}), outcomes[timing]);
        }
    }
}

