// The north forest's story: the arrival from the villain's story scene in
// room 7 with the monologue, Kalix waiting in room 15, the Dark Wood chest,
// the springs, and the way out to the village.
#include "north_forest_fixture.h"

#include "hero/collision.h"
#include "scenes/north_forest/forest_shared.h"

#include <algorithm>

namespace {

int count_plays(const SceneRun& run, const std::string& file, int first = 0, int last = 1 << 30)
{
    int plays = 0;
    for (const SoundLine& line : run.sounds)
        if (line.op == "play" && line.file == file && line.pass >= first && line.pass <= last)
            ++plays;
    return plays;
}

bool walls_empty(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const CollisionRect& r = collision_rects[i];
        if (r.x_min != 0 || r.x_max != 0 || r.y_min != 0 || r.y_max != 0 || r.type != 0)
            return false;
    }
    return true;
}

bool record4_empty_after_setup = false;

} // namespace

// The villain's story scene hands the hero over with current_room 7 and
// previous_room 0 and no position: room 7 puts him at (270, 98) with the
// portal sound, and at story_stage 3 he stands still under the monologue
// until A closes it.
TEST(ForestStory, ArrivalFromTheVillainsStoryInRoomSeven)
{
    forest_start.room = 7;
    forest_start.previous = 0;
    forest_start.x = 20;
    forest_start.y = 400;
    forest_start.story_stage = 3;
    // A wall left in record 4 by another scene: room 7 applies five records
    // but writes four, so the fifth is written empty.
    forest_start.adjust = [] { collision_rects[4] = CollisionRect{200, 400, 50, 150, 1}; };
    forest_start.before_pass = [](int pass) {
        if (pass == 1)
            record4_empty_after_setup = walls_empty(4, 4);
    };
    const ForestRun run = forest_run(forest_keys(1, 10, "RIGHT") + forest_keys(12, 12, "A") +
                                         forest_keys(20, 24, "RIGHT"),
                                     30);

    const ForestPass& first = forest_passes.at(0);
    EXPECT_EQ(first.room, 7);
    EXPECT_EQ(first.room_ready, 1);
    EXPECT_EQ(first.previous, 7);
    EXPECT_FLOAT_EQ(first.x, 270.0f);
    EXPECT_FLOAT_EQ(first.y, 98.0f);
    EXPECT_TRUE(record4_empty_after_setup);
    EXPECT_EQ(count_plays(run.run, "portal.wav", 0, 0), 1);

    // The monologue, from the first frame, and the hero held while it shows.
    const std::vector<int> shown = passes_showing(run.run.text, "Kiyoki :");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 12);
    EXPECT_EQ(passes_showing(run.run.text, "hmmm... Color Stones... I have to solve the riddles to open the Cave!")
                  .size(),
              13u);
    EXPECT_FLOAT_EQ(forest_passes.at(11).x, 270.0f) << "Right does not move him under the monologue";
    EXPECT_EQ(forest_passes.at(11).story_stage, 3);
    EXPECT_EQ(forest_passes.at(12).story_stage, 4);
    EXPECT_EQ(state_value(run.state, "hero.input_blocked"), "0");
    EXPECT_GT(forest_passes.at(24).x, 270.0f) << "after A he walks again";
}

// Entering the forest from the village at story_stage 3 shows the monologue
// in room 1, with the hero held by input_blocked.
TEST(ForestStory, TheMonologueHoldsTheHeroInAnyRoom)
{
    forest_start.room = 1;
    forest_start.x = 400;
    forest_start.y = 300;
    forest_start.story_stage = 3;
    const ForestRun run = forest_run(forest_keys(1, 8, "UP"), 10);
    EXPECT_EQ(passes_showing(run.run.text, "A: Close Dialogue").size(), 10u);
    EXPECT_FLOAT_EQ(forest_passes.back().y, 300.0f);
    EXPECT_EQ(state_value(run.state, "hero.input_blocked"), "1");
}

// Kalix walks down for 37 frames and talks for 200, whatever is pressed;
// the hero stays hidden; then the forest hands over to the second dungeon's
// room 3 with story_stage 7 and the riddles cleared.
TEST(ForestStory, KalixWaitsAtTheCaveThenTheHeroIsInTheSecondDungeon)
{
    forest_start.room = 15;
    forest_start.x = 283;
    forest_start.y = 320;
    forest_start.story_stage = 6;
    forest_start.before_pass = [](int pass) {
        if (pass > 0 && current_scene == SCENE_NORTH_FOREST) {
            EXPECT_FALSE(sprite_visible(&hero_sprite));
        }
    };
    // Ends on the pass that hands over, before the second dungeon runs.
    const ForestRun run = forest_run(forest_keys(0, 300, "A,UP"), 238);

    const std::vector<int> talking =
        passes_showing(run.run.text, "Hmm...??? I am feeling suspicious. I better wait here.....");
    ASSERT_EQ(talking.size(), 200u);
    EXPECT_EQ(talking.front(), 37);
    EXPECT_EQ(talking.back(), 236);
    EXPECT_EQ(passes_showing(run.run.text, "Kalix:").size(), 200u);

    const ForestPass* left = forest_first([](const ForestPass& p) { return p.scene != SCENE_NORTH_FOREST; });
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->pass, 236);
    EXPECT_EQ(left->scene, SCENE_SECOND_DUNGEON);
    EXPECT_EQ(left->room, 3);
    EXPECT_EQ(left->previous, 0);
    EXPECT_FLOAT_EQ(left->x, 283.0f);
    EXPECT_FLOAT_EQ(left->y, 400.0f);
    EXPECT_EQ(left->story_stage, 7);
    EXPECT_EQ(left->scene_loaded, 0);
    EXPECT_EQ(left->room_ready, 0);
    EXPECT_EQ(left->sound_slots, 0);
    EXPECT_EQ(left->presents, forest_passes.at(235).presents) << "the leaving pass presents nothing";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state_value(run.state, "hero.puzzle_flags[" + std::to_string(i) + "]"), "0");
    EXPECT_TRUE(sprite_visible(&hero_sprite));
}

