// The water dungeon's frame played: the load and the title card, the music
// and ambience room by room, the hall's scrolling and heartbeat, the spring,
// an escape to the room's spot, the second scroll, the two ways back to the
// forest, the game over that returns to the title with nothing left made, and
// the hero's place in the draw order when a wall takes his step back.
#include "second_dungeon_fixture.h"

#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scene_run.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/last_rooms.h"
#include "scenes/second_dungeon/water_puzzle.h"
#include "scenes/second_dungeon/water_shared.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns the playing bit of the sound's status into 1 or 0, so it compares directly with the int
// fields of the ambience table.
int playing(int32_t id)
{
    return (sound_status(id) & SOUND_STATUS_PLAYING) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The load and the title card

std::vector<int> card_after;      // the card's counter after each pass
// Whether the title card's sprite exists after each pass; index k holds the state after pass k+1,
// like card_after.
std::vector<int> card_made_after;
// The host's present count after each pass, for measuring how many pictures each frame showed.
std::vector<int> presents_after;
// The present count before the first frame runs; -1 until pass 0 records it.
int presents_before = -1;

// Runs before each pass. Pass 0 takes the baseline before anything is drawn. Each later pass
// records what the previous pass left, so vector index 0 is the state after the first frame.
void watch_card(int pass)
{
    if (pass == 0)
        presents_before = headless_present_count();
    if (pass >= 1) {
        card_after.push_back(title_card.game_ints[TITLE_CARD_INT_FRAMES]);
        card_made_after.push_back(water_sprite_made(&title_card));
        presents_after.push_back(headless_present_count());
    }
}

} // namespace

// The loading frame presents twice and each frame after presents once. The card counter reaches 61
// on the 61st frame while the card still exists. On the 62nd frame the counter reads
// TITLE_CARD_GONE and the sprite is destroyed.
TEST(WaterScene, TheLoadShowsTheLoadingPictureAndTheTitleCardStaysSixtyOneFrames)
{
    water_start.before_pass = watch_card;
    const WaterRun run = water_run("", 70);

    // The difference across the first pass is 2: the loading picture and then the hall, both
    // inside the first call.
    EXPECT_EQ(presents_after[0] - presents_before, 2) << "the loading picture, then the hall in the same call";
    EXPECT_EQ(presents_after[1] - presents_after[0], 1);
    EXPECT_EQ(water_trace(run, 0, "room_ready"), "1");
    EXPECT_EQ(card_after[0], 1);
    EXPECT_EQ(card_after[59], 60);
    EXPECT_EQ(card_after[60], 61) << "drawn on the 61st frame";
    EXPECT_EQ(card_made_after[60], 1);
    EXPECT_EQ(card_after[61], TITLE_CARD_GONE);
    EXPECT_EQ(card_made_after[61], 0) << "destroyed on the 62nd";

    std::vector<std::string> loads;
    for (const SoundLine& line : run.sounds)
        if (line.op == "load")
            loads.push_back(line.file);
    // The scene loads 17 sounds of its own, then the battle sounds. So loads[16] is the last scene
    // sound and loads[17] is the first battle one.
    ASSERT_EQ(loads.size(), size_t(17 + BATTLE_SOUND_COUNT));
    EXPECT_EQ(loads.front(), "door2.wav");
    EXPECT_EQ(loads[4], "./Maps/Dungeon2/Omnibeat.wav");
    EXPECT_EQ(loads[16], "ice.wav");
    EXPECT_EQ(loads[17], "slice.wav");
    EXPECT_EQ(loads.back(), "./heal2.wav");
    EXPECT_EQ(omnibeat_volume, OMNIBEAT_START_VOLUME);
}

