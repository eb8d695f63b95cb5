// A talk holds the hero where he stands. Every person and the signpost of the
// village, and every person and service of the port city (its two walkers
// too), is walked up to from each side the tables name: A is pressed
// together with the arrow as soon as a talk can open, and again four passes
// later, still walking, and the arrow is kept held. The talk must show and
// hold him still, with nothing of the room (walls, the person's block, an
// exit) moving him; A closes it; then the arrows walk him away. Where the
// step of the press takes him inside a person's inner circle, the person's
// push ends the talk at once and frees him. From a side with no way in, his
// talk must not open.
#include "city_fixture.h"
#include "talk_walk.h"
#include "village_fixture.h"

#include "hero/hero_control.h"
#include "scenes/towns/city_talkers.h"
#include "scenes/towns/village_people.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_scene.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

Sprite* field() { return hero_state.field_sprite; }

// ---------------------------------------------------------------------------
// The village: a talk zone's ring, or the signpost's reach.

struct VillagePerson {
    const char* name;
    int32_t room;
    Sprite* sprite;          // null: the signpost
    TalkZone* zone;
    SideWalk sides[4];
};

const VillagePerson* village_person;

constexpr float signpost_x = 510, signpost_y = 210;

int signpost_open() { return village_tree_sprite.game_ints[TREE_INT_SIGNPOST_OPEN]; }

bool village_can_open()
{
    if (!village_person->sprite) {
        const float dx = signpost_x - (field()->x + float(field()->width / 2));
        const float dy = signpost_y - (field()->y + float(field()->height / 2));
        return int(std::sqrt(dx * dx + dy * dy)) <= 30;
    }
    return hero_state.talk_near == 1;
}

// A zone marks its person as talking once it has seen the open talk.
bool village_someone_elses()
{
    return hero_state.dialogue_open && village_person->zone && village_person->zone->talking != 1;
}

bool village_shows()
{
    if (!village_person->sprite)
        return signpost_open() == 1 && hero_state.input_blocked;
    return hero_state.dialogue_open && hero_state.input_blocked;
}

void village_start_place(Side side, float* x, float* y)
{
    float cx = signpost_x, cy = signpost_y, reach = 30;
    if (const Sprite* person = village_person->sprite) {
        cx = person->x + float(person->width / 2);
        cy = person->y + float(person->height / 2);
        reach = village_person->zone->outer_radius;
    }
    *x = cx + side_x[side] * (reach + out_of_reach) - float(field()->width / 2);
    *y = cy + side_y[side] * (reach + out_of_reach) - float(field()->height / 2);
}

const TalkPlace village_place = {village_can_open, village_shows, village_someone_elses, village_start_place};

// A side walked up to with either press, along the middle of that side or
// along a lane off it.
constexpr SideWalk OPEN = {TALKS, TALKS};
constexpr SideWalk lane(float across)
{
    return {TALKS, TALKS, across};
}

const VillagePerson village_people[] = {
    // The square's north wall comes down to his feet: he is walked up to
    // along them from either side, and from below.
    {"adventurer", 1, &adventurer_sprite, &adventurer_zone,
     {lane(36), lane(36), not_walkable("the square's north wall"), OPEN}},
    // He stands in the corner under the stairs, which carry anyone on them
    // down and let no one up: walled on his left, above and below.
    {"tavern_keeper", 4, &tavern_keeper_sprite, &tavern_keeper_zone,
     {not_walkable("the room's west edge"), OPEN, not_walkable("the wall of his corner, up to the room's top edge"),
      SHUT}},
    // He sits at a table with another below it: from either side he is walked
    // up to along the gap between them, and the lower one leaves no way up.
    {"odd_man", 4, &odd_man_sprite, &odd_man_zone, {lane(24), lane(24), OPEN, shut_beyond(12)}},
    // The sellers stand behind their counter, which opens to the west only;
    // from below the counter the armour seller stands in the other's way.
    {"weapon_seller", 4, &weapon_seller_sprite, &weapon_seller_zone,
     {OPEN, not_walkable("the wall east of the counter"), not_walkable("the counter, up to the room's top edge"),
      shut_beyond(54)}},
    {"armour_seller", 4, &armour_seller_sprite, &armour_seller_zone,
     {OPEN, not_walkable("the wall east of the counter"), not_walkable("the counter, up to the room's top edge"),
      SHUT}},
    // Master Zeto stands behind his counter; the gap before it lies all within
    // his reach and is walked along from either side. Walls stand over the
    // counter and under the gap.
    {"zeto", 7, &zeto_sprite, &zeto_zone, {lane(24), lane(24), shut_beyond(17), shut_beyond(19)}},
    // Above him a wall leaves only a strip, all within his reach; the room
    // goes on above the wall.
    {"father", 5, &village_father_sprite, &father_zone, {OPEN, OPEN, shut_beyond(30), OPEN}},
    // His stall is open below only, and there the late press's step takes the
    // hero inside his circle: the push ends the talk.
    {"item_seller", 6, &item_seller_sprite, &item_seller_zone,
     {not_walkable("his stall's wall"), SHUT, not_walkable("his stall's wall, up to the room's top edge"),
      {TALKS, PUSHED_OUT}}},
    // The wall north of the path comes down to the post's middle; the path
    // north goes on above it.
    {"signpost", 6, nullptr, nullptr, {lane(16), lane(16), shut_beyond(13), OPEN}},
};

