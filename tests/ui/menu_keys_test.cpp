// One press, one action in the menus: S, X and W held open their menu once
// and leave it open until the next press; a digit held at the level-up choice
// raises one value and leaves the result up; a cursor key held moves one
// step, and steps on every frame once it has been held for 0.4 s. A key held
// from walking, or through a menu's close and reopen, acts in the menu only
// once pressed again; a page key pressed while the opening key is still down
// turns the page for good.
#include "menu_room.h"

#include "hero/hero_state.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "support/key_script.h"
#include "ui/status_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// What the frames left behind, read at the start of each one: entry p holds
// what pass p - 1 left.
uint8_t HeroState::*watched_menu = nullptr;
std::vector<int> menu_seen;
std::vector<int> cursor_seen;
std::vector<uint32_t> frame_start_seen;

void watch(int pass)
{
    menu_seen.resize(size_t(pass) + 1);
    cursor_seen.resize(size_t(pass) + 1);
    frame_start_seen.resize(size_t(pass) + 1);
    menu_seen[size_t(pass)] = watched_menu ? hero_state.*watched_menu : 0;
    cursor_seen[size_t(pass)] = key_item_cursor;
    frame_start_seen[size_t(pass)] = frame_clock_start;
}

void watch_afresh()
{
    menu_seen.clear();
    cursor_seen.clear();
    frame_start_seen.clear();
    menu_room_before_frame = watch;
}

// The room's hooks are cleared after every test by the room itself.
class MenuKeys : public testing::Test {
protected:
    void SetUp() override { watch_afresh(); }
};

struct ToggleCase {
    const char* key;
    uint8_t HeroState::*menu;
    int held;      // passes the first press lasts
};

constexpr ToggleCase toggle_cases[] = {
    {"S", &HeroState::status_menu_open, 2}, {"S", &HeroState::status_menu_open, 5},
    {"S", &HeroState::status_menu_open, 8}, {"X", &HeroState::item_menu_open, 2},
    {"X", &HeroState::item_menu_open, 4},   {"X", &HeroState::item_menu_open, 6},
    {"W", &HeroState::skill_menu_open, 3},  {"W", &HeroState::skill_menu_open, 8},
};

void PrintTo(const ToggleCase& c, std::ostream* out)
{
    *out << c.key << " held " << c.held;
}

class MenuToggle : public MenuKeys, public testing::WithParamInterface<ToggleCase> {};

TEST_P(MenuToggle, OnePressOpensTheNextCloses)
{
    const ToggleCase& c = GetParam();
    watched_menu = c.menu;
    constexpr int first = 2, second = 20, frames = 30;
    menu_room_run(key_line(first, first + c.held - 1, c.key) + key_line(second, second + 2, c.key), frames);
    ASSERT_EQ(menu_seen.size(), size_t(frames));
    for (int pass = first; pass < second; ++pass)
        EXPECT_EQ(menu_seen[size_t(pass) + 1], 1) << "open after pass " << pass;
    for (int pass = second; pass + 1 < frames; ++pass)
        EXPECT_EQ(menu_seen[size_t(pass) + 1], 0) << "closed after pass " << pass;
}

INSTANTIATE_TEST_SUITE_P(Held, MenuToggle, testing::ValuesIn(toggle_cases),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             return std::string(info.param.key) + "Held" + std::to_string(info.param.held);
                         });

// A due level-up right after a new game.
void level_up_due()
{
    hero_state.exp = 300;
    hero_state.level_up_pending = 1;
}

struct ChoiceCase {
    const char* key;
    float strength, defense, magic, magic_defense;
    int32_t speed;
};

constexpr ChoiceCase choice_cases[] = {
    {"1", 8, 5, 8, 5, 6}, {"2", 7, 6, 8, 5, 6}, {"3", 7, 5, 9, 5, 6}, {"4", 7, 5, 8, 6, 6}, {"5", 7, 5, 8, 5, 7},
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << "key " << c.key;
}

class LevelUpChoice : public MenuKeys, public testing::WithParamInterface<ChoiceCase> {};

// Held for ten frames, the digit raises its value once; the result stays up
// until 1 is pressed again.
TEST_P(LevelUpChoice, ADigitHeldRaisesOneValueOnce)
{
    const ChoiceCase& c = GetParam();
    menu_room_setup = level_up_due;
    const MenuRun run = menu_room_run(key_line(2, 11, c.key) + key_line(14, 15, "1"), 17);
    EXPECT_TRUE(run.drawn(13, 30, 110, "1: Close this Menu", TEXT_GREEN));
    EXPECT_FALSE(run.drawn_anywhere(15, "LEVEL UP"));
    EXPECT_EQ(hero_state.strength, c.strength);
    EXPECT_EQ(hero_state.defense, c.defense);
    EXPECT_EQ(hero_state.magic, c.magic);
    EXPECT_EQ(hero_state.magic_defense, c.magic_defense);
    EXPECT_EQ(hero_state.battle_speed, c.speed);
    EXPECT_EQ(hero_state.level, 2);
}

INSTANTIATE_TEST_SUITE_P(Digits, LevelUpChoice, testing::ValuesIn(choice_cases),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string("Key") + info.param.key;
                         });

// The status menu's key-item cursor, Right held from pass 2.
void status_menu_up()
{
    hero_state.status_menu_open = 1;
}

int steps_between(int from, int to)
{
    return (to - from + KEY_ITEM_COUNT) % KEY_ITEM_COUNT;
}

TEST_F(MenuKeys, ACursorKeyHeldStepsOnceThenRepeatsAfterFourTenthsOfASecond)
{
    menu_room_setup = status_menu_up;
    menu_room_run(key_line(2, 6, "RIGHT"), 10);
    EXPECT_EQ(key_item_cursor, 1) << "five passes held: one step";

    menu_room_setup = status_menu_up;
    watch_afresh();
    constexpr int first = 2, last = 31;
    menu_room_run(key_line(first, last, "RIGHT"), last + 2);
    ASSERT_EQ(cursor_seen.size(), size_t(last + 2));
    const uint32_t pressed_at = frame_start_seen[first];
    int repeats = 0;
    for (int pass = first; pass <= last; ++pass) {
        const int steps = steps_between(cursor_seen[size_t(pass)], cursor_seen[size_t(pass) + 1]);
        const bool due = pass == first || frame_start_seen[size_t(pass)] - pressed_at >= KEY_REPEAT_DELAY_MS;
        EXPECT_EQ(steps, due ? 1 : 0) << "pass " << pass;
        repeats += pass != first && due;
    }
    // Each step waits 100 ms: 0.4 s of 30 ms frames, then a step a frame.
    EXPECT_GE(repeats, 15);
}

} // namespace

namespace {

// Keys held from another use: an arrow held while the hero walks does not
// move the key-item cursor when S opens the menu over it; it moves once the
// arrow is let go and pressed again.
TEST_F(MenuKeys, AnArrowHeldFromWalkingMovesTheCursorOnlyOncePressedAgain)
{
    for (const char* arrow : {"RIGHT", "LEFT"}) {
        watch_afresh();
        constexpr int reopen_press = 24, frames = 30;
        menu_room_run(key_line(2, 20, arrow) + key_line(8, 11, "S") + key_line(reopen_press, reopen_press + 3, arrow),
                      frames);
        ASSERT_EQ(cursor_seen.size(), size_t(frames)) << arrow;
        for (int pass = 8; pass < reopen_press; ++pass)
            EXPECT_EQ(cursor_seen[size_t(pass) + 1], 0) << arrow << " after pass " << pass;
        EXPECT_EQ(key_item_cursor, arrow[0] == 'R' ? 1 : KEY_ITEM_COUNT - 1) << arrow << ": one step for the new press";
        EXPECT_EQ(hero_state.status_menu_open, 1) << arrow;
    }
}

// Right pressed in the menu and held through its close and reopen: it does
// not step again at the reopening, however long it has been held; its next
// press steps once and starts the repeat delay afresh.
TEST_F(MenuKeys, ACursorKeyHeldThroughACloseAndReopenWaitsForItsNextPress)
{
    constexpr int press = 6, reopen = 30, next_press = 54, frames = 60;
    menu_room_run(key_line(2, 4, "S") + key_line(press, 50, "RIGHT") + key_line(9, 11, "S") +
                      key_line(reopen, reopen + 3, "S") + key_line(next_press, next_press + 3, "RIGHT"),
                  frames);
    ASSERT_EQ(cursor_seen.size(), size_t(frames));
    for (int pass = press; pass < next_press; ++pass)
        EXPECT_EQ(cursor_seen[size_t(pass) + 1], 1) << "after pass " << pass;
    EXPECT_EQ(key_item_cursor, 2);
}

// Rolled presses: a page key pressed while the key that opened the menu is
// still down turns the page, and the page stays turned; so does one that
// goes down on the same pass (both pressed during one of the game's waits).
struct RolledCase {
    int opening_held;   // passes the opening key is held from pass 2
    int page_key_from;  // the pass the page key goes down
};

void PrintTo(const RolledCase& c, std::ostream* out)
{
    *out << "opening key held " << c.opening_held << ", page key from pass " << c.page_key_from;
}

constexpr RolledCase rolled_cases[] = {{3, 3}, {4, 3}, {6, 3}, {3, 2}, {6, 2}};

class RolledPress : public MenuKeys, public testing::WithParamInterface<RolledCase> {};

// S held, W pressed a pass later or with it: the status menu shows the magic page.
TEST_P(RolledPress, StatusMenuTurnsToMagicWhileSIsStillDown)
{
    const int last = 1 + GetParam().opening_held;
    menu_room_run(key_line(2, last, "S") + key_line(GetParam().page_key_from, 6, "W"), 12);
    EXPECT_EQ(hero_state.status_menu_open, 1);
    EXPECT_EQ(status_menu_page, STATUS_PAGE_MAGIC);
}

// In battle, W held, D a pass later or with it turns to the magic page, A
// after that casts Thunder, not the first skill.
TEST_P(RolledPress, SkillMenuCastsThunderWhenDTurnsThePageWhileWIsStillDown)
{
    menu_room_setup = menu_room_battle_on_the_heros_turn;
    const int last = 1 + GetParam().opening_held;
    menu_room_run(key_line(2, last, "W") + key_line(GetParam().page_key_from, 6, "D") + key_line(5, 8, "A"), 12);
    EXPECT_EQ(hero_state.thunder_chosen, 1);
    EXPECT_EQ(hero_state.air_strike_chosen, 0);
    EXPECT_EQ(hero_state.command_phase, 0);
}

INSTANTIATE_TEST_SUITE_P(OpeningKey, RolledPress, testing::ValuesIn(rolled_cases),
                         [](const testing::TestParamInfo<RolledCase>& info) {
                             return "Held" + std::to_string(info.param.opening_held) +
                                    (info.param.page_key_from == 2 ? "PageKeyTogether" : "");
                         });

} // namespace
