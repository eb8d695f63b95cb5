// The south forest's rooms as data: their pictures, draw-list order, walls
// and exits. Rooms 1 to 13 and 15 to 25; there is no room 14. The monster
// rooms' monsters are in forest_monsters.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hero/collision.h"

// A constexpr table and its length, as the room rows hold their tables.
template <typename T>
struct TableRef {
    const T* rows = nullptr;
    int count = 0;
    constexpr TableRef() = default;
    template <size_t N>
    constexpr TableRef(const T (&table)[N]) : rows(table), count(int(N))
    {
    }
};

// A picture file of the forest and the size every Sprite loaded from it has.
struct PictureFile {
    const char* path;
    int16_t width, height;
};

// How a picture is drawn: plainly; through sprite_draw_fx mirrored top to
// bottom (the mirror up-down byte); or with both bytes set, which
// sprite_draw_fx draws mirrored left to right only.
enum PictureEffect : uint8_t {
    EFFECT_NONE,
    EFFECT_UP_DOWN,
    EFFECT_BOTH,
};

// One pool slot of a room: loaded from a picture (one static frame from cell
// (0,0)), or a whole copy of an earlier slot that shares its frames and is
// never destroyed itself.
struct RoomPicture {
    int8_t slot;
    const PictureFile* file;   // null: a copy of `source`
    int8_t source;
    float x, y;
    PictureEffect effect;
    float depth;
};

constexpr RoomPicture picture_load(int slot, const PictureFile& file, float x, float y, PictureEffect effect,
                                   float depth)
{
    return {int8_t(slot), &file, -1, x, y, effect, depth};
}

constexpr RoomPicture picture_copy(int slot, int source, float x, float y, PictureEffect effect, float depth)
{
    return {int8_t(slot), nullptr, int8_t(source), x, y, effect, depth};
}

// Draw-list cells: pool slots 0 to 48 by number, and these.
constexpr int8_t CELL_HERO = 100;
constexpr int8_t CELL_MONSTER_1 = 101;   // the Sprite of monster slot k is CELL_MONSTER_1 + k - 1

// A run of draw-list cells, first to last.
struct DrawSpan {
    int8_t first, last;
};

constexpr DrawSpan cell(int8_t code)
{
    return {code, code};
}

// The screen edges a room is left by.
enum ExitEdge : uint8_t {
    EDGE_EAST,    // x >= limit
    EDGE_WEST,    // x <= limit
    EDGE_SOUTH,   // y >= limit
    EDGE_NORTH,   // y <= limit
};

// An exit: the test on the hero's corner, the room entered and where he
// stands there. Within the forest only the coordinate across the edge
// changes; an exit to another scene places him on both.
struct RoomExit {
    ExitEdge edge;
    float limit;
    int8_t room;
    float place;           // his new x (east, west) or y (south, north)
    int32_t scene;         // the scene entered
    float other;           // another scene: his new y (east, west) or x (south, north)
};

// The plant bed of rooms 2 and 20: three rows of plants from (192, row_y)
// and four flowers on one line.
struct PlantBed {
    float row_y;
    float flower_y;
};

// How a room runs: the ordinary pattern with a draw list, or the spring
// room's own, which draws its background and covers itself.
enum RoomLayout : uint8_t {
    LAYOUT_LISTED,
    LAYOUT_SPRING,
};

struct ForestRoom {
    int8_t number;
    RoomLayout layout;
    TableRef<RoomPicture> pictures;   // made in this order
    const PlantBed* bed;              // rooms 2 and 20
    TableRef<DrawSpan> draw_list;
    TableRef<CollisionRect> walls;    // collision_rects from entry 0
    int8_t walls_applied;             // passed to collision_rects_apply every frame
    int8_t walls_cleared;             // passed to collision_rects_reset when the room is left
    TableRef<RoomExit> exits;         // tested in this order
};

// The room of that number, or null (room 14, and anything outside 1 to 25).
const ForestRoom* forest_room_find(int32_t number);
