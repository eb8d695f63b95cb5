// The village's trade and rest played with keys: the item seller's lists,
// the weapon and armour sellers, the tavern keeper's drinks and the Purple
// Leaf, the nap in the hero's bed and the save icon of the square.
#include "village_fixture.h"

#include "scenes/save_icon.h"

namespace {

// Reads one named entry from the state the runner reports once the run ends, as text, so the tests
// compare printed values such as "940" unless they convert with stoi or stof.
std::string state_of(const SceneRun& run, const std::string& name)
{
    return state_value(run.result.state, name);
}

// ---------------------------------------------------------------------------
// The item seller (room 6), talked to from below

void start_at_item_seller()
{
    // Room 6 at (272, 190) is where the item seller tests talk to him from below; each of them
    // then presses A on pass 3, and pass 4 is the first frame showing the seller's main menu.
    village_start_at(6, 272.0f, 190.0f);
}

TEST(VillageItemSeller, AListTakesKeysFromItsSixthFrameAndAPurchaseFillsThePouch)
{
    // Counting the opening pass as the list's first frame, pass 8 is its third and pass 11 its
    // sixth, so only the presses on passes 11 and 14 buy.
    start_at_item_seller();
    // Key 1 opens the buy list on pass 6; pressed again on its third frame it
    // buys nothing, on its sixth it buys.
    const SceneRun run =
        village_run(key_at(3, "A") + key_at(6, "1") + key_at(8, "1") + key_at(11, "1") + key_at(14, "3"), 17);
    // The main menu, drawn the frame after A, shows the starting 1000 gold at y 80; the buy list,
    // open from pass 7, moves the gold line down to y 200.
    EXPECT_TRUE(drawn(run.text, 4, "1 : Buy Items", 30, 35, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "2 : Sell Items", 30, 50, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "Gold : 1000", 30, 80, YELLOW));
    EXPECT_TRUE(drawn(run.text, 7, "1 : Buy Potion (Restores 30 HP)", 30, 35, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "5 : Back to main Buy/Sell Menu", 30, 170, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "Gold : 1000", 30, 200, YELLOW));

    // One bell for each purchase, on the pass whose key bought.
    const std::vector<int> bells = {11, 14};
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), bells);
    // The thanks and the new total show from the frame after the purchase: 1000 - 975 gives the
    // Potion's price of 25, and the key-3 purchase on pass 14 takes 35 more, leaving 940.
    EXPECT_EQ(first_pass_showing(run.text, "Thank you!"), 12);
    EXPECT_TRUE(drawn(run.text, 12, "Gold : 975", 30, 200, YELLOW));
    EXPECT_EQ(state_of(run, "hero.gold"), "940");
    // Purchases fill the pouch from slot 0 upward, one slot each, and slot 2 stays empty.
    EXPECT_EQ(state_of(run, "hero.pouch[0]"), "1");
    EXPECT_EQ(state_of(run, "hero.pouch[1]"), "3");
    EXPECT_EQ(state_of(run, "hero.pouch[2]"), "0");
}

// A purchase is one press, however long the key is held: 1 held for ten
// frames buys one Potion.
TEST(VillageItemSeller, AKeyHeldBuysOnce)
{
    start_at_item_seller();
    // Key 1 is held from pass 12 through pass 21, well past the list's sixth frame, yet only pass
    // 12 rings and only 25 gold go.
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "1") + keys_held(12, 21, "1"), 24);
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), std::vector<int>{12});
    EXPECT_EQ(state_of(run, "hero.gold"), "975");
    EXPECT_EQ(state_of(run, "hero.pouch[0]"), "1");
    EXPECT_EQ(state_of(run, "hero.pouch[1]"), "0");
}

