/*
 * Builds the whole story's test route by chaining each part in story order.
 */
#include "story_route.h"

Route story_route()
{
    Route route = first_dungeon_route();
    // Each part appends to the same route, so the call order is the play order.
    north_forest_route(&route);
    second_dungeon_route(&route);
    road_to_the_ship_route(&route);
    return route;
}
