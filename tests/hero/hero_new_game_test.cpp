// The new game: start-up's record, the oddities it keeps, and the reset that
// makes a new game after a game over start from the same record.
#include <gtest/gtest.h>

#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "support/record_compare.h"

namespace {

// Every test in this file builds its record through this call, so the expected values below follow
// these arguments: Strength 5, Defense 3, Magic 6, Magic Defense 3 and 5 MP, with the two sprite
// pointers stored as given.
void startup_new_game(HeroState* hero)
{
    hero_new_game(hero, &hero_sprite, &hero_battle_sprite, 5.0f, 3.0f, 6.0f, 3.0f, 500, 6.0f, 10.0f, 5.0f);
}

// This test runs on the shared hero_state, so the 300 threshold depends on what next_level_exp
// held before the call (see the thresholds test). The 30 HP, 200 experience, 1000 gold, story
// stage -5 and seven dodge bars are pinned here as the values start-up must reproduce.
TEST(HeroNewGame, StartUpValues)
{
    startup_new_game(&hero_state);
    const HeroState& hero = hero_state;
    EXPECT_EQ(hero.next_level_exp, 300);
    EXPECT_EQ(hero.hp, 30.0f);
    EXPECT_EQ(hero.hp_max, 30.0f);
    EXPECT_EQ(hero.mp, 5.0f);
    EXPECT_EQ(hero.mp_max, 5.0f);
    EXPECT_EQ(hero.strength, 5.0f);
    EXPECT_EQ(hero.base_strength, 5.0f);
    EXPECT_EQ(hero.shown_strength, 5.0f);
    EXPECT_EQ(hero.defense, 3.0f);
    EXPECT_EQ(hero.shown_defense, 3.0f);
    EXPECT_EQ(hero.magic, 6.0f);
    EXPECT_EQ(hero.shown_magic, 6.0f);
    EXPECT_EQ(hero.magic_defense, 3.0f);
    EXPECT_EQ(hero.base_magic_defense, 3.0f);
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.exp, 200);
    EXPECT_EQ(hero.gold, 1000);
    EXPECT_EQ(hero.story_stage, -5);
    EXPECT_EQ(hero.battle_speed, 6);
    EXPECT_EQ(hero.speed, 6.0f);
    EXPECT_EQ(hero.dodge_bars, 7);
    EXPECT_EQ(hero.dodge_bars_max, 7);
    EXPECT_EQ(hero.dodge_refill_period, 5);
    EXPECT_EQ(hero.key_items[KEY_BAG_LEVEL], 1);
    EXPECT_EQ(hero.skill_learned[SKILL_AIR_STRIKE], 1);
    EXPECT_EQ(hero.skill_learned[SKILL_ESCAPE], 1);
    EXPECT_EQ(hero.skill_learned[SKILL_BLADE_THROW], 0);
    EXPECT_EQ(hero.frame_pass_flag, 1);
    EXPECT_EQ(hero.field_sprite, &hero_sprite);
    EXPECT_EQ(hero.battle_sprite, &hero_battle_sprite);
    EXPECT_EQ(hero.saved_room, 0);
    EXPECT_EQ(hero.play_time_base, 0.0f);
}

// hero_new_game reads the flag, so it must be set before the call. On easy the 30 HP becomes 60
// and the 5 MP becomes 7, for both the current and the maximum value.
TEST(HeroNewGame, EasyStartsStronger)
{
    hero_state.difficulty_easy = 1;
    startup_new_game(&hero_state);
    EXPECT_EQ(hero_state.hp, 60.0f);
    EXPECT_EQ(hero_state.hp_max, 60.0f);
    EXPECT_EQ(hero_state.mp, 7.0f);
    EXPECT_EQ(hero_state.mp_max, 7.0f);
}

// The threshold is not a fixed start value: each call moves it on from what the record already
// holds. One record called four times walks 300, 700, 1233, 1944, in steps of 400, 533 and 711.
TEST(HeroNewGame, ThresholdsAdvanceFromTheCurrentValue)
{
    const int32_t series[] = {300, 700, 1233, 1944};
    // A local zeroed record keeps this chain of calls away from the shared hero_state.
    HeroState hero{};
    for (int32_t threshold : series) {
        startup_new_game(&hero);
        EXPECT_EQ(hero.next_level_exp, threshold);
    }
}

