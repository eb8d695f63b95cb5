// A game that ends with a menu up, by a game over in any of the five scenes
// with battles or by quitting: nothing the menus made stays made, and the
// next game's first level-up, combination screen, kingdom map and
// learned-skill message are those of a new program.
#include "scene_run.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "ui/battle_overlay.h"
#include "ui/combo_screen.h"
#include "ui/kingdom_map.h"
#include "ui/level_up_menu.h"
#include "ui/status_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where the game is played before it ends: the hero as each scene's own tests
// bring him in, standing still in a room without a battle, or in one whose
// battle begins at once.
struct SceneStart {
    int32_t scene;
    int room, previous;
    float x, y;
    int32_t story_stage;
};

constexpr SceneStart first_dungeon = {SCENE_FIRST_DUNGEON, 1, 0, 180.0f, 250.0f, 1};
constexpr SceneStart mountain = {SCENE_MOUNTAIN, 2, 1, 300.0f, 260.0f, 1};
constexpr SceneStart north_forest = {SCENE_NORTH_FOREST, 1, 0, 400.0f, 300.0f, 4};
constexpr SceneStart north_forest_battle = {SCENE_NORTH_FOREST, 3, 0, 200.0f, 282.0f, 4};   // a battle at once
constexpr SceneStart south_forest = {SCENE_SOUTH_FOREST, 20, 0, 300.0f, 300.0f, 2};
constexpr SceneStart second_dungeon = {SCENE_SECOND_DUNGEON, 3, 0, 560.0f, 330.0f, 6};

void prepare_hero(const SceneStart& start)
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = start.story_stage;
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    hero_state.key_items[KEY_RIDDLE_READ] = start.story_stage >= 4 ? 1 : 0;
    hero_apply_equipment(&hero_state);
    start_in_room(start.room, start.previous, start.x, start.y);
}

void tap(uint8_t key)
{
    hold_keys({key});
}

// Right tapped every other step from `first`, `count` times.
void right_taps(int k, int first, int count)
{
    if (k >= first && k < first + 2 * count && (k - first) % 2 == 0)
        tap(DIK_RIGHT);
}

// ---------------------------------------------------------------------------
// The menus a game ends with: the steps that bring each up (step k counted
// from the first pass of the ready room), and what shows it is up.

struct MenuUp {
    const char* what;
    int steps;                  // the game ends on this step
    void (*step)(int k);
    bool (*is_up)();
};

// A level-up whose choice (Strength) is made but not yet closed.
const MenuUp level_up_chosen = {
    "level-up after its choice", 8,
    [](int k) {
        if (k == 0) {
            hero_state.exp = hero_state.next_level_exp;
            hero_state.level_up_pending = 1;
        }
        if (k == 3)
            tap(DIK_1);
    },
    [] { return level_up_choice == 1 && level_up_stat_chosen[LEVEL_UP_STRENGTH] == 1; },
};

// The combination screen with slot 1 made of Air Strike and Blade Throw
// (keys 1 and 2): with Strength below 20 no further slot may be edited.
const MenuUp combo_made = {
    "combination screen with a slot made", 16,
    [](int k) {
        if (k == 0)
            hero_state.skill_learned[SKILL_BLADE_THROW] = 1;
        if (k == 1)
            tap(DIK_S);
        if (k == 4)
            tap(DIK_D);
        if (k == 7)
            tap(DIK_1);
        if (k == 10)
            tap(DIK_2);
        if (k == 13)
            tap(DIK_A);
    },
    [] {
        return hero_state.combo_screen_open && combo_sprites_loaded == 1 && combo_slot_index == COMBO_SLOT_COUNT &&
               combo_panel_sprite.frames[0] != nullptr;
    },
};

// The kingdom map, open long enough for its marker to be shrinking.
const MenuUp map_open = {
    "kingdom map", 45,
    [](int k) {
        if (k == 1)
            tap(DIK_S);
        right_taps(k, 3, KEY_KINGDOM_MAP_OWNED);
        if (k == 30)
            tap(DIK_A);
    },
    [] {
        return hero_state.map_open == 1 && map_loaded == 1 && marker_shrinking == 1.0f &&
               map_sprite.frames[0] != nullptr;
    },
};

