// The first dungeon's frame played through the headless runner: the delayed
// load, the entry room, the ambience, the death sequence and the game over,
// and room 2's wall piece on the frame the hero leaves the room.
#include "first_dungeon_fixture.h"
#include "scene_run.h"

#include "battle/battle_records.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/dungeon_shared.h"

#include <algorithm>

TEST(FirstDungeonScene, LoadsOnThe1530thPassAndPlacesTheHeroAtTheCorridorsEastEnd)
{
    const DungeonRun run = dungeon_run("", 3);
    EXPECT_EQ(dungeon_trace(run, DUNGEON_LOAD_PASS - 1, "scene_loaded"), "0");
    EXPECT_EQ(dungeon_trace(run, DUNGEON_LOAD_PASS, "scene_loaded"), "1");
    EXPECT_EQ(dungeon_trace(run, DUNGEON_LOAD_PASS, "room_ready"), "1");
    EXPECT_EQ(dungeon_state(run, "current_scene"), "3");
    EXPECT_EQ(dungeon_state(run, "current_room"), "1");
    EXPECT_EQ(dungeon_state(run, "previous_room"), "1");
    EXPECT_EQ(dungeon_state(run, "hero_x"), "440");
    EXPECT_EQ(dungeon_state(run, "hero_y"), "214");
    // No frame waits before the load: 1530 waited frames would take 45 s.
    EXPECT_LT(std::stoi(dungeon_trace(run, DUNGEON_LOAD_PASS - 1, "virtual_ms")), 10000);
    EXPECT_GE(std::stoi(dungeon_trace(run, DUNGEON_LOAD_PASS + 2, "virtual_ms")) -
                  std::stoi(dungeon_trace(run, DUNGEON_LOAD_PASS + 1, "virtual_ms")),
              30);
}

namespace {

int first_sound(const std::vector<SoundLine>& events, const std::string& op, const std::string& file)
{
    const std::vector<int> passes = sound_passes(events, op, file);
    return passes.empty() ? -1 : passes.front();
}

// What another scene left loaded in the slots when the first dungeon is entered.
void leave_a_sound_loaded(int pass)
{
    if (pass == 0)
        sound_load_wav("portal.wav", SOUND_CTRL_ALL);
}

} // namespace

TEST(FirstDungeonScene, TheAmbienceWaitsForTheLoadThenFireAndMusicPlay)
{
    dungeon_start.before_pass = leave_a_sound_loaded;
    const std::vector<SoundLine> events = dungeon_run("", 3).sounds;
    for (const SoundLine& event : events) {
        if (event.op == "play") {
            EXPECT_GE(event.pass, DUNGEON_LOAD_PASS) << "played before the load: " << event.file;
        }
        if (event.op == "load") {
            EXPECT_GE(event.slot, 0) << "failed to load " << event.file;
        }
    }
    // The load's own pass goes on as an ordinary frame.
    EXPECT_EQ(first_sound(events, "load", "./boss.wav"), DUNGEON_LOAD_PASS);
    EXPECT_EQ(first_sound(events, "play", "firec.wav"), DUNGEON_LOAD_PASS);
    EXPECT_EQ(first_sound(events, "play", "./Maps/Dungeon1/dungeon1_music.wav"), DUNGEON_LOAD_PASS);
}

TEST(FirstDungeonScene, EscapeDuringTheLoadDelayQuits)
{
    const DungeonRun run = dungeon_run("100 101 ESCAPE\n", 10);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_LT(run.result.passes, 110);
    EXPECT_EQ(scene_loaded, 0);
}

namespace {

int32_t boss_hp_before_load;

void note_boss_hp(int pass)
{
    if (pass == DUNGEON_LOAD_PASS)
        boss_hp_before_load = boss1_record.hp;
}

} // namespace

TEST(FirstDungeonScene, EnteringWithTheStoneSetsThePedestalAndChestAndKeepsTheBossDead)
{
    dungeon_start.adjust = [] {
        hero_state.key_items[KEY_HELD_STONE] = 1;
        hero_state.story_stage = 2;
        boss1_record.hp = 40;
    };
    dungeon_start.before_pass = note_boss_hp;
    const DungeonRun run = dungeon_run("", 1);
    EXPECT_EQ(boss_hp_before_load, -5) << "the corridor boss stays dead before anything is loaded";
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[5]"), "1");
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[6]"), "1");
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[4]"), "0");
}