TEST(VillageItemSeller, AFullSmallPouchTakesNothingMore)
{
    start_at_item_seller();
    // Slots 0 to 4 are the five the smallest bag offers (see the bag 1 case below), so the seller
    // counts the pouch as full.
    village_start.adjust = [] {
        for (int slot = 0; slot < 5; ++slot)
            hero_state.pouch[slot] = ITEM_ETHER;
    };
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "1") + key_at(11, "1"), 14);
    // The refusal is spoken as the hero, with a beep instead of a bell, and the gold stays
    // untouched.
    EXPECT_TRUE(drawn(run.text, 12, "Kiyoki:", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 12, "My Pouch is full.", 50, 375, GREEN));
    EXPECT_EQ(passes_playing(run.sounds, "beep.wav"), std::vector<int>{11});
    EXPECT_EQ(state_of(run, "hero.gold"), "1000");
    // Slot 5 lies beyond the small bag and must not take the refused Potion.
    EXPECT_EQ(state_of(run, "hero.pouch[5]"), "0");
}

TEST(VillageItemSeller, ASaleNeverLeavesMoreThan5000Gold)
{
    start_at_item_seller();
    village_start.adjust = [] {
        hero_state.pouch[0] = ITEM_POTION;
        // A Potion sells for 12, so 4995 + 12 = 5007, which the sale cuts to 5000.
        hero_state.gold = 4995;
    };
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "2") + key_at(11, "1") + key_at(14, "6"), 17);
    EXPECT_TRUE(drawn(run.text, 7, "1 : Sell Potion (12 Gold)", 30, 35, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "2 : Empty", 30, 50, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "6 : Back to Buy/Sell Menu", 30, 110, GREEN));
    // After the sale its line reads Empty on the next frame.
    EXPECT_TRUE(drawn(run.text, 12, "1 : Empty", 30, 35, GREEN));
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), std::vector<int>{11});
    EXPECT_EQ(state_of(run, "hero.gold"), "5000");
    EXPECT_EQ(state_of(run, "hero.pouch[0]"), "0");
    // Key 6 leads back to the first page.
    EXPECT_TRUE(drawn(run.text, 15, "1 : Buy Items", 30, 35, GREEN));
}

// One sell list per bag level: its last slot line with its y, and the way-back line that follows
// it.
struct BagCase {
    int32_t bag;
    const char* last_slot;
    int last_y;
    const char* back;
    int back_y;
};

void PrintTo(const BagCase& c, std::ostream* out)
{
    *out << "bag " << c.bag;
}

// Lines start at y 35 and fall 15 apart, so slot n sits at 35 + 15 * (n - 1): bag 1 lists five
// slots and its way back at 110, bag 2 seven and bag 3 eight. The Cunopia in pouch[6] is slot 7
// and the Resopia in pouch[7] slot 8, so each shows only on the bags long enough to list it.
const BagCase bag_cases[] = {
    {1, "5 : Empty", 95, "6 : Back to Buy/Sell Menu", 110},
    {2, "7 : Sell Cunopia (7 Gold)", 125, "8 : Back to Buy/Sell Menu", 140},
    {3, "8 : Sell Resopia (7 Gold)", 140, "9 : Back to Buy/Sell Menu", 155},
};

class VillageSellList : public ::testing::TestWithParam<BagCase> {};

TEST_P(VillageSellList, OneLinePerSlotOfTheBagThenTheWayBack)
{
    start_at_item_seller();
    // The adjust lambda captures nothing, so the case's bag level reaches it through this static.
    static int32_t bag;
    bag = GetParam().bag;
    village_start.adjust = [] {
        hero_state.key_items[KEY_BAG_LEVEL] = bag;
        hero_state.pouch[6] = ITEM_CUNOPIA;
        hero_state.pouch[7] = ITEM_RESOPIA;
    };
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "2"), 9);
    EXPECT_TRUE(drawn(run.text, 8, GetParam().last_slot, 30, GetParam().last_y, GREEN));
    EXPECT_TRUE(drawn(run.text, 8, GetParam().back, 30, GetParam().back_y, GREEN));
    // The main menu's gold line is no longer drawn once the sell list is up.
    EXPECT_FALSE(drawn(run.text, 8, "Gold : 1000", 30, 80));
}

