// The field scenes as the room explorer sees them, one factory per scene.
#pragma once

#include "scenes/explore/room_explore.h"

ExploreScene north_forest_explore_scene();
ExploreScene second_dungeon_explore_scene();
ExploreScene south_forest_explore_scene();
ExploreScene city_explore_scene();
ExploreScene village_explore_scene();
ExploreScene first_dungeon_explore_scene();
ExploreScene mountain_explore_scene();
