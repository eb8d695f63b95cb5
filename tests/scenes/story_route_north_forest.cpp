#include "story_route.h"

void north_forest_route(Route* route)
{
    add(route, {play_scene(SCENE_NORTH_FOREST, 7)});
}
