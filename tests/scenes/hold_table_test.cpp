// Every kind of holder met with each of the hero's menus, closed in both
// orders (and after an A pressed under the menu, where A would cut the
// holder short), a digit pressed with a menu over the prompts that answer
// to digits, and every place that reads A or a digit met with each of his
// menus (see hold_table.h).
#include "hold_table.h"

#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

const std::vector<const Holder*> hold_table_holders = {
    &village_talk_holder, &city_talk_holder,   &city_shop_holder,  &signpost_holder,  &nap_holder,
    &snake_stone_holder,  &second_scroll_holder, &mountain_chest_holder, &dark_wood_holder, &thought_holder,
    &cave_gate_holder,    &river_holder,       &water_door_holder,
};

const std::vector<const Prompt*> hold_table_prompts = {
    &nap_prompt, &red_symbol_prompt, &cave_stone_prompt, &mountain_ledge_prompt,
};

// Every reader of A or a digit on the field where one of his menus can be
// drawn over it. Left out, as none of his menus can be drawn there: the
// title's digits; the story scenes and the walks that read none of his menu
// keys (A cutting his father's talk short on the walk at stage -3, the
// father's pages on the mountain, his thought on coming into the north
// forest); the fall's A; and what reads keys only during a talk or a
// person's service, which close his menus (the digits of the village's
// shops and teachers and of the city's shops and services, the A of a paid
// service, the A that closes the signpost). The battle's A is not on the
// field.
const std::vector<const KeyPlace*> hold_table_places = {
    &village_talk_place, &city_talk_place, &city_shop_place, &signpost_place, &nap_place,
    &level_up_places[0], &level_up_places[1], &level_up_places[2], &level_up_places[3], &level_up_places[4],
    &level_up_close_place,
    &golden_chest_place, &snake_chest_place, &scroll_chest_place, &first_scroll_place, &fountain_place,
    &pedestal_examine_place, &pedestal_stone_place,
    &mountain_chest_place, &mountain_notice_place, &mountain_ledge_place,
    &dark_wood_place, &red_symbol_place, &cave_stone_place,
    &leaf_place,
    &second_scroll_chest_place, &second_scroll_place,
};

namespace {

struct MenuKey {
    uint8_t code;
    const char* name;
};

constexpr MenuKey menu_keys[] = {{DIK_S, "S"}, {DIK_X, "X"}, {DIK_W, "W"}};

struct HoldCase {
    const Holder* holder;
    MenuKey key;
    HoldOrder order;
};

std::string case_name(const HoldCase& c)
{
    std::string name = std::string(c.holder->name) + "_" + c.key.name;
    if (c.holder->talk)
        return name;
    switch (c.order) {
    case MENU_FIRST: return name + "_menu_first";
    case HOLDER_FIRST: return name + "_holder_first";
    case A_UNDER_THEN_HOLDER_FIRST: return name + "_a_under_menu";
    }
    return name;
}

void PrintTo(const HoldCase& c, std::ostream* out)
{
    *out << case_name(c);
}

// Over a talk no menu opens, so one order is all there is. A holder that A
// closes meets an A under the menu in its holder-first row; one that A only
// cuts short has a row of its own for it, beside the one where it runs out.
std::vector<HoldCase> hold_cases()
{
    std::vector<HoldCase> cases;
    for (const Holder* holder : hold_table_holders)
        for (const MenuKey& key : menu_keys)
            for (HoldOrder order : {MENU_FIRST, HOLDER_FIRST, A_UNDER_THEN_HOLDER_FIRST})
                if (order == MENU_FIRST || (!holder->talk && order == HOLDER_FIRST) ||
                    (!holder->talk && order == A_UNDER_THEN_HOLDER_FIRST && holder->end == RUNS_OUT_SOONER_WITH_A))
                    cases.push_back({holder, key, order});
    return cases;
}

std::string faults_text(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

class HoldTable : public testing::TestWithParam<HoldCase> {};

class DigitUnderMenu : public testing::TestWithParam<const Prompt*> {};

struct PlaceCase {
    const KeyPlace* place;
    OverMenu over;
};

constexpr const char* over_names[OVER_MENU_COUNT] = {"S", "X", "W", "combo", "map"};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.place->name << "_" << over_names[c.over];
}

// Each place with each of his menus; the level-up menu closes the item and
// skill menus, so only the others are drawn over it.
std::vector<PlaceCase> place_cases()
{
    std::vector<PlaceCase> cases;
    for (const KeyPlace* place : hold_table_places)
        for (int over = 0; over < OVER_MENU_COUNT; ++over)
            if (!place->level_up || (over != OVER_ITEMS && over != OVER_SKILLS))
                cases.push_back({place, OverMenu(over)});
    return cases;
}

// The place's scene, played as its holder's or prompt's where it is one.
void place_play(const KeyPlace* place)
{
    if (place->holder)
        place->holder->play(HOLD_ROW_FRAMES);
    else if (place->prompt)
        place->prompt->play(HOLD_ROW_FRAMES);
    else
        place->play(HOLD_ROW_FRAMES);
}

class KeyUnderMenu : public testing::TestWithParam<PlaceCase> {};

// The places that read a press of their key.
std::vector<const KeyPlace*> pressed_places()
{
    std::vector<const KeyPlace*> places;
    for (const KeyPlace* place : hold_table_places)
        if (!place->reads_held)
            places.push_back(place);
    return places;
}

class KeyHeldThroughClose : public testing::TestWithParam<const KeyPlace*> {};

} // namespace

