#include "battle/battle_records.h"

#include <cstring>

#include "hero/hero_state.h"

BattleRecord battle_record;
MonsterRecord room_monsters[BATTLE_SLOT_COUNT];
MonsterRecord boss1_record;
Sprite room_monster_sprites[BATTLE_SLOT_COUNT];

#define BATTLE_FIELD(field, type) RECORD_FIELD(BattleRecord, field, type)
#define BATTLE_ARRAY(field, type, count) RECORD_ARRAY(BattleRecord, field, type, count)

const RecordField battle_record_fields[] = {
    BATTLE_FIELD(marker_x, F32),
    BATTLE_FIELD(marker_y, F32),
    BATTLE_FIELD(battle_active, U8),
    BATTLE_FIELD(battle_actor_done, U8),
    BATTLE_FIELD(big_hit, U8),
    BATTLE_FIELD(no_damage, U8),
    BATTLE_FIELD(hero_hit, U8),
    BATTLE_FIELD(last_monster_dying, U8),
    BATTLE_FIELD(battle_turn, I32),
    BATTLE_FIELD(results_showing, U8),
    BATTLE_FIELD(flash_request, U8),
    BATTLE_FIELD(intro_banner, U8),
    BATTLE_FIELD(battle_started, U8),
    BATTLE_FIELD(battle_side, I32),
    BATTLE_FIELD(monsters_alive, I32),
    BATTLE_FIELD(battle_monster_count, I32),
    BATTLE_ARRAY(slot_dead, U8, BATTLE_SLOT_COUNT),
    BATTLE_ARRAY(turn_order, I32, BATTLE_SLOT_COUNT + 1),
    BATTLE_FIELD(turn_index, I32),
};
const int battle_record_field_count = sizeof battle_record_fields / sizeof battle_record_fields[0];

#define MONSTER_FIELD(field, type) RECORD_FIELD(MonsterRecord, field, type)
#define MONSTER_ARRAY(field, type, count) RECORD_ARRAY(MonsterRecord, field, type, count)

const RecordField monster_record_fields[] = {
    MONSTER_FIELD(is_boss, U8),
    MONSTER_FIELD(attack_down, U8),
    MONSTER_FIELD(defense_down, U8),
    MONSTER_FIELD(magic_down, U8),
    MONSTER_FIELD(magic_defense_down, U8),
    MONSTER_FIELD(powered_up, U8),
    MONSTER_ARRAY(monster_sounds, I32, MONSTER_SOUND_COUNT),
    MONSTER_FIELD(kind, I32),
    MONSTER_FIELD(hp, I32),
    MONSTER_FIELD(setup_extra, I32),
    MONSTER_FIELD(melee_attack, F32),
    MONSTER_FIELD(defense, F32),
    MONSTER_FIELD(magic_defense, F32),
    MONSTER_FIELD(magic_attack, F32),
    MONSTER_FIELD(battle_speed, I32),
    MONSTER_FIELD(exp_reward, I32),
    MONSTER_FIELD(raw_reward, I32),
    MONSTER_FIELD(turn_started, U8),
    MONSTER_FIELD(counted_dead, U8),
    MONSTER_ARRAY(stream_point_index, I32, MONSTER_STREAM_COUNT),
    MONSTER_ARRAY(stream_point_count, I32, MONSTER_STREAM_COUNT),
    MONSTER_FIELD(projectile_anim_speed, I32),
    MONSTER_FIELD(burst_anim_speed, I32),
    MONSTER_ARRAY(stream_running, U8, MONSTER_STREAM_COUNT),
    MONSTER_ARRAY(burst_showing, U8, MONSTER_STREAM_COUNT),
    MONSTER_FIELD(projectile_speed, F32),
    MONSTER_FIELD(attack_anim_speed, I32),
    MONSTER_FIELD(charge_ms, I32),
    MONSTER_ARRAY(burst_points, F32, MONSTER_STREAM_COUNT * 2),
    MONSTER_FIELD(thunder_weak, I32),
    MONSTER_FIELD(patrol_speed, F32),
    MONSTER_FIELD(monster_group, U8),
    MONSTER_ARRAY(ailment_applied, U8, MONSTER_AILMENT_COUNT),
    MONSTER_ARRAY(ailment_turn_latch, U8, MONSTER_AILMENT_COUNT),
    MONSTER_ARRAY(ailment_turns, I32, MONSTER_AILMENT_COUNT),
};
const int monster_record_field_count = sizeof monster_record_fields / sizeof monster_record_fields[0];

// Forgets which ailments the upkeep applied to the statistics that are in
// the record now, without undoing them.
static void monster_ailments_forget(MonsterRecord* record)
{
    std::memset(record->ailment_applied, 0, sizeof record->ailment_applied);
    std::memset(record->ailment_turn_latch, 0, sizeof record->ailment_turn_latch);
    std::memset(record->ailment_turns, 0, sizeof record->ailment_turns);
}

