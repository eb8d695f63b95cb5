/*
 * Tests each frame where the hero's field sprite stands against one person's sprite, using the
 * distance that scene_centre_distance gives. Inside inner_radius the hero is pushed away. Beyond
 * outer_radius, or off every side, the zone goes idle. In the ring between them, talk_zone_side
 * picks his side, he is marked near, and while his dialogue is open he is turned towards the
 * person. Both update calls finish with hold_refresh, after the test has written the hero's flags.
 */
#include "scenes/towns/talk_zones.h"

#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/scene_shared.h"

// The hero's standing frames for the side he talks from.
static const int32_t hero_faces_up = 5;
static const int32_t hero_faces_down = 0;
static const int32_t hero_faces_right = 10;
static const int32_t hero_faces_left = 15;

// A Sprite's centre: the halves in whole pixels, added in floating point.
static float centre_x(const Sprite* sprite)
{
    // A width of 33 halves to 16, so the centre is x + 16.0.
    return sprite->x + float(sprite->width / 2);
}

static float centre_y(const Sprite* sprite)
{
    return sprite->y + float(sprite->height / 2);
}

// Leaving the ring closes any open dialogue and clears the zone's page.
static void talk_zone_idle(TalkZone* zone, HeroState* hero)
{
    hero->talk_near = 0;
    hero->dialogue_open = 0;
    zone->talking = 0;
    zone->page = 0;
}

// The side of the person the hero stands on, as the hero's frame, or -1.
// `person_frame` receives the facing variant's frame for that side.
static int32_t talk_zone_side(const Sprite* person, float right_margin, float bottom_margin, float hx, float hy,
                              const TalkFacing& facing, int32_t* person_frame)
{
    const float px = centre_x(person);
    const float py = centre_y(person);
    const int half_w = person->width / 2;
    const int half_h = person->height / 2;
    const int ix = int(hx);
    const int iy = int(hy);
    const float fy = float(iy);
    const int left = int(px - float(half_w));
    const int right = int(px + float(half_w));
    const int top = int(py - float(half_h));
    // bottom_margin stretches only the side band, and only downwards.
    const int bottom = int(py + float(half_h) + bottom_margin);
    const float h = float(person->height);

    const bool across = left <= ix && ix <= right;
    const bool beside = top <= iy && iy <= bottom;
    // Below is tested before above, and both before the sides. For a person at y 100 with height
    // 40, py is 120, so a hero centre at y 150 between left and right is below, and the hero faces
    // up.
    if (across && py <= fy && fy <= py + h) {
        *person_frame = facing.when_below;
        return hero_faces_up;
    }
    if (across && py - h <= fy && fy < py) {
        *person_frame = facing.when_above;
        return hero_faces_down;
    }
    // With no left bound, this takes any hero left of the right edge inside the band. The right
    // side is reached only once ix passes right, and it reaches up to px + width + right_margin.
    if (ix <= right && beside) {
        *person_frame = facing.when_left;
        return hero_faces_right;
    }
    if (ix >= int(px) && ix <= int(px + float(person->width) + right_margin) && beside) {
        *person_frame = facing.when_right;
        return hero_faces_left;
    }
    return -1;
}

static void talk_zone_test(TalkZone* zone, HeroState* hero, float right_margin, float bottom_margin,
                           const TalkFacing* facing)
{
    Sprite* person = zone->sprite;
    Sprite* field = hero->field_sprite;
    if (!person || !field)
        return;
    const float px = centre_x(person);
    const float py = centre_y(person);
    const float hx = centre_x(field);
    const float hy = centre_y(field);
    const int d = scene_centre_distance(field, person);

    // Too close: he is pushed away, and a talk of his ends with the push.
    // A menu or message that holds him keeps him where he stands.
    if (d <= int(zone->inner_radius)) {
        // When that check holds, the hero is neither pushed nor changed.
        if (hero_held_but_for_talk(hero))
            return;
        // Each axis moves by the walk speed + 0.5, away from the person; equal centres move up and
        // left.
        const float push = field->game_floats[HERO_FIELD_FLOAT_WALK_SPEED] + 0.5f;
        field->x += hx > px ? push : -push;
        field->y += hy > py ? push : -push;
        // The push closes the dialogue only when its value is exactly 1.
        if (hero->dialogue_open == 1) {
            hero->dialogue_open = 0;
            hero->talk_near = 0;
        }
        return;
    }
    if (d > int(zone->outer_radius)) {
        talk_zone_idle(zone, hero);
        return;
    }

    const TalkFacing no_facing = {0, 0, 0, 0};
    int32_t person_frame = 0;
    const int32_t hero_frame =
        talk_zone_side(person, right_margin, bottom_margin, hx, hy, facing ? *facing : no_facing, &person_frame);
    if (hero_frame < 0) {
        talk_zone_idle(zone, hero);
        return;
    }
    // The hero is turned only while the dialogue is open, but talk_near is set on any side within
    // the ring.
    if (hero->dialogue_open == 1) {
        zone->talking = 1;
        field->current_frame = hero_frame;
        if (facing)
            person->current_frame = person_frame;
    }
    hero->talk_near = 1;
}

// Leaves talking and page as they were.
TalkZone* talk_zone_init(TalkZone* zone, Sprite* sprite, float inner_radius, float outer_radius)
{
    zone->sprite = sprite;
    zone->inner_radius = inner_radius;
    zone->outer_radius = outer_radius;
    return zone;
}

void talk_zone_update(TalkZone* zone, HeroState* hero, float right_margin, float bottom_margin)
{
    talk_zone_test(zone, hero, right_margin, bottom_margin, nullptr);
    hold_refresh(hero);
}

void talk_zone_update_facing(TalkZone* zone, HeroState* hero, float right_margin, float bottom_margin,
                             int32_t face_when_left, int32_t face_when_right, int32_t face_when_above,
                             int32_t face_when_below)
{
    const TalkFacing facing = {face_when_left, face_when_right, face_when_above, face_when_below};
    talk_zone_test(zone, hero, right_margin, bottom_margin, &facing);
    hold_refresh(hero);
}

void talk_zone_reset(TalkZone* zone)
{
    *zone = TalkZone{};
}
