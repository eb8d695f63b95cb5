/*
 * Runs the first dungeon's two bosses on their battle turns, one call per frame: the corridor boss
 * and the two-headed boss. Each entry point ends the turn at once if a needed Sprite is missing.
 * On the first call of a turn (turn_started clear) it sets the turn up and draws an attack at
 * random, then sends every call to that attack's step routine. A step routine returns early until
 * its wind-up counters and movements are done, then deals damage and ends the turn through
 * monster_turn_end. A turn's state lives in a file-static record and in game words of the caller's
 * Sprites; the turn-end routines and boss_first_dungeon_clear zero both, so a turn cut off in the
 * middle starts over cleanly.
 */
#include "battle/boss_first_dungeon.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "battle/battle_common.h"
#include "battle/battle_effects.h"
#include "battle/battle_records.h"
#include "battle/monster_turns.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// The battle Sprite row both bosses switch to while they cast or throw.
static const int boss_row_cast = 1;

// Whether a count lies in [from, to].
static bool counted_between(int count, int from, int to)
{
    return count >= from && count <= to;
}

// The poison spray both bosses throw: a wind-up of 41 calls on the spray's
// int 0, then a flight by a twentieth of the way per call. True when it has
// reached the hero; the caller ends the turn.
static const int spray_windup = 40;
static const int spray_size = 80;

// dx is signed and measured before the move. A target at or left of the spray ends the flight on
// the first flight call. Each flight call closes 5% of the gap, so from dx 200 the gap goes 190,
// 180.5 and so on, shrinking geometrically until it is 5 or less.
static bool spray_step(MonsterRecord* boss, HeroState* hero, Sprite* spray, float spray_dx, float* target_x,
                       float* target_y)
{
    const Sprite* sprite = boss->monster_sprite;
    // Kept in the spray's own word so it lasts between calls. It goes back to 0 only on arrival or
    // through corridor_words_clear, which lets the next spray wind up again.
    int32_t& counter = spray->game_ints[0];
    if (counter <= spray_windup) {
        sprite_set_animation(spray, 0);
        ++counter;
        // During the wind-up the spray stays beside the boss, and the target follows the hero on
        // every call. The flight therefore aims where he stood on the last wind-up call.
        effect_place(spray, sprite->x + spray_dx, sprite->y);
        *target_x = battle_centre_x(hero->battle_sprite) - 30.0f;
        *target_y = battle_centre_y(hero->battle_sprite) - 30.0f;
        return false;
    }
    battle_sound_start(boss->monster_sounds[MONSTER_SOUND_SPIT]);
    sprite_show(spray);
    sprite_animate(spray);
    sprite_draw_scaled(spray, spray_size, spray_size, back_surface);
    const float dx = *target_x - spray->x;
    spray->x += dx * 0.05f;
    spray->y += (*target_y - spray->y) * 0.05f;
    // Assigned on every flight call, so the window shuts again once the gap leaves 40 to 60.
    hero->dodge_window = dx >= 40.0f && dx <= 60.0f;
    if (dx > 5.0f && dx < 40.0f)
        monster_hero_hurt(hero);
    if (dx > 5.0f)
        return false;
    sound_stop(boss->monster_sounds[MONSTER_SOUND_SPIT]);
    counter = 0;
    // A dodge lands neither the poison nor the magic hit, but the turn still ends.
    if (!hero->dodging) {
        hero->hero_poisoned = 1;
        monster_hit_magic(boss, hero);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The corridor boss

enum CorridorAttack : int { CORRIDOR_BLAST = 1, CORRIDOR_SHARDS, CORRIDOR_SPRAY, CORRIDOR_CHARGE };
// Drawn with rand() % 5. The blast holds two of the five entries, so it comes two times in five
// and each other attack one in five.
constexpr int corridor_choice[5] = {CORRIDOR_BLAST, CORRIDOR_BLAST, CORRIDOR_SHARDS, CORRIDOR_SPRAY, CORRIDOR_CHARGE};

// Game words of the caller's Sprites that keep the corridor boss's counters.
constexpr int BOSS_INT_FIRED = 0;        // boss Sprite: the blast has fired
constexpr int BOSS_INT_BLAST_WINDUP = 1; // boss Sprite
// Only the second shard's word counts the wind-up, while corridor_words_clear zeroes word 0 of all
// four shards.
constexpr int SHARD_INT_WINDUP = 0;      // second shard
constexpr int CHARGE_INT_WINDUP = 0;     // charge effect
constexpr int CHARGE_INT_PHASE = 1;

// The four shards converge on the hero, one from each of these corners.
constexpr int CORRIDOR_SHARDS_COUNT = 4;
// Where the shards wait, off the screen's corners.
constexpr float shard_corners[CORRIDOR_SHARDS_COUNT][2] = {{-10, 800}, {-10, -100}, {600, -100}, {600, 800}};

// The blast winds up, then shows on frame 3 of the boss's cast row. Once it has fired, frame 2
// deals the damage and frame 0 ends the turn.
static const int blast_windup = 50;
static const int blast_fire_frame = 3;
static const int blast_damage_frame = 2;
static const int blast_end_frame = 0;
static const int shard_windup = 50;
static const int shard_size = 150;
static const float shard_extra_magic = 3.0f;
// The charge moves the boss 15 pixels a call to the right until x reaches 250, then back until x
// is 180.
static const int charge_windup = 60;
static const float charge_step = 15.0f;
static const float charge_reach_x = 250.0f;
static const float charge_home_x = 180.0f;

// One corridor turn's state, kept between the calls of a turn. It is zeroed at each turn's end and
// by boss_first_dungeon_clear.
struct CorridorTurn {
    int attack;                  // CorridorAttack
    float target_x, target_y;
    // Guards against a second hit, since the boss Sprite can show frame 2 on more than one call of
    // a fired blast.
    uint8_t damage_done;
    // The caller's Sprites of the last call, whose words a cut-off turn must
    // give back.
    Sprite* boss_sprite;
    Sprite* shards[CORRIDOR_SHARDS_COUNT];
    Sprite* blast;
    Sprite* spray;
    Sprite* charge_effect;
};
static CorridorTurn corridor;

// Puts each shard back at its corner and clears the flying word that corridor_shards sets.
static void shards_home(Sprite* const shards[CORRIDOR_SHARDS_COUNT])
{
    for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k) {
        effect_place(shards[k], shard_corners[k][0], shard_corners[k][1]);
        shards[k]->game_ints[CORRIDOR_SHARD_INT_FLYING] = 0;
    }
}

// Gives back the counters a corridor turn keeps in the caller's Sprites.
static void corridor_words_clear()
{
    if (corridor.boss_sprite) {
        corridor.boss_sprite->game_ints[BOSS_INT_FIRED] = 0;
        corridor.boss_sprite->game_ints[BOSS_INT_BLAST_WINDUP] = 0;
    }
    for (Sprite* shard : corridor.shards)
        if (shard)
            shard->game_ints[0] = 0;
    if (corridor.spray)
        corridor.spray->game_ints[0] = 0;
    if (corridor.charge_effect) {
        corridor.charge_effect->game_ints[CHARGE_INT_WINDUP] = 0;
        corridor.charge_effect->game_ints[CHARGE_INT_PHASE] = 0;
    }
    if (corridor.blast)
        sprite_hide(corridor.blast);
}

// The words must be cleared before corridor is zeroed, since clearing them reads the Sprite
// pointers it holds.
static void corridor_turn_end(MonsterRecord* boss, HeroState* hero, BattleRecord* battle)
{
    corridor_words_clear();
    corridor = CorridorTurn{};
    monster_turn_end(boss, hero, battle);
}

// Runs once per turn: setting turn_started stops the entry point from calling it again. The cry
// plays only while the boss has hit points. The aim set here is overwritten during the spray's and
// the shards' wind-ups.
static void corridor_set_up(MonsterRecord* boss, HeroState* hero, Sprite* blast, Sprite* const shards[4], Sprite* spray)
{
    const Sprite* sprite = boss->monster_sprite;
    corridor.attack = corridor_choice[std::rand() % 5];
    corridor.damage_done = 0;
    if (boss->hp > 0)
        battle_sound_start(boss->monster_sounds[MONSTER_SOUND_CRY]);
    sprite_hide(blast);
    for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k) {
        effect_place(shards[k], shard_corners[k][0], shard_corners[k][1]);
        sprite_set_animation(shards[k], 0);
        shards[k]->current_frame = 0;
    }
    effect_place(spray, sprite->x + 100.0f, sprite->y);
    corridor.target_x = battle_centre_x(hero->battle_sprite) - 65.0f;
    corridor.target_y = battle_centre_y(hero->battle_sprite) - 30.0f;
    boss->turn_started = 1;
}

