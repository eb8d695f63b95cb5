// The level-up menu holds the hero like anything else that shows: two levels
// gained at once show two menus one after the other, and he takes no step
// between them; and the first dungeon's corridor, which scrolls with his
// steps, leaves a held hero where a won battle put him until the menu closes.
#include "first_dungeon_fixture.h"
#include "village_fixture.h"

#include <string>
#include <vector>

namespace {

constexpr const char* LEVEL_UP = "LEVEL UP";

// Presses of `key`, four passes each, `count` of them `every` passes from `first`.
std::string presses(const std::string& key, int first, int every, int count, int offset = 0)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += key_line(offset + first + k * every, offset + first + k * every + 3, key);
    return text;
}

bool level_up_drawn(const std::vector<TextLine>& text, int pass)
{
    for (const TextLine& line : text)
        if (line.pass == pass && line.text == LEVEL_UP)
            return true;
    return false;
}

// Enough experience for exactly two levels more.
void two_levels_to_raise()
{
    const int32_t second = hero_next_level_exp(hero_state.next_level_exp);
    hero_state.exp = second + 1;
    hero_state.level_up_pending = 1;
}

constexpr float BATTLE_LEFT_X = 150, SCROLL_LEFT_X = 221;
std::vector<float> corridor_x;   // the hero's x after each pass
int corridor_placed = -1;

// Once the menu shows, the hero past the corridor's west scroll line, as a
// won battle may leave him.
void corridor_pass(int pass)
{
    if (pass > 0)
        corridor_x.push_back(hero_state.field_sprite->x);
    if (corridor_placed < 0 && room_ready == 1 && hero_state.input_blocked) {
        corridor_placed = pass;
        hero_state.field_sprite->x = BATTLE_LEFT_X;
    }
}

} // namespace

// LEFT held all along, 1 pressed four times: a choice and a close for each
// level. While a menu shows on a pass and the pass before, he stands.
TEST(LevelUpHold, TwoMenusInARowHoldHimBetweenThem)
{
    village_start_at(1, 300, 268);
    village_start.adjust = two_levels_to_raise;
    const SceneRun run = village_run(keys_held(1, 70, "LEFT") + presses("1", 10, 10, 4), 70);
    int moved = -1;
    for (int pass = 2; pass < 69 && moved < 0; ++pass) {
        const VillageFrame* before = frame_at(pass);
        const VillageFrame* after = frame_at(pass + 1);
        ASSERT_TRUE(before && after);
        if (level_up_drawn(run.text, pass - 1) && level_up_drawn(run.text, pass) && after->x != before->x)
            moved = pass;
    }
    EXPECT_EQ(moved, -1) << "the pass that moved him with a menu up";
    EXPECT_EQ(passes_playing(run.sounds, "level_up.wav").size(), 2u) << "a fanfare for each menu";
    const int last = last_pass_showing(run.text, LEVEL_UP);
    ASSERT_GT(last, 0);
    EXPECT_EQ(hero_state.level, 3);
    EXPECT_LT(village_frames.back().x, frame_at(last + 1)->x) << "he walks once the second menu is gone";
}

TEST(LevelUpHold, TheCorridorKeepsAHeldHeroWhereTheBattleLeftHim)
{
    corridor_x.clear();
    corridor_placed = -1;
    dungeon_start.room = 1;
    // Through the portal, the boss beaten: the corridor at its east end, free to scroll west.
    dungeon_start.adjust = [] {
        hero_state.story_stage = 2;
        hero_state.exp = hero_state.next_level_exp + 1;
        hero_state.level_up_pending = 1;
    };
    dungeon_start.before_pass = corridor_pass;
    const DungeonRun run = dungeon_run(presses("1", 20, 10, 2, DUNGEON_LOAD_PASS), 50);
    ASSERT_GT(corridor_placed, 0);
    const int last = last_pass_showing(run.text, LEVEL_UP);
    ASSERT_GT(last, corridor_placed);
    int moved = -1;
    for (int pass = corridor_placed; pass <= last && moved < 0; ++pass)
        if (corridor_x[size_t(pass)] != BATTLE_LEFT_X)
            moved = pass;
    EXPECT_EQ(moved, -1) << "the pass that moved him with the menu up";
    EXPECT_EQ(corridor_x.back(), SCROLL_LEFT_X) << "the corridor takes him back to its scroll line once he is free";
}
