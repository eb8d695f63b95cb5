// The hero record: everything the player's character is and carries, and the
// bytes through which the menus, the hero's keys and the battle talk to each
// other. One instance, read and written directly by every scene, menu and
// battle routine.
#pragma once

#include <cstdint>

#include "platform/record_fields.h"

struct Sprite;

// Skill indices: the order of skill_learned and skill_uses.
enum SkillIndex : int {
    SKILL_AIR_STRIKE = 0,
    SKILL_ESCAPE = 1,
    SKILL_BLADE_THROW = 2,
    SKILL_MOON_BLADE = 3,
    SKILL_TWIRL_THROW = 4,
    SKILL_DOUBLE_STRIKE = 5,
    SKILL_SHADOWS_STRIKE = 6,
    SKILL_FAST_STRIKE = 7,
    SKILL_COUNT = 8,
};

// SkillId: what a ComboSlot stores; 0 = not chosen.
enum SkillId : int {
    SKILL_ID_NONE = 0,
    SKILL_ID_AIR_STRIKE = 1,
    SKILL_ID_BLADE_THROW = 2,
    SKILL_ID_MOON_BLADE = 3,
    SKILL_ID_TWIRL_THROW = 4,
    SKILL_ID_DOUBLE_STRIKE = 5,
    SKILL_ID_SHADOWS_STRIKE = 6,
    SKILL_ID_FAST_STRIKE = 7,
};

struct SkillInfo {
    const char* name;
    int id;             // SkillId; 0 for Escape, which has none
    int mp_cost;        // what the combination screen records; 0 for Escape
    int learn_level;    // the level at which the overlay teaches it; 0: known from a new game
};

// By skill index.
constexpr SkillInfo skill_table[SKILL_COUNT] = {
    {"Air Strike",     SKILL_ID_AIR_STRIKE,     3, 0},
    {"Escape",         SKILL_ID_NONE,           0, 0},
    {"Blade Throw",    SKILL_ID_BLADE_THROW,    6, 7},
    {"Moon Blade",     SKILL_ID_MOON_BLADE,     8, 18},
    {"Twirl Throw",    SKILL_ID_TWIRL_THROW,    3, 24},
    {"Double Strike",  SKILL_ID_DOUBLE_STRIKE,  8, 28},
    {"Shadows Strike", SKILL_ID_SHADOWS_STRIKE, 5, 32},
    {"Fast Strike",    SKILL_ID_FAST_STRIKE,    7, 36},
};

// skill_chosen bytes: a different order from the skill index.
enum SkillChosen : int {
    CHOSEN_BLADE_THROW = 0,
    CHOSEN_MOON_BLADE = 1,
    CHOSEN_FAST_STRIKE = 2,
    CHOSEN_TWIRL_THROW = 3,
    CHOSEN_DOUBLE_STRIKE = 4,
    CHOSEN_SHADOWS_STRIKE = 5,
    CHOSEN_COUNT = 6,
};

// ItemKind: the contents of a pouch slot.
enum ItemKind : int {
    ITEM_NONE = 0,
    ITEM_POTION = 1,
    ITEM_ETHER = 2,
    ITEM_ANTIDOTE = 3,
    ITEM_REFRESHER = 4,
    ITEM_CUNOPIA = 5,
    ITEM_RESOPIA = 6,
    ITEM_KIND_COUNT = 7,
};

// By ItemKind; empty for ITEM_NONE.
constexpr const char* item_names[ITEM_KIND_COUNT] = {
    "", "Potion", "Ether", "Antidote", "Refresher", "Cunopia", "Resopia",
};

// What the towns' item sellers pay for each ItemKind.
constexpr int32_t item_sale_prices[ITEM_KIND_COUNT] = {0, 12, 15, 17, 15, 7, 7};

// item_group_queued bytes: group 1 Potion, Refresher or Resopia; group 2
// Ether or Cunopia; group 3 Antidote.
enum ItemGroup : int {
    ITEM_GROUP_HEAL = 0,
    ITEM_GROUP_MAGIC = 1,
    ITEM_GROUP_ANTIDOTE = 2,
    ITEM_GROUP_COUNT = 3,
};

// ArmourKind and WeaponKind: the values of armour and weapon; their names and
// modifiers are the equipment tables below.
enum ArmourKind : int {
    ARMOUR_LEATHER_VEST = 0,
    ARMOUR_IMPROVED_LEATHER = 1,
    ARMOUR_SILVER_LEATHER = 2,
    ARMOUR_ENHANCED_LEATHER = 3,
    ARMOUR_WHITE = 4,
    ARMOUR_BLAZ_LEATHER = 5,
    ARMOUR_GLUZ_STEEL = 6,
    ARMOUR_SOFT_STEEL = 7,
    ARMOUR_KIND_COUNT = 8,
};

enum WeaponKind : int {
    WEAPON_TWIN_BLADE = 0,
    WEAPON_IMPROVED_TWIN_BLADE = 1,
    WEAPON_SILVER_TWIN_BLADE = 2,
    WEAPON_ENHANCED_BLADES = 3,
    WEAPON_BLUE_BLADES = 4,
    WEAPON_CURVE_BLADES = 5,
    WEAPON_RUNE_BLADES = 6,
    WEAPON_AURA_BLADES = 7,
    WEAPON_MAGIC_SILVER_BLADES = 8,
    WEAPON_AURA_SILVER_BLADES = 9,
    WEAPON_KIND_COUNT = 10,
};

// The modifiers a worn armour adds to the base values; dodge_bar is one
// extra dodge bar.
struct ArmourRow {
    const char* name;
    float defense;
    float magic_defense;
    int mp_max;
    int speed;
    int dodge_bar;
};

// By ArmourKind; any other value has no modifiers.
constexpr ArmourRow armour_table[ARMOUR_KIND_COUNT] = {
    {"Leather Vest",            0,  0,   0,  0, 0},
    {"Improved Leather Armor",  2,  0,   0,  0, 0},
    {"Silver Leather Armor",    3,  0,   0, -1, 0},
    {"Enhanced Leather Armor",  2,  2,   0,  0, 0},
    {"White Armor",             5,  0,  -5,  0, 1},
    {"Blaz Leather",            3,  3,  -6,  0, 0},
    {"Gluz Steel",              7, -3,   3, -2, 0},
    {"Soft Steel",              7,  5, -10,  2, 0},
};

struct WeaponRow {
    const char* name;
    float strength;
    float magic;
    int hp_max;
};

// By WeaponKind; any other value has no modifiers. The Magic Silver Blades
// carry the same modifiers as the Blue Blades.
constexpr WeaponRow weapon_table[WEAPON_KIND_COUNT] = {
    {"Twin Blade",           0,  0,   0},
    {"Improved Twin Blade",  2,  0,   0},
    {"Silver Twin Blade",    3, -1,   0},
    {"Enhanced Blades",      2,  2,   0},
    {"Blue Blades",         -2,  5,   0},
    {"Curve Blades",         5, -2,   0},
    {"Rune Blades",          3, -2,   0},
    {"Aura Blades",          6, -5,  50},
    {"Magic Silver Blades", -2,  5,   0},
    {"Aura Silver Blades",   5,  5, -10},
};

// Key-item slots: indices into key_items. The status menu numbers the slots
// from 1, so each index is its slot number minus 1. Slots 6 to 10 and 15 to
// 20 are never set. All hold 0 when not owned.
constexpr int KEY_ITEM_COUNT = 20;
constexpr int KEY_TALISMAN_OWNED = 0;          // slot 1: the Talisman from the hero's father
constexpr int KEY_BASTILIK_STEEL_OWNED = 1;    // slot 2: Bastilik Steel
constexpr int KEY_HELD_STONE = 2;              // slot 3: the Gold Stone, later the Snake Stone
constexpr int KEY_RIDDLE_READ = 3;             // slot 4: the First Scroll
constexpr int KEY_SECOND_SCROLL_TAKEN = 4;     // slot 5: the Second Scroll
constexpr int KEY_DARK_WOOD_OWNED = 10;        // slot 11: the Dark Wood
constexpr int KEY_PURPLE_LEAF_TAKEN = 11;      // slot 12: 1 the Purple Leaf, 2 the Magic Gold Ring
constexpr int KEY_BAG_LEVEL = 12;              // slot 13: 1 Small (5 items), 2 Medium (7), 3 Large (8)
constexpr int KEY_KINGDOM_MAP_OWNED = 13;      // slot 14: the kingdom map

// The pouch slots a bag level holds: 5 for the Small Pouch, 7 for the Medium
// and 8 for the Large (and any other level).
constexpr int hero_pouch_size(int32_t bag_level)
{
    return bag_level == 1 ? 5 : bag_level == 2 ? 7 : 8;
}

// battle_sounds: the sound ids every field scene loads on entry, in this order.
enum BattleSound : int {
    BATTLE_SOUND_SLICE = 0,
    BATTLE_SOUND_SWORD = 1,
    BATTLE_SOUND_STRIKE = 2,
    BATTLE_SOUND_STAR = 3,
    BATTLE_SOUND_BEEP = 4,
    BATTLE_SOUND_LEVEL_UP = 5,
    BATTLE_SOUND_LONG_JUMP = 6,
    BATTLE_SOUND_THUNDER2 = 7,
    BATTLE_SOUND_THUNDER_C = 8,
    BATTLE_SOUND_EXPLODE = 9,
    BATTLE_SOUND_TWIRL = 10,
    BATTLE_SOUND_HEAL = 11,
    BATTLE_SOUND_HEAL2 = 12,
    BATTLE_SOUND_COUNT = 13,
};

// The files of battle_sounds, by BattleSound.
constexpr const char* battle_sound_files[BATTLE_SOUND_COUNT] = {
    "slice.wav", "sword.wav", "strike.wav", "star.wav", "beep.wav", "level_up.wav", "long_jump.wav",
    "thunder2.wav", "thunder_c.wav", "./Particles/explode.wav", "./Particles/twirl.wav", "./heal.wav",
    "./heal2.wav",
};

// The hero's own ailments that the upkeep times: indices of the hero's
// ailment bookkeeping arrays at the end of HeroState.
enum HeroAilment : int {
    HERO_AILMENT_ATTACK_DOWN = 0,    // attack_down: base_strength halved
    HERO_AILMENT_DEFENSE_DOWN = 1,   // defense_down: base_defense halved
    HERO_AILMENT_COUNT = 2,
};

constexpr int COMBO_SLOT_COUNT = 3;
constexpr int COMBO_NAME_SIZE = 256;

// One skill combination of the combination screen.
struct ComboSlot {
    uint8_t defined;             // 1: the combination exists; 0 may still hold a skill begun
    int32_t skill1;              // SkillId, 0 = not chosen
    int32_t skill2;
    int32_t cost1;               // MP cost of each skill; the combination costs their sum
    int32_t cost2;
    char name1[COMBO_NAME_SIZE]; // the skills' names
    char name2[COMBO_NAME_SIZE];
};

