// The south forest as a scene: its load where the village leaves the hero,
// its title card, its two ways out (to the village and to the city) that
// leave nothing behind, the game over that returns to the title, and a quit
// inside it that frees everything.
#include "south_forest_fixture.h"

#include "hero/draw_list.h"
#include "scenes/scene_shared.h"
#include "scenes/south_forest/forest_monsters.h"

#include <algorithm>

namespace {

// Returns, in the sound log's order, the pass of each entry whose operation and file both match,
// or an empty vector when none do; the tests compare it with {0} for the music and read its front
// for the sword.
std::vector<int> passes_of(const ForestRun& run, const std::string& op, const std::string& file)
{
    std::vector<int> passes;
    for (const SoundLine& line : run.sounds)
        if (line.op == op && line.file == file)
            passes.push_back(line.pass);
    return passes;
}

// Shared by the load test, which wants one play at pass 0, and the game-over test, which wants no
// play from the death on.
const char* const music = "./Maps/SouthGreenForest/sgm.wav";

} // namespace

TEST(SouthForestScene, LoadsWhereTheVillageLeftTheHeroAndPlaysItsMusic)
{
    forest_start.room = 1;
    forest_start.x = 291.5f;
    // Above the room's top edge, as the village leaves him; the pass-0 trace shows the scene kept
    // this position.
    forest_start.y = -32.0f;
    const ForestRun run = forest_run("", 5);
    EXPECT_EQ(forest_trace(run, 0, "scene_loaded"), "1");
    EXPECT_EQ(forest_trace(run, 0, "room_ready"), "1");
    EXPECT_EQ(forest_trace(run, 0, "previous_room"), "1");
    EXPECT_EQ(forest_trace(run, 0, "hero_x"), "291.5") << "the room does not place him";
    EXPECT_EQ(forest_trace(run, 0, "hero_y"), "-32");
    EXPECT_EQ(passes_of(run, "play", music), std::vector<int>{0}) << "started once, looping";
    // Twelve sounds of the scene and the thirteen battle sounds.
    int loads = 0;
    // Each matching line adds one, since the bool converts to 0 or 1; only loads traced on pass 0
    // count.
    for (const SoundLine& line : run.sounds)
        loads += line.op == "load" && line.pass == 0;
    EXPECT_EQ(loads, 25);
}

namespace {

// Slot k holds what the hook read before pass k+1, that is the state left by pass k; the checks
// read slots 0 to 69.
int card_frames_seen[80];
bool card_made_seen[80];

} // namespace

TEST(SouthForestScene, TheTitleCardShowsOnTheFirst61FramesAndIsThenDestroyed)
{
    forest_start.room = 16;
    forest_start.x = 290;
    forest_start.y = 200;
    // The hook runs before each pass, so what it reads before pass p is what pass p-1 left.
    forest_start.before_pass = [](int pass) {
        if (pass > 0 && pass < 80) {
            card_frames_seen[pass - 1] = south_forest_title_card.game_ints[SOUTH_FOREST_CARD_INT_FRAMES];
            card_made_seen[pass - 1] = south_forest_title_card.frames[0] != nullptr;
        }
    };
    forest_run("", 75);
    // After pass 0 the counter reads 1 and after pass 60 it reads 61, so the card lasts 61 frames
    // with its first frame made the whole time.
    for (int pass = 0; pass <= 60; ++pass) {
        EXPECT_EQ(card_frames_seen[pass], pass + 1) << "after pass " << pass;
        EXPECT_TRUE(card_made_seen[pass]);
    }
    // From pass 61 the counter holds the finished marker and frame 0 is null, so the card's frames
    // were freed.
    for (int pass = 61; pass < 70; ++pass) {
        EXPECT_EQ(card_frames_seen[pass], SOUTH_FOREST_CARD_FINISHED) << "after pass " << pass;
        EXPECT_FALSE(card_made_seen[pass]);
    }
}

TEST(SouthForestScene, RoomOneNorthLeadsToTheVillageAndLeavesNothingMade)
{
    // Straight back up while the title card still shows.
    install_handover_probe(SCENE_VILLAGE);
    forest_start.room = 1;
    forest_start.x = 291.5f;
    forest_start.y = -32.0f;
    const ForestRun run = forest_run(forest_keys(1, 10, "UP"), 20);
    // The other fields only mean something once a handover after pass 0 has been recorded, so the
    // test stops here without one.
    ASSERT_GT(forest_handover.pass, 0);
    EXPECT_LT(forest_handover.pass, 10);
    EXPECT_EQ(forest_handover.scene, SCENE_VILLAGE);
    EXPECT_EQ(forest_handover.room, 6);
    EXPECT_EQ(forest_handover.previous_room, 0);
    EXPECT_EQ(forest_handover.scene_loaded, 0);
    EXPECT_EQ(forest_handover.room_ready, 0);
    // Where the village's room 6 receives him from the forest; previous_room, scene_loaded and
    // room_ready are all cleared for the next scene.
    EXPECT_EQ(forest_handover.hero_x, 411.5f);
    EXPECT_EQ(forest_handover.hero_y, 420.0f);
    EXPECT_EQ(forest_handover.sound_slots_in_use, 0) << "every sound stopped and deleted";
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before) << "the card, the flock and the room freed";
    EXPECT_EQ(snd_south_forest_music, 0);
    EXPECT_EQ(south_forest_bird_flock.flight_pattern, 0);
}

TEST(SouthForestScene, TheGateOfRoomTwentyFiveLeadsToTheCity)
{
    // Where the city's north exit puts him; he waits for the card, then walks
    // down through the gate's passage.
    install_handover_probe(SCENE_CITY);
    forest_start.room = 25;
    forest_start.x = 272.0f;
    forest_start.y = 420.0f;
    // DOWN starts at pass 80, after the 61 frames of the title card have gone by.
    const ForestRun run = forest_run(forest_keys(80, 100, "DOWN"), 110);
    // Pass 0 shows the room kept his y of 420 and did not move him.
    EXPECT_EQ(forest_trace(run, 0, "hero_y"), "420");
    ASSERT_GT(forest_handover.pass, 80);
    EXPECT_EQ(forest_handover.scene, SCENE_CITY);
    EXPECT_EQ(forest_handover.room, 1);
    EXPECT_EQ(forest_handover.previous_room, 0);
    EXPECT_EQ(forest_handover.scene_loaded, 0);
    EXPECT_EQ(forest_handover.hero_x, 481.5f);
    EXPECT_EQ(forest_handover.hero_y, 125.0f);
    EXPECT_EQ(forest_handover.sound_slots_in_use, 0);
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before) << "the gate is freed with the room";
}

namespace {

// One quit case: a name for the test's label and the room and position the run starts in.
struct QuitCase {
    const char* name;
    int room;
    float x, y;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const QuitCase& c)
{
    return out << c.name;
}

// The plant bed, the spring, room 7 at the spot the battle-death test also uses, and room 11 with
// its three monsters.
const QuitCase quit_cases[] = {
    {"PlantBed", 20, 300, 200},
    {"Spring", 5, 300, 250},
    {"InABattle", 7, 400, 186},
    {"ThreeMonsters", 11, 600, 300},
};

class QuitInside : public ::testing::TestWithParam<QuitCase> {};

} // namespace

TEST_P(QuitInside, EscapeEndsTheProgramAndShutdownFreesEverything)
{
    forest_start.room = GetParam().room;
    forest_start.x = GetParam().x;
    forest_start.y = GetParam().y;
    // ESCAPE comes at pass 40 of a run allowed 200 passes; ending under pass 45 with exit code 0
    // means the quit ended the program, and shutdown then left no Sprite block and no backdrop
    // pixels.
    const ForestRun run = forest_run(forest_keys(40, 40, "ESCAPE"), 200);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_LT(run.result.passes, 45);
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(south_forest_dead_backdrop.pixels, nullptr);
}

// Names each instance after its case, such as .../PlantBed, rather than by index.
INSTANTIATE_TEST_SUITE_P(SouthForest, QuitInside, ::testing::ValuesIn(quit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The game over.

namespace {

// Dies on the field in `room` at `pass` (as poison would leave him), and
// holds A on the passes given, counted from the first game-over frame.
struct Death {
    // With a_from and a_to both -1, no frame, which counts up from 1, falls in the range, so A is
    // never held.
    int pass = 10;
    int a_from = -1, a_to = -1;
};

Death death;
// Stays -1 until the game-over counter is first seen above zero.
int game_over_first = -1;

// Sets hp to 0 before death.pass; a positive counter seen before pass p was raised by pass p-1, so
// game_over_first records p-1. With death.pass 10 the counter is first seen before pass 11, giving
// 10, and that hook computes frame 11-10+1 = 2, so pass 10 itself was frame 1.
void die_then_press(int pass)
{
    if (pass == death.pass)
        hero_state.hp = 0.0f;
    if (pass >= death.pass && game_over_first < 0 && south_forest_game_over_counter > 0)
        game_over_first = pass - 1;
    if (game_over_first >= 0) {
        const int frame = pass - game_over_first + 1;   // counted from 1
        if (frame >= death.a_from && frame <= death.a_to)
            forest_hold({DIK_A});
    }
}

} // namespace

TEST(SouthForestGameOver, WithoutAKeyTheTitleComesAfterThreeHundredFrames)
{
    install_handover_probe(SCENE_TITLE);
    forest_start.room = 20;
    forest_start.x = 300;
    forest_start.y = 300;
    death = Death{};
    forest_start.before_pass = die_then_press;
    // 400 passes are enough for a death at pass 10 and the 300 frames after it.
    const ForestRun run = forest_run("", 400);

    ASSERT_EQ(game_over_first, death.pass) << "the sequence begins on the frame he lies dead";
    // With death.pass 10 the title must be handed over at pass 311.
    EXPECT_EQ(forest_handover.pass, death.pass + 301);
    EXPECT_EQ(forest_handover.scene, SCENE_TITLE);
    EXPECT_EQ(forest_handover.room, 20) << "current_room is left as it was";
    EXPECT_EQ(forest_handover.scene_loaded, 0);
    EXPECT_EQ(forest_handover.room_ready, 0);
    EXPECT_EQ(forest_handover.sound_slots_in_use, 0);
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before)
        << "the purple trees' room and the scene are freed, not only slots 0 and 1";
    // Once the sequence has ended, the counter is back at 0 and the hero's field Sprite is visible
    // again.
    EXPECT_EQ(south_forest_game_over_counter, 0);
    EXPECT_TRUE(sprite_visible(&hero_sprite));

    // The first game-over frame stops every sound and plays the sword low;
    // the music never comes back while he lies dead.
    const std::vector<int> sword = passes_of(run, "play", "sword.wav");
    ASSERT_FALSE(sword.empty());
    // The sword plays on the very pass the counter was raised.
    EXPECT_EQ(sword.front(), death.pass);
    const std::vector<int> music_plays = passes_of(run, "play", music);
    // Any play of the music at or after the death pass would show that it came back.
    EXPECT_EQ(std::count_if(music_plays.begin(), music_plays.end(), [](int p) { return p >= death.pass; }), 0);
    EXPECT_EQ(hero_battle_sprite.animation, 4) << "the battle Sprite back on its stance";
}

TEST(SouthForestGameOver, AEndsItFromTheNineteenthFrameOnTheNextFrame)
{
    install_handover_probe(SCENE_TITLE);
    forest_start.room = 2;
    forest_start.x = 300;
    forest_start.y = 350;
    death = Death{};
    // Holds A from frame 2, when game_over_first is first known, through frame 18; with frame 19
    // added by the hook below, the handover must come at game_over_first + 20, pass 30 for a death
    // at pass 10.
    death.a_from = 1;
    death.a_to = 18;
    forest_start.before_pass = [](int pass) {
        die_then_press(pass);
        // A is held on frames 1 to 18 and again on frame 19 only.
        if (game_over_first >= 0 && pass - game_over_first + 1 == 19)
            forest_hold({DIK_A});
    };
    forest_run("", 400);
    ASSERT_EQ(game_over_first, death.pass);
    EXPECT_EQ(forest_handover.pass, game_over_first + 20) << "left on frame 20, the title on the next";
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before);
}