// The wind-up and the fired flag live in the boss Sprite's words. Starting from 0, the wind-up
// takes 51 calls, with the dodge window open while the count is 20 to 30.
static void corridor_blast(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, Sprite* blast)
{
    Sprite* sprite = boss->monster_sprite;
    int32_t& windup = sprite->game_ints[BOSS_INT_BLAST_WINDUP];
    int32_t& fired = sprite->game_ints[BOSS_INT_FIRED];
    if (windup <= blast_windup) {
        ++windup;
        hero->dodge_window = counted_between(windup, 20, 30);
        return;
    }
    // After the wind-up the cast row runs on every call, and the blast is placed on every call so
    // it follows the boss.
    battle_sprite_row(sprite, boss_row_cast);
    effect_place(blast, sprite->x + 110.0f, sprite->y + 5.0f);
    if (sprite->current_frame == blast_fire_frame) {
        battle_sound_start(boss->monster_sounds[MONSTER_SOUND_SPIT]);
        sprite_show(blast);
        sprite_animate(blast);
        fired = 1;
        monster_hero_hurt(hero);
    } else {
        sound_stop(boss->monster_sounds[MONSTER_SOUND_SPIT]);
        sprite_hide(blast);
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    }
    if (fired && sprite->current_frame == blast_damage_frame && !corridor.damage_done) {
        monster_hit_magic(boss, hero);
        corridor.damage_done = 1;
    }
    if (fired && sprite->current_frame == blast_end_frame)
        corridor_turn_end(boss, hero, battle);
}

