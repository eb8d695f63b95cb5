// The hero's side of a battle: one frame per call of the battle start, the
// command phase, the dodge hop and the dodge-bar refill, items, spells,
// skills, escape and the basic attack, then the target marker and the
// monsters' hit-point floor. The menus and the hero's keys choose; this
// carries the choice out and hands the turn back through battle_actor_done.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

struct HeroState;
struct Sprite;

// The values each scene tunes its battles with, handed unchanged by the
// driver (or the scene's own battle code) to every call.
struct HeroActionValues {
    int32_t contact_margin;   // a run reaches its target below half slot 1's width minus this (10)
    int32_t jump_margin;      // Air Strike strikes this far above the target's centre (65)
    Sprite* hit_effect;       // the basic attack's hit flash; Air Strike's and Blade Throw's first effect
    Sprite* second_effect;    // Air Strike's second effect
    Sprite* item_effect_1;    // the effect of item group 1 (Potion, Refresher)
    Sprite* item_effect_2;    // group 2 (Ether, Cunopia)
    Sprite* item_effect_3;    // group 3 (Antidote)
    float air_step_1;         // Air Strike: extra x step towards and back from slot 1
    float air_rise_1;         // Air Strike: extra rise per step towards slot 1
    float air_step_2;         // Air Strike: extra x step towards slot 2, extra y step back from it
    float air_back_2;         // Air Strike: extra x step back from slot 2
    float air_step_3;         // Air Strike: extra x step towards slot 3, extra y step back from it
    float air_back_3;         // Air Strike: extra x step back from slot 3
    float hit_effect_dx;      // the hit flash stands at the target's x plus this (20, or 100 for bosses)
    float blade_aim_dx;       // Blade Throw aims at the target's centre x plus this
    float blade_aim_dy;       // and at the target's top plus this
};

// What one call of the hero's side works on; the skills and spells get it.
struct HeroTurn {
    MonsterRecord* slots[BATTLE_SLOT_COUNT];   // battle target k is slots[k - 1]
    HeroState* hero;
    BattleRecord* battle;
    const HeroActionValues* values;
};

// One battle frame of the hero. The slots are the battle's records (the
// corridor boss passes boss1_record three times).
void battle_hero_actions(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                         BattleRecord* battle, const HeroActionValues* values);

// The routine the driver calls for the hero's side.
using HeroActionsRoutine = void (*)(MonsterRecord*, MonsterRecord*, MonsterRecord*, HeroState*, BattleRecord*,
                                    const HeroActionValues*);

// Everything the battle modules keep from one call to the next that an
// earlier battle may have left behind, forgotten and released as the program
// starts it: the hero's chosen actions and the one running, his dodge, his
// side's dodge hop, refill count, strike row, escape draw and Resopia's
// effect, both spells, a combination between its skills, every skill, and the
// monster turns under way (the records' turn_started of the three slots
// given). Every battle's start and the end of every game call it; the sound
// slots must still be loaded.
void battle_carryover_clear(HeroState* hero, MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3);

// For the skills and spells.
// The record of battle_target, or null when the target is not 1 to 3.
MonsterRecord* battle_hero_target(const HeroTurn* turn);
// Ends the hero's action: the turn passes in the driver. Sets
// battle_actor_done and command_phase, clears attack_icon_window, timed_press,
// action_running and the contact byte.
void battle_hero_action_end(const HeroTurn* turn);
// Steps the hero's battle Sprite on the shared 50 ms timer.
void battle_hero_animate(HeroState* hero);
// Steps the hero on the shared timer until he shows `frame`; true when he does.
bool battle_hero_until_frame(HeroState* hero, int frame);
