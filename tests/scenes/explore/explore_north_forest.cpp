// The north forest for the room explorer: the ordinary rooms through their
// catalogue rows (walls, the bank, exits in each row's step order), room 7 and
// room 15 through their own walls and exits, room 13's top edge by the story.
// Room 6, the scrolling glade, is entered and left through its own code.
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/north_forest/cave_gate.h"
#include "scenes/north_forest/forest_catalogue.h"
#include "scenes/north_forest/forest_monsters.h"
#include "scenes/north_forest/forest_river.h"
#include "scenes/north_forest/forest_rooms.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/forest_story.h"

#include <cstring>

namespace {

// Exits of the rooms with code of their own, after the catalogue's.
enum SpecialExit {
    ROOM7_EAST = 1000,
    ROOM7_SOUTH,
    CAVE_SOUTH,
    CAVE_GATE,
};

constexpr int glade = 6, story_room = 7, cave_gate = 15;

// Story states: 0 the forest as first entered; 1 the four symbols active (room
// 13's bridge) and the gate open.
void story_set(int story)
{
    std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);
    if (story == 1)
        std::memset(hero_state.puzzle_flags, 1, sizeof hero_state.puzzle_flags);
}

std::string story_name(int story)
{
    return story == 0 ? "first visit" : "bridge and gate open";
}

void room_enter(ExploreRoom room)
{
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    current_room = room.room;
    if (room.room == story_room) {
        previous_room = story_room;   // no placement
        room7_place();
        return;
    }
    if (room.room == cave_gate) {
        cave_gate_walls_write();
        return;
    }
    const ForestRoom* row = forest_room_row(room.room);
    if (!row)
        return;
    if (room.room == 4) {
        for (int i = 0; i < 4; ++i)
            collision_rects[i] = room4_walls[room.variant % EXPLORE_STORY_STEP][i];
        return;
    }
    for (int i = 0; i < row->wall_count && row->walls; ++i)
        collision_rects[i] = row->walls[i];
    if (room.room == 13)
        river_crossing_walls(hero_state.puzzle_flags[PUZZLE_BLUE_SYMBOL] == 1);
}

int exit_id(const ExitRow* exit)
{
    return exit ? int(exit - forest_exits) : -1;
}

// The room's steps after the move (or on the arrival pass without one).
ExploreStep bounds(ExploreRoom room, ExploreHero* hero)
{
    ExploreStep step;
    explore_hero_put(*hero);
    const Sprite* h = hero_state.field_sprite;
    const float x0 = h->x, y0 = h->y;
    if (room.room == story_room) {
        const int target = room7_bounds();
        step.walls_moved = h->x != x0 || h->y != y0;
        if (target)
            step.exit = target == 6 ? ROOM7_EAST : ROOM7_SOUTH;
    } else if (room.room == cave_gate) {
        const int target = cave_gate_exit_test();
        if (target)
            step.exit = target == 13 ? CAVE_SOUTH : CAVE_GATE;
        else
            cave_gate_walls_apply();
        step.walls_moved = h->x != x0 || h->y != y0;
    } else {
        const ForestRoom* row = forest_room_row(room.room);
        for (const char* c = row->steps; *c; ++c) {
            const float bx = h->x, by = h->y;
            const ExitRow* exit = forest_room_bounds_step(*row, *c);
            if (h->x != bx || h->y != by)
                step.walls_moved = true;
            if (exit) {
                step.exit = exit_id(exit);
                break;
            }
        }
    }
    explore_hero_take(hero);
    return step;
}

ExploreStep bounds_held(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    explore_keys_hold(keys);
    return bounds(room, hero);
}

// The ordinary room's set-up placement, and room 4's walls by it.
ExploreRoom ordinary_arrival(int from, int to)
{
    previous_room = from;
    current_room = to;
    ExploreRoom room{to, 0};
    if (to <= 5)
        forest_entry_place();
    if (to == 4) {
        for (int set = 0; set < 3; ++set)
            if (std::memcmp(&collision_rects[0], &room4_walls[set][0], sizeof room4_walls[set]) == 0)
                room.variant = set;
    }
    return room;
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    explore_hero_put(hero);
    Sprite* h = hero_state.field_sprite;
    int target = 0;
    switch (exit) {
    case ROOM7_EAST: target = glade; break;
    case ROOM7_SOUTH: target = 5; break;
    case CAVE_SOUTH:
        cave_gate_exit_place(13);
        target = 13;
        break;
    case CAVE_GATE:
        arrival.leaves_scene = true;
        return arrival;
    default: {
        const ExitRow& row = forest_exits[exit];
        if (row.rule == EXIT_TO_VILLAGE) {
            arrival.leaves_scene = true;
            return arrival;
        }
        forest_exit_place(row, h);
        target = row.target;
        break;
    }
    }
    if (target == glade) {
        // The glade scrolls: its own code, not explored here; entering it is
        // as far as this room's exit goes.
        arrival.leaves_scene = true;
        return arrival;
    }
    if (target == story_room) {
        previous_room = room.room;
        room7_place();
        arrival.room = ExploreRoom{story_room, 0};
    } else if (target == cave_gate) {
        arrival.room = ExploreRoom{cave_gate, 0};
    } else {
        arrival.room = ordinary_arrival(room.room, target);
    }
    explore_hero_take(&arrival.hero);
    arrival.hero.scroll_x = arrival.hero.scroll_y = 0;
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    if (room.room == story_room)
        return {ROOM7_EAST, ROOM7_SOUTH};
    if (room.room == cave_gate) {
        if (hero_state.puzzle_flags[PUZZLE_GATE_OPEN] == 1)
            return {CAVE_SOUTH, CAVE_GATE};
        return {CAVE_SOUTH};
    }
    std::vector<int> list;
    for (int i = 0; i < forest_exit_count; ++i) {
        if (forest_exits[i].room != room.room)
            continue;
        // Room 13's way north is over the bridge only.
        if (room.room == 13 && forest_exits[i].target == cave_gate &&
            hero_state.puzzle_flags[PUZZLE_BLUE_SYMBOL] != 1)
            continue;
        list.push_back(i);
    }
    return list;
}

std::string exit_name(ExploreRoom, int exit)
{
    switch (exit) {
    case ROOM7_EAST: return "east x >= 607 -> 6";
    case ROOM7_SOUTH: return "south y >= 460 -> 5";
    case CAVE_SOUTH: return "south y >= 450 -> 13";
    case CAVE_GATE: return "gate -> second dungeon";
    default: break;
    }
    static const char* const sides[] = {"west x <=", "east x >=", "north y <=", "south y >="};
    const ExitRow& row = forest_exits[exit];
    char text[80];
    if (row.rule == EXIT_TO_VILLAGE)
        std::snprintf(text, sizeof text, "%s %g -> village", sides[row.side], double(row.threshold));
    else
        std::snprintf(text, sizeof text, "%s %g -> %d", sides[row.side], double(row.threshold), row.target);
    return text;
}

bool touched(ExploreRoom room, float x, float y)
{
    if (room.room == story_room || room.room == cave_gate) {
        ExploreHero h;
        h.x = x;
        h.y = y;
        explore_hero_put(h);
        const int exit = room.room == story_room ? room7_exit_test() : cave_gate_exit_test();
        return explore_rects_touch(COLLISION_RECT_COUNT, x, y) || exit != 0;
    }
    const ForestRoom* row = forest_room_row(room.room);
    if (explore_rects_touch(row->wall_count, x, y) || forest_exit_find(room.room, x, y))
        return true;
    if (std::strchr(row->steps, 'B')) {
        ExploreHero h;
        h.x = x;
        h.y = y;
        explore_hero_put(h);
        forest_room_bounds_step(*row, 'B');
        return hero_state.field_sprite->x != x;
    }
    return false;
}

bool in_solid_box(ExploreRoom room, float x, float y)
{
    (void)room;
    return explore_in_type_1_box(x, y);
}

std::vector<ExploreSeed> seeds(int story)
{
    std::vector<ExploreSeed> list;
    // From the village's east part, up through the gap between its house
    // (x 383) and its eastern wall (x 503): room 1 at y 440, x kept.
    for (float x = 383.5f; x <= 502.5f; x += 0.5f)
        explore_seeds_add(&list, "village north edge", ExploreRoom{1, 0}, x, 440, {{0, -1, false}, {-1, -1, false},
                          {+1, -1, false}}, /*walk only*/ true);
    // Out of the villain's story into room 7.
    previous_room = 0;
    current_room = story_room;
    room7_place();
    explore_seeds_add(&list, "story: into room 7", ExploreRoom{story_room, 0}, hero_state.field_sprite->x,
                      hero_state.field_sprite->y, {{0, 0, false}}, false);
    if (story == 1) {
        // Back out of the second dungeon: the hall's way out and the spring's.
        explore_seeds_add(&list, "second dungeon hall", ExploreRoom{cave_gate, 0}, 290, 100, {{0, 0, false}},
                          false);
        for (float x = 230; x <= 320; x += 0.5f)
            explore_seeds_add(&list, "second dungeon spring", ExploreRoom{cave_gate, 0}, x, 320, {{0, -1, false}},
                              false);
    }
    // Battle escapes: beyond an edge of the room, which takes him on.
    for (int room = 1; room <= 36; ++room) {
        float x, y;
        if (!forest_room_row(room) || !forest_escape_spot(room, &x, &y))
            continue;
        for (int variant = 0; variant < (room == 4 ? 3 : 1); ++variant)
            explore_seeds_add(&list, "battle escape", ExploreRoom{room, variant}, x, y, {{0, 0, false}}, false);
    }
    return list;
}

// Room 13's top edge and room 15's gate.
bool story_matters(int room)
{
    return room == 13 || room == cave_gate;
}

} // namespace

ExploreScene north_forest_explore_scene()
{
    ExploreScene scene{};
    scene.name = "north forest";
    scene.story_count = 2;
    scene.story_set = story_set;
    scene.story_matters = story_matters;
    scene.story_name = story_name;
    for (int room = 1; room <= 36; ++room)
        if (room != glade)
            scene.rooms.push_back(room);
    scene.seeds = seeds;
    scene.room_enter = room_enter;
    scene.bounds = bounds_held;
    scene.arrive = arrive;
    scene.exits = exits;
    scene.exit_name = exit_name;
    scene.touched = touched;
    scene.in_solid_box = in_solid_box;
    return scene;
}