// The wind-up takes 51 calls and re-aims at the hero on each one, so the shards fly toward where
// he stood last.
static void corridor_shards(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, Sprite* const shards[4])
{
    battle_sprite_row(boss->monster_sprite, boss_row_cast);
    int32_t& windup = shards[1]->game_ints[SHARD_INT_WINDUP];
    if (windup <= shard_windup) {
        ++windup;
        corridor.target_x = battle_centre_x(hero->battle_sprite) - 65.0f;
        corridor.target_y = battle_centre_y(hero->battle_sprite) - 30.0f;
        return;
    }
    shards[0]->game_ints[CORRIDOR_SHARD_INT_FLYING] = 1;
    battle_sound_start(boss->monster_sounds[MONSTER_SOUND_BOSS_9]);
    // Only the first shard's gap decides the dodge window, the hurt pose and the arrival. All four
    // close 5% of their own gap each call, so they reach the common target together.
    const float dx = corridor.target_x - shards[0]->x;
    for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k) {
        shards[k]->x += (corridor.target_x - shards[k]->x) * 0.05f;
        shards[k]->y += (corridor.target_y - shards[k]->y) * 0.05f;
    }
    hero->dodge_window = dx >= 80.0f && dx <= 140.0f;
    if (dx < 50.0f) {
        for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k)
            sprite_animate(shards[k]);
        monster_hero_hurt(hero);
    }
    // The shards are drawn at 150 by 150 only while still in flight; the arrival call hides them
    // without a last draw.
    if (dx > 5.0f) {
        for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k) {
            sprite_show(shards[k]);
            sprite_draw_scaled(shards[k], shard_size, shard_size, back_surface);
        }
        return;
    }
    // The shards hit with the boss's magic attack plus 3, against the hero's magic defense.
    monster_hit(hero, boss->magic_attack + shard_extra_magic, hero->magic_defense);
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k)
        sprite_hide(shards[k]);
    shards_home(shards);
    corridor_turn_end(boss, hero, battle);
}

// Example from x 180: the boss reaches 195, 210, 225, 240 and then 255, so the hit comes on the
// fifth step. On the way back it steps down to 180 and ends the turn on the next call.
static void corridor_charge(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, Sprite* effect)
{
    Sprite* sprite = boss->monster_sprite;
    int32_t& windup = effect->game_ints[CHARGE_INT_WINDUP];
    int32_t& phase = effect->game_ints[CHARGE_INT_PHASE];
    // The wind-up takes 61 calls on the effect's first row, with the dodge window open at counts
    // 10 to 40.
    if (windup <= charge_windup) {
        ++windup;
        battle_sprite_row(effect, 0);
        hero->dodge_window = counted_between(windup, 10, 40);
        return;
    }
    if (phase == 0) {
        sprite->x += charge_step;
        if (sprite->x < charge_reach_x)
            return;
        // A dodge skips the flash and the hit, but phase 1 still begins and the boss still walks
        // back.
        if (!hero->dodging) {
            battle->flash_request = 1;
            battle_sound_start(boss->monster_sounds[MONSTER_SOUND_BOSS_7]);
            monster_hero_hurt(hero);
            monster_hit_melee(boss, hero);
        }
        phase = 1;
        sprite_animate(effect);
        sprite_draw(effect, back_surface);
        return;
    }
    sprite_animate(effect);
    sprite_draw(effect, back_surface);
    if (sprite->x > charge_home_x) {
        sprite->x -= charge_step;
        return;
    }
    // Snapped to 180 so the boss stands exactly on its spot for the next turn.
    sprite->x = charge_home_x;
    corridor_turn_end(boss, hero, battle);
}

void boss_attack_corridor(MonsterRecord* boss, HeroState* hero, BattleRecord* battle, Sprite* blast, Sprite* shard1,
                          Sprite* shard2, Sprite* shard3, Sprite* shard4, Sprite* spray, Sprite* charge_effect)
{
    // On the hero's turn it does nothing at all, not even a turn end.
    if (battle->battle_turn == 0)
        return;
    Sprite* const shards[CORRIDOR_SHARDS_COUNT] = {shard1, shard2, shard3, shard4};
    // Without any one of these Sprites the turn ends at once, with nothing drawn and no damage.
    if (!boss->monster_sprite || !hero->battle_sprite || !blast || !shard1 || !shard2 || !shard3 || !shard4 ||
        !spray || !charge_effect) {
        monster_turn_end(boss, hero, battle);
        return;
    }
    // The Sprites are recorded before the set-up, so a turn cut off after this call gives back
    // their words.
    corridor.boss_sprite = boss->monster_sprite;
    for (int k = 0; k < CORRIDOR_SHARDS_COUNT; ++k)
        corridor.shards[k] = shards[k];
    corridor.blast = blast;
    corridor.spray = spray;
    corridor.charge_effect = charge_effect;
    if (!boss->turn_started)
        corridor_set_up(boss, hero, blast, shards, spray);

    switch (corridor.attack) {
    case CORRIDOR_BLAST: corridor_blast(boss, hero, battle, blast); break;
    case CORRIDOR_SHARDS: corridor_shards(boss, hero, battle, shards); break;
    case CORRIDOR_SPRAY:
        if (spray_step(boss, hero, spray, 100.0f, &corridor.target_x, &corridor.target_y))
            corridor_turn_end(boss, hero, battle);
        break;
    // Covers CORRIDOR_CHARGE, the only value the table holds beyond the three named cases.
    default: corridor_charge(boss, hero, battle, charge_effect); break;
    }
}

// ---------------------------------------------------------------------------
// The two-headed boss

enum HeadsAttack : int {
    // Values 1 to 6. heads_choose draws 0 to 6 and turns 0 into a spray.
    HEADS_SPRAY = 1,
    HEADS_ROCK_FALL,
    HEADS_BIG_SPRAY,
    HEADS_ICE,
    HEADS_THUNDER,
    HEADS_CHARGE,
};

constexpr int HEADS_ROCKS = 3;
constexpr int HEADS_ICE_COUNT = 4;
constexpr int HEADS_BOLTS = 3;
constexpr int HEADS_PATH = 3;