// hero_new_game rewrites only the start-up statistics. Equipment bonuses, Downs, skill use counts
// and puzzle bytes keep their old values, and the weapon's bonus is not added back into strength.
TEST(HeroNewGame, LeavesTheEquipmentLayerAlone)
{
    HeroState hero{};
    hero.weapon_strength_bonus = 3.0f;
    hero.equip_hp_bonus = 50;
    hero.armour_dodge_bonus = 1;
    hero.defense_down = 1;
    hero.skill_uses[SKILL_AIR_STRIKE] = 40;
    hero.puzzle_flags[4] = 1;
    startup_new_game(&hero);
    EXPECT_EQ(hero.weapon_strength_bonus, 3.0f);
    EXPECT_EQ(hero.strength, 5.0f);    // not re-applied
    EXPECT_EQ(hero.equip_hp_bonus, 50);
    EXPECT_EQ(hero.armour_dodge_bonus, 1);
    EXPECT_EQ(hero.defense_down, 1);
    EXPECT_EQ(hero.skill_uses[SKILL_AIR_STRIKE], 40);
    EXPECT_EQ(hero.puzzle_flags[4], 1);
}

// Start-up's record is copied first and a whole game is then played onto the shared record by
// hand. hero_new_game_reset must bring every field in hero_state_fields back to that copy.
TEST(HeroNewGame, ResetAfterAGameOverGivesStartUpsRecord)
{
    startup_new_game(&hero_state);
    const HeroState start_up = hero_state;

    // A previous game: the title's preset with the +50 HP blades, then poison,
    // a halved Strength, levels, items and puzzle bytes.
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.armour = ARMOUR_WHITE;
    hero_state.weapon = WEAPON_AURA_BLADES;
    // This adds the white armour's and aura blades' bonuses on top of the preset, which is the
    // layer the reset has to strip.
    hero_apply_equipment(&hero_state);
    hero_state.hero_poisoned = 1;
    hero_state.attack_down = 1;
    // The halving and the two ailment bytes stand for an Attack Down in force, the state that
    // status upkeep leaves in the middle of a battle.
    hero_state.base_strength /= 2;
    hero_state.ailment_applied[HERO_AILMENT_ATTACK_DOWN] = 1;
    hero_state.ailment_turns[HERO_AILMENT_ATTACK_DOWN] = 2;
    hero_state.level = 12;
    hero_state.next_level_exp = 5000;
    hero_state.skill_learned[SKILL_MOON_BLADE] = 1;
    hero_state.key_items[KEY_HELD_STONE] = 1;
    hero_state.puzzle_flags[5] = 1;
    hero_state.combo_slots[1].defined = 1;
    hero_state.combo_slots[1].cost1 = 8;
    hero_state.combo_slots[1].name1[0] = 'M';
    // Zero HP is the game over that the reset follows.
    hero_state.hp = 0.0f;

    hero_new_game_reset(&hero_state);

    // record_differences names each listed field that differs, so an empty string means the reset
    // matched start-up field for field. The name byte and the sprite pointers are also checked
    // directly.
    EXPECT_EQ(record_differences(&start_up, &hero_state, hero_state_fields, hero_state_field_count), "");
    EXPECT_EQ(hero_state.combo_slots[1].name1[0], '\0');
    EXPECT_EQ(hero_state.field_sprite, &hero_sprite);
    EXPECT_EQ(hero_state.battle_sprite, &hero_battle_sprite);

    // The title's preset then starts from 100 HP, not from 100 less the old blades' 50.
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    // After the reset the enhanced pair leaves hp_max and mp_max at the preset and dodge bars at
    // 7. Strength 7 is two above start-up's base 5, not above the halved 2.5, so neither the old
    // bonuses nor the halving survive.
    hero_apply_equipment(&hero_state);
    EXPECT_EQ(hero_state.hp_max, 100.0f);
    EXPECT_EQ(hero_state.mp_max, 15.0f);
    EXPECT_EQ(hero_state.dodge_bars_max, 7);
    EXPECT_EQ(hero_state.strength, 7.0f);
}

} // namespace