INSTANTIATE_TEST_SUITE_P(Bags, VillageSellList, ::testing::ValuesIn(bag_cases),
                         [](const auto& info) { return "bag_" + std::to_string(info.param.bag); });

// ---------------------------------------------------------------------------
// The weapon and armour sellers of the tavern, talked to from their left

TEST(VillageWeaponSeller, ABladeBoughtIsWornTheSameBladeAgainCostsNothing)
{
    // Room 4 at (340, 130) is left of the weapon seller; A on pass 3 opens his panel and key 1
    // buys the first blade.
    village_start_at(4, 340.0f, 130.0f);
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "1") + key_at(10, "1"), 13);
    EXPECT_TRUE(drawn(run.text, 4, "Weapon seller :", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "We have high quality Weapons here.", 50, 390, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "     Materials", 30, 245, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "Gold : 1000", 30, 275, YELLOW));
    EXPECT_TRUE(drawn(run.text, 7, "Thank You!", 50, 375, GREEN));
    EXPECT_TRUE(drawn(run.text, 11, "You already have that Weapon.", 50, 375, GREEN));
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), std::vector<int>{6});
    EXPECT_EQ(passes_playing(run.sounds, "beep.wav"), std::vector<int>{10});
    // The blade costs 150; the second press on pass 10 is refused with a beep and costs nothing.
    EXPECT_EQ(state_of(run, "hero.gold"), "850");
    EXPECT_EQ(state_of(run, "hero.weapon"), "1");
    // Worn from the next frame: +2 Str.
    EXPECT_EQ(state_of(run, "hero.strength"), "7");
    // Applying the new blade raises strength and clears the change flag again.
    EXPECT_EQ(state_of(run, "hero.equipment_changed"), "0");
}

TEST(VillageWeaponSeller, WithoutTheGoldNothingChanges)
{
    village_start_at(4, 340.0f, 130.0f);
    // 100 gold is too little for the first blade: the message shows and neither gold nor weapon
    // changes.
    village_start.adjust = [] { hero_state.gold = 100; };
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "1"), 9);
    EXPECT_TRUE(drawn(run.text, 7, "You don't have enough gold to buy that.", 50, 375, GREEN));
    EXPECT_EQ(state_of(run, "hero.gold"), "100");
    EXPECT_EQ(state_of(run, "hero.weapon"), "0");
}

TEST(VillageWeaponSeller, RawMaterialsSellUpTo5000Gold)
{
    village_start_at(4, 340.0f, 130.0f);
    village_start.adjust = [] {
        hero_state.gold = 300;
        // 300 + 4800 would be 5100; the gold stops at 5000 while the whole raw materials value
        // still goes to 0, so the second press on pass 10 finds none left.
        hero_state.raw_materials_value = 4800;
    };
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "6") + key_at(10, "6"), 13);
    EXPECT_EQ(state_of(run, "hero.gold"), "5000");
    EXPECT_EQ(state_of(run, "hero.raw_materials_value"), "0");
    EXPECT_TRUE(drawn(run.text, 11, "You don't have any Raw Materials to sell.", 50, 375, GREEN));
}

TEST(VillageArmourSeller, KeysOneAndTwoTogetherBuyBothTheSecondWorn)
{
    // At y 220 the hero stands left of the armour seller instead of the weapon seller.
    village_start_at(4, 340.0f, 220.0f);
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "1,2"), 9);
    EXPECT_TRUE(drawn(run.text, 4, "Armor seller :", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "Gold : 1000", 30, 185, YELLOW));
    EXPECT_TRUE(drawn(run.text, 7, "Thank You!", 50, 375, GREEN));
    // Keys 1 and 2 pressed on the same pass make two purchases and two bells, together costing
    // 320; the armour worn is the one bought by key 2.
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), (std::vector<int>{6, 6}));
    EXPECT_EQ(state_of(run, "hero.gold"), "680");
    EXPECT_EQ(state_of(run, "hero.armour"), "2");
    // Silver Leather Armor: +3 Def, -1 Speed.
    EXPECT_EQ(state_of(run, "hero.defense"), "6");
    EXPECT_EQ(state_of(run, "hero.battle_speed"), "5");
}