namespace {

// ---------------------------------------------------------------------------
// Music and ambience by room

struct AmbienceCase {
    // The room the run starts in.
    int room;
    // The story stage the hero starts at; rooms 1 and 46 play differently at different stages.
    int stage;
    uint8_t plates;        // puzzle bytes down, bit n for byte n
    // The expected playing state (1 or 0) of the river ambience, the dungeon music and the
    // heartbeat, sampled after three frames.
    int river, music, heartbeat;
};

// Names a case in gtest failure messages by room, stage and plates.
void PrintTo(const AmbienceCase& c, std::ostream* out)
{
    *out << "room " << c.room << " at stage " << c.stage << ", plates down " << int(c.plates);
}

// Bit n of plates sets puzzle byte n before the first frame. For example, 0x03 sets bytes 0 and 1
// and 0x01 sets byte 0 only.
constexpr AmbienceCase ambience_cases[] = {
    {1, 6, 0, 1, 1, 0},
    {1, 4, 0, 1, 1, 1},
    {2, 6, 0, 0, 1, 0},
    {3, 6, 0, 0, 1, 0},
    {4, 6, 0x03, 1, 1, 0},    // both purple plates down: water in the purple slot
    {4, 6, 0x01, 0, 1, 0},
    {28, 6, 0x01, 1, 1, 0},   // purple plate A down: water in the purple cover room
    {28, 6, 0x02, 0, 1, 0},
    {46, 7, 0, 0, 1, 1},
    {46, 8, 0, 0, 1, 0},
    {47, 8, 0, 1, 0, 0},      // the end rooms only start the river
    {49, 8, 0, 1, 0, 0},
};

// The current case, held in globals because the pass callback gets only the pass number.
AmbienceCase ambience;
// What ambience_pass saw at pass 3, compared after the run.
int river_seen, music_seen, heartbeat_seen;

// The flags are written at pass 0, before the room's first frame decides its sounds. The sounds
// are read at pass 3, after three frames have had time to start them.
void ambience_pass(int pass)
{
    if (pass == 0)
        for (int byte = 0; byte < 8; ++byte)
            hero_state.puzzle_flags[byte] = (ambience.plates >> byte) & 1;
    // The run has four passes (0 to 3), so pass 3 is the last look before it ends.
    if (pass == 3) {
        river_seen = playing(snd_river);
        music_seen = playing(snd_dungeon_music);
        heartbeat_seen = playing(snd_omnibeat);
    }
}

class WaterAmbience : public ::testing::TestWithParam<AmbienceCase> {};

} // namespace

// Every case starts the hero at (560, 330), so only room, stage and plates change.
TEST_P(WaterAmbience, PlaysWhatTheRoomAsks)
{
    ambience = GetParam();
    water_start.room = ambience.room;
    water_start.story_stage = ambience.stage;
    water_start.x = 560.0f;
    water_start.y = 330.0f;
    water_start.before_pass = ambience_pass;
    water_run("", 4);
    EXPECT_EQ(river_seen, ambience.river);
    EXPECT_EQ(music_seen, ambience.music);
    EXPECT_EQ(heartbeat_seen, ambience.heartbeat);
}

// The case index is part of the name because rooms 1, 4, 28 and 46 each appear twice.
INSTANTIATE_TEST_SUITE_P(RoomByRoom, WaterAmbience, ::testing::ValuesIn(ambience_cases),
                         [](const ::testing::TestParamInfo<AmbienceCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });

namespace {

// ---------------------------------------------------------------------------
// The hall

std::vector<float> hall_y_after;     // the hall picture's y after each pass
// volume_top starts at 0 so the max keeps the loudest volume seen. volume_back starts at 1000, a
// value no fade reaches, so the test fails if the hero never comes back down.
int volume_top = 0, volume_back = 1000;
// The boss sprite's first float at the moment the hall reached its top.
float hold_at_top = 0.0f;
// The walk moves one way: CLIMBING, then DESCENDING, then STANDING.
enum HallWalk { CLIMBING, DESCENDING, STANDING } hall_walk;

// Up until the hall shows its top, then down until it shows its bottom.
void walk_the_hall(int pass)
{
    // Samples only while the hero is in room 1. room_sprite_pool[0] is the hall picture, whose y
    // rises toward 0 as the view scrolls up.
    if (pass >= 1 && current_room == 1) {
        const float y = room_sprite_pool[0].y;
        hall_y_after.push_back(y);
        volume_top = std::max(volume_top, omnibeat_volume);
        // y reaching 0 means the top is shown. The boss value is read then, before the descent
        // changes it.
        if (hall_walk == CLIMBING && y >= 0.0f) {
            hold_at_top = room_monster_sprites[0].game_floats[0];
            hall_walk = DESCENDING;
        } else if (hall_walk == DESCENDING && y <= -537.0f) {
            volume_back = omnibeat_volume;
            hall_walk = STANDING;
        }
    }
    // Keys are chosen after the state check, so the turn toward DOWN takes effect on this very
    // pass.
    if (hall_walk == CLIMBING)
        hold_keys({DIK_UP});
    else if (hall_walk == DESCENDING)
        hold_keys({DIK_DOWN});
    else
        hold_keys({});
}

} // namespace