MonsterRecord* monster_setup(MonsterRecord* record, Sprite* sprite, float melee_attack, float defense,
                             float magic_attack, float magic_defense, int32_t hp, int32_t setup_extra,
                             int32_t battle_speed, int32_t exp_reward, int32_t raw_reward)
{
    record->monster_sprite = sprite;
    record->melee_attack = melee_attack;
    record->defense = defense;
    record->magic_attack = magic_attack;
    record->magic_defense = magic_defense;
    record->hp = hp;
    record->setup_extra = setup_extra;
    record->battle_speed = battle_speed;
    record->exp_reward = exp_reward;
    record->raw_reward = raw_reward;
    record->is_boss = 0;
    // Fresh statistics: nothing of an earlier monster's ailments may be undone on them.
    monster_ailments_forget(record);
    return record;
}

void monster_reset(MonsterRecord* record)
{
    if (!record)
        return;
    record->is_boss = 0;
    record->monster_sprite = nullptr;
    record->attack_down = 0;
    record->defense_down = 0;
    record->magic_down = 0;
    record->magic_defense_down = 0;
    record->powered_up = 0;
    record->counted_dead = 0;
    record->monster_group = 0;
    std::memset(record->stream_running, 0, sizeof record->stream_running);
    for (int i = 0; i < 2; ++i) {
        record->projectile_points[i].pause = 0;
        record->projectile_points[i].pause_ms = 0;
    }
    // The applied ailments stay: the upkeep still owes this record the undo of
    // what it halved or doubled, and only fresh statistics may forget it.
}

void battle_records_reset()
{
    battle_record = BattleRecord{};
    for (MonsterRecord& record : room_monsters)
        record = MonsterRecord{};
    boss1_record = MonsterRecord{};
}

void hero_sprite_links_clear(HeroState* hero)
{
    hero->field_sprite = nullptr;
    hero->battle_sprite = nullptr;
}

bool battle_item_queued(const HeroState* hero)
{
    for (uint8_t queued : hero->item_group_queued)
        if (queued)
            return true;
    return false;
}

bool battle_hero_choice_made(const HeroState* hero)
{
    if (hero->attack_chosen || hero->air_strike_chosen || hero->escape_chosen || hero->thunder_chosen ||
        hero->water_chosen)
        return true;
    for (uint8_t chosen : hero->skill_chosen)
        if (chosen)
            return true;
    for (uint8_t chosen : hero->combo_chosen)
        if (chosen)
            return true;
    return battle_item_queued(hero);
}

bool battle_hero_may_choose(const HeroState* hero, const BattleRecord* battle)
{
    return battle->battle_active == 1 && battle->battle_started && battle->battle_turn == 0 &&
           !battle->battle_actor_done && battle->monsters_alive >= 1 && !battle->last_monster_dying &&
           !battle->results_showing && hero_stands(hero) && !hero->action_running && !battle_hero_choice_made(hero);
}

void battle_hero_choices_clear(HeroState* hero)
{
    hero->attack_chosen = 0;
    hero->air_strike_chosen = 0;
    hero->escape_chosen = 0;
    hero->thunder_chosen = 0;
    hero->water_chosen = 0;
    std::memset(hero->skill_chosen, 0, sizeof hero->skill_chosen);
    std::memset(hero->combo_chosen, 0, sizeof hero->combo_chosen);
    std::memset(hero->item_group_queued, 0, sizeof hero->item_group_queued);
}

void battle_hero_action_clear(HeroState* hero)
{
    battle_hero_choices_clear(hero);
    hero->action_running = 0;
    hero->attack_icon_window = 0;
    hero->timed_press = 0;
    if (Sprite* sprite = hero->battle_sprite) {
        sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES] = 0;
        sprite->game_ints[HERO_BATTLE_INT_ITEM] = 0;
    }
}

void battle_hero_fallen(HeroState* hero)
{
    // Only a choice is undone. A fall with nothing chosen keeps the bytes it
    // finds: the results panel holds action_running while it slides, and an
    // escape leaves the command phase closed until the next battle opens it.
    if (!battle_hero_choice_made(hero))
        return;
    // The keys are read before the upkeep's poison point, so the choice was
    // made on this very pass and has not run a frame. Forgetting it clears
    // the chosen bytes, action_running and what the press itself wrote (the
    // counted press, on Easy the timed press), and opens the command phase
    // again as it was before he chose: the hero's side steps his battle
    // Sprite only in the command phase, and without it he would lie on his
    // standing picture instead of the death row the scene gives him. Nothing
    // else was begun: equipment_changed, which the battle uses as the
    // attack's contact byte, is still clear, as the attack never set out.
    battle_hero_action_clear(hero);
    hero->command_phase = 1;
}