// The status menu in a battle, with the icons of both the hero's ailments.
const MenuUp ailment_icons = {
    "status menu with the ailment icons", 30,
    [](int k) {
        if (k == 20) {
            hero_state.defense_down = 1;
            hero_state.attack_down = 1;
        }
        if (k == 22)
            tap(DIK_S);
    },
    [] {
        return battle_record.battle_active == 1 && hero_state.status_menu_open == 1 &&
               defense_down_icon.game_ints[AILMENT_ICON_INT_MADE] == 1 &&
               attack_down_icon.game_ints[AILMENT_ICON_INT_MADE] == 1 && defense_down_icon.frames[0] != nullptr &&
               attack_down_icon.frames[0] != nullptr;
    },
};

// The status menu reading the First Scroll, its picture made.
const MenuUp scroll_reader = {
    "status menu reading the scroll", 14,
    [](int k) {
        if (k == 0)
            hero_state.key_items[KEY_RIDDLE_READ] = 1;
        if (k == 1)
            tap(DIK_S);
        right_taps(k, 3, KEY_RIDDLE_READ);
        if (k == 9)
            tap(DIK_A);
    },
    [] {
        return hero_state.status_menu_open == 1 && key_item_cursor == KEY_RIDDLE_READ &&
               menu_box_sprite.game_ints[MENU_BOX_INT_SCROLL_OPEN] == 1 && scroll_picture.frames[0] != nullptr;
    },
};

// A learned-skill message under way and a hit icon standing.
const MenuUp overlay_running = {
    "learned-skill message and a hit icon", 5,
    [](int k) {
        if (k == 0) {
            hero_state.level = 18;
            battle_record.no_damage = 1;
        }
    },
    [] {
        return skill_message_showing == 1 && no_damage_icon.game_ints[HIT_ICON_INT_MADE] == 1 &&
               no_damage_icon.frames[0] != nullptr;
    },
};

enum Ending { GAME_OVER, QUIT };

struct EndCase {
    const char* name;
    const SceneStart* start;    // null: the run begins at the title
    const MenuUp* menu;
    Ending ending;
    void (*left_behind)();      // at the title: what an earlier game left in the menus
};

// A game that reached the title by its story, not by a game over, with a
// level-up choice made, the combination screen, the scroll reader and a
// learned-skill message under way and the map's marker shrinking.
void left_by_the_story()
{
    level_up_choice = 1;
    level_up_stat_chosen[LEVEL_UP_STRENGTH] = 1;
    combo_sprites_loaded = 1;
    combo_slot_index = COMBO_SLOT_COUNT;
    key_item_cursor = KEY_RIDDLE_READ;
    menu_box_sprite.game_ints[MENU_BOX_INT_SCROLL_OPEN] = 1;
    marker_shrinking = 1.0f;
    skill_message_showing = 1;
}

const EndCase end_cases[] = {
    {"NewProgram", nullptr, nullptr, GAME_OVER, nullptr},
    {"NewGameAfterTheStory", nullptr, nullptr, GAME_OVER, left_by_the_story},
    {"LevelUpGameOverInFirstDungeon", &first_dungeon, &level_up_chosen, GAME_OVER, nullptr},
    {"ComboGameOverInMountain", &mountain, &combo_made, GAME_OVER, nullptr},
    {"MapGameOverInSouthForest", &south_forest, &map_open, GAME_OVER, nullptr},
    {"AilmentIconsGameOverInNorthForestBattle", &north_forest_battle, &ailment_icons, GAME_OVER, nullptr},
    {"ScrollGameOverInNorthForest", &north_forest, &scroll_reader, GAME_OVER, nullptr},
    {"OverlayGameOverInSecondDungeon", &second_dungeon, &overlay_running, GAME_OVER, nullptr},
    {"LevelUpQuitInSecondDungeon", &second_dungeon, &level_up_chosen, QUIT, nullptr},
    {"ComboQuitInNorthForest", &north_forest, &combo_made, QUIT, nullptr},
    {"MapQuitInFirstDungeon", &first_dungeon, &map_open, QUIT, nullptr},
    {"AilmentIconsQuitInNorthForestBattle", &north_forest_battle, &ailment_icons, QUIT, nullptr},
    {"ScrollQuitInSouthForest", &south_forest, &scroll_reader, QUIT, nullptr},
    {"OverlayQuitInMountain", &mountain, &overlay_running, QUIT, nullptr},
};

