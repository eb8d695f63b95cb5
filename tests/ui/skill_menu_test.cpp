// The skill menu in battle, played with keys on the hero's turn: the cursor
// picks an entry, A pays its MP, sets its chosen byte, advances its use
// counter within its band and hands the turn to the battle; too little MP
// beeps. Outside the hero's command phase, and on the field, it only lists.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/text.h"
#include "support/key_script.h"
#include "ui/skill_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a case sets up besides the battle and the open menu.
struct BattleCase {
    // The magic the hero starts the case with. The costs in the cases below are read against it:
    // Air Strike at 3 MP leaves 12.
    float mp = 15.0f;
    bool moon = false, twirl = false, double_strike = false, shadows = false, fast = false, water = false;
    int combo = 0;               // combination slots defined, from slot 1
    float strength = 5.0f;
    int32_t uses = -1;           // written into the counter the case names, if not -1
    int32_t* counter = nullptr;
};

// apply_setup takes no arguments, so each test writes the case here before pointing
// menu_room_setup at apply_setup and running.
BattleCase setup;   // the case under test

// The setups the cases of several tests share.
const BattleCase moon_twirl = [] { BattleCase c; c.moon = c.twirl = true; return c; }();
// No combination slots are set here, so key 1 leads to the second skill page rather than to the
// combinations.
const BattleCase second_page = [] { BattleCase c; c.double_strike = c.shadows = c.fast = true; return c; }();
const BattleCase water = [] { BattleCase c; c.water = true; return c; }();
// Base strength 30 opens all three slots. The status test shows 20 opening only two.
const BattleCase combos = [] { BattleCase c; c.combo = 3; c.strength = 30.0f; return c; }();

// Starts from the room's battle, then opens the skill menu. It sets the key-press count to 5 so
// the tests can tell which choice rewrites it: Escape to 1, a refused choice to 0.
void battle_on_the_heros_turn()
{
    menu_room_battle_on_the_heros_turn();
    hero_state.input_blocked = 1;
    hero_state.skill_menu_open = 1;
    hero_state.battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 5;
}

void apply_setup()
{
    battle_on_the_heros_turn();
    hero_state.mp = setup.mp;
    hero_state.skill_learned[SKILL_MOON_BLADE] = setup.moon;
    hero_state.skill_learned[SKILL_TWIRL_THROW] = setup.twirl;
    hero_state.skill_learned[SKILL_DOUBLE_STRIKE] = setup.double_strike;
    hero_state.skill_learned[SKILL_SHADOWS_STRIKE] = setup.shadows;
    hero_state.skill_learned[SKILL_FAST_STRIKE] = setup.fast;
    hero_state.water_learned = setup.water;
    hero_state.base_strength = setup.strength;
    // The two costs of each slot add up to its price: slot 1 costs 3 + 8 = 11, slot 2 costs 3 + 5
    // = 8, and slot 3 costs 6 + 7 = 13. From 15 MP these leave 4, 7 and 2.
    const ComboSlot slots[COMBO_SLOT_COUNT] = {
        {1, SKILL_ID_AIR_STRIKE, SKILL_ID_MOON_BLADE, 3, 8, "Air Strike", "Moon Blade"},
        {1, SKILL_ID_TWIRL_THROW, SKILL_ID_SHADOWS_STRIKE, 3, 5, "Twirl Throw", "Shadows Strike"},
        {1, SKILL_ID_BLADE_THROW, SKILL_ID_FAST_STRIKE, 6, 7, "Blade Throw", "Fast Strike"},
    };
    // Only the first setup.combo slots are written; later slots keep whatever the room left.
    for (int k = 0; k < setup.combo; ++k)
        hero_state.combo_slots[k] = slots[k];
    // Written last, so the case's starting count overrides anything the battle setup put into that
    // counter.
    if (setup.counter)
        *setup.counter = setup.uses;
}

