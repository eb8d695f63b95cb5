// The room explorer: for every room of a field scene, where the hero can go by
// keys. It plays the game's own per-frame movement (hero_field_move, walking
// and running, with the remembered step of each axis), the room's own walls
// and its own exit tests, pass by pass, from every spot where the neighbouring
// rooms' exits (and the scene's hand-overs, escapes and story placements) can
// put him, and reports the places he cannot leave.
//
// A scene is described to the explorer by a small table of callbacks (one file
// per scene, explore_*.cpp); the explorer itself knows nothing of any scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The hero between two passes: his field Sprite's corner, hero_dx / hero_dy,
// and in a scrolling room how far the room has scrolled.
struct ExploreHero {
    float x = 0, y = 0;
    float dx = 0, dy = 0;
    float scroll_x = 0, scroll_y = 0;
};

// The keys of one pass: the arrows (each -1, 0 or +1) and whether run mode is on.
struct ExploreKeys {
    int8_t x_dir, y_dir;
    bool run;
};

// A room as explored: its number and a variant: the scene's own (a wall set
// that depends on the way in, say) below EXPLORE_STORY_STEP, plus the story
// state times EXPLORE_STORY_STEP in the rooms the story changes.
constexpr int EXPLORE_STORY_STEP = 16;
struct ExploreRoom {
    int room;
    int variant;
};

inline bool operator==(ExploreRoom a, ExploreRoom b) { return a.room == b.room && a.variant == b.variant; }
inline bool operator<(ExploreRoom a, ExploreRoom b)
{
    return a.room != b.room ? a.room < b.room : a.variant < b.variant;
}

// What a pass (or the arrival pass) did.
struct ExploreStep {
    int exit = -1;              // the exit that held (the scene's id), or -1
    bool walls_moved = false;   // a wall or bound of the room moved the hero
};

// Where an exit takes the hero.
struct ExploreArrival {
    bool leaves_scene = false;  // another scene, or a room not explored: the hero got out
    int through_room = 0;       // a room with code of its own he was taken into (see onward)
    ExploreRoom room{0, 0};
    ExploreHero hero{};         // placed as the target room's set-up places him
};

// A way into the scene that no room of it gives: a hand-over from another
// scene, an escape from a battle, a story placement. The hero stands placed;
// the room's first pass runs with `keys` still held.
struct ExploreSeed {
    std::string name;
    ExploreRoom room;
    ExploreHero hero;
    ExploreKeys keys;
};

struct ExploreScene {
    const char* name;
    bool walk_only;                       // run mode never starts in the scene
    int story_count;                      // story states
    // Whether the room's walls ever read the remembered steps (null: every
    // room); where none does, one state stands for a spot whatever he remembers.
    bool (*memory_matters)(int room);
    // Whether the story state changes the room's walls or exits (null: every
    // room); the other rooms are explored once for all story states.
    bool (*story_matters)(int room);
    void (*story_set)(int story);         // puts the story state in the game's globals
    std::string (*story_name)(int story);
    std::vector<int> rooms;               // every room the exploration must reach
    // The seeds of a story state.
    std::vector<ExploreSeed> (*seeds)(int story);
    // Where a room not explored (one with code of its own) lets the hero out
    // again once an exit has taken him into it (null: nowhere).
    std::vector<ExploreSeed> (*onward)(int room, int story);
    // Makes the room's walls the game's current ones.
    void (*room_enter)(ExploreRoom room);
    // Called before the game's control moves the hero (null: nothing), for
    // the scenes whose walls put him back where he stood then.
    void (*before_move)(ExploreRoom room, const ExploreHero& hero);
    // The part of a pass after the game's control moved the hero by the keys:
    // the room's walls and exits in the room's order, the keys still held. On
    // an exit the hero is left where the exit test saw him. The arrival pass
    // after the set-up placed him is this alone, the keys of the crossing held.
    ExploreStep (*bounds)(ExploreRoom room, ExploreHero* hero, ExploreKeys keys);
    // The arrival pass where it is not the bounds alone (null: the bounds).
    ExploreStep (*settle)(ExploreRoom room, ExploreHero* hero, ExploreKeys keys);
    // Where exit `exit` of `room` puts the hero (placed as the target's set-up does).
    ExploreArrival (*arrive)(ExploreRoom room, int exit, const ExploreHero& hero);
    // The exits the room offers in the current story state.
    std::vector<int> (*exits)(ExploreRoom room);
    std::string (*exit_name)(ExploreRoom room, int exit);
    // Whether a wall, bound or exit of the room may act on a hero standing at
    // (x, y), for some keys and steps (built from the game's own tests).
    bool (*touched)(ExploreRoom room, float x, float y);
    // Whether (x, y) lies inside one of the room's solid boxes.
    bool (*in_solid_box)(ExploreRoom room, float x, float y);
};

enum ExploreFindingKind {
    FINDING_CAPTURE,          // a reachable spot from which no exit can be reached
    FINDING_ARRIVAL_IN_BOX,   // an arrival placed inside a solid box
    FINDING_EXIT_UNREACHED,   // an exit no arrival reaches (in any story state)
    FINDING_ROOM_UNREACHED,   // a room no way leads into
    FINDING_CUT_SHORT,        // the room's states exceeded the explorer's limit
    FINDING_OFF_SCREEN,       // a spot beyond every exit threshold, off the screen
};

struct ExploreFinding {
    ExploreFindingKind kind;
    int room;
    std::string text;
};

struct ExploreRoomSummary {
    int story;
    ExploreRoom room;
    int states;
    int arrivals;
    int exits_taken;
    int exits_offered;
};

struct ExploreReport {
    std::vector<ExploreFinding> findings;
    std::vector<ExploreRoomSummary> rooms;
};

// Explores every story state of the scene. The hero record's field Sprite
// must be a Sprite the explorer may move (the callers' fixture makes one).
ExploreReport explore_scene(const ExploreScene& scene);

// The findings as a table, one line each, and the findings of one kind.
std::string explore_findings_text(const ExploreReport& report);
int explore_count(const ExploreReport& report, ExploreFindingKind kind);

// Helpers for the scenes' callbacks.
// Moves the hero one pass by the keys through the game's control.
void explore_move(ExploreHero* hero, ExploreKeys keys);
// Copies the hero into the game's hero record and field Sprite, and back
// (the scroll is the scene's own business).
void explore_hero_put(const ExploreHero& hero);
void explore_hero_take(ExploreHero* hero);
// Holds the arrow keys of `keys` in the game's key state (and nothing else).
void explore_keys_hold(ExploreKeys keys);
// A pass's bounds for a scene whose walls and exits are one routine: the keys
// held and the hero put, `walls_and_exits` run on his field Sprite (answering
// the exit that held, or -1), whether it moved him, and the hero taken back.
struct Sprite;
ExploreStep explore_bounds_run(ExploreRoom room, ExploreHero* hero, ExploreKeys keys,
                               int (*walls_and_exits)(ExploreRoom room, Sprite* hero));
// Seeds at (x, y) for each of the keys, with every step the hero may remember
// on the axes those keys leave alone (walking steps only when `walk_only`).
void explore_seeds_add(std::vector<ExploreSeed>* list, const std::string& name, ExploreRoom room, float x,
                       float y, const std::vector<ExploreKeys>& keys, bool walk_only);
// Whether (x, y) lies inside a box (type 1) of collision_rects.
bool explore_in_type_1_box(float x, float y);
// Whether one of the first `count` collision_rects holds at (x, y).
bool explore_rects_touch(int count, float x, float y);
