// Walking up to someone or something that A talks to, reads or opens, from one
// of its four sides, with the arrow that walks him there held all along: A is
// pressed together with the arrow, and the arrow stays held while the talk
// shows. Whatever shows must hold him still (nothing of the room, a wall, a
// person's block or an exit, moves him), close by its own key or on its own,
// and leave him free to walk away.
//
// Each table names what the walk from each side comes to, with A pressed at
// once and (in the towns) a few passes later: a talk; no way in (a wall, a
// counter, the room's edge or someone else stands there); or the person's
// push, which ends the talk at once when the step of the press takes the hero
// inside his inner circle. A is pressed only where the scene says a talk can
// open, and never again: a press that does not act fails a walk that talks.
// A side with no way in is walked as well, once, from ground a hero can
// reach: his talk must not open there (someone else's may), and he must stay
// in the room. Where the spot just out of reach lies inside the wall or
// counter that closes the side, the walk starts farther out, beyond it; a
// side with no such ground at all (off the room, beyond a way out, or walls
// all the way; a wall keeps others out, not a hero put within it) is not
// walked, and its row says why.
#pragma once

#include <cstdint>
#include <string>

struct Sprite;

enum Side { FROM_LEFT, FROM_RIGHT, FROM_ABOVE, FROM_BELOW };
inline constexpr const char* side_names[] = {"left", "right", "above", "below"};

// How far from where a talk can first open the walk begins.
inline constexpr float out_of_reach = 12.0f;
inline constexpr float side_x[] = {-1, 1, 0, 0};
inline constexpr float side_y[] = {0, 0, -1, 1};

// The late press: A this many passes after a talk can first open, still walking.
inline constexpr int late_press = 4;

// What a walk from one side comes to.
enum Outcome : uint8_t {
    NOT_WALKED,    // the table does not walk it (the field's tables press A at once only, or no ground)
    NO_WAY,        // a wall, a counter, the room's edge or someone else leaves no way in: his talk does not open
    TALKS,         // the press opens it; it holds him still until it closes, then he walks on
    PUSHED_OUT,    // the press's step takes him inside the person's inner circle: the person's push ends
                   // the talk at once and frees him, and he walks on
};

// A table's walks from one side: with A pressed the pass a talk can first
// open, and with the late press (a town's tables only). The walk goes along a
// lane `across` pixels off the one the place starts him on: down for the
// left and right sides, right for above and below.
struct SideWalk {
    Outcome at_once = NOT_WALKED;
    Outcome late = NOT_WALKED;
    float across = 0;
    float further = 0;                 // the walk starts this much farther out
    const char* no_ground = nullptr;   // a side not walked at all: why
};

// A side there is no way in from, walked from just out of reach ...
inline constexpr SideWalk SHUT = {NO_WAY, NO_WAY};
// ... or from the ground beyond the wall or counter that closes it.
constexpr SideWalk shut_beyond(float further)
{
    return {NO_WAY, NO_WAY, 0, further};
}
// A side with no ground to walk from, and why.
constexpr SideWalk not_walkable(const char* why)
{
    return {NOT_WALKED, NOT_WALKED, 0, 0, why};
}

// What is talked to, as the scene shows it.
struct TalkPlace {
    bool (*can_open)() = nullptr;           // A pressed now would open it
    bool (*shows)() = nullptr;              // it is open and holds him
    bool (*someone_elses)() = nullptr;      // a talk with someone else shows (none: never)
    void (*start_place)(Side side, float* x, float* y) = nullptr;   // the hero's corner, just out of reach
    bool closes_by_a = true;                // else it closes on its own, the arrow still held
    // A room whose picture scrolls up and down under him (the tall chamber)
    // sets him on its scroll line as it scrolls, held or not: the y of its
    // picture (none: the room does not scroll).
    float (*picture_y)() = nullptr;
};

// One walk: the side, when A is pressed (passes after a talk can first open),
// the lane and how much farther out than just out of reach it starts.
struct WalkFrom {
    Side side = FROM_LEFT;
    int a_delay = 0;
    float across = 0;
    float further = 0;
};

// What one walk saw.
struct Approach {
    int could_open_at = -1;      // the first pass a talk could open on (-1: none)
    int pressed_at = -1;         // the pass A was pressed on
    bool acted = false;          // that press acted
    bool someone_else = false;   // the talk that opened was another's
    bool shown = false;          // it showed from the pass after the press
    bool held_still = true;      // nothing moved him over a pass he was held all through
    bool stayed_open = true;     // it showed on every pass until its close
    bool pushed_out = false;     // the person's push ended his talk and left him free
    bool closed = false;         // it closed (by A, or on its own) and let him go
    bool walked = false;         // the arrows then moved him
    bool left_room = false;
    std::string note;
};

// Sets up a walk in `room`, begun on pass `start_pass` once the room is set up.
void talk_walk_begin(const TalkPlace* place, const WalkFrom& from, int room, int start_pass = 10);
// The scene's hook before every pass of the run.
void talk_walk_pass(int pass);
const Approach& talk_walk_seen();
// The passes a run of the walk begun needs to see it end.
int talk_walk_frames();

// Where a walk from `side` starts for something that opens to a hero whose
// centre lies within `reach` of its own ...
void near_centre_start(const Sprite& thing, float reach, Side side, float* x, float* y);
// ... and for something that opens to a hero whose corner stands in a box.
void box_start(float x_min, float x_max, float y_min, float y_max, Side side, float* x, float* y);

// Walks each side with each timing the table names (`walk_up` runs one whole
// walk and answers what it saw) and checks that it comes to what the table
// says.
void talk_walk_every_side(Approach (*walk_up)(const WalkFrom& from), const SideWalk (&sides)[4]);
