// The skill-combination screen: the player picks two learned skills for each
// open combination slot (slot 2 opens at base Strength 20, slot 3 at 30) and
// creates the combination with A. The status menu opens it; opening it
// clears the combinations made before. One frame per call.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

struct BattleRecord;
struct HeroState;

extern uint8_t combo_sprites_loaded;   // the panel and the cursor exist
extern int32_t combo_slot_index;       // slot being edited, 0 to 2; 3: no further slot
extern int32_t combo_phase;            // 0 choosing the first skill, 1 the second
extern uint8_t combo_first_chosen;     // the slot's first skill was chosen on this screen
extern uint8_t combo_second_chosen;    // the slot's second skill was chosen
extern int32_t combo_skill_count;      // learned skills offered, for the prompt
extern Sprite combo_panel_sprite;      // 320x320, "window2.bmp"
extern Sprite combo_cursor_sprite;     // 44x44, "guis.bmp" cell (6, 0)

// One frame of the screen while combo_screen_open is set. The scenes pass
// hero_state, battle_record and the sound ids of "star.wav" (confirm) and
// "beep.wav" (refuse). Keys 1 to 7, A, S and X from key_state.
void combo_menu(HeroState* hero, BattleRecord* battle, int32_t confirm_sound, int32_t refuse_sound);

// Closes the screen as its S does: the status menu under it closes too, and a
// first slot left half made is emptied.
void combo_screen_close(HeroState* hero);

// Frees the screen's pictures if they exist (shutdown).
void combo_screen_release();

// Frees the pictures and forgets the slot being edited, the phase, the
// chosen skills and the count, as the program starts: a game that ended with
// the screen open leaves the next game's first opening a fresh set-up.
void combo_screen_reset();