// ---------------------------------------------------------------------------
// The tavern keeper, talked to from his right

struct DrinkCase {
    // A drink case: a state set before the run (nullptr leaves the start as it is), the key
    // pressed on pass 6, and the HP, MP, gold and message expected afterwards.
    const char* name;
    void (*adjust)();
    const char* key;
    float hp, mp;
    int gold;
    const char* message;
};

void PrintTo(const DrinkCase& c, std::ostream* out)
{
    *out << c.name;
}

// The gold column gives the prices traced through 1000 starting gold: Beer 10, Fresh Milk 15,
// Grape Juice 5. Every case that gets its drink ends at 30 HP, whether it started at 5, 2 or full.
const DrinkCase drink_cases[] = {
    {"BeerFillsToTheMaximumNotAbove", [] { hero_state.hp = 5.0f; }, "1", 30.0f, 5.0f, 990, "Thank You."},
    {"BeerAtFullKeepsFull", nullptr, "1", 30.0f, 5.0f, 990, "Thank You."},
    {"FreshMilkFillsUp", [] { hero_state.hp = 2.0f; }, "3", 30.0f, 5.0f, 985, "Thank You."},
    // The maximum already holds the armour's -5 MP: juice fills to it, never below.
    {"GrapeJuiceFillsToTheArmoursMaximum",
     [] {
         hero_state.armour = ARMOUR_WHITE;
         // With this armour worn, an mp_max of 40 becomes 35 once the equipment is applied, and
         // the juice fills MP to that 35.
         hero_state.mp_max = 40.0f;
         hero_apply_equipment(&hero_state);
         hero_state.mp = 10.0f;
     },
     "2", 30.0f, 35.0f, 995, "Thank You."},
    {"NoGoldNoBeer",
     [] {
         // 8 gold is short of the Beer's 10, so HP stays at 5 and the gold at 8.
         hero_state.gold = 8;
         hero_state.hp = 5.0f;
     },
     "1", 5.0f, 5.0f, 8, "You don't have enough gold to buy that."},
};

class VillageTavern : public ::testing::TestWithParam<DrinkCase> {};

TEST_P(VillageTavern, ADrink)
{
    // Room 4 at (92, 154) is right of the tavern keeper; every keeper test opens his dialogue with
    // A on pass 3.
    village_start_at(4, 92.0f, 154.0f);
    village_start.adjust = GetParam().adjust;
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, GetParam().key), 9);
    EXPECT_TRUE(drawn(run.text, 4, "Tavern Keeper:", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "1 : Buy Beer (Restore 30 HP)", 380, 35, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "     (Restore HP to max)(15 Gold)", 380, 110, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, GetParam().message, 50, 375, GREEN));
    EXPECT_EQ(std::stof(state_of(run, "hero.hp")), GetParam().hp);
    EXPECT_EQ(std::stof(state_of(run, "hero.mp")), GetParam().mp);
    EXPECT_EQ(std::stoi(state_of(run, "hero.gold")), GetParam().gold);
}

