// The city's services played with keys: the bartender's drinks and news, the
// night at the inn from payment to waking, and the ship hired at the dock,
// sailing off and handing the game to the master's story.
#include "city_fixture.h"

#include "host/host.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scenes/towns/city_pool.h"

#include <vector>

namespace {

struct Seen {
    int pass;
    float x, y;
    float hp, mp;
    int32_t gold;
    uint8_t menu_action;
    uint8_t input_blocked;
    int32_t music_volume;
};

std::vector<Seen> seen;

void seen_pass(int pass)
{
    seen.push_back({pass, hero_sprite.x, hero_sprite.y, hero_state.hp, hero_state.mp, hero_state.gold,
                    hero_state.npc_menu_action, hero_state.input_blocked, city_music_volume});
}

const Seen& seen_at(int pass)
{
    for (const Seen& entry : seen)
        if (entry.pass == pass)
            return entry;
    static Seen none{};
    ADD_FAILURE() << "no record of pass " << pass;
    return none;
}

} // namespace

TEST(CityBar, DrinksRestoreTheirPointsUpToTheMaximumAndTheNewsCostsNothing)
{
    // Below the Bartender, within his reach.
    city_start.room = CITY_ROOM_BAR;
    city_start.x = 161;
    city_start.y = 165;
    city_start.adjust = [] {
        hero_state.hp = 60.0f;
        hero_state.mp = 5.0f;
    };
    city_start.before_pass = seen_pass;
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(10, 10, "1") + city_keys(15, 15, "1") +
                                      city_keys(20, 20, "2") + city_keys(25, 25, "5") + city_keys(30, 30, "4"),
                                  33);
    EXPECT_EQ(city_line(run, 6, "1. Buy Root Beer (Restores 50 HP)").y, 35);
    EXPECT_EQ(city_line(run, 6, "5. Talk to Bartender").y, 155);
    EXPECT_EQ(city_line(run, 6, "Gold : 1000").y, 195);
    EXPECT_EQ(city_line(run, 6, "What can I get you?").y, 374);

    // A Root Beer: 30 points whatever its line says, MP left alone.
    EXPECT_FLOAT_EQ(seen_at(11).hp, 90.0f);
    EXPECT_FLOAT_EQ(seen_at(11).mp, seen_at(10).mp);
    EXPECT_EQ(seen_at(11).gold, 950);
    // A second one stops at the maximum.
    EXPECT_FLOAT_EQ(seen_at(16).hp, 100.0f);
    EXPECT_EQ(seen_at(16).gold, 900);
    // A White Beer: MP to its maximum.
    EXPECT_FLOAT_EQ(seen_at(21).mp, 15.0f);
    EXPECT_EQ(seen_at(21).gold, 850);
    // The news: no Gold, no bell.
    EXPECT_EQ(seen_at(26).gold, 850);
    // Cut into four lines at the bar's break positions, inside words or not.
    const char* const news[] = {
        "Meje City had been taken over by Giant Golumns for a long time. The city was in",
        "ruin, they took the people as slaves, food is scarce. Many have tried to free the city,",
        "but none ever returned. Giant Golumns are immune to weapons! But I heard there is  ",
        "an item that can destroy those Golumns!",
    };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(city_line(run, 29, news[k]).y, 374 + 15 * k) << k;
    // A drink at full HP costs its price; its thanks replace the news.
    EXPECT_FLOAT_EQ(seen_at(31).hp, 100.0f);
    EXPECT_EQ(seen_at(31).gold, 825);
    EXPECT_TRUE(city_drawn(run, 31, "Thank You!"));
    EXPECT_EQ(city_plays(run, "bell.wav"), (std::vector<int>{10, 15, 20, 30}));
}

TEST(CityInn, ANightCostsThreeHundredGold)
{
    city_start.room = CITY_ROOM_INN;
    city_start.x = 541;
    city_start.y = 260;
    city_start.adjust = [] { hero_state.gold = 299; };
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(10, 10, "1"), 14);
    EXPECT_TRUE(city_drawn(run, 11, "You don't have enough gold."));
    EXPECT_TRUE(city_drawn(run, 11, "1. Stay for 1 night (300 Gold)"));
    EXPECT_EQ(city_line(run, 11, "Gold : 299").y, 65);
    EXPECT_EQ(city_state(run, "hero.gold"), "299");
    EXPECT_EQ(city_state(run, "hero.npc_menu_action"), "0");
    EXPECT_EQ(city_plays(run, "beep.wav"), std::vector<int>{10});
}

TEST(CityInn, APaidNightWalksTheHeroToBedSleepsFiveSecondsAndRestoresAll)
{
    city_start.room = CITY_ROOM_INN;
    city_start.x = 541;
    city_start.y = 260;
    city_start.adjust = [] {
        hero_state.hp = 40.0f;
        hero_state.mp = 3.0f;
    };
    city_start.before_pass = seen_pass;
    const int pay = 10, leave = 15;
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(pay, pay, "1") + city_keys(leave, leave, "A"), 320);

    EXPECT_EQ(seen_at(pay + 1).gold, 700);
    EXPECT_TRUE(city_drawn(run, pay + 1, "Thank You!"));
    EXPECT_FALSE(city_drawn(run, pay + 1, "1. Stay for 1 night (300 Gold)"));
    // The A after paying starts the night at once; the keeper draws nothing then.
    EXPECT_FALSE(city_drawn(run, leave, "Thank You!"));
    EXPECT_EQ(seen_at(leave + 1).menu_action, 1);

    // Down to below y 354, then left to x 300, with no key held.
    float last_y = seen_at(leave + 1).y;
    int turned = -1;
    for (int pass = leave + 2; pass < 200 && turned < 0; ++pass) {
        const Seen& now = seen_at(pass);
        if (now.y > 354.0f) {
            turned = pass;
            break;
        }
        EXPECT_FLOAT_EQ(now.y - last_y, 4.5f) << pass;
        last_y = now.y;
    }
    ASSERT_GT(turned, 0);
    EXPECT_FLOAT_EQ(seen_at(turned + 1).x, seen_at(turned).x - 5.5f);

    // Five seconds of sleep behind the black picture, then awake at the bed.
    const std::vector<int> sleeping = passes_showing(run.text, "Sleeping (HP and MP restored to max!) ");
    ASSERT_FALSE(sleeping.empty());
    EXPECT_EQ(int(sleeping.size()), sleeping.back() - sleeping.front() + 1);
    EXPECT_NEAR((sleeping.back() - sleeping.front() + 1) * 30, 5000, 60);
    const Seen& awake = seen_at(sleeping.back() + 1);
    EXPECT_FLOAT_EQ(awake.x, 161.0f);
    EXPECT_FLOAT_EQ(awake.y, 106.0f);
    EXPECT_FLOAT_EQ(awake.hp, 100.0f);
    EXPECT_FLOAT_EQ(awake.mp, 15.0f);
    EXPECT_EQ(awake.menu_action, 0);
    EXPECT_EQ(awake.input_blocked, 0);
    EXPECT_EQ(city_plays(run, "./heal2.wav"), std::vector<int>{sleeping.back()});
    // The hero walks again.
    EXPECT_EQ(city_state(run, "hero.npc_menu_action"), "0");
}

TEST(CityDock, BeforeTheSecondScrollTheCaptainIsAwayAndTheQuayClosed)
{
    city_start.room = CITY_ROOM_DOCK;
    city_start.x = 505;
    city_start.y = 150;
    city_start.before_pass = seen_pass;
    const SceneRun run = city_run(city_keys(2, 40, "UP") + city_keys(20, 20, "A"), 45);
    float highest = 1000.0f;
    for (const Seen& entry : seen)
        highest = std::min(highest, entry.y);
    EXPECT_GE(highest, 132.0f);
    for (int pass = 0; pass < 45; ++pass)
        EXPECT_FALSE(city_drawn(run, pass, "Captain:")) << pass;
    EXPECT_FALSE(city_drawn(run, 44, "Gold : 1000"));
}

namespace {

int32_t blocks_at_start = -1;
int32_t door_pass = -1;

void ship_pass(int pass)
{
    if (pass == 0) {
        blocks_at_start = sprite_live_blocks();
        return;
    }
    seen_pass(pass);
}

} // namespace

