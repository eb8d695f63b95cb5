// Where the city's people can be talked to, room by room, as their records
// stand once the room is set up: a standing person's talk box around his
// place, and a walker's talk box carried along every stretch of his path
// that lies in the room. Wherever two of these overlap, one A press reaches
// two people; the table below names every such pair.
#include "city_fixture.h"

#include "platform/sprite.h"
#include "scenes/towns/city_talkers.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A stretch of a place the talk box is carried over: a standing person's is
// one point, a walker's a stretch of his path.
struct TalkPlace {
    std::string who;
    NpcBox box;
    float x0, y0, x1, y1;
};

std::vector<TalkPlace> places;
int places_room = 0;

std::string name_of(const NpcRecord& record)
{
    std::string name = record.speaker;
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    return name;
}

// The stretches a walker walks in `room`: from where he stands to the point
// he walks to, then on as arriving moves him (on to the next point, or a
// jump onto a point in another room and on to the one after it), until his
// walk repeats.
void walker_places(const NpcRecord& record, int room)
{
    struct Leg {
        int32_t index;
        float x, y;
    };
    std::vector<Leg> walked;
    Leg leg = {record.waypoint_index, record.sprite->x, record.sprite->y};
    for (;;) {
        const bool seen = std::any_of(walked.begin(), walked.end(), [&](const Leg& other) {
            return other.index == leg.index && other.x == leg.x && other.y == leg.y;
        });
        if (seen || walked.size() > size_t(4 * NPC_WAYPOINTS))
            break;
        walked.push_back(leg);
        const PatrolWaypoint& point = record.waypoints[leg.index];
        if (point.room == room)
            places.push_back({name_of(record), NPC_WALKER_TALK_BOX, leg.x, leg.y, point.x, point.y});
        int32_t next = leg.index + 1;
        if (next >= record.waypoint_count)
            next = 0;
        const PatrolWaypoint& target = record.waypoints[next];
        if (target.room != point.room)
            leg = {next + 1, target.x, target.y};
        else
            leg = {next, point.x, point.y};
    }
}

// The room's people as the set-up left them: the service's slot holds a
// seller, the walkers' slots the walkers, the others standing people.
void read_places(int pass)
{
    if (pass != 2)
        return;
    places.clear();
    places_room = current_room;
    for (int slot = 0; slot < NPC_SLOT_COUNT; ++slot) {
        const NpcRecord& record = npc_slots[slot];
        if (!record.sprite)
            continue;
        if (slot == CITY_SLOT_KID || slot == CITY_SLOT_YOUNG_MAN) {
            walker_places(record, current_room);
            continue;
        }
        const NpcBox box = slot == CITY_SLOT_SERVICE ? NPC_SELLER_TALK_BOX : NPC_TALKER_TALK_BOX;
        const float x = record.sprite->x, y = record.sprite->y;
        places.push_back({name_of(record), box, x, y, x, y});
    }
}

// Whether the stretch from (x0, y0) to (x1, y1) meets the box, bounds included.
bool stretch_meets(float x0, float y0, float x1, float y1, float left, float top, float right, float bottom)
{
    double from = 0.0, to = 1.0;
    const double start[2] = {x0, y0}, step[2] = {double(x1) - x0, double(y1) - y0};
    const double low[2] = {left, top}, high[2] = {right, bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (step[axis] == 0.0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return false;
            continue;
        }
        double a = (low[axis] - start[axis]) / step[axis];
        double b = (high[axis] - start[axis]) / step[axis];
        if (a > b)
            std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
        if (from > to)
            return false;
    }
    return true;
}

// Whether one hero position lies in both talk boxes for some pair of places
// on the two stretches: the second stretch is walked in steps of at most a
// pixel, each step's box widened by the first box and met with the first
// stretch.
bool places_overlap(const TalkPlace& a, const TalkPlace& b)
{
    const float reach_x = a.box.half_width + b.box.half_width;
    const float reach_y = a.box.half_height + b.box.half_height;
    const float length = std::max(std::abs(b.x1 - b.x0), std::abs(b.y1 - b.y0));
    const int steps = std::max(1, int(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float x = b.x0 + (b.x1 - b.x0) * t, y = b.y0 + (b.y1 - b.y0) * t;
        if (stretch_meets(a.x0, a.y0, a.x1, a.y1, x - reach_x, y - reach_y, x + reach_x, y + reach_y))
            return true;
    }
    return false;
}

std::vector<std::string> overlapping_pairs()
{
    std::vector<std::string> pairs;
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            const TalkPlace& a = places[i];
            const TalkPlace& b = places[j];
            if (a.who == b.who || !places_overlap(a, b))
                continue;
            const std::string pair = std::min(a.who, b.who) + " / " + std::max(a.who, b.who);
            if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
                pairs.push_back(pair);
        }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

struct RoomPeople {
    int32_t room;
    const char* name;
    std::vector<std::string> overlaps;   // sorted
};

void PrintTo(const RoomPeople& room, std::ostream* out)
{
    *out << room.name;
}

// Man 1 and the Traveler stand in the bar with their boxes overlapping; the
// Kid's first walk after the city is entered, from where he is made to his
// first point, crosses Man 1's box on the main street; the Young Man waits
// on his first point in the bar inside the Bartender's reach and walks down
// past Man 1; and the two walkers' paths cross in every street they share.
const RoomPeople room_people[] = {
    {CITY_ROOM_GATE, "MainStreet", {"Kid / Man 1", "Kid / Young Man"}},
    {CITY_ROOM_NORTH_EAST, "NorthEast", {"Kid / Young Man"}},
    {CITY_ROOM_BAR, "Bar", {"Bartender / Young Man", "Man 1 / Traveler", "Man 1 / Young Man"}},
    {CITY_ROOM_INN, "Inn", {}},
    {CITY_ROOM_NORTH_WEST, "NorthWest", {"Kid / Young Man"}},
    {CITY_ROOM_ITEM_SHOP, "ItemShop", {}},
    {CITY_ROOM_SQUARE, "Square", {"Kid / Young Man"}},
    {CITY_ROOM_WEAPON_SHOP, "WeaponShop", {}},
    {CITY_ROOM_ARMOUR_SHOP, "ArmourShop", {}},
    {CITY_ROOM_SOUTH, "South", {"Kid / Young Man"}},
    {CITY_ROOM_SOUTH_WEST, "SouthWest", {"Kid / Young Man"}},
    {CITY_ROOM_DOCK, "Dock", {}},
};

class CityTalkPlaces : public ::testing::TestWithParam<RoomPeople> {};

} // namespace

TEST_P(CityTalkPlaces, OnlyTheseTalkBoxesOverlap)
{
    const RoomPeople& row = GetParam();
    city_start.room = row.room;
    city_start.x = 300;   // away from every exit
    city_start.y = 250;
    city_start.before_pass = read_places;
    city_run("", 3);
    ASSERT_EQ(places_room, row.room) << "the records were read in the room";
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(overlapping_pairs(), row.overlaps);
}

INSTANTIATE_TEST_SUITE_P(City, CityTalkPlaces, ::testing::ValuesIn(room_people),
                         [](const ::testing::TestParamInfo<RoomPeople>& info) { return std::string(info.param.name); });
