#include "story_route.h"

void second_dungeon_route(Route* route)
{
    add(route, {play_scene(SCENE_SECOND_DUNGEON)});
}
