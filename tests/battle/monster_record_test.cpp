// Setting a monster up and releasing it: which fields each writes, and that
// an ailment the upkeep applied to one monster never follows the slot to the
// next.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "support/record_compare.h"

namespace {

// A record in use: every byte set, so that a field written by mistake shows.
MonsterRecord used_record()
{
    MonsterRecord record;
    // Every byte set, padding included, so a stray write shows against the snapshot.
    std::memset(&record, 0x11, sizeof record);
    // A real sprite address, which setup must replace and reset must clear.
    record.monster_sprite = &room_monster_sprites[2];
    return record;
}

TEST(MonsterSetup, WritesTheLinkAndTheNineValuesOnly)
{
    MonsterRecord record = used_record();
    const MonsterRecord before = record;
    Sprite* sprite = &room_monster_sprites[0];
    // After the sprite, the nine values land, as the checks below read them, in melee_attack,
    // defense, magic_attack, magic_defense, hp, setup_extra, battle_speed, exp_reward and
    // raw_reward; the call returns the record it was given.
    EXPECT_EQ(monster_setup(&record, sprite, 7.5f, 3.0f, 9.25f, 2.0f, 44, 70, 5, 120, 35), &record);

    EXPECT_EQ(record.monster_sprite, sprite);
    EXPECT_EQ(record.melee_attack, 7.5f);
    EXPECT_EQ(record.defense, 3.0f);
    EXPECT_EQ(record.magic_attack, 9.25f);
    EXPECT_EQ(record.magic_defense, 2.0f);
    EXPECT_EQ(record.hp, 44);
    EXPECT_EQ(record.setup_extra, 70);
    EXPECT_EQ(record.battle_speed, 5);
    EXPECT_EQ(record.exp_reward, 120);
    EXPECT_EQ(record.raw_reward, 35);
    EXPECT_EQ(record.is_boss, 0);
    // Setup also zeroes is_boss and the three ailment arrays, while the down flags, counted_dead,
    // stream_running and monster_group keep their fill.
    EXPECT_EQ(record_differences(&before, &record, monster_record_fields, monster_record_field_count),
              "is_boss hp setup_extra melee_attack defense magic_defense magic_attack battle_speed "
              "exp_reward raw_reward ailment_applied ailment_turn_latch ailment_turns");
    EXPECT_EQ(std::memcmp(before.projectile_points, record.projectile_points, sizeof record.projectile_points), 0);
}

TEST(MonsterReset, ClearsTheListedBytesAndKeepsTheRest)
{
    MonsterRecord record = used_record();
    const MonsterRecord before = record;
    monster_reset(&record);

    EXPECT_EQ(record.monster_sprite, nullptr);
    // Reset clears flag bytes and monster_group only; the statistics, hp and ailment arrays keep
    // their fill for the next setup to write.
    EXPECT_EQ(record_differences(&before, &record, monster_record_fields, monster_record_field_count),
              "is_boss attack_down defense_down magic_down magic_defense_down powered_up counted_dead "
              "stream_running monster_group");
    // Of the first two projectile points, pause and pause_ms go to zero while x and room keep
    // their values.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(record.projectile_points[i].pause, 0);
        EXPECT_EQ(record.projectile_points[i].pause_ms, 0.0f);
        EXPECT_EQ(record.projectile_points[i].x, before.projectile_points[i].x);
        EXPECT_EQ(record.projectile_points[i].room, before.projectile_points[i].room);
    }
    // From index 2 onward the array must match byte for byte: the length is the whole array less
    // two elements.
    EXPECT_EQ(std::memcmp(&before.projectile_points[2], &record.projectile_points[2],
                          sizeof record.projectile_points - 2 * sizeof record.projectile_points[0]),
              0);
}

TEST(MonsterReset, NullRecordAndUnlinkedRecord)
{
    // A null record must return without touching memory.
    monster_reset(nullptr);
    MonsterRecord record = used_record();
    // The flags are cleared even without a link.
    record.monster_sprite = nullptr;
    monster_reset(&record);
    EXPECT_EQ(record.counted_dead, 0);
    EXPECT_EQ(record.stream_running[3], 0);
}

// A slot whose monster left under an applied Defense Down (escape: the exit
// ends the pass before the upkeep undoes it) gets a new monster with its own
// statistics and nothing left to restore.
TEST(MonsterSetup, NewMonsterInASlotStartsWithoutTheOldAilment)
{
    for (int through_reset = 0; through_reset < 2; ++through_reset) {
        SCOPED_TRACE(through_reset ? "reset, then set up" : "set up over it");
        // A reference into the shared array, so the first round's leftovers meet the second round.
        MonsterRecord& slot = room_monsters[2];
        // Imitates an upkeep that was never undone: Defense Down halves 8 to 4 with two turns
        // left, and Power Up doubles melee 10 to 20.
        monster_setup(&slot, &room_monster_sprites[2], 10.0f, 8.0f, 6.0f, 4.0f, 50, 5, 4, 30, 20);
        slot.defense_down = 1;
        slot.defense /= 2;
        slot.ailment_applied[MONSTER_AILMENT_DEFENSE_DOWN] = 1;
        slot.ailment_turns[MONSTER_AILMENT_DEFENSE_DOWN] = 2;
        slot.ailment_turn_latch[MONSTER_AILMENT_DEFENSE_DOWN] = 1;
        slot.powered_up = 1;
        slot.melee_attack *= 2;
        slot.ailment_applied[MONSTER_AILMENT_POWER_UP] = 1;

        if (through_reset)
            monster_reset(&slot);
        monster_setup(&slot, &room_monster_sprites[2], 12.0f, 3.0f, 7.0f, 2.0f, 40, 5, 5, 25, 15);

        // 3 and 12 are the new monster's own arguments, not halved or doubled values, and every
        // ailment entry is back to zero.
        EXPECT_EQ(slot.defense, 3.0f);
        EXPECT_EQ(slot.melee_attack, 12.0f);
        for (int k = 0; k < MONSTER_AILMENT_COUNT; ++k) {
            EXPECT_EQ(slot.ailment_applied[k], 0) << k;
            EXPECT_EQ(slot.ailment_turns[k], 0) << k;
            EXPECT_EQ(slot.ailment_turn_latch[k], 0) << k;
        }
    }
}

TEST(HeroSpriteLinks, ClearedAtShutdown)
{
    // Value-initialised, so only the two links set below hold anything.
    HeroState hero{};
    hero.field_sprite = &room_monster_sprites[0];
    hero.battle_sprite = &room_monster_sprites[1];
    hero_sprite_links_clear(&hero);
    EXPECT_EQ(hero.field_sprite, nullptr);
    EXPECT_EQ(hero.battle_sprite, nullptr);
}

} // namespace