TEST(CityDock, TheHiredShipSailsOffAndHandsOverToTheMastersStory)
{
    install_handover_probe(SCENE_STORY_MASTER);
    city_start.room = CITY_ROOM_DOCK;
    city_start.x = 505;
    city_start.y = 70;
    city_start.adjust = [] {
        hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1;
        hero_state.gold = 2000;
    };
    city_start.before_pass = ship_pass;
    const int open = 5, pay = 10, board = 15;
    const SceneRun run = city_run(city_keys(open, open, "A") + city_keys(pay, pay, "1") + city_keys(board, board, "A"),
                                  600);

    EXPECT_TRUE(city_drawn(run, open + 1, "Captain:"));
    EXPECT_EQ(city_line(run, open + 1, "1. Hire the ship (1500 Gold)").y, 35);
    EXPECT_EQ(city_line(run, open + 1, "Gold : 2000").y, 65);
    EXPECT_EQ(seen_at(pay + 1).gold, 500);
    EXPECT_TRUE(city_drawn(run, pay + 1, "Thank You!"));
    EXPECT_FALSE(city_drawn(run, pay + 1, "1. Hire the ship (1500 Gold)"));
    EXPECT_FALSE(city_drawn(run, board, "Thank You!"));
    EXPECT_EQ(seen_at(board + 1).menu_action, 1);

    // The music fades by 5 a frame from 70.
    EXPECT_EQ(seen_at(board + 1).music_volume, 65);
    EXPECT_EQ(seen_at(board + 14).music_volume, 0);
    // Aboard: left and up by 3.5 while the hero is below y 60.
    EXPECT_FLOAT_EQ(seen_at(board + 1).x, 505.0f - 3.5f);
    EXPECT_FLOAT_EQ(seen_at(board + 1).y, 70.0f - 3.5f);
    // The door sound as the ship casts off, then the sea; 254 moves of 1.5
    // up and right, and the scene changes on the frame after.
    const std::vector<int> door = city_plays(run, "door2.wav");
    ASSERT_EQ(door.size(), 1u);
    door_pass = door.front();
    EXPECT_EQ(door_pass, board + 55);
    EXPECT_EQ(city_plays(run, "./Maps/NorthGreenForest/river.wav"), std::vector<int>{door_pass});
    EXPECT_FLOAT_EQ(seen_at(door_pass + 1).y - seen_at(door_pass).y, -1.5f);
    EXPECT_FLOAT_EQ(seen_at(door_pass + 1).x - seen_at(door_pass).x, 1.5f);

    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(handover.pass, door_pass + 255);
    EXPECT_EQ(handover.scene, SCENE_STORY_MASTER);
    EXPECT_EQ(handover.room, 0);
    EXPECT_EQ(handover.previous_room, 0);
    EXPECT_EQ(handover.scene_loaded, 0);
    EXPECT_EQ(handover.room_ready, 0);
    EXPECT_EQ(handover.sound_slots_in_use, 0);
    EXPECT_EQ(state_value(handover.state, "hero.npc_menu_action"), "0");
    EXPECT_EQ(state_value(handover.state, "hero.input_blocked"), "0");
    EXPECT_EQ(state_value(handover.state, "hero.gold"), "500");
}

TEST(CityDock, TheShipLeavesNothingOfTheCityMade)
{
    install_handover_probe(SCENE_STORY_MASTER);
    city_start.room = CITY_ROOM_DOCK;
    city_start.x = 505;
    city_start.y = 70;
    city_start.adjust = [] {
        hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1;
        hero_state.gold = 2000;
    };
    static int32_t blocks_after = -1;
    static int made_after = -1;
    static bool black_kept = true;
    static int people_bound = -1;
    city_start.before_pass = [](int pass) {
        ship_pass(pass);
        if (current_scene == SCENE_STORY_MASTER && blocks_after < 0) {
            blocks_after = sprite_live_blocks();
            made_after = city_pool_made_count();
            black_kept = city_black_image.pixels != nullptr;
            people_bound = 0;
            for (const NpcRecord& record : npc_slots)
                people_bound += record.sprite ? 1 : 0;
        }
    };
    city_run(city_keys(5, 5, "A") + city_keys(10, 10, "1") + city_keys(15, 15, "A"), 600);
    ASSERT_GT(handover.pass, 0);
    EXPECT_EQ(blocks_after, blocks_at_start);
    EXPECT_EQ(made_after, 0);
    EXPECT_FALSE(black_kept);
    EXPECT_EQ(people_bound, 0);
}
