// The village's eight people, each a Sprite with a talk zone, and the
// dialogues that are not shops: the old adventurer's tips, the father, Master
// Zeto's lessons, the odd man, the east part's signpost and the hero's own
// notice at the tavern stairs.
#pragma once

#include <cstdint>

#include "platform/sprite.h"
#include "scenes/towns/talk_zones.h"

// zeto_sprite is in scene_shared.h: the master's story shows him too.
extern Sprite village_father_sprite;   // the hero's father; game int 9: father_wait_frames
extern Sprite adventurer_sprite;       // the old adventurer of the square
extern Sprite armour_seller_sprite;    // the tavern's sellers
extern Sprite weapon_seller_sprite;
extern Sprite odd_man_sprite;
extern Sprite tavern_keeper_sprite;
extern Sprite item_seller_sprite;      // room 6; game ints 0 and 2: her message and list delay

extern TalkZone adventurer_zone;       // page: adventurer_tip, 0 greeting, 1 to 8 the tips
extern TalkZone armour_seller_zone;    // page: armour_seller_message
extern TalkZone weapon_seller_zone;    // page: weapon_seller_message
extern TalkZone tavern_keeper_zone;    // page: tavern_keeper_message
extern TalkZone father_zone;
extern TalkZone zeto_zone;             // page: zeto_lesson, 0 greeting, 1 to 4 the lessons
extern TalkZone odd_man_zone;
extern TalkZone item_seller_zone;      // page: item_seller_page

// The father's animations: his walks and the idle shown when he stands.
enum FatherRow : int {
    FATHER_WALK_DOWN = 0,
    FATHER_WALK_UP = 1,
    FATHER_WALK_LEFT = 2,
    FATHER_WALK_RIGHT = 3,
    FATHER_IDLE = 4,
};

// Makes the people's Sprites and sets up their talk zones.
void village_people_load();
// Forgets each zone, then destroys its person's Sprite.
void village_people_release();

// The people as each room shows them: placed, zone tested, animated, drawn.
void village_adventurer_show();
void village_sellers_show();
void village_tavern_keeper_show();
// The odd man's pass behind the hero (front 0) or in front of him (front 1):
// he is drawn in the pass his depth asks for, but tested and animated in both.
void village_odd_man_pass(int front);
// The father at home: placed (except on the walk out), animated, zone tested.
void village_father_update();
// Draws the father in the house, placed again at his chair when `place`.
void village_father_draw(int place);
void village_item_seller_show();
void village_item_seller_zone();
void village_zeto_show();

// The dialogues, drawn while the person's zone is talking and the dialogue open.
void village_adventurer_talk();
void village_father_talk();
void village_zeto_talk();
void village_odd_man_talk();
// The signpost of the east part: its A key and, while open, its text.
void village_signpost_test();
void village_signpost_text();
// The hero's own words at the foot of the tavern stairs.
void village_stairs_notice();

// Shared by the village's dialogues: dialogue_box_image keyed at the bottom.
void village_dialogue_box();
// Message lines at x 50 from y 375 down, 15 apart; a null line ends them.
void village_lines(const char* const* lines, int count);
// The speaker (green) at (50, 360) and, when given, a portrait Sprite at (x, y).
void village_speaker(const char* speaker, Sprite* portrait = nullptr, float x = 0.0f, float y = 0.0f);
// The first digit key 1..count newly pressed, in order, or 0; it acts once.
int village_digit_chosen(int count);
// Whether digit key `digit` (1 to 9) is newly pressed; it acts once.
bool village_digit_pressed(int digit);