// The hero starts at stage 5 near the hall's bottom. 400 passes are enough to climb 98 steps and
// walk back.
TEST(WaterScene, TheHallScrollsUnderTheWalkingHeroAndTheHeartbeatFollows)
{
    water_start.room = 1;
    water_start.story_stage = 5;
    water_start.x = 270.0f;
    water_start.y = 380.0f;
    water_start.before_pass = walk_the_hall;
    hall_walk = CLIMBING;
    const WaterRun run = water_run("", 400);

    ASSERT_FLOAT_EQ(hall_y_after.front(), -537.0f) << "the hall shows its bottom on arrival from the forest";
    const auto top = std::find(hall_y_after.begin(), hall_y_after.end(), 0.0f);
    ASSERT_NE(top, hall_y_after.end()) << "the hall reached its top";
    int scrolled = 0;
    // Counts passes on which the picture moved, from the second sample up to the first sample at
    // 0.
    for (auto y = hall_y_after.begin() + 1; y <= top; ++y)
        scrolled += *y != *(y - 1) ? 1 : 0;
    // From -537, 97 steps of 5.5 reach -3.5. The 98th would reach 2 and is clamped to 0.
    EXPECT_EQ(scrolled, 98) << "98 walking steps of 5.5 pixels, the last one snapped to the top";
    EXPECT_EQ(volume_top, 100);
    // -450 plus 98 × 5.5 = 89: the hold height takes the full 539 pixels, including the 2 clamped
    // off the hall.
    EXPECT_FLOAT_EQ(hold_at_top, -450.0f + 98 * 5.5f) << "the boss's hold height keeps the last step's overshoot";
    ASSERT_EQ(hall_walk, STANDING) << "and back down to the bottom";
    EXPECT_EQ(volume_back, OMNIBEAT_START_VOLUME) << "the heartbeat fades to 50, never below";
    EXPECT_EQ(water_state(run, "current_room"), "1");
}

namespace {

// ---------------------------------------------------------------------------
// The spring

void hurt_at_the_spring()
{
    // Low hit points and magic and an open status menu, all of which the spring must undo.
    hero_state.hp = 20.0f;
    hero_state.mp = 1.0f;
    hero_state.status_menu_open = 1;
}

} // namespace

TEST(WaterScene, TheSpringRefillsHitPointsAndMagicAndClosesMenus)
{
    water_start.room = 2;
    water_start.previous_room = 1;
    // Places the hero so the spring icon lies under him on the first frame.
    water_start.x = 194.0f;   // the icon's centre under the hero's
    water_start.y = 166.0f;
    water_start.adjust = hurt_at_the_spring;
    const WaterRun run = water_run("", 3);
    EXPECT_EQ(water_state(run, "hero.hp"), water_state(run, "hero.hp_max"));
    EXPECT_EQ(water_state(run, "hero.mp"), water_state(run, "hero.mp_max"));
    EXPECT_EQ(water_state(run, "hero.status_menu_open"), "0");
    int stars = 0;
    for (const SoundLine& line : run.sounds)
        stars += line.op == "play" && line.file.find("star.wav") != std::string::npos;
    EXPECT_EQ(stars, 1) << "the star sounds once for both, not again while it plays";
}

