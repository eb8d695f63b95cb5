// A player for the tests: keys chosen pass by pass from what the game shows,
// as a person at the keyboard would. It starts a Normal new game on the
// title, walks a route of places through the rooms of the game's scenes,
// fights the battles on the way (timed attacks, Thunder while the magic
// points last, dodges in the dodge windows, an escape where it leads the way
// the route goes), raises a statistic at each level-up and presses the keys
// the route asks for at the events. Every pass's keys are written down, so
// that a played run can be kept as a key script and played again by the
// runner. It can also take over from a key script: the script's keys are
// played as they stand up to its last pass, and the route goes on from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/main_loop.h"

enum PlayStepKind : uint8_t {
    PLAY_GO,        // walk to (x, y) of `room`
    PLAY_CROSS,     // walk toward (x, y) of `room` until the hero stands in room `next`, or until `until` holds
    PLAY_KEY,       // press `key` for one pass
    PLAY_WAIT,      // press nothing until `until` holds
    PLAY_DO,        // press nothing and run `action` once: a test's own change to the game
    PLAY_HOLD,      // hold `key` (names joined by commas, or empty) for `frames` frames of the scene
    PLAY_SCENE,     // press nothing until the game stands in `scene` (and `room`, when not 0), set up
};

using PlayTest = bool (*)();
using PlayAction = void (*)();
// Where a room's own picture has its top-left corner on the screen, for rooms
// larger than the screen whose places move as the picture scrolls.
using PlayOrigin = void (*)(float* x, float* y);

struct PlayStep {
    PlayStepKind kind;
    int room;       // a room of `scene`

    float x, y;
    int next;
    const char* key;
    PlayTest until;
    bool walk;      // PLAY_GO, PLAY_CROSS: walk, do not run (for places to be met exactly)
    PlayAction action;
    int frames;
    int scene = SCENE_FIRST_DUNGEON;
    PlayOrigin origin = nullptr;    // (x, y) are places on the room's picture, not the screen
};

// Steps, in the words of a route.
inline PlayStep play_go(int room, float x, float y)
{
    return {PLAY_GO, room, x, y, 0, nullptr, nullptr, false, nullptr, 0};
}
inline PlayStep play_walk(int room, float x, float y)
{
    return {PLAY_GO, room, x, y, 0, nullptr, nullptr, true, nullptr, 0};
}
inline PlayStep play_cross(int room, float x, float y, int next)
{
    return {PLAY_CROSS, room, x, y, next, nullptr, nullptr, false, nullptr, 0};
}
inline PlayStep play_toward(int room, float x, float y, PlayTest until)
{
    return {PLAY_CROSS, room, x, y, 0, nullptr, until, false, nullptr, 0};
}
inline PlayStep play_walk_toward(int room, float x, float y, PlayTest until)
{
    return {PLAY_CROSS, room, x, y, 0, nullptr, until, true, nullptr, 0};
}
inline PlayStep play_key(const char* key) { return {PLAY_KEY, 0, 0.0f, 0.0f, 0, key, nullptr, false, nullptr, 0}; }
inline PlayStep play_wait(PlayTest until) { return {PLAY_WAIT, 0, 0.0f, 0.0f, 0, nullptr, until, false, nullptr, 0}; }
inline PlayStep play_hold(const char* keys, int frames)
{
    return {PLAY_HOLD, 0, 0.0f, 0.0f, 0, keys, nullptr, false, nullptr, frames};
}
inline PlayStep play_do(PlayAction action) { return {PLAY_DO, 0, 0.0f, 0.0f, 0, nullptr, nullptr, false, action, 0}; }
inline PlayStep play_scene(int scene, int room = 0)
{
    return {PLAY_SCENE, room, 0.0f, 0.0f, 0, nullptr, nullptr, false, nullptr, 0, scene};
}

// Steps of the rooms of another scene than the first dungeon: play_in(SCENE_NORTH_FOREST, {play_go(...), ...}).
inline std::vector<PlayStep> play_in(int scene, std::vector<PlayStep> steps)
{
    for (PlayStep& step : steps)
        step.scene = scene;
    return steps;
}

// Steps whose places lie on a scrolling room's picture: play_on(origin, {play_go(...), ...}).
inline std::vector<PlayStep> play_on(PlayOrigin origin, std::vector<PlayStep> steps)
{
    for (PlayStep& step : steps)
        step.origin = origin;
    return steps;
}

// Where an escape from a battle in a room takes the hero.
struct PlayEscapeWay {
    int scene, room, to;
};

struct PlayTactics {
    bool run = true;            // walk in run mode between places
    const char* thunder_rooms = "1,38";   // first-dungeon rooms whose battles Thunder opens while the magic points last
    // Other scenes: Thunder opens every battle while the magic points last,
    // unless this says otherwise (null: always).
    PlayTest thunder_elsewhere = nullptr;
    bool escape = true;         // escape when the escape leads into the route's next room
    // The statistic raised at each level-up (1 Strength ... 5 Speed), one
    // digit per level-up in turn; the last one stays.
    const char* level_plan = "1";
};

// Plays `route` from the title's Normal new game (or from wherever the game
// stands when play begins). The run ends once the route is done and `until_end`
// holds (null: at once): the player then presses Escape.
void play_begin(const std::vector<PlayStep>& route, const PlayTactics& tactics, PlayTest until_end = nullptr);

// As play_begin, but the runner first plays `script` (hand the same text to
// the runner as its keys): the player presses nothing of its own up to the
// script's last pass that holds a key other than Escape, and the route starts
// after it. The kept key script is the played part of `script` followed by
// the player's own keys.
void play_begin_after(const std::string& script, const std::vector<PlayStep>& route, const PlayTactics& tactics,
                      PlayTest until_end = nullptr);

// The script without its Escape lines: the part of a run a later run can go on from.
std::string play_script_without_escape(const std::string& script);

// Wraps every slot of the main loop's scene table, so that the player
// chooses the keys of every pass, whatever scene it runs (or none).
void play_install();

// The scenes where the hero walks, talks and fights.
bool field_scene(int scene);
// Why the player gave up (stuck, the hero dead, a step out of place), or empty.
const std::string& play_failure();
// The step the player is on, and how many there are.
size_t play_step_index();
// The keys held on every pass so far, as a key script for the runner.
std::string play_key_script();