namespace {

constexpr int DEATH_PASS = DUNGEON_LOAD_PASS + 5;
float death_counter_start;

void die(int pass)
{
    if (pass == DEATH_PASS) {
        hero_state.hp = 0.0f;
        hero_battle_sprite.game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] = death_counter_start;
        hero_state.puzzle_flags[0] = 1;
        hero_state.puzzle_flags[9] = 1;
    }
}

DungeonRun die_and_run(const std::string& keys, float counter_start, int frames)
{
    death_counter_start = counter_start;
    dungeon_start.before_pass = die;
    return dungeon_run(keys, frames);
}

int game_over_pass(const DungeonRun& run)
{
    return dungeon_first(run, "current_scene", "-1");
}

} // namespace

TEST(FirstDungeonScene, WithoutAKeyTheDeathSequenceLasts300FramesThenTheTitle)
{
    const DungeonRun run = die_and_run("", 0.0f, 320);
    const int over = game_over_pass(run);
    EXPECT_EQ(over, DEATH_PASS + 300);
    EXPECT_EQ(dungeon_trace(run, over, "scene_loaded"), "0");
    EXPECT_EQ(dungeon_trace(run, over, "room_ready"), "0");
    EXPECT_EQ(dungeon_state(run, "current_scene"), "-1");
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[0]"), "0");
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[9]"), "0");
    EXPECT_EQ(hero_battle_sprite.game_floats[HERO_BATTLE_FLOAT_RUN_SPEED], 0.0f);
    EXPECT_EQ(dungeon_made_count(), 0) << "the scene freed everything it made";
}

TEST(FirstDungeonScene, AEndsTheDeathScreenOnlyFromThe19thDeathFrame)
{
    // A held from the first death frame: frames 1 to 18 ignore it, the 19th
    // takes it, the game is over on the 20th.
    const DungeonRun run =
        die_and_run(std::to_string(DEATH_PASS) + " " + std::to_string(DEATH_PASS + 40) + " A\n", 0.0f, 60);
    EXPECT_EQ(game_over_pass(run), DEATH_PASS + 19);
}

TEST(FirstDungeonScene, ARunSpeedLeftInTheDeathCounterShortensTheSequence)
{
    const DungeonRun run = die_and_run("", 5.0f, 320);
    EXPECT_EQ(game_over_pass(run), DEATH_PASS + 296);
}

namespace {

constexpr int PORTAL_PASS = DUNGEON_LOAD_PASS + 10;

void use_the_portal(int pass)
{
    if (pass == PORTAL_PASS - 1)
        hero_state.puzzle_flags[7] = 1;
    if (pass == PORTAL_PASS)
        dungeon_leave_through_portal();
}

} // namespace

TEST(FirstDungeonScene, ThePortalLeadsToTheMountainBeforeTheScrollIsRead)
{
    // The mountain's slot holds a probe, so the pass after the portal shows
    // what the dungeon handed over.
    install_handover_probe(SCENE_MOUNTAIN);
    dungeon_start.before_pass = use_the_portal;
    const DungeonRun run = dungeon_run("", 15);
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "current_scene"), "4");
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "current_room"), "34");
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "previous_room"), "0");
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "scene_loaded"), "0");
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "room_ready"), "0");
    EXPECT_EQ(dungeon_state(run, "hero.puzzle_flags[7]"), "0");
    EXPECT_EQ(dungeon_made_count(), 0);
    EXPECT_EQ(snd_first_dungeon_music, 0);
    EXPECT_EQ(sound_status(hero_state.battle_sounds[BATTLE_SOUND_STAR]), -1) << "every slot was deleted";
}

TEST(FirstDungeonScene, ThePortalLeadsToTheVillainOnceTheScrollIsRead)
{
    dungeon_start.adjust = [] { hero_state.key_items[KEY_RIDDLE_READ] = 1; };
    dungeon_start.before_pass = use_the_portal;
    const DungeonRun run = dungeon_run("", 11);
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS, "current_scene"), "6");
    EXPECT_EQ(dungeon_trace(run, PORTAL_PASS - 1, "scene_loaded"), "1");
}

TEST(FirstDungeonScene, TheFireIsSilentInTheFountainRoom)
{
    dungeon_start.room = 4;
    const std::vector<SoundLine> events = dungeon_run("", 20).sounds;
    EXPECT_EQ(first_sound(events, "play", "firec.wav"), -1);
    EXPECT_EQ(first_sound(events, "play", "./Maps/Dungeon1/dungeon1_music.wav"), DUNGEON_LOAD_PASS);
}