// One turn of a head, zeroed at its set-up and at its end. The rock fall uses path[0].y and
// path[1].y, the charge uses path[0].x and path[1].x, and path_index steps through them.
struct HeadsTurn {
    int attack;                  // HeadsAttack
    int windup;                  // the rock fall's and the big spray's
    int windup_2;                // the ice's, the thunder's and the charge's
    int path_index;
    PatrolWaypoint path[HEADS_PATH];
    float rock_y[HEADS_ROCKS];
    int rock_falls[HEADS_ROCKS];
    float ice_x[HEADS_ICE_COUNT], ice_y[HEADS_ICE_COUNT];
    float ice_target_x, ice_target_y;
    float spray_x, spray_y;      // where the spray flies
    float bolt_x[HEADS_BOLTS];
    // Claps of the thunder played so far in this turn.
    int strikes;
    uint8_t struck;              // the ice has struck
    uint8_t hit_done;            // the charge has hit
    uint8_t rock_fall_started;   // the heads have begun to rise
    uint8_t rocks_falling;
    // The heads of the turn, whose words a cut-off turn must give back.
    Sprite* head_sprite;
    Sprite* other_sprite;
    Sprite* counter_sprite;
};
static HeadsTurn heads;
// The counter Sprite of the last heads' turn; it outlives the turns.
static Sprite* heads_counter_sprite;
// Slots 1 and 2 are copies of slot 0 made after effect_make. One effect_release call on slot 0
// names the two copies.
static Sprite head_rocks[HEADS_ROCKS];   // [1], [2] copy [0]
static Sprite head_spray, head_big_spray, head_ice, head_thunder;
// Set once the turn's Sprites are made, so heads_sprites_release acts once per set of Sprites and
// a second call does nothing.
static uint8_t head_sprites_made;

static const char rocks_picture[] = "./Particles/rocks.bmp";
static const char ice_picture[] = "./Particles/ice.bmp";
// Fourteen cells of a 61 x 63 sheet; frame 14 stays empty.
#define SHEET_14(p) \
    {p, 0, 0}, {p, 1, 0}, {p, 2, 0}, {p, 3, 0}, {p, 4, 0}, {p, 0, 1}, {p, 1, 1}, {p, 2, 1}, {p, 3, 1}, {p, 4, 1}, \
        {p, 0, 2}, {p, 1, 2}, {p, 2, 2}, {p, 3, 2}
