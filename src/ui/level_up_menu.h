// The level-up menu: after a won battle the player raises one base statistic
// by a point with 1 to 5, then closes with 1, which raises the level, refills
// the hero and sets the next experience threshold. One frame per call.
#pragma once

#include <cstdint>

struct BattleRecord;
struct HeroState;
struct Sprite;

// The statistics the menu raises, in the order of their keys 1 to 5.
enum LevelUpStat : int {
    LEVEL_UP_STRENGTH = 0,
    LEVEL_UP_DEFENSE = 1,
    LEVEL_UP_MAGIC = 2,
    LEVEL_UP_MAGIC_DEFENSE = 3,
    LEVEL_UP_SPEED = 4,
    LEVEL_UP_STAT_COUNT = 5,
};

// The highest level at which the menu still opens: at 42 and above the
// request stays set and nothing is drawn.
constexpr int32_t LEVEL_UP_LAST_OPEN_LEVEL = 41;

extern uint8_t level_up_choice;                           // a statistic was chosen in this opening
extern uint8_t level_up_stat_chosen[LEVEL_UP_STAT_COUNT]; // which one, by LevelUpStat

// One frame of the menu while level_up_pending is set. The scene passes
// hero_state, menu_box_sprite (drawn where it stands) and battle_record (not
// read). Keys 1 to 5 from key_state.
void level_up_menu(HeroState* hero, Sprite* panel, BattleRecord* battle);

// Forgets a choice made in an opening that never closed (the game ended with
// the menu up), so the next game's first level-up offers the five choices.
void level_up_menu_reset();
