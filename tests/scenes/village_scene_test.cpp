// The village's frame: every exit of every room and of the scene and the
// ways back, the entries from the neighbouring scenes, the doors' sound, the
// walls' push back, the fire's housekeeping, Escape, memory over many comings
// and goings, and the cost of a frame.
#include "village_fixture.h"

#include "host/host.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "support/presented_frame.h"
#include "support/process_measures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// ---------------------------------------------------------------------------
// Rooms

struct RoomExitCase {
    const char* name;
    int32_t room;
    float x, y;              // placed where the exit takes him at once
    int32_t to_room;
    float to_x, to_y;        // where the exit puts him
    uint8_t back_key;        // walked back to `room` with this key; 0: no way back
    float back_x, back_y;    // where the way back puts him
};

void PrintTo(const RoomExitCase& c, std::ostream* out)
{
    *out << c.name;
}

const RoomExitCase room_exit_cases[] = {
    {"SquareToTavern", 1, 40, 160, 4, 58.5f, 362.5f, DIK_DOWN, 45, 169},
    {"SquareToHouse", 1, 515, 170, 5, 261, 367, DIK_DOWN, 521.5f, 173.5f},
    {"SquareToEastPart", 1, 600, 300, 6, 10.5f, 300, DIK_LEFT, 570, 300},
    {"EastPartToMasterHouse", 6, 70, 187, 7, 279, 366, DIK_DOWN, 68.5f, 195},
    {"MountainPathToSquare", 2, 600, 250, 1, 0, 250, 0, 0, 0},
};

const RoomExitCase* exit_case;

// Back with the key from the entered room until the first room is reached.
void walk_back(int pass)
{
    if (pass == 0 || !exit_case->back_key)
        return;
    if (current_room == exit_case->to_room)
        hold_only({exit_case->back_key});
    else
        hold_only({});
}

class VillageRoomExit : public ::testing::TestWithParam<RoomExitCase> {};

TEST_P(VillageRoomExit, TheExitPlacesTheHeroAndTheWayBackReturnsHim)
{
    const RoomExitCase& c = GetParam();
    village_start_at(c.room, c.x, c.y);
    exit_case = &c;
    village_start.each_frame = walk_back;
    village_run("", 60);

    const VillageFrame* entered = frame_at(1);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->room, c.to_room);
    EXPECT_EQ(entered->x, c.to_x);
    EXPECT_EQ(entered->y, c.to_y);
    if (!c.back_key)
        return;
    // No wall holds him where he came in.
    const VillageFrame* next = frame_at(2);
    EXPECT_TRUE(next->x != entered->x || next->y != entered->y);

    const VillageFrame* back = nullptr;
    for (const VillageFrame& frame : village_frames)
        if (frame.pass > 1 && frame.room == c.room) {
            back = &frame;
            break;
        }
    ASSERT_NE(back, nullptr) << "never came back";
    // The frame of the return still took that frame's step along the key's axis.
    if (c.back_key == DIK_LEFT) {
        EXPECT_NEAR(back->x, c.back_x, 5.0f);
        EXPECT_EQ(back->y, c.back_y);
    } else {
        EXPECT_EQ(back->x, c.back_x);
        EXPECT_NEAR(back->y, c.back_y, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, VillageRoomExit, ::testing::ValuesIn(room_exit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The scene's exits

struct SceneExitCase {
    const char* name;
    int32_t room;
    float x, y;
    int32_t scene, to_room;
    float to_x, to_y;
    int32_t previous_room;   // -1: not the exit's to say
};

void PrintTo(const SceneExitCase& c, std::ostream* out)
{
    *out << c.name;
}

const SceneExitCase scene_exit_cases[] = {
    {"WestOfTheSquareToTheMountain", 1, -8, 223, SCENE_MOUNTAIN, 1, 590, 268, -1},
    {"SouthOfTheEastPartToTheSouthForest", 6, 400, 440, SCENE_SOUTH_FOREST, 1, 291.5f, -32, 0},
    {"NorthOfTheEastPartToTheNorthForest", 6, 411.5f, -50, SCENE_NORTH_FOREST, 1, 411.5f, 440, 0},
    {"TopOfTheMountainPath", 2, 250, -6, SCENE_MOUNTAIN, 1, 250, -6, -1},
};

// What the next scene's first call finds, beyond the handover probe's record.
struct LeftVillage {
    int live_blocks = -1;
    bool pictures_freed = false;
    bool zones_forgotten = false;
    int presents = -1;
    uint32_t now = 0;
};

LeftVillage left_village;
SceneFunction handover_function;
int baseline_blocks;

void next_scene_probe()
{
    if (handover_calls == 0) {
        left_village.live_blocks = sprite_live_blocks();
        left_village.pictures_freed = square_image.pixels == nullptr && east_image.pixels == nullptr &&
                                      master_house_image.pixels == nullptr;
        left_village.zones_forgotten = adventurer_zone.sprite == nullptr && item_seller_zone.sprite == nullptr;
        left_village.presents = headless_present_count();
        left_village.now = headless_now();
    }
    handover_function();
}

void install_next_scene_probe(int scene)
{
    install_handover_probe(scene);
    handover_function = scene_table[scene - SCENE_FIRST];
    scene_table[scene - SCENE_FIRST] = next_scene_probe;
}

void count_baseline(int pass)
{
    if (pass == 0)
        baseline_blocks = sprite_live_blocks();
}

class VillageSceneExit : public ::testing::TestWithParam<SceneExitCase> {};

TEST_P(VillageSceneExit, TheExitWritesTheNextSceneAndLeavesNothingBehind)
{
    const SceneExitCase& c = GetParam();
    village_start_at(c.room, c.x, c.y);
    village_start.each_frame = count_baseline;
    left_village = LeftVillage{};
    install_next_scene_probe(c.scene);
    village_run("", 20);

    ASSERT_EQ(handover.pass, 1);
    EXPECT_EQ(handover.scene, c.scene);
    EXPECT_EQ(handover.room, c.to_room);
    EXPECT_EQ(handover.hero_x, c.to_x);
    EXPECT_EQ(handover.hero_y, c.to_y);
    if (c.previous_room >= 0) {
        EXPECT_EQ(handover.previous_room, c.previous_room);
    }
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    // Everything made at the load is freed again, the title card with it.
    EXPECT_EQ(left_village.live_blocks, baseline_blocks);
    EXPECT_TRUE(left_village.pictures_freed);
    EXPECT_TRUE(left_village.zones_forgotten);
    // The frame that leaves neither waits nor presents.
    EXPECT_EQ(left_village.presents, frame_at(0)->presents + 1);   // the loading picture only
    EXPECT_LT(left_village.now - frame_at(0)->now, 30u);
}

INSTANTIATE_TEST_SUITE_P(Exits, VillageSceneExit, ::testing::ValuesIn(scene_exit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the neighbouring scenes bring the hero in, he can walk on.
struct EntryCase {
    const char* name;
    int32_t room;
    float x, y;
    const char* key;
    float dx, dy;            // the way the key takes him
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name;
}

const EntryCase entry_cases[] = {
    {"FromTheMountain", 1, 5, 223, "RIGHT", 1, 0},
    {"FromTheSouthForest", 6, 411.5f, 420, "UP", 0, -1},
    {"FromTheNorthForest", 6, 411.5f, -3.5f, "DOWN", 0, 1},
};

class VillageEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(VillageEntry, TheHeroIsNotHeldWhereHeComesIn)
{
    const EntryCase& c = GetParam();
    village_start_at(c.room, c.x, c.y);
    const SceneRun run = village_run(keys_held(0, 9, c.key), 11);
    EXPECT_EQ(state_value(run.result.state, "current_room"), std::to_string(c.room));
    const float moved = (hero_sprite.x - c.x) * c.dx + (hero_sprite.y - c.y) * c.dy;
    EXPECT_GE(moved, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Entries, VillageEntry, ::testing::ValuesIn(entry_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Doors, walls, the fire

// Up into the tavern door's box (not far enough to go in), a wait, then down.
int door_stand_from;

void door_walk(int pass)
{
    if (pass == 0)
        return;
    if (door_stand_from < 0) {
        if (hero_sprite.y > 176.0f) {
            hold_only({DIK_UP});
            return;
        }
        door_stand_from = pass;
    }
    if (pass < door_stand_from + 30)
        hold_only({});
    else
        hold_only({DIK_DOWN});
}

TEST(VillageDoors, TheTavernDoorSoundsOnceOpeningAndOnceClosing)
{
    village_start_at(1, 40.0f, 200.0f);
    door_stand_from = -1;
    village_start.each_frame = door_walk;
    const SceneRun run = village_run("", 60);
    const std::vector<int> plays = passes_playing(run.sounds, "door.wav");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_LE(plays[0], door_stand_from);
    EXPECT_GT(plays[1], door_stand_from + 30);
    EXPECT_EQ(state_value(run.result.state, "current_room"), "1");
    EXPECT_EQ(tavern_door_open, 0);
}

TEST(VillageWalls, AHeroInsideAWallIsTakenBackStepByStepWithNoKeyHeld)
{
    village_start_at(1, 400.0f, 150.0f);
    village_start.adjust = [] { hero_state.hero_dy = -4.0f; };
    village_run("", 10);
    // x >= 374 and y <= 160 is wall: three steps back down and out.
    EXPECT_EQ(frame_at(1)->y, 154.0f);
    EXPECT_EQ(frame_at(2)->y, 158.0f);
    EXPECT_EQ(hero_sprite.y, 162.0f);
    EXPECT_EQ(hero_sprite.x, 400.0f);
}

TEST(VillageRooms, LeavingTheTavernStopsTheFireInTheFrameOfTheChange)
{
    village_start_at(4, 58.5f, 400.0f);
    const SceneRun run = village_run(keys_held(0, 12, "DOWN"), 14);
    int changed = -1;
    for (const VillageFrame& frame : village_frames)
        if (frame.room == 1) {
            changed = frame.pass - 1;
            break;
        }
    ASSERT_GT(changed, 0);
    EXPECT_FALSE(passes_playing(run.sounds, "firecc.wav").empty());
    bool stopped = false;
    for (const SoundLine& line : run.sounds)
        if (line.op == "stop" && line.file == "firecc.wav" && line.pass == changed)
            stopped = true;
    EXPECT_TRUE(stopped);
    for (int pass : passes_playing(run.sounds, "firecc.wav"))
        EXPECT_LT(pass, changed);
}

// The rooms run in room order, each tested anew after the ones before it: the
// frame in which the hero goes into a later room already shows that room.
struct LaterRoomCase {
    const char* name;
    int32_t room;
    float x, y;
    uint8_t key;             // held until he is through
    int32_t to_room;
};

void PrintTo(const LaterRoomCase& c, std::ostream* out)
{
    *out << c.name;
}

const LaterRoomCase later_room_cases[] = {
    {"SquareToTavern", 1, 40, 200, DIK_UP, 4},
    {"SquareToHouse", 1, 515, 220, DIK_UP, 5},
    {"SquareToEastPart", 1, 560, 300, DIK_RIGHT, 6},
    {"EastPartToMasterHouse", 6, 70, 250, DIK_UP, 7},
};

const LaterRoomCase* later_case;
// The lit share of the frame each pass found presented, by pass.
std::vector<double> lit_seen;
// Once the title card is gone, so that only the rooms light the frame.
const int walk_from = VILLAGE_CARD_GONE;

void walk_through(int pass)
{
    lit_seen.resize(size_t(pass) + 1);
    lit_seen[size_t(pass)] = presented_lit_share();
    if (pass >= walk_from && current_room == later_case->room)
        hold_only({later_case->key});
    else
        hold_only({});
}

class VillageLaterRoom : public ::testing::TestWithParam<LaterRoomCase> {};

TEST_P(VillageLaterRoom, TheFrameOfTheExitShowsTheRoomHeEnters)
{
    const LaterRoomCase& c = GetParam();
    village_start_at(c.room, c.x, c.y);
    later_case = &c;
    lit_seen.clear();
    village_start.each_frame = walk_through;
    village_run("", walk_from + 40);

    int change = -1;
    for (const VillageFrame& frame : village_frames)
        if (frame.room == c.to_room) {
            change = frame.pass - 1;
            break;
        }
    ASSERT_GE(change, walk_from) << "never went through";
    ASSERT_EQ(frame_at(change)->room, c.room);
    // The frame of the change is presented, and not black but for the hero.
    EXPECT_EQ(frame_at(change + 1)->presents, frame_at(change)->presents + 1);
    std::printf("lit share: before the exit %.3f, its frame %.3f, after it %.3f\n", lit_seen[size_t(change)],
                lit_seen[size_t(change) + 1], lit_seen[size_t(change) + 2]);
    EXPECT_GT(lit_seen[size_t(change) + 1], 0.9);
    EXPECT_GT(lit_seen[size_t(change) + 2], 0.9);
}

INSTANTIATE_TEST_SUITE_P(Exits, VillageLaterRoom, ::testing::ValuesIn(later_room_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The master's door, above the head of a hero standing where the house lets
// him out, clear of the tent, the seller and the title card.
constexpr int door_x = 67, door_y = 171, door_w = 60, door_h = 22;
// The door's pixels in the frame each pass found presented, by pass.
std::vector<std::vector<uint16_t>> door_seen;

void into_the_house_and_out(int pass)
{
    door_seen.push_back(presented_block(door_x, door_y, door_w, door_h));
    if (pass == 3)
        village_hero_place(70.0f, 187.0f);    // through the door: it opens, and stays open behind him
    if (pass == 5)
        village_hero_place(279.0f, 398.0f);   // out again, into its box
}

TEST(VillageRooms, TheMastersDoorShowsClosedOnTheFirstFrameOutOfHisHouse)
{
    village_start_at(6, 300.0f, 300.0f);
    door_seen.clear();
    village_start.each_frame = into_the_house_and_out;
    village_run("", 9);
    ASSERT_EQ(frame_at(4)->room, 7);
    ASSERT_EQ(frame_at(6)->room, 6);
    ASSERT_EQ(frame_at(6)->x, 68.5f);
    ASSERT_EQ(frame_at(6)->y, 195.0f);
    // What frame `pass` showed is what the next pass found.
    const auto shown = [](int pass) { return door_seen[size_t(pass) + 1]; };
    const std::vector<uint16_t> closed = shown(2);
    const std::vector<uint16_t> open = shown(7);
    ASSERT_NE(std::count(closed.begin(), closed.end(), uint16_t(0)), std::ptrdiff_t(closed.size())) << "no door drawn";
    EXPECT_NE(open, closed) << "standing in its box, he has it open from the second frame";
    EXPECT_EQ(shown(6), closed) << "the first frame back in the east part shows it closed";
    EXPECT_NE(shown(5), open) << "the frame that leaves the house does not show it open";
}

// ---------------------------------------------------------------------------
// Escape, memory, cost

TEST(VillageScene, EscapeQuitsAndFreesEverything)
{
    village_start_at(4, 340.0f, 130.0f);
    const SceneRun run = village_run(key_at(3, "A") + key_at(20, "ESCAPE"), 40);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_LT(run.result.passes, 25);
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(square_image.pixels, nullptr);
    EXPECT_EQ(tavern_image.pixels, nullptr);
    EXPECT_EQ(weapon_seller_zone.sprite, nullptr);
    EXPECT_EQ(zeto_sprite.frames[0], nullptr);
}

// The mountain sends the hero straight back; the village loads and he leaves
// west on the same frame, the title card still up.
struct RoundTrips {
    int trips = 0;
    int wanted = 0;
    std::vector<int> live_blocks;    // at each arrival in the mountain
    std::vector<int> sound_slots;
    std::vector<long> peak_rss_kb;
};

RoundTrips round_trips;

void mountain_sends_back()
{
    // The pass that takes the quit still calls the scene once.
    if (round_trips.trips >= round_trips.wanted)
        return;
    round_trips.live_blocks.push_back(sprite_live_blocks());
    int slots = 0;
    for (const SoundSlot& slot : sound_slots)
        if (slot.in_use || slot.buffer)
            ++slots;
    round_trips.sound_slots.push_back(slots);
    round_trips.peak_rss_kb.push_back(peak_rss_kb());
    if (++round_trips.trips >= round_trips.wanted) {
        host_post_message(WM_DESTROY, 0, 0);
        return;
    }
    current_scene = SCENE_VILLAGE;
    current_room = 1;
    hero_sprite.x = -8.0f;
    hero_sprite.y = 223.0f;
}

TEST(VillageMemory, FiftyVisitsLeaveNothingMade)
{
    village_start_at(1, -8.0f, 223.0f);
    village_start.each_frame = count_baseline;
    round_trips = RoundTrips{};
    round_trips.wanted = 50;
    scene_table[SCENE_MOUNTAIN - SCENE_FIRST] = mountain_sends_back;
    village_run("", 200);
    ASSERT_EQ(round_trips.trips, 50);
    std::printf("live Sprite blocks outside the village: %d; peak RSS after 10 visits %ld kB, after 50 %ld kB\n",
                baseline_blocks, round_trips.peak_rss_kb[9], round_trips.peak_rss_kb[49]);
    for (size_t i = 0; i < round_trips.live_blocks.size(); ++i) {
        ASSERT_EQ(round_trips.live_blocks[i], baseline_blocks) << "visit " << i;
        ASSERT_EQ(round_trips.sound_slots[i], 0) << "visit " << i;
    }
    EXPECT_EQ(sprite_live_blocks(), 0);
}

// Between the square and the east part, one room change a frame.
std::vector<int> shuttle_blocks;

// From the first frame after the title card is gone.
const int shuttle_from = VILLAGE_CARD_GONE;

void shuttle(int pass)
{
    if (pass < shuttle_from)
        return;
    shuttle_blocks.push_back(sprite_live_blocks());
    if (current_room == 1)
        hero_sprite.x = 600.0f;
    else
        hero_sprite.x = -11.0f;
    hero_sprite.y = 300.0f;
}

TEST(VillageMemory, TwoHundredRoomChangesMakeNothing)
{
    village_start_at(1, 300.0f, 300.0f);
    shuttle_blocks.clear();
    village_start.each_frame = shuttle;
    village_run("", shuttle_from + 202);
    int changes = 0;
    for (size_t i = 1; i < village_frames.size(); ++i)
        if (village_frames[i].room != village_frames[i - 1].room)
            ++changes;
    EXPECT_GE(changes, 200);
    ASSERT_FALSE(shuttle_blocks.empty());
    std::printf("live Sprite blocks in the village: %d\n", shuttle_blocks.front());
    for (int blocks : shuttle_blocks)
        ASSERT_EQ(blocks, shuttle_blocks.front());
}

// The tavern with a seller's panel open: four people, six pieces of
// furniture, the fire, the front pass and the longest list of lines.
std::chrono::steady_clock::time_point timing_start, timing_end;
int timing_first, timing_last;

void timing_frame(int pass)
{
    if (pass == timing_first)
        timing_start = std::chrono::steady_clock::now();
    if (pass == timing_last)
        timing_end = std::chrono::steady_clock::now();
}

TEST(VillagePerformance, AFrameOfTheTavernWithASellersPanelOpen)
{
    village_start_at(4, 340.0f, 130.0f);
    village_start.each_frame = timing_frame;
    const int passes = 3000;
    timing_first = 10;
    timing_last = timing_first + passes;
    scene_table[SCENE_VILLAGE - SCENE_FIRST] = village_test_frame;
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = key_at(3, "A");
    options.frames = timing_last + 2;
    options.start_scene = SCENE_VILLAGE;
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(state_value(result.state, "hero.dialogue_open"), "1");
    EXPECT_EQ(state_value(result.state, "hero.input_blocked"), "1");
    const double ms = std::chrono::duration<double, std::milli>(timing_end - timing_start).count() / passes;
    std::printf("village tavern: %.3f ms of work per pass over %d passes\n", ms, passes);
    RecordProperty("ms_per_pass", std::to_string(ms));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 1.0);
#endif
    // Under the sanitizers the figure is reported only: it says more about the
    // machine's load than about the game.
}

} // namespace
