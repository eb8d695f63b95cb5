// The mountain for the room explorer: every path and monster room through its
// own lists of tests in the order its frame makes them (a box puts the hero
// back where he stood when the keys were read; an exit places him and names
// the next room, whose entry row places him again). The scrolling rooms 23
// (the wide cave), 33 (the climb) and 34 (the portal ledge) have code of their
// own: the ways into them end the exploration there, and once entered their
// ways out are seeds at the next room's entry row.
#include "scenes/explore/explore_scenes.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/mountain/monster_rooms.h"
#include "scenes/mountain/mountain_paths.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/mountain/room_tests.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int own_code_rooms[] = {23, 33, 34};
constexpr int village_edge = 99999;   // room 1's east edge, tested by the scene after the room
constexpr float village_edge_x = 600.0f;

bool own_code(int room)
{
    return std::find(std::begin(own_code_rooms), std::end(own_code_rooms), room) != std::end(own_code_rooms);
}

bool tests_of(int room, MountainRoomTests* out)
{
    return mountain_path_tests(room, out) || mountain_monster_tests(room, out);
}

// Story states: the wind spots and the portal's puzzle untouched, and all done.
void story_set(int story)
{
    std::memset(hero_state.puzzle_flags, story == 1 ? 1 : 0, sizeof hero_state.puzzle_flags);
    battle_record.battle_active = 0;
}

std::string story_name(int story)
{
    return story == 0 ? "puzzles untouched" : "puzzles done";
}

void room_enter(ExploreRoom room)
{
    current_room = room.room;
    room_ready = 1;
}

void before_move(ExploreRoom, const ExploreHero& hero)
{
    mountain_hero_prev_x = float(int32_t(hero.x));
    mountain_hero_prev_y = float(int32_t(hero.y));
}

// The exit the tests took, as list * 1000 + test.
int taken = -1;
const RoomTest* taken_test = nullptr;
int list_running = 0;
const RoomTest* list_first = nullptr;

void exit_seen(const RoomTest& exit, int)
{
    if (taken >= 0)
        return;
    taken = list_running * 1000 + int(&exit - list_first);
    taken_test = &exit;
    // As the rooms' exits do: the next room, not ready, the hero placed.
    room_ready = 0;
    current_room = exit.target;
    room_exit_place(exit, hero_state.field_sprite);
}

int tests_run(int room)
{
    MountainRoomTests tests;
    tests_of(room, &tests);
    taken = -1;
    taken_test = nullptr;
    current_room = room;
    room_ready = 1;
    for (int i = 0; i < tests.list_count; ++i) {
        list_running = i;
        list_first = tests.lists[i];
        room_tests_run(tests.lists[i], tests.counts[i], room, nullptr, exit_seen);
    }
    if (taken < 0 && room == 1 && hero_state.field_sprite->x >= village_edge_x)
        taken = village_edge;
    current_room = room;
    room_ready = 1;
    return taken;
}

int walls_and_exits(ExploreRoom room, Sprite*)
{
    return tests_run(room.room);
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

// The room's tests on a hero put at (x, y) who has no step to be put back by:
// the exit that held, or -1, and whether they moved him.
int tests_at(ExploreRoom room, float x, float y, bool* moved)
{
    ExploreHero h;
    h.x = x;
    h.y = y;
    explore_hero_put(h);
    mountain_hero_prev_x = mountain_hero_prev_y = -99999.0f;
    const int exit = tests_run(room.room);
    *moved = hero_state.field_sprite->x != x || hero_state.field_sprite->y != y;
    return exit;
}

bool touched(ExploreRoom room, float x, float y)
{
    bool moved = false;
    return tests_at(room, x, y, &moved) >= 0 || moved;
}

bool in_solid_box(ExploreRoom room, float x, float y)
{
    bool moved = false;
    return tests_at(room, x, y, &moved) < 0 && moved;
}

// The target's entry row for the room the hero came from.
void entry_place(int target, int from)
{
    MountainRoomTests tests;
    if (!tests_of(target, &tests))
        return;
    previous_room = from;
    room_entry_place(tests.entries, tests.entry_count);
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    if (exit == village_edge) {
        arrival.leaves_scene = true;
        return arrival;
    }
    // The room's tests placed him as the exit does, and the tests after the
    // exit may have put him back since.
    explore_hero_put(hero);
    MountainRoomTests tests;
    tests_of(room.room, &tests);
    const int target = tests.lists[exit / 1000][exit % 1000].target;
    if (own_code(target) || !tests_of(target, &tests)) {
        arrival.leaves_scene = true;
        arrival.through_room = own_code(target) ? target : 0;
        return arrival;
    }
    entry_place(target, room.room);
    arrival.room = ExploreRoom{target, 0};
    explore_hero_take(&arrival.hero);
    arrival.hero.dx = hero.dx;
    arrival.hero.dy = hero.dy;
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    std::vector<int> list;
    MountainRoomTests tests;
    tests_of(room.room, &tests);
    for (int i = 0; i < tests.list_count; ++i)
        for (int k = 0; k < tests.counts[i]; ++k)
            if (tests.lists[i][k].kind == TEST_EXIT)
                list.push_back(i * 1000 + k);
    if (room.room == 1)
        list.push_back(village_edge);
    return list;
}

std::string exit_name(ExploreRoom room, int exit)
{
    if (exit == village_edge)
        return "east edge -> the village";
    MountainRoomTests tests;
    tests_of(room.room, &tests);
    return "exit " + std::to_string(exit) + " -> " + std::to_string(tests.lists[exit / 1000][exit % 1000].target);
}

// Out of a room with code of its own: at each room's entry row for it.
std::vector<ExploreSeed> onward(int room, int)
{
    std::vector<ExploreSeed> list;
    for (int target = 1; target <= 36; ++target) {
        MountainRoomTests tests;
        if (own_code(target) || !tests_of(target, &tests))
            continue;
        for (int i = 0; i < tests.entry_count; ++i) {
            if (tests.entries[i].from != room)
                continue;
            for (float along = 0.0f; along <= 600.0f; along += (tests.entries[i].x == KEEP ||
                                                                  tests.entries[i].y == KEEP) ? 2.0f : 1000.0f) {
                ExploreHero h;
                h.x = h.y = along;
                explore_hero_put(h);
                entry_place(target, room);
                explore_seeds_add(&list, "out of room " + std::to_string(room), ExploreRoom{target, 0},
                                  hero_state.field_sprite->x, hero_state.field_sprite->y, {{0, 0, false}}, false);
            }
        }
    }
    return list;
}

std::vector<ExploreSeed> seeds(int)
{
    std::vector<ExploreSeed> list;
    // Out of the village's square by its west edge; down the first dungeon's
    // portal onto the ledge, room 34.
    explore_seeds_add(&list, "from the village", ExploreRoom{1, 0}, 590.0f, 268.0f,
                      {{-1, 0, false}, {-1, -1, false}, {-1, +1, false}}, true);
    for (const ExploreSeed& seed : onward(34, 0))
        list.push_back(seed);
    return list;
}

// Only the father's push reads the steps; every wall puts the hero back.
bool memory_matters(int)
{
    return false;
}

} // namespace

ExploreScene mountain_explore_scene()
{
    ExploreScene scene{};
    scene.name = "mountain";
    scene.story_count = 2;
    scene.story_set = story_set;
    scene.story_name = story_name;
    scene.memory_matters = memory_matters;
    for (int room = 1; room <= 36; ++room) {
        MountainRoomTests tests;
        if (!own_code(room) && tests_of(room, &tests))
            scene.rooms.push_back(room);
    }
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