TEST(SouthForestGameOver, ADeathInABattleEndsTheBattleAndFreesTheMonsters)
{
    install_handover_probe(SCENE_TITLE);
    forest_start.room = 7;
    forest_start.x = 400;
    forest_start.y = 186;
    // Only 3 hp, so room 7's wolf can kill him inside the run.
    forest_start.adjust = [] { hero_state.hp = 3.0f; };
    const ForestRun run = forest_run(forest_taps("A", 5, 13, 2000), 2500);
    ASSERT_GT(forest_handover.pass, 0) << "the wolf killed the hero and the title came";
    // The first pass at which battle.battle_active read 1 is pass 0, so the battle was on from the
    // start.
    EXPECT_EQ(forest_first(run, "battle.battle_active", "1"), 0);
    EXPECT_EQ(forest_handover.scene, SCENE_TITLE);
    EXPECT_EQ(forest_handover.sprite_blocks, forest_blocks_before);
    EXPECT_EQ(battle_record.battle_active, 0);
    EXPECT_EQ(hero_state.escape_chosen, 0);
    EXPECT_EQ(hero_state.input_blocked, 0);
    // The death reset the battle: no battle, no escape or input lock, dodge bars full, slot 0's
    // monster Sprite gone and the three waypoint lists cleared.
    EXPECT_EQ(hero_state.dodge_bars, hero_state.dodge_bars_max);
    EXPECT_EQ(room_monsters[0].monster_sprite, nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(south_forest_waypoints[k][0].x, 0.0f);
}

// ---------------------------------------------------------------------------
// The depth order of the draw lists.

namespace {

// Indices into the sorted draw list; -1 means the Sprite was not found.
struct Order {
    int hero_at = -1;
    int tree_at = -1;         // slot 3
    int cover_at = -1;        // slot 1
    int monster_at = -1;      // slot 2's monster
    int count = 0;
};

Order order_seen;

// Where the hero, the first tree, the first cover and slot 2's monster stand
// in the sorted list after the set-up frame.
void order_watch(int pass)
{
    // Only the list sorted after the set-up frame is read; later passes are ignored.
    if (pass != 2)
        return;
    order_seen.count = draw_list.count;
    for (int i = 0; i < draw_list.count; ++i) {
        // Each cell holds a pointer to a Sprite pointer, so one dereference gives the Sprite that
        // is compared.
        const Sprite* sprite = *draw_list.cells[i];
        if (sprite == &hero_sprite)
            order_seen.hero_at = i;
        if (sprite == &room_sprite_pool[3])
            order_seen.tree_at = i;
        if (sprite == &room_sprite_pool[1])
            order_seen.cover_at = i;
        if (sprite == &room_monster_sprites[1])
            order_seen.monster_at = i;
    }
}

} // namespace

TEST(SouthForestDepth, TheHeroWalksBehindRoomOnesTreesAboveYTwentyFive)
{
    // One start above y 25 and one below, each a fresh three-pass run with the record reset.
    for (const float y : {20.0f, 30.0f}) {
        order_seen = Order{};
        forest_start.room = 1;
        forest_start.x = 291.5f;
        forest_start.y = y;
        forest_start.before_pass = order_watch;
        forest_run("", 3);
        ASSERT_GE(order_seen.hero_at, 0);
        // The list is drawn from index 0 up, so a lower index is drawn first and lies behind.
        if (y < 25.0f)
            EXPECT_LT(order_seen.hero_at, order_seen.tree_at) << "drawn before, so behind, the trees";
        else
            EXPECT_GT(order_seen.hero_at, order_seen.tree_at);
        EXPECT_LT(order_seen.hero_at, order_seen.cover_at) << "the covers are over him";
    }
}

TEST(SouthForestDepth, RoomTwentyOnesPigIsDrawnOverEveryCover)
{
    order_seen = Order{};
    forest_start.room = 21;
    forest_start.x = 600.0f;
    forest_start.y = 300.0f;
    forest_start.before_pass = order_watch;
    forest_run("", 3);
    ASSERT_GE(order_seen.monster_at, 0);
    // count - 1 is the last index, drawn after every cover.
    EXPECT_EQ(order_seen.monster_at, order_seen.count - 1) << "its key 6000 is the list's last";
}
