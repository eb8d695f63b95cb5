// The water-channel puzzle played: plates toggle once per step onto them,
// both ways, and not during a battle; each colour's slot, cover and door
// show and obey their plates; the doors slide open with the quake, stand open
// when the hero comes straight back, and sound the quake when he leaves.
#include "second_dungeon_fixture.h"

#include "hero/sprite_builders.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/water_puzzle.h"
#include "scenes/second_dungeon/water_shared.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Plays of a sound file whose name ends in `file`, by pass.
std::vector<int> plays_of(const WaterRun& run, const std::string& file)
{
    // Collects the pass of each sound line that plays a file whose name ends in `file`, so
    // "./heal2.wav" matches however the runner prefixes the path; the size check comes first
    // because compare throws when its start lies past the end of a shorter name.
    std::vector<int> passes;
    for (const SoundLine& line : run.sounds)
        if (line.op == "play" && line.file.size() >= file.size() &&
            line.file.compare(line.file.size() - file.size(), file.size(), file) == 0)
            passes.push_back(line.pass);
    return passes;
}

// Plate bytes as a mask, bit n for byte n.
constexpr uint8_t plates(std::initializer_list<int> bytes)
{
    // Builds the mask bit by bit: plates({0, 1}) gives 1 | 2 = 3, plates({2, 3}) gives 12, and
    // plates({}) gives 0, so no plate is down.
    uint8_t mask = 0;
    for (int byte : bytes)
        mask = uint8_t(mask | (1 << byte));
    return mask;
}

// Sets all eight plate bytes from the mask, each to 0 or 1, so any byte whose bit is clear is
// raised even if an earlier test left it down; for example, 12 sets bytes 2 and 3 to 1 and the
// rest to 0.
void flags_down(uint8_t mask)
{
    for (int byte = 0; byte < 8; ++byte)
        hero_state.puzzle_flags[byte] = (mask >> byte) & 1;
}

// ---------------------------------------------------------------------------
// Plates

struct PlateCase {
    int room;
    int byte;
    int slot;          // the plate's pool slot
    float x, y;        // where the hero stands
    // Whether this spot should press the plate; when false, the byte must stay 0 and no heal sound
    // may play.
    bool on_plate;
};

// gtest calls this to name a failing case in its output instead of dumping the struct's bytes.
void PrintTo(const PlateCase& c, std::ostream* out)
{
    *out << "room " << c.room << ", byte " << c.byte << ", hero at (" << c.x << ", " << c.y << ")" << (c.on_plate ? " on the plate" : " beside it");
}

// The first eight rows have one plate per byte; the rest probe the zones' bounds. The upper zone
// includes x 256 and 336 and y 32, but not 255.5, 336.5 or 32.5. The middle zone excludes y 96 but
// includes 96.5 and 112.
constexpr PlateCase plate_cases[] = {
    {24, 0, 1, 296, 20, true},
    {26, 1, 3, 296, 104, true},
    {9, 2, 2, 296, 20, true},
    {21, 3, 3, 296, 104, true},
    {18, 4, 2, 296, 20, true},
    {30, 5, 1, 296, 20, true},
    {37, 6, 2, 296, 20, true},
    {42, 7, 1, 296, 20, true},
    // The zones' edges: the upper one x 256 to 336 up to y 32, the middle
    // one x 256 to 331 below y 96 down to 112.
    {24, 0, 1, 256, 32, true},
    {24, 0, 1, 336, 10, true},
    {24, 0, 1, 336.5f, 10, false},
    {24, 0, 1, 300, 32.5f, false},
    {24, 0, 1, 255.5f, 10, false},
    {21, 3, 3, 331, 112, true},
    {21, 3, 3, 331.5f, 104, false},
    {21, 3, 3, 300, 96, false},
    {21, 3, 3, 300, 96.5f, true},
    {21, 3, 3, 300, 112.5f, false},
};

// The passes at which plate_pass moves the hero: onto the plate at 1, away at 6, back at 9. The
// run is 14 passes, so the plate's byte is sampled 13 times.
constexpr int STEP_ON = 1;
constexpr int STEP_OFF = 6;
constexpr int STEP_BACK = 9;
constexpr int PLATE_RUN = 14;

PlateCase plate;
std::vector<int> flag_after;   // the plate's byte after each pass, from pass 0

