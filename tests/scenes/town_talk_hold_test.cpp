// A talk holds the hero where he stands. Every person and the signpost of the
// village, and every standing person and service of the port city, is
// walked up to from each of his four sides; A is pressed together with the
// arrow as soon as a talk can open (or a few passes later, still walking),
// and the arrow is kept held. The talk must show and hold him still, with
// nothing of the room (walls, the person's block, an exit) moving him; A
// closes it; then the arrows walk him away.
#include "city_fixture.h"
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

enum Side { FROM_LEFT, FROM_RIGHT, FROM_ABOVE, FROM_BELOW };
constexpr const char* side_names[] = {"left", "right", "above", "below"};

// The arrow that walks towards the person from a side, and the one away.
constexpr uint8_t arrow_towards[] = {DIK_RIGHT, DIK_LEFT, DIK_DOWN, DIK_UP};
constexpr uint8_t arrow_away[] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN};

constexpr int start_pass = 10;        // the room is set up and its people placed
constexpr int walk_limit = 150;       // passes of walking before a side counts as out of reach
constexpr int held_passes = 25;       // the arrow kept held after A
constexpr int walk_away_passes = 8;     // for each arrow in turn

// What one approach saw.
struct Approach {
    bool reached = false;             // a talk could open and A was pressed
    bool someone_else = false;        // the talk that opened was another person's
    bool shown = false;               // the talk showed on the pass after A
    bool held_still = true;           // nothing moved him while it showed
    bool stayed_open = true;          // it showed on every pass with the arrow held
    bool closed = false;              // A closed it and let him go
    bool walked = false;              // the arrow then moved him
    bool left_room = false;
    std::string note;
};

// The town a run plays in, through its fixture.
struct Town {
    bool (*talk_can_open)();          // A now would open a talk
    bool (*talk_shows)();             // the talk is open and holds him
    bool (*talk_is_theirs)();         // what shows is this person's talk
    void (*start_place)(Side side, float* x, float* y);   // the hero's corner, just out of reach
};

struct Walk {
    const Town* town = nullptr;
    Side side = FROM_LEFT;
    int a_delay = 0;                  // passes after the talk can first open
    int room = 0;
    // Progress.
    int phase = 0;
    int can_open_at = -1, pressed_at = -1, closed_at = -1;
    float held_x = 0, held_y = 0, close_x = 0, close_y = 0;
    Approach seen;
};

Walk walk;

Sprite* field() { return hero_state.field_sprite; }

// A few steps short of where a talk can open.
constexpr float out_of_reach = 12.0f;
constexpr float side_x[] = {-1, 1, 0, 0};
constexpr float side_y[] = {0, 0, -1, 1};

void start_walk()
{
    walk.town->start_place(walk.side, &field()->x, &field()->y);
    hero_state.hero_dx = 0;
    hero_state.hero_dy = 0;
}

// One pass of the approach, run before the scene's frame.
void walk_pass(int pass)
{
    if (pass < start_pass || walk.phase == 4)
        return;
    if (pass == start_pass)
        start_walk();
    if (current_room != walk.room) {
        walk.seen.left_room = true;
        walk.phase = 4;
        hold_keys({});
        return;
    }
    const uint8_t towards = arrow_towards[walk.side];
    switch (walk.phase) {
    case 0:   // walking up to him
        if (walk.can_open_at < 0 && walk.town->talk_can_open())
            walk.can_open_at = pass;
        if (walk.can_open_at >= 0 && pass >= walk.can_open_at + walk.a_delay) {
            if (!walk.town->talk_can_open()) {
                hold_keys({towards});
                if (pass > start_pass + walk_limit)
                    walk.phase = 4;
                return;
            }
            hold_keys({towards, DIK_A});
            walk.pressed_at = pass;
            walk.seen.reached = true;
            walk.phase = 1;
            return;
        }
        if (pass > start_pass + walk_limit) {
            walk.phase = 4;
            hold_keys({});
            return;
        }
        hold_keys({towards});
        return;
    case 1:   // the arrow kept held
        // The person's zone looks again before the keys are read: a step
        // that took him out of reach leaves the press unread, and he walks
        // on and presses again, as a player would.
        if (pass == walk.pressed_at + 1 && !key_acted_this_frame(DIK_A) && !walk.town->talk_shows()) {
            walk.can_open_at = -1;
            walk.seen.reached = false;
            walk.phase = 0;
            hold_keys({towards});
            return;
        }
        if (pass == walk.pressed_at + 2 && walk.town->talk_shows() && !walk.town->talk_is_theirs()) {
            walk.seen.someone_else = true;
            walk.phase = 4;
            hold_keys({});
            return;
        }
        if (pass == walk.pressed_at + 1) {
            walk.seen.shown = walk.town->talk_shows();
            walk.held_x = field()->x;
            walk.held_y = field()->y;
        } else {
            walk.seen.stayed_open = walk.seen.stayed_open && walk.town->talk_shows();
            if (field()->x != walk.held_x || field()->y != walk.held_y) {
                if (walk.seen.held_still) {
                    char text[96];
                    std::snprintf(text, sizeof text, "moved on pass %d from (%g, %g) to (%g, %g)", pass,
                                  walk.held_x, walk.held_y, field()->x, field()->y);
                    walk.seen.note = text;
                }
                walk.seen.held_still = false;
            }
        }
        if (pass >= walk.pressed_at + held_passes) {
            hold_keys({DIK_A});
            walk.closed_at = pass;
            walk.phase = 2;
            return;
        }
        hold_keys({towards});
        return;
    case 2:   // A closes it
        walk.seen.closed = !hero_state.dialogue_open && !hero_state.input_blocked && !walk.town->talk_shows();
        walk.close_x = field()->x;
        walk.close_y = field()->y;
        walk.phase = 3;
        hold_keys({arrow_away[walk.side]});
        return;
    case 3: {   // and he walks: away, or else along a wall
        const int step = pass - (walk.closed_at + 1);
        const int arrow = step / walk_away_passes;
        const float moved = std::hypot(field()->x - walk.close_x, field()->y - walk.close_y);
        if (moved >= 10.0f || arrow >= 4) {
            walk.seen.walked = moved >= 10.0f;
            walk.phase = 4;
            hold_keys({});
            return;
        }
        constexpr Side order[][4] = {{FROM_LEFT, FROM_ABOVE, FROM_BELOW, FROM_RIGHT},
                                     {FROM_RIGHT, FROM_ABOVE, FROM_BELOW, FROM_LEFT},
                                     {FROM_ABOVE, FROM_LEFT, FROM_RIGHT, FROM_BELOW},
                                     {FROM_BELOW, FROM_LEFT, FROM_RIGHT, FROM_ABOVE}};
        hold_keys({arrow_away[order[walk.side][arrow]]});
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// The village: a talk zone's ring, or the signpost's reach.

struct VillagePerson {
    const char* name;
    int32_t room;
    Sprite* sprite;          // null: the signpost
    TalkZone* zone;
    float level_y = 0;       // the way in from either side, where a counter stands level with him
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
bool village_talk_is_theirs()
{
    return !village_person->zone || village_person->zone->talking == 1;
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
    if (village_person->level_y != 0 && side_y[side] == 0)
        *y = village_person->level_y;
}

const Town village_town = {village_can_open, village_shows, village_talk_is_theirs, village_start_place};

const VillagePerson village_people[] = {
    {"adventurer", 1, &adventurer_sprite, &adventurer_zone},
    {"tavern_keeper", 4, &tavern_keeper_sprite, &tavern_keeper_zone},
    {"odd_man", 4, &odd_man_sprite, &odd_man_zone},
    {"weapon_seller", 4, &weapon_seller_sprite, &weapon_seller_zone},
    {"armour_seller", 4, &armour_seller_sprite, &armour_seller_zone},
    // Master Zeto stands behind his counter, reached along the gap before it.
    {"zeto", 7, &zeto_sprite, &zeto_zone, 244},
    {"father", 5, &village_father_sprite, &father_zone},
    {"item_seller", 6, &item_seller_sprite, &item_seller_zone},
    {"signpost", 6, nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// The port city: a record's talk box.

struct CityPerson {
    const char* name;
    int32_t room;
    int slot;
};

const CityPerson* city_person;

const NpcRecord& city_record() { return npc_slots[city_person->slot]; }

NpcBox city_talk_box()
{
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

bool city_talk_is_theirs()
{
    return hero_state.talking_to == city_record().id;
}

const Town city_town = {city_can_open, city_shows, city_talk_is_theirs, city_start_place};

const CityPerson city_people[] = {
    {"guard_1", CITY_ROOM_GATE, 4},
    {"guard_2", CITY_ROOM_GATE, 5},
    {"street_man", CITY_ROOM_GATE, 0},
    {"bar_man", CITY_ROOM_BAR, 0},
    {"traveler", CITY_ROOM_BAR, 4},
    {"old_man", CITY_ROOM_BAR, 5},
    {"bartender", CITY_ROOM_BAR, CITY_SLOT_SERVICE},
    {"inn_keeper", CITY_ROOM_INN, CITY_SLOT_SERVICE},
    {"item_seller", CITY_ROOM_ITEM_SHOP, CITY_SLOT_SERVICE},
    {"weapon_seller", CITY_ROOM_WEAPON_SHOP, CITY_SLOT_SERVICE},
    {"armour_seller", CITY_ROOM_ARMOUR_SHOP, CITY_SLOT_SERVICE},
    {"captain", CITY_ROOM_DOCK, CITY_SLOT_SERVICE},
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

Approach approach(const TalkCase& c, Side side, int a_delay)
{
    walk = Walk{};
    walk.side = side;
    walk.a_delay = a_delay;
    const int frames = start_pass + walk_limit + held_passes + 4 * walk_away_passes + 10;
    if (c.city) {
        city_person = &city_people[c.person];
        walk.town = &city_town;
        walk.room = city_person->room;
        city_start.room = walk.room;
        city_start.x = 300;
        city_start.y = 250;
        city_start.before_pass = walk_pass;
        // The Captain's menu waits for the second scroll.
        city_start.adjust = [] { hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1; };
        city_run("", frames);
    } else {
        village_person = &village_people[c.person];
        walk.town = &village_town;
        walk.room = village_person->room;
        village_start_at(walk.room, 300, 268);
        village_start.each_frame = walk_pass;
        // Each approach loads the village afresh, as the first one did.
        scene_loaded = 0;
        village_run("", frames);
    }
    return walk.seen;
}

class TalkHolds : public testing::TestWithParam<TalkCase> {};

} // namespace

// From each side that reaches him, A pressed with the arrow the moment a talk
// can open, and again four passes later while still walking into him.
TEST_P(TalkHolds, FromEverySideTheTalkShowsHoldsHimClosesWithAAndHeWalksOn)
{
    int sides_reached = 0;
    for (int side = FROM_LEFT; side <= FROM_BELOW; ++side) {
        bool reached = false;
        for (int a_delay : {0, 4}) {
            SCOPED_TRACE(std::string("from ") + side_names[side] + ", A " + std::to_string(a_delay) +
                         " passes after a talk can open");
            const Approach seen = approach(GetParam(), Side(side), a_delay);
            if (!seen.reached || seen.someone_else)
                continue;
            reached = true;
            EXPECT_FALSE(seen.left_room);
            EXPECT_TRUE(seen.shown);
            EXPECT_TRUE(seen.stayed_open);
            EXPECT_TRUE(seen.held_still) << seen.note;
            EXPECT_TRUE(seen.closed);
            EXPECT_TRUE(seen.walked);
        }
        sides_reached += reached;
    }
    EXPECT_GE(sides_reached, 1) << "no side reaches him";
}

INSTANTIATE_TEST_SUITE_P(EveryPerson, TalkHolds, testing::ValuesIn(talk_cases()),
                         [](const testing::TestParamInfo<TalkCase>& info) { return case_name(info.param); });