// Keys: an optional page key on pass 2, `rights` presses of Right, then A.
std::string keys(const char* page_key, int rights)
{
    // Keys fall on every second pass, starting at pass 2. For example, keys("1", 2) gives 1 on
    // pass 2, Right on passes 4 and 6, and A on pass 8.
    std::string script;
    int pass = 2;
    if (page_key) {
        script += key_line(pass, pass, page_key);
        pass += 2;
    }
    for (int i = 0; i < rights; ++i, pass += 2)
        script += key_line(pass, pass, "RIGHT");
    script += key_line(pass, pass, "A");
    return script;
}

} // namespace

TEST(SkillMenu, ChoosingPaysSetsTheByteAndHandsTheTurnOver)
{
    struct Case {
        const char* name;
        BattleCase setup;
        const char* page_key;
        int rights;
        uint8_t* chosen;
        float mp_after;
        int32_t* counter;
        int32_t counter_after;
    };
    HeroState& h = hero_state;
    // rights counts from Air Strike on each page. Key "1" leads to the second skill page when
    // Double Strike is learned, and to the combinations when it is not, as in the combos cases.
    // Escape and Blade Throw leave their counters at 0. Thunder reaches 206, one past the 205 that
    // the status page shows for a new game.
    const Case cases[] = {
        {"Air Strike", BattleCase{}, nullptr, 0, &h.air_strike_chosen, 12, &h.skill_uses[SKILL_AIR_STRIKE], 1},
        {"Escape", BattleCase{}, nullptr, 1, &h.escape_chosen, 15, &h.skill_uses[SKILL_ESCAPE], 0},
        {"Blade Throw", BattleCase{}, nullptr, 2, &h.skill_chosen[CHOSEN_BLADE_THROW], 9, &h.skill_uses[SKILL_BLADE_THROW], 0},
        {"Moon Blade", moon_twirl, nullptr, 3, &h.skill_chosen[CHOSEN_MOON_BLADE], 7, &h.skill_uses[SKILL_MOON_BLADE], 1},
        {"Twirl Throw", moon_twirl, nullptr, 4, &h.skill_chosen[CHOSEN_TWIRL_THROW], 12, &h.skill_uses[SKILL_TWIRL_THROW], 1},
        {"Double Strike", second_page, "1", 0, &h.skill_chosen[CHOSEN_DOUBLE_STRIKE], 7, &h.skill_uses[SKILL_DOUBLE_STRIKE], 1},
        {"Shadows Strike", second_page, "1", 1, &h.skill_chosen[CHOSEN_SHADOWS_STRIKE], 10, &h.skill_uses[SKILL_SHADOWS_STRIKE], 1},
        {"Fast Strike", second_page, "1", 2, &h.skill_chosen[CHOSEN_FAST_STRIKE], 8, &h.skill_uses[SKILL_FAST_STRIKE], 1},
        {"Thunder", BattleCase{}, "D", 0, &h.thunder_chosen, 12, &h.thunder_uses, 206},
        {"Water", water, "D", 1, &h.water_chosen, 9, &h.water_uses, 1},
        {"Slot 1", combos, "1", 0, &h.combo_chosen[0], 4, &h.skill_uses[SKILL_MOON_BLADE], 1},
        {"Slot 2", combos, "1", 1, &h.combo_chosen[1], 7, &h.skill_uses[SKILL_SHADOWS_STRIKE], 1},
        {"Slot 3", combos, "1", 2, &h.combo_chosen[2], 2, &h.skill_uses[SKILL_FAST_STRIKE], 1},
    };
    for (const Case& c : cases) {
        setup = c.setup;
        menu_room_setup = apply_setup;
        // Fourteen passes give even the longest script, a page key and four Rights ending with A
        // on pass 12, time to act.
        const MenuRun run = menu_room_run(keys(c.page_key, c.rights), 14);
        EXPECT_EQ(*c.chosen, 1) << c.name;
        EXPECT_EQ(h.mp, c.mp_after) << c.name;
        EXPECT_EQ(*c.counter, c.counter_after) << c.name;
        EXPECT_EQ(h.command_phase, 0) << c.name;
        EXPECT_EQ(h.action_running, 1) << c.name;
        EXPECT_EQ(h.skill_menu_open, 0) << c.name;
        EXPECT_EQ(run.plays("beep.wav"), 0) << c.name;
        // Escape asks the battle for its one key press; the others leave the count.
        EXPECT_EQ(hero_battle_sprite.game_ints[HERO_BATTLE_INT_KEY_PRESSES], c.chosen == &h.escape_chosen ? 1 : 5)
            << c.name;
    }
}