INSTANTIATE_TEST_SUITE_P(Drinks, VillageTavern, ::testing::ValuesIn(drink_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VillageTavern, TheKeeperAsksForThePurpleLeaf)
{
    village_start_at(4, 92.0f, 154.0f);
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "4"), 9);
    EXPECT_TRUE(drawn(run.text, 4, "By the way if you have time, do you mind helping me?", 50, 390, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "4 : Ask to help with what?", 380, 125, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "I heard that The Purple Leaf can be found somewhere in the Woods around here.", 50,
                      375, GREEN));
    EXPECT_TRUE(drawn(run.text, 7, "and bring it to me, I will give you this Magic Gold Ring.", 50, 405, GREEN));
    // Hearing the request alone sets nothing: the entry stays 0 and no bell rings.
    EXPECT_EQ(state_of(run, "hero.key_items[11]"), "0");
    EXPECT_TRUE(passes_playing(run.sounds, "bell.wav").empty());
}

struct LeafCase {
    const char* name;
    int32_t exp_below_next;     // the hero's exp this far below next_level_exp
    // true when the 300 Exp of the reward take exp above next_level_exp.
    bool level_up;
};

void PrintTo(const LeafCase& c, std::ostream* out)
{
    *out << c.name;
}

// From 300 below, the reward lands exactly on next_level_exp and brings no level; from 299 below
// it lands one above and does.
const LeafCase leaf_cases[] = {
    {"ExactlyEnoughForNoLevel", 300, false},
    {"OnePointMoreLevelsUp", 299, true},
};

class VillageLeaf : public ::testing::TestWithParam<LeafCase> {};

TEST_P(VillageLeaf, TheLeafBringsTheRingAnd300Exp)
{
    village_start_at(4, 92.0f, 154.0f);
    static int32_t below;
    below = GetParam().exp_below_next;
    village_start.adjust = [] {
        // Marks the leaf as found, which turns the keeper's fourth line into the offer to give it;
        // afterwards the state reads key_items[11] as 2.
        hero_state.key_items[KEY_PURPLE_LEAF_TAKEN] = 1;
        hero_state.exp = hero_state.next_level_exp - below;
    };
    // A second 4 would go to the level-up menu, so it is only pressed without one.
    const std::string again = GetParam().level_up ? "" : key_at(9, "4");
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "4") + again, 11);
    EXPECT_TRUE(drawn(run.text, 4, "4 : Give the Purple Leaf", 380, 125, GREEN));
    EXPECT_FALSE(drawn(run.text, 4, "By the way if you have time, do you mind helping me?", 50, 390));
    EXPECT_EQ(state_of(run, "hero.key_items[11]"), "2");
    EXPECT_EQ(passes_playing(run.sounds, "bell.wav"), std::vector<int>{6});
    if (GetParam().level_up) {
        EXPECT_EQ(passes_playing(run.sounds, "level_up.wav").front(), 6);
        // The level-up menu closes the dialogue on the next frame.
        EXPECT_EQ(last_pass_showing(run.text, "Tavern Keeper:"), 6);
        EXPECT_EQ(state_of(run, "hero.level_up_pending"), "1");
    } else {
        EXPECT_TRUE(passes_playing(run.sounds, "level_up.wav").empty());
        EXPECT_TRUE(drawn(run.text, 7, "Thanks Kiyoki, here is your Magic Gold Ring!", 50, 375, GREEN));
        EXPECT_TRUE(drawn(run.text, 7, "Gained 300 Exp Points!", 50, 405, YELLOW));
        EXPECT_FALSE(drawn(run.text, 7, "4 : Give the Purple Leaf", 380, 125));
        EXPECT_EQ(state_of(run, "hero.level_up_pending"), "0");
        // Once handed over, key 4 does nothing more.
        EXPECT_EQ(passes_playing(run.sounds, "bell.wav").size(), 1u);
    }
    // In both cases the exp ends 300 above where it started, and the comparison uses the final
    // next_level_exp.
    EXPECT_EQ(std::stoi(state_of(run, "hero.exp")), std::stoi(state_of(run, "hero.next_level_exp")) - below + 300);
}