namespace {

// ---------------------------------------------------------------------------
// An escape

// On the hero's turn, Escape is chosen as the skill menu hands it over.
void escape_on_first_turn(int)
{
    // The static flag lets only the first matching call make the choice.
    static bool asked;
    // Acts only inside a battle, on turn 0, while the hero is choosing a command and no action is
    // already running.
    if (battle_record.battle_active && battle_record.battle_turn == 0 && hero_state.command_phase &&
        !hero_state.action_running && !asked) {
        // Sets the three fields the skill menu would set: escape chosen, command phase over,
        // action under way.
        hero_state.escape_chosen = 1;
        hero_state.command_phase = 0;
        hero_state.action_running = 1;
        asked = true;
    }
}

// Speed 40 makes the escape succeed. hero_apply_equipment recomputes the derived statistics from
// the new base. Setting 300 hit points afterward keeps the recompute from overwriting them and
// lets him survive the monster's turns.
void fast_hero()
{
    hero_state.base_speed = 40.0f;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 300.0f;
}

struct EscapeCase {
    int room;
    float start_x, start_y;   // near the room's first monster
    float spot_x, spot_y;
    // The room the escape spot's exit leads to, and the hero's place on arrival there.
    int leads_to;
    float arrive_x, arrive_y;
};

void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << "room " << c.room << " out to room " << c.leads_to;
}

// The spots lie beyond the room's edges (x -300, y -100 or 450), which is where the exit picks the
// hero up one frame later.
constexpr EscapeCase escape_cases[] = {
    {3, 280, 230, 244, 450, 2, 295, 100},
    {45, 280, 300, -300, 330, 46, 605, 330},
    {20, 200, 120, 324, -100, 19, 324, 430},
};

class WaterEscape : public ::testing::TestWithParam<EscapeCase> {};

} // namespace

TEST_P(WaterEscape, PutsTheHeroOnTheRoomsSpotAndOutThroughItsExit)
{
    const EscapeCase& c = GetParam();
    water_start.room = c.room;
    water_start.x = c.start_x;
    water_start.y = c.start_y;
    water_start.adjust = fast_hero;
    water_start.before_pass = escape_on_first_turn;
    const WaterRun run = water_run("", 400);

    // water_first returns the first pass whose trace shows the value, or a negative number if none
    // does.
    const int fight = water_first(run, "battle.battle_active", "1");
    ASSERT_GE(fight, 0) << "the monster met the hero";
    // Searches from the fight's pass on, so this is the frame the battle ended.
    const int escaped = water_first(run, "battle.battle_active", "0", fight);
    ASSERT_GT(escaped, fight);
    EXPECT_EQ(water_trace(run, escaped, "current_room"), std::to_string(c.room));
    // The trace prints positions as integers, so the spot is truncated the same way before
    // comparing.
    EXPECT_EQ(water_trace(run, escaped, "hero_x"), std::to_string(int(c.spot_x)));
    EXPECT_EQ(water_trace(run, escaped, "hero_y"), std::to_string(int(c.spot_y)));
    EXPECT_EQ(water_trace(run, escaped + 1, "current_room"), std::to_string(c.leads_to)) << "out on the next frame";
    EXPECT_EQ(water_trace(run, escaped + 1, "hero_x"), std::to_string(int(c.arrive_x)));
    EXPECT_EQ(water_trace(run, escaped + 1, "hero_y"), std::to_string(int(c.arrive_y)));
}

INSTANTIATE_TEST_SUITE_P(RoomSpots, WaterEscape, ::testing::ValuesIn(escape_cases),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                             return "room_" + std::to_string(info.param.room);
                         });

namespace {

// ---------------------------------------------------------------------------
// The second scroll

std::vector<uint32_t> clock_after;
// Whether the scroll dialogue was open after each pass.
std::vector<int> dialog_after;
int chest_frame_at_end = -1;

void watch_scroll(int pass)
{
    if (pass >= 1) {
        clock_after.push_back(headless_now());
        dialog_after.push_back(scroll_dialog_open);
        // room_sprite_pool[14] is the chest. Only its frame after the last pass is kept.
        chest_frame_at_end = room_sprite_pool[14].current_frame;
    }
}

} // namespace

