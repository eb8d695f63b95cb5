// Status upkeep: the per-frame rules that keep the hero's and the battle
// monsters' time-driven state up to date (raw-materials cap, MP regeneration,
// the zero-HP rule, Poison and the stat-changing ailments with their icons).
// Time counts in frames on the field and in hero turns in battle.
#pragma once

#include <cstdint>

struct BattleRecord;
struct HeroState;
struct MonsterRecord;
struct Sprite;

extern int32_t mp_regen_counter;   // frames (field) or hero turns (battle) since the last MP point

constexpr int32_t RAW_MATERIALS_UPKEEP_CAP = 5000;
constexpr int32_t FIELD_POISON_FRAMES = 300;   // a point is lost on the frame after this count

// Game ints of the poison icon Sprite.
constexpr int POISON_ICON_INT_TURN_LATCH = 0;    // this hero turn's point is taken; the battle clears it
constexpr int POISON_ICON_INT_FIELD_FRAMES = 1;  // field frames counted towards the next point

// The hero's upkeep for one frame; every field scene calls it once per frame
// with hero_state, poison_icon_sprite and battle_record. A hero it leaves
// fallen has whatever he chose or began forgotten (battle_hero_fallen).
void hero_status_update(HeroState* hero, Sprite* poison_icon, BattleRecord* battle);
// The three battle slots' upkeep for one frame; every scene with monsters
// calls it once per frame with its three slot records, battle_record and
// hero_state. Outside a battle, and once the hero is defeated, it undoes every
// ailment it applied.
void monster_status_update(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3,
                           BattleRecord* battle, HeroState* hero);

// Frees the ailment icons still made: a game that ends in a battle (a game
// over, quitting) leaves no upkeep call to take them away. The records'
// bookkeeping stays; an icon is made again when an ailment is next applied.
void status_upkeep_release();

// status_upkeep_release, and the counts and latches the upkeep keeps between
// frames put back as the program starts them: the MP regeneration's count,
// period and hero-turn latch, and poison_icon's (poison_icon_sprite) turn
// latch and field frames. For the end of a game.
void status_upkeep_reset(Sprite* poison_icon);
