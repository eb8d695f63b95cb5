// The first dungeon's two bosses: the corridor boss of the entrance and the
// two-headed boss of room 38, whose heads are two monsters sharing one
// routine. Each call runs one frame of the boss's turn: a random attack, a
// wind-up counted in calls with the dodge window open for a while, the
// attack, damage unless the hero dodged, and the common turn end.
#pragma once

struct BattleRecord;
struct HeroState;
struct MonsterRecord;
struct Sprite;

// Game words the room reads.
constexpr int CORRIDOR_SHARD_INT_FLYING = 0;   // first shard's int 0: the shards fly (ice overlay)
constexpr int HEAD_INT_PHASE_MARK = 14;        // acting head's int 14: phase within the rock fall and big spray
constexpr int HEAD_INT_ROOM_EFFECT = 15;       // a head's int 15: 1 shake the room, 2 draw both heads on top
constexpr int HEADS_COUNTER_INT_ACTIONS = 0;   // counter Sprite's int 0: hero actions counted (0 to 6)
constexpr int HEADS_COUNTER_INT_LATCH = 1;     // counter Sprite's int 1: this hero action is counted
constexpr int HEADS_COUNTER_INT_ICE = 5;       // counter Sprite's int 5: the ice strikes (ice overlay)

// The corridor boss (boss1_record): the blast, the ice shards, the poison
// spray or the charge. All its effects are the caller's Sprites: `blast` the
// boss's spray Sprite, the four ice shards, `spray`, and `charge_effect`.
// Does nothing while battle_turn is 0.
void boss_attack_corridor(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, Sprite* blast, Sprite* shard1,
                          Sprite* shard2, Sprite* shard3, Sprite* shard4, Sprite* spray, Sprite* charge_effect);

// One head of the two-headed boss: `head` acts (head A while battle_turn is 1,
// head B while it is 2), `other_head` moves with it; `counter_sprite` holds
// the room's action counter and latch and the ice flag. The head's `kind`
// word holds the rock fall's rumble sound.
void boss_attack_two_heads(MonsterRecord* head, MonsterRecord* other_head, HeroState* hero, BattleRecord* battle,
                           Sprite* counter_sprite);

// Forgets a boss turn cut off in the middle (the hero fell): the routines'
// own state and Sprites and the counters they keep in game words. Every
// battle start calls it.
void boss_first_dungeon_clear();

// Puts the heads' action counter, its latch and the ice flag back to 0 in the
// counter Sprite last handed to boss_attack_two_heads: they last a whole
// fight, and a game that ends in it must not hand them to the next one.
void boss_heads_counter_reset();
