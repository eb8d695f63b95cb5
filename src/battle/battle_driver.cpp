/*
 * Runs one frame of a battle and keeps its bookkeeping: battle_driver pays a victory, advances the
 * turn, steps each monster's death, draws the fighters in depth order around the hero's actions,
 * and hands the acting slot to its turn routine. A won battle and an escaped one both end through
 * battle_close, so they clear the same state. battle_death_step counts each monster once, adding
 * to the results Sprite's totals and to slot_dead, and the escape path pays from slot_dead.
 * battle_reset clears every module's battle state at the end of a game.
 */
#include "battle/battle_driver.h"

#include <cstring>

#include "battle/battle_common.h"
#include "battle/battle_magic.h"
#include "battle/boss_first_dungeon.h"
#include "battle/encounters.h"
#include "battle/skill_attacks.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// The death row plays its cry on frame 8 and counts the monster on frame 10, where a counted
// monster is then held.
static const int death_cry_frame = 8;
static const int death_counted_frame = 10;
static const int ambient_size = 100;
static const int poison_latch_int = 0;     // the poison icon's once-per-turn latch
static const int results_raw_total = 0;    // the results Sprite's game ints: battle_raw_total
static const int results_exp_total = 1;    // and battle_exp_total

void battle_close(HeroState* hero, BattleRecord* battle)
{
    battle->last_monster_dying = 0;
    // The bars are refilled at every end, won or escaped, so the next battle starts with full
    // bars.
    hero->dodge_bars = hero->dodge_bars_max;
    hero->attack_chosen = 0;
    battle->battle_active = 0;
    battle->battle_started = 0;
    std::memset(battle->slot_dead, 0, sizeof battle->slot_dead);
    hero->dodging = 0;
    hero->dodge_window = 0;
    if (hero->battle_sprite)
        hero->battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 0;
    hero->action_running = 0;
}

bool battle_victory_pay(HeroState* hero, BattleRecord* battle, MonsterRecord* const slots[BATTLE_SLOT_COUNT])
{
    Sprite* sprite = hero->battle_sprite;
    battle_sprite_row(sprite, HERO_BATTLE_ROW_STANCE);
    // While the results panel shows, only the stance row is set and nothing is paid; the driver
    // calls again each frame until the panel has gone.
    if (battle->results_showing)
        return false;

    hero->level_up_pending = 1;
    // Only the slots the battle used are paid, bounded by both battle_monster_count and the size
    // of the slot array.
    for (int slot = 1; slot <= battle->battle_monster_count && slot <= BATTLE_SLOT_COUNT; ++slot)
        if (const MonsterRecord* record = slots[slot - 1]) {
            hero->exp += record->exp_reward;
            hero->raw_materials_value += record->raw_reward;
        }
    battle_close(hero, battle);
    // All three records are zeroed, used or not, so every record leaves the battle with no hit
    // points.
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        if (MonsterRecord* record = slots[slot])
            record->hp = 0;
    battle->battle_actor_done = 0;
    if (hero->field_sprite && sprite) {
        // The field Sprite goes 30 pixels left of the battle Sprite's centre and 20 below its top.
        // For example, width 64 at x 300 gives a field x of 32 + 300 - 30 = 302.
        hero->field_sprite->x = float(sprite->width / 2) + sprite->x - 30.0f;
        hero->field_sprite->y = sprite->y + 20.0f;
    }
    if (hero->raw_materials_value >= RAW_MATERIALS_VICTORY_CAP)
        hero->raw_materials_value = RAW_MATERIALS_VICTORY_CAP;
    return true;
}

void battle_turn_advance(HeroState* hero, BattleRecord* battle, Sprite* poison_latch)
{
    // turn_order holds the hero plus each monster, battle_monster_count + 1 entries. With 2
    // monsters the index runs 0, 1, 2 and wraps from 3 back to 0.
    if (++battle->turn_index > battle->battle_monster_count || battle->turn_index > BATTLE_SLOT_COUNT)
        battle->turn_index = 0;
    if (hero->battle_sprite)
        hero->battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 0;
    hero->timed_press = 0;
    hero->dodging = 0;
    battle->battle_actor_done = 0;
    battle->battle_turn = battle->turn_order[battle->turn_index];
    if (battle->battle_turn == 0)
        hero->action_running = 0;
    // A hero at 0 hit points takes the turn back, so no monster turn runs against him.
    if (hero->hp <= 0.0f)
        battle->battle_turn = 0;
    if (hero->hero_poisoned && poison_latch)
        poison_latch->game_ints[poison_latch_int] = 0;
}

void battle_death_step(BattleRecord* battle, MonsterRecord* record, Sprite* sprite, int slot, Sprite* results)
{
    // counted_dead lets the counting below happen only once per monster, even though its frame 10
    // can show over several calls.
    if (record->hp <= 0 && !record->counted_dead) {
        if (battle->monsters_alive == 1)
            battle->last_monster_dying = 1;
        battle_sprite_row(sprite, MONSTER_ROW_DEATH);
        const int32_t cry = record->monster_sounds[MONSTER_SOUND_DEATH];
        if (sprite->current_frame == death_cry_frame && !sound_is_playing(cry))
            sound_play(cry, 0);
        if (sprite->current_frame == death_counted_frame) {
            --battle->monsters_alive;
            if (results) {
                results->game_ints[results_raw_total] += record->raw_reward;
                results->game_ints[results_exp_total] += record->exp_reward;
            }
            // The count is clamped at 0. The last monster counted raises results_showing, which
            // battle_victory_pay waits on.
            if (battle->monsters_alive <= 0) {
                battle->monsters_alive = 0;
                battle->results_showing = 1;
            }
            battle->slot_dead[slot - 1] = 1;
            record->counted_dead = 1;
        }
    }
    // A counted monster stops animating and stays on frame 10, keeping its death pose. Monsters
    // that are uncounted or alive animate as usual.
    if (record->counted_dead && sprite->current_frame >= death_counted_frame)
        sprite->current_frame = death_counted_frame;
    else
        sprite_animate(sprite);
}