// The Dark Wood chest of room 4: A at the chest opens it, the message stays
// 2000 ms of the clock with the hero held, then the Dark Wood is his and the
// chest stays open.
TEST(ForestStory, TheDarkWoodChest)
{
    forest_start.room = 4;
    forest_start.x = 490;
    forest_start.y = 330;
    const ForestRun run = forest_run(forest_keys(3, 3, "A") + forest_keys(4, 200, "LEFT"), 120);

    EXPECT_EQ(count_plays(run.run, "door2.wav", 3, 3), 1);
    EXPECT_EQ(count_plays(run.run, "star.wav", 3, 3), 1);
    const std::vector<int> message = passes_showing(run.run.text, "Obtained Dark Wood!");
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.front(), 3);
    const ForestPass& opened = forest_passes.at(3);
    const ForestPass& closed = forest_passes.at(size_t(message.back()));
    EXPECT_EQ(state_value(run.state, "hero.key_items[10]"), "1");
    EXPECT_EQ(state_value(run.state, "hero.input_blocked"), "0");
    // Held still while the message shows: Left does nothing until it closes.
    EXPECT_FLOAT_EQ(closed.x, opened.x);
    EXPECT_LT(forest_passes.back().x, opened.x);
}

// Standing at room 14's spring heals at once, also while the title card
// shows; its icon and the save hook wait for the card to go.
TEST(ForestStory, RoomFourteensSpringHeals)
{
    forest_start.room = 14;
    forest_start.x = 189;
    forest_start.y = 95;
    forest_start.adjust = [] {
        hero_state.hp = 20;
        hero_state.mp = 3;
        hero_state.status_menu_open = 1;
    };
    const ForestRun run = forest_run("", 5);
    EXPECT_EQ(state_value(run.state, "hero.hp"), "100");
    EXPECT_EQ(state_value(run.state, "hero.mp"), "15");
    EXPECT_EQ(state_value(run.state, "hero.status_menu_open"), "0");
    EXPECT_EQ(count_plays(run.run, "star.wav"), 1);
}

// Room 7's spring at (200, 90), stood at for a whole pulse of its icon:
// HP and MP full, the menus kept shut.
TEST(ForestStory, RoomSevensSpringHeals)
{
    forest_start.room = 7;
    forest_start.previous = 0;
    forest_start.before_pass = [](int pass) {
        if (pass == 1) {
            hero_state.field_sprite->x = 194;
            hero_state.field_sprite->y = 76;
        }
        if (pass == 150) {
            hero_state.hp = 20;
            hero_state.item_menu_open = 1;
        }
    };
    const ForestRun run = forest_run("", 230);
    EXPECT_EQ(state_value(run.state, "hero.hp"), "100");
    EXPECT_EQ(state_value(run.state, "hero.item_menu_open"), "0");
    EXPECT_EQ(count_plays(run.run, "star.wav", 150, 150), 1);
}

// Room 1's south edge leaves for the village's room 6 at (411.5, -3.5) on
// the very pass its title card is due to be freed: the card goes with
// everything else the scene made, and every sound slot is released.
TEST(ForestStory, TheWayOutToTheVillageFreesEverything)
{
    static int baseline;
    forest_start.room = 1;
    forest_start.x = 400;
    forest_start.y = 300;
    forest_start.before_pass = [](int pass) {
        if (pass == 0)
            baseline = sprite_live_blocks();
        if (pass == 61) {
            EXPECT_EQ(title_card_counter, TITLE_CARD_FREE);
            hero_state.field_sprite->y = 452;
        }
    };
    const ForestRun run = forest_run("", 70);
    const ForestPass* left = forest_first([](const ForestPass& p) { return p.scene != SCENE_NORTH_FOREST; });
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->pass, 61);
    EXPECT_EQ(left->scene, SCENE_VILLAGE);
    EXPECT_EQ(left->room, 6);
    EXPECT_EQ(left->previous, 0);
    EXPECT_FLOAT_EQ(left->x, 411.5f);
    EXPECT_FLOAT_EQ(left->y, -3.5f);
    EXPECT_EQ(left->scene_loaded, 0);
    EXPECT_EQ(left->sprite_blocks, baseline);
    EXPECT_EQ(left->sound_slots, 0);
    EXPECT_EQ(left->presents, forest_passes.at(60).presents);
}
