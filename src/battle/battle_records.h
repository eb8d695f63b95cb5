// The battle's records: the one battle in progress and the monsters of the
// current room. A battle runs inside a field scene, one frame per call, over
// these globals; scenes, the driver, the hero's and monsters' turns, the
// triggers, the upkeep and the overlay all read and write them directly.
#pragma once

#include <cstdint>

#include "platform/record_fields.h"
#include "platform/sprite.h"

struct HeroState;

constexpr int BATTLE_SLOT_COUNT = 3;

// The one battle in progress. Fields in the game's order.
struct BattleRecord {
    float marker_x;                  // where the overlay shows the hit icons
    float marker_y;                  // target y + height/2 - 65 (- 50 for a boss)
    uint8_t battle_active;           // a battle runs
    uint8_t battle_actor_done;       // the current actor has finished its turn
    uint8_t big_hit;                 // the hero's last hit did 10 or more
    uint8_t no_damage;               // the hero's last hit did nothing
    uint8_t hero_hit;                // a drain landed on the hero, or a water-ray heal runs
    uint8_t last_monster_dying;      // no battle input while the last monster dies
    int32_t battle_turn;             // 0 the hero, 1 to 3 a slot, -1 none
    uint8_t results_showing;         // the results panel is due or sliding
    uint8_t flash_request;           // asks the overlay for the white flash
    uint8_t intro_banner;            // the intro banner slides; no monster turn runs
    uint8_t battle_started;          // the hero's side has set the battle up
    int32_t battle_side;             // 2: hero on the right at (370, 150)
    int32_t monsters_alive;          // not yet counted dead
    int32_t battle_monster_count;    // 1 to 3, set by the room
    uint8_t slot_dead[BATTLE_SLOT_COUNT];
    int32_t turn_order[BATTLE_SLOT_COUNT + 1];   // 0 hero, 1 to 3 slots; count + 1 entries used
    int32_t turn_index;              // index into turn_order of the current actor
};

// One point of a path: the roaming monsters, the projectile streams, the
// bosses' target points and the city's walkers.
struct PatrolWaypoint {
    float x;                         // for a monster, its Sprite's top-left corner
    float y;
    uint8_t pause;                   // 1: stop here for pause_ms
    int32_t room;                    // the city's walkers only
    float pause_ms;                  // clock milliseconds
};

// monster_sounds entries. The bosses give 6 to 9 their own meanings.
enum MonsterSound : int {
    MONSTER_SOUND_SPIT = 0,          // the spit, or the thrown projectile
    MONSTER_SOUND_HIT = 1,           // melee or pounce hit
    MONSTER_SOUND_DEATH = 2,         // death cry
    MONSTER_SOUND_CRY = 3,           // turn cry
    MONSTER_SOUND_PROJECTILE = 4,    // the special's projectile, or the laser
    MONSTER_SOUND_BURST = 5,         // the special's burst
    MONSTER_SOUND_BOSS_6 = 6,
    MONSTER_SOUND_BOSS_7 = 7,
    MONSTER_SOUND_BOSS_8 = 8,
    MONSTER_SOUND_BOSS_9 = 9,
    MONSTER_SOUND_COUNT = 10,
};

// MonsterKind: what a monster's hits do beyond damage; any other value is a
// plain monster.
enum MonsterKind : int {
    MONSTER_KIND_PLAIN = 0,
    MONSTER_KIND_POISON = 2,
    MONSTER_KIND_ATTACK_DOWN = 3,    // by its magic
    MONSTER_KIND_DEFENSE_DOWN = 4,
    MONSTER_KIND_DRAIN = 5,
    MONSTER_KIND_POWER_UP = 6,
};

// A monster's ailments, in the order of their bytes in MonsterRecord; the
// index of the ailment bookkeeping arrays at the end of the record.
enum MonsterAilment : int {
    MONSTER_AILMENT_ATTACK_DOWN = 0,         // attack_down: melee_attack halved
    MONSTER_AILMENT_DEFENSE_DOWN = 1,        // defense_down: defense halved
    MONSTER_AILMENT_MAGIC_DOWN = 2,          // magic_down: magic_attack halved
    MONSTER_AILMENT_MAGIC_DEFENSE_DOWN = 3,  // magic_defense_down: magic_defense halved
    MONSTER_AILMENT_POWER_UP = 4,            // powered_up: melee_attack doubled
    MONSTER_AILMENT_COUNT = 5,
};