std::ostream& operator<<(std::ostream& out, const EndCase& c)
{
    return out << c.name;
}

// ---------------------------------------------------------------------------
// The next game, from the title: Normal, then in the first dungeon's first
// room a level-up, the combination screen, the map and a learned skill, each
// played as a player would the first time.

constexpr int title_normal_step = 45;     // the logo is over by then
constexpr int next_game_steps = 170;

const char choice_line[] = "1: Increase Strength by 1 Point";
const char combo_prompt[] = "1 - 2 : Select Available Skill";
const char create_hint[] = "a : Create a new SKILL COMBO for Slot1";
const char moon_blade_message[] = "Learned SKILL : Moon Blade!";

struct NextGame {
    int first_pass = -1;              // the first pass of the ready room
    int32_t level_after_level_up = -1;
    float strength_after_level_up = -1;
    uint8_t slot_1_defined = 0;
    int32_t map_open = -1;
    float marker_width = -1;
    float map_x = 1, map_y = 1;
    float marker_x = -1, marker_y = -1;
    int message_first_pass = -1;      // the pass that makes him level 18
    bool battle_seen = false;
};

void next_game_step(int k, int pass, NextGame* next)
{
    HeroState& hero = hero_state;
    next->battle_seen = next->battle_seen || battle_record.battle_active;
    if (k == 0) {
        hero.exp = hero.next_level_exp;
        hero.level_up_pending = 1;
    }
    if (k == 3 || k == 6)
        tap(DIK_1);
    if (k == 9) {
        next->level_after_level_up = hero.level;
        next->strength_after_level_up = hero.base_strength;
        tap(DIK_S);
    }
    if (k == 12)
        tap(DIK_D);
    if (k == 15)
        tap(DIK_1);
    if (k == 18)
        tap(DIK_2);
    if (k == 21)
        tap(DIK_A);
    if (k == 24) {
        next->slot_1_defined = hero.combo_slots[0].defined;
        tap(DIK_S);
    }
    if (k == 27)
        tap(DIK_S);
    right_taps(k, 29, KEY_KINGDOM_MAP_OWNED);
    if (k == 56)
        tap(DIK_A);
    if (k == 57) {
        next->map_open = hero.map_open;
        next->marker_width = marker_width;
        next->map_x = map_sprite.x;
        next->map_y = map_sprite.y;
        next->marker_x = map_marker_sprite.x;
        next->marker_y = map_marker_sprite.y;
    }
    if (k == 60 || k == 63)
        tap(DIK_S);
    if (k == 66) {
        hero.level = 18;
        next->message_first_pass = pass;
    }
}

// ---------------------------------------------------------------------------
// The run: the case's game up to its end, the title, the next game.

enum Phase { BEFORE_READY, MENU, DYING, TITLE, NEXT_GAME, OVER };

const EndCase* end_case;
Phase phase;
int phase_pass;
int baseline_blocks;
int blocks_at_title;
bool menu_was_up;
NextGame next_game;

void play(int pass)
{
    if (pass == 0) {
        baseline_blocks = sprite_live_blocks();
        if (end_case->start)
            prepare_hero(*end_case->start);
        if (end_case->left_behind)
            end_case->left_behind();
        phase = end_case->start ? BEFORE_READY : TITLE;
        phase_pass = 0;
    }
    const int k = pass - phase_pass;
    switch (phase) {
    case BEFORE_READY:
        if (current_scene == end_case->start->scene && room_ready) {
            phase = MENU;
            phase_pass = pass;
            play(pass);
        }
        return;
    case MENU:
        if (k < end_case->menu->steps) {
            end_case->menu->step(k);
            return;
        }
        menu_was_up = end_case->menu->is_up();
        if (end_case->ending == QUIT) {
            tap(DIK_ESCAPE);
            phase = OVER;
            return;
        }
        hero_state.hp = 0.0f;
        phase = DYING;
        phase_pass = pass;
        return;
    case DYING:
        if (current_scene == SCENE_TITLE) {
            blocks_at_title = sprite_live_blocks();
            phase = TITLE;
            phase_pass = pass;
            return;
        }
        if (k >= 1)
            tap(DIK_A);
        return;
    case TITLE:
        if (k == title_normal_step)
            tap(DIK_1);
        if (k == title_normal_step + 3)
            tap(DIK_2);
        if (current_scene == SCENE_FIRST_DUNGEON && room_ready) {
            phase = NEXT_GAME;
            phase_pass = pass;
            next_game.first_pass = pass;
            play(pass);
        }
        return;
    case NEXT_GAME:
        if (k < next_game_steps) {
            next_game_step(k, pass, &next_game);
            return;
        }
        phase = OVER;
        host_post_message(WM_DESTROY, 0, 0);
        return;
    case OVER:
        if (end_case->ending == QUIT)
            tap(DIK_ESCAPE);
        return;
    }
}