static void monster_draw(MonsterRecord* record)
{
    if (record && record->monster_sprite)
        sprite_draw(record->monster_sprite, back_surface);
}

static void hero_draw(HeroState* hero)
{
    if (hero->battle_sprite)
        sprite_draw(hero->battle_sprite, back_surface);
}

void battle_escape_close(HeroState* hero, BattleRecord* battle, MonsterRecord* const slots[BATTLE_SLOT_COUNT])
{
    battle->battle_active = 0;
    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot)
        if (battle->slot_dead[slot - 1] && slots[slot - 1]) {
            hero->exp += slots[slot - 1]->exp_reward;
            hero->raw_materials_value += slots[slot - 1]->raw_reward;
        }
    battle_close(hero, battle);
}

void battle_driver(HeroState* hero, BattleRecord* battle, MonsterRecord* slot1, MonsterRecord* slot2,
                   MonsterRecord* slot3, Sprite* poison_latch, Sprite* results, Sprite* ambient,
                   const HeroActionValues* values, HeroActionsRoutine hero_actions, MonsterTurnRoutine turn1,
                   MonsterTurnRoutine turn2, MonsterTurnRoutine turn3, float approach_speed, float dodge_distance,
                   const char* picture1, const char* picture2, const char* picture3)
{
    if (battle->battle_active != 1)
        return;
    MonsterRecord* const slots[BATTLE_SLOT_COUNT] = {slot1, slot2, slot3};
    const MonsterTurnRoutine turns[BATTLE_SLOT_COUNT] = {turn1, turn2, turn3};
    const char* const pictures[BATTLE_SLOT_COUNT] = {picture1, picture2, picture3};

    // Victory pays only once no monsters are left and the hero is back in his command phase.
    if (battle->monsters_alive == 0 && hero->command_phase == 1)
        battle_victory_pay(hero, battle, slots);

    if (battle->battle_actor_done == 1 && hero->command_phase == 1)
        battle_turn_advance(hero, battle, poison_latch);

    // Every slot steps each frame, acting or not, so deaths play out during anyone's turn.
    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot)
        if (slots[slot - 1] && slots[slot - 1]->monster_sprite)
            battle_death_step(battle, slots[slot - 1], slots[slot - 1]->monster_sprite, slot, results);

    // Back to front: slot 2 stands furthest back, slot 3 furthest forward.
    monster_draw(slot2);
    monster_draw(slot1);
    monster_draw(slot3);
    // An item's effect covers the hero; skills' effects go under him.
    if (battle_item_queued(hero))
        hero_draw(hero);
    // The hero's actions run between two hero draws, and only one of those draws fires. This puts
    // the hero above or below what the actions draw.
    if (hero_actions)
        hero_actions(slot1, slot2, slot3, hero, battle, values);
    if (!battle_item_queued(hero))
        hero_draw(hero);
    if (ambient) {
        sprite_animate(ambient);
        sprite_draw_scaled(ambient, ambient_size, ambient_size, back_surface);
    }
    // The monsters in front of the one the hero runs at cover him.
    if (hero->battle_target == 2)
        monster_draw(slot1);
    // Slot 3 stands furthest forward, so with three monsters it is drawn again over a hero running
    // at slot 1 or 2.
    if ((hero->battle_target == 1 || hero->battle_target == 2) && battle->battle_monster_count == 3)
        monster_draw(slot3);

    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot) {
        MonsterRecord* record = slots[slot - 1];
        // Only the slot whose number equals battle_turn acts; battle_turn 0 is the hero's turn.
        if (battle->battle_turn != slot || !record)
            continue;
        // A dead monster's turn is skipped, and so is the turn of a slot
        // given no routine, which could never end it.
        if (record->hp <= 0 || !turns[slot - 1])
            battle->battle_actor_done = 1;
        // The routine waits while the intro banner shows, and stops once the hero has no hit
        // points.
        if (!battle->intro_banner && !battle->battle_actor_done && hero->hp > 0.0f)
            turns[slot - 1](record, hero, battle, approach_speed, dodge_distance, pictures[slot - 1]);
    }

    // Testing after the turn loop lets an escape close the battle in the same frame its run ends.
    if (hero->escape_chosen && battle->battle_actor_done)
        battle_escape_close(hero, battle, slots);
}

void battle_reset(HeroState* hero)
{
    // The carryover is cleared on the shared room_monsters records before each module resets its
    // own statics.
    battle_carryover_clear(hero, &room_monsters[0], &room_monsters[1], &room_monsters[2]);
    boss_heads_counter_reset();
    encounters_reset();
    status_upkeep_reset(&poison_icon_sprite);
    battle_records_reset();
    // The results totals go back to 0, and the results and banner Sprites go back to x 0 for the
    // next battle.
    battle_done_sprite.game_ints[results_raw_total] = 0;
    battle_done_sprite.game_ints[results_exp_total] = 0;
    battle_done_sprite.x = 0.0f;
    battle_panel_sprite.x = 0.0f;
    if (Sprite* sprite = hero->battle_sprite) {
        sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 0;
        sprite->game_ints[HERO_BATTLE_INT_ITEM] = 0;
        sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] = 0.0f;
    }
}
