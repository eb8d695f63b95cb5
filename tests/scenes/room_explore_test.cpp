// Every room of every field scene explored by keys from every way in: no spot
// the hero cannot leave, no exit he cannot reach, no arrival inside a box.
#include "scenes/explore/explore_scenes.h"

#include "frame/shared_pictures.h"
#include "hero/hero_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Findings that fail the test; the others (a room explored only up to the
// explorer's limit, a spot off the screen that the hero can walk back from)
// are printed.
bool fails(const ExploreFinding& finding)
{
    return finding.kind != FINDING_CUT_SHORT && finding.kind != FINDING_OFF_SCREEN;
}

std::string failures(const ExploreReport& report)
{
    ExploreReport failing;
    for (const ExploreFinding& finding : report.findings)
        if (fails(finding))
            failing.findings.push_back(finding);
    return explore_findings_text(failing);
}

ExploreReport explore(const ExploreScene& scene)
{
    hero_state.field_sprite = &hero_sprite;
    const ExploreReport report = explore_scene(scene);
    for (const ExploreRoomSummary& room : report.rooms)
        std::printf("%s story %d room %d/%d: %d states, %d arrivals, %d of %d exits taken\n", scene.name, room.story,
                    room.room.room, room.room.variant, room.states, room.arrivals, room.exits_taken,
                    room.exits_offered);
    for (const ExploreFinding& finding : report.findings)
        if (!fails(finding))
            std::printf("note: %s\n", explore_findings_text(ExploreReport{{finding}, {}}).c_str());
    return report;
}

} // namespace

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

class RoomExplore : public ::testing::TestWithParam<SceneCase> {};

TEST_P(RoomExplore, NoPlaceHoldsTheHeroAndEveryExitIsReached)
{
    const ExploreReport report = explore(GetParam().scene());
    EXPECT_EQ(failures(report), "");
}

INSTANTIATE_TEST_SUITE_P(EveryFieldScene, RoomExplore, ::testing::ValuesIn(scene_cases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });
