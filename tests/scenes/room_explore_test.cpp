// Every room of every field scene explored by keys from every way in: no spot
// the hero cannot leave, no exit he cannot reach, no arrival inside a box, no
// wall he walks through off the screen, and every room explored to its end.
#include "scenes/explore/explore_scenes.h"

#include "frame/shared_pictures.h"
#include "hero/hero_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

ExploreReport explore(const ExploreScene& scene)
{
    hero_state.field_sprite = &hero_sprite;
    const ExploreReport report = explore_scene(scene);
    for (const ExploreRoomSummary& room : report.rooms)
        std::printf("%s story %d room %d/%d: %d states, %d arrivals, %d of %d exits taken\n", scene.name, room.story,
                    room.room.room, room.room.variant, room.states, room.arrivals, room.exits_taken,
                    room.exits_offered);
    return report;
}

struct SceneCase {
    const char* name;
    ExploreScene (*scene)();
};

const SceneCase scene_cases[] = {
    {"NorthForest", north_forest_explore_scene},
    {"SecondDungeon", second_dungeon_explore_scene},
    {"SouthForest", south_forest_explore_scene},
    {"City", city_explore_scene},
    {"Village", village_explore_scene},
    {"FirstDungeon", first_dungeon_explore_scene},
    {"Mountain", mountain_explore_scene},
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c)
{
    return out << c.name;
}

class RoomExplore : public ::testing::TestWithParam<SceneCase> {};

} // namespace

TEST_P(RoomExplore, NoPlaceHoldsTheHeroAndEveryExitIsReached)
{
    const ExploreReport report = explore(GetParam().scene());
    EXPECT_EQ(explore_findings_text(report), "");
}

INSTANTIATE_TEST_SUITE_P(EveryFieldScene, RoomExplore, ::testing::ValuesIn(scene_cases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });
