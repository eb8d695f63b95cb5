/*
 * Runs the field side of a battle start, once per frame. Roaming monsters walk their patrol paths
 * or chase the hero inside their zone, a lead monster creeps toward him, or held bosses stand at
 * fixed places. Every variant ends by testing contact between the hero's field Sprite and each
 * present monster. On contact, battle_begin switches the battle on and puts everyone on their
 * battle spots. The patrol pause timers live here, one pair per slot index, and only
 * encounters_reset clears them.
 */
#include "battle/encounters.h"

#include <cmath>

#include "battle/battle_common.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// Compared in patrol_walk with the straight-line distance to the current point: beyond it the
// monster steps on, and within it the point's pause or advance applies.
static const float patrol_arrive = 5.0f;   // a monster within this many pixels stands on its point

// The pause timer of each slot's patrol: started flag and start time.
static uint8_t pause_started[BATTLE_SLOT_COUNT];
// The pair is indexed by the slot number monster_patrol passes, not by the path, so two slots
// pausing at once keep separate clocks.
static uint32_t pause_start[BATTLE_SLOT_COUNT];

float encounter_distance(float hero_x, float hero_y, float monster_x, float monster_y)
{
    const float dx = hero_x - monster_x;
    const float dy = hero_y - monster_y;
    const double squared = std::trunc(double(dx * dx + dy * dy));
    return float(std::sqrt(std::fabs(squared)));
}

// A slot counts only when both the record and its Sprite exist. A null slot 2 or 3, or a record
// without a Sprite, is skipped by every routine below.
static bool present(const MonsterRecord* record)
{
    return record && record->monster_sprite;
}

// Whether any present monster is within its contact distance of the hero.
static bool contact(MonsterRecord* const monsters[BATTLE_SLOT_COUNT], const HeroState* hero,
                    const int32_t distances[BATTLE_SLOT_COUNT])
{
    // Without a field Sprite there is no position to measure, so no battle can start on that
    // frame.
    const Sprite* field = hero->field_sprite;
    if (!field)
        return false;
    // Each slot is measured against its own distance, and the first slot in range ends the search.
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        if (present(monsters[k]) &&
            encounter_distance(field->x, field->y, monsters[k]->monster_sprite->x, monsters[k]->monster_sprite->y) <=
                float(distances[k]))
            return true;
    return false;
}

// Switches the battle on with the hero on the right and the monsters on
// their spots. The roaming and creeping monsters also stand idle and clear
// the lead-placed flag.
static void battle_begin(MonsterRecord* const monsters[BATTLE_SLOT_COUNT], HeroState* hero, BattleRecord* battle,
                         const BattleSpot spots[BATTLE_SLOT_COUNT], bool roaming)
{
    battle->battle_active = 1;
    battle->battle_side = 2;
    // Keys held from the field (a cursor key, D's run) act in the battle only
    // once pressed again.
    key_hold_all();
    // The hero's spot is the same for every encounter; the monsters take the spots the caller
    // passes, in slot order.
    battle_sprite_place(hero->battle_sprite, hero_battle_spot);
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        if (present(monsters[k]))
            battle_sprite_place(monsters[k]->monster_sprite, spots[k]);
    if (roaming) {
        // Slots 2 and 3 are set idle before slot 1. All present monsters end on the same row; only
        // the order of the calls differs.
        static const int idle_order[BATTLE_SLOT_COUNT] = {1, 2, 0};
        for (int k : idle_order)
            if (present(monsters[k]))
                battle_sprite_row(monsters[k]->monster_sprite, MONSTER_ROW_IDLE);
        // This is the flag encounter_chase_trigger reads. Clearing it makes the next chase frame
        // after the battle put the lead back on its spot.
        hero->equipment_changed = 0;
    }
    // Both requests are left set for the battle scene; nothing in this file clears them.
    battle->intro_banner = 1;
    battle->flash_request = 1;
}

static bool inside(ChaseZone zone, float x, float y)
{
    // All four bounds are inclusive, so a point lying exactly on x_max still counts as inside.
    return zone.x_min <= x && x <= zone.x_max && zone.y_min <= y && y <= zone.y_max;
}

// The walking row for a step along dx.
static int walk_row(float dx)
{
    // A dx of exactly zero picks the left-walking row.
    return dx > 0.0f ? MONSTER_ROW_WALK_RIGHT : MONSTER_ROW_WALK_LEFT;
}

// Walks a monster to its path's current point, pausing there where the point
// says; the cry sounds as it sets off again.
static void patrol_walk(MonsterRecord* monster, int slot, PatrolPath path)
{
    Sprite* sprite = monster->monster_sprite;
    // A path with no points, a count of zero or less, or no index holder leaves the monster where
    // it is for this frame.
    if (!path.points || path.count <= 0 || !path.index)
        return;
    int32_t& index = *path.index;
    // A stored index outside the path restarts the walk at point 0 instead of reading past the
    // array.
    if (index < 0 || index >= path.count)
        index = 0;
    const PatrolWaypoint* point = &path.points[index];
    const float dx = point->x - sprite->x;
    const float dy = point->y - sprite->y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Example: with the point 20 pixels away, the monster steps at patrol_speed in its walking
    // row. The arrival branch runs only at 5 pixels or closer.
    if (distance > patrol_arrive) {
        battle_sprite_step_toward(sprite, point->x, point->y, monster->patrol_speed);
        battle_sprite_row(sprite, walk_row(dx));
        return;
    }

    // A point without a pause advances on the same call as the arrival. A pausing point holds the
    // index until its pause_ms have passed.
    bool next = !point->pause;
    if (point->pause) {
        const uint32_t now = host_clock_ms();
        if (!pause_started[slot]) {
            pause_started[slot] = 1;
            pause_start[slot] = now;
        }
        // The subtraction is done in uint32_t, so it stays right if the millisecond clock wraps
        // between the start and now.
        if (double(now - pause_start[slot]) >= double(point->pause_ms)) {
            // Clearing the flag lets the next pause, here or at another point, take a fresh start
            // time.
            pause_started[slot] = 0;
            sound_play(monster->monster_sounds[MONSTER_SOUND_CRY], 0);
            next = true;
        }
    }
    // Going past the last point wraps to point 0, so every path is walked as a loop.
    if (next && ++index >= path.count)
        index = 0;
    // Standing, it faces the way its last few pixels to this point go, even
    // on the call on which it sets off for the next one.
    battle_sprite_row(sprite, dx > 0.0f ? MONSTER_ROW_PATROL_IDLE : MONSTER_ROW_IDLE);
}

void monster_patrol(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                    BattleRecord* battle, PatrolPath path1, PatrolPath path2, PatrolPath path3, BattleSpot spot2,
                    BattleSpot spot1, BattleSpot spot3, ChaseZone zone1, ChaseZone zone2, ChaseZone zone3,
                    float chase_speed1, float chase_speed2, float chase_speed3)
{
    MonsterRecord* const monsters[BATTLE_SLOT_COUNT] = {slot1, slot2, slot3};
    const PatrolPath paths[BATTLE_SLOT_COUNT] = {path1, path2, path3};
    const ChaseZone zones[BATTLE_SLOT_COUNT] = {zone1, zone2, zone3};
    const float chase_speeds[BATTLE_SLOT_COUNT] = {chase_speed1, chase_speed2, chase_speed3};
    const Sprite* field = hero->field_sprite;
    // Slot 1 is required. Without it, or without the hero's field Sprite, the whole frame is
    // skipped, slots 2 and 3 included.
    if (!present(slot1) || !field)
        return;

    // On the field, all present monsters animate at slot 1's attack_anim_speed, whatever their own
    // speeds are.
    for (MonsterRecord* monster : monsters)
        if (present(monster))
            sprite_set_anim_speed(monster->monster_sprite, slot1->attack_anim_speed);

    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k) {
        MonsterRecord* monster = monsters[k];
        if (!present(monster))
            continue;
        Sprite* sprite = monster->monster_sprite;
        // Chasing needs both the hero and the monster inside the slot's own zone, so a monster
        // never follows the hero out of it. Once either leaves, the monster resumes its path from
        // the stored index.
        if (inside(zones[k], field->x, field->y) && inside(zones[k], sprite->x, sprite->y)) {
            battle_sprite_row(sprite, walk_row(field->x - sprite->x));
            battle_sprite_step_toward(sprite, field->x, field->y, chase_speeds[k]);
        } else {
            // The slot index k selects the pause timer, so the scene must keep each monster in the
            // same slot every frame for its pause to carry over.
            patrol_walk(monster, k, paths[k]);
        }
    }

    const int32_t distances[BATTLE_SLOT_COUNT] = {path1.contact_distance, path2.contact_distance,
                                                  path3.contact_distance};
    // Rebuilt in slot order, because the parameter list gives slot 2's spot first.
    const BattleSpot spots[BATTLE_SLOT_COUNT] = {spot1, spot2, spot3};
    // Contact is tested after this frame's movement, so a step that closes the gap starts the
    // battle on the same frame.
    if (contact(monsters, hero, distances))
        battle_begin(monsters, hero, battle, spots, true);
}