TEST_P(HoldTable, HeldWhileEitherShowsAndWalksOnceBothAreGone)
{
    const HoldCase& c = GetParam();
    hold_row_begin(c.holder, c.key.code, c.order);
    c.holder->play(HOLD_ROW_FRAMES);
    const std::vector<std::string>& faults = hold_row_faults();
    EXPECT_TRUE(faults.empty()) << faults_text(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryHolder, HoldTable, testing::ValuesIn(hold_cases()),
                         [](const testing::TestParamInfo<HoldCase>& info) { return case_name(info.param); });

// The item menu over the prompt: 1 uses the pouch's first item, and the
// prompt does not answer.
TEST_P(DigitUnderMenu, TheItemMenuTakesTheDigitAndThePromptDoesNot)
{
    hold_prompt_begin(GetParam(), DIK_X);
    GetParam()->play(HOLD_ROW_FRAMES);
    const std::vector<std::string>& faults = hold_row_faults();
    EXPECT_TRUE(faults.empty()) << faults_text(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPrompt, DigitUnderMenu, testing::ValuesIn(hold_table_prompts),
                         [](const testing::TestParamInfo<const Prompt*>& info) {
                             return std::string(info.param->name);
                         });

// His menu drawn over the place, its key pressed: the menu has it, and
// nothing of the game changes but what the menu owns. Once the menu is
// closed with its own key, the same key acts there.
TEST_P(KeyUnderMenu, TheMenuHasTheKeyAndOnceClosedThePlaceTakesIt)
{
    const PlaceCase& c = GetParam();
    hold_place_begin(c.place, c.over);
    place_play(c.place);
    const std::vector<std::string>& faults = hold_row_faults();
    EXPECT_TRUE(faults.empty()) << faults_text(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, KeyUnderMenu, testing::ValuesIn(place_cases()),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(info.param.place->name) + "_" + over_names[info.param.over];
                         });

// Its key goes down under the status menu and stays down while S closes the
// menu and for a while after: nothing takes it there until it has been let
// go and pressed again. The hold sets the keys aside for every close of his
// menus alike, so the status menu stands for them all. A place that reads
// its key held down (A cutting the mountain chest's notice short) goes on
// as walking does, once the menu is closed.
TEST_P(KeyHeldThroughClose, ThePlaceTakesItOnlyOncePressedAgain)
{
    const KeyPlace* place = GetParam();
    hold_place_begin(place, OVER_STATUS, KEY_HELD_THROUGH_CLOSE);
    place_play(place);
    const std::vector<std::string>& faults = hold_row_faults();
    EXPECT_TRUE(faults.empty()) << faults_text(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, KeyHeldThroughClose, testing::ValuesIn(pressed_places()),
                         [](const testing::TestParamInfo<const KeyPlace*>& info) {
                             return std::string(info.param->name);
                         });
