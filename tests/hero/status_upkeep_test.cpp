// The status upkeep: the hero's rules played frame by frame in the bare test
// room, his battle ailments and the monsters' ailments turn by turn.
#include "test_field.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

namespace {

// The first pass on which hp (or mp) differs from the pass before.
int first_change(float FieldFrame::*value, int from_pass)
{
    // The scan starts at the pass after from_pass and returns -1 once either snapshot is missing,
    // which is how a run that ended first shows up. Passing in the previous result finds the next
    // change.
    for (int pass = from_pass + 1;; ++pass) {
        const FieldFrame* now = test_field_frame_at(pass);
        const FieldFrame* before = test_field_frame_at(pass - 1);
        if (!now || !before)
            return -1;
        if (now->*value != before->*value)
            return pass;
    }
}

} // namespace

TEST(HeroUpkeep, RawMaterialsAreLoweredToFiveThousandEveryFrame)
{
    // The cap is applied on the first frame the upkeep runs, pulling 10000 down to 5000.
    test_field_setup = [] { hero_state.raw_materials_value = 10000; };
    test_field_run("", 1, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.raw_materials_value, 5000);
}

TEST(HeroUpkeep, RawMaterialsBelowTheCapStay)
{
    // Values under 5000 are left as they are, even over several frames.
    test_field_setup = [] { hero_state.raw_materials_value = 4999; };
    test_field_run("", 3, SCENE_MOUNTAIN);
    EXPECT_EQ(hero_state.raw_materials_value, 4999);
}

struct RegenCase {
    float magic;
    int first_point_pass;   // the scene's upkeep runs from pass 0
};

void PrintTo(const RegenCase& c, std::ostream* out)
{
    *out << "magic " << c.magic;
}

class HeroFieldRegen : public testing::TestWithParam<RegenCase> {};

// test_field_setup is a plain function pointer, so its lambda cannot capture anything; the case's
// Magic reaches it through this global.
float regen_magic;

