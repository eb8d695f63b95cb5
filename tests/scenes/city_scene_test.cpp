// The city's frame: the load and its title card, the north gate back to the
// south forest with everything freed, Escape inside the city, the doors, the
// frame of an exit, and the inn's save point.
#include "city_fixture.h"

#include "host/host.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scenes/save_icon.h"
#include "scenes/towns/city_pool.h"

#include <vector>

namespace {

int32_t blocks_at_start = -1;

struct FrameSeen {
    int pass;
    int32_t room;
    int32_t scene;
    int32_t card_counter;
    bool card_made;
    int presents;
    int door_frame;
    int32_t door_open_frames;
    int32_t blocks;
};

std::vector<FrameSeen> frames;
int door_slot = 1;

void frame_pass(int pass)
{
    if (pass == 0)
        blocks_at_start = sprite_live_blocks();
    frames.push_back({pass, current_room, current_scene, city_title_card_counter,
                      city_title_card.frames[0] != nullptr, headless_present_count(),
                      city_pool(door_slot)->current_frame, door_open_frames, sprite_live_blocks()});
}

const FrameSeen& frame_at(int pass)
{
    return frames.at(size_t(pass));
}

} // namespace

TEST(CityScene, TheTitleCardShowsSixtyOneFramesThenIsDestroyed)
{
    city_start.room = CITY_ROOM_INN;
    city_start.x = 161;
    city_start.y = 106;
    city_start.before_pass = frame_pass;
    const SceneRun run = city_run("", 70);
    // frame_at(n) is the start of pass n: n frames have reached the card.
    for (int pass = 1; pass <= 61; ++pass) {
        EXPECT_EQ(frame_at(pass).card_counter, pass);
        EXPECT_TRUE(frame_at(pass).card_made);
    }
    EXPECT_EQ(frame_at(62).card_counter, CITY_TITLE_CARD_GONE);
    EXPECT_FALSE(frame_at(62).card_made);
    EXPECT_EQ(frame_at(69).card_counter, CITY_TITLE_CARD_GONE);
    // The music starts looping with the load; the fire crackles indoors.
    EXPECT_EQ(city_plays(run, "./Maps/PathongCity/pmusic.wav"), std::vector<int>{0});
    EXPECT_EQ(city_plays(run, "firecc.wav"), std::vector<int>{0});
}

TEST(CityScene, TheNorthGateLeadsToTheForestWithEverythingFreed)
{
    install_handover_probe(SCENE_SOUTH_FOREST);
    city_start.before_pass = frame_pass;   // the forest's gate puts the hero at (481.5, 125)
    city_run(city_keys(70, 80, "UP"), 100);
    ASSERT_GT(handover.pass, 70);
    EXPECT_EQ(handover.scene, SCENE_SOUTH_FOREST);
    EXPECT_EQ(handover.room, 25);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_FLOAT_EQ(handover.hero_x, 272.0f);
    EXPECT_FLOAT_EQ(handover.hero_y, 420.0f);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    // What start-up made and nothing more.
    EXPECT_EQ(frame_at(handover.pass).blocks, blocks_at_start);
    // The exit's frame is not presented; the one before it is.
    EXPECT_EQ(frame_at(handover.pass).presents, frame_at(handover.pass - 1).presents);
    EXPECT_EQ(frame_at(handover.pass - 1).presents, frame_at(handover.pass - 2).presents + 1);
}

TEST(CityScene, LeavingOnTheCardsLastFrameStillFreesIt)
{
    install_handover_probe(SCENE_SOUTH_FOREST);
    city_start.before_pass = [](int pass) {
        frame_pass(pass);
        // Sixty-one frames have drawn the card; it is destroyed only by the
        // next frame's card step, which the exit never reaches.
        if (pass == CITY_TITLE_CARD_FRAMES)
            hero_sprite.y = 100.0f;
    };
    city_run("", 80);
    ASSERT_EQ(handover.pass, CITY_TITLE_CARD_FRAMES + 1);
    EXPECT_TRUE(frame_at(CITY_TITLE_CARD_FRAMES).card_made);
    EXPECT_EQ(frame_at(handover.pass).blocks, blocks_at_start);
    EXPECT_EQ(frame_at(handover.pass).card_counter, 0);
}

