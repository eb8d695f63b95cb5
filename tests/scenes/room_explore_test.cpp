// Every room of every field scene explored by keys from every way in: no spot
// the hero cannot leave, no exit he cannot reach, no arrival inside a box.
#include "scenes/explore/explore_scenes.h"

#include "frame/shared_pictures.h"
#include "hero/hero_state.h"

#include <gtest/gtest.h>

#include <cstdio>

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

} // namespace

TEST(RoomExplore, NorthForest)
{
    const ExploreReport report = explore(north_forest_explore_scene());
    EXPECT_TRUE(report.findings.empty()) << explore_findings_text(report);
}

TEST(RoomExplore, SecondDungeon)
{
    const ExploreReport report = explore(second_dungeon_explore_scene());
    EXPECT_TRUE(report.findings.empty()) << explore_findings_text(report);
}

TEST(RoomExplore, SouthForest)
{
    const ExploreReport report = explore(south_forest_explore_scene());
    EXPECT_TRUE(report.findings.empty()) << explore_findings_text(report);
}

TEST(RoomExplore, City)
{
    const ExploreReport report = explore(city_explore_scene());
    EXPECT_TRUE(report.findings.empty()) << explore_findings_text(report);
}
