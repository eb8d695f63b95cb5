// A key held from walking, or from another use, into a talk or a screen that
// opens does not act there until it has been let go and pressed again: a
// digit already held when the hero speaks to the old adventurer or the armour
// seller does not choose as their talk opens, and one held in the status
// menu does not choose a skill as the combination screen opens over it.
#include "city_fixture.h"
#include "village_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int pressed_again = 16;   // every row's held key goes down anew on this pass

// The old adventurer's talk, opened with A on pass 3 while 2 is held from
// pass 1: the pass 2 first acts on, from the tip it tells.
int adventurer_talk()
{
    village_start_at(1, 242.0f, 186.0f);
    const SceneRun run = village_run(keys_held(1, 8, "2") + key_at(3, "A") + key_at(pressed_again, "2"), 19);
    const int shown = first_pass_showing(
        run.text, "You can only equip and carry one Armor at a time. If you buy a new Armor");
    return shown < 0 ? -1 : shown - 1;
}

// The armour seller's talk, opened with A on pass 5 while 5 is held from
// pass 2: the pass 5 first sells the raw materials on.
int armour_seller_talk()
{
    city_start.room = CITY_ROOM_ARMOUR_SHOP;
    city_start.x = 281;
    city_start.y = 200;
    city_start.adjust = [] {
        hero_state.gold = 300;
        hero_state.raw_materials_value = 4800;
    };
    const SceneRun run =
        city_run(city_keys(2, 9, "5") + city_keys(5, 5, "A") + city_keys(pressed_again, pressed_again, "5"), 19);
    const std::vector<int> sales = city_plays(run, "bell.wav");
    return sales.empty() ? -1 : sales.front();
}

// The combination screen, opened with D on pass 9 from the status menu S
// opened on pass 3, while 1 is held from pass 6: the pass 1 first chooses
// Air Strike on, from the slot's first skill on the screen.
int combination_screen()
{
    village_reset();
    const SceneRun run =
        village_run(key_at(3, "S") + keys_held(6, 12, "1") + key_at(9, "D") + key_at(pressed_again, "1"), 19);
    for (const TextLine& line : run.text)
        if (line.x == 415 && line.y == 55 && line.text == "Air Strike")
            return line.pass;
    return -1;
}

struct OpeningCase {
    const char* name;
    int (*first_acts)();   // plays the opening; the pass the held key first acts on, or -1
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

const OpeningCase opening_cases[] = {
    {"TheOldAdventurersTalk", adventurer_talk},
    {"TheArmourSellersTalk", armour_seller_talk},
    {"TheCombinationScreen", combination_screen},
};

class HeldIntoAnOpening : public testing::TestWithParam<OpeningCase> {};

TEST_P(HeldIntoAnOpening, TheHeldKeyActsOnlyOncePressedAgain)
{
    EXPECT_EQ(GetParam().first_acts(), pressed_again);
}

INSTANTIATE_TEST_SUITE_P(Openings, HeldIntoAnOpening, testing::ValuesIn(opening_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