TEST(WaterScene, TheChestOfTheLastRoomHoldsTheSecondScroll)
{
    water_start.room = 49;
    water_start.previous_room = 48;
    water_start.story_stage = 8;
    water_start.x = 60.0f;
    water_start.y = 280.0f;
    water_start.before_pass = watch_scroll;
    // A pressed from the second frame: opens; pressed again every other
    // frame, it closes as soon as it may. The press that opened closes nothing.
    const WaterRun run = water_run(water_keys(2, 4, "A") + key_taps("A", 7, 2, 79), 80);

    const auto opened = std::find(dialog_after.begin(), dialog_after.end(), 1);
    ASSERT_NE(opened, dialog_after.end()) << "A at the chest opens the dialogue";
    // Index 2 is the state after pass 3.
    const int open_pass = int(opened - dialog_after.begin());
    EXPECT_EQ(open_pass, 2);
    // clock_after[1] is the time before that pass and clock_after[2] the time after it, so the
    // difference is the opening frame's length.
    EXPECT_GE(clock_after[2] - clock_after[1], 100u) << "the opening frame lasts 100 ms";
    const auto closed = std::find(opened, dialog_after.end(), 0);
    ASSERT_NE(closed, dialog_after.end()) << "a second press closes it";
    const int close_pass = int(closed - dialog_after.begin());
    // Open for 1000 ms of the clock, closed on the first frame after them;
    // the closing frame lasts 100 ms as well.
    const uint32_t shown = clock_after[size_t(close_pass)] - clock_after[size_t(open_pass) - 1];
    EXPECT_GE(shown, 100u + 1000u + 100u);
    // The frame before the closing one must start under 1160 ms after the opening frame began, so
    // the dialogue closes on the first chance after the 1000 ms.
    EXPECT_LT(clock_after[size_t(close_pass) - 1] - clock_after[size_t(open_pass) - 1], 100u + 1000u + 60u);
    EXPECT_EQ(water_state(run, "hero.key_items[4]"), "1") << "second_scroll_taken";
    EXPECT_EQ(water_state(run, "hero.story_stage"), "9");
    EXPECT_EQ(water_state(run, "hero.input_blocked"), "0");
    EXPECT_EQ(chest_frame_at_end, 1) << "the chest stays open";
    // room_sprite_pool[16] holds the scroll picture.
    EXPECT_FALSE(water_sprite_made(&room_sprite_pool[16])) << "the scroll picture is gone with the dialogue";

    const std::vector<TextLine>& lines = run.text;
    // True only if a line with exactly this text was drawn at exactly this position at some point
    // in the run.
    auto drawn = [&](const std::string& line, int x, int y) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const TextLine& d) { return d.text == line && d.x == x && d.y == y; });
    };
    EXPECT_TRUE(drawn("Obtained The Second Scroll!", 30, 60));
    EXPECT_TRUE(drawn("Meje City and Tuiga Ruins", 340, 50));
    EXPECT_TRUE(drawn("Once most beautiful Tuiga Castle", 340, 175));
    EXPECT_TRUE(drawn("This most dangerous journey", 340, 270));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const TextLine& d) {
        return d.text.find("Looks like I have to hire a boat to Irabu Island.") != std::string::npos;
    }));
}

// Stage 9 with the scroll already taken: A held at the chest from pass 2 must open nothing.
TEST(WaterScene, ATakenScrollLeavesTheChestOpenAndQuiet)
{
    water_start.room = 49;
    water_start.story_stage = 9;
    water_start.x = 60.0f;
    water_start.y = 280.0f;
    water_start.adjust = [] { hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1; };
    water_start.before_pass = watch_scroll;
    water_run(water_keys(2, 20, "A"), 20);
    EXPECT_EQ(chest_frame_at_end, 1);
    EXPECT_TRUE(std::all_of(dialog_after.begin(), dialog_after.end(), [](int open) { return open == 0; }));
}