constexpr EffectFrame rock_frames[] = {SHEET_14(rocks_picture)};
constexpr EffectFrame ice_frames[] = {SHEET_14(ice_picture)};
#undef SHEET_14
constexpr int fifteen_row[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr EffectSpec rock_spec = {61, 63, 15, rock_frames, 14, SPRITE_SEQUENCE | SPRITE_VISIBLE, fifteen_row, 15, 2};
constexpr EffectSpec ice_spec = {61, 63, 15, ice_frames, 14, SPRITE_SEQUENCE | SPRITE_VISIBLE, fifteen_row, 15, 4};

// The same pattern with six cells to a row.
#define SPRAY_14(p)                                                                                             \
    {p, 0, 0}, {p, 1, 0}, {p, 2, 0}, {p, 3, 0}, {p, 4, 0}, {p, 5, 0}, {p, 0, 1}, {p, 1, 1}, {p, 2, 1}, {p, 3, 1}, \
        {p, 4, 1}, {p, 5, 1}, {p, 0, 2}, {p, 1, 2}
constexpr EffectFrame purple_spray_frames[] = {SPRAY_14("./Particles/Purple_Spray.bmp")};
constexpr EffectFrame yellow_spray_frames[] = {SPRAY_14("./Particles/Yellow_spray.bmp")};
#undef SPRAY_14
constexpr EffectSpec purple_spray_spec = {42, 36, 15, purple_spray_frames, 14, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                          fifteen_row, 15, 2};
constexpr EffectSpec yellow_spray_spec = {42, 36, 15, yellow_spray_frames, 14, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                          fifteen_row, 15, 2};

constexpr EffectFrame big_spray_frames[] = {
    {"./Maps/Dungeon1/spray1.bmp", 0, 0}, {"./Maps/Dungeon1/spray2.bmp", 0, 0}, {"./Maps/Dungeon1/spray3.bmp", 0, 0}};
// Plays the three pictures forward and back again.
constexpr int big_spray_row[] = {0, 1, 2, 1};
constexpr EffectSpec big_spray_spec = {200, 144, 3, big_spray_frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                       big_spray_row, 4, 4};
constexpr EffectFrame head_thunder_frames[] = {
    {"./Particles/thunder1.bmp", 0, 0}, {"./Particles/thunder2.bmp", 0, 0}, {"./Particles/thunder3.bmp", 0, 0}};
constexpr int head_thunder_row[] = {0, 1, 2};
constexpr EffectSpec head_thunder_spec = {124, 254, 3, head_thunder_frames, 3, SPRITE_CYCLE | SPRITE_VISIBLE,
                                          head_thunder_row, 3, 4};

// rand() % 7 gives 0 to 6, one more than the attack count, and heads_choose maps the extra 0 to a
// spray.
static const int heads_choices = 7;
static const int rock_fall_windup = 20;
static const float rock_rise = 180.0f;
static const float heads_step = 22.0f;
static const float rock_step = 15.0f;
static const int rock_last_frame = 13;
static const int rock_stretch = 70;
static const int big_spray_windup = 40;
static const int big_spray_frame = 16;
static const int ice_windup = 50;
static const float ice_step = 10.0f;
static const int ice_struck_frame = 14;
static const int ice_stretch = 160;
static const int thunder_windup = 40;
static const int charge_windup_calls = 40;
static const float charge_close = 20.0f;

// The attack a head draws, by the rules of the game: head A never ices,
// head B only sprays or ices, and the room's action counter brings the rock
// fall on.
static int heads_choose(bool head_a, const MonsterRecord* other_head, Sprite* counter_sprite)
{
    // This routine never raises the counter. It only reads it and zeroes it when a rock fall is
    // chosen or forced.
    int32_t& actions = counter_sprite->game_ints[HEADS_COUNTER_INT_ACTIONS];
    int attack = std::rand() % heads_choices;
    if (attack == 0)
        attack = HEADS_SPRAY;
    if (attack == HEADS_CHARGE && !head_a)
        attack = HEADS_SPRAY;
    if (attack == HEADS_ICE && head_a)
        attack = HEADS_SPRAY;
    if (attack == HEADS_THUNDER && !head_a)
        attack = HEADS_SPRAY;
    // The rules run in order, and each sees the attack the earlier ones left. Head A drawing 2
    // with fewer than four actions gets the big spray. With four or more actions and the other
    // head dead, it gets the spray.
    if (attack == HEADS_ROCK_FALL && actions < 4)
        attack = HEADS_BIG_SPRAY;
    if (attack == HEADS_ROCK_FALL && head_a && other_head->hp <= 0)
        attack = HEADS_SPRAY;
    // Head B is left with the spray or the ice. It ices only on a draw of 4, one in seven, unless
    // the counter forces a rock fall.
    if (!head_a && (attack == HEADS_ROCK_FALL || attack == HEADS_BIG_SPRAY))
        attack = HEADS_SPRAY;
    // A counter of exactly 5 overrides every rule above and forces the rock fall on either head,
    // even with the other head dead.
    if (actions == 5) {
        attack = HEADS_ROCK_FALL;
        actions = 0;
    } else if (attack == HEADS_ROCK_FALL) {
        actions = 0;
    }
    return attack;
}

static void heads_sprites_release()
{
    if (!head_sprites_made)
        return;
    effect_release(&head_rocks[0], head_rocks + 1, HEADS_ROCKS - 1);
    effect_release(&head_spray);
    effect_release(&head_big_spray);
    effect_release(&head_ice);
    effect_release(&head_thunder);
    head_sprites_made = 0;
}

// Head A is the head acting on battle turn 1. The last turn's Sprites are released and the turn
// record zeroed before the draw, so nothing of an earlier turn carries over.
static void heads_set_up(MonsterRecord* head, const MonsterRecord* other_head, HeroState* hero, BattleRecord* battle,
                         Sprite* counter_sprite)
{
    const bool head_a = battle->battle_turn == 1;
    const Sprite* sprite = head->monster_sprite;
    const Sprite* hero_sprite = hero->battle_sprite;
    heads_sprites_release();
    heads = HeadsTurn{};
    counter_sprite->game_ints[HEADS_COUNTER_INT_LATCH] = 0;
    heads.attack = heads_choose(head_a, other_head, counter_sprite);
    if (heads.attack == HEADS_ROCK_FALL) {
        // The rise goes 180 pixels above the acting head, then back to the other head's height.
        heads.path[0].y = sprite->y - rock_rise;
        heads.path[1].y = other_head->monster_sprite->y;
        heads.path[2].x = battle_centre_x(hero_sprite);
        heads.path[2].y = battle_centre_y(hero_sprite);
    } else if (heads.attack == HEADS_CHARGE) {
        // The charge runs to 100 pixels left of the hero, then back to the head's own x.
        heads.path[0].x = hero_sprite->x - 100.0f;
        heads.path[1].x = sprite->x;
    }

    // The rocks are made and placed off the top of the screen on every turn, whatever the attack.
    // The spray is made on every turn too, while the other effects are made only for their own
    // attack.
    effect_make(&head_rocks[0], rock_spec);
    head_rocks[1] = head_rocks[0];
    head_rocks[2] = head_rocks[0];
    constexpr float rock_starts[HEADS_ROCKS][2] = {{0, -300}, {10, -400}, {-30, -400}};
    for (int k = 0; k < HEADS_ROCKS; ++k) {
        effect_place(&head_rocks[k], hero_sprite->x + rock_starts[k][0], rock_starts[k][1]);
        heads.rock_y[k] = rock_starts[k][1];
    }
    effect_make(&head_spray, head_a ? purple_spray_spec : yellow_spray_spec);
    effect_place(&head_spray, sprite->x + (head_a ? 100.0f : 50.0f), sprite->y);
    if (heads.attack == HEADS_BIG_SPRAY)
        effect_make(&head_big_spray, big_spray_spec);
    if (heads.attack == HEADS_ICE)
        effect_make(&head_ice, ice_spec);
    if (heads.attack == HEADS_THUNDER) {
        effect_make(&head_thunder, head_thunder_spec);
        effect_place(&head_thunder, 30.0f, 0.0f);
    }
    head_sprites_made = 1;
    if (head->hp > 0)
        battle_sound_start(head->monster_sounds[MONSTER_SOUND_CRY]);
    head->turn_started = 1;
}

static void heads_turn_end(MonsterRecord* head, HeroState* hero, BattleRecord* battle)
{
    heads_sprites_release();
    heads = HeadsTurn{};
    monster_turn_end(head, hero, battle);
}

// Both heads move together, the acting one toward `y` (or `x`).
static void heads_move(MonsterRecord* head, MonsterRecord* other_head, float dx, float dy)
{
    for (MonsterRecord* record : {head, other_head}) {
        record->monster_sprite->x += dx;
        record->monster_sprite->y += dy;
    }
}

// Gives the step toward the side the distance lies on. Every caller calls it only when the
// distance is beyond a threshold.
static float toward(float distance, float step)
{
    return distance > 0.0f ? step : -step;
}

static void heads_rock_fall(MonsterRecord* head, MonsterRecord* other_head, HeroState* hero, BattleRecord* battle)
{
    Sprite* sprite = head->monster_sprite;
    // The count reaches 20 on the twentieth call, which goes straight on to the movement rather
    // than waiting a call more.
    if (heads.windup < rock_fall_windup) {
        ++heads.windup;
        if (heads.windup < rock_fall_windup)
            return;
    }
    if (heads.path_index < 2) {
        const int index = heads.path_index;
        const float gap = heads.path[index].y - sprite->y;
        // Only on the way back down: the dodge window opens once the heads are within 50 pixels of
        // the other head's height.
        if (index == 1 && std::fabs(gap) <= 50.0f)
            hero->dodge_window = 1;
        // Within 10 pixels the heads stop short of the point, and the next call moves to the next
        // path point.
        if (std::fabs(gap) > 10.0f) {
            heads_move(head, other_head, 0.0f, toward(gap, heads_step));
            sprite_animate(sprite);
            sprite_animate(other_head->monster_sprite);
            if (!heads.rock_fall_started) {
                heads.rock_fall_started = 1;
                battle_sound_start(head->monster_sounds[MONSTER_SOUND_SPIT]);
                sprite->game_ints[HEAD_INT_PHASE_MARK] = 1;
            }
        } else {
            ++heads.path_index;
        }
        return;
    }

    // From here the hero shows the hurt pose on every call and can no longer dodge.
    monster_hero_hurt(hero);
    hero->dodge_window = 0;
    if (!heads.rocks_falling) {
        heads.rocks_falling = 1;
        sound_stop(head->monster_sounds[MONSTER_SOUND_SPIT]);
        battle->flash_request = 1;
        sprite->game_ints[HEAD_INT_PHASE_MARK] = 2;
    }
    // The two-heads boss keeps a sound id in kind. It is restarted looping whenever it is found
    // stopped.
    if (!sound_is_playing(head->kind))
        sound_play(head->kind, SOUND_PLAY_LOOPING);
    sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 1;

    // Rock 1 falls on its own; rocks 2 and 3 fall together, by rock 2.
    const float target_y = battle_centre_y(hero->battle_sprite) - 50.0f;
    struct Fall {
        int lead, count;
        float restart_y;
    };
    // Rock 1 restarts from y -300; rocks 2 and 3 restart from -400, both moved by rock 2's gap so
    // they keep falling level.
    constexpr Fall falls[2] = {{0, 1, -300.0f}, {1, 2, -400.0f}};
    for (const Fall& fall : falls) {
        // A group that has fallen twice stops moving but is still drawn at its restart height,
        // above the screen.
        if (heads.rock_falls[fall.lead] >= 2)
            continue;
        const float gap = target_y - heads.rock_y[fall.lead];
        const bool move = std::fabs(gap) > 5.0f;
        // A rock animates only within 100 pixels of the target, so its animation plays out as it
        // lands.
        const bool near = std::fabs(gap) <= 100.0f;
        for (int k = fall.lead; k < fall.lead + fall.count; ++k) {
            if (move)
                heads.rock_y[k] += toward(gap, rock_step);
            head_rocks[k].y = heads.rock_y[k];
            if (near)
                sprite_animate(&head_rocks[k]);
        }
        // The lead rock's last frame ends one fall: each rock of the group goes back to frame 1
        // and its start height, and its count rises by one.
        if (head_rocks[fall.lead].current_frame == rock_last_frame)
            for (int k = fall.lead; k < fall.lead + fall.count; ++k) {
                sprite_set_animation(&head_rocks[k], 0);
                head_rocks[k].position = 1;
                head_rocks[k].current_frame = 1;
                heads.rock_y[k] = head_rocks[k].y = fall.restart_y;
                ++heads.rock_falls[k];
            }
    }
    for (Sprite& rock : head_rocks)
        sprite_draw_scaled(&rock, rock.width + rock_stretch, rock.height + rock_stretch, back_surface);

    // The attack ends only after each of the three rocks has fallen twice.
    for (int falls_done : heads.rock_falls)
        if (falls_done < 2)
            return;
    sprite->game_ints[HEAD_INT_PHASE_MARK] = 0;
    sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 0;
    other_head->monster_sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 0;
    hero->dodge_window = 0;
    sound_stop(head->kind);
    sound_stop(other_head->kind);
    // The rock fall hits with the head's magic and melee attacks added, against the hero's magic
    // defense.
    monster_hit(hero, head->magic_attack + head->melee_attack, hero->magic_defense);
    heads_turn_end(head, hero, battle);
}

static void heads_big_spray(MonsterRecord* head, HeroState* hero, BattleRecord* battle)
{
    Sprite* sprite = head->monster_sprite;
    // The wind-up takes 40 calls, with the dodge window open on counts 1 to 20, and the fortieth
    // call goes straight on.
    if (heads.windup < big_spray_windup) {
        ++heads.windup;
        hero->dodge_window = counted_between(heads.windup, 1, 20);
        if (heads.windup < big_spray_windup)
            return;
    }
    hero->dodge_window = 0;
    sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 2;
    int32_t& mark = sprite->game_ints[HEAD_INT_PHASE_MARK];
    if (mark == 0) {
        battle_sprite_row(sprite, boss_row_cast);
        mark = 1;
    }
    // Frame 16 of the cast row throws the spray. The phase mark goes from 1 to 2 on the first such
    // call, so the sound starts only once.
    if (sprite->current_frame == big_spray_frame) {
        monster_hero_hurt(hero);
        if (mark == 1) {
            battle_sound_start(head->monster_sounds[MONSTER_SOUND_SPIT]);
            mark = 2;
        }
        effect_place(&head_big_spray, sprite->x + 120.0f, sprite->y);
        sprite_animate(&head_big_spray);
        sprite_draw_scaled(&head_big_spray, 180, 144, back_surface);
        return;
    }
    // Off frame 16 the turn waits until the spray has been thrown. The hit comes on the first call
    // after frame 16 passes.
    if (mark != 2)
        return;
    monster_hit_magic(head, hero);
    battle_sprite_row(sprite, MONSTER_ROW_IDLE);
    sound_stop(head->monster_sounds[MONSTER_SOUND_SPIT]);
    mark = 0;
    sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 0;
    heads_turn_end(head, hero, battle);
}

static void heads_ice(MonsterRecord* head, HeroState* hero, BattleRecord* battle, Sprite* counter_sprite)
{
    const Sprite* hero_sprite = hero->battle_sprite;
    // The wind-up takes 51 calls. Each one resets the four pieces to their off-screen starts and
    // re-aims at 80 pixels left of the hero.
    if (heads.windup_2 <= ice_windup) {
        ++heads.windup_2;
        heads.ice_target_x = hero_sprite->x - 80.0f;
        heads.ice_target_y = hero_sprite->y;
        constexpr float ice_starts[HEADS_ICE_COUNT][2] = {{-100, -100}, {-100, 480}, {700, 400}, {700, -100}};
        for (int k = 0; k < HEADS_ICE_COUNT; ++k) {
            heads.ice_x[k] = ice_starts[k][0];
            heads.ice_y[k] = ice_starts[k][1];
        }
        // The dodge window opens on counts 40 to 49.
        hero->dodge_window = counted_between(heads.windup_2, 40, 49);
        return;
    }
    hero->dodge_window = 0;
    counter_sprite->game_ints[HEADS_COUNTER_INT_ICE] = 1;
    battle_sound_start(head->monster_sounds[MONSTER_SOUND_BOSS_9]);
    battle_sprite_row(head->monster_sprite, boss_row_cast);
    // Only the first piece's distance decides when the flight stops. Each piece steps 10 pixels
    // along its own straight line, dividing by its own distance to keep the step length fixed.
    const float first_gap = std::hypot(heads.ice_target_x - heads.ice_x[0], heads.ice_target_y - heads.ice_y[0]);
    if (first_gap > 5.0f) {
        for (int k = 0; k < HEADS_ICE_COUNT; ++k) {
            const float dx = heads.ice_target_x - heads.ice_x[k], dy = heads.ice_target_y - heads.ice_y[k];
            const float gap = std::hypot(dx, dy);
            if (gap > 0.0f) {
                heads.ice_x[k] += ice_step * dx / gap;
                heads.ice_y[k] += ice_step * dy / gap;
            }
        }
    } else {
        sprite_animate(&head_ice);
        monster_hero_hurt(hero);
        if (head_ice.current_frame == ice_struck_frame)
            heads.struck = 1;
    }
    // The one ice Sprite is placed and drawn at each piece's point in turn, so one Sprite shows
    // four pieces.
    for (int k = 0; k < HEADS_ICE_COUNT; ++k) {
        effect_place(&head_ice, heads.ice_x[k], heads.ice_y[k]);
        sprite_draw_scaled(&head_ice, head_ice.width + ice_stretch, head_ice.height + ice_stretch, back_surface);
    }
    if (!heads.struck)
        return;
    monster_hit_magic(head, hero);
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    sound_stop(head->monster_sounds[MONSTER_SOUND_BOSS_9]);
    counter_sprite->game_ints[HEADS_COUNTER_INT_ICE] = 0;
    battle_sprite_row(head->monster_sprite, MONSTER_ROW_IDLE);
    heads_turn_end(head, hero, battle);
}

static void heads_thunder(MonsterRecord* head, HeroState* hero, BattleRecord* battle)
{
    const int32_t clap = head->monster_sounds[MONSTER_SOUND_PROJECTILE];
    // The wind-up takes 41 calls, with the dodge window open at counts 10 to 30. Only the first
    // five calls place the bolts at 40, 20 and 0 pixels left of the hero.
    if (heads.windup_2 <= thunder_windup) {
        heads.strikes = 0;
        ++heads.windup_2;
        hero->dodge_window = counted_between(heads.windup_2, 10, 30);
        if (heads.windup_2 <= 5)
            for (int k = 0; k < HEADS_BOLTS; ++k)
                heads.bolt_x[k] = hero->battle_sprite->x - 40.0f + 20.0f * float(k);
        return;
    }
    battle_sound_start(head->monster_sounds[MONSTER_SOUND_BURST]);
    battle_sprite_row(head->monster_sprite, boss_row_cast);
    hero->dodge_window = 0;
    sprite_animate(&head_thunder);
    // The first bolt always, the second after two claps, the third after three.
    for (int k = 0; k < HEADS_BOLTS && (k == 0 || heads.strikes > k); ++k) {
        effect_place(&head_thunder, heads.bolt_x[k], 0.0f);
        sprite_draw(&head_thunder, back_surface);
    }
    // Waiting on a clap that never loaded does not hold the battle: a slot
    // without a sound is silent.
    if (!sound_is_playing(clap)) {
        sprite_hide(&head_thunder);
        if (heads.strikes < HEADS_BOLTS) {
            battle->flash_request = 1;
            sprite_show(&head_thunder);
            monster_hero_hurt(hero);
            ++heads.strikes;
            sound_play(clap, 0);
            return;
        }
        monster_hit_magic(head, hero);
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
        battle_sprite_row(head->monster_sprite, MONSTER_ROW_IDLE);
        heads_turn_end(head, hero, battle);
    }
}

static void heads_charge(MonsterRecord* head, MonsterRecord* other_head, HeroState* hero, BattleRecord* battle)
{
    // The wind-up takes 41 calls, with the dodge window open at counts 5 to 20.
    if (heads.windup_2 <= charge_windup_calls) {
        ++heads.windup_2;
        hero->dodge_window = counted_between(heads.windup_2, 5, 20);
        return;
    }
    // The heads stop within 20 pixels of each point without snapping onto it. The return leg can
    // therefore leave them up to 20 pixels from where they started.
    const float dx = heads.path[heads.path_index].x - head->monster_sprite->x;
    if (std::fabs(dx) >= charge_close) {
        heads_move(head, other_head, toward(dx, heads_step), 0.0f);
        return;
    }
    ++heads.path_index;
    // The first point reached is the strike: sound, hurt pose and flash, with the damage held
    // until the heads are back.
    if (heads.path_index == 1 && !heads.hit_done) {
        battle_sound_start(head->monster_sounds[MONSTER_SOUND_BOSS_7]);
        monster_hero_hurt(hero);
        battle->flash_request = 1;
        heads.hit_done = 1;
        return;
    }
    if (heads.path_index < 2)
        return;
    // The other head adds its melee attack only while it has hit points; the sum is taken against
    // the hero's defense.
    const float both = head->melee_attack + (other_head->hp > 0 ? other_head->melee_attack : 0.0f);
    monster_hit(hero, both, hero->defense);
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    battle_sprite_row(head->monster_sprite, MONSTER_ROW_IDLE);
    heads_turn_end(head, hero, battle);
}

void boss_attack_two_heads(MonsterRecord* head, MonsterRecord* other_head, HeroState* hero, BattleRecord* battle,
                           Sprite* counter_sprite)
{
    // Without either head's Sprite, the hero's Sprite or the counter Sprite, the turn ends at
    // once.
    if (!head->monster_sprite || !other_head || !other_head->monster_sprite || !hero->battle_sprite ||
        !counter_sprite) {
        monster_turn_end(head, hero, battle);
        return;
    }
    if (!head->turn_started)
        heads_set_up(head, other_head, hero, battle, counter_sprite);
    // Recorded after the set-up and on every call, so boss_first_dungeon_clear reaches the words
    // of the latest heads.
    heads.head_sprite = head->monster_sprite;
    heads.other_sprite = other_head->monster_sprite;
    heads.counter_sprite = counter_sprite;
    heads_counter_sprite = counter_sprite;

    switch (heads.attack) {
    case HEADS_ROCK_FALL: heads_rock_fall(head, other_head, hero, battle); break;
    case HEADS_BIG_SPRAY: heads_big_spray(head, hero, battle); break;
    case HEADS_ICE: heads_ice(head, hero, battle, counter_sprite); break;
    case HEADS_THUNDER: heads_thunder(head, hero, battle); break;
    case HEADS_CHARGE: heads_charge(head, other_head, hero, battle); break;
    default:
        // Head A's spray starts 100 pixels right of it, head B's 50. The spray aims through
        // heads.spray_x and spray_y, which the set-up zeroes and the wind-up fills.
        if (spray_step(head, hero, &head_spray, battle->battle_turn == 1 ? 100.0f : 50.0f, &heads.spray_x,
                       &heads.spray_y))
            heads_turn_end(head, hero, battle);
        break;
    }
}

// ---------------------------------------------------------------------------

void boss_first_dungeon_clear()
{
    // For a turn cut off in the middle: gives back every word either boss keeps in a caller's
    // Sprite, releases the heads' effect Sprites and zeroes both turn records. The counter's
    // action count and latch stay.
    corridor_words_clear();
    corridor = CorridorTurn{};
    for (Sprite* sprite : {heads.head_sprite, heads.other_sprite})
        if (sprite) {
            sprite->game_ints[HEAD_INT_PHASE_MARK] = 0;
            sprite->game_ints[HEAD_INT_ROOM_EFFECT] = 0;
        }
    if (heads.counter_sprite)
        heads.counter_sprite->game_ints[HEADS_COUNTER_INT_ICE] = 0;
    heads_sprites_release();
    heads = HeadsTurn{};
}

void boss_heads_counter_reset()
{
    // Zeroes the counter's three words and forgets the Sprite, so a second call does nothing.
    if (heads_counter_sprite)
        for (int word : {HEADS_COUNTER_INT_ACTIONS, HEADS_COUNTER_INT_LATCH, HEADS_COUNTER_INT_ICE})
            heads_counter_sprite->game_ints[word] = 0;
    heads_counter_sprite = nullptr;
}
