// Walking up to someone or something that A talks to, reads or opens, from one
// of its four sides, with the arrow that walks him there held all along: A is
// pressed together with the arrow, and the arrow stays held while the talk
// shows. Whatever shows must hold him still (nothing of the room, a wall, a
// person's block or an exit, moves him), close by its own key or on its own,
// and leave him free to walk away.
#pragma once

#include <string>

struct Sprite;

enum Side { FROM_LEFT, FROM_RIGHT, FROM_ABOVE, FROM_BELOW };
inline constexpr const char* side_names[] = {"left", "right", "above", "below"};

// How far from where a talk can first open the walk begins.
inline constexpr float out_of_reach = 12.0f;
inline constexpr float side_x[] = {-1, 1, 0, 0};
inline constexpr float side_y[] = {0, 0, -1, 1};

// What is talked to, as the scene shows it.
struct TalkPlace {
    // A now would open it. Without one, A is pressed on every other pass of
    // the walk until a press acts.
    bool (*can_open)() = nullptr;
    bool (*shows)() = nullptr;              // it is open and holds him
    bool (*someone_elses)() = nullptr;      // a talk with someone else shows (none: never)
    void (*start_place)(Side side, float* x, float* y) = nullptr;   // the hero's corner, just out of reach
    bool closes_by_a = true;                // else it closes on its own, the arrow still held
    unsigned sides = 0xF;                   // the sides there is a way in from, a bit each
};

// What one walk saw.
struct Approach {
    bool reached = false;        // a press of A acted
    bool someone_else = false;   // the talk that opened was another's
    bool shown = false;          // it showed from the pass after the press
    bool held_still = true;      // nothing moved him while it held him
    bool stayed_open = true;     // it showed on every pass until its close
    bool closed = false;         // it closed (by A, or on its own) and let him go
    bool walked = false;         // the arrows then moved him
    bool left_room = false;
    std::string note;
};

// Sets up a walk from `side` in `room`, begun on pass `start_pass` once the
// room is set up; A is pressed `a_delay` passes after a talk can first open
// (with no `can_open`, as soon as a press acts).
void talk_walk_begin(const TalkPlace* place, Side side, int a_delay, int room, int start_pass = 10);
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

// Walks up from each side with each delay (`walk_up` runs one whole walk and
// answers what it saw), checks every walk that reached it, and that at least
// one side did.
void talk_walk_every_side(Approach (*walk_up)(Side side, int a_delay), bool with_late_press);