INSTANTIATE_TEST_SUITE_P(Leaf, VillageLeaf, ::testing::ValuesIn(leaf_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The nap and the save icon

TEST(VillageNap, A100FrameNapFillsHpAndMpToTheirMaxima)
{
    // Room 5 at (400, 130) puts the hero at his bed, so the action menu is already drawn on pass
    // 0; key 1 on pass 3 starts the nap.
    village_start_at(5, 400.0f, 130.0f);
    village_start.adjust = [] {
        hero_state.weapon = WEAPON_AURA_BLADES;   // +50 HP, in hp_max once worn
        hero_apply_equipment(&hero_state);
        hero_state.hp = 3.0f;
        hero_state.mp = 0.0f;
    };
    // LEFT is held on passes 10 to 20, while he sleeps, to show that the nap blocks walking.
    const SceneRun run = village_run(key_at(3, "1") + keys_held(10, 20, "LEFT"), 106);
    const char sleeping[] = "Sleeping (HP and MP restored to max!) ";
    EXPECT_TRUE(drawn(run.text, 0, "ACTION", 30, 35, YELLOW));
    EXPECT_TRUE(drawn(run.text, 0, "1. Take a Nap", 30, 50, GREEN));
    // The sleeping line shows on passes 4 through 103, which is the 100 frames of the nap; the
    // heal sound plays on its last frame and input is free again on pass 104.
    EXPECT_EQ(first_pass_showing(run.text, sleeping), 4);
    EXPECT_EQ(last_pass_showing(run.text, sleeping), 103);
    EXPECT_TRUE(drawn(run.text, 50, sleeping, 50, 360, GREEN));
    EXPECT_EQ(passes_playing(run.sounds, "./heal2.wav"), std::vector<int>{103});
    EXPECT_EQ(frame_at(50)->input_blocked, 1);
    EXPECT_EQ(frame_at(104)->input_blocked, 0);
    // He could not walk out of bed while asleep.
    EXPECT_EQ(frame_at(104)->x, 400.0f);
    // The blade's +50 gives an hp_max of 80, and the nap fills HP from 3 up to it.
    EXPECT_EQ(state_of(run, "hero.hp"), "80");
    EXPECT_EQ(state_of(run, "hero.hp_max"), "80");
    EXPECT_EQ(state_of(run, "hero.mp"), state_of(run, "hero.mp_max"));
}

TEST(VillageSaveIcon, TouchedOnceTheCardIsGoneItClosesTheMenuAndHealsNothing)
{
    // Room 1 at (350, 80) is on the save icon; X on pass 40 opens the item menu, which blocks
    // input from pass 41.
    village_start_at(1, 350.0f, 80.0f);
    village_start.adjust = [] { hero_state.hp = 10.0f; };
    const SceneRun run = village_run(key_at(40, "X"), 66);
    EXPECT_EQ(frame_at(41)->input_blocked, 1);
    // The card shows on passes 0 to 60 and goes on pass 61; the icon works from pass 62.
    EXPECT_EQ(frame_at(62)->input_blocked, 1);
    EXPECT_EQ(frame_at(63)->input_blocked, 0);
    // Touching the icon closes the menu but leaves the HP at 10.
    EXPECT_EQ(state_of(run, "hero.item_menu_open"), "0");
    EXPECT_EQ(state_of(run, "hero.hp"), "10");
    EXPECT_EQ(village_title_counter, VILLAGE_CARD_GONE);
}

TEST(VillageSaveIcon, BeforeTheJourneyTheIconDoesNothing)
{
    // At story stage 0 the icon is ignored: X on pass 70 opens the menu, which is still open and
    // blocking input at the end of the run.
    village_start_at(1, 350.0f, 80.0f);
    village_start.story_stage = 0;
    const SceneRun run = village_run(key_at(70, "X"), 80);
    EXPECT_EQ(frame_at(75)->input_blocked, 1);
    EXPECT_EQ(state_of(run, "hero.item_menu_open"), "1");
}

} // namespace
