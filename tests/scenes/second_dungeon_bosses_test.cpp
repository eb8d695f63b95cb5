// The water dungeon's two bosses fought with keys: the hall scrolls as the
// hero climbs to the cyclops and the heartbeat grows; the boss music takes
// over while the boss fights and lives; its fall moves the story on; the
// Omniclops' battle teaches Water Magic; a fallen boss is gone on the next
// visit.
#include "second_dungeon_fixture.h"

#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/great_hall.h"
#include "scenes/second_dungeon/water_shared.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Before the battle the hero walks `approach`; in it he attacks with A; the
// boss is left with `boss_hp` when the battle starts, so that a few blows end
// it.
struct BossFight {
    uint8_t approach = DIK_UP;
    int32_t boss_hp = 16;
    int battle_start = -1;
    int battle_end = -1;
    int stage_moved = -1;        // the first pass after which the story moved on
    int boss_hp_zero = -1;       // the first pass after which the boss had no HP
    int start_stage = 0;
    int max_volume = 0;
    std::vector<int> music, boss_music, heartbeat, river;   // playing bits after each pass
};

BossFight fight;

int playing(int32_t id)
{
    return (sound_status(id) & SOUND_STATUS_PLAYING) != 0 ? 1 : 0;
}

// A as a player presses it: once to choose the attack when the hero may
// act, once more while the timed-press icon shows.
bool attack_key_due()
{
    const HeroState& h = hero_state;
    if (battle_record.battle_turn != 0)
        return false;
    if (h.command_phase && !h.attack_chosen && !h.action_running)
        return true;
    return h.attack_chosen && h.attack_icon_window && !h.timed_press;
}

void fight_pass(int pass)
{
    if (pass >= 1) {
        fight.music.push_back(playing(snd_dungeon_music));
        fight.boss_music.push_back(playing(snd_boss_music));
        fight.heartbeat.push_back(playing(snd_omnibeat));
        fight.river.push_back(playing(snd_river));
        fight.max_volume = std::max(fight.max_volume, omnibeat_volume);
    }
    if (pass >= 1 && fight.stage_moved < 0 && hero_state.story_stage != fight.start_stage)
        fight.stage_moved = pass - 1;
    if (pass >= 1 && fight.battle_start >= 0 && fight.boss_hp_zero < 0 && room_monsters[0].hp <= 0)
        fight.boss_hp_zero = pass - 1;
    uint8_t keys[256] = {};
    if (battle_record.battle_active) {
        if (fight.battle_start < 0) {
            fight.battle_start = pass - 1;
            room_monsters[0].hp = fight.boss_hp;
        }
        if (attack_key_due())
            keys[DIK_A] = 0x80;
    } else if (fight.battle_start < 0) {
        keys[fight.approach] = 0x80;
    } else if (fight.battle_end < 0) {
        fight.battle_end = pass - 1;
    }
    headless_hold_keys(keys);
    if (fight.battle_end >= 0 && pass == fight.battle_end + 10)
        host_post_message(WM_DESTROY, 0, 0);
}

void seasoned_for_bosses()
{
    hero_state.weapon = WEAPON_AURA_BLADES;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 300.0f;
    fight.start_stage = hero_state.story_stage;
}

} // namespace

TEST(WaterBosses, TheHallScrollsToTheCyclopsWhoFallsToTheAttackKey)
{
    fight = BossFight{};
    water_start.room = 1;
    water_start.story_stage = 4;
    water_start.x = 283.0f;
    water_start.y = 380.0f;
    water_start.adjust = seasoned_for_bosses;
    water_start.before_pass = fight_pass;
    const WaterRun run = water_run("", 2500);

    ASSERT_GT(fight.battle_start, 0) << "the cyclops met the hero";
    EXPECT_GT(fight.max_volume, 80) << "the heartbeat grew as the hall scrolled";
    EXPECT_LE(fight.max_volume, 100);
    // Before the battle: the river, the dungeon music and the heartbeat.
    const size_t walking = size_t(fight.battle_start) - 5;
    EXPECT_EQ(fight.river[walking], 1);
    EXPECT_EQ(fight.music[walking], 1);
    EXPECT_EQ(fight.heartbeat[walking], 1);
    EXPECT_EQ(fight.boss_music[walking], 0);
    // In the battle the boss music takes over.
    const size_t fighting = size_t(fight.battle_start) + 5;
    EXPECT_EQ(fight.music[fighting], 0);
    EXPECT_EQ(fight.boss_music[fighting], 1);
    EXPECT_EQ(fight.heartbeat[fighting], 1);

    ASSERT_GT(fight.boss_hp_zero, fight.battle_start) << "the attack key wore the cyclops down";
    ASSERT_GT(fight.stage_moved, 0);
    EXPECT_LE(fight.stage_moved, fight.boss_hp_zero + 1) << "the first battle frame after its fall";
    EXPECT_EQ(water_state(run, "hero.story_stage"), "5");
    ASSERT_GT(fight.battle_end, fight.boss_hp_zero) << "the driver ended the battle after the results";
    EXPECT_GE(std::stoi(water_state(run, "hero.exp")), 4000);
    // From stage 5 on the hall is quiet again.
    const size_t after = size_t(fight.battle_end) + 3;
    EXPECT_EQ(fight.boss_music[after], 0);
    EXPECT_EQ(fight.heartbeat[after], 0);
    EXPECT_EQ(fight.music[after], 1);
    EXPECT_EQ(water_state(run, "current_room"), "1");
    EXPECT_EQ(water_state(run, "battle.battle_active"), "0");
    EXPECT_FLOAT_EQ(room_sprite_pool[0].y, HALL_TOP_Y) << "the battle keeps the hall at its top";
}

