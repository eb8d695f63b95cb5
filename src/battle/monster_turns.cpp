/*
 * Runs one monster's battle turn, a call at a time: the battle driver calls one attack routine per
 * frame for the acting slot until that routine calls monster_turn_end. On a monster's first call,
 * while turn_started is clear, the routine draws a random attack and fixes its target. It keeps
 * the turn's progress in a file-static record (standard, laser_turn, spit_turn, throw_turn) or in
 * the Sprite's game_ints. For part of the approach it opens hero->dodge_window, so that a dodge
 * pressed then protects the hero. All damage goes through monster_hit, and monster_turns_clear
 * drops every record at once, the two dungeon bosses' included.
 */
#include "battle/monster_turns.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "battle/battle_common.h"
#include "battle/boss_first_dungeon.h"
#include "battle/boss_second_dungeon.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// The arrival test shared by the standard melee walk, the projectile streams and the laser
// approach.
static const float arrive_distance = 5.0f;     // a mover within this many pixels has arrived
// The tick count a monster's Sprite is set back to for its battle rows; the walking phases use
// attack_anim_speed instead.
static const int monster_battle_ticks = 4;

static Sprite* hero_sprite_of(HeroState* hero)
{
    return hero->battle_sprite;
}

// The frame the hero's battle Sprite shows.
static int hero_frame(const HeroState* hero)
{
    return hero->battle_sprite->current_frame;
}

bool monster_turn_paced(const HeroState* hero)
{
    // The laser, spit and throw routines advance only on calls where the hero's battle Sprite
    // shows one of these frames. Their speed therefore follows the hero's animation rather than
    // the frame rate, and their call counters count paced calls only.
    switch (hero_frame(hero)) {
    case 1: case 6: case 7: case 12: case 15: case 20: case 21: case 26: case 28: case 29: return true;
    default: return false;
    }
}

float monster_hit(HeroState* hero, float attack, float defense)
{
    // The damage is returned even when it is negative or the hero dodged, so a caller that acts on
    // it must test its sign. Example: attack 12 against defense 15 returns -3 and leaves hp
    // unchanged.
    const float damage = attack - defense;
    if (!hero->dodging && damage > 0.0f)
        hero->hp -= damage;
    // hp never stays below zero, even if it was already negative before the call.
    if (hero->hp <= 0.0f)
        hero->hp = 0.0f;
    return damage;
}

float monster_hit_melee(const MonsterRecord* monster, HeroState* hero)
{
    return monster_hit(hero, monster->melee_attack, hero->defense);
}

float monster_hit_magic(const MonsterRecord* monster, HeroState* hero)
{
    return monster_hit(hero, monster->magic_attack, hero->magic_defense);
}

void monster_hero_hurt(HeroState* hero)
{
    // Shows the hurt row only; the damage is dealt separately through monster_hit.
    if (!hero->dodging)
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
}

void monster_turn_end(MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    // The Sprite rows are set back to idle and standing here as well, so every attack ends in the
    // same pose.
    battle->battle_actor_done = 1;
    // Because acting_slot reads battle_turn, anything that needs the slot must run before this
    // call. The standard and laser routines place their Sprite first for this reason.
    battle->battle_turn = -1;
    // Clearing turn_started makes the next call for any monster draw a fresh attack.
    monster->turn_started = 0;
    battle_sprite_row(monster->monster_sprite, MONSTER_ROW_IDLE);
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    // A window left open (a special that lands before its charge time) would
    // let a dodge pressed in the next monster's wind-up cover its attack.
    hero->dodge_window = 0;
}

// The slot whose turn runs.
static int acting_slot(const BattleRecord* battle)
{
    // During a turn this holds the acting slot number; the code below compares it with 2 and 3.
    return battle->battle_turn;
}

// The hit icons stand over the monster while its drain shows.
static void marker_on_monster(BattleRecord* battle, const Sprite* sprite)
{
    battle->marker_x = sprite->x;
    // Example: a Sprite at y 200 and 90 high puts the marker at 200 + 45 - 65 = 180. For an odd
    // height, the integer halving drops the half pixel.
    battle->marker_y = sprite->y + float(sprite->height / 2) - 65.0f;
}

