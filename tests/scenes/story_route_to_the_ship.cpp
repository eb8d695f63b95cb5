// The road to the ship: out of the second dungeon with the second scroll,
// back through the north forest to the village (its shops: Antidotes and
// Potions, the raw materials sold for Gold, a drink at the tavern), down the south forest to the port city, where the
// Captain takes 1500 Gold for the ship; the ship sails, the master's story
// follows and the title comes back.
#include "story_route.h"

#include "hero/hero_state.h"
#include "scenes/towns/city_services.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_scene.h"

namespace {

bool in_village() { return current_scene == SCENE_VILLAGE; }
bool in_south_forest() { return current_scene == SCENE_SOUTH_FOREST; }
bool in_city() { return current_scene == SCENE_CITY; }
bool talking() { return hero_state.dialogue_open == 1; }
bool not_talking() { return hero_state.dialogue_open == 0 && hero_state.input_blocked == 0; }
bool item_list_open() { return item_seller_zone.page == 2; }
bool item_choice_open() { return item_seller_zone.page == 0; }
bool raw_materials_sold() { return hero_state.raw_materials_value == 0; }
bool hp_full() { return hero_state.hp >= hero_state.hp_max; }
bool ship_paid() { return buy_menu_paid == 1; }


// From the cave gate's room down to the bridge, west along the river rooms,
// then south through the crossings to the village.
void north_forest_to_village(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_scene(SCENE_NORTH_FOREST, 15),
        play_cross(15, 290.0f, 480.0f, 13),
        play_go(13, 296.0f, 200.0f), play_cross(13, -60.0f, 200.0f, 12),
        play_cross(12, -60.0f, 200.0f, 11),
        play_cross(11, -60.0f, 200.0f, 10),
        play_go(10, 290.0f, 200.0f), play_cross(10, 290.0f, 480.0f, 9),
        play_cross(9, 290.0f, 480.0f, 2),
        play_cross(2, 290.0f, 480.0f, 1),
        play_toward(1, 290.0f, 480.0f, in_village),
    }));
}

// The item seller first, so that an Antidote ends the forest's poison at once:
// two Antidotes, then Potions while the pouch has room (it may still hold
// what the second dungeon left). Then the tavern: the raw materials of all the
// battles so far sold to the weapon seller (they make the Captain's 1500
// Gold; the hero keeps the blades and armour a Normal game gives him), Fresh
// Milk for the hit points; out by the east part's south edge.
void village_shops(Route* route)
{
    add(route, play_in(SCENE_VILLAGE, {
        play_scene(SCENE_VILLAGE, 6),
        play_go(6, 411.5f, 230.0f), play_go(6, 290.0f, 230.0f), play_walk(6, 290.0f, 195.0f),
        play_key("A"), play_wait(talking), play_key("1"), play_wait(item_list_open),
        play_key("3"), play_key("3"), play_key("1"), play_key("1"), play_key("1"), play_key("5"),
        play_wait(item_choice_open), play_key("A"), play_wait(not_talking),
        play_go(6, 290.0f, 230.0f), play_cross(6, -60.0f, 230.0f, 1),
    }));
    add(route, village_raw_materials_sold());
    add(route, play_in(SCENE_VILLAGE, {
        play_key("A"), play_wait(not_talking),
        // The tavern keeper, from his right.
        play_go(4, 320.0f, 340.0f), play_go(4, 80.0f, 340.0f), play_walk(4, 80.0f, 160.0f),
        play_key("A"), play_wait(talking), play_key("3"), play_wait(hp_full), play_key("A"),
        play_wait(not_talking),
        play_go(4, 80.0f, 340.0f), play_go(4, 60.0f, 340.0f), play_cross(4, 60.0f, 480.0f, 1),
        play_go(1, 37.0f, 230.0f), play_cross(1, 660.0f, 230.0f, 6),
        play_go(6, 411.5f, 300.0f), play_toward(6, 411.5f, 480.0f, in_south_forest),
    }));
}

// East past the spring, south to the crossings, west above their south-west
// walls, then down the path to the city gate.
void south_forest_to_city(Route* route)
{
    add(route, play_in(SCENE_SOUTH_FOREST, {
        play_scene(SCENE_SOUTH_FOREST, 1),
        play_cross(1, 291.5f, 480.0f, 2),
        play_go(2, 291.5f, 220.0f), play_cross(2, 660.0f, 220.0f, 3),
        play_cross(3, 660.0f, 220.0f, 4),
        play_cross(4, 660.0f, 220.0f, 5),
        play_go(5, 300.0f, 220.0f), play_cross(5, 300.0f, 480.0f, 7),
        play_go(7, 300.0f, 100.0f), play_cross(7, -60.0f, 100.0f, 9),
        play_cross(9, -60.0f, 100.0f, 10),
        play_cross(10, -60.0f, 100.0f, 21),
        play_go(21, 298.0f, 120.0f), play_cross(21, 298.0f, 480.0f, 22),
        play_cross(22, 298.0f, 480.0f, 23),
        play_go(23, 298.0f, 120.0f), play_cross(23, -60.0f, 120.0f, 24),
        play_go(24, 298.0f, 120.0f), play_cross(24, 298.0f, 480.0f, 25),
        play_go(25, 272.0f, 300.0f), play_toward(25, 272.0f, 480.0f, in_city),
    }));
}

// Down the main street, east along the south streets to the dock, up the gap
// between the sheds to the quay, and the ship hired from the Captain.
void city_to_the_ship(Route* route)
{
    add(route, play_in(SCENE_CITY, {
        play_scene(SCENE_CITY, 1),
        play_cross(1, 481.5f, 480.0f, 12),
        play_go(12, 481.0f, 100.0f), play_cross(12, 660.0f, 100.0f, 11),
        play_go(11, 400.0f, 150.0f), play_cross(11, 660.0f, 160.0f, 13),
        play_go(13, 508.0f, 160.0f), play_walk(13, 508.0f, 60.0f),
        play_key("A"), play_wait(talking), play_key("1"), play_wait(ship_paid), play_key("A"),
    }));
}

} // namespace

std::vector<PlayStep> village_raw_materials_sold()
{
    return play_in(SCENE_VILLAGE, {
        play_go(VILLAGE_SQUARE, 37.0f, 230.0f), play_cross(VILLAGE_SQUARE, 37.0f, 100.0f, VILLAGE_TAVERN),
        play_go(VILLAGE_TAVERN, 320.0f, 340.0f), play_go(VILLAGE_TAVERN, 320.0f, 110.0f),
        play_walk(VILLAGE_TAVERN, 338.0f, 110.0f),
        play_key("A"), play_wait(talking), play_key("6"), play_wait(raw_materials_sold),
    });
}

void road_to_the_ship_route(Route* route)
{
    north_forest_to_village(route);
    village_shops(route);
    south_forest_to_city(route);
    city_to_the_ship(route);
    // The ship sails into the master's story, which ends at the title.
    add(route, {play_scene(SCENE_STORY_MASTER), play_scene(SCENE_TITLE)});
}
