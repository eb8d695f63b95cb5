// The south forest for the room explorer: every room through its row (its
// exits first, in their order, then its walls), as each room's first pass
// makes them.
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/south_forest/forest_monsters.h"
#include "scenes/south_forest/forest_room_data.h"
#include "scenes/south_forest/forest_rooms.h"

namespace {

// The forest is the same in every story, so the one story (story_count 1) needs nothing set.
void story_set(int) {}

std::string story_name(int)
{
    return "any";
}

// Expects a room that forest_room_find finds; the scene's room list holds only those.
void room_enter(ExploreRoom room)
{
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    current_room = room.room;
    const ForestRoom* row = forest_room_find(room.room);
    for (int i = 0; i < row->walls.count; ++i)
        collision_rects[i] = row->walls.rows[i];
}

// Exits are tested before walls, so a hero standing on an exit's threshold leaves without being
// pushed. The exit's id is its index in the room's exits rows: a match on the third row returns 2.
int walls_and_exits(ExploreRoom room, Sprite* hero)
{
    const ForestRoom* row = forest_room_find(room.room);
    if (const RoomExit* exit = south_forest_exit_find(row, hero->x, hero->y))
        return int(exit - row->exits.rows);
    // Only walls_applied rects are pushed, which may be fewer than the walls.count that room_enter
    // copied.
    collision_rects_apply(&hero_state, collision_rects, row->walls_applied);
    return -1;
}

ExploreStep bounds(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    return explore_bounds_run(room, hero, keys, walls_and_exits);
}

bool touched(ExploreRoom room, float x, float y)
{
    const ForestRoom* row = forest_room_find(room.room);
    // Uses the same walls_applied count and exit test as walls_and_exits, so the quiet cells agree
    // with the real pass.
    return explore_rects_touch(row->walls_applied, x, y) || south_forest_exit_find(row, x, y);
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    const RoomExit& row = forest_room_find(room.room)->exits.rows[exit];
    if (row.scene != SCENE_SOUTH_FOREST) {
        arrival.leaves_scene = true;
        return arrival;
    }
    arrival.hero = hero;
    // Only the crossed axis is placed: an east or west exit sets x to place and keeps y and the
    // remembered steps; north or south sets y.
    const bool across_x = row.edge == EDGE_EAST || row.edge == EDGE_WEST;
    (across_x ? arrival.hero.x : arrival.hero.y) = row.place;
    arrival.room = ExploreRoom{row.room, 0};
    return arrival;
}

// Numbered 0 to count-1, matching the indices walls_and_exits returns.
std::vector<int> exits(ExploreRoom room)
{
    std::vector<int> list;
    for (int i = 0; i < forest_room_find(room.room)->exits.count; ++i)
        list.push_back(i);
    return list;
}

std::string exit_name(ExploreRoom room, int exit)
{
    // Indexed by row.edge, read as east, west, south, north for 0 to 3; a limit of 640 east into
    // room 7 reads "east x >= 640 -> 7".
    static const char* const edges[] = {"east x >=", "west x <=", "south y >=", "north y <="};
    const RoomExit& row = forest_room_find(room.room)->exits.rows[exit];
    char text[80];
    if (row.scene != SCENE_SOUTH_FOREST)
        std::snprintf(text, sizeof text, "%s %g -> scene %d", edges[row.edge], double(row.limit), int(row.scene));
    else
        std::snprintf(text, sizeof text, "%s %g -> %d", edges[row.edge], double(row.limit), int(row.room));
    return text;
}

bool in_solid_box(ExploreRoom, float x, float y)
{
    return explore_in_type_1_box(x, y);
}

std::vector<ExploreSeed> seeds(int)
{
    std::vector<ExploreSeed> list;
    // Down from the village's east part; up from the city's north street.
    explore_seeds_add(&list, "from the village", ExploreRoom{1, 0}, 291.5f, -32.0f,
                      {{0, +1, false}, {-1, +1, false}, {+1, +1, false}}, true);
    // With walk_only set, each straight key gives four walking steps on the free axis and each
    // diagonal one, so this seed makes 6 arrivals; the battle escapes below, with both axes free,
    // make 8 by 4 = 32 each.
    explore_seeds_add(&list, "from the city", ExploreRoom{25, 0}, 272.0f, 420.0f,
                      {{0, -1, false}, {-1, -1, false}, {+1, -1, false}}, true);
    // Battle escapes: beyond an edge, which takes him on.
    for (int room = 1; room <= 25; ++room)
        if (const MonsterRoom* monsters = forest_monster_room(room))
            explore_seeds_add(&list, "battle escape", ExploreRoom{room, 0}, monsters->escape.x, monsters->escape.y,
                              {{0, 0, false}}, false);
    return list;
}

} // namespace

ExploreScene south_forest_explore_scene()
{
    ExploreScene scene{};
    scene.name = "south forest";
    scene.story_count = 1;
    scene.story_set = story_set;
    scene.story_name = story_name;
    // Room numbers with no row are left out, so they are never reported unreached.
    for (int room = 1; room <= 25; ++room)
        if (forest_room_find(room))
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
