// The village for the room explorer: its rooms' own blocking tests, doors and
// edges as the scene's frame makes them: after the hero moved, the stage -4
// notices, room 7's walls and the square's west edge; on the next pass before
// he moves, the room's walls and edges in its order (and room 6's master door
// after its pictures). A room change goes on in the same pass with the new
// room, so an arrival has no pass of its own. Room 2, the mountain path, has no
// way in. Run mode never starts in the village (its load ends it).
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/towns/village_rooms.h"
#include "scenes/towns/village_scene.h"
#include "scenes/towns/village_walk.h"

namespace {

// Exits: a room entered is its number; the scenes follow.
enum SceneExit {
    TO_MOUNTAIN = 100,        // the square's west edge (and room 2's top)
    TO_SOUTH_FOREST,
    TO_NORTH_FOREST,
};

// Story states: free to walk (stage 0 on), and stage -4, when the notices keep
// him in the village until he has bought something.
void story_set(int story)
{
    hero_state.story_stage = story == 0 ? 1 : -4;
}

std::string story_name(int story)
{
    return story == 0 ? "free" : "stage -4, must buy first";
}

void room_enter(ExploreRoom room)
{
    current_room = room.room;
}

// The square's west edge, tested at the end of the frame (village_scene.cpp).
constexpr float west_edge_x = -7.5f;

// The pass's limits after the move, then the next pass's bounds before it.
int room_limits_and_bounds(ExploreRoom room, Sprite* hero)
{
    village_walk_limits();
    if (room.room == VILLAGE_MASTER_HOUSE)
        village_master_house_walls();
    if (room.room == VILLAGE_SQUARE && hero->x < west_edge_x)
        return TO_MOUNTAIN;
    const float bx = hero->x, by = hero->y;
    VillageBound bound = village_room_bounds();
    if (bound == BOUND_STAY && room.room == VILLAGE_EAST && village_master_door_pass())
        bound = BOUND_ROOM;
    switch (bound) {
    case BOUND_ROOM:
        // The placement is the arrival's business; the exit saw him here.
        hero->x = bx;
        hero->y = by;
        return current_room;
    case BOUND_MOUNTAIN: return TO_MOUNTAIN;
    case BOUND_SOUTH_FOREST: return TO_SOUTH_FOREST;
    case BOUND_NORTH_FOREST: return TO_NORTH_FOREST;
    default: return -1;
    }
}

int walls_and_exits(ExploreRoom room, Sprite* hero)
{
    current_room = room.room;
    const int exit = room_limits_and_bounds(room, hero);
    current_room = room.room;
    return exit;
}

ExploreStep bounds(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    return explore_bounds_run(room, hero, keys, walls_and_exits);
}

ExploreStep settle(ExploreRoom, ExploreHero*, ExploreKeys)
{
    return ExploreStep{};
}

bool touched(ExploreRoom room, float x, float y)
{
    static const ExploreKeys classes[] = {{0, 0, false}, {+1, 0, false}, {0, -1, false}, {+1, -1, false}};
    for (ExploreKeys keys : classes) {
        ExploreHero h;
        h.x = x;
        h.y = y;
        h.dx = h.dy = 1000.0f;
        const ExploreStep step = bounds(room, &h, keys);
        if (step.exit >= 0 || step.walls_moved)
            return true;
    }
    return false;
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    if (exit >= 100) {
        arrival.leaves_scene = true;
        return arrival;
    }
    // Run the room's bounds again to place him as the exit does.
    ExploreHero h = hero;
    explore_hero_put(h);
    current_room = room.room;
    if (village_room_bounds() == BOUND_STAY && room.room == VILLAGE_EAST)
        village_master_door_pass();
    arrival.room = ExploreRoom{current_room, 0};
    explore_hero_take(&arrival.hero);
    current_room = room.room;
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    switch (room.room) {
    case VILLAGE_SQUARE: return {VILLAGE_TAVERN, VILLAGE_HOUSE, VILLAGE_EAST, TO_MOUNTAIN};
    case VILLAGE_TAVERN: return {VILLAGE_SQUARE};
    case VILLAGE_HOUSE: return {VILLAGE_SQUARE};
    case VILLAGE_EAST:
        if (hero_state.story_stage == -4)
            return {VILLAGE_SQUARE, VILLAGE_MASTER_HOUSE};
        return {VILLAGE_SQUARE, VILLAGE_MASTER_HOUSE, TO_SOUTH_FOREST, TO_NORTH_FOREST};
    case VILLAGE_MASTER_HOUSE: return {VILLAGE_EAST};
    default: return {};
    }
}

std::string exit_name(ExploreRoom, int exit)
{
    switch (exit) {
    case TO_MOUNTAIN: return "-> the mountain";
    case TO_SOUTH_FOREST: return "-> the south forest";
    case TO_NORTH_FOREST: return "-> the north forest";
    default: return "-> " + std::to_string(exit);
    }
}

bool in_solid_box(ExploreRoom room, float x, float y)
{
    // A wall that takes a step back holds him there.
    for (ExploreKeys keys : {ExploreKeys{0, 0, false}}) {
        ExploreHero h;
        h.x = x;
        h.y = y;
        h.dx = h.dy = 1000.0f;
        const ExploreStep step = bounds(room, &h, keys);
        if (step.exit < 0 && step.walls_moved)
            return true;
    }
    return false;
}

std::vector<ExploreSeed> seeds(int story)
{
    std::vector<ExploreSeed> list;
    if (story == 1) {
        // The walk home ends at the father's table.
        explore_seeds_add(&list, "walk home", ExploreRoom{VILLAGE_HOUSE, 0}, 377.5f, 317.5f, {{0, 0, false}}, true);
        return list;
    }
    // Down the mountain into the square; down out of the north forest and up
    // out of the south forest into the east part.
    explore_seeds_add(&list, "from the mountain", ExploreRoom{VILLAGE_SQUARE, 0}, 5.0f, 223.0f,
                      {{+1, 0, false}, {0, 0, false}}, true);
    explore_seeds_add(&list, "from the north forest", ExploreRoom{VILLAGE_EAST, 0}, 411.5f, -3.5f,
                      {{0, +1, false}, {-1, +1, false}, {+1, +1, false}}, true);
    explore_seeds_add(&list, "from the south forest", ExploreRoom{VILLAGE_EAST, 0}, 411.5f, 420.0f,
                      {{0, -1, false}, {-1, -1, false}, {+1, -1, false}}, true);
    return list;
}

// The notices hold the hero in the square and the east part.
bool story_matters(int room)
{
    return room == VILLAGE_SQUARE || room == VILLAGE_EAST;
}

} // namespace

ExploreScene village_explore_scene()
{
    ExploreScene scene{};
    scene.name = "village";
    scene.walk_only = true;
    scene.story_count = 2;
    scene.story_set = story_set;
    scene.story_matters = story_matters;
    scene.story_name = story_name;
    scene.rooms = {VILLAGE_SQUARE, VILLAGE_TAVERN, VILLAGE_HOUSE, VILLAGE_EAST, VILLAGE_MASTER_HOUSE};
    scene.seeds = seeds;
    scene.room_enter = room_enter;
    scene.bounds = bounds;
    scene.settle = settle;
    scene.touched = touched;
    scene.arrive = arrive;
    scene.exits = exits;
    scene.exit_name = exit_name;
    scene.in_solid_box = in_solid_box;
    return scene;
}
