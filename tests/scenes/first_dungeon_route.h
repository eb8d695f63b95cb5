// The first dungeon's route for the test player (story_play.h).
#pragma once

#include <vector>

#include "story_play.h"

using Route = std::vector<PlayStep>;

// Adds `steps` to the end of `route`.
inline void add(Route* route, std::initializer_list<PlayStep> steps)
{
    route->insert(route->end(), steps);
}
inline void add(Route* route, const std::vector<PlayStep>& steps)
{
    route->insert(route->end(), steps.begin(), steps.end());
}

// From the title's Normal new game through the first dungeon to its portal,
// the first scroll read: the villain's story follows.
Route first_dungeon_route();

// The milestones of that route, as tests of the game's state.
bool first_dungeon_quest_1_won();
bool first_dungeon_quest_2_won();
bool first_dungeon_quest_3_won();
bool first_dungeon_west_door_open();
bool first_dungeon_heads_beaten();
bool in_villains_story();
