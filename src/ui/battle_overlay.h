// The battle overlay and cursors. The overlay runs on every frame of every
// field scene, in and out of battle: the dodge bars, the portrait, the HP and
// MP bars with their numbers, the hit icons, the learned-skill messages (which
// teach the skills of levels 7 to 36), the white flash, the intro banner and
// the sliding results panel (which teaches the two magics after the two boss
// battles). The cursors mark the timed press, the target and the dodge.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

struct BattleRecord;
struct HeroState;
struct MonsterRecord;

// Game ints of each hit icon.
constexpr int HIT_ICON_INT_MADE = 0;      // the Sprite exists
constexpr int HIT_ICON_INT_PLACED = 1;    // its position was taken from the marker
constexpr int HIT_ICON_INT_FRAMES = 2;    // frames shown
constexpr int HIT_ICON_FRAMES = 120;      // frames an icon stands before its byte is cleared

// Game ints of battle_done_sprite: the battle's totals shown on the results panel.
constexpr int RESULTS_INT_RAW_TOTAL = 0;  // battle_raw_total
constexpr int RESULTS_INT_EXP_TOTAL = 1;  // battle_exp_total

// A learned-skill message lasts this long, in clock milliseconds.
constexpr float SKILL_MESSAGE_MS = 2000.0f;

extern Sprite hero_hit_icon;              // "./guis.bmp" cell (0, 2), made while hero_hit is set
extern Sprite no_damage_icon;             // cell (6, 1), while no_damage is set
extern Sprite big_hit_icon;               // cell (5, 1), while big_hit is set
extern uint8_t skill_message_showing;     // a learned-skill message is running
extern float skill_message_start;         // clock milliseconds when it began
extern float skill_message_now;           // the clock on this frame
extern int32_t flash_frames;              // frames the flash has been shown
extern uint8_t overlay_battle_seen;       // battle_active as the overlay saw it last frame

// The overlay for this frame. Reads and writes hero_state and battle_record.
void battle_overlay();

// The battle markers for this frame: the timed-press icon beside the hero,
// the target cursor over the chosen monster (monster k is the k-th record)
// and the dodge-ready icon.
void battle_cursors_draw(MonsterRecord* monster1, MonsterRecord* monster2, MonsterRecord* monster3, HeroState* hero,
                         BattleRecord* battle, Sprite* attack_icon, Sprite* target_cursor, Sprite* dodge_icon);

// Frees the hit icons that are still made (shutdown).
void battle_overlay_release();

// Frees the hit icons and forgets a running learned-skill message and flash,
// as the program starts: a message cut off by the end of a game would
// otherwise end at once in the next one.
void battle_overlay_reset();