namespace {

// ---------------------------------------------------------------------------
// Ways out of the scene

int live_blocks_before = -1;
// -1 until the first pass that finds another scene current; the check below keeps that first
// value.
int live_blocks_after = -1;    // on the first pass of the next scene

// The count before pass 0 is the baseline before the scene loads anything. The count after the
// handover must match it, so every block the scene made was freed.
void count_blocks_before_the_load(int pass)
{
    if (pass == 0)
        live_blocks_before = sprite_live_blocks();
    if (pass > 0 && current_scene != SCENE_SECOND_DUNGEON && live_blocks_after < 0)
        live_blocks_after = sprite_live_blocks();
}

// Sets puzzle bytes 0, 1, 2, 5 and 8 and opens door 0. Both ways out must clear all of these.
void puzzle_half_done()
{
    for (int byte : {0, 1, 2, 5})
        hero_state.puzzle_flags[byte] = 1;
    hero_state.puzzle_flags[8] = 1;
    door_open[0] = 1;
}

} // namespace

TEST(WaterScene, TheHallsBottomLeadsBackToTheForestsCaveGate)
{
    install_handover_probe(SCENE_NORTH_FOREST);
    water_start.room = 1;
    water_start.story_stage = 5;
    water_start.x = 283.0f;
    water_start.y = 380.0f;
    water_start.adjust = puzzle_half_done;
    water_start.before_pass = count_blocks_before_the_load;
    // DOWN is held from pass 1 for 60 passes, walking the hero off the hall's bottom.
    water_run(water_keys(1, 60, "DOWN"), 60);

    ASSERT_GE(handover_calls, 1) << "the forest took over";
    EXPECT_EQ(handover.room, 15);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_FLOAT_EQ(handover.hero_x, 290.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 100.0f);
    EXPECT_EQ(handover.sound_slots_in_use, 0) << "every sound slot deleted";
    // Bytes 0 to 9, wider than the bytes set, so no stray flag survives either.
    for (int byte = 0; byte < 10; ++byte)
        EXPECT_EQ(state_value(handover.state, "hero.puzzle_flags[" + std::to_string(byte) + "]"), "0") << byte;
    EXPECT_EQ(door_open[0], 0);
    EXPECT_EQ(state_value(handover.state, "hero.story_stage"), "5");
    EXPECT_EQ(water_made_count(), 0) << "nothing of the scene is left made";
    EXPECT_EQ(live_blocks_after, live_blocks_before);
    EXPECT_EQ(title_card.game_ints[TITLE_CARD_INT_FRAMES], 0) << "the card, left early, shows again next time";
}

// At stage 5, leaving by the spring room's top enters the forest at (x, 320) and raises the stage
// to 6.
TEST(WaterScene, TheSpringRoomsTopAtStageFiveLeadsToTheForestAndMovesTheStoryOn)
{
    install_handover_probe(SCENE_NORTH_FOREST);
    water_start.room = 2;
    water_start.previous_room = 1;
    water_start.story_stage = 5;
    water_start.x = 280.0f;
    water_start.y = 120.0f;
    water_start.adjust = puzzle_half_done;
    water_run(water_keys(1, 40, "UP"), 40);

    ASSERT_GE(handover_calls, 1);
    EXPECT_EQ(handover.room, 15);
    EXPECT_FLOAT_EQ(handover.hero_x, 280.0f) << "x kept";
    EXPECT_FLOAT_EQ(handover.hero_y, 320.0f);
    EXPECT_EQ(state_value(handover.state, "hero.story_stage"), "6");
    EXPECT_EQ(state_value(handover.state, "hero.puzzle_flags[1]"), "0");
    EXPECT_EQ(water_made_count(), 0);
}

namespace {

// The pass on which hit points were zeroed, -1 until then.
int died_at = -1;

// Zeroes hit points before pass 5 runs, so pass 5 is the first death frame.
void die_on_pass_5(int pass)
{
    if (pass == 5) {
        hero_state.hp = 0.0f;
        died_at = pass;
    }
}

} // namespace

TEST(WaterScene, DeathShowsThreeHundredFramesThenTheTitleWithNothingLeftMade)
{
    install_handover_probe(SCENE_TITLE);
    water_start.room = 15;
    water_start.previous_room = 13;
    water_start.x = 265.0f;
    water_start.y = 400.0f;
    water_start.adjust = puzzle_half_done;
    // One lambda runs both callbacks, since before_pass holds a single one.
    water_start.before_pass = [](int pass) {
        count_blocks_before_the_load(pass);
        die_on_pass_5(pass);
    };
    const WaterRun run = water_run("", 400);

    ASSERT_GE(handover_calls, 1) << "the title took over";
    // Death frames are passes 5 to 304; the 301st, pass 305, is the game over.
    EXPECT_EQ(handover.pass, died_at + 301);
    // Two passes before the handover, the trace still shows scene 7.
    EXPECT_EQ(water_trace(run, died_at + 299, "current_scene"), "7");
    EXPECT_EQ(handover.room, 15) << "the room where the hero fell";
    EXPECT_EQ(state_value(handover.state, "hero.story_stage"), "6");
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    for (int byte = 0; byte < 10; ++byte)
        EXPECT_EQ(state_value(handover.state, "hero.puzzle_flags[" + std::to_string(byte) + "]"), "0") << byte;
    EXPECT_EQ(door_open[0], 0);
    EXPECT_EQ(water_made_count(), 0);
    EXPECT_EQ(live_blocks_after, live_blocks_before) << "every frame the scene made is released";
    EXPECT_FLOAT_EQ(death_counter, 0.0f);
    EXPECT_EQ(state_value(handover.state, "battle.battle_active"), "0");
    EXPECT_TRUE(sprite_visible(&hero_sprite));
}

TEST(WaterScene, ADeathScreenEndsOnTheFrameAfterAFromItsNineteenthFrameOn)
{
    install_handover_probe(SCENE_TITLE);
    water_start.room = 3;
    water_start.x = 560.0f;
    water_start.y = 330.0f;
    // Room 3 with no adjustment: only the death and the held A matter.
    water_start.before_pass = die_on_pass_5;
    // A held from the first death frame: it counts from the 19th (pass 23).
    water_run(water_keys(5, 100, "A"), 100);
    ASSERT_GE(handover_calls, 1);
    // With death on pass 5, the handover is recorded at pass 25.
    EXPECT_EQ(handover.pass, died_at + 20) << "the 20th death frame is the game over";
}

namespace {

// Poisoned at the chest with the dialogue open: the hero falls there.
void die_reading_the_scroll(int pass)
{
    // Keeps the scroll records and additionally kills the hero the first pass the dialogue is
    // open. The hp check stops it from writing again once he is down.
    watch_scroll(pass);
    if (pass >= 1 && scroll_dialog_open && hero_state.hp > 0.0f)
        hero_state.hp = 0.0f;
}

} // namespace

TEST(WaterScene, DyingWithTheScrollDialogueOpenLeavesNoDialogueBehind)
{
    install_handover_probe(SCENE_TITLE);
    water_start.room = 49;
    water_start.story_stage = 8;
    water_start.x = 60.0f;
    water_start.y = 280.0f;
    water_start.before_pass = die_reading_the_scroll;
    // A on pass 2 only opens the dialogue. 400 passes leave room for the full death screen without
    // further presses.
    water_run(water_keys(2, 2, "A"), 400);
    ASSERT_GE(handover_calls, 1);
    EXPECT_EQ(scroll_dialog_open, 0);
    // The dialogue's timer must be stopped as well as the dialogue closed.
    EXPECT_EQ(scroll_dialog_timer.started, 0);
    EXPECT_EQ(state_value(handover.state, "hero.input_blocked"), "0");
    EXPECT_EQ(state_value(handover.state, "hero.key_items[4]"), "0") << "the scroll was never taken";
    EXPECT_EQ(water_made_count(), 0);
}

