// Room 38's two-headed boss fought with keys by a hero prepared for it: the
// battle, what it pays, the story it moves on and the magic it teaches.
#include <gtest/gtest.h>

#include "battle/battle_records.h"
#include "dungeon_rooms_run.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"

namespace {

int32_t exp_before;

// A hero who has come through the dungeon's first half: the corridor boss
// beaten, Thunder not yet known, his blades curved and his pouch full of Potions.
void prepare_and_enter()
{
    HeroState& hero = hero_state;
    hero.story_stage = 2;
    hero.thunder_learned = 0;
    hero.weapon = WEAPON_CURVE_BLADES;
    for (int slot = 0; slot < 5; ++slot)
        hero.pouch[slot] = ITEM_POTION;
    hero_apply_equipment(&hero);
    exp_before = hero.exp;
    dungeon_rooms_enter(38, 37, 620.0f, 214.0f);
}

bool heads_beaten() { return hero_state.story_stage >= 3 && battle_record.battle_active == 0; }

} // namespace

TEST(BossRoom, TheTwoHeadsBeatenByKeysMoveTheStoryOnAndTeachThunder)
{
    const std::vector<PlayStep> route = {
        play_do(prepare_and_enter), play_hold("", 1),
        play_go(38, 300.0f, 214.0f), play_wait(heads_beaten),
        play_cross(38, 660.0f, 214.0f, 37),
    };
    const DungeonRoomsRun run = dungeon_rooms_run(route, 20000);

    EXPECT_EQ(hero_state.story_stage, 3);
    EXPECT_EQ(hero_state.thunder_learned, 1);
    EXPECT_GT(dungeon_rooms_count(run.text, "Learned MAGIC : Thunder Magic!"), 0);
    // Both heads pay, once, whichever fell first: 2000 experience each.
    EXPECT_EQ(hero_state.exp, exp_before + 4000);
    EXPECT_EQ(current_room, 37);
    EXPECT_EQ(room_monsters[0].hp, 0);
    EXPECT_EQ(room_monsters[1].hp, 0);
}