// Fields in the game's order. Effective statistic = base + equipment modifier
// (Attack Down and Defense Down halve the base itself); each shown_ copy equals
// its effective value; speed equals battle_speed.
struct HeroState {
    float hp;                        // set to exactly 0 by the upkeep at 1 or less
    float mp;
    float strength;                  // base_strength + weapon_strength_bonus
    float defense;                   // base_defense + armour_defense_bonus
    float magic_defense;             // base_magic_defense + armour_magic_defense_bonus
    float magic;                     // base_magic + weapon_magic_bonus; picks the MP regeneration period
    int32_t level;                   // 1 to 99
    int32_t exp;
    int32_t gold;
    int32_t raw_materials_value;     // sold at the shops; the upkeep caps it at 5000
    float hp_max;
    float mp_max;
    float weapon_strength_bonus;
    float weapon_magic_bonus;
    float armour_defense_bonus;
    float armour_magic_defense_bonus;
    float shown_strength;            // the status menu's copies of the effective values
    float shown_defense;
    float shown_magic;
    float shown_magic_defense;
    float speed;                     // always the float value of battle_speed
    float base_strength;             // also opens combination slots 2 (20) and 3 (30)
    float base_defense;
    float base_magic;
    float base_magic_defense;
    float base_speed;
    int32_t skill_learned[SKILL_COUNT];  // by SkillIndex
    int32_t thunder_learned;
    int32_t water_learned;
    int32_t skill_uses[SKILL_COUNT];     // use counters by SkillIndex; they decide the skill levels
    int32_t thunder_uses;
    int32_t water_uses;
    int32_t pouch[10];               // ItemKind per slot; bag_level allows 5, 7 or 8
    int32_t key_items[KEY_ITEM_COUNT];   // by the KEY_ indices above
    int32_t armour;                  // ArmourKind worn
    int32_t weapon;                  // WeaponKind worn
    int32_t dodge_bars;
    int32_t dodge_bars_max;
    int32_t dodge_refill_period;     // hero turns per refilled dodge bar
    int32_t battle_speed;            // trunc(base_speed + equip_speed_bonus): turn order and escape
    int32_t equip_speed_bonus;       // of the armour
    int32_t equip_hp_bonus;          // of the weapon
    int32_t equip_mp_bonus;          // of the armour
    uint8_t puzzle_flags[10];        // the current scene's event bytes; cleared when it is left
    int32_t story_stage;
    uint8_t hero_poisoned;
    uint8_t attack_down;             // base_strength halved while it lasts
    uint8_t defense_down;            // base_defense halved while it lasts
    int32_t saved_room;              // a return point: read, never written
    int32_t saved_scene;
    int32_t next_level_exp;          // experience at which the next level-up is due
    float saved_position[2];
    uint8_t difficulty_easy;         // 1 Easy, 0 Normal
    float play_time_base;            // never written: play time counts from the new game
    int32_t frame_pass_flag;         // set by the main loop on every pass and by the new game
    int32_t armour_dodge_bonus;      // 1 while White Armor's extra bar is in dodge_bars_max
    ComboSlot combo_slots[COMBO_SLOT_COUNT];

    // Menu requests, drawn by the field scenes in this order: level-up,
    // combination screen, status, then item or else skill.
    uint8_t combo_screen_open;
    uint8_t level_up_pending;
    uint8_t equipment_changed;       // also the encounter triggers' "lead monster placed" byte
    uint8_t hero_moving;             // a movement key moved the hero this frame
    uint8_t input_blocked;           // something holds him: his field controls are frozen (hero_hold)
    uint8_t status_menu_open;
    uint8_t skill_menu_open;
    uint8_t item_menu_open;

    int32_t battle_sounds[BATTLE_SOUND_COUNT];   // sound ids by BattleSound
    Sprite* field_sprite;            // hero_sprite (a link, not owned)
    Sprite* battle_sprite;           // hero_battle_sprite (a link, not owned)
    float hero_dx;                   // last step along x; the walls undo it
    float hero_dy;                   // last step along y
    uint8_t dialogue_open;
    uint8_t talk_near;               // within some person's talking distance
    uint32_t holds;                  // what a scene shows that holds him, one bit a HoldKind