namespace {

// ---------------------------------------------------------------------------
// The hero's depth key against a wall

// The hero walks up from (300, y) into the room's top wall, which holds him
// below `wall_y`. Some rooms key and sort him where his step took him, before
// the wall takes it back; the others after the wall.
struct WallKeyCase {
    // The room. Its previous room is set to itself so no entrance changes the start.
    int room;
    float y;
    // The wall stops the hero's y near this value: his steps may pass it, but he is taken back
    // above wall_y - 10.
    float wall_y;
    // True if the depth key equals the y his step reached; false if the key is taken after the
    // wall moved him back below wall_y.
    bool keyed_before_walls;
};

void PrintTo(const WallKeyCase& wall, std::ostream* out)
{
    *out << "room " << wall.room;
}

// Only room 42 keys after the wall. Its hero starts at y 60 against a wall at 10.
const WallKeyCase wall_key_cases[] = {
    {33, 120.0f, 88.0f, true},
    {44, 120.0f, 88.0f, true},
    {34, 280.0f, 248.0f, true},
    {39, 330.0f, 302.0f, true},
    {41, 330.0f, 302.0f, true},
    {42, 60.0f, 10.0f, false},
};

// By pass: the hero's y as the pass begins (where his last step left him),
// and the depth key the pass gave him.
std::vector<float> y_before;
// Depth key after each pass. Index 0 holds pass 1's key, so it lags y_before by one.
std::vector<float> key_after;
// The room each pass began in, to catch a run that wandered out of the case's room.
std::vector<int> room_of;

void watch_key(int pass)
{
    // Nothing to read before the first frame, so keys start at pass 1 while y and room start at
    // pass 0.
    if (pass >= 1)
        key_after.push_back(hero_sprite.depth_key);
    y_before.push_back(hero_sprite.y);
    room_of.push_back(current_room);
}

class WallKey : public testing::TestWithParam<WallKeyCase> {};

} // namespace

TEST_P(WallKey, TheHerosDepthKeyIsTakenBeforeOrAfterTheWallAsTheRoomSays)
{
    const WallKeyCase& wall = GetParam();
    water_start.room = wall.room;
    // previous_room equal to room means no arrival from another room places the hero.
    water_start.previous_room = wall.room;
    water_start.x = 300.0f;
    water_start.y = wall.y;
    water_start.before_pass = watch_key;
    // UP is held from pass 0 through 40 over a 42-pass run, so every checked pass is a step into
    // the wall.
    water_run(water_keys(0, 40, "UP"), 42);

    // y_before and room_of get one extra entry from pass 0.
    ASSERT_EQ(key_after.size() + 1, y_before.size());
    int pushed = 0;
    // Stops one short of the end so y_before[pass + 1] exists.
    for (size_t pass = 1; pass < key_after.size(); ++pass) {
        ASSERT_EQ(room_of[pass], wall.room) << "pass " << pass;
        // A start y at or above the wall line means the last step crossed it before being taken
        // back.
        const bool past_wall = y_before[pass] <= wall.wall_y;
        pushed += past_wall;
        if (wall.keyed_before_walls)
            EXPECT_FLOAT_EQ(key_after[pass], y_before[pass]) << "pass " << pass;
        else
            EXPECT_GT(key_after[pass], wall.wall_y) << "pass " << pass;
        // The next pass begins with the hero back below the wall, within a 10-pixel margin of
        // wall_y.
        EXPECT_GT(y_before[pass + 1], wall.wall_y - 10.0f) << "the wall holds him, pass " << pass;
    }
    // At least five such steps ensures both orders were actually tested against a crossing.
    EXPECT_GE(pushed, 5) << "his steps reach past the wall and are taken back";
}

INSTANTIATE_TEST_SUITE_P(FarWing, WallKey, ::testing::ValuesIn(wall_key_cases),
                         [](const ::testing::TestParamInfo<WallKeyCase>& info) {
                             return "room_" + std::to_string(info.param.room);
                         });
