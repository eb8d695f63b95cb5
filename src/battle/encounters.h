// Monsters on the field and the contact that starts a battle. Out of battle
// the field scene calls one of these once per frame: the roaming patrol of
// the forests and the second dungeon, the creeping lead monster of the
// mountain and the first dungeon, or the held bosses. Contact is measured
// between the top-left corners of the hero's field Sprite and each monster's
// Sprite; a battle then starts with the hero on the right at (370, 150) and
// the monsters on their battle spots.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"

struct HeroState;

// A chase zone, bounds included: a monster chases the hero while both stand
// in it. The scenes pass the bounds of collision_rects 30, 29, 28.
struct ChaseZone {
    float x_min, x_max, y_min, y_max;
};

// One roaming monster's path: the scene keeps the points, their count and the
// current index between frames.
struct PatrolPath {
    const PatrolWaypoint* points;
    int32_t count;
    int32_t* index;               // the point walked to; kept by the scene
    int32_t contact_distance;     // a battle starts this close (100)
};

// One frame of up to three roaming monsters (slot 2 and 3 may be null; slot 3
// only with slot 2). Before the call the scene clears battle_actor_done, sets
// battle_target to 1 and monsters_alive and battle_monster_count to the
// number of monsters. Note the order of the battle spots: slot 2's, then
// slot 1's, then slot 3's.
void monster_patrol(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                    BattleRecord* battle, PatrolPath path1, PatrolPath path2, PatrolPath path3, BattleSpot spot2,
                    BattleSpot spot1, BattleSpot spot3, ChaseZone zone1, ChaseZone zone2, ChaseZone zone3,
                    float chase_speed1, float chase_speed2, float chase_speed3);

// One frame of a lead monster that stands at its spot and creeps towards the
// hero while he is inside the chase rectangle, by (hero - lead) / divisor per
// frame; monsters 2 and 3 (may be null) stand at their places. Contact with
// any starts the battle (80 pixels).
void encounter_chase_trigger(MonsterRecord* lead, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                             BattleRecord* battle, BattleSpot lead_spot, BattleSpot stand2, BattleSpot stand3,
                             int32_t contact_distance, BattleSpot battle1, BattleSpot battle2, BattleSpot battle3,
                             ChaseZone zone, int32_t divisor);

// One frame of monsters held at given places (the bosses); contact with any
// starts the battle (200 pixels).
void encounter_trigger(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                       BattleRecord* battle, BattleSpot hold1, BattleSpot hold2, BattleSpot hold3,
                       int32_t contact_distance, BattleSpot battle1, BattleSpot battle2, BattleSpot battle3);

// The distance between two top-left corners as the triggers measure it: the
// squared length truncated to a whole number, then its root.
float encounter_distance(float hero_x, float hero_y, float monster_x, float monster_y);

// Forgets the patrols' pause timers, as the program starts: for the end of a
// game, so that no monster of the next sets off at once from its first pause.
void encounters_reset();