// The counter runs from pass 0, so the first point lands on pass p and the next on pass 2p + 1,
// which means every later point takes one frame more than the period. For Magic 30 these are
// passes 300 and 601.
TEST_P(HeroFieldRegen, OnePointAfterThePeriodAndOneFrame)
{
    const RegenCase& c = GetParam();
    regen_magic = c.magic;
    test_field_setup = [] {
        hero_state.magic = regen_magic;
        hero_state.mp = 0.0f;
        hero_state.mp_max = 10.0f;
    };
    // 2p + 3 frames are passes 0 to 2p + 2: enough to see both points and stop before a third,
    // leaving 2 MP.
    test_field_run("", 2 * c.first_point_pass + 3, SCENE_MOUNTAIN);
    const int first = first_change(&FieldFrame::mp, 0);
    EXPECT_EQ(first, c.first_point_pass);
    EXPECT_EQ(first_change(&FieldFrame::mp, first), 2 * c.first_point_pass + 1);
    EXPECT_FLOAT_EQ(hero_state.mp, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(ByMagic, HeroFieldRegen,
                         testing::Values(RegenCase{9.9f, 900}, RegenCase{10.0f, 800}, RegenCase{19.9f, 700},
                                         RegenCase{20.0f, 600}, RegenCase{30.0f, 300}),
                         [](const testing::TestParamInfo<RegenCase>& info) {
                             return "period_" + std::to_string(info.param.first_point_pass);
                         });

TEST(HeroUpkeep, FullMpKeepsCountingSoTheNextPointComesAtOnce)
{
    test_field_setup = [] {
        hero_state.magic = 30.0f;
        hero_state.mp = 10.0f;
        hero_state.mp_max = 10.0f;
    };
    // This runs before pass 400's frame, so the 3 MP is in place when that pass's upkeep adds its
    // point.
    test_field_before_frame = [](int pass) {
        if (pass == 400)
            hero_state.mp = 3.0f;
    };
    test_field_run("", 402, SCENE_MOUNTAIN);
    // At full MP the counter keeps running past the 300-pass period, so the drop at pass 400 is
    // topped up to 4 on that same pass, and the counter reads 1 after pass 401.
    EXPECT_FLOAT_EQ(test_field_frame_at(399)->mp, 10.0f);
    EXPECT_FLOAT_EQ(test_field_frame_at(400)->mp, 4.0f);
    EXPECT_FLOAT_EQ(hero_state.mp, 4.0f);
    EXPECT_EQ(mp_regen_counter, 1);
}

TEST(HeroUpkeep, FieldPoisonTakesAPointEvery301Frames)
{
    test_field_setup = [] {
        hero_state.hero_poisoned = 1;
        hero_state.hp = 50.0f;
    };
    test_field_run("", 700, SCENE_MOUNTAIN);
    // Poison takes its first point on pass 300 and the next on pass 601, 301 passes apart, so 700
    // frames leave 48 of the 50 HP.
    EXPECT_EQ(first_change(&FieldFrame::hp, 0), 300);
    EXPECT_FLOAT_EQ(test_field_frame_at(300)->hp, 49.0f);
    EXPECT_EQ(first_change(&FieldFrame::hp, 300), 601);
    EXPECT_FLOAT_EQ(hero_state.hp, 48.0f);
}

TEST(HeroUpkeep, PoisonStopsAtOneAndTheZeroRuleTakesTheLastPoint)
{
    test_field_setup = [] {
        hero_state.hero_poisoned = 1;
        hero_state.hp = 2.0f;
        // A non-zero run speed on the battle sprite shows the zero rule clearing it when HP
        // reaches 0.
        hero_battle_sprite.game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] = 3.0f;
    };
    // Poison takes 2 to 1 on pass 300 and stops there; the separate rule for 1 HP takes the last
    // point on pass 301.
    test_field_run("", 310, SCENE_MOUNTAIN);
    EXPECT_FLOAT_EQ(test_field_frame_at(299)->hp, 2.0f);
    EXPECT_FLOAT_EQ(test_field_frame_at(300)->hp, 1.0f);   // the 1 becomes 0 on the next call
    EXPECT_FLOAT_EQ(test_field_frame_at(301)->hp, 0.0f);
    EXPECT_FLOAT_EQ(hero_battle_sprite.game_floats[HERO_BATTLE_FLOAT_RUN_SPEED], 0.0f);
}

TEST(HeroUpkeep, OneAndAHalfHpStay)
{
    // The zero rule acts on 1 HP, not on anything under 2, so 1.5 survives three frames.
    test_field_setup = [] { hero_state.hp = 1.5f; };
    test_field_run("", 3, SCENE_MOUNTAIN);
    EXPECT_FLOAT_EQ(hero_state.hp, 1.5f);
}

// ---------------------------------------------------------------------------
// In battle, one upkeep call per frame with the turns set by hand.

namespace {

// The fixture drives the two upkeep calls directly, without the runner. A 640 by 480 screen serves
// as the back surface so the monsters' icons have somewhere to draw.
class BattleUpkeep : public testing::Test {
protected:
    void SetUp() override
    {
        screen = display_create_surface(640, 480, SURFACE_SYSTEM_MEMORY, 0);
        back_surface = screen;
        hero_state.battle_sprite = &hero_battle_sprite;
        hero_state.field_sprite = &hero_sprite;
        hero_state.hp = 30.0f;
        hero_state.mp_max = 10.0f;
        hero_state.mp = 10.0f;
        battle_record.battle_active = 1;
        battle_record.battle_monster_count = 3;
        battle_record.monsters_alive = 3;
        // Each slot ends up with defense 10 + 30 per slot (10, 40, 70), magic attack 8 and magic
        // defense 6, which are the values the tests below halve and restore.
        for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
            monster_setup(&room_monsters[slot], &room_monster_sprites[slot], 20.0f, 10.0f + float(slot) * 30.0f,
                          8.0f, 6.0f, 40, 5, 10, 100, 50);
    }

    void TearDown() override
    {
        // The battle is turned off before the last frame so the upkeep can end every ailment while
        // the screen still exists; the surface is destroyed only after that.
        battle_record.battle_active = 0;
        frame();   // ends every ailment and gives the icons back
        back_surface = nullptr;
        display_destroy_surface(screen);
    }

    void frame()
    {
        // The hero goes first, then all three monster slots, once each per frame.
        hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
        monster_status_update(&room_monsters[0], &room_monsters[1], &room_monsters[2], &battle_record,
                              &hero_state);
    }

    // One hero turn of three frames, then a monster turn of three frames.
    void round()
    {
        // As the turn counting in these tests shows, turn 0 is the hero's and turn 1 is the
        // monsters'.
        for (int turn : {0, 1}) {
            battle_record.battle_turn = turn;
            for (int i = 0; i < 3; ++i)
                frame();
        }
    }

    Surface* screen = nullptr;
};

} // namespace

TEST_F(BattleUpkeep, MonsterDefenseDownIsAppliedOnceAndUndoneExactlyAtBattleEnd)
{
    MonsterRecord& third = room_monsters[2];
    third.defense_down = 1;
    // Set on a monster turn, the Down halves defense once: five frames give 35, not a smaller
    // figure.
    battle_record.battle_turn = 1;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FLOAT_EQ(third.defense, 35.0f);   // half of its own 70, whatever slot 1 has
    EXPECT_FLOAT_EQ(room_monsters[0].defense, 10.0f);
    // Two rounds are only two hero turns, too few to end the Down. Only the battle's end restores
    // 70 and clears the flag, and later frames leave it alone.
    round();
    round();
    EXPECT_FLOAT_EQ(third.defense, 35.0f);
    battle_record.battle_active = 0;
    frame();
    EXPECT_FLOAT_EQ(third.defense, 70.0f);
    EXPECT_EQ(third.defense_down, 0);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FLOAT_EQ(third.defense, 70.0f);
}

TEST_F(BattleUpkeep, MonsterAilmentEndsOnTheFourthHeroTurnCounted)
{
    MonsterRecord& first = room_monsters[0];
    battle_record.battle_turn = 0;
    first.magic_down = 1;   // set on the hero's turn: that turn counts
    // Magic attack halves from 8 to 4 on the first frame.
    frame();
    EXPECT_FLOAT_EQ(first.magic_attack, 4.0f);
    battle_record.battle_turn = 1;
    frame();
    // The three frames of a hero turn count once, so after these two rounds three hero turns are
    // counted and the next hero turn ends the Down.
    round();
    round();
    EXPECT_FLOAT_EQ(first.magic_attack, 4.0f);
    battle_record.battle_turn = 0;
    frame();
    EXPECT_FLOAT_EQ(first.magic_attack, 8.0f);
    EXPECT_EQ(first.magic_down, 0);
}

TEST_F(BattleUpkeep, PowerUpAndAttackDownTogetherRestoreExactly)
{
    // Power-up and Attack Down on an odd 13 leave melee attack at 13 both during and after the
    // battle, so together they lose nothing to rounding. The Magic Defense Down beside them goes
    // from 6 to 3 and back.
    MonsterRecord& second = room_monsters[1];
    second.melee_attack = 13.0f;
    second.powered_up = 1;
    second.attack_down = 1;
    second.magic_defense_down = 1;
    frame();
    EXPECT_FLOAT_EQ(second.melee_attack, 13.0f);
    EXPECT_FLOAT_EQ(second.magic_defense, 3.0f);
    battle_record.battle_active = 0;
    frame();
    EXPECT_FLOAT_EQ(second.melee_attack, 13.0f);
    EXPECT_FLOAT_EQ(second.magic_defense, 6.0f);
}

TEST_F(BattleUpkeep, AFreshlySetUpMonsterStartsClean)
{
    MonsterRecord& third = room_monsters[2];
    third.defense_down = 1;
    frame();
    EXPECT_FLOAT_EQ(third.defense, 35.0f);
    // An escape whose exit ends the pass: the next room releases and sets the
    // slot up before the upkeep sees the battle end.
    monster_reset(&third);
    monster_setup(&third, &room_monster_sprites[2], 20.0f, 30.0f, 8.0f, 6.0f, 40, 5, 10, 100, 50);
    battle_record.battle_active = 0;
    frame();
    // The fresh setup's 30 is not replaced by the 70 the slot had before, and a new battle does
    // not halve it because the reset cleared the Down.
    EXPECT_FLOAT_EQ(third.defense, 30.0f);
    battle_record.battle_active = 1;
    round();
    EXPECT_FLOAT_EQ(third.defense, 30.0f);
}

TEST_F(BattleUpkeep, ADeadMonsterOrADefeatedHeroEndsTheAilments)
{
    room_monsters[0].defense_down = 1;
    room_monsters[1].defense_down = 1;
    frame();
    room_monsters[0].hp = 1;   // counts as dead
    frame();
    // The upkeep turns that 1 into 0 and ends that monster's Down at once, giving back 10. Slot 1
    // stays halved at 20 until the hero's 0 HP ends it.
    EXPECT_EQ(room_monsters[0].hp, 0);
    EXPECT_FLOAT_EQ(room_monsters[0].defense, 10.0f);
    EXPECT_FLOAT_EQ(room_monsters[1].defense, 20.0f);
    hero_state.hp = 0.0f;
    frame();
    EXPECT_FLOAT_EQ(room_monsters[1].defense, 40.0f);
}

TEST_F(BattleUpkeep, MonsterIconsLineUpLeftOfTheSprite)
{
    // The icon pictures are loaded from the test data folder.
    host_set_data_folder(KORVANTH_TEST_DATA);
    Sprite& sprite = room_monster_sprites[0];
    sprite.x = 300.0f;
    sprite.y = 200.0f;
    // The probe reads row 222 at 22 pixels right of x, treating the screen as packed rows of width
    // pixels.
    auto icon_at = [&](int x) { return screen->pixels[222 * screen->width + x + 22] != 0; };
    room_monsters[0].defense_down = 1;
    frame();
    // A single Down puts its icon 35 pixels left of the sprite's x of 300.
    EXPECT_TRUE(icon_at(265));
    // With all three other Downs, Attack Down stands 175 to the left.
    room_monsters[0].magic_down = 1;
    room_monsters[0].magic_defense_down = 1;
    room_monsters[0].attack_down = 1;
    // The screen is cleared so the first frame's icon cannot answer the probes below.
    display_fill_surface(screen, 0, nullptr);
    frame();
    EXPECT_TRUE(icon_at(230));
    EXPECT_TRUE(icon_at(125));
    // Icons at 70 and 175 to the left, with nothing at 140, show a gap before Attack Down's place.
    EXPECT_FALSE(icon_at(160));
}

TEST_F(BattleUpkeep, UnusedSlotsAreHidden)
{
    for (Sprite& sprite : room_monster_sprites)
        sprite.attributes = SPRITE_VISIBLE;
    // With one monster in the battle, slots 1 and 2 are hidden even though they were set visible.
    battle_record.battle_monster_count = 1;
    frame();
    EXPECT_TRUE(sprite_visible(&room_monster_sprites[0]));
    EXPECT_FALSE(sprite_visible(&room_monster_sprites[1]));
    EXPECT_FALSE(sprite_visible(&room_monster_sprites[2]));
}

TEST_F(BattleUpkeep, OutsideABattleNothingChanges)
{
    // Without a battle the Down is never applied, and its flag is kept. This differs from the
    // end-of-battle frame, which clears a Down that was applied.
    battle_record.battle_active = 0;
    room_monsters[0].defense_down = 1;
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(room_monsters[0].defense, 10.0f);
    EXPECT_EQ(room_monsters[0].defense_down, 1);
}

TEST_F(BattleUpkeep, HeroAttackDownEndsAtTheThirdHeroTurnAfterIt)
{
    hero_state.base_strength = 10.0f;
    hero_state.weapon_strength_bonus = 2.0f;
    battle_record.battle_turn = 1;
    hero_state.attack_down = 1;   // a monster's hit
    frame();
    // The Down halves base strength to 5, and both strength and shown strength add the weapon's 2
    // on top, giving 7.
    EXPECT_FLOAT_EQ(hero_state.base_strength, 5.0f);
    EXPECT_FLOAT_EQ(hero_state.strength, 7.0f);
    EXPECT_FLOAT_EQ(hero_state.shown_strength, 7.0f);
    round();
    // Because it was set on a monster turn, the two rounds count as two hero turns; the third hero
    // turn ends it, and strength returns to 10 + 2.
    round();
    EXPECT_FLOAT_EQ(hero_state.base_strength, 5.0f);
    battle_record.battle_turn = 0;
    frame();
    EXPECT_FLOAT_EQ(hero_state.base_strength, 10.0f);
    EXPECT_FLOAT_EQ(hero_state.strength, 12.0f);
    EXPECT_EQ(hero_state.attack_down, 0);
}

TEST_F(BattleUpkeep, ACuredDownGivesItsStatisticBackAtOnce)
{
    hero_state.base_strength = 10.0f;
    hero_state.base_defense = 8.0f;
    hero_state.attack_down = 1;
    hero_state.defense_down = 1;
    frame();
    EXPECT_FLOAT_EQ(hero_state.base_strength, 5.0f);
    EXPECT_FLOAT_EQ(hero_state.base_defense, 4.0f);
    hero_state.attack_down = 0;   // the cure clears the ailment bytes
    hero_state.defense_down = 0;
    frame();
    // The next frame restores both bases at once and clears their ailment_applied bytes, without
    // waiting for a turn count.
    EXPECT_FLOAT_EQ(hero_state.base_strength, 10.0f);
    EXPECT_FLOAT_EQ(hero_state.base_defense, 8.0f);
    EXPECT_EQ(hero_state.ailment_applied[HERO_AILMENT_ATTACK_DOWN], 0);
    EXPECT_EQ(hero_state.ailment_applied[HERO_AILMENT_DEFENSE_DOWN], 0);
}

TEST_F(BattleUpkeep, HeroDefenseDownEndsAtOnceOnTheField)
{
    hero_state.base_defense = 8.0f;
    hero_state.armour_defense_bonus = 1.0f;
    hero_state.defense_down = 1;
    frame();
    // Defense is half of the base 8 plus the armour's 1, which gives 5.
    EXPECT_FLOAT_EQ(hero_state.defense, 5.0f);
    battle_record.battle_active = 0;
    // Leaving the battle ends hero Defense Down on the next frame, and shown defense becomes the
    // restored 8 plus 1.
    frame();
    EXPECT_FLOAT_EQ(hero_state.base_defense, 8.0f);
    EXPECT_FLOAT_EQ(hero_state.shown_defense, 9.0f);
    EXPECT_EQ(hero_state.defense_down, 0);
}

TEST_F(BattleUpkeep, PoisonTakesOnePointPerHeroTurn)
{
    hero_state.hero_poisoned = 1;
    battle_record.battle_turn = 0;
    frame();
    // The second frame of the same hero turn takes nothing, because the poison icon's latch allows
    // one point per turn.
    frame();
    EXPECT_FLOAT_EQ(hero_state.hp, 29.0f);
    battle_record.battle_turn = 1;
    frame();
    // The battle's turn bookkeeping opens the latch again.
    poison_icon_sprite.game_ints[POISON_ICON_INT_TURN_LATCH] = 0;
    battle_record.battle_turn = 0;
    frame();
    EXPECT_FLOAT_EQ(hero_state.hp, 28.0f);
}

TEST_F(BattleUpkeep, MagicThirtyRegeneratesEveryThirdHeroTurn)
{
    hero_state.magic = 30.0f;
    hero_state.mp = 0.0f;
    // Magic 30 gives a point on every third hero turn: none after two rounds, one after three, two
    // after six.
    round();
    round();
    EXPECT_FLOAT_EQ(hero_state.mp, 0.0f);
    round();
    EXPECT_FLOAT_EQ(hero_state.mp, 1.0f);
    round();
    round();
    round();
    EXPECT_FLOAT_EQ(hero_state.mp, 2.0f);
}