void encounter_chase_trigger(MonsterRecord* lead, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                             BattleRecord* battle, BattleSpot lead_spot, BattleSpot stand2, BattleSpot stand3,
                             int32_t contact_distance, BattleSpot battle1, BattleSpot battle2, BattleSpot battle3,
                             ChaseZone zone, int32_t divisor)
{
    const Sprite* field = hero->field_sprite;
    if (!present(lead) || !field)
        return;
    Sprite* sprite = lead->monster_sprite;
    // The lead is placed once per field stretch. Because battle_begin clears the flag, the lead is
    // placed again on the first frame after each battle.
    if (!hero->equipment_changed) {
        battle_sprite_place(sprite, lead_spot);
        hero->equipment_changed = 1;
    }
    if (inside(zone, field->x, field->y)) {
        battle_sprite_row(sprite, sprite->x > field->x ? MONSTER_ROW_CREEP_LEFT : MONSTER_ROW_WALK_RIGHT);
        sprite_animate(sprite);
        if (lead->kind == MONSTER_KIND_POISON)
            battle_sound_start(lead->monster_sounds[MONSTER_SOUND_CRY]);
        // The lead moves a fixed fraction of the remaining gap each frame, so it slows as it
        // closes in. Example: a gap of 100 with divisor 20 moves 5, then 4.75 on the next frame.
        sprite->x += (field->x - sprite->x) / float(divisor);
        sprite->y += (field->y - sprite->y) / float(divisor);
    } else {
        battle_sprite_row(sprite, sprite->x >= field->x ? MONSTER_ROW_WALK_LEFT : MONSTER_ROW_IDLE);
    }
    // Slots 2 and 3 are pinned to their standing places every frame, so only the lead moves on the
    // field.
    if (present(slot2)) {
        battle_sprite_place(slot2->monster_sprite, stand2);
        battle_sprite_row(slot2->monster_sprite, MONSTER_ROW_WALK_LEFT);
    }
    if (present(slot3))
        battle_sprite_place(slot3->monster_sprite, stand3);

    MonsterRecord* const monsters[BATTLE_SLOT_COUNT] = {lead, slot2, slot3};
    const int32_t distances[BATTLE_SLOT_COUNT] = {contact_distance, contact_distance, contact_distance};
    const BattleSpot spots[BATTLE_SLOT_COUNT] = {battle1, battle2, battle3};
    if (contact(monsters, hero, distances))
        battle_begin(monsters, hero, battle, spots, true);
}

void encounter_trigger(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                       BattleRecord* battle, BattleSpot hold1, BattleSpot hold2, BattleSpot hold3,
                       int32_t contact_distance, BattleSpot battle1, BattleSpot battle2, BattleSpot battle3)
{
    MonsterRecord* const monsters[BATTLE_SLOT_COUNT] = {slot1, slot2, slot3};
    const BattleSpot holds[BATTLE_SLOT_COUNT] = {hold1, hold2, hold3};
    // Bosses never move: every frame puts each present monster back on its hold place before
    // contact is tested.
    for (int k = 0; k < BATTLE_SLOT_COUNT; ++k)
        if (present(monsters[k]))
            battle_sprite_place(monsters[k]->monster_sprite, holds[k]);

    const int32_t distances[BATTLE_SLOT_COUNT] = {contact_distance, contact_distance, contact_distance};
    const BattleSpot spots[BATTLE_SLOT_COUNT] = {battle1, battle2, battle3};
    if (contact(monsters, hero, distances))
        battle_begin(monsters, hero, battle, spots, false);
}

void encounters_reset()
{
    // Only the pause timers are cleared here; the path indexes belong to the scene.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        pause_started[slot] = 0;
        pause_start[slot] = 0;
    }
}