// The kind's effect of a melee that lands: three chances in four.
static void melee_kind_effect(MonsterRecord* monster, HeroState* hero)
{
    // rand() % 4 gives 0 to 3, and only a roll of 3 skips the effect.
    if (std::rand() % 4 > 2)
        return;
    switch (monster->kind) {
    case MONSTER_KIND_POISON: hero->hero_poisoned = 1; break;
    case MONSTER_KIND_DEFENSE_DOWN: hero->defense_down = 1; break;
    // The drain kind gains one hp per landed blow.
    case MONSTER_KIND_DRAIN: ++monster->hp; break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// monster_attack_standard

enum StandardAttack : int { STANDARD_NONE, STANDARD_MELEE, STANDARD_SPECIAL };

// A clock timer: started flag and start time.
struct ClockTimer {
    uint8_t started;
    uint32_t start;
};

// Starts the timer on its first call; true once `ms` have passed since.
static bool clock_timer_done(ClockTimer* timer, double ms)
{
    // The first call only starts the timer, so it returns true at once only when ms is zero.
    // Callers reset a timer by assigning ClockTimer{}, so that its next use starts afresh.
    const uint32_t now = host_clock_ms();
    if (!timer->started) {
        timer->started = 1;
        timer->start = now;
    }
    return double(now - timer->start) >= ms;
}

// The cut of one of the standard routine's effect Sprites from the slot's
// picture.
struct EffectCut {
    int width, height;
    int frame_count;
    int columns[5];       // cell column of each frame, all in one cell row
    int cell_row;
    int row[6];           // animation row 0
    int row_length;
};

// Example for the hit effect: five 71 by 45 frames are cut from cell row 2 at columns 0, 1, 2, 3,
// 3. They are played through the six-entry row 0, 1, 2, 3, 3, 4.
constexpr EffectCut hit_effect_cut = {71, 45, 5, {0, 1, 2, 3, 3}, 2, {0, 1, 2, 3, 3, 4}, 6};
constexpr EffectCut projectile_cut = {71, 45, 4, {0, 1, 2, 3}, 3, {0, 1, 2, 3, 3}, 5};
constexpr EffectCut burst_cut = {70, 44, 4, {0, 1, 2, 3}, 1, {0, 1, 2, 3, 3}, 5};
static const int hit_effect_ticks = 3;
static const int burst_end_frame = 3;
static const int hit_effect_hidden_frame = 4;
// On the monster's melee row, frame 26 plays the hit sound, frames 14 and 24 skip drawing the hit
// effect, and frame 24 ends the strike.
static const int melee_sound_frame = 26;
static const int melee_end_frame = 24;
static const int melee_quiet_frame = 14;
static const uint32_t standard_wait_ms = 1000;

static void standard_effect_make(Sprite* sprite, const EffectCut& cut, const char* picture, int ticks)
{
    sprite_create(sprite, 0, 0, cut.width, cut.height, cut.frame_count, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                  SURFACE_SYSTEM_MEMORY, 0, 16);
    // A null picture skips the load, so the frames are cut from whatever the shared file holds.
    // The file is unloaded after the cut either way.
    if (picture)
        bitmap_file_load(&shared_bitmap_file, picture);
    for (int frame = 0; frame < cut.frame_count; ++frame)
        sprite_load_frame(sprite, &shared_bitmap_file, frame, cut.columns[frame], cut.cell_row, 0);
    bitmap_file_unload(&shared_bitmap_file);
    sprite_load_animation(sprite, 0, cut.row_length, cut.row);
    sprite_set_anim_speed(sprite, ticks);
}

// One effect of a special: the Sprite, its three copies and a sound replica
// for each of the four streams.
struct StreamEffect {
    uint8_t made;
    Sprite sprites[MONSTER_STREAM_COUNT];   // [0] is made, [1] to [3] are copies of it
    int32_t replicas[MONSTER_STREAM_COUNT];
};

static void stream_effect_make(StreamEffect* effect, const EffectCut& cut, const char* picture, int ticks,
                               int32_t sound)
{
    // Once made, further calls do nothing, so the picture is loaded at most once until the effect
    // is released.
    if (effect->made)
        return;
    standard_effect_make(&effect->sprites[0], cut, picture, ticks);
    // Each copy keeps its own position and current frame, so the four streams move and animate
    // independently.
    for (int k = 1; k < MONSTER_STREAM_COUNT; ++k)
        effect->sprites[k] = effect->sprites[0];
    for (int32_t& replica : effect->replicas)
        replica = sound_replicate(sound);
    effect->made = 1;
}

// Destroys the Sprite (the copies share its frames and are only forgotten)
// and deletes the replicas.
static void stream_effect_release(StreamEffect* effect)
{
    if (!effect->made)
        return;
    sprite_destroy(&effect->sprites[0]);
    std::memset(effect->sprites, 0, sizeof effect->sprites);
    // Replicas are set to -1 and made is cleared, so the next special builds everything afresh.
    for (int32_t& replica : effect->replicas) {
        sound_delete(replica);
        replica = -1;
    }
    effect->made = 0;
}

static bool stream_effect_sounding(const StreamEffect* effect)
{
    // Keeps the special's end waiting until the last burst sound has finished playing.
    if (!effect->made)
        return false;
    for (int32_t replica : effect->replicas)
        if (sound_is_playing(replica))
            return true;
    return false;
}

// The standard routine's turn, kept from the turn's first call to its end.
struct StandardTurn {
    int attack;                      // StandardAttack
    ClockTimer wait;
    float hero_start_x, hero_start_y;
    float monster_start_x, monster_start_y;
    // Set on frame 24 of the strike; it routes the later calls to the walk back.
    uint8_t returning;
    uint8_t hit_sound_played;
    // Ensures the melee row and its tick count are set only once per strike, on the first call at
    // the goal.
    uint8_t melee_started;
    // Times charge_ms of the special, the stretch during which the dodge window is held open.
    ClockTimer dodge_period;
    uint8_t dodge_period_over;
    // Set once any burst has been drawn. From then on a hero who is not dodging shows the hurt
    // row, or stands if the kind is power-up, while the special plays out.
    uint8_t burst_seen;
    ClockTimer stream_pause[MONSTER_STREAM_COUNT];
    uint8_t hit_effect_made;
    Sprite hit_effect;
    StreamEffect projectile;
    StreamEffect burst;
};

// One record serves whichever slot runs the standard routine, so two standard turns cannot
// overlap. standard_clear zeroes it at the end of every turn.
static StandardTurn standard;

// Releases what the turn holds and forgets it.
static void standard_clear()
{
    if (standard.hit_effect_made)
        sprite_destroy(&standard.hit_effect);
    stream_effect_release(&standard.projectile);
    stream_effect_release(&standard.burst);
    // The memset also clears the made flags and the timers, so the next turn starts from an empty
    // record.
    std::memset(&standard, 0, sizeof standard);
}

static void standard_turn_end(MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    // The Sprite is put back on its slot spot before monster_turn_end, because that call sets
    // battle_turn to -1.
    battle_sprite_place(monster->monster_sprite, battle_slot_spot(acting_slot(battle)));
    sprite_set_anim_speed(monster->monster_sprite, monster_battle_ticks);
    monster_turn_end(monster, hero, battle);
    standard_clear();
}

// Points used by stream k: the scene's count kept to the stream's ten points.
static int stream_count(const MonsterRecord* monster, int k)
{
    const int count = monster->stream_point_count[k];
    // Example: a count of 0 gives 1 and a count of 14 gives 10. A stream therefore always has a
    // point to fly to and never reads into the next stream's ten.
    return count < 1 ? 1 : count > MONSTER_STREAM_POINTS ? MONSTER_STREAM_POINTS : count;
}

static void standard_wait(MonsterRecord* monster, HeroState* hero, const char* effect_picture)
{
    Sprite* sprite = monster->monster_sprite;
    // The start positions are retaken on every waiting call, so they hold the places from the last
    // call of the one-second wait.
    standard.hero_start_x = hero_sprite_of(hero)->x;
    standard.hero_start_y = hero_sprite_of(hero)->y;
    standard.monster_start_x = sprite->x;
    standard.monster_start_y = sprite->y;
    // The first call of a turn starts the wait. The attack is drawn only after 1000 ms, with the
    // monster standing still meanwhile.
    if (!clock_timer_done(&standard.wait, standard_wait_ms))
        return;
    standard.wait = ClockTimer{};

    // A monster whose first stream is not running always melees. Otherwise, rand() % 3 == 2 picks
    // the special one time in three.
    const bool has_special = monster->stream_running[0] != 0;
    standard.attack = std::rand() % 3 == 2 && has_special ? STANDARD_SPECIAL : STANDARD_MELEE;
    if (standard.attack == STANDARD_MELEE) {
        // The hit effect is built once and reused until standard_clear destroys it.
        if (!standard.hit_effect_made) {
            standard_effect_make(&standard.hit_effect, hit_effect_cut, effect_picture, hit_effect_ticks);
            standard.hit_effect_made = 1;
        }
    } else {
        stream_effect_make(&standard.projectile, projectile_cut, effect_picture, monster->projectile_anim_speed,
                           monster->monster_sounds[MONSTER_SOUND_PROJECTILE]);
        stream_effect_make(&standard.burst, burst_cut, effect_picture, monster->burst_anim_speed,
                           monster->monster_sounds[MONSTER_SOUND_BURST]);
        // Each running stream's projectile starts on its first point and heads for the second
        // (index 1). Its burst is armed to show once the stream ends.
        for (int k = 0; k < MONSTER_STREAM_COUNT; ++k)
            if (monster->stream_running[k]) {
                const PatrolWaypoint& first = monster->projectile_points[k * MONSTER_STREAM_POINTS];
                standard.projectile.sprites[k].x = first.x;
                standard.projectile.sprites[k].y = first.y;
                monster->stream_point_index[k] = 1;
                monster->burst_showing[k] = 1;
            }
    }
    // Setting turn_started ends the wait, so the next call goes straight to the chosen attack.
    monster->turn_started = 1;
    sprite_set_anim_speed(sprite, monster_battle_ticks);
    battle_sound_start(monster->monster_sounds[MONSTER_SOUND_CRY]);
}

static void standard_melee_approach(MonsterRecord* monster, HeroState* hero, BattleRecord* battle,
                                    float approach_speed, float dodge_distance)
{
    Sprite* sprite = monster->monster_sprite;
    const Sprite* hero_sprite_battle = hero_sprite_of(hero);
    if (battle->hero_hit)
        marker_on_monster(battle, sprite);

    // The goal is 45 pixels left of where the hero stood at the end of the wait, at his mid-height
    // less 45, or less 40 for slot 2. Example: a hero at (370, 150) and 100 high gives (325, 155),
    // or (325, 160) for slot 2.
    const float goal_x = standard.hero_start_x - 45.0f;
    const float goal_y = standard.hero_start_y + float(hero_sprite_battle->height / 2) -
                         (acting_slot(battle) == 2 ? 40.0f : 45.0f);
    const float dx = goal_x - sprite->x;
    const float dy = goal_y - sprite->y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // The window is open while the monster is at least dodge_distance from the goal, so a dodge
    // must come early in the walk. It closes on arrival.
    hero->dodge_window = distance >= dodge_distance;
    if (distance > arrive_distance) {
        sprite_set_anim_speed(sprite, monster->attack_anim_speed);
        battle_sprite_row(sprite, MONSTER_ROW_WALK_RIGHT);
        // Moves approach_speed pixels along the line to the goal. Example: speed 8 and a gap of
        // (30, 40) moves (4.8, 6.4).
        sprite->x += approach_speed * dx / distance;
        sprite->y += approach_speed * dy / distance;
        return;
    }

    hero->dodge_window = 0;
    const int32_t hit_sound = monster->monster_sounds[MONSTER_SOUND_HIT];
    // The hit sound plays once per strike, on frame 26, and not while it is already playing.
    if (sprite->current_frame == melee_sound_frame && !standard.hit_sound_played && !sound_is_playing(hit_sound)) {
        sound_play(hit_sound, 0);
        standard.hit_sound_played = 1;
    }
    if (!standard.melee_started) {
        sprite_set_anim_speed(sprite, monster_battle_ticks);
        battle_sprite_row(sprite, MONSTER_ROW_MELEE);
        standard.melee_started = 1;
    }
    Sprite* effect = &standard.hit_effect;
    const bool striking = sprite->animation == MONSTER_ROW_MELEE;
    // A hero who is not dodging shows hurt from the first call at the goal. The damage itself is
    // dealt only once the monster is back, in standard_melee_return.
    if (!hero->dodging) {
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
        effect->x = battle_centre_x(hero_sprite_battle) - 30.0f;
        effect->y = battle_centre_y(hero_sprite_battle) - 25.0f;
        if (striking && sprite->current_frame != melee_quiet_frame && sprite->current_frame != melee_end_frame) {
            sprite_animate(effect);
            sprite_draw(effect, back_surface);
        }
        // For the drain kind, hero_hit keeps the marker over the monster during the strike. The
        // walk back lowers the flag again.
        if (monster->kind == MONSTER_KIND_DRAIN) {
            battle->hero_hit = 1;
            marker_on_monster(battle, sprite);
        }
    }
    if (effect->current_frame == hit_effect_hidden_frame)
        sprite_hide(effect);
    // Frame 24 of the melee row starts the walk back and drops the hit effect.
    if (striking && sprite->current_frame == melee_end_frame) {
        standard.returning = 1;
        sprite_set_anim_speed(sprite, monster->attack_anim_speed);
        sprite_destroy(effect);
    }
}

static void standard_melee_return(MonsterRecord* monster, HeroState* hero, BattleRecord* battle,
                                  float approach_speed)
{
    Sprite* sprite = monster->monster_sprite;
    if (battle->hero_hit)
        marker_on_monster(battle, sprite);
    // The monster walks back to the position saved on the last waiting call, not to its slot spot;
    // standard_turn_end then snaps it onto the spot.
    const float dx = standard.monster_start_x - sprite->x;
    const float dy = standard.monster_start_y - sprite->y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > arrive_distance) {
        battle_sprite_row(sprite, MONSTER_ROW_WALK_RIGHT);
        if (monster->kind == MONSTER_KIND_DRAIN)
            battle->hero_hit = 0;
        sprite->x += approach_speed * dx / distance;
        sprite->y += approach_speed * dy / distance;
        return;
    }
    // The blow is taken when the monster is back where it started.
    if (!hero->dodging)
        melee_kind_effect(monster, hero);
    // monster_hit checks for a dodge itself, so this call needs no guard; only the kind effect
    // above does.
    monster_hit_melee(monster, hero);
    standard_turn_end(monster, hero, battle);
}

// Flies projectile k along its stream, or shows its burst once it has ended.
static void standard_stream(MonsterRecord* monster, int k)
{
    Sprite* projectile = &standard.projectile.sprites[k];
    if (monster->stream_running[k]) {
        const int count = stream_count(monster, k);
        int index = monster->stream_point_index[k];
        // The index runs from 1, as set in standard_wait, up to count - 1. It moves on when the
        // projectile reaches a point without a pause, or after that point's pause.
        if (index >= 0 && index < count) {
            const PatrolWaypoint& point = monster->projectile_points[k * MONSTER_STREAM_POINTS + index];
            const float dx = point.x - projectile->x;
            const float dy = point.y - projectile->y;
            if (std::sqrt(dx * dx + dy * dy) > arrive_distance) {
                battle_sound_start(standard.projectile.replicas[k]);
                battle_sprite_step_toward(projectile, point.x, point.y, monster->projectile_speed);
            } else if (!point.pause || clock_timer_done(&standard.stream_pause[k], point.pause_ms)) {
                standard.stream_pause[k] = ClockTimer{};
                monster->stream_point_index[k] = ++index;
            }
        }
        // An index that reached count ends the stream on this call without drawing it. Its burst,
        // armed at the start, shows from the next call on. Example: with a count of 3, the
        // projectile flies to points 1 and 2 and then stops.
        if (index < 0 || index >= count) {
            monster->stream_running[k] = 0;
        } else {
            sprite_animate(projectile);
            sprite_draw(projectile, back_surface);
        }
    } else if (monster->burst_showing[k]) {
        Sprite* burst = &standard.burst.sprites[k];
        battle_sound_start(standard.burst.replicas[k]);
        burst->x = monster->burst_points[k][0];
        burst->y = monster->burst_points[k][1];
        sprite_animate(burst);
        sprite_draw(burst, back_surface);
        // The burst is drawn on the call that reaches frame 3 and then stops showing.
        if (burst->current_frame == burst_end_frame)
            monster->burst_showing[k] = 0;
        standard.burst_seen = 1;
    }
}

static void standard_special(MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    Sprite* sprite = monster->monster_sprite;
    battle_sprite_row(sprite, MONSTER_ROW_SPECIAL);
    if (!standard.dodge_period_over) {
        // For the power-up kind the window is left as it is. Other kinds hold it open on each call
        // until charge_ms have passed.
        if (monster->kind != MONSTER_KIND_POWER_UP)
            hero->dodge_window = 1;
        if (clock_timer_done(&standard.dodge_period, monster->charge_ms)) {
            standard.dodge_period_over = 1;
            hero->dodge_window = 0;
        }
    }
    if (!hero->dodging && standard.burst_seen)
        battle_sprite_row(hero->battle_sprite,
                          monster->kind == MONSTER_KIND_POWER_UP ? HERO_BATTLE_ROW_STAND : HERO_BATTLE_ROW_HURT);
    for (int k = 0; k < MONSTER_STREAM_COUNT; ++k)
        standard_stream(monster, k);

    // The turn waits while any stream flies or any burst shows, and after that while any burst
    // sound still plays.
    for (int k = 0; k < MONSTER_STREAM_COUNT; ++k)
        if (monster->stream_running[k] || monster->burst_showing[k])
            return;
    if (stream_effect_sounding(&standard.burst))
        return;

    // The power-up kind only sets powered_up and deals no damage. Other kinds deal magic damage to
    // a hero who is not dodging, and the attack-down kind also lowers his attack three times in
    // four.
    if (monster->kind == MONSTER_KIND_POWER_UP) {
        monster->powered_up = 1;
    } else if (!hero->dodging) {
        if (std::rand() % 4 <= 2 && monster->kind == MONSTER_KIND_ATTACK_DOWN)
            hero->attack_down = 1;
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
        monster_hit_magic(monster, hero);
    }
    standard_turn_end(monster, hero, battle);
}

void monster_attack_standard(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float approach_speed,
                             float dodge_distance, const char* effect_picture)
{
    // A missing Sprite ends the turn at once, so the driver never waits on a slot with nothing to
    // animate.
    if (!monster->monster_sprite || !hero->battle_sprite) {
        monster_turn_end(monster, hero, battle);
        return;
    }
    if (!monster->turn_started) {
        standard_wait(monster, hero, effect_picture);
        return;
    }
    // Dispatches on the attack drawn in standard_wait: the special, the walk to the hero until
    // returning is set, then the walk back.
    if (standard.attack == STANDARD_SPECIAL)
        standard_special(monster, hero, battle);
    else if (!standard.returning)
        standard_melee_approach(monster, hero, battle, approach_speed, dodge_distance);
    else
        standard_melee_return(monster, hero, battle, approach_speed);
}

// ---------------------------------------------------------------------------
// monster_attack_laser

enum LaserAttack : int { LASER_MELEE = 1, LASER_FIRE = 2 };
enum LaserPhase : int { LASER_APPROACH, LASER_STRIKE, LASER_RETURN, LASER_FINISH };

// The wind-up lasts 31 paced calls. For the fire attack the dodge window is open on its first ten.
static const int laser_wait_calls = 30;
static const int laser_window_calls = 10;
static const float laser_creep = 0.06666667f;    // a fifteenth of the way per paced call
static const int laser_strike_frame = 13;
static const float laser_home_x = 260.0f;

struct LaserTurn {
    int attack;            // LaserAttack
    float target_x, target_y;
    Sprite* monster;       // the Sprites whose words hold a turn in progress
    Sprite* laser;
};

// laser_turn keeps the attack and the target. The phase, wait count and hit flag live in the
// monster Sprite's game_ints, and the shown flag in the laser's own game_ints. laser_clear zeroes
// these through the pointers saved on the first call.
static LaserTurn laser_turn;

static void laser_clear()
{
    // Only the Sprites saved at a turn's start are reset, so a clear with no turn begun touches no
    // Sprite.
    if (laser_turn.monster) {
        laser_turn.monster->game_ints[MONSTER_INT_LASER_WAIT] = 0;
        laser_turn.monster->game_ints[MONSTER_INT_LASER_PHASE] = 0;
        laser_turn.monster->game_ints[MONSTER_INT_LASER_HIT] = 0;
    }
    if (laser_turn.laser)
        laser_turn.laser->game_ints[LASER_INT_SHOWN] = 0;
    laser_turn = LaserTurn{};
}

static void laser_turn_end(MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    monster_turn_end(monster, hero, battle);
    laser_clear();
}

static void laser_fire(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* laser,
                       float laser_width, float laser_height)
{
    const int32_t sound = monster->monster_sounds[MONSTER_SOUND_PROJECTILE];
    // The sound, the hurt row and the show happen once, when the shown flag is first set. Later
    // calls only animate and draw the laser.
    if (!laser->game_ints[LASER_INT_SHOWN]) {
        battle_sound_start(sound);
        monster_hero_hurt(hero);
        sprite_show(laser);
        laser->game_ints[LASER_INT_SHOWN] = 1;
    }
    sprite_animate(laser);
    sprite_draw_scaled(laser, int(laser_width), int(laser_height), back_surface);
    // A laser whose sound is missing ends at once instead of waiting for ever.
    if (!sound_is_playing(sound)) {
        // The magic blow lands only when the laser's sound has stopped, at the end of the beam
        // rather than its start.
        monster_hit_magic(monster, hero);
        sprite_hide(laser);
        laser_turn_end(monster, hero, battle);
    }
}

static void laser_melee(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* hit_effect)
{
    Sprite* sprite = monster->monster_sprite;
    int32_t* words = sprite->game_ints;
    // The phase starts at LASER_APPROACH whenever the Sprite's game_ints hold zero.
    switch (words[MONSTER_INT_LASER_PHASE]) {
    case LASER_APPROACH: {
        battle_sprite_row(sprite, MONSTER_ROW_WALK_RIGHT);
        // The gaps are measured from the monster's centre, but each step moves its top-left corner
        // by a fifteenth of them. Example: a gap of 150 moves 10, then about 9.33, closing
        // geometrically.
        const float a = laser_turn.target_x - battle_centre_x(sprite);
        const float b = laser_turn.target_y - battle_centre_y(sprite);
        sprite->x += a * laser_creep;
        sprite->y += b * laser_creep;
        // Only the horizontal gap decides arrival. At 5 pixels or less, including a target already
        // passed, the strike starts.
        if (a <= arrive_distance)
            words[MONSTER_INT_LASER_PHASE] = LASER_STRIKE;
        // The window is open while the horizontal gap is from 10 to 20 pixels, which are the last
        // few paced calls before arrival.
        hero->dodge_window = a >= 10.0f && a <= 20.0f;
        break;
    }
    case LASER_STRIKE:
        battle_sprite_row(sprite, MONSTER_ROW_MELEE);
        // The blow lands once, on frame 13 of the melee row. The hit flag keeps later calls on the
        // same frame from dealing it again.
        if (!words[MONSTER_INT_LASER_HIT] && sprite->current_frame == laser_strike_frame) {
            if (!hero->dodging) {
                battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
                if (hit_effect)
                    sprite_show(hit_effect);
                monster_hit_melee(monster, hero);
            }
            battle_sound_start(monster->monster_sounds[MONSTER_SOUND_HIT]);
            words[MONSTER_INT_LASER_HIT] = 1;
        }
        // The walk back starts on frame 24, and only after the blow has landed.
        if (words[MONSTER_INT_LASER_HIT] && sprite->current_frame == melee_end_frame)
            words[MONSTER_INT_LASER_PHASE] = LASER_RETURN;
        break;
    case LASER_RETURN: {
        const float dx = laser_home_x - sprite->x;
        const float dy = battle_slot_spot(acting_slot(battle)).y - sprite->y;
        // The walk aims at x 260 on the slot spot's row. Because each step covers only a fifteenth
        // of the rest, 260 is never reached exactly. The hit effect is hidden and the hero stands
        // once x is 280 or less, and the phase ends at 265 or less.
        if (sprite->x <= 280.0f) {
            if (hit_effect)
                sprite_hide(hit_effect);
            battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
        }
        battle_sprite_row(sprite, MONSTER_ROW_WALK_RIGHT);
        sprite->x += dx * laser_creep;
        sprite->y += dy * laser_creep;
        if (sprite->x <= 265.0f) {
            battle_sprite_row(sprite, MONSTER_ROW_IDLE);
            words[MONSTER_INT_LASER_PHASE] = LASER_FINISH;
        }
        break;
    }
    default:
        // The last phase snaps the monster onto its slot spot before laser_turn_end, while
        // acting_slot still holds the slot.
        battle_sprite_place(sprite, battle_slot_spot(acting_slot(battle)));
        words[MONSTER_INT_LASER_PHASE] = 0;
        words[MONSTER_INT_LASER_HIT] = 0;
        laser_turn_end(monster, hero, battle);
        break;
    }
}

void monster_attack_laser(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* laser,
                          Sprite* hit_effect, float laser_x, float laser_y, float laser_width, float laser_height)
{
    Sprite* sprite = monster->monster_sprite;
    const Sprite* hero_sprite_battle = hero->battle_sprite;
    if (!sprite || !hero_sprite_battle || !laser) {
        monster_turn_end(monster, hero, battle);
        return;
    }
    if (!monster->turn_started) {
        // Fire comes one time in three, melee otherwise. The target is fixed from the hero's
        // position now and truncated to whole pixels.
        laser_turn.attack = std::rand() % 3 == 2 ? LASER_FIRE : LASER_MELEE;
        if (hit_effect) {
            hit_effect->x = hero_sprite_battle->x;
            hit_effect->y = hero_sprite_battle->y;
        }
        laser_turn.target_x = std::trunc(battle_centre_x(hero_sprite_battle) - 40.0f);
        laser_turn.target_y = std::trunc(battle_centre_y(hero_sprite_battle) - 10.0f);
        laser_turn.monster = sprite;
        laser_turn.laser = laser;
        monster->turn_started = 1;
        return;
    }
    // After the first call, only paced calls advance the turn.
    if (!monster_turn_paced(hero))
        return;

    int32_t& wait = sprite->game_ints[MONSTER_INT_LASER_WAIT];
    // Example: wait goes from 0 to 31 over 31 paced calls, with the laser kept at (laser_x,
    // laser_y) throughout, and the 32nd paced call attacks.
    if (wait <= laser_wait_calls) {
        ++wait;
        laser->x = laser_x;
        laser->y = laser_y;
        if (laser_turn.attack == LASER_FIRE)
            hero->dodge_window = wait >= 1 && wait <= laser_window_calls;
        return;
    }
    if (laser_turn.attack == LASER_FIRE)
        laser_fire(monster, hero, battle, laser, laser_width, laser_height);
    else
        laser_melee(monster, hero, battle, hit_effect);
}

// ---------------------------------------------------------------------------
// The pounce of the snakes and the mountain's monsters

struct PounceTurn {
    int counter;           // paced calls of the wind-up, then 20 from the leap on
    uint8_t rebound;       // the jump back has started
    uint8_t apex;          // the jump back has reached its height
};

// Counts 0 to 10 form the wind-up in which the window may open, 11 to 19 follow with it closed,
// and the leap runs from 20.
static const int pounce_windup_end = 10;
static const int pounce_leap_start = 20;
static const float pounce_leap_x = 12.0f;
static const float pounce_leap_y = 5.0f;
static const float pounce_back_x = 10.0f;
static const int pounce_rebound_frame = 12;
// Slot 3 rises relative to y 201 and lands at 231, whatever home_y the caller passed.
static const float slot_3_apex_home_y = 201.0f;
static const float slot_3_home_y = 231.0f;

struct PounceArgs {
    Sprite* hit_effect;
    int32_t contact_distance;
    float home_x, home_y;
    float leap_distance;
    float target_x, target_y;
    bool hit_at_zero_ends_rebound;   // the spit's pounce
};

// The jump back home after the blow: up to 30 above home, then down, while
// the monster steps back; home ends the turn. True when the turn has ended.
static bool pounce_back(PounceTurn* pounce, MonsterRecord* monster, HeroState* hero, BattleRecord* battle,
                        const PounceArgs& args)
{
    Sprite* sprite = monster->monster_sprite;
    Sprite* hit = args.hit_effect;
    const int slot = acting_slot(battle);
    // Slot 2 rises and falls 12 pixels a call, the other slots 8.
    const float rise = slot == 2 ? 12.0f : 8.0f;
    if (hit && !hero->dodging)
        sprite_show(hit);
    // Example: a home_y of 150 gives an apex of 120. The monster rises until it is above 120, then
    // falls, but not once battle_actor_done is set.
    const float apex = (slot == 3 ? slot_3_apex_home_y : args.home_y) - 30.0f;
    if (!pounce->apex && sprite->y >= apex) {
        sprite->y -= rise;
        if (sprite->y < apex)
            pounce->apex = 1;
    } else if (!battle->battle_actor_done) {
        sprite->y += rise;
    }
    // x steps back 10 pixels a call. The turn ends on the call that brings x to home_x or less,
    // with both coordinates snapped home, whether or not the fall has finished.
    if (sprite->x > args.home_x)
        sprite->x -= pounce_back_x;
    if (sprite->x > args.home_x)
        return false;
    sprite->x = args.home_x;
    sprite->y = slot == 3 ? slot_3_home_y : args.home_y;
    if (hit)
        sprite_hide(hit);
    *pounce = PounceTurn{};
    hero->dodge_window = 0;
    monster_turn_end(monster, hero, battle);
    return true;
}

// One paced call of a pounce; true when the turn has ended.
static bool pounce_step(PounceTurn* pounce, MonsterRecord* monster, HeroState* hero, BattleRecord* battle,
                        const PounceArgs& args)
{
    Sprite* sprite = monster->monster_sprite;
    const Sprite* hero_sprite_battle = hero->battle_sprite;
    Sprite* hit = args.hit_effect;
    const int slot = acting_slot(battle);
    // The distance runs from the monster's centre to the target fixed at the turn's start, as a
    // whole number.
    const int distance = battle_whole_distance(battle_centre_x(sprite) - args.target_x,
                                               battle_centre_y(sprite) - args.target_y);

    if (pounce->counter <= pounce_windup_end) {
        ++pounce->counter;
        const int frame = hero_frame(hero);
        // The window can open only on hero frames 6, 7, 20 and 21 while he is not dodging. It is
        // then open while the monster is at least leap_distance from the target, and on other
        // frames it keeps its value.
        if ((frame == 6 || frame == 7 || frame == 20 || frame == 21) && !hero->dodging)
            hero->dodge_window = float(distance) >= args.leap_distance;
        return false;
    }
    if (pounce->counter < pounce_leap_start) {
        hero->dodge_window = 0;
        ++pounce->counter;
        return false;
    }

    hero->dodge_window = 0;
    if (hit) {
        hit->x = hero_sprite_battle->x;
        hit->y = hero_sprite_battle->y;
    }
    // The leap moves 12 pixels right a call, with slot 2 drifting 5 down and slot 3 5 up, until
    // the monster is within contact_distance.
    if (distance > args.contact_distance && !pounce->rebound) {
        if (hit)
            sprite_hide(hit);
        battle_sprite_row(sprite, MONSTER_ROW_MELEE);
        sprite->x += pounce_leap_x;
        if (slot == 2)
            sprite->y += pounce_leap_y;
        else if (slot == 3)
            sprite->y -= pounce_leap_y;
        return false;
    }
    // Out of reach after a rebound means the jump back is under way.
    if (distance > args.contact_distance)
        return pounce_back(pounce, monster, hero, battle, args);

    // Within the contact distance: the blow falls on every such call.
    if (hit)
        hit->current_frame = 0;
    if (!hero->dodging) {
        if (hit)
            sprite_show(hit);
        battle_sound_start(monster->monster_sounds[MONSTER_SOUND_HIT]);
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
        monster_hit_melee(monster, hero);
        // For the spit's pounce, a blow that leaves hp at zero clears rebound and apex. This call
        // then falls through to the contact row instead of jumping back.
        if (args.hit_at_zero_ends_rebound && hero->hp <= 0.0f) {
            pounce->rebound = 0;
            pounce->apex = 0;
        }
    }
    // A first jump back that leaves the monster still within reach (slot 3
    // with a contact distance of 30) goes on home instead of standing there.
    if (pounce->rebound)
        return pounce_back(pounce, monster, hero, battle, args);
    // The jump back starts on frame 12 of the contact row with a hop of 10 back and 12 up (8 for
    // other slots). After it, calls out of reach go through pounce_back.
    if (sprite->animation == MONSTER_ROW_POUNCE_CONTACT && sprite->current_frame == pounce_rebound_frame) {
        pounce->rebound = 1;
        sprite->x -= pounce_back_x;
        sprite->y -= slot == 2 ? 12.0f : 8.0f;
    }
    // The row is set after the frame test, so that test sees the row set on the previous call.
    battle_sprite_row(sprite, MONSTER_ROW_POUNCE_CONTACT);
    return false;
}

// ---------------------------------------------------------------------------
// monster_attack_spit

enum SpitAttack : int { SPIT_SPIT = 0, SPIT_POUNCE = 1 };

static const float spit_burst_done = 100.0f;

struct SpitTurn {
    int attack;            // SpitAttack
    float target_x, target_y;
    float speed;
    float drawn_width;
    float burst_width, burst_height;
    PounceTurn pounce;
};

// One record for whichever slot spits. The burst sizes start at the spit Sprite's own size, and
// drawn_width grows in flight.
static SpitTurn spit_turn;

static void spit_fly(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* spit,
                     int32_t spit_drift, int32_t spit_growth, int32_t hit_distance, int32_t window_near,
                     int32_t window_far)
{
    Sprite* sprite = monster->monster_sprite;
    const int distance = battle_whole_distance(battle_centre_x(spit) - spit_turn.target_x,
                                               battle_centre_y(spit) - spit_turn.target_y);
    // Within hit_distance of the target the spit bursts. The blow lands once, guarded by the
    // hero's hurt row, and the burst grows on every call after.
    if (distance < hit_distance) {
        if (!hero->dodging && hero->battle_sprite->animation != HERO_BATTLE_ROW_HURT) {
            battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
            // Poison is given only when the magic blow did positive damage.
            if (monster_hit_magic(monster, hero) > 0.0f && monster->kind == MONSTER_KIND_POISON)
                hero->hero_poisoned = 1;
        }
        spit_turn.burst_width += float(spit_growth);
        spit_turn.burst_height += float(spit_growth);
        battle_sprite_row(sprite, MONSTER_ROW_IDLE);
        sprite_animate(spit);
        sprite_draw_scaled(spit, int(spit_turn.burst_width), int(spit_turn.burst_height), back_surface);
        // Example: a width of 40 growing by 6 a call reaches 100 after 10 bursting calls, when the
        // turn ends.
        if (spit_turn.burst_width >= spit_burst_done) {
            sound_stop(monster->monster_sounds[MONSTER_SOUND_SPIT]);
            battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
            monster_turn_end(monster, hero, battle);
            spit_turn = SpitTurn{};
        }
        return;
    }

    battle_sprite_row(sprite, MONSTER_ROW_CAST);
    battle_sound_start(monster->monster_sounds[MONSTER_SOUND_SPIT]);
    // Outside the band from window_near to window_far the window closes. Inside it, the window
    // opens on hero frames 6 and 7 and keeps its last value on other frames.
    if (distance < window_near || distance > window_far)
        hero->dodge_window = 0;
    else if (hero_frame(hero) == 6 || hero_frame(hero) == 7)
        hero->dodge_window = 1;
    // The spit moves speed pixels right a paced call, drifting by spit_drift down for slot 2 and
    // up for slot 3.
    spit->x += spit_turn.speed;
    if (acting_slot(battle) == 2)
        spit->y += float(spit_drift);
    else if (acting_slot(battle) == 3)
        spit->y -= float(spit_drift);
    sprite_animate(spit);
    spit_turn.drawn_width += float(spit_growth);
    // Only the width grows in flight; the height stays the Sprite's own.
    sprite_draw_scaled(spit, int(spit_turn.drawn_width), spit->height, back_surface);
}

void monster_attack_spit(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* spit,
                         Sprite* hit_effect, int32_t spit_speed, int32_t spit_drift, int32_t spit_growth,
                         int32_t hit_distance, int32_t window_near, int32_t window_far, float home_x, float home_y,
                         float leap_distance)
{
    Sprite* sprite = monster->monster_sprite;
    const Sprite* hero_sprite_battle = hero->battle_sprite;
    if (!sprite || !hero_sprite_battle || !spit) {
        monster_turn_end(monster, hero, battle);
        return;
    }
    if (!monster->turn_started) {
        if (monster->kind == MONSTER_KIND_POISON)
            battle_sound_start(monster->monster_sounds[MONSTER_SOUND_CRY]);
        // The target is the hero's centre, truncated. The spit starts at the monster's horizontal
        // centre and top edge.
        spit_turn.target_x = std::trunc(battle_centre_x(hero_sprite_battle));
        spit_turn.target_y = std::trunc(battle_centre_y(hero_sprite_battle));
        // Spit and pounce are equally likely.
        spit_turn.attack = std::rand() % 2 == 0 ? SPIT_SPIT : SPIT_POUNCE;
        spit->x = battle_centre_x(sprite);
        spit->y = sprite->y;
        spit_turn.drawn_width = float(spit->width);
        spit_turn.burst_width = float(spit->width);
        spit_turn.burst_height = float(spit->height);
        spit_turn.speed = float(spit_speed);
        monster->turn_started = 1;
        return;
    }
    if (!monster_turn_paced(hero))
        return;
    if (spit_turn.attack == SPIT_SPIT) {
        spit_fly(monster, hero, battle, spit, spit_drift, spit_growth, hit_distance, window_near, window_far);
        return;
    }
    // The pounce uses hit_distance as its contact distance and the same target the spit would fly
    // to.
    const PounceArgs args = {hit_effect, hit_distance, home_x, home_y, leap_distance,
                             spit_turn.target_x, spit_turn.target_y, true};
    // A finished pounce zeroes the whole spit record, its pounce counters included.
    if (pounce_step(&spit_turn.pounce, monster, hero, battle, args))
        spit_turn = SpitTurn{};
}

// ---------------------------------------------------------------------------
// monster_attack_throw

enum ThrowAttack : int { THROW_THROWN = 1, THROW_POUNCE = 2, THROW_FALLING = 3 };

// A thrown projectile appears after 11 paced calls, and its impact lasts 30 calls before the blow.
// The falling wind-up lasts 30 calls, with the window open on counts 20 to 29.
static const int throw_wait_calls = 11;
static const int throw_impact_calls = 30;
static const int falling_windup_calls = 30;
static const int falling_window_first = 20;
static const int falling_window_last = 29;
static const int falling_end_frame = 14;
static const int thrown_first_frame = 4;
static const int thrown_last_frame = 7;
// The cry's frequency is set to 4000 during the falling wind-up and restored to 9000 when the
// attack ends.
static const int32_t cry_rate_falling = 4000;
static const int32_t cry_rate_normal = 9000;

struct ThrowTurn {
    int attack;            // ThrowAttack
    float target_x, target_y;
    int thrown_wait;
    int falling_wait;
    int impact_count;
    uint8_t falling_windup_over;
    PounceTurn pounce;
};

static ThrowTurn throw_turn;

static void throw_turn_end(MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    monster_turn_end(monster, hero, battle);
    throw_turn = ThrowTurn{};
}

static void throw_thrown(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* projectile,
                         Sprite* impact, int32_t divisor, int32_t window_near, int32_t window_far)
{
    // The projectile shows from the 12th paced call of the turn.
    if (throw_turn.thrown_wait < throw_wait_calls) {
        ++throw_turn.thrown_wait;
        return;
    }
    sprite_show(projectile);
    battle_sprite_row(monster->monster_sprite, MONSTER_ROW_CAST);
    battle_sound_start(monster->monster_sounds[MONSTER_SOUND_SPIT]);
    const float dx = throw_turn.target_x - projectile->x;
    // It moves only if it already showed row 1 before this call; the row is set just below.
    if (projectile->animation == 1) {
        // Each step covers 1/divisor of the remaining gap. Example: dx 200 with divisor 10 moves
        // 20, then 18.
        projectile->x += dx / float(divisor);
        projectile->y += (throw_turn.target_y - projectile->y) / float(divisor);
    }
    // The window is open while the horizontal gap lies between window_near and window_far.
    hero->dodge_window = dx >= float(window_near) && dx <= float(window_far);
    // Frame 0 is skipped, so the throw animation starts at frame 4.
    if (projectile->current_frame == 0)
        projectile->current_frame = thrown_first_frame;
    battle_sprite_row(projectile, 1);
    // Arrival depends on dx alone: below 5 pixels, including a target already passed.
    if (dx >= arrive_distance) {
        sprite_animate(projectile);
        return;
    }

    hero->dodge_window = 0;
    monster_hero_hurt(hero);
    sprite_hide(projectile);
    if (impact) {
        sprite_show(impact);
        sprite_animate(impact);
    }
    // The impact animates for 30 paced calls before the magic blow and the end of the turn. The
    // hurt row and the hide repeat on each of these calls.
    if (throw_turn.impact_count < throw_impact_calls) {
        ++throw_turn.impact_count;
        return;
    }
    monster_hit_magic(monster, hero);
    sound_stop(monster->monster_sounds[MONSTER_SOUND_SPIT]);
    if (impact)
        sprite_hide(impact);
    projectile->current_frame = thrown_last_frame;
    throw_turn_end(monster, hero, battle);
}

static void throw_falling(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, Sprite* projectile,
                          Sprite* impact, int32_t divisor)
{
    const int32_t cry = monster->monster_sounds[MONSTER_SOUND_CRY];
    // The wind-up shows the monster's cast row with the cry at its lowered frequency.
    if (!throw_turn.falling_windup_over) {
        ++throw_turn.falling_wait;
        battle_sprite_row(monster->monster_sprite, MONSTER_ROW_CAST);
        sound_set_frequency(cry, cry_rate_falling);
        hero->dodge_window = throw_turn.falling_wait >= falling_window_first &&
                             throw_turn.falling_wait <= falling_window_last;
        if (throw_turn.falling_wait >= falling_windup_calls)
            throw_turn.falling_windup_over = 1;
        return;
    }

    Sprite* falling[2] = {projectile, impact};
    hero->dodge_window = 0;
    battle_sound_start(monster->monster_sounds[MONSTER_SOUND_SPIT]);
    // The two Sprites animate only once the projectile is at or below the hero's top edge; above
    // it they are held on frame 0.
    const bool landing = projectile->y >= hero->battle_sprite->y;
    for (Sprite* sprite : falling)
        if (sprite) {
            sprite_show(sprite);
            if (landing)
                sprite_animate(sprite);
            else
                sprite->current_frame = 0;
        }
    // The hurt row shows while the projectile is still within 10 pixels of the top of the screen.
    if (!hero->dodging && projectile->y <= 10.0f)
        battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_HURT);
    for (Sprite* sprite : falling)
        if (sprite) {
            // The projectile and the impact each close 1/divisor of their gap to the target on
            // every call.
            sprite->x += (throw_turn.target_x - sprite->x) / float(divisor);
            sprite->y += (throw_turn.target_y - sprite->y) / float(divisor);
        }
    // The blow lands when the projectile's animation reaches frame 14, not on arrival.
    if (projectile->current_frame < falling_end_frame)
        return;

    monster_hit_magic(monster, hero);
    battle_sprite_row(monster->monster_sprite, MONSTER_ROW_IDLE);
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STAND);
    sound_stop(monster->monster_sounds[MONSTER_SOUND_SPIT]);
    for (Sprite* sprite : falling)
        if (sprite) {
            sprite->current_frame = 0;
            sprite_hide(sprite);
        }
    sound_set_frequency(cry, cry_rate_normal);
    throw_turn_end(monster, hero, battle);
}

