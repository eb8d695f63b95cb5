// The mountain's ways in and out: the first dungeon's portal brings the hero
// onto the ledge of room 34, room 1's east edge leads to the village, and a
// game over returns to the title; each way out leaves nothing of the scene
// behind.
#include "mountain_fixture.h"

#include <algorithm>

namespace {

std::string slot_count_text(const Handover& seen)
{
    return std::to_string(seen.sound_slots_in_use);
}

} // namespace

TEST(MountainLinks, TheFirstDungeonsPortalLeavesTheHeroOnTheLedge)
{
    mountain_start.room = 34;
    mountain_start.previous_room = 0;
    mountain_start.x = 5;   // where he stood in the dungeon
    mountain_start.y = 223;
    const SceneRun run = mountain_run("", 3);

    const MountainPass* first = mountain_after(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->room, 34);
    EXPECT_EQ(first->room_ready, 1);
    EXPECT_EQ(first->previous_room, 34);
    EXPECT_FLOAT_EQ(first->x, 268.0f);
    EXPECT_FLOAT_EQ(first->y, 132.0f);
    EXPECT_EQ(mountain_sound_passes(run, "play", "portal.wav"), std::vector<int>{0});
}

TEST(MountainLinks, RoomOnesEastEdgeLeadsIntoTheVillage)
{
    install_handover_probe(SCENE_VILLAGE);
    mountain_start.room = 1;
    mountain_start.x = 590;   // where the village puts him
    mountain_start.y = 268;
    mountain_start.story_stage = 0;
    const SceneRun run = mountain_run("0 40 RIGHT\n", 60);

    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.scene, SCENE_VILLAGE);
    EXPECT_EQ(handover.room, 1);
    EXPECT_FLOAT_EQ(handover.hero_x, 5.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 223.0f);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(slot_count_text(handover), "0") << "every sound slot is emptied";
    EXPECT_EQ(state_value(handover.state, "hero.story_stage"), "1") << "stage 0 ends at the village";
    // He went on the frame that found him past the edge, after its present.
    const MountainPass* last = mountain_after(handover.pass - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->scene, SCENE_VILLAGE);
}

TEST(MountainLinks, JustShortOfTheEdgeHeStaysInTheMountain)
{
    install_handover_probe(SCENE_VILLAGE);
    mountain_start.room = 1;
    mountain_start.x = 599.9f;
    mountain_start.y = 268;
    const SceneRun run = mountain_run("", 20);
    EXPECT_EQ(handover_calls, 0);
    EXPECT_EQ(state_value(run.result.state, "current_scene"), "4");
}

namespace {

void kill_at_pass_5(int pass)
{
    if (pass == 5)
        hero_state.hp = 0;
}

} // namespace

// A held from the death on: the first eighteen frames of the sequence ignore
// it, the nineteenth ends it and the title loads on the next pass.
TEST(MountainLinks, GameOverTakesAOnlyFromItsNineteenthFrame)
{
    install_handover_probe(SCENE_TITLE);
    mountain_start.room = 2;
    mountain_start.previous_room = 1;
    mountain_start.before_pass = kill_at_pass_5;
    const SceneRun run = mountain_run("5 400 A\n", 400);

    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.pass, 5 + 19);
    EXPECT_EQ(handover.scene, SCENE_TITLE);
    EXPECT_EQ(handover.room, 2) << "the room is left as it was";
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(slot_count_text(handover), "0");
    EXPECT_EQ(state_value(handover.state, "battle.battle_active"), "0");
    // The sword sound plays once, slowed, as the sequence starts.
    EXPECT_EQ(mountain_sound_passes(run, "play", "sword.wav"), std::vector<int>{5});
}

TEST(MountainLinks, WithoutAGameOverLastsThreeHundredFrames)
{
    install_handover_probe(SCENE_TITLE);
    mountain_start.room = 2;
    mountain_start.previous_room = 1;
    mountain_start.before_pass = kill_at_pass_5;
    mountain_run("", 400);
    EXPECT_EQ(handover.pass, 5 + 300);
}

namespace {

int blocks_before_load = -1;
int blocks_after_title = -1;

void kill_then_watch_blocks(int pass)
{
    if (pass == 0)
        blocks_before_load = sprite_live_blocks();
    if (pass == 5)
        hero_state.hp = 0;
    if (current_scene == SCENE_TITLE && blocks_after_title < 0)
        blocks_after_title = sprite_live_blocks();
}

} // namespace

TEST(MountainLinks, AGameOverInAMonsterRoomFreesEveryPictureTheSceneMade)
{
    install_handover_probe(SCENE_TITLE);
    mountain_start.room = 17;       // three monsters, their effects and the bats
    mountain_start.previous_room = 15;
    mountain_start.before_pass = kill_then_watch_blocks;
    mountain_run("30 40 A\n", 60);
    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(blocks_after_title, blocks_before_load);
}

TEST(MountainLinks, QuittingInsideTheSceneLeavesNothingMade)
{
    mountain_start.room = 34;
    mountain_start.previous_room = 0;
    mountain_run("", 10);
    // Shutdown has run: start-up's pictures and the scene's alike are freed.
    EXPECT_EQ(sprite_live_blocks(), 0);
}