TEST(CityScene, EscapeInTheBarQuitsAndFreesEverything)
{
    city_start.room = CITY_ROOM_BAR;
    city_start.x = 400;
    city_start.y = 300;
    const SceneRun run = city_run(city_keys(30, 30, "ESCAPE"), 100);
    EXPECT_EQ(run.result.exit_code, 0);
    // Seen on pass 30, the destroy taken on 31, the quit on 32.
    EXPECT_EQ(run.result.passes, 32);
    EXPECT_EQ(sprite_live_blocks(), 0);
    EXPECT_EQ(city_black_image.pixels, nullptr);
    EXPECT_EQ(city_pool_made_count(), 0);
}

TEST(CityScene, ADoorOpensWithOneSoundAndClosesOnceTheHeroHasWalkedAway)
{
    // Below room 5's door, walking up into its box, waiting, then leaving.
    city_start.room = CITY_ROOM_NORTH_WEST;
    city_start.x = 110;
    city_start.y = 200;
    door_slot = 1;
    city_start.before_pass = frame_pass;
    const SceneRun run = city_run(city_keys(5, 11, "UP") + city_keys(80, 100, "DOWN"), 130);
    std::vector<int> opened;
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i - 1].door_frame == 0 && frames[i].door_frame == 1)
            opened.push_back(frames[i].pass);
    ASSERT_EQ(opened.size(), 1u);
    const int open_pass = opened.front() - 1;
    // Open while the hero stands there, long past fifty frames.
    EXPECT_EQ(frame_at(79).door_frame, 1);
    EXPECT_EQ(frame_at(79).door_open_frames, 50);
    // Closed once he is 60 pixels away.
    int closed = -1;
    for (size_t i = 80; i < frames.size() && closed < 0; ++i)
        if (frames[i].door_frame == 0)
            closed = frames[i].pass - 1;
    ASSERT_GT(closed, 80);
    EXPECT_EQ(city_plays(run, "door2.wav"), (std::vector<int>{open_pass, closed}));
    EXPECT_EQ(frame_at(closed + 1).door_open_frames, 0);
}

namespace {

struct EntryCase {
    const char* name;
    int room;
    float x, y;
    int expected_room;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name;
}

const EntryCase entry_cases[] = {
    {"ItemShopAtY164", CITY_ROOM_NORTH_WEST, 70, 164, CITY_ROOM_ITEM_SHOP},
    {"NotTheItemShopAtY165", CITY_ROOM_NORTH_WEST, 70, 165, CITY_ROOM_NORTH_WEST},
    {"NotTheItemShopRightOfX101", CITY_ROOM_NORTH_WEST, 102, 150, CITY_ROOM_NORTH_WEST},
    {"WeaponShopAtY160", CITY_ROOM_SQUARE, 70, 160, CITY_ROOM_WEAPON_SHOP},
    {"NotTheWeaponShopAtY161", CITY_ROOM_SQUARE, 70, 161, CITY_ROOM_SQUARE},
    {"BarAtY260", CITY_ROOM_GATE, 120, 260, CITY_ROOM_BAR},
    {"ArmourShopAtY164", CITY_ROOM_NORTH_EAST, 472, 164, CITY_ROOM_ARMOUR_SHOP},
};

class CityDoorEntry : public ::testing::TestWithParam<EntryCase> {};

} // namespace

TEST_P(CityDoorEntry, TakesTheHeroInWhetherTheDoorIsDrawnOpenOrNot)
{
    city_start.room = GetParam().room;
    city_start.x = GetParam().x;
    city_start.y = GetParam().y;
    const SceneRun run = city_run("", 3);
    EXPECT_EQ(city_state(run, "current_room"), std::to_string(GetParam().expected_room));
}

