// The battle driver: one frame of a running battle for the scenes that leave
// the bookkeeping to it (the two forests, the second dungeon). It pays out a
// victory once the results panel has gone, passes the turn, plays and counts
// the monsters' deaths, draws the fighters, runs the hero's side and the
// acting monster's turn, and ends the battle after an escape. Its steps are
// open to the scenes that run their battles' frames themselves.
#pragma once

#include "battle/battle_hero_turn.h"
#include "battle/monster_turns.h"

struct HeroState;
struct Sprite;

// Victories cap the raw-materials value here.
constexpr int32_t RAW_MATERIALS_VICTORY_CAP = 10000;

// One battle frame; nothing unless battle_active is 1. The scene calls it
// before reading the keyboard, with:
//   slots           the three room_monsters, always all three;
//   poison_latch    poison_icon_sprite (game int 0: the poison's once-per-turn latch);
//   results         battle_done_sprite (game ints 0 and 1: the raw-materials and
//                   experience totals of the monsters counted dead);
//   ambient         a particle Sprite animated and drawn 100 x 100 every battle frame;
//   values          the scene's values for the hero's side;
//   hero_actions    battle_hero_actions;
//   turns           the turn routine of slot 1, 2, 3, null for a slot the battle does not use;
//   approach_speed, dodge_distance   handed to every turn routine;
//   pictures        the effect picture of slot 1, 2, 3, handed to its routine.
// After the call the scene tests escape_chosen and battle_actor_done: both
// set means the hero escaped; it places him beyond the room's exit and
// clears both.
void battle_driver(HeroState* hero, BattleRecord* battle, MonsterRecord* slot1, MonsterRecord* slot2,
                   MonsterRecord* slot3, Sprite* poison_latch, Sprite* results, Sprite* ambient,
                   const HeroActionValues* values, HeroActionsRoutine hero_actions, MonsterTurnRoutine turn1,
                   MonsterTurnRoutine turn2, MonsterTurnRoutine turn3, float approach_speed, float dodge_distance,
                   const char* picture1, const char* picture2, const char* picture3);

// What the end of every battle clears, won or escaped: the battle bytes, the
// hero's battle input, and his dodge bars refilled. battle_actor_done is left
// to the caller.
void battle_close(HeroState* hero, BattleRecord* battle);

// Victory, once the results panel has gone: the hero takes his stance row at
// once; then every monster of the battle (slots 1 to battle_monster_count) is
// paid, the battle closed, all three records' hit points set to 0, the hero's
// field Sprite put where his battle Sprite stands and the raw materials
// capped. Answers whether it paid out.
bool battle_victory_pay(HeroState* hero, BattleRecord* battle, MonsterRecord* const slots[BATTLE_SLOT_COUNT]);

// The turn passes to the next actor of the turn order (the hero's turn when
// he has no hit points left); his battle input is cleared, and so is the
// poison's once-per-turn latch on poison_latch (game int 0) while he is poisoned.
void battle_turn_advance(HeroState* hero, BattleRecord* battle, Sprite* poison_latch);

// One frame of the monster in `slot` (1 to 3), drawn by `sprite`: without hit
// points it plays its death row, its cry on frame 8, and on frame 10 it is
// counted, its rewards joining the results (game ints 0 and 1) and its
// slot_dead set; once counted it is held on frame 10. Otherwise it animates.
void battle_death_step(BattleRecord* battle, MonsterRecord* record, Sprite* sprite, int slot, Sprite* results);

// The end of an escaped battle: the monsters counted dead (slot_dead) are
// paid and the battle closed.
void battle_escape_close(HeroState* hero, BattleRecord* battle, MonsterRecord* const slots[BATTLE_SLOT_COUNT]);

// The end of a game: every game over and the title's new game call it, once
// the scene's sounds are deleted. Whatever battle the game ended in, the next
// finds the battle as the program starts it: the skill, spell or monster turn
// under way and the ailment icons give back what they made; the battle
// record (the turn order with it), the three slots and the corridor boss's
// record hold 0 and link no Sprite; the hero's side, the spells, the turn
// routines, the heads' counter, the patrols' pauses, the ailments' and MP
// regeneration's upkeep, the results totals, the banner's and the results
// panel's slides and the battle words of the hero's battle Sprite are 0. The
// hero's record is his own, and the scenes free their Sprites themselves.
void battle_reset(HeroState* hero);