// Cost equal to MP is accepted, so every accepted case ends at 0 MP. Anything short is refused:
// the menu stays open, the command phase stays 1, and the key-press count drops from 5 to 0. Slot
// 1 costs 11 and is reached with key 1, since no Double Strike is learned. Thunder costs 3.
TEST(SkillMenu, TooLittleMagicBeeps)
{
    struct Case {
        const char* name;
        float mp;
        const char* page_key;
        int combo;
        bool accepted;
    } cases[] = {
        {"Air Strike at 3", 3.0f, nullptr, 0, true},
        {"Air Strike at 2.9", 2.9f, nullptr, 0, false},
        {"slot of 11 at 11", 11.0f, "1", 1, true},
        {"slot of 11 at 10.9", 10.9f, "1", 1, false},
        {"Thunder at 2", 2.0f, "D", 0, false},
    };
    for (const Case& c : cases) {
        setup = BattleCase{};
        setup.mp = c.mp;
        setup.combo = c.combo;
        menu_room_setup = apply_setup;
        const MenuRun run = menu_room_run(keys(c.page_key, 0), 8);
        // The beep is counted only on the pass of the A key, which comes one step later when a
        // page key goes first.
        const int a_pass = c.page_key ? 4 : 2;
        EXPECT_EQ(hero_state.action_running, c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(hero_state.command_phase, c.accepted ? 0 : 1) << c.name;
        EXPECT_EQ(hero_state.skill_menu_open, c.accepted ? 0 : 1) << c.name;
        EXPECT_EQ(hero_state.mp, c.accepted ? 0.0f : c.mp) << c.name;
        EXPECT_EQ(run.plays("beep.wav", a_pass), c.accepted ? 0 : 1) << c.name;
        if (!c.accepted) {
            // The sum covers whichever of the three choices the case aimed at, and each must stay
            // 0.
            EXPECT_EQ(hero_state.air_strike_chosen + hero_state.combo_chosen[0] + hero_state.thunder_chosen, 0);
            EXPECT_EQ(hero_battle_sprite.game_ints[HERO_BATTLE_INT_KEY_PRESSES], 0) << c.name;
            EXPECT_EQ(hero_state.skill_uses[SKILL_AIR_STRIKE], 0);
        }
    }
}

TEST(SkillMenu, UseCountersStopAtTheirBands)
{
    struct Case {
        const char* name;
        BattleCase setup;
        const char* page_key;
        int rights;
        int32_t* counter;
        int32_t before, after;
    };
    HeroState& h = hero_state;
    // Each counter stops at its own value: Air Strike, Thunder and Water at 250, Twirl Throw at
    // 102, Shadows Strike at 181, and Moon Blade, Double Strike and Fast Strike at 252. Inside a
    // slot, Moon Blade stops at 251 and Twirl Throw at 101. Air Strike still counts past 400
    // there, and Blade Throw is not counted at all (7 stays 7).
    const Case cases[] = {
        {"Air Strike", BattleCase{}, nullptr, 0, &h.skill_uses[SKILL_AIR_STRIKE], 249, 250},
        {"Air Strike full", BattleCase{}, nullptr, 0, &h.skill_uses[SKILL_AIR_STRIKE], 250, 250},
        {"Moon Blade", moon_twirl, nullptr, 3, &h.skill_uses[SKILL_MOON_BLADE], 251, 252},
        {"Moon Blade full", moon_twirl, nullptr, 3, &h.skill_uses[SKILL_MOON_BLADE], 252, 252},
        {"Twirl Throw", moon_twirl, nullptr, 4, &h.skill_uses[SKILL_TWIRL_THROW], 101, 102},
        {"Twirl Throw full", moon_twirl, nullptr, 4, &h.skill_uses[SKILL_TWIRL_THROW], 102, 102},
        {"Double Strike", second_page, "1", 0, &h.skill_uses[SKILL_DOUBLE_STRIKE], 251, 252},
        {"Shadows Strike", second_page, "1", 1, &h.skill_uses[SKILL_SHADOWS_STRIKE], 180, 181},
        {"Shadows Strike full", second_page, "1", 1, &h.skill_uses[SKILL_SHADOWS_STRIKE], 181, 181},
        {"Fast Strike full", second_page, "1", 2, &h.skill_uses[SKILL_FAST_STRIKE], 252, 252},
        {"Thunder full", BattleCase{}, "D", 0, &h.thunder_uses, 250, 250},
        {"Water", water, "D", 1, &h.water_uses, 249, 250},
        {"Water full", water, "D", 1, &h.water_uses, 250, 250},
        // A combination counts each of its skills by its own, lower stops.
        {"Slot 1 Air Strike", combos, "1", 0, &h.skill_uses[SKILL_AIR_STRIKE], 400, 401},
        {"Slot 1 Moon Blade", combos, "1", 0, &h.skill_uses[SKILL_MOON_BLADE], 250, 251},
        {"Slot 1 Moon Blade full", combos, "1", 0, &h.skill_uses[SKILL_MOON_BLADE], 251, 251},
        {"Slot 2 Twirl Throw", combos, "1", 1, &h.skill_uses[SKILL_TWIRL_THROW], 100, 101},
        {"Slot 2 Twirl Throw full", combos, "1", 1, &h.skill_uses[SKILL_TWIRL_THROW], 101, 101},
        {"Slot 2 Shadows Strike full", combos, "1", 1, &h.skill_uses[SKILL_SHADOWS_STRIKE], 181, 181},
        {"Slot 3 Blade Throw", combos, "1", 2, &h.skill_uses[SKILL_BLADE_THROW], 7, 7},
        {"Slot 3 Fast Strike", combos, "1", 2, &h.skill_uses[SKILL_FAST_STRIKE], 250, 251},
    };
    for (const Case& c : cases) {
        setup = c.setup;
        // apply_setup writes c.before into the named counter after the battle is built, so each
        // case starts exactly at the edge it tests.
        setup.counter = c.counter;
        setup.uses = c.before;
        menu_room_setup = apply_setup;
        menu_room_run(keys(c.page_key, c.rights), 14);
        EXPECT_EQ(h.action_running, 1) << c.name;
        EXPECT_EQ(*c.counter, c.after) << c.name;
    }
}

TEST(SkillMenu, NothingIsChosenOutsideTheCommandPhase)
{
    struct Case {
        const char* name;
        int32_t turn, alive;
        uint8_t dying, running;
    } cases[] = {
        {"a monster's turn", 1, 1, 0, 0},
        {"the last monster dying", 0, 1, 1, 0},
        {"no monster left", 0, 0, 0, 0},
        {"an action running", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // The setup lambda captures nothing, so it reads the case through this static, copied anew
        // before each run.
        static Case current;
        current = c;
        setup = BattleCase{};
        menu_room_setup = [] {
            apply_setup();
            battle_record.battle_turn = current.turn;
            battle_record.monsters_alive = current.alive;
            battle_record.last_monster_dying = current.dying;
            hero_state.action_running = current.running;
        };
        // Right on pass 2, then A on pass 4.
        const MenuRun run = menu_room_run("2 2 RIGHT\n4 4 A\n", 6);
        EXPECT_EQ(hero_state.air_strike_chosen + hero_state.escape_chosen, 0) << c.name;
        EXPECT_EQ(hero_state.mp, 15.0f) << c.name;
        EXPECT_EQ(hero_state.skill_menu_open, 1) << c.name;
        // The cursor staying on place 1 shows that Right is ignored as well as A.
        EXPECT_EQ(skill_menu_cursor[SKILL_PAGE_SKILLS], 1) << c.name;
        EXPECT_EQ(run.plays("beep.wav"), 0) << c.name;
        // The list is still there, with the battle's hints.
        EXPECT_TRUE(run.drawn(4, 340, 60, "* Air Strike (Str +3) (3MP) (LV 1)", TEXT_GREEN)) << c.name;
        EXPECT_TRUE(run.drawn(4, 340, 260, "a : Activate SKILL", TEXT_YELLOW)) << c.name;
    }
}

TEST(SkillMenu, OnTheFieldItOnlyLists)
{
    menu_room_setup = [] {
        // Two Air Strikes of 3 MP each, which the combination page lists as (6MP).
        hero_state.combo_slots[0] = ComboSlot{1, SKILL_ID_AIR_STRIKE, SKILL_ID_AIR_STRIKE, 3, 3, "Air Strike",
                                              "Air Strike"};
    };
    // W opens it on its first page; A and the arrows do nothing; 1 turns to the combinations.
    const MenuRun run = menu_room_run("1 1 W\n3 3 RIGHT\n5 5 A\n7 7 1\n", 9);
    EXPECT_EQ(hero_state.skill_menu_open, 1);
    EXPECT_EQ(hero_state.mp, 15.0f);
    EXPECT_EQ(hero_state.air_strike_chosen, 0);
    EXPECT_EQ(hero_state.action_running, 0);
    EXPECT_TRUE(run.drawn(2, 340, 45, "SKILL", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(2, 340, 60, "* Air Strike (Str +3) (3MP) (LV 1)"));
    EXPECT_TRUE(run.drawn(2, 340, 75, "* Escape (Escape from Battle)"));
    EXPECT_TRUE(run.drawn(2, 340, 90, "  (Low Success Rate) (LV 1)"));
    EXPECT_TRUE(run.drawn(2, 340, 105, "* Blade Throw (Str +6) (6MP)"));
    EXPECT_TRUE(run.drawn(2, 340, 120, "  (LV 1)"));
    EXPECT_TRUE(run.drawn(2, 340, 275, "1 : COMBO SKILL page", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(2, 340, 290, "d : Show MAGIC", TEXT_YELLOW));
    EXPECT_FALSE(run.drawn_anywhere(2, "a : Activate SKILL"));
    EXPECT_TRUE(run.drawn(8, 340, 45, "COMBO SLOTS"));
    EXPECT_TRUE(run.drawn(8, 340, 60, "* Slot1 :"));
    EXPECT_TRUE(run.drawn(8, 405, 60, "Air Strike"));
    EXPECT_TRUE(run.drawn(8, 415, 75, "(6MP)"));
    EXPECT_TRUE(run.drawn(8, 340, 275, "1 : First SKILL page", TEXT_YELLOW));
}

TEST(SkillMenu, PagesAndHints)
{
    // In battle the page-0 hint to the combinations has two spaces.
    setup = BattleCase{};
    setup.combo = 1;
    menu_room_setup = apply_setup;
    const MenuRun battle = menu_room_run("", 3);
    // In battle the combination hint sits at y 245, with the arrows' hint at 275. On the field,
    // the test above finds "1 : COMBO SKILL page" at 275 with one space.
    EXPECT_TRUE(battle.drawn(2, 340, 245, "1 :  COMBO SKILL page", TEXT_YELLOW));
    EXPECT_TRUE(battle.drawn(2, 340, 275, "Left/Right : Select SKILL", TEXT_YELLOW));

    // The magic page and back with D; its entries.
    setup = BattleCase{};
    setup.water = true;
    // battle_active is cleared after apply_setup, which built the battle. The D keys on passes 2
    // and 5 show MAGIC on pass 3 and SKILL again on pass 6.
    menu_room_setup = [] {
        apply_setup();
        battle_record.battle_active = 0;
    };
    const MenuRun magic = menu_room_run("2 2 D\n5 5 D\n", 7);
    EXPECT_TRUE(magic.drawn(3, 340, 45, "MAGIC"));
    EXPECT_TRUE(magic.drawn(3, 340, 60, "* Thunder Magic"));
    EXPECT_TRUE(magic.drawn(3, 340, 75, "  (Thunder Element) (Mag +3)"));
    EXPECT_TRUE(magic.drawn(3, 340, 90, "  (3MP) (LV 2)"));
    // Water is listed only because this case learns it. Thunder is already learned in the room's
    // new game.
    EXPECT_TRUE(magic.drawn(3, 340, 105, "* Water Magic"));
    EXPECT_TRUE(magic.drawn(3, 340, 120, "  (Water Element)"));
    EXPECT_TRUE(magic.drawn(3, 340, 135, "  (Recover 10 + 8 % HP) (6MP)"));
    EXPECT_TRUE(magic.drawn(3, 340, 150, "  (LV 1)"));
    EXPECT_TRUE(magic.drawn(3, 340, 290, "d : Show SKILL", TEXT_YELLOW));
    EXPECT_TRUE(magic.drawn(6, 340, 45, "SKILL"));

    // Without Thunder the magic page cannot be reached.
    menu_room_setup = [] {
        hero_state.thunder_learned = 0;
        hero_state.skill_menu_open = 1;
    };
    const MenuRun no_magic = menu_room_run("2 2 D\n", 4);
    EXPECT_TRUE(no_magic.drawn(3, 340, 45, "SKILL"));
    EXPECT_FALSE(no_magic.drawn_anywhere(3, "d : Show MAGIC"));
}

TEST(SkillMenu, CursorStaysWithinItsPage)
{
    // On the second page with only Double Strike learned, Right stays on place 1.
    setup = BattleCase{};
    setup.double_strike = true;
    menu_room_setup = apply_setup;
    // Key 1 on pass 2 turns to the second page; two Rights follow, neither of which moves past
    // place 1.
    menu_room_run("2 2 1\n4 4 RIGHT\n6 6 RIGHT\n", 8);
    EXPECT_EQ(skill_menu_page, SKILL_PAGE_SKILLS_2);
    EXPECT_EQ(skill_menu_cursor[SKILL_PAGE_SKILLS_2], 1);

    // Left never goes below place 1; Right stops at the last learned entry.
    setup = BattleCase{};
    menu_room_setup = apply_setup;
    // A new game has three first-page entries. Left keeps the cursor on 1, then the Rights take it
    // to 2, to 3, and hold it at 3.
    menu_room_run("2 2 LEFT\n4 4 RIGHT\n6 6 RIGHT\n8 8 RIGHT\n", 10);
    EXPECT_EQ(skill_menu_cursor[SKILL_PAGE_SKILLS], 3);
}

TEST(SkillMenu, AttackDownHoldsTheCombinationCursor)
{
    setup = BattleCase{};
    setup.combo = 2;
    setup.strength = 20.0f;
    menu_room_setup = [] {
        apply_setup();
        hero_state.attack_down = 1;
    };
    // A static, because the hook lambda captures nothing. One entry is pushed before each frame.
    static std::vector<int32_t> cursors;
    // Entry k is the cursor as the k-th frame starts. Key 1 falls on pass 2 and Right on pass 4.
    menu_room_before_frame = [](int) { cursors.push_back(skill_menu_cursor[SKILL_PAGE_COMBOS]); };
    menu_room_run("2 2 1\n4 4 RIGHT\n", 8);
    // Right moves to slot 2; the next frame puts it back on slot 1.
    EXPECT_EQ(cursors[5], 2);
    EXPECT_EQ(cursors[6], 1);
    EXPECT_EQ(cursors[7], 1);
}