void monster_attack_throw(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, int32_t type,
                          Sprite* projectile, Sprite* hit_effect, Sprite* impact, float offset_x, float offset_y,
                          int32_t divisor, float impact_dx, float impact_dy, int32_t window_near,
                          int32_t window_far, float home_x, float home_y, int32_t contact_distance,
                          float leap_distance, float target_dx, float target_dy)
{
    Sprite* sprite = monster->monster_sprite;
    const Sprite* hero_sprite_battle = hero->battle_sprite;
    if (!sprite || !hero_sprite_battle || !projectile) {
        monster_turn_end(monster, hero, battle);
        return;
    }
    if (!monster->turn_started) {
        const bool falling = type == THROW_TYPE_FALLING;
        // type chooses between thrown and falling; either way, one turn in three becomes a pounce.
        throw_turn.attack = std::rand() % 3 == 2 ? THROW_POUNCE : falling ? THROW_FALLING : THROW_THROWN;
        if (falling) {
            // A falling projectile starts at absolute y offset_y above the hero; a thrown one
            // starts beside the monster's right edge.
            projectile->x = hero_sprite_battle->x + offset_x;
            projectile->y = offset_y;
        } else {
            projectile->x = sprite->x + float(sprite->width) + offset_x;
            projectile->y = sprite->y + offset_y;
        }
        if (impact) {
            impact->x = hero_sprite_battle->x + impact_dx + (falling ? 0.0f : float(sprite->width));
            impact->y = falling ? impact_dy : hero_sprite_battle->y + impact_dy;
        }
        throw_turn.target_x = battle_centre_x(hero_sprite_battle);
        throw_turn.target_y = battle_centre_y(hero_sprite_battle);
        // Only the falling attack shifts the target by target_dx and target_dy. The pounce and the
        // thrown projectile aim at the hero's centre.
        if (throw_turn.attack == THROW_FALLING) {
            throw_turn.target_x += target_dx;
            throw_turn.target_y += target_dy;
        }
        monster->turn_started = 1;
        return;
    }
    if (!monster_turn_paced(hero))
        return;
    switch (throw_turn.attack) {
    case THROW_THROWN:
        throw_thrown(monster, hero, battle, projectile, impact, divisor, window_near, window_far);
        break;
    case THROW_FALLING:
        throw_falling(monster, hero, battle, projectile, impact, divisor);
        break;
    default: {
        const PounceArgs args = {hit_effect, contact_distance, home_x, home_y, leap_distance,
                                 throw_turn.target_x, throw_turn.target_y, false};
        // A finished pounce zeroes the whole throw record, its counters included.
        if (pounce_step(&throw_turn.pounce, monster, hero, battle, args))
            throw_turn = ThrowTurn{};
        break;
    }
    }
}

// ---------------------------------------------------------------------------

void monster_turns_clear(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3)
{
    // Every record is dropped whatever monster used it, so a battle cut off mid-turn leaves no
    // half-done attack for the next.
    MonsterRecord* const slots[BATTLE_SLOT_COUNT] = {slot1, slot2, slot3};
    for (MonsterRecord* record : slots)
        if (record)
            record->turn_started = 0;
    standard_clear();
    laser_clear();
    spit_turn = SpitTurn{};
    throw_turn = ThrowTurn{};
    boss_first_dungeon_clear();
    boss_second_dungeon_clear();
}
