// Running the first dungeon for a test: a Normal new game from the title,
// then a route of the test player's steps once the dungeon has loaded, with
// the test's own changes to the game (a hero put into another room, puzzle
// bytes set) as steps of the route.
#pragma once

#include <string>
#include <vector>

#include "story_play.h"
#include "runner/runner.h"

struct DungeonRoomsRun {
    RunnerResult result;
    std::string text;       // the runner's text log: every line drawn
    std::string sounds;     // the runner's sound log: every load, play and stop
};

// Plays `route` and ends with Escape once it is done; `frames` bounds the run.
DungeonRoomsRun dungeon_rooms_run(const std::vector<PlayStep>& route, int frames,
                                  const PlayTactics& tactics = PlayTactics{});

// Puts the hero into `room` as if he had just left room `from` standing at
// (x, y): the room he stands in lets go of what it made, and the next frame
// sets `room` up.
void dungeon_rooms_enter(int room, int from, float x, float y);

// How many lines of a runner log hold `needle` (and `also`, when given) ...
int dungeon_rooms_count(const std::string& log, const std::string& needle, const std::string& also = "");
// ... of those whose pass (the line's first field) lies from `first` to `last`.
int dungeon_rooms_count_between(const std::string& log, int first, int last, const std::string& needle,
                                const std::string& also = "");