// ---------------------------------------------------------------------------
// The port city: a record's talk box.

struct CityPerson {
    const char* name;
    int32_t room;
    int slot;
    SideWalk sides[4];
    int start_pass = 10;     // the pass the walk begins on
};

const CityPerson* city_person;

const NpcRecord& city_record() { return npc_slots[city_person->slot]; }

NpcBox city_talk_box()
{
    if (city_person->slot == CITY_SLOT_KID || city_person->slot == CITY_SLOT_YOUNG_MAN)
        return NPC_WALKER_TALK_BOX;
    return city_person->slot == CITY_SLOT_SERVICE ? NPC_SELLER_TALK_BOX : NPC_TALKER_TALK_BOX;
}

bool city_can_open()
{
    if (!city_record().sprite || !npc_in_box(&city_record(), &hero_state, city_talk_box()))
        return false;
    // The Captain hears him only high on the dock.
    return city_person->room != CITY_ROOM_DOCK || field()->y <= CITY_CAPTAIN_REACH_Y;
}

bool city_shows()
{
    return city_record().talking && hero_state.dialogue_open && hero_state.input_blocked &&
           hero_state.talking_to == city_record().id;
}

// The boxes are measured between the two Sprites' top-left corners.
void city_start_place(Side side, float* x, float* y)
{
    const Sprite* person = city_record().sprite;
    const NpcBox box = city_talk_box();
    *x = person->x + side_x[side] * (box.half_width + out_of_reach);
    *y = person->y + side_y[side] * (box.half_height + out_of_reach);
    if (city_person->room == CITY_ROOM_DOCK && side != FROM_ABOVE && side != FROM_BELOW)
        *y = CITY_CAPTAIN_REACH_Y - 10;
}

bool city_someone_elses()
{
    return hero_state.dialogue_open && hero_state.talking_to != city_record().id;
}

const TalkPlace city_place = {city_can_open, city_shows, city_someone_elses, city_start_place};

constexpr char back_wall[] = "the room's back wall";
constexpr char east_of_the_quay[] = "the wall east of the quay";

const CityPerson city_people[] = {
    // The wall west of the gate reaches into the first guard's box, and the
    // street ends within the second's: above them the gate leads out.
    {"guard_1", CITY_ROOM_GATE, 4,
     {not_walkable("the wall west of the gate"), OPEN, not_walkable("the gate out"), OPEN}},
    {"guard_2", CITY_ROOM_GATE, 5,
     {OPEN, not_walkable("the street's way east"), not_walkable("the gate out"), OPEN}},
    {"street_man", CITY_ROOM_GATE, 0, {OPEN, OPEN, OPEN, OPEN}},
    // A table stands at the right of each: walked past below it.
    {"bar_man", CITY_ROOM_BAR, 0, {OPEN, lane(30), OPEN, OPEN}},
    {"traveler", CITY_ROOM_BAR, 4, {OPEN, lane(30), OPEN, OPEN}},
    {"old_man", CITY_ROOM_BAR, 5, {OPEN, lane(30), OPEN, OPEN}},
    // The sellers and services stand behind their counters: from the sides
    // they are walked up to along the counter's front. Behind them stands the
    // room's back wall.
    {"bartender", CITY_ROOM_BAR, CITY_SLOT_SERVICE, {lane(72), lane(72), not_walkable(back_wall), OPEN}},
    {"inn_keeper", CITY_ROOM_INN, CITY_SLOT_SERVICE,
     {shut_beyond(79), not_walkable("the room's east wall"), not_walkable("the wall behind the counter"), OPEN}},
    {"item_seller", CITY_ROOM_ITEM_SHOP, CITY_SLOT_SERVICE, {lane(74), lane(74), not_walkable(back_wall), OPEN}},
    {"weapon_seller", CITY_ROOM_WEAPON_SHOP, CITY_SLOT_SERVICE, {lane(72), lane(72), not_walkable(back_wall), OPEN}},
    {"armour_seller", CITY_ROOM_ARMOUR_SHOP, CITY_SLOT_SERVICE, {lane(74), lane(74), not_walkable(back_wall), OPEN}},
    // He hears the hero only high on the quay, which reaches him from the west.
    {"captain", CITY_ROOM_DOCK, CITY_SLOT_SERVICE,
     {OPEN, not_walkable(east_of_the_quay), not_walkable(east_of_the_quay), not_walkable(east_of_the_quay)}},
    // The walkers, met where they wait: the kid at his first stop, two
    // seconds away from everyone, the young man at the bar's door, between
    // its west wall and the bar; level with him the bartender's box reaches
    // over his right, so he is walked up to below it.
    {"kid", CITY_ROOM_GATE, CITY_SLOT_KID, {OPEN, OPEN, OPEN, OPEN}, 75},
    {"young_man", CITY_ROOM_BAR, CITY_SLOT_YOUNG_MAN,
     {not_walkable("the bar's west wall"), lane(20), not_walkable(back_wall), OPEN}},
};

// ---------------------------------------------------------------------------

struct TalkCase {
    bool city;
    int person;
};

std::string case_name(const TalkCase& c)
{
    return std::string(c.city ? "city_" : "village_") +
           (c.city ? city_people[c.person].name : village_people[c.person].name);
}

void PrintTo(const TalkCase& c, std::ostream* out)
{
    *out << case_name(c);
}

std::vector<TalkCase> talk_cases()
{
    std::vector<TalkCase> cases;
    for (int i = 0; i < int(std::size(village_people)); ++i)
        cases.push_back({false, i});
    for (int i = 0; i < int(std::size(city_people)); ++i)
        cases.push_back({true, i});
    return cases;
}

TalkCase talk_case;

Approach approach(const WalkFrom& from)
{
    if (talk_case.city) {
        city_person = &city_people[talk_case.person];
        talk_walk_begin(&city_place, from, city_person->room, city_person->start_pass);
        city_start.room = city_person->room;
        city_start.x = 300;
        city_start.y = 250;
        city_start.before_pass = talk_walk_pass;
        // The Captain's menu waits for the second scroll.
        city_start.adjust = [] { hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1; };
        city_run("", talk_walk_frames());
    } else {
        village_person = &village_people[talk_case.person];
        talk_walk_begin(&village_place, from, village_person->room);
        village_start_at(village_person->room, 300, 268);
        village_start.each_frame = talk_walk_pass;
        // Each approach loads the village afresh, as the first one did.
        scene_loaded = 0;
        village_run("", talk_walk_frames());
    }
    return talk_walk_seen();
}

class TalkHolds : public testing::TestWithParam<TalkCase> {};

} // namespace

// From each side the table names, A pressed with the arrow the moment a talk
// can open, and again four passes later while still walking into him.
TEST_P(TalkHolds, FromEverySideTheTalkShowsHoldsHimClosesWithAAndHeWalksOn)
{
    talk_case = GetParam();
    const SideWalk(&sides)[4] =
        talk_case.city ? city_people[talk_case.person].sides : village_people[talk_case.person].sides;
    talk_walk_every_side(approach, sides);
}

INSTANTIATE_TEST_SUITE_P(EveryPerson, TalkHolds, testing::ValuesIn(talk_cases()),
                         [](const testing::TestParamInfo<TalkCase>& info) { return case_name(info.param); });