constexpr int MONSTER_STREAM_COUNT = 4;
constexpr int MONSTER_STREAM_POINTS = 10;    // stream k uses points 10k to 10k + 9

// One monster of a room and of its battle. Fields in the game's order.
struct MonsterRecord {
    Sprite* monster_sprite;          // its map and battle Sprite; a link, not owned
    uint8_t is_boss;                 // escape fails against slot 1; marker 50 above centre
    uint8_t attack_down;             // the ailment bytes; the upkeep applies and ends them
    uint8_t defense_down;
    uint8_t magic_down;
    uint8_t magic_defense_down;
    uint8_t powered_up;
    int32_t monster_sounds[MONSTER_SOUND_COUNT];   // sound ids by MonsterSound
    int32_t kind;                    // MonsterKind; the two-heads boss keeps a sound id here
    int32_t hp;                      // 1 or less counts as dead and becomes 0
    int32_t setup_extra;             // kept, read by nothing
    float melee_attack;
    float defense;
    float magic_defense;
    float magic_attack;
    int32_t battle_speed;            // turn order; slot 1's is the escape threshold
    int32_t exp_reward;
    int32_t raw_reward;
    uint8_t turn_started;            // the turn routine has begun this turn
    uint8_t counted_dead;            // the driver has counted this death
    PatrolWaypoint projectile_points[MONSTER_STREAM_COUNT * MONSTER_STREAM_POINTS];
    int32_t stream_point_index[MONSTER_STREAM_COUNT];
    int32_t stream_point_count[MONSTER_STREAM_COUNT];
    int32_t projectile_anim_speed;
    int32_t burst_anim_speed;
    uint8_t stream_running[MONSTER_STREAM_COUNT];  // byte 0 set at set-up: has a charged special
    uint8_t burst_showing[MONSTER_STREAM_COUNT];
    float projectile_speed;          // pixels per frame
    int32_t attack_anim_speed;
    int32_t charge_ms;               // wind-up of the charged special, clock ms
    float burst_points[MONSTER_STREAM_COUNT][2];   // x, y of each stream's burst
    int32_t thunder_weak;            // 1: Thunder does extra damage
    float patrol_speed;              // roaming speed on waypoints
    uint8_t monster_group;           // the north forest's rolled group (slot 1)

    // Added after the game's own fields: the status upkeep's bookkeeping of
    // each ailment, indexed by MonsterAilment. It lives with the record, not
    // with the slot position, so that it follows the monster whose statistic
    // it changed. monster_setup drops it without restoring anything, so a new
    // monster is never "restored" from the one before it; monster_reset keeps
    // it, so the upkeep still undoes the change on the monster that bore it.
    // The upkeep:
    //  - applies an ailment whose byte is set and whose ailment_applied is 0:
    //    changes the statistic (halve, or double for Power Up) and sets
    //    ailment_applied;
    //  - draws its icon while ailment_applied is 1 (the icon Sprites are the
    //    upkeep's own, not the record's: each is placed and drawn at once, so
    //    one per ailment can serve every record);
    //  - counts a hero turn into ailment_turns once, on the first frame of it
    //    (ailment_turn_latch set then, cleared on every frame on which
    //    battle_turn is not 0); at 4 it undoes the ailment;
    //  - undoes (only while ailment_applied is 1): clears ailment_turns,
    //    ailment_turn_latch, ailment_applied and the ailment byte, and restores
    //    the statistic (doubles it after a Down, halves it after Power Up).
    uint8_t ailment_applied[MONSTER_AILMENT_COUNT];
    uint8_t ailment_turn_latch[MONSTER_AILMENT_COUNT];
    int32_t ailment_turns[MONSTER_AILMENT_COUNT];
};

// Top-left corners in battle.
struct BattleSpot {
    float x, y;
};

