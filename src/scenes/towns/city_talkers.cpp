#include "scenes/towns/city_talkers.h"

#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/sprite.h"

#include <cmath>
#include <cstdlib>

static constexpr NpcBox talker_block_box = {40.0f, 20.0f};
static constexpr NpcBox walker_stop_box = {40.0f, 20.0f};
static constexpr NpcBox walker_block_box = {30.0f, 10.0f};
static const float arrival_distance = 5.0f;

// Walking rows of a person built to walk; left is the right row mirrored.
static const int walk_row_right = 1;
static const int walk_row_up = 2;
static const int walk_row_down = 3;
static const int npc_frame_down = 0;
static const int npc_frame_left = 1;
static const int npc_frame_up = 2;
static const int npc_frame_right = 3;

static void talk_panel(const NpcRecord* record, HeroState* hero, Sprite* panel, NpcBreaks breaks)
{
    npc_face(record, hero);
    npc_dialogue_draw(record->greeting, record->speaker, panel, npc_placement_for(hero), breaks);
}

void npc_talk(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5)
{
    sprite_animate(record->sprite);
    npc_block(record, hero, talker_block_box);
    if (npc_talk_toggle(record, hero, NPC_TALKER_TALK_BOX) == NPC_TOGGLE_END_FRAME)
        return;
    if (record->quiet || !record->talking)
        return;
    talk_panel(record, hero, panel, NpcBreaks{b1, b2, b3, b4, b5});
}

static void row_select(Sprite* sprite, int row)
{
    if (sprite->animation != row)
        sprite_set_animation(sprite, row);
}

// The walking picture for a step, by its components cut to whole pixels.
static void walk_picture(Sprite* sprite, float vx, float vy)
{
    if (std::abs(int(vx)) > std::abs(int(vy))) {
        if (vx > 0.0f) {
            npc_mirror(sprite, 0);
            row_select(sprite, walk_row_right);
        } else if (vx < 0.0f) {
            row_select(sprite, walk_row_right);
            npc_mirror(sprite, 1);
        }
    } else if (vy < 0.0f) {
        npc_mirror(sprite, 0);
        row_select(sprite, walk_row_up);
    } else if (vy > 0.0f) {
        npc_mirror(sprite, 0);
        row_select(sprite, walk_row_down);
    }
}

// A walker that does not move turns to the hero.
static void turn_to_hero(Sprite* sprite, const HeroState* hero)
{
    const Sprite* field = hero->field_sprite;
    sprite->current_frame = field->x <= sprite->x ? npc_frame_left : npc_frame_right;
    const float centre_x = npc_hero_centre_x(hero);
    if (centre_x > sprite->x && centre_x < sprite->x + float(sprite->width))
        sprite->current_frame = field->y <= sprite->y ? npc_frame_up : npc_frame_down;
}

// The point after `index` in the cycle; the extra point after the cycle
// leads back to point 0 as well.
static int32_t point_after(const NpcRecord* record, int32_t index)
{
    const int32_t next = index + 1;
    return next >= record->waypoint_count ? 0 : next;
}

// At the point: the pause, then on to the next point, jumping to it when it
// lies in another room.
static void arrive(NpcRecord* record, const PatrolWaypoint& point)
{
    Sprite* sprite = record->sprite;
    const int32_t next = point_after(record, record->waypoint_index);
    // A walker never leaves the room in the middle of a dialogue: it waits on
    // its point until the dialogue is closed, which its talk box allows.
    if (record->talking && record->waypoints[next].room != point.room)
        return;
    if (point.pause) {
        const float now = float(host_clock_ms());
        if (!record->pausing) {
            record->pausing = 1;
            record->pause_start = now;
        }
        record->pause_now = now;
        npc_mirror(sprite, 0);
        sprite->current_frame = record->pause_frame;
        if (record->pause_now - record->pause_start < point.pause_ms)
            return;
        record->pausing = 0;
        record->pause_now = 0.0f;
    }
    record->waypoint_index = next;
    const PatrolWaypoint& target = record->waypoints[next];
    if (target.room != point.room) {
        sprite->x = target.x;
        sprite->y = target.y;
        sprite_hide(sprite);
        record->waypoint_index = next + 1;
    }
}

void npc_wander(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5)
{
    Sprite* sprite = record->sprite;
    const PatrolWaypoint point = record->waypoints[record->waypoint_index];
    const float dx = point.x - sprite->x;
    const float dy = point.y - sprite->y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    float vx = 0.0f;
    float vy = 0.0f;
    if (distance != 0.0f) {
        vx = dx * record->walk_speed / distance;
        vy = dy * record->walk_speed / distance;
    }

    if (point.room != record->shown_room) {
        sprite_hide(sprite);
    } else {
        sprite_show(sprite);
        if (npc_in_box(record, hero, walker_stop_box)) {
            vx = 0.0f;
            vy = 0.0f;
        }
        npc_block(record, hero, walker_block_box);
        if (npc_talk_toggle(record, hero, NPC_WALKER_TALK_BOX) == NPC_TOGGLE_END_FRAME)
            return;
    }
    if (record->talking) {
        vx = 0.0f;
        vy = 0.0f;
    }

    walk_picture(sprite, vx, vy);
    if (vx == 0.0f && vy == 0.0f) {
        npc_mirror(sprite, 0);
        if (!point.pause)
            turn_to_hero(sprite, hero);
    } else {
        sprite_animate(sprite);
    }

    if (distance > arrival_distance) {
        sprite->x += vx;
        sprite->y += vy;
    } else {
        arrive(record, point);
    }

    if (record->talking && !record->quiet)
        talk_panel(record, hero, panel, NpcBreaks{b1, b2, b3, b4, b5});
}