    // Battle input: the hero's keys and the menus set the choices, the
    // battle opens the windows and clears the choices.
    uint8_t dodge_window;
    uint8_t dodging;
    uint8_t attack_icon_window;      // the timed-press icon shows
    uint8_t timed_press;
    uint8_t command_phase;           // the hero may choose a battle action
    uint8_t attack_chosen;
    uint8_t air_strike_chosen;
    uint8_t escape_chosen;
    uint8_t action_running;
    int32_t battle_target;           // target slot, 1 to 3
    uint8_t item_group_queued[ITEM_GROUP_COUNT];
    uint8_t map_open;                // the kingdom map is shown (only inside the status menu)
    uint8_t skill_chosen[CHOSEN_COUNT];      // by SkillChosen
    uint8_t combo_chosen[COMBO_SLOT_COUNT];
    uint8_t thunder_chosen;
    uint8_t water_chosen;
    int32_t talking_to;              // the city person whose dialogue is open
    uint8_t npc_menu_action;         // a city person's one-action menu was paid
    uint32_t scene_entry_ticks;      // tick count when the scene loaded

    // Added after the game's own fields: the status upkeep's bookkeeping of
    // Attack Down and Defense Down, kept in the record (not in the upkeep) so
    // that a new game starts without a statistic still waiting to be
    // restored. Indexed by HeroAilment. The upkeep:
    //  - applies an ailment whose byte is set and whose ailment_applied is 0
    //    (halves the base, recomputes the effective and shown values, shows
    //    the icon) and sets ailment_applied;
    //  - in battle, counts a hero turn into ailment_turns once, on the first
    //    frame of the turn (ailment_turn_latch set then, cleared on every frame
    //    on which battle_turn is not 0); at 3 it undoes the ailment;
    //  - undoes (only while ailment_applied is 1): clears the ailment byte,
    //    ailment_applied, ailment_turns and ailment_turn_latch, doubles the base
    //    and recomputes the effective and shown values.
    uint8_t ailment_applied[HERO_AILMENT_COUNT];
    uint8_t ailment_turn_latch[HERO_AILMENT_COUNT];
    int32_t ailment_turns[HERO_AILMENT_COUNT];
};

extern HeroState hero_state;         // the player's character, zero at program start

// The scalar fields and numeric arrays of HeroState by name, for the headless
// runner's report (Sprite links and combination names are left out).
extern const RecordField hero_state_fields[];
extern const int hero_state_field_count;

// Start-up's values for hero_new_game; the new-game reset uses them too.
constexpr float HERO_START_STRENGTH = 5.0f;
constexpr float HERO_START_DEFENSE = 3.0f;
constexpr float HERO_START_MAGIC = 6.0f;
constexpr float HERO_START_MAGIC_DEFENSE = 3.0f;
constexpr float HERO_START_MP = 5.0f;

// The experience threshold that follows `threshold`: a third more plus 300
// (300, 700, 1233, 1944, ... from 0).
int32_t hero_next_level_exp(int32_t threshold);

// Whether the hero still stands: 1 HP or less counts as fallen, and the
// upkeep takes that last point. A fallen hero acts no more.
constexpr float HERO_FALLEN_HP = 1.0f;
inline bool hero_stands(const HeroState* hero)
{
    return hero->hp > HERO_FALLEN_HP;
}

// Hero turns per refilled dodge bar for a battle speed; below 10 the period
// stays `current`.
int32_t hero_dodge_refill_period(int32_t battle_speed, int32_t current);

// Fills the record for a new game from the given statistics and links the
// two Sprites. The three values after magic_defense are never read. Writes
// only what a new game writes: equipment modifiers, skill counters, puzzle
// bytes and the menu and battle bytes keep their values, next_level_exp
// advances from its current value, and the equipment is not applied.
void hero_new_game(HeroState* hero, Sprite* field_sprite, Sprite* battle_sprite, float strength,
                   float defense, float magic, float magic_defense, int32_t unused_1, float unused_2,
                   float unused_3, float mp);

// Puts the record back to what start-up leaves in it: cleared, then
// hero_new_game with start-up's values, keeping the links to the hero's
// Sprites. The title's new game calls it before writing its preset, so
// nothing of a previous game carries over; difficulty_easy is cleared too, so
// it is set after the call.
void hero_new_game_reset(HeroState* hero);

// Rebuilds the effective statistics from the base ones and the worn
// equipment's modifiers, and refills HP, MP and the dodge bars.
void hero_apply_equipment(HeroState* hero);
