// Talk zones: the village's standing people. Each person keeps the hero out of
// a small circle around him and lets him talk from a ring around that circle,
// from one of his four sides; while the dialogue is open the zone marks the
// person as talking, freezes the hero and turns him towards the person.
#pragma once

#include <cstdint>

struct HeroState;
struct Sprite;

struct TalkZone {
    float inner_radius;      // a hero whose centre is this close is pushed out
    float outer_radius;      // talking reaches this far
    Sprite* sprite;          // the person (a link, not owned)
    uint8_t talking;         // this person's dialogue is open
    int32_t page;            // the person's dialogue state; cleared with talking
};

// The person's frames for the four sides the hero may stand on, in the
// facing variant.
struct TalkFacing {
    int32_t when_left;       // the hero stands to the person's left
    int32_t when_right;
    int32_t when_above;
    int32_t when_below;
};

TalkZone* talk_zone_init(TalkZone* zone, Sprite* sprite, float inner_radius, float outer_radius);
// One frame's test of the hero against the zone; writes the hero's talk_near
// and dialogue_open (his talk, which holds him while open). Call at most one
// zone's update per frame region, as they share those bytes.
void talk_zone_update(TalkZone* zone, HeroState* hero, float right_margin, float bottom_margin);
// The same test; when it turns the hero it also turns the person.
void talk_zone_update_facing(TalkZone* zone, HeroState* hero, float right_margin, float bottom_margin,
                             int32_t face_when_left, int32_t face_when_right, int32_t face_when_above,
                             int32_t face_when_below);
// Forgets everything, the Sprite link too; called before the person's Sprite
// is destroyed.
void talk_zone_reset(TalkZone* zone);
