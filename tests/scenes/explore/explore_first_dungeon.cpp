// The first dungeon for the room explorer: every room through the room
// graph's walls and exits (a wall puts the hero back where he stood when the
// keys were read) and, in the special rooms, their own walls in the order their
// frame makes them. The scrolling rooms (the entrance corridor 1, the tall
// chambers 24 and 40, the hall 28) and the boss room 38 have code of their
// own: their exits into the other rooms are seeds, sampled along each exit's
// edge, and the ways into them end the exploration there. An arrival is
// placed by the room graph's placement and its first pass puts a wall's
// victim back at that place.
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/room_graph.h"
#include "scenes/first_dungeon/special_rooms.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int own_code_rooms[] = {1, 24, 28, 38, 40};

bool own_code(int room)
{
    return std::find(std::begin(own_code_rooms), std::end(own_code_rooms), room) != std::end(own_code_rooms);
}

// Story states: the quest's steps in the order the doors allow them (three
// battles won and the golden stone taken, room 17's left or right switch, the
// stone in the pedestal, one statue arrangement), and room 11's switch in
// place of room 17's. The switches, and the two arrangements, exclude one
// another.
struct Story {
    const char* name;
    int8_t flags[10];
};

constexpr Story stories[] = {
    {"start", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"three battles won", {1, 1, 1, 0, 0, 0, 1, 0, 0, 0}},
    {"room 17's left switch", {1, 1, 1, 0, 0, 0, 1, 0, 1, 0}},
    {"room 17's right switch", {1, 1, 1, 0, 0, 0, 1, 1, 0, 0}},
    {"stone in the pedestal", {1, 1, 1, 0, 0, 1, 1, 1, 0, 0}},
    {"statues east", {1, 1, 1, 1, 0, 1, 1, 1, 0, 0}},
    {"statues west", {1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
    {"statues east, room 11's switch", {1, 1, 1, 1, 0, 1, 1, 0, 0, 1}},
    {"statues west, room 11's switch", {1, 1, 1, 0, 1, 1, 1, 0, 0, 1}},
};

void story_set(int story)
{
    for (int i = 0; i < 10; ++i)
        hero_state.puzzle_flags[i] = uint8_t(stories[story].flags[i]);
}

std::string story_name(int story)
{
    return stories[story].name;
}

void room_enter(ExploreRoom room)
{
    current_room = room.room;
}

int exit_id(const RoomTest* test)
{
    return int(test - room_tests);
}

// The room's tests on the hero where he stands, putting a wall's victim back at
// (prev_x, prev_y); the exit that held, or -1.
int tests(int room, Sprite* h, int prev_x, int prev_y)
{
    const bool special = special_room(room);
    if (special && room == 31)
        special_walls_apply(room, &h->x, &h->y, prev_x, prev_y, hero_state.hero_dx, hero_state.hero_dy);
    RoomPosition position = {h->x, h->y};
    const RoomState state = {prev_x, prev_y, hero_state.puzzle_flags, 0};
    const RoomTest* exit = room_walls_and_exits(room, &position, state);
    h->x = position.x;
    h->y = position.y;
    if (exit)
        return exit_id(exit);
    if (special && room != 31)
        special_walls_apply(room, &h->x, &h->y, prev_x, prev_y, hero_state.hero_dx, hero_state.hero_dy);
    return -1;
}

void before_move(ExploreRoom, const ExploreHero& hero)
{
    hero_prev_x = int32_t(hero.x);
    hero_prev_y = int32_t(hero.y);
}

int walls_and_exits(ExploreRoom room, Sprite* hero)
{
    return tests(room.room, hero, hero_prev_x, hero_prev_y);
}

ExploreStep bounds(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    return explore_bounds_run(room, hero, keys, walls_and_exits);
}

ExploreStep settle(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    before_move(room, *hero);
    return bounds(room, hero, keys);
}

// A wall or exit acts where one of the room's tests applies, or one of its own walls holds.
bool touched(ExploreRoom room, float x, float y)
{
    static std::vector<const RoomTest*> by_room[DUNGEON_ROOM_COUNT + 1];
    static bool listed = false;
    if (!listed) {
        for (int i = 0; i < room_test_count; ++i)
            if (room_tests[i].room >= 1 && room_tests[i].room <= DUNGEON_ROOM_COUNT)
                by_room[room_tests[i].room].push_back(&room_tests[i]);
        listed = true;
    }
    const RoomState state = {0, 0, hero_state.puzzle_flags, 0};
    for (const RoomTest* test : by_room[room.room])
        if (room_test_applies(*test, x, y, state))
            return true;
    if (!special_room(room.room))
        return false;
    float sx = x, sy = y;
    return special_walls_apply(room.room, &sx, &sy, -99999, -99999, 1000.0f, 1000.0f);
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    const int target = room_tests[exit].target;
    if (target < 1 || own_code(target)) {
        arrival.leaves_scene = true;
        arrival.through_room = target;
        return arrival;
    }
    RoomPosition position = {hero.x, hero.y};
    room_place_hero(target, room.room, &position);
    arrival.hero = hero;
    arrival.hero.x = position.x;
    arrival.hero.y = position.y;
    arrival.room = ExploreRoom{target, 0};
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    std::vector<int> list;
    for (int i = 0; i < room_test_count; ++i) {
        const RoomTest& test = room_tests[i];
        if (test.room != room.room || test.kind != ROOM_EXIT)
            continue;
        const bool set = test.gate.kind == GATE_FLAG_SET, clear = test.gate.kind == GATE_FLAG_CLEAR;
        if ((set && hero_state.puzzle_flags[test.gate.flag] != 1) || (clear && hero_state.puzzle_flags[test.gate.flag] == 1))
            continue;
        list.push_back(i);
    }
    return list;
}

std::string exit_name(ExploreRoom, int exit)
{
    return "exit " + std::to_string(exit) + " -> " + std::to_string(room_tests[exit].target);
}

// A wall holds him there: the tests move him from a far point without an exit.
bool in_solid_box(ExploreRoom room, float x, float y)
{
    ExploreHero h;
    h.x = x;
    h.y = y;
    h.dx = h.dy = 1000.0f;
    explore_hero_put(h);
    Sprite* s = hero_state.field_sprite;
    const int exit = tests(room.room, s, -99999, -99999);
    return exit < 0 && (s->x != x || s->y != y);
}

bool gate_open(const RoomTest& test)
{
    if (test.gate.kind == GATE_FLAG_SET)
        return hero_state.puzzle_flags[test.gate.flag] == 1;
    if (test.gate.kind == GATE_FLAG_CLEAR)
        return hero_state.puzzle_flags[test.gate.flag] != 1;
    return true;
}

// How far along its edge a room with code of its own lets the hero reach an
// exit: the corridor's and the hall's paths (their own placements' bounds).
void edge_range(int room, float* from, float* to)
{
    *from = *to = 0.0f;
    if (room == 1)
        *from = 182.0f, *to = 263.0f;
    else if (room == 28)
        *from = 190.0f, *to = 260.0f;
}

// Out of a room with code of its own, through each of its open exits, anywhere
// along the exit's edge, placed as the room entered places him.
std::vector<ExploreSeed> onward(int room, int)
{
    std::vector<ExploreSeed> list;
    for (int i = 0; i < room_test_count; ++i) {
        const RoomTest& test = room_tests[i];
        if (test.room != room || test.kind != ROOM_EXIT || own_code(test.target) || test.target < 1 ||
            !gate_open(test))
            continue;
        float from, to;
        edge_range(test.room, &from, &to);
        for (float along = from; along <= to; along += 1.0f) {
            float x = along, y = along;
            for (RoomCondition c : {test.a, test.b}) {
                if (c.compare == X_LE || c.compare == X_GE)
                    x = c.limit;
                if (c.compare == Y_LE || c.compare == Y_GE)
                    y = c.limit;
            }
            RoomPosition position = {x, y};
            room_place_hero(test.target, test.room, &position);
            explore_seeds_add(&list, "out of room " + std::to_string(test.room), ExploreRoom{test.target, 0},
                              position.x, position.y, {{0, 0, false}}, false);
        }
    }
    return list;
}

// The mountain's portal leads into the corridor, room 1.
std::vector<ExploreSeed> seeds(int story)
{
    return onward(1, story);
}

// Only room 4's fountain basin takes the last step back; every other wall puts
// the hero back where he stood.
bool memory_matters(int room)
{
    for (int i = 0; i < special_wall_count; ++i)
        if (special_walls[i].room == room && special_walls[i].kind == WALL_UNDO)
            return true;
    return false;
}

} // namespace

ExploreScene first_dungeon_explore_scene()
{
    ExploreScene scene{};
    scene.name = "first dungeon";
    scene.story_count = int(std::size(stories));
    scene.story_set = story_set;
    scene.memory_matters = memory_matters;
    // Every room: a room behind a door is reached only in the states that open it.
    scene.story_matters = nullptr;
    scene.story_name = story_name;
    for (int room = 1; room <= DUNGEON_ROOM_COUNT; ++room)
        if (!own_code(room))
            scene.rooms.push_back(room);
    scene.seeds = seeds;
    scene.onward = onward;
    scene.room_enter = room_enter;
    scene.before_move = before_move;
    scene.bounds = bounds;
    scene.settle = settle;
    scene.touched = touched;
    scene.arrive = arrive;
    scene.exits = exits;
    scene.exit_name = exit_name;
    scene.in_solid_box = in_solid_box;
    return scene;
}
