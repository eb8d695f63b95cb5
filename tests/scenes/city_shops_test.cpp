// The city's shops played with keys: a weapon bought and worn once the
// dialogue closes, the armour seller's answers to every digit, the raw
// materials sold, and the item seller's pages, pouch and bags.
#include "city_fixture.h"

#include "host/host.h"

#include <vector>

namespace {

// The hero's record as a hook saw it at the start of chosen passes.
struct HeroSeen {
    // The pass number handed to the hook; hero_at returns the first record whose pass matches,
    // scanning from the front.
    int pass;
    // A copy of the whole HeroState taken when the hook runs, so later changes to hero_state
    // during the run leave it as it was.
    HeroState hero;
};

// Appended to in pass order by hero_seen_pass and read back by hero_at with a linear search.
std::vector<HeroSeen> seen;

// Installed as city_start.before_pass, so each record shows the hero at the start of a pass,
// before that pass's key has any effect; the weapon test compares pass 25 with pass 26 for this
// reason.
void hero_seen_pass(int pass)
{
    seen.push_back({pass, hero_state});
}

// When no record matches, a non-fatal failure is logged and a reference to a value-initialised
// static HeroState is returned, so the caller's remaining checks still run.
const HeroState& hero_at(int pass)
{
    for (const HeroSeen& entry : seen)
        if (entry.pass == pass)
            return entry.hero;
    static HeroState none{};
    ADD_FAILURE() << "no record of pass " << pass;
    return none;
}

} // namespace

TEST(CityShops, AWeaponBoughtIsWornOnceTheDialogueCloses)
{
    city_start.room = CITY_ROOM_WEAPON_SHOP;
    city_start.x = 281;
    city_start.y = 240;
    city_start.before_pass = hero_seen_pass;
    // Keys are spaced five passes apart so each one's result can be read on the pass after it:
    // open, buy weapon 2, try it again, try the dearer weapon 4, close.
    const int open = 5, buy = 10, again = 15, dear = 20, close = 25;
    const SceneRun run = city_run(city_keys(open, open, "A") + city_keys(buy, buy, "2") +
                                      city_keys(again, again, "2") + city_keys(dear, dear, "4") +
                                      city_keys(close, close, "A"),
                                  30);

    // The list on the left (the hero stands right of x 250), the Gold below it.
    EXPECT_EQ(city_line(run, open + 1, "1. Buy Rune Blades (+3 Str)").x, 30);
    EXPECT_EQ(city_line(run, open + 1, "1. Buy Rune Blades (+3 Str)").y, 35);
    // The detail line of weapon 2, the one bought below: lines step by 15 from 35, so 80 is the
    // fourth line, and its 700 Gold, -5 Mag and +50 HP are what the later checks trace (1000 - 700
    // = 300 Gold, 100 + 50 = 150 HP).
    EXPECT_EQ(city_line(run, open + 1, "    (-5 Mag)(+50 HP)(700 Gold)").y, 80);
    EXPECT_EQ(city_line(run, open + 1, "5. Sell Collected Raw Materials").y, 155);
    EXPECT_EQ(city_line(run, open + 1, "Gold : 1000").y, 195);
    // The colour is compared as a six-digit hex string.
    EXPECT_EQ(city_line(run, open + 1, "Gold : 1000").colour, "00FFFF");
    EXPECT_EQ(city_line(run, open + 1, "Hello, need any Weapons?").y, 374);
    EXPECT_EQ(city_line(run, open + 1, "Weapon Seller:").y, 359);

    // The frame of the purchase still shows what was before it.
    EXPECT_TRUE(city_drawn(run, buy, "Gold : 1000"));
    EXPECT_TRUE(city_drawn(run, buy, "Hello, need any Weapons?"));
    EXPECT_TRUE(city_drawn(run, buy + 1, "Gold : 300"));
    EXPECT_TRUE(city_drawn(run, buy + 1, "Thank You!"));
    // Buying weapon 2 again is refused by ownership, and weapon 4 is refused by price because only
    // 300 Gold is left; both refusals beep, and only the purchase rings the bell.
    EXPECT_TRUE(city_drawn(run, again + 1, "You already have that Weapon."));
    EXPECT_TRUE(city_drawn(run, dear + 1, "You don't have enough gold to buy that."));
    EXPECT_EQ(city_plays(run, "bell.wav"), std::vector<int>{buy});
    EXPECT_EQ(city_plays(run, "beep.wav"), (std::vector<int>{again, dear}));

    // Bought at once, worn only when the dialogue closes.
    const HeroState& before = hero_at(close);
    EXPECT_EQ(before.weapon, WEAPON_AURA_BLADES);
    EXPECT_EQ(before.gold, 300);
    // Strength still carries a +2 bonus here, not the new weapon's +6, because the bought weapon
    // is only applied when the dialogue closes.
    EXPECT_FLOAT_EQ(before.strength, before.base_strength + 2.0f);
    EXPECT_FLOAT_EQ(before.hp_max, 100.0f);
    const HeroState& after = hero_at(close + 1);
    EXPECT_FLOAT_EQ(after.strength, after.base_strength + 6.0f);
    EXPECT_FLOAT_EQ(after.magic, after.base_magic - 5.0f);
    EXPECT_FLOAT_EQ(after.hp_max, 150.0f);
    // HP is filled up to the new maximum, not merely raised by the bonus.
    EXPECT_FLOAT_EQ(after.hp, 150.0f);
    EXPECT_EQ(after.equip_hp_bonus, 50);
    EXPECT_EQ(after.dialogue_open, 0);
    EXPECT_FALSE(city_drawn(run, close + 1, "Thank You!"));
}

namespace {

// One armour-shop key press: the hero's gold, raw materials and armour before it, the digit, then
// the expected answer, the values after it and the single sound.
struct ArmourCase {
    const char* name;
    int32_t gold;
    int32_t raw;
    int32_t worn;
    const char* digit;
    const char* answer;
    int32_t gold_after;
    int32_t raw_after;
    int32_t worn_after;
    const char* sound;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const ArmourCase& c, std::ostream* out)
{
    *out << c.name;
}

// Worked cases: 600 Gold buys armour 1 and leaves 0, while 599 is refused; digit 4 is refused for
// the armour already worn even at 0 Gold; 300 Gold plus 4800 in raw materials would be 5100, which
// is capped at 5000, and the raw value drops to 0.
const ArmourCase armour_cases[] = {
    {"ExactGoldBuys", 600, 0, ARMOUR_ENHANCED_LEATHER, "1", "Thank You!", 0, 0, ARMOUR_WHITE, "bell.wav"},
    {"OneGoldShort", 599, 0, ARMOUR_ENHANCED_LEATHER, "1", "You don't have enough gold to buy that.", 599, 0,
     ARMOUR_ENHANCED_LEATHER, "beep.wav"},
    {"AlreadyWornWhateverTheGold", 0, 0, ARMOUR_SOFT_STEEL, "4", "You already have that Armor.", 0, 0,
     ARMOUR_SOFT_STEEL, "beep.wav"},
    {"RawMaterialsSoldUpToTheCap", 300, 4800, ARMOUR_ENHANCED_LEATHER, "5", "Thank You!", 5000, 0,
     ARMOUR_ENHANCED_LEATHER, "bell.wav"},
    {"NoRawMaterials", 300, 0, ARMOUR_ENHANCED_LEATHER, "5", "You don't have any Raw Materials to sell.", 300, 0,
     ARMOUR_ENHANCED_LEATHER, "beep.wav"},
};

// The adjust lambda captures nothing, so the current case reaches it through this pointer into
// armour_cases, which lives for the whole program.
const ArmourCase* armour_case;

class CityArmourShop : public ::testing::TestWithParam<ArmourCase> {};

} // namespace

TEST_P(CityArmourShop, AnswersTheDigit)
{
    armour_case = &GetParam();
    city_start.room = CITY_ROOM_ARMOUR_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.gold = armour_case->gold;
        hero_state.raw_materials_value = armour_case->raw;
        hero_state.armour = armour_case->worn;
        // Called after the gold, raw value and armour are set, so the hero starts the run equipped
        // with the case's armour.
        hero_apply_equipment(&hero_state);
    };
    // The A at pass 5 opens the shop and the digit at pass 10 answers, so pass 11 is the first one
    // showing the answer.
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(10, 10, GetParam().digit), 13);
    EXPECT_EQ(city_line(run, 6, "5. Sell collected Raw Materials").y, 155);
    EXPECT_TRUE(city_drawn(run, 11, GetParam().answer));
    EXPECT_EQ(city_state(run, "hero.gold"), std::to_string(GetParam().gold_after));
    EXPECT_EQ(city_state(run, "hero.raw_materials_value"), std::to_string(GetParam().raw_after));
    EXPECT_EQ(city_state(run, "hero.armour"), std::to_string(GetParam().worn_after));
    // Exactly one play of the expected sound, on the pass of the digit.
    EXPECT_EQ(city_plays(run, GetParam().sound), std::vector<int>{10});
}

INSTANTIATE_TEST_SUITE_P(Digits, CityArmourShop, ::testing::ValuesIn(armour_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Armour 1 is bought at pass 10 (1000 - 600 = 400) and the A at pass 15 closes the dialogue;
// comparing the records of passes 15 and 16 isolates the effect of wearing it.
TEST(CityShops, ArmourWornOnClosingChangesDefenceMagicPointsAndDodgeBars)
{
    city_start.room = CITY_ROOM_ARMOUR_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.before_pass = hero_seen_pass;
    city_run(city_keys(5, 5, "A") + city_keys(10, 10, "1") + city_keys(15, 15, "A"), 18);
    const HeroState& before = hero_at(15);
    const HeroState& after = hero_at(16);
    EXPECT_EQ(after.armour, ARMOUR_WHITE);
    EXPECT_EQ(after.gold, 400);
    EXPECT_FLOAT_EQ(after.defense, after.base_defense + 5.0f);
    EXPECT_FLOAT_EQ(after.mp_max, before.mp_max - 5.0f);
    EXPECT_EQ(after.dodge_bars_max, before.dodge_bars_max + 1);
    // The dodge bars are refilled to the raised maximum.
    EXPECT_EQ(after.dodge_bars, after.dodge_bars_max);
}

TEST(CityShops, TheItemSellersPagesBuyAndSell)
{
    city_start.room = CITY_ROOM_ITEM_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.pouch[0] = ITEM_POTION;
        hero_state.pouch[2] = ITEM_ETHER;
    };
    // The A opens the choice page, 1 opens Buy, 4 buys the fourth good for 30, 5 goes back, 2
    // opens Sell, 1 sells the Potion in slot 1 for 12, 6 goes back, and two A presses close and
    // reopen the dialogue.
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(8, 8, "1") + city_keys(12, 12, "4") +
                                      city_keys(16, 16, "5") + city_keys(20, 20, "2") + city_keys(24, 24, "1") +
                                      city_keys(28, 28, "6") + city_keys(32, 32, "A") + city_keys(36, 36, "A"),
                                  40);
    // The choice page.
    EXPECT_EQ(city_line(run, 6, "1. Buy Items").y, 35);
    EXPECT_EQ(city_line(run, 6, "2. Sell Items").y, 50);
    EXPECT_EQ(city_line(run, 6, "Gold : 1000").y, 80);
    EXPECT_EQ(city_line(run, 6, "Hello, need any Potions?").y, 374);
    // The Buy page: four goods and the way back.
    EXPECT_EQ(city_line(run, 9, "1. Buy Cunopia ").y, 35);
    // 35 + 15 * 7 = 140, the eighth line, which holds the detail of the fourth good.
    EXPECT_EQ(city_line(run, 9, "    (Restores 30 MP)(30 Gold)").y, 35 + 15 * 7);
    EXPECT_EQ(city_line(run, 9, "5. Back to Buy/Sell Menu.").y, 155);
    EXPECT_EQ(city_line(run, 9, "Gold : 1000").y, 195);
    // An Ether into the first empty slot.
    EXPECT_TRUE(city_drawn(run, 13, "Thank You!"));
    EXPECT_TRUE(city_drawn(run, 13, "Gold : 970"));
    // Back to the choice: the result is cleared.
    EXPECT_TRUE(city_drawn(run, 17, "Hello, need any Potions?"));
    // The Sell page of the small bag: five slots and the way back.
    EXPECT_EQ(city_line(run, 21, "1 : Sell Potion (12 Gold)").y, 35);
    EXPECT_EQ(city_line(run, 21, "2 : Sell Ether (15 Gold)").y, 50);
    EXPECT_EQ(city_line(run, 21, "3 : Sell Ether (15 Gold)").y, 65);
    EXPECT_EQ(city_line(run, 21, "5 : Empty").y, 95);
    EXPECT_EQ(city_line(run, 21, "6 : Back to Buy/Sell Menu").y, 110);
    EXPECT_EQ(city_line(run, 21, "6 : Back to Buy/Sell Menu").x, 30);
    // Expects -1 from city_line, because the Sell page draws no Gold line.
    EXPECT_EQ(city_line(run, 21, "Gold : ").y, -1);
    EXPECT_TRUE(city_drawn(run, 25, "1 : Empty"));
    EXPECT_TRUE(city_drawn(run, 25, "Thank You!"));
    // Back to the choice, the sale's thanks still shown.
    EXPECT_TRUE(city_drawn(run, 29, "1. Buy Items"));
    EXPECT_TRUE(city_drawn(run, 29, "Thank You!"));
    // 970 after buying the Ether, plus 12 for the Potion, gives 982.
    EXPECT_TRUE(city_drawn(run, 29, "Gold : 982"));
    // Closed, then opened again: the choice page and the greeting.
    EXPECT_FALSE(city_drawn(run, 33, "1. Buy Items"));
    EXPECT_TRUE(city_drawn(run, 37, "1. Buy Items"));
    EXPECT_TRUE(city_drawn(run, 37, "Hello, need any Potions?"));
    EXPECT_EQ(city_state(run, "hero.gold"), "982");
    EXPECT_EQ(city_state(run, "hero.pouch[0]"), "0");
    EXPECT_EQ(city_state(run, "hero.pouch[1]"), std::to_string(ITEM_ETHER));
    EXPECT_EQ(city_state(run, "hero.pouch[2]"), std::to_string(ITEM_ETHER));
}

namespace {

// The bag level in KEY_BAG_LEVEL decides how many pouch slots count: the cases show 5 for level 1,
// 7 for level 2 and 8 for level 3.
struct PouchCase {
    const char* name;
    int32_t bag;
    int filled;          // slots filled from the first
    // A zero-based slot index, so 5 is the sixth slot.
    int slot_bought;     // -1: the pouch is full
};

void PrintTo(const PouchCase& c, std::ostream* out)
{
    *out << c.name;
}

const PouchCase pouch_cases[] = {
    {"SmallBagFullAtFive", 1, 5, -1},
    {"MediumBagTakesASixth", 2, 5, 5},
    {"MediumBagTakesASeventh", 2, 6, 6},
    {"MediumBagFullAtSeven", 2, 7, -1},
    {"LargeBagTakesAnEighth", 3, 7, 7},
    {"LargeBagFullAtEight", 3, 8, -1},
};

const PouchCase* pouch_case;
// Recorded at the start of pass 13, the first pass after the purchase key; in the full-pouch cases
// it should be 5.
float portrait_x_seen = -1.0f;

class CityPouch : public ::testing::TestWithParam<PouchCase> {};

} // namespace

TEST_P(CityPouch, TakesWhatTheBagHolds)
{
    pouch_case = &GetParam();
    city_start.room = CITY_ROOM_ITEM_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.key_items[KEY_BAG_LEVEL] = pouch_case->bag;
        // Fills slots 0 to filled - 1 with Potions, so the first empty slot is at index filled.
        for (int slot = 0; slot < pouch_case->filled; ++slot)
            hero_state.pouch[slot] = ITEM_POTION;
    };
    city_start.before_pass = [](int pass) {
        if (pass == 13)
            portrait_x_seen = face_kiyoki_sprite.x;
    };
    // Good 3 is bought at pass 12; the cases expect a Refresher in the first free slot and 1000 -
    // 30 = 970 Gold.
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(8, 8, "1") + city_keys(12, 12, "3"), 14);
    const PouchCase& c = GetParam();
    // When the pouch is full, the refusal is spoken by Kiyoki, whose name replaces the seller's at
    // y 359, and no Gold is taken.
    if (c.slot_bought < 0) {
        EXPECT_TRUE(city_drawn(run, 13, "My Pouch is full."));
        EXPECT_EQ(city_line(run, 13, "Kiyoki:").y, 359);
        EXPECT_FALSE(city_drawn(run, 13, "Item Seller:"));
        EXPECT_FLOAT_EQ(portrait_x_seen, 5.0f);
        EXPECT_EQ(city_state(run, "hero.gold"), "1000");
    } else {
        EXPECT_TRUE(city_drawn(run, 13, "Thank You!"));
        EXPECT_EQ(city_state(run, "hero.pouch[" + std::to_string(c.slot_bought) + "]"),
                  std::to_string(ITEM_REFRESHER));
        EXPECT_EQ(city_state(run, "hero.gold"), "970");
    }
}

INSTANTIATE_TEST_SUITE_P(Bags, CityPouch, ::testing::ValuesIn(pouch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Sell page of the larger bags lists every slot the bag holds; each is
// sold with its digit and the digit after the last leads back.
TEST(CityShops, TheSellPageOfTheMediumBagListsSevenSlots)
{
    city_start.room = CITY_ROOM_ITEM_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.key_items[KEY_BAG_LEVEL] = 2;
        hero_state.pouch[6] = ITEM_ANTIDOTE;
        hero_state.pouch[7] = ITEM_POTION;   // beyond the bag: neither shown nor sold
    };
    // With a level-2 bag the Sell page offers digits 1 to 7 for the slots and 8 for the way back;
    // 7 sells the Antidote in pouch[6] for 17, so 1000 + 17 = 1017.
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(8, 8, "2") + city_keys(12, 12, "7") +
                                      city_keys(16, 16, "8"),
                                  19);
    EXPECT_EQ(city_line(run, 9, "7 : Sell Antidote (17 Gold)").y, 125);
    EXPECT_EQ(city_line(run, 9, "8 : Back to Buy/Sell Menu").y, 140);
    // Looking the line up by "8 : " finds the way back, so pouch[7] gets no line of its own.
    EXPECT_EQ(city_line(run, 9, "8 : ").text, "8 : Back to Buy/Sell Menu");
    EXPECT_TRUE(city_drawn(run, 13, "7 : Empty"));
    EXPECT_TRUE(city_drawn(run, 17, "1. Buy Items"));
    EXPECT_EQ(city_state(run, "hero.gold"), "1017");
    EXPECT_EQ(city_state(run, "hero.pouch[6]"), "0");
    EXPECT_EQ(city_state(run, "hero.pouch[7]"), std::to_string(ITEM_POTION));
}

// Selling the Potion for 12 would give 4995 + 12 = 5007, which is capped at 5000.
TEST(CityShops, APotionSoldNearTheCapLeavesExactlyFiveThousand)
{
    city_start.room = CITY_ROOM_ITEM_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.gold = 4995;
        hero_state.pouch[0] = ITEM_POTION;
    };
    const SceneRun run = city_run(city_keys(5, 5, "A") + city_keys(8, 8, "2") + city_keys(12, 12, "1"), 14);
    EXPECT_EQ(city_state(run, "hero.gold"), "5000");
    EXPECT_EQ(city_state(run, "hero.pouch[0]"), "0");
}
