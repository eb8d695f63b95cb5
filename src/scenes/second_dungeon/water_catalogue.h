// The water dungeon's forty-nine rooms as data: what each room is, the
// Sprites of its pool slots with their places and depth keys, its draw list,
// its walls, its exits in the order it tests them and its water windows.
#pragma once

#include <cstdint>

#include "hero/collision.h"

constexpr int WATER_ROOM_COUNT = 49;
constexpr int WATER_POOL_SLOTS = 37;   // the hall uses slots 0 to 36

// An area of the hero field Sprite's top-left corner, bounds included
// unless a strict bit says otherwise.
struct HeroArea {
    float x_min, x_max, y_min, y_max;
    uint8_t strict;
};

constexpr float AREA_OPEN = 1.0e6f;
constexpr uint8_t STRICT_Y_MIN = 1;   // y > y_min
constexpr uint8_t STRICT_Y_MAX = 2;   // y < y_max
constexpr uint8_t STRICT_X_MIN = 4;   // x > x_min

constexpr HeroArea area(float x_min, float x_max, float y_min, float y_max, uint8_t strict = 0)
{
    return {x_min, x_max, y_min, y_max, strict};
}
constexpr HeroArea anywhere = area(-AREA_OPEN, AREA_OPEN, -AREA_OPEN, AREA_OPEN);
constexpr HeroArea nowhere = area(1.0f, 0.0f, 1.0f, 0.0f);
// x <= edge, x >= edge, y <= edge, y >= edge.
constexpr HeroArea left_of(float x) { return area(-AREA_OPEN, x, -AREA_OPEN, AREA_OPEN); }
constexpr HeroArea right_of(float x) { return area(x, AREA_OPEN, -AREA_OPEN, AREA_OPEN); }
constexpr HeroArea above(float y) { return area(-AREA_OPEN, AREA_OPEN, -AREA_OPEN, y); }
constexpr HeroArea below(float y) { return area(-AREA_OPEN, AREA_OPEN, y, AREA_OPEN); }

bool hero_area_holds(const HeroArea& area, float x, float y);

// The arrival keeps the hero's coordinate on this axis.
constexpr float KEEP = -1.0e6f;

// One exit: the test, the room it leads to and where the hero arrives there.
struct RoomExit {
    int8_t room;
    HeroArea test;
    int8_t target;
    float arrive_x, arrive_y;
};

// What a pool slot holds. Pictures are "./Maps/Dungeon2/" unless said.
enum PieceKind : uint8_t {
    PIECE_COVER_STRIP,   // "cover.bmp", 640x200: the wall in front of the hero
    PIECE_DOOR_STRIP,    // "door2.bmp", 640x200
    PIECE_POOL,          // "pool1.bmp" and "pool2.bmp", 300x200, animation {0, 1}
    PIECE_SMALL_POOL,    // the same at 298x198
    PIECE_MIRROR,        // "mirror.bmp", 300x200, one frame
    PIECE_WATER_STRIP,   // the narrow falling water, 300x100
    PIECE_WATERFALL,     // the tall falling water, 300x250
    PIECE_RIPPLE,        // "./shut_kiyo_reflect.bmp", 56x72, under the hero
    PIECE_PUZZLE,        // the room's plate, slot, slot cover or door
    PIECE_CHEST,         // the scroll chest, 42x42
    PIECE_COPY,          // a copy of slot `source`
};

struct RoomPiece {
    int8_t slot;
    PieceKind kind;
    int8_t source;       // PIECE_COPY: the slot copied
    float x, y;
    float depth;
    bool animated;       // advanced once per drawn frame
};

// Cells of a draw list besides pool slots 0 to 36.
constexpr int8_t DRAW_HERO = -1;
constexpr int8_t DRAW_REFLECTION = -2;
constexpr int8_t DRAW_MONSTER_A = -3;
constexpr int8_t DRAW_MONSTER_B = -4;
constexpr int8_t DRAW_MONSTER_C = -5;

// A run of numbers in a table.
struct SlotList {
    const int8_t* slots;
    int8_t count;
};

// The Sprites of a room and how it draws them.
struct RoomLayout {
    const RoomPiece* pieces;
    int8_t piece_count;
    SlotList draw;             // the draw list in set-up order
    SlotList battle_under;     // shown and drawn at once while a battle runs, in this order
    SlotList battle_hidden;    // hidden by the draw pass while a battle runs, besides the monsters
    int8_t ripple_slot;        // -1: no ripple and no reflection
    float reflection_depth;
    HeroArea ripple_window;    // where the ripple shows
    HeroArea reflection_window;
};

enum RoomKind : uint8_t {
    ROOM_HALL,
    ROOM_SPRING,
    ROOM_CORRIDOR,
    ROOM_MIRROR,
    ROOM_PLATE,
    ROOM_SLOT,
    ROOM_COVER,
    ROOM_DOOR,
    ROOM_BOSS,
    ROOM_END,
};

// The four colours of the water-channel puzzle.
enum PuzzleColour : int8_t {
    COLOUR_NONE = -1,
    COLOUR_PURPLE = 0,
    COLOUR_GOLD = 1,
    COLOUR_RED = 2,
    COLOUR_GREEN = 3,
};

struct RoomRow {
    int8_t room;
    RoomKind kind;
    const char* background;    // slot 0's picture
    float background_depth;
    const RoomLayout* layout;
    const CollisionRect* walls;
    int8_t wall_count;
    bool hero_keyed;           // the hero's depth key follows his y
    PuzzleColour colour;       // slot, cover and door rooms
    int8_t plate_byte;         // plate rooms: the puzzle_flags byte; else -1
};

// The row of a room, or null for a number outside 3 to 49.
const RoomRow* water_room_row(int room);
// The exits of a room in the order it tests them.
const RoomExit* water_room_exits(int room, int* count);