INSTANTIATE_TEST_SUITE_P(Edges, CityDoorEntry, ::testing::ValuesIn(entry_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CityScene, TheYoungManOpensTheBarDoorOnHisWay)
{
    // The hero far off on the main street; the Young Man let off his wait in
    // the bar and put on his way up through the door's box.
    city_start.room = CITY_ROOM_GATE;
    city_start.x = 500;
    city_start.y = 350;
    door_slot = 5;
    city_start.before_pass = [](int pass) {
        NpcRecord& young_man = npc_slots[CITY_SLOT_YOUNG_MAN];
        if (pass == 1) {
            young_man.waypoint_index = 3;
            young_man.sprite->x = 81;
            young_man.sprite->y = 320;
        }
        frame_pass(pass);
    };
    const SceneRun run = city_run("", 60);
    int opened = -1;
    for (size_t i = 1; i < frames.size() && opened < 0; ++i)
        if (frames[i].door_frame == 1)
            opened = frames[i].pass - 1;
    ASSERT_GT(opened, 0);
    EXPECT_EQ(city_plays(run, "door2.wav").front(), opened);
}

namespace {

struct SaveSeen {
    int32_t size = 0;
    uint8_t status_menu = 0;
    uint8_t input_blocked = 0;
    float hp = 0;
};

std::vector<SaveSeen> save_seen;

} // namespace

TEST(CityScene, TheInnsSavePointPulsesClosesTheMenusAndHealsNothing)
{
    // On the save point, hurt, with the status menu open.
    city_start.room = CITY_ROOM_INN;
    city_start.x = 300;
    city_start.y = 132;
    city_start.adjust = [] {
        hero_state.hp = 40.0f;
        save_icon_sprite.game_ints[SAVE_ICON_INT_WIDTH] = 48;
        save_icon_sprite.game_ints[SAVE_ICON_INT_HEIGHT] = 48;
    };
    city_start.before_pass = [](int pass) {
        if (pass == 20) {
            hero_state.status_menu_open = 1;
            hero_state.input_blocked = 1;
        }
        save_seen.push_back({save_icon_sprite.game_ints[SAVE_ICON_INT_WIDTH], hero_state.status_menu_open,
                             hero_state.input_blocked, hero_state.hp});
    };
    city_run("", 30);
    // Up by one a frame to 50, then down.
    EXPECT_EQ(save_seen[1].size, 49);
    EXPECT_EQ(save_seen[2].size, 50);
    EXPECT_EQ(save_seen[3].size, 49);
    EXPECT_EQ(save_seen[4].size, 48);
    // The menus the frame opened are closed by the same frame's save point.
    EXPECT_EQ(save_seen[21].status_menu, 0);
    EXPECT_EQ(save_seen[21].input_blocked, 0);
    EXPECT_FLOAT_EQ(save_seen[29].hp, 40.0f);
}

namespace {

struct Arrival {
    float x = 0, y = 0;
    float restore_arrival = -1;
};

Arrival arrival;

} // namespace

// Nothing in the game asks for the return point; when asked, the save point
// leaves for the place the save record names and frees the city.
TEST(CityScene, TheSavePointsReturnPointLeavesForTheSavedPlace)
{
    install_handover_probe(SCENE_VILLAGE);
    city_start.room = CITY_ROOM_INN;
    city_start.x = 300;
    city_start.y = 132;
    city_start.adjust = [] {
        hero_state.saved_scene = SCENE_VILLAGE;
        hero_state.saved_room = 3;
        hero_state.saved_position[0] = 120.0f;
        hero_state.saved_position[1] = 240.0f;
    };
    city_start.before_pass = [](int pass) {
        frame_pass(pass);
        if (pass == 10)
            save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST] = 1;
        if (current_scene == SCENE_VILLAGE && arrival.restore_arrival < 0)
            arrival = {hero_sprite.x, hero_sprite.y, save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL]};
    };
    city_run("", 20);
    ASSERT_EQ(handover.pass, 11);
    EXPECT_EQ(handover.room, 3);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_FLOAT_EQ(arrival.x, 120.0f);
    EXPECT_FLOAT_EQ(arrival.y, 240.0f);
    EXPECT_FLOAT_EQ(arrival.restore_arrival, 1.0f);
    EXPECT_EQ(frame_at(11).blocks, blocks_at_start);
}

// Arriving at the inn from a return point puts the hero at the saved place.
TEST(CityScene, TheInnPutsAHeroArrivingFromAReturnPointAtTheSavedPlace)
{
    city_start.room = CITY_ROOM_INN;
    city_start.x = 161;
    city_start.y = 106;
    city_start.adjust = [] {
        hero_state.saved_position[0] = 200.0f;
        hero_state.saved_position[1] = 300.0f;
        save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f;
    };
    city_start.before_pass = [](int pass) {
        if (pass == 1)
            arrival = {hero_sprite.x, hero_sprite.y, save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL]};
    };
    city_run("", 2);
    EXPECT_FLOAT_EQ(arrival.x, 200.0f);
    EXPECT_FLOAT_EQ(arrival.y, 300.0f);
    EXPECT_FLOAT_EQ(arrival.restore_arrival, 0.0f);
}
