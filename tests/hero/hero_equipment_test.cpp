// The equipment layer: every armour and weapon row, and that re-applying,
// switching and switching back never lets a modifier pile up.
#include <gtest/gtest.h>

#include "hero/hero_state.h"
#include "support/record_compare.h"

namespace {

// A hero fresh from a new game, with base statistics that no modifier can
// take below zero.
HeroState fresh_hero()
{
    // Base strength, defense, magic and magic defense are all 10; speed is 6, MP 20 and HP 30. The
    // remaining argument is not read by these tests.
    HeroState hero{};
    hero_new_game(&hero, nullptr, nullptr, 10.0f, 10.0f, 10.0f, 10.0f, 500, 6.0f, 10.0f, 20.0f);
    return hero;
}

// A fresh hero is given the armour and weapon and has the equipment applied once.
HeroState wearing(int armour, int weapon)
{
    HeroState hero = fresh_hero();
    hero.armour = armour;
    hero.weapon = weapon;
    hero_apply_equipment(&hero);
    return hero;
}

// Shown statistics equal the effective ones, speed matches battle_speed, and HP, MP and dodge bars
// are refilled to their maxima.
void expect_consistent(const HeroState& hero)
{
    EXPECT_EQ(hero.shown_strength, hero.strength);
    EXPECT_EQ(hero.shown_defense, hero.defense);
    EXPECT_EQ(hero.shown_magic, hero.magic);
    EXPECT_EQ(hero.shown_magic_defense, hero.magic_defense);
    EXPECT_EQ(hero.speed, float(hero.battle_speed));
    EXPECT_EQ(hero.hp, hero.hp_max);
    EXPECT_EQ(hero.mp, hero.mp_max);
    EXPECT_EQ(hero.dodge_bars, hero.dodge_bars_max);
}

struct ArmourCase {
    int armour;
    float defense, magic_defense, mp_max;
    int battle_speed, dodge_bars_max;
};

// Base 10 / 10, 20 MP, speed 6, 7 dodge bars.
constexpr ArmourCase armour_cases[] = {
    {ARMOUR_LEATHER_VEST,     10, 10, 20, 6, 7},
    {ARMOUR_IMPROVED_LEATHER, 12, 10, 20, 6, 7},
    {ARMOUR_SILVER_LEATHER,   13, 10, 20, 5, 7},
    {ARMOUR_ENHANCED_LEATHER, 12, 12, 20, 6, 7},
    {ARMOUR_WHITE,            15, 10, 15, 6, 8},
    {ARMOUR_BLAZ_LEATHER,     13, 13, 14, 6, 7},
    {ARMOUR_GLUZ_STEEL,       17,  7, 23, 4, 7},
    {ARMOUR_SOFT_STEEL,       17, 15, 10, 8, 7},
};

struct WeaponCase {
    int weapon;
    float strength, magic, hp_max;
};

// Base 10 / 10, 30 HP.
constexpr WeaponCase weapon_cases[] = {
    {WEAPON_TWIN_BLADE,           10, 10, 30},
    {WEAPON_IMPROVED_TWIN_BLADE,  12, 10, 30},
    {WEAPON_SILVER_TWIN_BLADE,    13,  9, 30},
    {WEAPON_ENHANCED_BLADES,      12, 12, 30},
    {WEAPON_BLUE_BLADES,           8, 15, 30},
    {WEAPON_CURVE_BLADES,         15,  8, 30},
    {WEAPON_RUNE_BLADES,          13,  8, 30},
    {WEAPON_AURA_BLADES,          16,  5, 80},
    {WEAPON_MAGIC_SILVER_BLADES,   8, 15, 30},
    {WEAPON_AURA_SILVER_BLADES,   15, 15, 20},
};

// With the twin blade, each armour row must give its values. The base speed (6) and base defense
// (10) must never change: the modifiers land only in the effective fields.
TEST(HeroEquipment, EachArmourRowChangesItsStatistics)
{
    for (const ArmourCase& c : armour_cases) {
        SCOPED_TRACE(armour_table[c.armour].name);
        const HeroState hero = wearing(c.armour, WEAPON_TWIN_BLADE);
        EXPECT_EQ(hero.defense, c.defense);
        EXPECT_EQ(hero.magic_defense, c.magic_defense);
        EXPECT_EQ(hero.mp_max, c.mp_max);
        EXPECT_EQ(hero.battle_speed, c.battle_speed);
        EXPECT_EQ(hero.dodge_bars_max, c.dodge_bars_max);
        EXPECT_EQ(hero.base_speed, 6.0f);
        EXPECT_EQ(hero.base_defense, 10.0f);
        expect_consistent(hero);
    }
}

// With the leather vest, each weapon row must give its strength, magic and HP maximum, and base
// strength stays 10.
TEST(HeroEquipment, EachWeaponRowChangesItsStatistics)
{
    for (const WeaponCase& c : weapon_cases) {
        SCOPED_TRACE(weapon_table[c.weapon].name);
        const HeroState hero = wearing(ARMOUR_LEATHER_VEST, c.weapon);
        EXPECT_EQ(hero.strength, c.strength);
        EXPECT_EQ(hero.magic, c.magic);
        EXPECT_EQ(hero.hp_max, c.hp_max);
        EXPECT_EQ(hero.base_strength, 10.0f);
        expect_consistent(hero);
    }
}

// Spending HP, MP and bars and then applying again must give a record equal in every listed field
// to the first application. record_differences returns "" when all the fields match.
TEST(HeroEquipment, ApplyingAgainChangesNothingButTheRefill)
{
    for (int armour = 0; armour < ARMOUR_KIND_COUNT; ++armour)
        for (int weapon = 0; weapon < WEAPON_KIND_COUNT; ++weapon) {
            SCOPED_TRACE(std::string(armour_table[armour].name) + " / " + weapon_table[weapon].name);
            HeroState once = wearing(armour, weapon);
            HeroState twice = once;
            twice.hp = 1.0f;    // spent in between: applying refills
            twice.mp = 0.0f;
            twice.dodge_bars = 0;
            hero_apply_equipment(&twice);
            EXPECT_EQ(record_differences(&once, &twice, hero_state_fields, hero_state_field_count), "");
        }
}

// From every armour and weapon pair, going back to the vest and twin blade must give exactly the
// plain hero, so no modifier is left behind.
TEST(HeroEquipment, SwitchingBackRestoresTheBase)
{
    const HeroState plain = wearing(ARMOUR_LEATHER_VEST, WEAPON_TWIN_BLADE);
    for (int armour = 0; armour < ARMOUR_KIND_COUNT; ++armour)
        for (int weapon = 0; weapon < WEAPON_KIND_COUNT; ++weapon) {
            SCOPED_TRACE(std::string(armour_table[armour].name) + " / " + weapon_table[weapon].name);
            HeroState hero = wearing(armour, weapon);
            hero.armour = ARMOUR_LEATHER_VEST;
            hero.weapon = WEAPON_TWIN_BLADE;
            hero_apply_equipment(&hero);
            EXPECT_EQ(record_differences(&plain, &hero, hero_state_fields, hero_state_field_count), "");
        }
}

// Ids outside the tables (-1 and 99) must leave every field as the plain hero has it, except the
// two ids.
TEST(HeroEquipment, ValuesOutsideTheTablesHaveNoModifiers)
{
    const HeroState plain = wearing(ARMOUR_LEATHER_VEST, WEAPON_TWIN_BLADE);
    const HeroState odd = wearing(-1, 99);
    HeroState expected = plain;
    expected.armour = -1;
    expected.weapon = 99;
    EXPECT_EQ(record_differences(&expected, &odd, hero_state_fields, hero_state_field_count), "");
}

// The battle speed is the base speed plus the armour, truncated: 9.5 + 2 gives 11, 24.9 gives 24,
// and 26 - 1 gives 25. Traced: 9 keeps the period of 5, 10 to 24 give 4, 25 gives 3, 35 gives 2,
// and 40 or 41 give 1.
TEST(HeroEquipment, DodgeRefillPeriodFollowsBattleSpeed)
{
    struct Case {
        float base_speed;
        int armour;
        int battle_speed, period;
    };
    const Case cases[] = {
        {9.5f, ARMOUR_SOFT_STEEL, 11, 4},
        {9.0f, ARMOUR_LEATHER_VEST, 9, 5},     // below 10: the new game's 5 stays
        {10.0f, ARMOUR_LEATHER_VEST, 10, 4},
        {24.9f, ARMOUR_LEATHER_VEST, 24, 4},
        {26.0f, ARMOUR_SILVER_LEATHER, 25, 3},
        {35.0f, ARMOUR_LEATHER_VEST, 35, 2},
        {39.0f, ARMOUR_SOFT_STEEL, 41, 1},
        {40.0f, ARMOUR_LEATHER_VEST, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base_speed);
        HeroState hero = fresh_hero();
        hero.base_speed = c.base_speed;
        hero.armour = c.armour;
        hero_apply_equipment(&hero);
        EXPECT_EQ(hero.battle_speed, c.battle_speed);
        EXPECT_EQ(hero.dodge_refill_period, c.period);
    }
}

} // namespace