// The passes from `first` on that show `line`.
std::vector<int> passes_from(const std::vector<TextLine>& text, const char* line, int first)
{
    std::vector<int> passes = passes_showing(text, line);
    passes.erase(passes.begin(), std::lower_bound(passes.begin(), passes.end(), first));
    return passes;
}

class MenusAtTheEndOfAGame : public ::testing::TestWithParam<EndCase> {};

} // namespace

TEST_P(MenusAtTheEndOfAGame, LeaveNothingMadeAndTheNextGameFindsThemNew)
{
    const EndCase& c = GetParam();
    end_case = &c;
    menu_was_up = false;
    blocks_at_title = -1;
    next_game = NextGame{};
    SceneRunOptions options;
    options.start_scene = c.start ? c.start->scene : -2;
    options.frames = 8000;
    options.before_pass = play;
    const SceneRun run = run_scene(options);

    if (c.menu) {
        ASSERT_TRUE(menu_was_up) << c.menu->what << " was not up when the game ended";
    }
    if (c.ending == QUIT) {
        EXPECT_LT(run.result.passes, 3000) << "Escape ended the program";
        EXPECT_EQ(sprite_live_blocks(), 0) << "shutdown freed every Sprite the menus made";
        EXPECT_EQ(map_backdrop.pixels, nullptr);
        return;
    }
    if (c.start) {
        ASSERT_EQ(phase, OVER) << "the game over, the title and the next game all ran";
        EXPECT_EQ(blocks_at_title, baseline_blocks) << "the game over freed every Sprite the menus made";
    }

    // The next game, as a new program plays it.
    const NextGame& next = next_game;
    ASSERT_GE(next.first_pass, 0);
    EXPECT_FALSE(next.battle_seen);
    const std::vector<int> choices = passes_from(run.text, choice_line, next.first_pass);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), next.first_pass) << "the first level-up opens on its five choices";
    EXPECT_EQ(next.level_after_level_up, 2);
    EXPECT_EQ(next.strength_after_level_up, 6.0f) << "key 1 raised Strength before it closed the menu";

    EXPECT_FALSE(passes_from(run.text, combo_prompt, next.first_pass).empty()) << "the screen counts the skills afresh";
    EXPECT_FALSE(passes_from(run.text, create_hint, next.first_pass).empty());
    EXPECT_EQ(next.slot_1_defined, 1) << "slot 1 is the one edited, and A makes it";

    EXPECT_EQ(next.map_open, 1) << "thirteen steps of the cursor reach the map from slot 1";
    EXPECT_EQ(next.marker_width, 27.5f) << "the marker starts by growing";
    EXPECT_EQ(next.map_x, 0.0f);
    EXPECT_EQ(next.map_y, -170.5f);
    EXPECT_EQ(next.marker_x, 220.0f);
    EXPECT_EQ(next.marker_y, 187.0f);

    const std::vector<int> message = passes_from(run.text, moon_blade_message, next.first_pass);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.front(), next.message_first_pass);
    EXPECT_GE(message.size(), 60u) << "the message stands its two seconds";
    const std::vector<int> stars = sound_passes(run.sounds, "play", "star.wav");
    EXPECT_TRUE(std::find(stars.begin(), stars.end(), next.message_first_pass) != stars.end())
        << "the message begins with the star";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenusAtTheEndOfAGame, ::testing::ValuesIn(end_cases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });
