// The port city for the room explorer: every room through its row (its exits,
// doors among them, in its order, then its walls), as the room's part of the
// frame makes them. Run mode never starts in the city.
#include "scenes/explore/explore_scenes.h"

#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"
#include "scenes/towns/city_rooms.h"

namespace {

constexpr int32_t city_rooms[] = {
    CITY_ROOM_GATE,  CITY_ROOM_NORTH_EAST, CITY_ROOM_BAR,         CITY_ROOM_INN,
    CITY_ROOM_NORTH_WEST, CITY_ROOM_ITEM_SHOP, CITY_ROOM_SQUARE, CITY_ROOM_WEAPON_SHOP,
    CITY_ROOM_ARMOUR_SHOP, CITY_ROOM_SOUTH, CITY_ROOM_SOUTH_WEST, CITY_ROOM_DOCK,
};

// Story states: before and after the second scroll is taken (the dock's quay
// wall goes).
void story_set(int story)
{
    hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = story == 1 ? 1 : 0;
}

std::string story_name(int story)
{
    return story == 0 ? "before the second scroll" : "second scroll taken";
}

int applied = 0;

void room_enter(ExploreRoom room)
{
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    current_room = room.room;
    applied = city_room_walls_write(room.room);
}

int walls_and_exits(ExploreRoom room, Sprite* hero)
{
    const int exit = city_room_exit_find(room.room, hero->x, hero->y);
    if (exit < 0)
        collision_rects_apply(&hero_state, collision_rects, applied);
    return exit;
}

ExploreStep bounds(ExploreRoom room, ExploreHero* hero, ExploreKeys keys)
{
    return explore_bounds_run(room, hero, keys, walls_and_exits);
}

bool touched(ExploreRoom room, float x, float y)
{
    return explore_rects_touch(applied, x, y) || city_room_exit_find(room.room, x, y) >= 0;
}

ExploreArrival arrive(ExploreRoom room, int exit, const ExploreHero& hero)
{
    ExploreArrival arrival;
    explore_hero_put(hero);
    const int32_t target = city_room_exit_place(room.room, exit, hero_state.field_sprite);
    if (target == 0) {
        arrival.leaves_scene = true;
        return arrival;
    }
    arrival.room = ExploreRoom{target, 0};
    explore_hero_take(&arrival.hero);
    return arrival;
}

std::vector<int> exits(ExploreRoom room)
{
    std::vector<int> list;
    for (int i = 0; i < city_room_exit_count(room.room); ++i)
        list.push_back(i);
    return list;
}

std::string exit_name(ExploreRoom room, int exit)
{
    ExploreHero far;
    explore_hero_put(far);
    const int32_t target = city_room_exit_place(room.room, exit, hero_state.field_sprite);
    return "exit " + std::to_string(exit + 1) + (target ? " -> " + std::to_string(target) : " out of the city");
}

bool in_solid_box(ExploreRoom, float x, float y)
{
    return explore_in_type_1_box(x, y);
}

std::vector<ExploreSeed> seeds(int)
{
    std::vector<ExploreSeed> list;
    // Down out of the south forest's last room onto the main street.
    explore_seeds_add(&list, "from the south forest", ExploreRoom{CITY_ROOM_GATE, 0}, 481.5f, 125.0f,
                      {{0, +1, false}, {-1, +1, false}, {+1, +1, false}}, true);
    // Waking at the inn.
    explore_seeds_add(&list, "inn wake", ExploreRoom{CITY_ROOM_INN, 0}, 161.0f, 106.0f, {{0, 0, false}}, true);
    return list;
}

bool story_matters(int room)
{
    return room == CITY_ROOM_DOCK;
}

} // namespace

ExploreScene city_explore_scene()
{
    ExploreScene scene{};
    scene.name = "city";
    scene.walk_only = true;
    scene.story_count = 2;
    scene.story_set = story_set;
    scene.story_matters = story_matters;
    scene.story_name = story_name;
    scene.rooms.assign(std::begin(city_rooms), std::end(city_rooms));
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
