// The catalogue of the north forest's 33 ordinary rooms (all but 6, 7 and
// 15): backgrounds, trees, decor rows, walls, the order of each room's
// per-frame steps, its edge exits, its extras and what its battles hide and
// draw. Data only; the room framework (forest_rooms) reads it.
#pragma once

#include <cstdint>

#include "hero/collision.h"

// What a tree slot holds.
enum TreePicture : uint8_t {
    PLACE_LARGE,    // the large tree template
    PLACE_SMALL,    // the small tree template
    PLACE_NONE,     // the slot stays out of the room
};

struct TreePlace {
    uint8_t picture;
    float x, y;
};

struct TreeList {
    const TreePlace* places;
    int count;
};

// A prop: a copy of prop_template in a tree slot.
struct PropPlace {
    int8_t slot;
    float x, y;
    float depth_key;
};

// A row of decor items: the first at (x, y), each next one 20 px further
// right and `rise` px higher.
struct DecorRow {
    int16_t count;
    float x, y;
    float rise;
};

struct DecorLayout {
    const DecorRow* rows;
    int row_count;
    bool with_template;    // the decor template is the first item
};

enum EdgeSide : uint8_t { EDGE_WEST, EDGE_EAST, EDGE_NORTH, EDGE_SOUTH };
enum ArrivalAxis : uint8_t { ARRIVE_NONE, ARRIVE_X, ARRIVE_Y };

// Extra conditions of a few exits.
enum ExitRule : uint8_t {
    EXIT_PLAIN,
    EXIT_ROOM5_OPENINGS,   // only with y <= 298 or y >= 335
    EXIT_TO_VILLAGE,       // leaves the scene for the village's room 6
};

constexpr float KEEP_ANY = 1.0e6f;   // no bound on the kept coordinate

struct ExitRow {
    int8_t room;
    EdgeSide side;
    float threshold;       // west x <=, east x >=, north y <=, south y >=
    int8_t target;
    ArrivalAxis axis;
    float arrival;
    ExitRule rule;
    // The coordinate the exit keeps (y across a west or east edge, x across a
    // north or south one) is held within these bounds, so that the hero does
    // not arrive inside a wall of the target room.
    float keep_min = -KEEP_ANY, keep_max = KEEP_ANY;
};

// The three rocks of rooms 16, 25 and 36: cell (column, 0) of
// "./Particles/rocksgreen.bmp"; the first is made, the others copy it.
struct RockSet {
    int8_t column;
    float x[3], y[3];
};

// Backgrounds.
enum BackgroundKind : uint8_t {
    BACKGROUND_FOREST,     // "forest1.bmp"
    BACKGROUND_KEPT,       // room 4: whatever the room before it loaded
    BACKGROUND_RIVER,      // river_sprite from a river set
};

// Per-frame steps of forest_room_update, in the letters of the catalogue:
// U underfoot, S sort, W walls, X exits, P props, Y symbol, B room 2's bank
// rule, C room 4's chest, u room 4's gated underfoot, F room 14's spring icon.
struct ForestRoom {
    int8_t room;
    BackgroundKind background;
    const char* const* river;      // four pictures (room 13: eleven), or null
    TreeList trees;
    TreeList extra_trees;          // after `trees` in slot order
    const PropPlace* props;
    int prop_count;
    DecorLayout decor;
    const CollisionRect* walls;
    int wall_count;                // N
    const char* steps;
    const RockSet* rocks;          // or null
    int8_t list_monsters;          // monster Sprites in the draw list (the room's largest group)
};

// What a battle shows of a room.
enum DecorDraw : uint8_t { DECOR_FIRST, DECOR_LAST };

struct BattleView {
    int8_t room;
    DecorDraw decor;               // drawn before or after the trees, beneath the fighters
    bool chest;                    // room 4's chest first
    bool low_trees;                // tree slots 0 to 7 standing at y 60 or less
    const int8_t* trees;           // tree slots drawn beneath the fighters, in order
    int tree_count;
    const int8_t* hidden;          // tree slots the draw list leaves out during a battle
    int hidden_count;
    bool hide_decor;               // the draw list leaves the decor out too
};

// The room's row, or null for rooms 6, 7 and 15 and numbers out of range.
const ForestRoom* forest_room_row(int room);
// The room's battle view, or null for rooms without battles.
const BattleView* forest_battle_view(int room);
// The edge exits of every ordinary room, each room's in the order tested.
extern const ExitRow forest_exits[];
extern const int forest_exit_count;
// Room 4's three wall sets, written by the entry table.
extern const CollisionRect room4_walls[3][4];
// Whether the room's background is river_sprite.
bool forest_is_river_room(int room);