TEST(WaterBosses, TheOmniclopsFallsAndTheResultsTeachWaterMagic)
{
    fight = BossFight{};
    fight.approach = DIK_LEFT;
    water_start.room = 46;
    water_start.previous_room = 45;
    water_start.story_stage = 7;
    water_start.x = 600.0f;
    water_start.y = 330.0f;
    water_start.adjust = seasoned_for_bosses;
    water_start.before_pass = fight_pass;
    const WaterRun run = water_run("", 2500);

    ASSERT_GT(fight.battle_start, 0) << "the Omniclops met the hero";
    EXPECT_LT(std::stof(water_trace(run, fight.battle_start, "hero_x")), 420.0f) << "within 200 pixels of (200, 250)";
    EXPECT_EQ(fight.heartbeat[0], 1) << "its heartbeat from the first frame";
    EXPECT_EQ(fight.music[size_t(fight.battle_start) + 5], 0);
    EXPECT_EQ(fight.boss_music[size_t(fight.battle_start) + 5], 1);
    ASSERT_GT(fight.boss_hp_zero, fight.battle_start);
    EXPECT_LE(fight.stage_moved, fight.boss_hp_zero + 1);
    EXPECT_EQ(water_state(run, "hero.story_stage"), "8");
    ASSERT_GT(fight.battle_end, 0);
    EXPECT_EQ(water_state(run, "hero.water_learned"), "1");
    bool taught = false;
    for (const TextLine& line : run.text)
        taught = taught || line.text.find("Learned MAGIC : Water Magic!") != std::string::npos;
    EXPECT_TRUE(taught) << "the results panel names the new magic";
    EXPECT_EQ(fight.heartbeat[size_t(fight.battle_end) + 3], 0);
    EXPECT_EQ(fight.music[size_t(fight.battle_end) + 3], 1);
}

namespace {

// The Omniclops' sequence strike opens with its sound entry 9.
int32_t omniclops_entry_9 = -2;
int32_t leech_slot = -3;

void read_omniclops_sounds(int pass)
{
    if (pass == 2) {
        omniclops_entry_9 = room_monsters[0].monster_sounds[MONSTER_SOUND_BOSS_9];
        leech_slot = snd_leech;
    }
}

} // namespace

TEST(WaterBosses, TheOmniclopsSequenceStrikeSoundsTheLeechCall)
{
    water_start.room = 46;
    water_start.previous_room = 45;
    water_start.story_stage = 7;
    water_start.x = 600.0f;
    water_start.y = 330.0f;
    water_start.before_pass = read_omniclops_sounds;
    water_run("", 3);
    EXPECT_GE(leech_slot, 0);
    EXPECT_EQ(omniclops_entry_9, leech_slot);
}

namespace {

void visit_after_the_fall(int room, int stage, const char* walk)
{
    water_start.room = room;
    water_start.story_stage = stage;
    water_start.x = 300.0f;
    water_start.y = 330.0f;
    const WaterRun run = water_run(water_keys(1, 40, walk), 40);
    EXPECT_EQ(water_state(run, "current_room"), std::to_string(room));
    EXPECT_EQ(water_first(run, "battle.battle_active", "1"), -1) << "no battle";
    EXPECT_FALSE(sprite_visible(&room_monster_sprites[0])) << "the boss is not there";
}

} // namespace

TEST(WaterBosses, TheCyclopsIsGoneOnTheNextVisit)
{
    visit_after_the_fall(1, 5, "UP");
}

TEST(WaterBosses, TheOmniclopsIsGoneOnTheNextVisit)
{
    visit_after_the_fall(46, 8, "LEFT");
}
