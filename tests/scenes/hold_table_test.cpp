// Every kind of holder met with each of the hero's menus, closed in both
// orders (and after an A pressed under the menu, where A would cut the
// holder short), and a digit pressed with a menu over the prompts that answer
// to digits (see hold_table.h).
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