constexpr BattleSpot hero_battle_spot = {370, 150};
// By slot 1, 2, 3: slot 2 stands furthest back, slot 3 furthest forward.
constexpr BattleSpot monster_battle_spots[BATTLE_SLOT_COUNT] = {{260, 178}, {260, 125}, {260, 231}};

// The hero battle Sprite's game words that the battle uses.
constexpr int HERO_BATTLE_INT_KEY_PRESSES = 0;   // game int: action_key_presses, cleared at every turn change
constexpr int HERO_BATTLE_INT_ITEM = 15;         // game int: the ItemKind being used
// Game float: the attack run's speed (cap 5.0); also the first dungeon's
// death-frame counter (the other scenes count a game over in their own).
constexpr int HERO_BATTLE_FLOAT_RUN_SPEED = 0;
constexpr int HERO_BATTLE_FLOAT_RUN_ACCEL = 1;   // game float: its acceleration

extern BattleRecord battle_record;             // the battle in progress
extern MonsterRecord room_monsters[BATTLE_SLOT_COUNT];   // slots 1, 2, 3 at indices 0, 1, 2
extern MonsterRecord boss1_record;             // the entrance corridor's boss, in place of slot 1
extern Sprite room_monster_sprites[BATTLE_SLOT_COUNT];   // the slots' Sprites; the scenes make and destroy them

// The scalar fields and numeric arrays of the records by name, for the
// headless runner's report (Sprite links and the projectile points are left
// out).
extern const RecordField battle_record_fields[];
extern const int battle_record_field_count;
extern const RecordField monster_record_fields[];
extern const int monster_record_field_count;

// Fills a record for a room: links the Sprite, writes the nine values (the
// four statistics as floats) and clears is_boss. Sounds, kind, streams,
// thunder_weak and is_boss of a boss are the scene's to write after it. Drops
// the record's ailment bookkeeping without restoring anything. Returns the
// record.
MonsterRecord* monster_setup(MonsterRecord* record, Sprite* sprite, float melee_attack, float defense,
                             float magic_attack, float magic_defense, int32_t hp, int32_t setup_extra,
                             int32_t battle_speed, int32_t exp_reward, int32_t raw_reward);

// Releases a record after a battle or when its room is left: drops the Sprite
// link (the Sprite is not destroyed), clears is_boss, the ailment bytes,
// counted_dead, monster_group, the stream bytes and the pauses of the first
// two projectile points. hp, statistics, rewards, other points and the stream
// counters stay, and so does the ailment bookkeeping: the upkeep still owes
// the monster the undo of what an ailment halved or doubled. A null record is
// ignored.
void monster_reset(MonsterRecord* record);

// The battle record, the three slots and the corridor boss's record as the
// program starts them: every value 0 and no Sprite linked (the Sprites are
// the scenes' and are not destroyed). For the end of a game.
void battle_records_reset();

// Shutdown: forgets the hero's links to his two Sprites (frees nothing).
void hero_sprite_links_clear(HeroState* hero);

// The one rule every way the hero acts in battle asks (the basic attack, a
// skill, a spell, a combination, an item, escape): he chooses one action, on
// his own turn only, once the turn order is dealt, while he stands and while
// no other action is chosen or running. A press at any other moment chooses
// nothing.
bool battle_hero_may_choose(const HeroState* hero, const BattleRecord* battle);
// Whether an item is queued for the hero's turn (its effect covers him).
bool battle_item_queued(const HeroState* hero);
// Some action of the hero's is chosen and not yet over.
bool battle_hero_choice_made(const HeroState* hero);
// Forgets every chosen action: nothing chosen in an earlier battle carries
// into the next.
void battle_hero_choices_clear(HeroState* hero);
// Forgets his chosen action with what it began: no choice, no action
// running, no attack window or timed press, no counted press or item word.
void battle_hero_action_clear(HeroState* hero);
// A fallen hero acts no more. The upkeep calls it on every pass on which he
// does not stand. When an action of his is chosen (a scene that reads the
// keys before its upkeep lets him choose on the pass the poison point fells
// him), the choice is forgotten as battle_hero_action_clear forgets it and
// the command phase is open again, as before he chose. With nothing chosen
// it changes nothing.
void battle_hero_fallen(HeroState* hero);