namespace {

// Leaving room 2 by one of its edges: the right wall piece still stands on
// the frame the hero leaves it, and the room he enters lets go of it.
struct LeaveRoom2Case {
    const char* name;
    float x, y;
    const char* key;
    int target;
    bool target_has_piece;   // the room entered makes a wall piece of its own
};

void PrintTo(const LeaveRoom2Case& leave, std::ostream* out)
{
    *out << leave.name;
}

const LeaveRoom2Case leave_room2_cases[] = {
    {"north", 280.0f, 150.0f, "UP", 3, false},
    {"south", 280.0f, 300.0f, "DOWN", 4, false},
    {"west", 100.0f, 220.0f, "LEFT", 27, true},
};

LeaveRoom2Case leaving;

// The wall piece as room 2 holds it, and where it stands on the screen.
constexpr int PIECE_X = 350;
std::vector<uint16_t> piece_pixels;
int piece_width, piece_height;

// The last frame presented in room 2 and the one presented as the hero left
// it, the room he entered, and whether the wall piece was still made once
// that room was set up.
std::vector<uint16_t> room2_frame;
std::vector<uint16_t> leaving_frame;
int presents_before_leaving = -1, presents_after_leaving = -1;
int entered_room = -1;
int piece_made_after_setup = -1;
bool left_room2;

void place_in_room2()
{
    hero_state.field_sprite->x = leaving.x;
    hero_state.field_sprite->y = leaving.y;
}

void watch_room2(int pass)
{
    if (pass <= DUNGEON_LOAD_PASS)
        return;
    if (!left_room2 && current_room == 2) {
        if (room_ready == 1 && piece_pixels.empty() && dungeon_sprite_made(&cover_sprite)) {
            const Surface* frame = cover_sprite.frames[0];
            piece_width = frame->width;
            piece_height = frame->height;
            for (int y = 0; y < piece_height; ++y)
                for (int x = 0; x < piece_width; ++x)
                    piece_pixels.push_back(frame->pixels[y * (frame->pitch / 2) + x]);
        }
        if (room_ready == 1 && headless_present_count() > presents_before_leaving && headless_frame()) {
            const uint16_t* frame = headless_frame();
            room2_frame.assign(frame, frame + 640 * 480);
        }
        presents_before_leaving = headless_present_count();
        return;
    }
    if (!left_room2) {
        left_room2 = true;
        entered_room = current_room;
        presents_after_leaving = headless_present_count();
        const uint16_t* frame = headless_frame();
        leaving_frame.assign(frame, frame + 640 * 480);
        return;
    }
    if (piece_made_after_setup < 0 && room_ready == 1 && current_room == entered_room)
        piece_made_after_setup = dungeon_sprite_made(&cover_sprite) ? 1 : 0;
}

class LeaveRoom2 : public testing::TestWithParam<LeaveRoom2Case> {};

} // namespace

TEST_P(LeaveRoom2, TheRightWallPieceStandsOnTheFrameTheHeroLeaves)
{
    leaving = GetParam();
    dungeon_start.room = 2;
    dungeon_start.adjust = place_in_room2;
    dungeon_start.before_pass = watch_room2;
    dungeon_run(dungeon_keys(1, 80, leaving.key), 80);

    ASSERT_TRUE(left_room2);
    EXPECT_EQ(entered_room, leaving.target);
    ASSERT_FALSE(piece_pixels.empty());
    EXPECT_EQ(presents_after_leaving, presents_before_leaving + 1) << "the leaving frame is presented";
    // Where room 2's frames show the piece (the bars drawn over it aside),
    // the frame he leaves on shows it too.
    ASSERT_EQ(room2_frame.size(), size_t(640 * 480));
    int drawn = 0, covered = 0, shown = 0;
    for (int y = 0; y < std::min(piece_height, 480); ++y)
        for (int x = 0; x < piece_width && PIECE_X + x < 640; ++x) {
            const uint16_t piece = piece_pixels[size_t(y * piece_width + x)];
            const size_t at = size_t(y * 640 + PIECE_X + x);
            drawn += piece != 0;
            if (piece == 0 || room2_frame[at] != piece)
                continue;
            ++covered;
            shown += leaving_frame[at] == piece;
        }
    // The piece is see-through scenery: its outline and name are what it draws.
    EXPECT_GT(covered, drawn / 2);
    EXPECT_EQ(shown, covered);
    // The room entered frees what room 2 left; room 27 makes its own piece.
    EXPECT_EQ(piece_made_after_setup, leaving.target_has_piece ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, LeaveRoom2, testing::ValuesIn(leave_room2_cases),
                         [](const testing::TestParamInfo<LeaveRoom2Case>& info) {
                             return std::string(info.param.name);
                         });
