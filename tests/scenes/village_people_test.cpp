// The village's people played with keys: A opens a dialogue in a person's
// ring, the digits choose what the old adventurer and Master Zeto tell, A
// closes it again; the signpost and the hero's notice at the stairs.
#include "village_fixture.h"

#include "scenes/towns/village_people.h"

#include <iterator>
#include <vector>

namespace {

const char adventurer[] = "Old Adventurer :";
const char adventurer_greeting[] = "Hello, Son. Do you need any tips on adventuring?";
const char weapons_tip[] = "You can only equip and carry one Weapon at a time. If you buy a new Weapon";
const char saving_choice[] = "8 : Ask about saving the game";

// Below the old adventurer, in his ring.
void start_at_adventurer(int32_t stage)
{
    village_start_at(1, 242.0f, 186.0f);
    village_start.story_stage = stage;
}

TEST(VillagePeople, TheOldAdventurerOpensTellsATipAndCloses)
{
    start_at_adventurer(1);
    const SceneRun run = village_run(key_at(3, "A") + key_at(8, "3") + key_at(14, "A") + keys_held(18, 22, "DOWN"), 25);

    // Opened on pass 3, drawn from the next frame, closed on pass 14.
    EXPECT_EQ(first_pass_showing(run.text, adventurer), 4);
    EXPECT_EQ(last_pass_showing(run.text, adventurer), 13);
    EXPECT_TRUE(drawn(run.text, 4, adventurer, 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, adventurer_greeting, 50, 375, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "Back in my younger days I have traveled far. Ask me anything about adventuring.",
                      50, 390, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "1 : Ask about Items", 30, 35, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, "collected Raw Materials", 48, 140, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, saving_choice, 30, 155, GREEN));
    EXPECT_EQ(first_pass_showing(run.text, "a: Close Dialogue"), 3);
    EXPECT_TRUE(drawn(run.text, 13, "a: Close Dialogue", 50, 345, YELLOW));
    EXPECT_EQ(last_pass_showing(run.text, "a: Close Dialogue"), 13);

    // Key 3 on pass 8: the weapons tip from the next frame, every line in place.
    EXPECT_EQ(last_pass_showing(run.text, adventurer_greeting), 8);
    EXPECT_EQ(first_pass_showing(run.text, weapons_tip), 9);
    EXPECT_TRUE(drawn(run.text, 9, "can buy Weapons at the Tavern behind me.", 50, 435, GREEN));

    // Talking froze the hero; closing lets him walk away.
    EXPECT_EQ(frame_at(5)->input_blocked, 1);
    EXPECT_EQ(frame_at(15)->input_blocked, 0);
    EXPECT_GT(hero_sprite.y, 186.0f + 10.0f);
}

struct TipCase {
    const char* name;
    int32_t stage;
    const char* keys;
    const char* shown;      // the tip's first line after the keys
    bool saving_offered;
};

void PrintTo(const TipCase& c, std::ostream* out)
{
    *out << c.name;
}

const TipCase tip_cases[] = {
    {"TwoAndFiveTogetherTellTwo", 1, "2,5",
     "You can only equip and carry one Armor at a time. If you buy a new Armor", true},
    {"EightOnceTheJourneyIsUnderWay", 1, "8",
     "You can save the game by touching the save icon, this will open the Save Menu.", true},
    {"NoEightBeforeIt", -4, "8", adventurer_greeting, false},
};

class AdventurerTips : public ::testing::TestWithParam<TipCase> {};

TEST_P(AdventurerTips, TheFirstHeldDigitChoosesTheTip)
{
    start_at_adventurer(GetParam().stage);
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, GetParam().keys), 9);
    EXPECT_TRUE(drawn(run.text, 8, GetParam().shown, 50, 375, GREEN));
    EXPECT_EQ(drawn(run.text, 8, saving_choice, 30, 155), GetParam().saving_offered);
}

INSTANTIATE_TEST_SUITE_P(Tips, AdventurerTips, ::testing::ValuesIn(tip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each person answers A at a place of his ring.
struct PersonCase {
    const char* name;
    int32_t room;
    float x, y;
    const char* speaker;
    const char* first_line;
    int shown_from;     // the item seller's ring is tested after the hero's keys: she answers at once
};

void PrintTo(const PersonCase& c, std::ostream* out)
{
    *out << c.name;
}

const PersonCase person_cases[] = {
    {"OldAdventurer", 1, 242, 186, adventurer, adventurer_greeting, 4},
    {"Father", 5, 375, 310, "Kiyoki's Father:", "Good luck on your quest my son! I know you will succeed!", 4},
    {"MasterZeto", 7, 300, 250, "Master Zeto:", "You have trained well Kiyoki.", 4},
    {"OddMan", 4, 170, 260, "Odd man:", "Can't you see I am busy! Get lost kid!", 4},
    {"TavernKeeper", 4, 92, 154, "Tavern Keeper:", "Hello Kiyoki. What can I get you?", 4},
    {"WeaponSeller", 4, 340, 130, "Weapon seller :", "Hello, see any Weapon you like to buy?", 4},
    {"ArmourSeller", 4, 340, 220, "Armor seller :", "Hello, see anything you want to buy?", 4},
    {"ItemSeller", 6, 272, 190, "Item seller :", "Hello, need any Potions?", 3},
};

class VillagePerson : public ::testing::TestWithParam<PersonCase> {};

TEST_P(VillagePerson, AOpensHisDialogueAndASecondACloses)
{
    const PersonCase& person = GetParam();
    village_start_at(person.room, person.x, person.y);
    const SceneRun run = village_run(key_at(3, "A") + key_at(10, "A"), 13);
    EXPECT_EQ(first_pass_showing(run.text, person.speaker), person.shown_from);
    EXPECT_EQ(last_pass_showing(run.text, person.speaker), 9);
    EXPECT_TRUE(drawn(run.text, 4, person.speaker, 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 4, person.first_line, 50, 375, GREEN));
    // Standing in the ring is no wall: the hero stays where he was put.
    EXPECT_EQ(frame_at(3)->x, person.x);
    EXPECT_EQ(frame_at(3)->y, person.y);
    EXPECT_EQ(current_room, person.room);
}

INSTANTIATE_TEST_SUITE_P(People, VillagePerson, ::testing::ValuesIn(person_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VillagePeople, MasterZetoStartsAgainAfterTheHeroWalksAway)
{
    village_start_at(7, 300.0f, 250.0f);
    const char dodge_lesson[] = "The Dodge Meter on your lower left side of the screen shows you the number ";
    const char greeting[] = "You have trained well Kiyoki.";
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "2") + key_at(10, "A") + keys_held(12, 21, "RIGHT") +
                                         keys_held(24, 33, "LEFT") + key_at(36, "A"),
                                     38);
    EXPECT_EQ(first_pass_showing(run.text, dodge_lesson), 7);
    EXPECT_TRUE(drawn(run.text, 7, "2 : Review the Dodge System", 30, 50, GREEN));
    // Back in his ring after the walk: the greeting again.
    EXPECT_EQ(frame_at(36)->x, 300.0f);
    EXPECT_TRUE(drawn(run.text, 37, greeting, 50, 375));
    EXPECT_FALSE(drawn(run.text, 37, dodge_lesson, 50, 375));
}

TEST(VillagePeople, AClosedLessonComesBackWhileTheHeroStays)
{
    village_start_at(7, 300.0f, 250.0f);
    const char skill_lesson[] = "Remember that the Skill System has its own LEVEL. So it does not LEVEL up when";
    const SceneRun run = village_run(key_at(3, "A") + key_at(6, "3") + key_at(10, "A") + key_at(14, "A"), 17);
    EXPECT_TRUE(drawn(run.text, 16, skill_lesson, 50, 375));
}

// By the signpost of the east part, the hero's centre on its point.
TEST(VillagePeople, TheSignpostOpensWithAAndClosesWithTheNextPress)
{
    village_start_at(6, 482.0f, 180.0f);
    const char north[] = "NORTH : North Green Wood";
    // The closing press held on does not open it again.
    const SceneRun run = village_run(key_at(3, "A") + keys_held(8, 11, "A") + keys_held(13, 16, "LEFT"), 18);
    EXPECT_TRUE(drawn(run.text, 3, north, 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 3, "SOUTH : South Green Wood, Pathong City", 50, 375, GREEN));
    EXPECT_TRUE(drawn(run.text, 3, "WEST : Tavern, Inn, Wind Mountain", 50, 390, GREEN));
    EXPECT_TRUE(drawn(run.text, 3, "a: Close Dialogue", 50, 345, YELLOW));
    const std::vector<int> passes = passes_showing(run.text, north);
    const std::vector<int> expected = {3, 4, 5, 6, 7};
    EXPECT_EQ(passes, expected);
    // Frozen while it is open, free again after.
    EXPECT_EQ(frame_at(6)->input_blocked, 1);
    EXPECT_LT(hero_sprite.x, 482.0f - 10.0f);
}

TEST(VillagePeople, AtTheFootOfTheStairsTheHeroSpeaksToHimself)
{
    village_start_at(4, 540.0f, 305.0f);
    const SceneRun run = village_run(keys_held(5, 10, "DOWN"), 12);
    const char line[] = "I don't need to go upstairs. I can sleep at my own house,";
    EXPECT_TRUE(drawn(run.text, 0, "Kiyoki:", 50, 360, GREEN));
    EXPECT_TRUE(drawn(run.text, 0, line, 50, 375, GREEN));
    EXPECT_TRUE(drawn(run.text, 0, "I don't need to stay at the Inn upstairs.", 50, 390, GREEN));
    // Below y 310 it is over.
    EXPECT_EQ(last_pass_showing(run.text, line), 5);
}

// The armour seller as a player watches him while nobody talks to him: still
// for twelve steps, a blink, still for eleven, then turned aside for nine.
std::vector<int32_t> seller_frames;   // his frame at the start of each pass
int seller_ticks_per_step;

void watch_armour_seller(int pass)
{
    if (pass == 0)
        return;
    seller_frames.push_back(armour_seller_sprite.current_frame);
    seller_ticks_per_step = armour_seller_sprite.ticks_per_step;
}

TEST(VillagePeople, TheArmourSellerStandsBlinksStandsAndLooksAside)
{
    // Inside the tavern door, far from the sellers.
    village_start_at(4, 58.5f, 380.0f);
    seller_frames.clear();
    village_start.each_frame = watch_armour_seller;
    const int cycle = 12 + 1 + 11 + 9;
    village_run("", 2 * cycle * 8 + 20);
    ASSERT_GT(seller_ticks_per_step, 0);

    // His frames in runs of equal frames, each run's length in steps; the
    // first and last runs are cut by the start and end of the watch.
    struct Run {
        int32_t frame;
        int passes;
    };
    std::vector<Run> runs;
    for (int32_t frame : seller_frames) {
        if (runs.empty() || runs.back().frame != frame)
            runs.push_back({frame, 0});
        ++runs.back().passes;
    }
    ASSERT_GE(runs.size(), 7u);
    size_t blink = 1;
    while (blink < runs.size() && runs[blink].frame != 1)
        ++blink;
    ASSERT_LE(blink + 5, runs.size()) << "a whole round after a blink";

    struct Steps {
        int32_t frame;
        int steps;
    };
    const Steps expected[] = {{1, 1}, {0, 11}, {2, 9}, {0, 12}, {1, 1}};
    int round = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Run& seen = runs[blink + i];
        EXPECT_EQ(seen.frame, expected[i].frame) << "run " << i;
        EXPECT_EQ(seen.passes % seller_ticks_per_step, 0) << "run " << i;
        EXPECT_EQ(seen.passes / seller_ticks_per_step, expected[i].steps) << "run " << i << " of frame " << seen.frame;
        if (i < 4)
            round += seen.passes / seller_ticks_per_step;
    }
    EXPECT_EQ(round, cycle);
}

} // namespace
