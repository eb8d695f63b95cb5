// Collision rectangles: the walls of the rooms that stop the hero, and the
// chase zones of the roaming monsters.
#pragma once

#include <cstdint>

struct HeroState;

// One wall, in screen pixels, bounds included. Types:
// 1 box, 2 wall on the left, 3 wall below, 4 wall on the right, 5 wall above,
// 6 to 11 sloped walls; any other type does nothing.
struct CollisionRect {
    float x_min, x_max, y_min, y_max;
    int32_t type;
};

constexpr int COLLISION_RECT_COUNT = 31;
constexpr int COLLISION_RECTS_APPLIED_MAX = 15;   // walls a room applies at most

extern CollisionRect collision_rects[COLLISION_RECT_COUNT];   // the current room's walls

// The chase zone of monster slot 1, 2 or 3: entries 30, 29 and 28, never
// passed to collision_rects_apply.
constexpr int chase_zone_index(int slot) { return COLLISION_RECT_COUNT - slot; }

// Pushes the hero's field Sprite back out of the first `count` rectangles, in
// order, by his last stored move (hero_dx, hero_dy); a wall on one side
// pushes out of that side by the move's length. Sloped walls store the
// move's absolute values back into the record. A held hero (hero_held) has
// taken no step and is left where he stands.
void collision_rects_apply(HeroState* hero, CollisionRect* rects, int count);
// Whether the rectangle's test holds for the hero's corner at (x, y): there
// it pushes him back (a sloped wall as the held keys allow).
bool collision_rect_holds(const CollisionRect& rect, float x, float y);
// Zeroes the bounds and the type of the first `count` rectangles.
void collision_rects_reset(CollisionRect* rects, int count);
// Adds the run offset while the hero runs, else the walk offset, to y_min and
// y_max of the first `count` rectangles.
void collision_rects_scroll_y(CollisionRect* rects, int count, float walk_offset, float run_offset);
