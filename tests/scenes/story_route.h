// The whole story's route for the test player (story_play.h), scene by
// scene, each part starting where the one before it leaves the hero.
#pragma once

#include "first_dungeon_route.h"

// The villain's story to the second dungeon's gate: the north forest with its
// symbols, the glade, the river, the stones and the gate.
void north_forest_route(Route* route);

// The second dungeon, from its entry to the way out with the second scroll:
// the plates and doors, the cyclops and the Omniclops.
void second_dungeon_route(Route* route);

// Out of the second dungeon, back through the north forest and the village
// (buying what the road needs), the south forest, the city (the Captain,
// 1500 Gold), the ship and the master's story, back to the title.
void road_to_the_ship_route(Route* route);

// Both visits to the village sell the raw materials of the battles so far to
// the weapon seller: from the square's west part into the tavern, right of
// the tables up to the counter's west end, where the hero stays talking to him.
std::vector<PlayStep> village_raw_materials_sold();
