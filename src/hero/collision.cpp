#include "hero/collision.h"

#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"

#include <cmath>

CollisionRect collision_rects[COLLISION_RECT_COUNT];

// Where the hero's corner must be for a wall to push.
enum WallTest : uint8_t {
    WALL_NEVER,
    WALL_INSIDE,          // inside the rectangle
    WALL_X_AT_MOST_MAX,   // x <= x_max, any height
    WALL_Y_AT_LEAST_MIN,  // y >= y_min, anywhere across
    WALL_X_AT_LEAST_MIN,  // x >= x_min, any height
    WALL_Y_AT_MOST_MAX,   // y <= y_max, anywhere across
};

// When an axis is pushed: always, or by the held Right (x) or Up (y) key.
enum WallKey : uint8_t { PUSH_ALWAYS, PUSH_IF_HELD, PUSH_UNLESS_HELD };

struct WallRule {
    WallTest test;
    bool sloped;         // the move's absolute values are stored and used
    bool snap_small_dx;  // a move of less than a pixel across counts as none
    int8_t x_sign;       // x += x_sign * dx; 0: x stays
    WallKey x_when;      // by the Right key
    int8_t y_sign;       // y += y_sign * dy; 0: y stays
    WallKey y_when;      // by the Up key
    // A wall on one side pushes out of that side (x_sign or y_sign) by the
    // length of the stored move, whatever its sign: a step remembered from
    // walking the other way must not carry the hero on through it.
    bool one_sided = false;
};

constexpr WallRule wall_rules[] = {
    /*  0 */ {WALL_NEVER, false, false, 0, PUSH_ALWAYS, 0, PUSH_ALWAYS},
    /*  1 */ {WALL_INSIDE, false, false, -1, PUSH_ALWAYS, -1, PUSH_ALWAYS},
    /*  2 */ {WALL_X_AT_MOST_MAX, false, false, +1, PUSH_ALWAYS, 0, PUSH_ALWAYS, true},
    /*  3 */ {WALL_Y_AT_LEAST_MIN, false, false, 0, PUSH_ALWAYS, -1, PUSH_ALWAYS, true},
    /*  4 */ {WALL_X_AT_LEAST_MIN, false, false, -1, PUSH_ALWAYS, 0, PUSH_ALWAYS, true},
    /*  5 */ {WALL_Y_AT_MOST_MAX, false, false, 0, PUSH_ALWAYS, +1, PUSH_ALWAYS, true},
    /*  6 */ {WALL_INSIDE, true, false, +1, PUSH_UNLESS_HELD, -1, PUSH_UNLESS_HELD},
    /*  7 */ {WALL_INSIDE, true, true, -1, PUSH_IF_HELD, -1, PUSH_UNLESS_HELD},
    /*  8 */ {WALL_INSIDE, true, false, +1, PUSH_UNLESS_HELD, +1, PUSH_IF_HELD},
    /*  9 */ {WALL_INSIDE, true, false, -1, PUSH_IF_HELD, +1, PUSH_IF_HELD},
    /* 10 */ {WALL_INSIDE, true, false, -1, PUSH_IF_HELD, +1, PUSH_ALWAYS},
    /* 11 */ {WALL_INSIDE, true, false, -1, PUSH_IF_HELD, -1, PUSH_ALWAYS},
};
constexpr int wall_rule_count = sizeof wall_rules / sizeof wall_rules[0];

static bool wall_hit(const CollisionRect& rect, WallTest test, float x, float y)
{
    switch (test) {
    case WALL_INSIDE:
        return rect.x_min <= x && x <= rect.x_max && rect.y_min <= y && y <= rect.y_max;
    case WALL_X_AT_MOST_MAX: return x <= rect.x_max;
    case WALL_Y_AT_LEAST_MIN: return y >= rect.y_min;
    case WALL_X_AT_LEAST_MIN: return x >= rect.x_min;
    case WALL_Y_AT_MOST_MAX: return y <= rect.y_max;
    case WALL_NEVER: break;
    }
    return false;
}

static bool wall_pushes(WallKey when, uint8_t key)
{
    switch (when) {
    case PUSH_IF_HELD: return key_down(key);
    case PUSH_UNLESS_HELD: return !key_down(key);
    case PUSH_ALWAYS: break;
    }
    return true;
}

bool collision_rect_holds(const CollisionRect& rect, float x, float y)
{
    if (rect.type < 0 || rect.type >= wall_rule_count)
        return false;
    return wall_hit(rect, wall_rules[rect.type].test, x, y);
}

void collision_rects_apply(HeroState* hero, CollisionRect* rects, int count)
{
    Sprite* sprite = hero->field_sprite;
    if (!sprite || hero_held(hero))
        return;
    for (int i = 0; i < count; ++i) {
        const CollisionRect& rect = rects[i];
        if (rect.type < 0 || rect.type >= wall_rule_count)
            continue;
        const WallRule& rule = wall_rules[rect.type];
        if (!collision_rect_holds(rect, sprite->x, sprite->y))
            continue;
        if (rule.snap_small_dx && hero->hero_dx > -1.0f && hero->hero_dx < 1.0f)
            hero->hero_dx = 0.0f;
        if (rule.sloped) {
            hero->hero_dx = std::fabs(hero->hero_dx);
            hero->hero_dy = std::fabs(hero->hero_dy);
        }
        const float dx = rule.one_sided ? std::fabs(hero->hero_dx) : hero->hero_dx;
        const float dy = rule.one_sided ? std::fabs(hero->hero_dy) : hero->hero_dy;
        if (rule.x_sign && wall_pushes(rule.x_when, DIK_RIGHT))
            sprite->x += float(rule.x_sign) * dx;
        if (rule.y_sign && wall_pushes(rule.y_when, DIK_UP))
            sprite->y += float(rule.y_sign) * dy;
    }
}

void collision_rects_reset(CollisionRect* rects, int count)
{
    for (int i = 0; i < count; ++i)
        rects[i] = CollisionRect{};
}

void collision_rects_scroll_y(CollisionRect* rects, int count, float walk_offset, float run_offset)
{
    const float offset = hero_run_anim ? run_offset : walk_offset;
    for (int i = 0; i < count; ++i) {
        rects[i].y_max += offset;
        rects[i].y_min += offset;
    }
}
