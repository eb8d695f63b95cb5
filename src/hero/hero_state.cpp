/*
 * Holds the single hero record, its table of fields by name and type, and the routines that fill
 * the record for a new game and rebuild its statistics from the worn equipment.
 * hero_new_game_reset clears the record and replays hero_new_game with start-up's values.
 * hero_new_game leaves the equipment modifiers alone; hero_apply_equipment is what adds the
 * armour_table and weapon_table rows into the effective and shown values. hero_apply_equipment
 * first subtracts the HP, MP and dodge-bar bonuses it recorded on its previous call, so those
 * equip_ fields must keep what it last added. Two small calculators give the next level threshold
 * and the dodge refill period.
 */
#include "hero/hero_state.h"

#include <cstring>

HeroState hero_state;

// Each entry pairs a HeroState member with a type tag; HERO_ARRAY adds an element count.
#define HERO_FIELD(field, type) RECORD_FIELD(HeroState, field, type)
#define HERO_ARRAY(field, type, count) RECORD_ARRAY(HeroState, field, type, count)
// Expands to five entries, one for each numeric member of combination slot k; the name buffers are
// not listed.
#define HERO_COMBO(k)                                                  \
    HERO_FIELD(combo_slots[k].defined, U8), HERO_FIELD(combo_slots[k].skill1, I32), \
    HERO_FIELD(combo_slots[k].skill2, I32), HERO_FIELD(combo_slots[k].cost1, I32),  \
    HERO_FIELD(combo_slots[k].cost2, I32)

// A field added to HeroState shows up in the report only once it has an entry here.
const RecordField hero_state_fields[] = {
    HERO_FIELD(hp, F32),
    HERO_FIELD(mp, F32),
    HERO_FIELD(strength, F32),
    HERO_FIELD(defense, F32),
    HERO_FIELD(magic_defense, F32),
    HERO_FIELD(magic, F32),
    HERO_FIELD(level, I32),
    HERO_FIELD(exp, I32),
    HERO_FIELD(gold, I32),
    HERO_FIELD(raw_materials_value, I32),
    HERO_FIELD(hp_max, F32),
    HERO_FIELD(mp_max, F32),
    HERO_FIELD(weapon_strength_bonus, F32),
    HERO_FIELD(weapon_magic_bonus, F32),
    HERO_FIELD(armour_defense_bonus, F32),
    HERO_FIELD(armour_magic_defense_bonus, F32),
    HERO_FIELD(shown_strength, F32),
    HERO_FIELD(shown_defense, F32),
    HERO_FIELD(shown_magic, F32),
    HERO_FIELD(shown_magic_defense, F32),
    HERO_FIELD(speed, F32),
    HERO_FIELD(base_strength, F32),
    HERO_FIELD(base_defense, F32),
    HERO_FIELD(base_magic, F32),
    HERO_FIELD(base_magic_defense, F32),
    HERO_FIELD(base_speed, F32),
    HERO_ARRAY(skill_learned, I32, SKILL_COUNT),
    HERO_FIELD(thunder_learned, I32),
    HERO_FIELD(water_learned, I32),
    HERO_ARRAY(skill_uses, I32, SKILL_COUNT),
    HERO_FIELD(thunder_uses, I32),
    HERO_FIELD(water_uses, I32),
    HERO_ARRAY(pouch, I32, 10),
    HERO_ARRAY(key_items, I32, KEY_ITEM_COUNT),
    HERO_FIELD(armour, I32),
    HERO_FIELD(weapon, I32),
    HERO_FIELD(dodge_bars, I32),
    HERO_FIELD(dodge_bars_max, I32),
    HERO_FIELD(dodge_refill_period, I32),
    HERO_FIELD(battle_speed, I32),
    HERO_FIELD(equip_speed_bonus, I32),
    HERO_FIELD(equip_hp_bonus, I32),
    HERO_FIELD(equip_mp_bonus, I32),
    HERO_ARRAY(puzzle_flags, U8, 10),
    HERO_FIELD(story_stage, I32),
    HERO_FIELD(hero_poisoned, U8),
    HERO_FIELD(attack_down, U8),
    HERO_FIELD(defense_down, U8),
    HERO_FIELD(saved_room, I32),
    HERO_FIELD(saved_scene, I32),
    HERO_FIELD(next_level_exp, I32),
    HERO_ARRAY(saved_position, F32, 2),
    HERO_FIELD(difficulty_easy, U8),
    HERO_FIELD(play_time_base, F32),
    HERO_FIELD(frame_pass_flag, I32),
    HERO_FIELD(armour_dodge_bonus, I32),
    HERO_COMBO(0),
    HERO_COMBO(1),
    HERO_COMBO(2),
    HERO_FIELD(combo_screen_open, U8),
    HERO_FIELD(level_up_pending, U8),
    HERO_FIELD(equipment_changed, U8),
    HERO_FIELD(hero_moving, U8),
    HERO_FIELD(input_blocked, U8),
    HERO_FIELD(status_menu_open, U8),
    HERO_FIELD(skill_menu_open, U8),
    HERO_FIELD(item_menu_open, U8),
    HERO_ARRAY(battle_sounds, I32, BATTLE_SOUND_COUNT),
    HERO_FIELD(hero_dx, F32),
    HERO_FIELD(hero_dy, F32),
    HERO_FIELD(dialogue_open, U8),
    HERO_FIELD(talk_near, U8),
    HERO_FIELD(holds, U32),
    HERO_FIELD(dodge_window, U8),
    HERO_FIELD(dodging, U8),
    HERO_FIELD(attack_icon_window, U8),
    HERO_FIELD(timed_press, U8),
    HERO_FIELD(command_phase, U8),
    HERO_FIELD(attack_chosen, U8),
    HERO_FIELD(air_strike_chosen, U8),
    HERO_FIELD(escape_chosen, U8),
    HERO_FIELD(action_running, U8),
    HERO_FIELD(battle_target, I32),
    HERO_ARRAY(item_group_queued, U8, ITEM_GROUP_COUNT),
    HERO_FIELD(map_open, U8),
    HERO_ARRAY(skill_chosen, U8, CHOSEN_COUNT),
    HERO_ARRAY(combo_chosen, U8, COMBO_SLOT_COUNT),
    HERO_FIELD(thunder_chosen, U8),
    HERO_FIELD(water_chosen, U8),
    HERO_FIELD(talking_to, I32),
    HERO_FIELD(npc_menu_action, U8),
    HERO_FIELD(scene_entry_ticks, U32),
    HERO_ARRAY(ailment_applied, U8, HERO_AILMENT_COUNT),
    HERO_ARRAY(ailment_turn_latch, U8, HERO_AILMENT_COUNT),
    HERO_ARRAY(ailment_turns, I32, HERO_AILMENT_COUNT),
};
// Derived from the array's size, so it follows added or removed entries without editing.
const int hero_state_field_count = sizeof hero_state_fields / sizeof hero_state_fields[0];

// The constant is a little above one third, so 300 gives 100.0000003, truncated to 100, and 300 +
// 100 + 300 = 700. From 700 the third is 233.33, truncated to 233, giving 1233.
int32_t hero_next_level_exp(int32_t threshold)
{
    // The third is taken in double precision with the single-precision constant.
    return threshold + int32_t(double(threshold) * double(0.33333334f)) + 300;
}

// Checked from the highest band down, so the first band reached wins: 40 gives 1, 30 gives 3, 10
// gives 4.
int32_t hero_dodge_refill_period(int32_t battle_speed, int32_t current)
{
    if (battle_speed >= 40)
        return 1;
    if (battle_speed >= 35)
        return 2;
    if (battle_speed >= 25)
        return 3;
    if (battle_speed >= 10)
        return 4;
    // Below 10 nothing changes: a new game's battle_speed of 6 keeps the period of 5 set by
    // hero_new_game.
    return current;
}

// The three unnamed parameters are ignored; only the four statistics and mp are used.
void hero_new_game(HeroState* hero, Sprite* field_sprite, Sprite* battle_sprite, float strength,
                   float defense, float magic, float magic_defense, int32_t, float, float, float mp)
{
    hero->key_items[KEY_BAG_LEVEL] = 1;
    for (ComboSlot& slot : hero->combo_slots) {
        slot.defined = 0;
        slot.skill1 = SKILL_ID_NONE;
        slot.skill2 = SKILL_ID_NONE;
    }
    hero->field_sprite = field_sprite;
    hero->battle_sprite = battle_sprite;

    // Advances from whatever the record holds: after the reset's clearing, 0 becomes 300.
    hero->next_level_exp = hero_next_level_exp(hero->next_level_exp);

    hero->key_items[KEY_RIDDLE_READ] = 0;
    hero->mp = mp;
    hero->mp_max = mp;
    hero->hero_poisoned = 0;
    hero->attack_down = 0;

    // Base, effective and shown values start equal. This matches what hero_apply_equipment would
    // compute, because the Leather Vest and Twin Blade rows are all zero.
    hero->strength = hero->base_strength = hero->shown_strength = strength;
    hero->defense = hero->base_defense = hero->shown_defense = defense;
    hero->magic = hero->base_magic = hero->shown_magic = magic;
    hero->magic_defense = hero->base_magic_defense = hero->shown_magic_defense = magic_defense;

    hero->skill_learned[SKILL_AIR_STRIKE] = 1;
    hero->skill_learned[SKILL_ESCAPE] = 1;
    std::memset(hero->pouch, 0, sizeof hero->pouch);
    // Pouch and key items are wiped, then the bag level is set back to 1, the Small Pouch's five
    // slots.
    std::memset(hero->key_items, 0, sizeof hero->key_items);
    hero->key_items[KEY_BAG_LEVEL] = 1;
    hero->armour = ARMOUR_LEATHER_VEST;
    hero->weapon = WEAPON_TWIN_BLADE;

    // Seven bars with one refilled every five hero turns; the refill period is not recomputed
    // here.
    hero->dodge_bars = 7;
    hero->dodge_bars_max = 7;
    hero->dodge_refill_period = 5;
    hero->level = 1;
    hero->base_speed = 6.0f;
    hero->speed = 6.0f;
    hero->battle_speed = 6;
    hero->hp_max = 30.0f;
    hero->hp = 30.0f;
    hero->raw_materials_value = 0;
    hero->hero_moving = 0;
    hero->exp = 200;
    hero->gold = 1000;
    hero->story_stage = -5;
    hero->frame_pass_flag = 1;

    // The Easy values replace the ones set above. After hero_new_game_reset, difficulty_easy is 0,
    // so only a caller that set it beforehand gets them.
    if (hero->difficulty_easy == 1) {
        hero->hp = hero->hp_max = 60.0f;
        hero->mp = hero->mp_max = 7.0f;
    }
}

void hero_new_game_reset(HeroState* hero)
{
    // Value-initialising the record clears these pointers, so they are saved first and passed back
    // in.
    Sprite* const field_sprite = hero->field_sprite;
    Sprite* const battle_sprite = hero->battle_sprite;
    *hero = HeroState{};
    // 500, 6 and 10 fill the parameters hero_new_game ignores.
    hero_new_game(hero, field_sprite, battle_sprite, HERO_START_STRENGTH, HERO_START_DEFENSE,
                  HERO_START_MAGIC, HERO_START_MAGIC_DEFENSE, 500, 6.0f, 10.0f, HERO_START_MP);
}

// Any value outside the table gives an empty name and zero modifiers, so the hero keeps his base
// values.
static ArmourRow armour_row(int32_t armour)
{
    return armour >= 0 && armour < ARMOUR_KIND_COUNT ? armour_table[armour] : ArmourRow{"", 0, 0, 0, 0, 0};
}