// Keeps the plate's byte per pass, so that flag_after[k] is its value after pass k: pass p records
// what pass p - 1 left.
void plate_pass(int pass)
{
    if (pass >= 1)
        flag_after.push_back(hero_state.puzzle_flags[plate.byte]);   // after pass - 1
    // Zeroing the first monster's hp once the room is set up keeps a fight from starting, because
    // a plate is not pressed while the room fights.
    if (room_ready == 1)
        room_monsters[0].hp = 0;
    // The hero is placed before the pass runs, so the pass numbered STEP_ON is the first one that
    // sees him on the plate.
    if (pass == STEP_ON || pass == STEP_BACK) {
        hero_sprite.x = plate.x;
        hero_sprite.y = plate.y;
    } else if (pass == STEP_OFF) {
        hero_sprite.x = 150.0f;
        hero_sprite.y = 200.0f;
    }
}

class WaterPlate : public ::testing::TestWithParam<PlateCase> {};

} // namespace

TEST_P(WaterPlate, ToggledOncePerStepOntoIt)
{
    // plate_pass reads this global, so it must be set before water_run; flag_after is cleared
    // because each instance appends from pass 1.
    plate = GetParam();
    flag_after.clear();
    water_start.room = plate.room;
    water_start.x = 150.0f;
    water_start.y = 200.0f;
    water_start.before_pass = plate_pass;
    const WaterRun run = water_run("", PLATE_RUN);
    // 14 passes record values from pass 1 through 13, giving 13 entries, with index 12 the last.
    ASSERT_GE(flag_after.size(), size_t(PLATE_RUN - 1));

    const std::vector<int> heal = plays_of(run, "./heal2.wav");
    if (!plate.on_plate) {
        EXPECT_EQ(flag_after.back(), 0);
        EXPECT_TRUE(heal.empty());
        return;
    }
    // Standing on it: down once; off and on again: up again.
    EXPECT_EQ(flag_after[STEP_ON - 1], 0);
    EXPECT_EQ(flag_after[STEP_ON], 1) << "pressed on the first frame on it";
    EXPECT_EQ(flag_after[STEP_OFF - 1], 1) << "standing still changes nothing";
    EXPECT_EQ(flag_after[STEP_BACK - 1], 1) << "stepping off changes nothing";
    EXPECT_EQ(flag_after[STEP_BACK], 0) << "the next step onto it raises it";
    EXPECT_EQ(flag_after.back(), 0);
    // The sound must play on exactly the two toggling passes, 1 and 9; a second play while he
    // stands still would add a pass.
    EXPECT_EQ(heal, (std::vector<int>{STEP_ON, STEP_BACK})) << "each toggle sounds once";
    // After pass 13 the byte is 0 again, so the plate's pool slot must be showing its raised
    // frame.
    EXPECT_EQ(room_sprite_pool[plate.slot].current_frame, 1) << "a raised plate shows frame 1";
}

// Several rows share a room, so the index is appended to make each name unique, giving names like
// room_24_8; gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(EveryPlate, WaterPlate, ::testing::ValuesIn(plate_cases),
                         [](const ::testing::TestParamInfo<PlateCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });

namespace {

// Room 9's slime meets the hero; while they fight he stands on the plate.
int battle_passes;

// Runs each pass but acts only during a battle: it counts those passes and keeps the hero on room
// 9's plate, at the same spot as its plate case.
void stand_on_plate_in_battle(int)
{
    if (!battle_record.battle_active)
        return;
    ++battle_passes;
    hero_sprite.x = 296.0f;
    hero_sprite.y = 20.0f;
}

} // namespace

TEST(WaterPlateBattle, APlateIsNotPressedWhileTheRoomFights)
{
    water_start.room = 9;
    water_start.x = 300.0f;
    water_start.y = 150.0f;   // in the slime's chase zone
    water_start.before_pass = stand_on_plate_in_battle;
    battle_passes = 0;
    const WaterRun run = water_run("", 200);
    // More than 100 of the 200 passes in battle means the hero stood on the plate long enough to
    // have pressed it if fighting did not prevent it.
    ASSERT_GT(battle_passes, 100) << "the slime met the hero";
    EXPECT_EQ(water_state(run, "battle.battle_active"), "1");
    EXPECT_EQ(water_state(run, "hero.puzzle_flags[2]"), "0");
    // Slot 2 is room 9's plate in plate_cases; frame 1 shows it raised.
    EXPECT_EQ(room_sprite_pool[2].current_frame, 1);
}

namespace {

// ---------------------------------------------------------------------------
// Slots: water pours only while both plates of the colour are down.

struct SlotCase {
    int room;
    uint8_t down;
    bool flowing;
};

void PrintTo(const SlotCase& c, std::ostream* out)
{
    *out << "room " << c.room << ", plates down " << int(c.down) << (c.flowing ? ": flowing" : ": dry");
}

// Each room's slot is fed by its colour's two bytes: 4 by 0 and 1, 12 by 2 and 3, 31 by 4 and 5,
// 34 by 6 and 7. A single byte, or another colour's bytes, leave it dry; for example, room 12 with
// bytes 2 and 1 has only one gold plate down.
constexpr SlotCase slot_cases[] = {
    {4, plates({0, 1}), true},  {4, plates({0}), false}, {4, plates({1}), false}, {4, plates({}), false},
    {12, plates({2, 3}), true}, {12, plates({2, 1}), false},
    {31, plates({4, 5}), true}, {31, plates({5}), false},
    {34, plates({6, 7}), true}, {34, plates({0, 1, 2, 3, 4, 5}), false},
};

SlotCase slot;
std::vector<int> slot_frames;     // the slot's frame after each pass
std::vector<int> river_playing;   // the river's playing bit after each pass
bool water_shown;

// The flags are set on pass 0, before the room reads them. Pool slot 3 is the slot, and slots 9
// and 10 are the waterfall and the strip; water_shown is overwritten each pass, so it ends up
// holding the last pass's state.
void slot_pass(int pass)
{
    if (pass == 0)
        flags_down(slot.down);
    if (pass >= 1) {
        slot_frames.push_back(room_sprite_pool[3].current_frame);
        river_playing.push_back(sound_status(snd_river) & SOUND_STATUS_PLAYING);
        water_shown = sprite_visible(&room_sprite_pool[9]) && sprite_visible(&room_sprite_pool[10]);
    }
}

class WaterSlot : public ::testing::TestWithParam<SlotCase> {};

} // namespace

TEST_P(WaterSlot, PoursOnlyWithBothPlatesDown)
{
    slot = GetParam();
    slot_frames.clear();
    river_playing.clear();
    water_start.room = slot.room;
    water_start.x = 300.0f;
    water_start.y = 330.0f;
    water_start.before_pass = slot_pass;
    water_run("", 30);
    // 30 passes give 29 samples, one after each of passes 0 to 28.
    ASSERT_EQ(slot_frames.size(), size_t(29));
    EXPECT_EQ(water_shown, slot.flowing) << "the waterfall and the strip over the slot";
    // front() is the river's state after pass 0, so flowing water must already sound on the room's
    // first frame.
    EXPECT_EQ(river_playing.front() != 0, slot.flowing) << "the river runs from the first frame";
    if (!slot.flowing) {
        EXPECT_TRUE(std::all_of(slot_frames.begin(), slot_frames.end(), [](int f) { return f == 0; }));
        return;
    }
    // Flowing water cycles between frames 1 and 2; finding a 2 shows it animates rather than
    // sitting on 1.
    EXPECT_TRUE(std::all_of(slot_frames.begin(), slot_frames.end(), [](int f) { return f == 1 || f == 2; }));
    EXPECT_NE(std::find(slot_frames.begin(), slot_frames.end(), 2), slot_frames.end()) << "the water moves";
}

INSTANTIATE_TEST_SUITE_P(EveryColour, WaterSlot, ::testing::ValuesIn(slot_cases),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });

namespace {

// ---------------------------------------------------------------------------
// Covers: the four states of a colour, and the colours' rooms.

struct CoverCase {
    int room;
    uint8_t down;
    const char* background;
    // The cover's frame after the last pass, checked only when the cover is visible.
    int cover_frame_at_end;     // -1: the cover is hidden
    bool waterfall, low_strips;
    int held_frames;            // frames after which the hero is held: while the
                                // cover shows frames 2 and 3 of its rise
    bool heal_at_setup;
};

void PrintTo(const CoverCase& c, std::ostream* out)
{
    *out << "room " << c.room << ", plates down " << int(c.down);
}

// Room 22 uses bytes 2 and 3. With only the first of them down, it shows map22a and the waterfall.
// With only the second, the cover rises to frame 4 and holds the hero 8 passes. With both, the
// cover shows frame 0 and the low strips. The other rooms repeat these states with their own
// bytes, and room 41 with byte 3 behaves as if no plate were down.
constexpr CoverCase cover_cases[] = {
    {22, plates({}), "map22.bmp", 1, false, false, 0, false},
    {22, plates({2}), "map22a.bmp", -1, true, false, 0, false},
    {22, plates({3}), "map22.bmp", 4, false, false, 8, true},
    {22, plates({2, 3}), "map22.bmp", 0, false, true, 0, true},
    {28, plates({0, 1}), "map22.bmp", 0, false, true, 0, true},
    {28, plates({0}), "map22a.bmp", -1, true, false, 0, false},
    {39, plates({5}), "map22.bmp", 4, false, false, 8, true},
    {41, plates({6}), "map22a.bmp", -1, true, false, 0, false},
    {41, plates({3}), "map22.bmp", 1, false, false, 0, false},
};

CoverCase cover;
std::vector<std::string> pictures_loaded;
std::vector<int> cover_blocked;   // input_blocked after each pass
int cover_frame_end;
// Overwritten on every pass, so after the run these hold the last pass's state.
bool cover_shown, waterfall_shown, low_strips_shown, top_strip_shown;

// Records every picture path the room builds, in order; the observer is set on pass 0 and must be
// cleared after the run so that later tests stop appending here.
void picture_seen(const char* picture)
{
    pictures_loaded.push_back(picture);
}

void cover_pass(int pass)
{
    if (pass == 0) {
        flags_down(cover.down);
        build_picture_observer = picture_seen;
    }
    if (pass >= 1) {
        cover_blocked.push_back(hero_state.input_blocked);
        cover_frame_end = room_sprite_pool[9].current_frame;
        cover_shown = sprite_visible(&room_sprite_pool[9]);
        waterfall_shown = sprite_visible(&room_sprite_pool[4]);
        top_strip_shown = sprite_visible(&room_sprite_pool[3]);
        low_strips_shown = sprite_visible(&room_sprite_pool[7]) && sprite_visible(&room_sprite_pool[8]);
    }
}

class WaterCover : public ::testing::TestWithParam<CoverCase> {};

} // namespace

TEST_P(WaterCover, ShowsThePlatesOfItsColour)
{
    cover = GetParam();
    pictures_loaded.clear();
    cover_blocked.clear();
    water_start.room = cover.room;
    water_start.x = 300.0f;
    water_start.y = 350.0f;
    water_start.before_pass = cover_pass;
    const WaterRun run = water_run("", 30);
    build_picture_observer = nullptr;

    const std::string wanted = std::string("./Maps/Dungeon2/") + cover.background;
    EXPECT_NE(std::find(pictures_loaded.begin(), pictures_loaded.end(), wanted), pictures_loaded.end())
        << "the background " << cover.background;
    EXPECT_EQ(cover_shown, cover.cover_frame_at_end >= 0);
    // A hidden cover's frame is not checked; only its visibility is.
    if (cover.cover_frame_at_end >= 0) {
        EXPECT_EQ(cover_frame_end, cover.cover_frame_at_end);
    }
    EXPECT_EQ(waterfall_shown, cover.waterfall);
    EXPECT_EQ(low_strips_shown, cover.low_strips);
    EXPECT_EQ(top_strip_shown, cover.waterfall || cover.low_strips) << "water runs while plate A is down";
    // Counts the passes on which input was blocked; a rising cover gives 8, and any other state
    // gives 0.
    const int held = int(std::count(cover_blocked.begin(), cover_blocked.end(), 1));
    EXPECT_EQ(held, cover.held_frames) << "the hero is held while the cover rises; its last frame frees him";
    EXPECT_EQ(cover_blocked.back(), 0);
    const std::vector<int> heal = plays_of(run, "./heal2.wav");
    // Exactly one heal sound in the states where the cover starts by rising or stands lowered;
    // none in the other two.
    EXPECT_EQ(heal.size(), cover.heal_at_setup ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(FourStates, WaterCover, ::testing::ValuesIn(cover_cases),
                         [](const ::testing::TestParamInfo<CoverCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });

namespace {

// ---------------------------------------------------------------------------
// Doors: each opens only for its own plates; the green one wants gold and
// green down, purple and red up.

struct DoorCase {
    int room;
    // Indexes door_open; `behind` is the room the open door leads to.
    int colour;
    int behind;
    uint8_t down;
    bool opens;
};

void PrintTo(const DoorCase& c, std::ostream* out)
{
    *out << "room " << c.room << ", colour " << c.colour << ", plates down " << int(c.down) << (c.opens ? ": opens" : ": stays shut");
}

// The green door in room 44 opens only with bytes 2, 3, 6 and 7 down. Adding byte 5, or pressing
// all eight, keeps it shut, as does pressing 6 and 7 alone.
constexpr DoorCase door_cases[] = {
    {6, 0, 9, plates({0, 1}), true},
    {6, 0, 9, plates({0}), false},
    {6, 0, 9, plates({1, 2, 3}), false},
    {15, 1, 18, plates({2, 3}), true},
    {15, 1, 18, plates({3}), false},
    {33, 2, 37, plates({4, 5}), true},
    {33, 2, 37, plates({4, 6, 7}), false},
    {44, 3, 45, plates({2, 3, 6, 7}), true},
    {44, 3, 45, plates({0, 1, 2, 3, 4, 5, 6, 7}), false},
    {44, 3, 45, plates({6, 7}), false},
    {44, 3, 45, plates({2, 3, 6, 7, 5}), false},
    {44, 3, 45, plates({0, 1, 4, 5}), false},
};

DoorCase door;
std::vector<float> door_y;
std::vector<int> quake_looping;

// Samples the door's y and whether the quake is looping only while the hero is in the door's room,
// so both vectors stop at the pass he goes through.
void door_pass(int pass)
{
    if (pass == 0)
        flags_down(door.down);
    if (room_ready == 1)
        room_monsters[0].hp = 0;
    if (pass >= 1 && current_room == door.room) {
        door_y.push_back(room_sprite_pool[4].y);
        quake_looping.push_back((sound_status(snd_quake) & SOUND_STATUS_LOOPING) != 0);
    }
}

class WaterDoor : public ::testing::TestWithParam<DoorCase> {};

} // namespace

TEST_P(WaterDoor, OpensForItsOwnPlatesOnly)
{
    door = GetParam();
    door_y.clear();
    quake_looping.clear();
    water_start.room = door.room;
    water_start.previous_room = 3;
    water_start.x = 265.0f;
    water_start.y = 400.0f;
    water_start.before_pass = door_pass;
    // Up from the first frame: held while the door slides, then through it.
    const WaterRun run = water_run(water_keys(1, 200, "UP"), 200);

    // A shut door never moves from y -20, and the quake never loops.
    if (!door.opens) {
        EXPECT_EQ(water_state(run, "current_room"), std::to_string(door.room)) << "the shut door holds him";
        EXPECT_EQ(door_open[door.colour], 0);
        EXPECT_TRUE(std::all_of(door_y.begin(), door_y.end(), [](float y) { return y == -20.0f; }));
        EXPECT_TRUE(std::all_of(quake_looping.begin(), quake_looping.end(), [](int q) { return q == 0; }));
        return;
    }
    // The slide: 72 frames of 2.5 pixels with the quake looping and the hero held.
    ASSERT_GT(door_y.size(), size_t(73));
    // Each frame lifts the door 2.5 pixels from -20. Index 0 is -22.5, index 70 is -20 - 71 × 2.5
    // = -197.5, and index 71 reaches -200 after 72 steps (180 pixels), where it stops.
    EXPECT_FLOAT_EQ(door_y[0], -22.5f) << "the slide starts on the room's first frame";
    EXPECT_FLOAT_EQ(door_y[70], -197.5f);
    EXPECT_FLOAT_EQ(door_y[71], -200.0f);
    EXPECT_EQ(quake_looping[0], 1);
    EXPECT_EQ(quake_looping[70], 1);
    EXPECT_EQ(quake_looping[71], 0) << "stopped when the door is up";
    EXPECT_EQ(water_trace(run, 70, "hero_y"), "400") << "held while it slides";
    EXPECT_LT(std::stof(water_trace(run, 71, "hero_y")), 400.0f) << "free on the frame the door is up";
    const int through = water_first(run, "current_room", std::to_string(door.behind));
    // The crossing must come after the 72-frame slide, since the hero is held until then.
    ASSERT_GT(through, 72) << "the open door lets him through";
    // He arrives in the room behind at x 265, y 406, the values the trace shows on his first pass
    // there.
    EXPECT_EQ(water_trace(run, through, "hero_x"), "265");
    EXPECT_EQ(water_trace(run, through, "hero_y"), "406");
    EXPECT_EQ(door_open[door.colour], 1);
}

INSTANTIATE_TEST_SUITE_P(RightAndWrong, WaterDoor, ::testing::ValuesIn(door_cases),
                         [](const ::testing::TestParamInfo<DoorCase>& info) {
                             return "room_" + std::to_string(info.param.room) + "_" + std::to_string(info.index);
                         });

namespace {

// Through the purple door into room 9, straight back out of its doorway, and
// from room 6 out by its left edge.
enum RoundTrip { TO_ROOM_9, BACK_TO_ROOM_6, OUT_LEFT, DONE };
// The stage of the round trip; round_trip_pass moves it forward once per room change, and the test
// requires it to reach DONE.
RoundTrip trip;
float door_y_on_return;
int blocked_on_return;

// On pass 0, only purple's bytes 0 and 1 are set, opening room 6's purple door. Each step then
// waits for a set-up room matching the stage, and zeroes the first monster's hp so no fight stops
// the walk.
void round_trip_pass(int pass)
{
    if (pass == 0)
        flags_down(plates({0, 1}));
    if (room_ready != 1)
        return;
    room_monsters[0].hp = 0;
    // Places him in room 9's doorway so that the held UP key takes him straight back into room 6.
    if (trip == TO_ROOM_9 && current_room == 9) {
        hero_sprite.x = 265.0f;
        hero_sprite.y = 408.0f;
        trip = BACK_TO_ROOM_6;
    } else if (trip == BACK_TO_ROOM_6 && current_room == 6) {
        // Captured on his first set-up pass back in room 6, before anything can slide the door.
        door_y_on_return = room_sprite_pool[4].y;
        blocked_on_return = hero_state.input_blocked;
        // Moving him past the left edge makes room 7 the next room, and leaving that way is what
        // sounds the quake.
        hero_sprite.x = -15.0f;
        hero_sprite.y = 280.0f;
        trip = OUT_LEFT;
    } else if (trip == OUT_LEFT && current_room == 7) {
        trip = DONE;
    }
}

} // namespace

TEST(WaterDoorRoundTrip, StandsOpenOnTheWayBackAndQuakesWhenLeft)
{
    water_start.room = 6;
    water_start.previous_room = 5;
    water_start.x = 265.0f;
    water_start.y = 400.0f;
    water_start.before_pass = round_trip_pass;
    trip = TO_ROOM_9;
    const WaterRun run = water_run(water_keys(1, 250, "UP"), 250);
    ASSERT_EQ(trip, DONE);

    // Each search starts from the previous arrival, so back_in_6 is the return from room 9, not
    // the start in room 6.
    const int in_9 = water_first(run, "current_room", "9");
    const int back_in_6 = water_first(run, "current_room", "6", in_9);
    const int in_7 = water_first(run, "current_room", "7", back_in_6);
    // Coming back out of room 9 puts him at x 290, y 90 in room 6.
    EXPECT_EQ(water_trace(run, back_in_6, "hero_x"), "290");
    EXPECT_EQ(water_trace(run, back_in_6, "hero_y"), "90");
    EXPECT_FLOAT_EQ(door_y_on_return, -200.0f) << "the door stands open at once";
    EXPECT_EQ(blocked_on_return, 0) << "no slide holds the hero";
    const std::vector<int> quakes = plays_of(run, "quake.wav");
    ASSERT_FALSE(quakes.empty());
    EXPECT_EQ(quakes.front(), 0) << "the slide's quake, from the room's first frame";
    // Only one quake is played after he first enters room 9, and it falls on the pass he arrives
    // in room 7.
    EXPECT_EQ(std::count_if(quakes.begin(), quakes.end(), [&](int p) { return p > in_9; }), 1)
        << "none on coming back, one on leaving by the left edge";
    EXPECT_EQ(quakes.back(), in_7);
    EXPECT_EQ(door_open[0], 1) << "kept until room 6 is entered from elsewhere";
}
