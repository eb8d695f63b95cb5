#include "story_route.h"

void road_to_the_ship_route(Route* route)
{
    add(route, {play_scene(SCENE_STORY_MASTER), play_scene(SCENE_TITLE)});
}