static WeaponRow weapon_row(int32_t weapon)
{
    return weapon >= 0 && weapon < WEAPON_KIND_COUNT ? weapon_table[weapon] : WeaponRow{"", 0, 0, 0};
}

// Call it after changing armour or weapon. It relies on armour_dodge_bonus and the equip_ fields
// still holding what its last call added.
void hero_apply_equipment(HeroState* hero)
{
    // Take the old modifiers off and refill.
    if (hero->armour_dodge_bonus == 1) {
        // Takes back White Armor's extra bar, so repeated calls cannot keep adding bars.
        hero->dodge_bars_max -= 1;
        hero->armour_dodge_bonus = 0;
    }
    hero->dodge_bars = hero->dodge_bars_max;
    // Undoes the weapon's HP bonus: with the Aura Blades, 80 goes back to 30 before the new weapon
    // is read.
    hero->hp_max -= float(hero->equip_hp_bonus);
    hero->hp = hero->hp_max;
    hero->mp_max -= float(hero->equip_mp_bonus);
    hero->mp = hero->mp_max;
    hero->weapon_strength_bonus = 0;
    hero->weapon_magic_bonus = 0;
    hero->armour_defense_bonus = 0;
    hero->armour_magic_defense_bonus = 0;
    hero->equip_speed_bonus = 0;
    hero->equip_hp_bonus = 0;
    hero->equip_mp_bonus = 0;

    // Strength, defense, magic and magic defense drop back to base here. equip_speed_bonus needs
    // no undoing, because battle_speed is rebuilt from base_speed.
    hero->strength = hero->shown_strength = hero->base_strength;
    hero->defense = hero->shown_defense = hero->base_defense;
    hero->magic = hero->shown_magic = hero->base_magic;
    hero->magic_defense = hero->shown_magic_defense = hero->base_magic_defense;
    // Truncated, so a base_speed of 6.9 gives 6.
    hero->battle_speed = int32_t(hero->base_speed);
    hero->speed = float(hero->battle_speed);

    const ArmourRow armour = armour_row(hero->armour);
    hero->armour_defense_bonus = armour.defense;
    hero->armour_magic_defense_bonus = armour.magic_defense;
    hero->equip_mp_bonus = armour.mp_max;
    hero->equip_speed_bonus = armour.speed;
    hero->defense = hero->shown_defense = hero->base_defense + armour.defense;
    hero->magic_defense = hero->shown_magic_defense = hero->base_magic_defense + armour.magic_defense;
    hero->mp_max += float(armour.mp_max);
    hero->mp = hero->mp_max;
    // Silver Leather's -1 on a base of 6 gives 5; Soft Steel's +2 gives 8.
    if (armour.speed != 0) {
        hero->battle_speed = int32_t(hero->base_speed + float(armour.speed));
        hero->speed = float(hero->battle_speed);
    }
    // White Armor raises 7 bars to 8 and sets the flag that the next call checks to take the bar
    // back.
    if (armour.dodge_bar) {
        hero->dodge_bars_max += 1;
        // Refilled again because the earlier refill ran before the extra bar was added.
        hero->dodge_bars = hero->dodge_bars_max;
        hero->armour_dodge_bonus = 1;
    }

    const WeaponRow weapon = weapon_row(hero->weapon);
    hero->weapon_strength_bonus = weapon.strength;
    hero->weapon_magic_bonus = weapon.magic;
    hero->strength = hero->shown_strength = hero->base_strength + weapon.strength;
    hero->magic = hero->shown_magic = hero->base_magic + weapon.magic;
    // A zero hp_max leaves equip_hp_bonus at the 0 set above. Aura Silver Blades take 30 down to
    // 20.
    if (weapon.hp_max != 0) {
        hero->equip_hp_bonus = weapon.hp_max;
        hero->hp_max += float(weapon.hp_max);
        hero->hp = hero->hp_max;
    }

    // Uses the final battle_speed, after armour. A speed below 10 keeps the previous period.
    hero->dodge_refill_period = hero_dodge_refill_period(hero->battle_speed, hero->dodge_refill_period);
}
