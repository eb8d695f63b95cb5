// The second dungeon for the room explorer: the catalogued rooms 3 to 49
// through their rows (edge exits, the door passage of the door rooms, walls,
// in the order their first pass makes them) and the spring room 2 through
// its own exits and walls. The great hall (room 1) scrolls; its way into the
// spring room is a seed, and the ways into it end the exploration there.
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/second_dungeon/great_hall.h"
#include "scenes/second_dungeon/water_catalogue.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_puzzle.h"
#include "scenes/second_dungeon/water_rooms.h"

#include <cstring>

namespace {

constexpr int hall = 1, spring = 2;

// Exits: an edge exit is its row's place in the room's list; these follow.
enum SpecialExit {
    DOOR_PASSAGE = 100,
    SPRING_HALL = 200,
    SPRING_ROOM_3,
    SPRING_FOREST,
};

// Story states: the plates all up; the purple, gold and red plates down (their
// doors open); the gold and green plates down (the gold and green doors open)
// with the hero sent back to the forest.
constexpr int stage_back_to_forest = 5;

void story_set(int story)
{
    std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);
    hero_state.story_stage = 0;
    if (story == 1)
        for (int byte = 0; byte < 6; ++byte)
            hero_state.puzzle_flags[byte] = 1;
    if (story == 2) {
        for (int byte : {2, 3, 6, 7})
            hero_state.puzzle_flags[byte] = 1;
        hero_state.story_stage = stage_back_to_forest;
    }
}

std::string story_name(int story)
{
    static const char* const names[] = {"plates up", "purple, gold and red doors open",
                                        "gold and green doors open, back to the forest"};
    return names[story];
}

void room_enter(ExploreRoom room)
{
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    current_room = room.room;
    if (room.room == spring) {
        spring_walls_write();
        return;
    }
    if (const RoomRow* row = water_room_row(room.room))
        for (int i = 0; i < row->wall_count; ++i)
            collision_rects[i] = row->walls[i];
}

int wall_count(ExploreRoom room)
{
    if (room.room == spring)
        return 4;
    const RoomRow* row = water_room_row(room.room);
    return row ? row->wall_count : 0;
}

int walls_and_exits(ExploreRoom room, Sprite* hero)
{
    if (room.room == spring) {
        switch (spring_room_exit(hero->x, hero->y)) {
        case SPRING_TO_HALL: return SPRING_HALL;
        case SPRING_TO_ROOM_3: return SPRING_ROOM_3;
        case SPRING_TO_FOREST: return SPRING_FOREST;
        default: spring_walls_apply(); return -1;
        }
    }
    const RoomRow& row = *water_room_row(room.room);
    int count = 0;
    const RoomExit* first = water_room_exits(room.room, &count);
    if (const RoomExit* exit = water_exit_find(room.room, hero->x, hero->y))
        return int(exit - first);
    if (water_door_passage(row, hero->x, hero->y))
        return DOOR_PASSAGE;
    collision_rects_apply(&hero_state, collision_rects, row.wall_count);
    return -1;
}

ExploreStep bounds(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    return explore_bounds_run(room, hero, keys, walls_and_exits);
}

bool touched(ExploreRoom room, float x, float y)
{
    if (explore_rects_touch(wall_count(room), x, y))
        return true;
    if (room.room == spring)
        return spring_room_exit(x, y) != SPRING_STAYS;
    const RoomRow& row = *water_room_row(room.room);
    return water_exit_find(room.room, x, y) || water_door_passage(row, x, y);
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    explore_hero_put(hero);
    Sprite* h = hero_state.field_sprite;
    int target = 0;
    float x = KEEP, y = KEEP;
    switch (exit) {
    case SPRING_HALL: target = hall; break;
    case SPRING_FOREST: arrival.leaves_scene = true; return arrival;
    case SPRING_ROOM_3: target = 3, x = 272, y = 400; break;
    case DOOR_PASSAGE:
        target = water_door_passage(*water_room_row(room.room), h->x, h->y);
        water_door_passage_place(h);
        break;
    default: {
        int count = 0;
        const RoomExit& row = water_room_exits(room.room, &count)[exit];
        target = row.target;
        x = row.arrive_x;
        y = row.arrive_y;
        break;
    }
    }
    if (target == hall) {
        arrival.leaves_scene = true;   // the scrolling hall is not explored
        return arrival;
    }
    if (x != KEEP)
        h->x = x;
    if (y != KEEP)
        h->y = y;
    arrival.room = ExploreRoom{target, 0};
    explore_hero_take(&arrival.hero);
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    if (room.room == spring) {
        if (hero_state.story_stage == stage_back_to_forest)
            return {SPRING_HALL, SPRING_FOREST};
        return {SPRING_HALL, SPRING_ROOM_3};
    }
    std::vector<int> list;
    int count = 0;
    water_room_exits(room.room, &count);
    for (int i = 0; i < count; ++i)
        list.push_back(i);
    const RoomRow& row = *water_room_row(room.room);
    if (row.kind == ROOM_DOOR && water_door_condition(row.colour))
        list.push_back(DOOR_PASSAGE);
    return list;
}

std::string exit_name(ExploreRoom room, int exit)
{
    switch (exit) {
    case SPRING_HALL: return "down to the hall";
    case SPRING_ROOM_3: return "up to room 3";
    case SPRING_FOREST: return "up out to the forest";
    case DOOR_PASSAGE: return "through the open door";
    default: break;
    }
    int count = 0;
    const RoomExit& row = water_room_exits(room.room, &count)[exit];
    const HeroArea& a = row.test;
    char text[120];
    std::snprintf(text, sizeof text, "x %g..%g y %g..%g -> %d", double(a.x_min), double(a.x_max), double(a.y_min),
                  double(a.y_max), row.target);
    std::string t = text;
    for (const char* big : {"-1e+06", "1e+06"})
        for (size_t at; (at = t.find(big)) != std::string::npos;)
            t.replace(at, std::strlen(big), big[0] == '-' ? "-inf" : "inf");
    return t;
}

bool in_solid_box(ExploreRoom, float x, float y)
{
    return explore_in_type_1_box(x, y);
}

std::vector<ExploreSeed> seeds(int)
{
    std::vector<ExploreSeed> list;
    // Up out of the great hall into the spring room.
    explore_seeds_add(&list, "hall doorway", ExploreRoom{spring, 0}, 273, 400,
                      {{0, -1, false}, {-1, -1, false}, {+1, -1, false}, {0, -1, true}}, false);
    // Battle escapes.
    for (int room = 3; room <= WATER_ROOM_COUNT; ++room) {
        float x, y;
        if (water_escape_spot(room, &x, &y))
            explore_seeds_add(&list, "battle escape", ExploreRoom{room, 0}, x, y, {{0, 0, false}}, false);
    }
    return list;
}


} // namespace

ExploreScene second_dungeon_explore_scene()
{
    ExploreScene scene{};
    scene.name = "second dungeon";
    scene.story_count = 3;
    scene.story_set = story_set;
    // Every room: the rooms behind a door are reached only while it is open.
    scene.story_matters = nullptr;
    scene.story_name = story_name;
    for (int room = 2; room <= WATER_ROOM_COUNT; ++room)
        scene.rooms.push_back(room);
    scene.seeds = seeds;
    scene.room_enter = room_enter;
    scene.bounds = bounds;
    scene.touched = touched;
    scene.arrive = arrive;
    scene.exits = exits;
    scene.exit_name = exit_name;
    scene.in_solid_box = in_solid_box;
    return scene;
}
