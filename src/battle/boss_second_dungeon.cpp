/*
 * Runs the second dungeon's two bosses, each through one shared per-frame routine steered by a
 * constant design table. The first call of a turn rolls an attack from the design and builds its
 * Sprites, sound copies and targets in that boss's static SecondBossTurn. Later calls first run a
 * timed wind-up, with the dodge window open except for the water attack, then one step of the
 * attack per call until the step answers true. turn_end then releases everything the turn made,
 * zeroes the turn and hands over to monster_turn_end. boss_second_dungeon_clear drops a turn cut
 * off in the middle.
 */
#include "battle/boss_second_dungeon.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "battle/battle_common.h"
#include "battle/battle_effects.h"
#include "battle/battle_records.h"
#include "battle/monster_turns.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// Values start at 1; every switch on an attack sends anything other than the first four codes to
// the sequence attack.
enum SecondBossAttack : int { ATTACK_HORNS = 1, ATTACK_EYE, ATTACK_CHARGE, ATTACK_WATER, ATTACK_SEQUENCE };

// ---------------------------------------------------------------------------
// The two designs

constexpr int HORNS_PER_GROUP = 3;
constexpr int HORN_GROUPS_MAX = 2;
// Sizes the per-turn horn arrays: at most two groups of three horns each.
constexpr int HORNS_MAX = HORNS_PER_GROUP * HORN_GROUPS_MAX;

// One horn: the cell of the horn picture it shows and its start offset from the boss Sprite.
struct HornRow {
    int column, row;             // its cell of the horn picture
    float start_dx, start_dy;    // from the boss Sprite's corner
};

// Three horns that fly to one shared target; spark_row picks the row of yellow_spark_frames (0 or
// 1) used for their sparks.
struct HornGroup {
    HornRow horns[HORNS_PER_GROUP];
    float target_dx, target_dy;  // from the hero's battle Sprite's corner
    int spark_row;               // of the yellow sparks
};

// turn_set_up rolls std::rand() % roll_count, so only the first roll_count attack entries can come
// up, and repeated entries weigh more.
struct SecondBossDesign {
    int attacks[6];              // by the turn's roll
    int roll_count;
    const HornGroup* horn_groups;   // in the order they are played
    int horn_group_count;
    const char* eye_pictures[3];
    // Must stay at 2 or below: charge_step offsets the streak by a two-entry table.
    int streak_count;            // the charge's streak drawn once or twice
    const float* ray_dx;         // the water rays' x from the boss's
    int ray_count;
    int32_t heal;
    bool quiet_cry;              // the cry and burst are turned down every turn
};

constexpr HornGroup cyclops_horns[] = {
    {{{0, 0, 117, 13}, {0, 1, 107, 40}, {1, 0, 123, 70}}, 30, 20, 0},
};
// Group 2 flies first.
constexpr HornGroup omniclops_horns[] = {
    {{{0, 0, 90, 25}, {0, 1, 35, 40}, {1, 0, 50, 75}}, 30, 35, 0},
    {{{2, 0, 117, 13}, {1, 1, 107, 40}, {3, 0, 123, 70}}, 30, 20, 1},
};
// X offsets of the water rays from the boss Sprite, one per ray; their lengths match each design's
// ray_count.
constexpr float cyclops_rays[] = {80};
constexpr float omniclops_rays[] = {50, 110, 80};

// Rolls horns 2 times in 5 and eye, charge and water 1 time in 5 each; one horn group, so its
// horns never poison; water heals 10.
constexpr SecondBossDesign cyclops_design = {
    {ATTACK_HORNS, ATTACK_HORNS, ATTACK_EYE, ATTACK_CHARGE, ATTACK_WATER},
    5,
    cyclops_horns,
    1,
    {"./Maps/Dungeon2/eyefire1.bmp", "./Maps/Dungeon2/eyefire2.bmp", "./Maps/Dungeon2/eyefire3.bmp"},
    1,
    cyclops_rays,
    1,
    10,
    true,
};
// Rolls the sequence 2 times in 6 and each other attack once; two horn groups, so its horns can
// poison; two streaks, three rays, water heals 15.
constexpr SecondBossDesign omniclops_design = {
    {ATTACK_SEQUENCE, ATTACK_SEQUENCE, ATTACK_HORNS, ATTACK_EYE, ATTACK_WATER, ATTACK_CHARGE},
    6,
    omniclops_horns,
    2,
    {"./Maps/Dungeon2/eye1.bmp", "./Maps/Dungeon2/eye2.bmp", "./Maps/Dungeon2/eye3.bmp"},
    2,
    omniclops_rays,
    3,
    15,
    false,
};

// Applied to the cry and burst sounds at every set-up when the design's quiet_cry is true.
static const int cyclops_cry_volume = 80;
static const int cyclops_burst_volume = 40;
// Wind-up length, measured on host_clock_ms from the first wind-up call.
static const uint32_t windup_ms = 1000;
static const float horn_speed = 5.0f;
// Distance at which a horn, the charging boss or a water particle counts as arrived.
static const float near = 5.0f;
// A horn's spark stage ends when its spark Sprite's current_frame reaches this value.
static const int horn_spark_end = 4;
static const float charge_speed = 10.0f;
static const float charge_back_off = 100.0f;
// Copies of the cry and burst sounds made for a charge; play_all starts all of them together.
static const int charge_sounds = 3;
static const float particle_speed = 5.0f;
// Pixels added to the water ray's height each time it is drawn.
static const int ray_stretch = 170;
// The sequence's hit lands when the body Sprite's current_frame reaches this value.
static const int sequence_hit_frame = 6;
// Animation speed put back on the boss Sprite at every turn end.
static const int monster_battle_ticks = 4;

// ---------------------------------------------------------------------------
// Effect pictures

static const char horn_picture[] = "./Maps/Dungeon2/horn.bmp";
static const char yellow_sparks_picture[] = "./Maps/Dungeon2/yellow_sparks.bmp";
static const char colour_sparks_picture[] = "./Particles/colour_sparks.bmp";
static const char water_ray_picture[] = "./Maps/Dungeon2/water_ray.bmp";
static const char particle_picture[] = "./Particles/Items_Particles.bmp";

// Six-step spark sequence that shows frame 3 twice; it is passed with its length 6.
constexpr int spark_row[] = {0, 1, 2, 3, 3, 4};
// Row 0 or 1 is chosen per horn group through HornGroup::spark_row.
constexpr EffectFrame yellow_spark_frames[2][5] = {
    {{yellow_sparks_picture, 0, 0}, {yellow_sparks_picture, 1, 0}, {yellow_sparks_picture, 2, 0},
     {yellow_sparks_picture, 3, 0}, {yellow_sparks_picture, 3, 0}},
    {{yellow_sparks_picture, 0, 1}, {yellow_sparks_picture, 1, 1}, {yellow_sparks_picture, 2, 1},
     {yellow_sparks_picture, 3, 1}, {yellow_sparks_picture, 3, 1}},
};
constexpr EffectFrame colour_spark_frames[] = {
    {colour_sparks_picture, 0, 0}, {colour_sparks_picture, 1, 0}, {colour_sparks_picture, 2, 0},
    {colour_sparks_picture, 3, 0}, {colour_sparks_picture, 3, 0}};
// Used for the sparks the sequence attack draws around the hero.
constexpr EffectSpec colour_spark_spec = {70, 43, 5, colour_spark_frames, 5, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                          spark_row, 6, 3};
// Frame order 0, 1, 2, 1, shared by the eye blast and the water ray.
constexpr int blast_row[] = {0, 1, 2, 1};
constexpr EffectFrame streak_frames[] = {{"./Maps/Dungeon2/charge_right1.bmp", 0, 0},
                                         {"./Maps/Dungeon2/charge_right2.bmp", 0, 0}};
constexpr int streak_row[] = {0, 1};
// The charge streak uses SPRITE_CYCLE rather than SPRITE_SEQUENCE.
constexpr EffectSpec streak_spec = {200, 144, 2, streak_frames, 2, SPRITE_CYCLE | SPRITE_VISIBLE, streak_row, 2, 1};
constexpr EffectFrame particle_frames[] = {
    {particle_picture, 1, 3}, {particle_picture, 0, 3}, {particle_picture, 6, 0},
    {particle_picture, 5, 0}, {particle_picture, 4, 0}, {particle_picture, 3, 0},
    {particle_picture, 2, 0}, {particle_picture, 1, 0}, {particle_picture, 0, 0}};
constexpr int particle_row[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr EffectSpec particle_spec = {44, 44, 9, particle_frames, 9, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                      particle_row, 9, 4};
constexpr EffectFrame ray_frames[] = {{water_ray_picture, 0, 0}, {water_ray_picture, 1, 0}, {water_ray_picture, 2, 0}};
constexpr EffectSpec ray_spec = {70, 150, 3, ray_frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE, blast_row, 4, 4};
constexpr EffectFrame body_frames[] = {
    {"./Maps/Dungeon2/cyclop13.bmp", 0, 0}, {"./Maps/Dungeon2/t4.bmp", 0, 0}, {"./Maps/Dungeon2/t3.bmp", 0, 0},
    {"./Maps/Dungeon2/t2.bmp", 0, 0},      {"./Maps/Dungeon2/t1.bmp", 0, 0}, {"./Maps/Dungeon2/t5.bmp", 0, 0},
    {"./Maps/Dungeon2/t6.bmp", 0, 0}};
// Thirteen steps through the body frames; sequence_step ends once the body is back on frame 0
// after the hit.
constexpr int body_row[] = {0, 1, 2, 3, 4, 6, 6, 6, 6, 4, 3, 2, 1};
constexpr EffectSpec body_spec = {318, 198, 7, body_frames, 7, SPRITE_SEQUENCE | SPRITE_VISIBLE, body_row, 13, 4};
static const char water_back_picture[] = "./Maps/Dungeon2/water_back.bmp";

constexpr int PARTICLES = 4;
constexpr int SEQUENCE_SPARKS = 5;
// Particle starts are fixed places, not offsets from the boss; the sequence spark places are
// offsets from the hero's battle Sprite.
constexpr float particle_starts[PARTICLES][2] = {{100, 50}, {100, 200}, {400, 200}, {400, 50}};
constexpr float sequence_spark_places[SEQUENCE_SPARKS][2] = {{15, 0}, {15, 30}, {15, 60}, {15, 20}, {15, 40}};

// ---------------------------------------------------------------------------
// A boss's turn

struct SecondBossTurn {
    // Rolled in turn_set_up from the design's attack table.
    int attack;                  // SecondBossAttack
    // Set by turn_set_up; boss_turn clears it when windup_ms has passed, and no attack step runs
    // before then.
    uint8_t winding;             // the wind-up runs
    // The timer starts on the first wind-up call rather than at set-up.
    uint8_t timer_started;
    uint32_t timer_start;
    // Horn volley: per horn its stage (0 flying, 1 sparks, 2 done) and target.
    int horn_count;
    // Indexed like horns: with two groups, 0 to 2 are the first group and 3 to 5 the second.
    int horn_stage[HORNS_MAX];
    // Targets are fixed at set-up from where the hero was then.
    PatrolWaypoint horn_target[HORNS_MAX];
    Sprite horns[HORNS_MAX];
    // Struct copies share what effect_make made, so turn_release releases only the made entries
    // and the copies are just zeroed.
    Sprite horn_sparks[HORNS_MAX];   // [0] and [HORNS_PER_GROUP] made, the others copies
    // Charge: its path and index.
    PatrolWaypoint path[3];
    int path_index;
    // Water ray: the gathering point and who has arrived.
    float gather_x, gather_y;
    // Once set, a particle no longer moves or jitters, but it is still drawn.
    uint8_t arrived[PARTICLES];
    Sprite particles[PARTICLES];     // [1] to [3] copies of [0]
    Sprite ray;
    // Scrolled one pixel in x and drawn each water frame as the backdrop.
    BitmapImage water_back;
    // Eye blast, charge streak and sequence body.
    Sprite blast;
    Sprite streak;
    Sprite body;
    Sprite sequence_sparks[SEQUENCE_SPARKS];   // [1] to [4] copies of [0]
    // One-shot latch so each of these sounds starts once per turn.
    uint8_t sound_played;        // the eye blast's sound, the sequence's roar
    // Keeps the sequence's hit to a single landing.
    uint8_t hit_landed;
    // Copies of the monster's sounds so several can play at once; play_all and replica read them
    // by count and index.
    SoundReplicas cry, hit, burst;
};

// One turn per boss, living across calls until the turn ends; both start zeroed.
static SecondBossTurn cyclops_turn, omniclops_turn;

// Releases whatever the turn made and forgets it.
static void turn_release(SecondBossTurn* turn)
{
    // Made Sprites only: each horn, but only each group's first spark Sprite.
    for (int k = 0; k < HORNS_MAX; ++k) {
        effect_release(&turn->horns[k]);
        if (k % HORNS_PER_GROUP == 0)
            effect_release(&turn->horn_sparks[k]);
    }
    // Particles 1 to 3 and sequence sparks 1 to 4 are copies of entry 0, so only entry 0 is
    // released.
    effect_release(&turn->particles[0]);
    effect_release(&turn->ray);
    effect_release(&turn->blast);
    effect_release(&turn->streak);
    effect_release(&turn->body);
    effect_release(&turn->sequence_sparks[0]);
    bitmap_destroy(&turn->water_back);
    replicas_delete(&turn->cry);
    replicas_delete(&turn->hit);
    replicas_delete(&turn->burst);
    // Zeroing resets attack, winding, timer, stages, path index, arrivals and latches, so the next
    // set-up starts clean.
    std::memset(turn, 0, sizeof *turn);
}

// Releases the turn first, then puts the boss's animation speed back and lets monster_turn_end
// close the turn.
static void turn_end(SecondBossTurn* turn, MonsterRecord* monster, HeroState* hero, BattleRecord* battle)
{
    turn_release(turn);
    sprite_set_anim_speed(monster->monster_sprite, monster_battle_ticks);
    monster_turn_end(monster, hero, battle);
}

// Starts every copy in the set; a set with count 0 starts nothing.
static void play_all(const SoundReplicas* set)
{
    for (int k = 0; k < set->count; ++k)
        battle_sound_start(replica(set, k));
}

// ---------------------------------------------------------------------------
// Set-up

static void horns_make(SecondBossTurn* turn, const SecondBossDesign& design, const Sprite* boss, const Sprite* hero,
                       int32_t cry, int32_t hit)
{
    // For example, two groups give 6 horns, with group g at indices 3g to 3g+2.
    turn->horn_count = design.horn_group_count * HORNS_PER_GROUP;
    for (int g = 0; g < design.horn_group_count; ++g) {
        const HornGroup& group = design.horn_groups[g];
        const int first = g * HORNS_PER_GROUP;
        // One spark Sprite is made per group at its first index; the loop below copies it into the
        // group's other entries.
        effect_make(&turn->horn_sparks[first],
                    EffectSpec{70, 43, 5, yellow_spark_frames[group.spark_row], 5, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                               spark_row, 6, 3});
        for (int h = 0; h < HORNS_PER_GROUP; ++h) {
            const HornRow& row = group.horns[h];
            const int k = first + h;
            const EffectFrame frame = {horn_picture, row.column, row.row};
            effect_make(&turn->horns[k], EffectSpec{70, 75, 1, &frame, 1, SPRITE_VISIBLE, nullptr, 0, 4});
            // Each horn starts at its own offset from the boss Sprite's corner.
            effect_place(&turn->horns[k], boss->x + row.start_dx, boss->y + row.start_dy);
            if (h > 0)
                turn->horn_sparks[k] = turn->horn_sparks[first];
            // All three horns of a group share the target, taken from the hero's position now.
            turn->horn_target[k].x = hero->x + group.target_dx;
            turn->horn_target[k].y = hero->y + group.target_dy;
        }
    }
    // One cry and one hit copy per horn, indexed like the horns.
    replicas_make(&turn->cry, cry, turn->horn_count);
    replicas_make(&turn->hit, hit, turn->horn_count);
}

static void water_make(SecondBossTurn* turn, const Sprite* boss)
{
    effect_make(&turn->particles[0], particle_spec);
    for (int k = 1; k < PARTICLES; ++k)
        turn->particles[k] = turn->particles[0];
    // Each particle starts at its fixed place in particle_starts.
    for (int k = 0; k < PARTICLES; ++k)
        effect_place(&turn->particles[k], particle_starts[k][0], particle_starts[k][1]);
    // For example, a boss at (400, 100) makes the particles gather at (490, 150).
    turn->gather_x = boss->x + 90.0f;
    turn->gather_y = boss->y + 50.0f;
    effect_make(&turn->ray, ray_spec);
    effect_place(&turn->ray, boss->x + 80.0f, boss->y - 170.0f);
    effect_image_make(&turn->water_back, water_back_picture);
}

static void turn_set_up(SecondBossTurn* turn, const SecondBossDesign& design, MonsterRecord* monster,
                        const HeroState* hero)
{
    const Sprite* boss = monster->monster_sprite;
    const Sprite* hero_sprite = hero->battle_sprite;
    // Releases anything left from an earlier turn before building new effects.
    turn_release(turn);
    // For the second design a roll of 0 or 1 picks the sequence, so it comes up 1 time in 3.
    turn->attack = design.attacks[std::rand() % design.roll_count];
    if (design.quiet_cry) {
        sound_set_volume(monster->monster_sounds[MONSTER_SOUND_CRY], cyclops_cry_volume);
        sound_set_volume(monster->monster_sounds[MONSTER_SOUND_BURST], cyclops_burst_volume);
    }
    switch (turn->attack) {
    case ATTACK_HORNS:
        horns_make(turn, design, boss, hero_sprite, monster->monster_sounds[MONSTER_SOUND_CRY],
                   monster->monster_sounds[MONSTER_SOUND_HIT]);
        break;
    case ATTACK_EYE: {
        const EffectFrame frames[3] = {
            {design.eye_pictures[0], 0, 0}, {design.eye_pictures[1], 0, 0}, {design.eye_pictures[2], 0, 0}};
        effect_make(&turn->blast, EffectSpec{300, 200, 3, frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE, blast_row, 4, 4});
        break;
    }
    // The run keeps the boss's y the whole way; for example, a boss at x 500 and a hero at x 100
    // give path x 400, 0 and 500.
    case ATTACK_CHARGE:
        turn->path[0].x = boss->x - charge_back_off;
        turn->path[0].y = boss->y;
        turn->path[1].x = hero_sprite->x - charge_back_off;
        turn->path[1].y = boss->y;
        turn->path[2].x = boss->x;
        turn->path[2].y = boss->y;
        effect_make(&turn->streak, streak_spec);
        replicas_make(&turn->cry, monster->monster_sounds[MONSTER_SOUND_CRY], charge_sounds);
        replicas_make(&turn->burst, monster->monster_sounds[MONSTER_SOUND_BURST], charge_sounds);
        break;
    case ATTACK_WATER: water_make(turn, boss); break;
    // Reached by ATTACK_SEQUENCE; the body and five spark entries are made here.
    default:
        effect_make(&turn->sequence_sparks[0], colour_spark_spec);
        for (int k = 1; k < SEQUENCE_SPARKS; ++k)
            turn->sequence_sparks[k] = turn->sequence_sparks[0];
        effect_make(&turn->body, body_spec);
        // Three burst copies, started together when the sequence hit lands.
        replicas_make(&turn->burst, monster->monster_sounds[MONSTER_SOUND_BURST], 3);
        break;
    }
    turn->winding = 1;
    // Marks the turn as set up, so later calls of boss_turn skip turn_set_up.
    monster->turn_started = 1;
}

// ---------------------------------------------------------------------------
// The attacks; each answers true when the turn has ended.

static bool horns_step(SecondBossTurn* turn, MonsterRecord* monster, HeroState* hero, bool poisons)
{
    Sprite* boss = monster->monster_sprite;
    // Shows the boss's horn row and animates it on every horn frame.
    battle_sprite_row(boss, SECOND_BOSS_ROW_HORNS);
    sprite_animate(boss);
    bool all_done = true;
    // Every horn runs its own stages; the volley ends only when all reach stage 2.
    for (int k = 0; k < turn->horn_count; ++k) {
        Sprite* horn = &turn->horns[k];
        Sprite* sparks = &turn->horn_sparks[k];
        switch (turn->horn_stage[k]) {
        case 0:
            // On arrival the horn switches to sparks but is still drawn this frame.
            if (effect_move_toward(horn, turn->horn_target[k].x, turn->horn_target[k].y, horn_speed, near))
                turn->horn_stage[k] = 1;
            sprite_draw(horn, back_surface);
            battle_sound_start(replica(&turn->cry, k));
            break;
        case 1:
            // The sparks sit 10 px left of and 10 px below the horn's corner and are drawn 20 px
            // larger in each direction.
            effect_place(sparks, horn->x - 10.0f, horn->y + 10.0f);
            sprite_animate(sparks);
            sprite_draw_scaled(sparks, sparks->width + 20, sparks->height + 20, back_surface);
            battle_sound_start(replica(&turn->hit, k));
            // Only each group's first horn calls monster_hero_hurt, on each frame of its spark
            // stage.
            if (k % HORNS_PER_GROUP == 0)
                monster_hero_hurt(hero);
            if (sparks->current_frame == horn_spark_end)
                turn->horn_stage[k] = 2;
            break;
        default: break;
        }
        all_done = all_done && turn->horn_stage[k] == 2;
    }
    if (!all_done)
        return false;
    const bool dodged = hero->dodging;
    // monster_hit_melee always runs; poison needs a positive hit, a two-group design and no dodge.
    if (monster_hit_melee(monster, hero) > 0.0f && poisons && !dodged)
        hero->hero_poisoned = 1;
    return true;
}

static bool eye_step(SecondBossTurn* turn, MonsterRecord* monster, HeroState* hero)
{
    Sprite* boss = monster->monster_sprite;
    const int32_t sound = monster->monster_sounds[MONSTER_SOUND_PROJECTILE];
    // The blast follows the boss Sprite and calls monster_hero_hurt on every frame until its sound
    // stops.
    effect_place(&turn->blast, boss->x, boss->y);
    battle_sprite_row(boss, SECOND_BOSS_ROW_EYE);
    monster_hero_hurt(hero);
    sprite_animate(&turn->blast);
    sprite_draw(&turn->blast, back_surface);
    if (!turn->sound_played) {
        battle_sound_start(sound);
        turn->sound_played = 1;
    }
    // A blast whose sound never loaded ends at once rather than never.
    if (sound_is_playing(sound))
        return false;
    // A dodge spares only the attack and defence drops; monster_hit_magic runs either way.
    if (!hero->dodging) {
        hero->attack_down = 1;
        hero->defense_down = 1;
    }
    monster_hit_magic(monster, hero);
    return true;
}

static bool charge_step(SecondBossTurn* turn, const SecondBossDesign& design, MonsterRecord* monster,
                        HeroState* hero)
{
    Sprite* boss = monster->monster_sprite;
    // Path points 0 to 2 are active; every copy of the cry is started on each moving frame.
    if (turn->path_index <= 2) {
        play_all(&turn->cry);
        const PatrolWaypoint& point = turn->path[turn->path_index];
        if (effect_move_toward(boss, point.x, point.y, charge_speed, near)) {
            // Arriving at the point near the hero starts the bursts and calls monster_hero_hurt
            // once.
            if (turn->path_index == 1) {
                play_all(&turn->burst);
                monster_hero_hurt(hero);
            }
            ++turn->path_index;
        }
    }
    // The streak is drawn only while the boss runs toward the hero.
    if (turn->path_index == 1) {
        constexpr float streak_dx[2] = {20.0f, -50.0f};
        sprite_animate(&turn->streak);
        for (int k = 0; k < design.streak_count; ++k) {
            effect_place(&turn->streak, boss->x + streak_dx[k], boss->y);
            sprite_draw(&turn->streak, back_surface);
        }
    }
    // Ends only once the boss is home and the monster's own burst sound, not its copies, has
    // stopped.
    if (turn->path_index < 3 || sound_is_playing(monster->monster_sounds[MONSTER_SOUND_BURST]))
        return false;
    monster_hit_melee(monster, hero);
    return true;
}

static bool water_step(SecondBossTurn* turn, const SecondBossDesign& design, MonsterRecord* monster,
                       HeroState* hero, BattleRecord* battle)
{
    Sprite* boss = monster->monster_sprite;
    // hero_hit and the marker stay set for the whole gathering, and hero_hit is cleared at the
    // end.
    battle->hero_hit = 1;
    battle->marker_x = boss->x;
    // For example, a boss at y 100 with height 200 puts the marker at y 150.
    battle->marker_y = boss->y + float(boss->height / 2) - 50.0f;
    bool all_arrived = true;
    for (int k = 0; k < PARTICLES; ++k) {
        if (turn->arrived[k])
            continue;
        Sprite* particle = &turn->particles[k];
        // Passes 0 as the arrival distance; arrival is judged below with near after a jitter of
        // -1, 0 or 1 px on each axis.
        effect_move_toward(particle, turn->gather_x, turn->gather_y, particle_speed, 0.0f);
        particle->x += float(std::rand() % 3 - 1);
        particle->y += float(std::rand() % 3 - 1);
        battle_sound_start(monster->monster_sounds[MONSTER_SOUND_BOSS_6]);
        if (effect_distance(particle, turn->gather_x, turn->gather_y) <= near)
            turn->arrived[k] = 1;
        else
            all_arrived = false;
    }

    // Drawing order: backdrop, boss, hero, rays, then particles on top.
    bitmap_scroll(&turn->water_back, 1, 0);
    bitmap_draw_to_back(&turn->water_back, false);
    sprite_draw(boss, back_surface);
    sprite_draw(hero->battle_sprite, back_surface);
    sprite_animate(&turn->ray);
    // The one ray Sprite is placed and drawn once per ray offset, for example three times at +50,
    // +110 and +80 for the second design.
    for (int k = 0; k < design.ray_count; ++k) {
        effect_place(&turn->ray, boss->x + design.ray_dx[k], boss->y - 170.0f);
        sprite_draw_scaled(&turn->ray, turn->ray.width, turn->ray.height + ray_stretch, back_surface);
    }
    for (Sprite& particle : turn->particles) {
        sprite_animate(&particle);
        sprite_draw(&particle, back_surface);
    }
    if (!all_arrived)
        return false;

    // Heals once, when every particle has arrived; no upper bound on hp is applied here.
    monster->hp += design.heal;
    sound_stop(monster->monster_sounds[MONSTER_SOUND_BOSS_6]);
    sound_play(monster->monster_sounds[MONSTER_SOUND_BOSS_7], 0);
    battle->hero_hit = 0;
    battle->flash_request = 1;
    return true;
}

static bool sequence_step(SecondBossTurn* turn, MonsterRecord* monster, HeroState* hero)
{
    Sprite* boss = monster->monster_sprite;
    if (!turn->sound_played) {
        battle_sound_start(monster->monster_sounds[MONSTER_SOUND_BOSS_9]);
        turn->sound_played = 1;
    }
    // Lands once, on the frame the body reaches sequence_hit_frame; the first copy goes through
    // battle_sound_start, the other two through sound_play.
    if (!turn->hit_landed && turn->body.current_frame == sequence_hit_frame) {
        battle_sound_start(replica(&turn->burst, 0));
        sound_play(replica(&turn->burst, 1), 0);
        sound_play(replica(&turn->burst, 2), 0);
        turn->hit_landed = 1;
        monster_hero_hurt(hero);
    }
    effect_place(&turn->body, boss->x, boss->y);
    sprite_animate(&turn->body);
    sprite_draw(&turn->body, back_surface);
    // Sparks are drawn on the hero only after the hit and only while the hero is not dodging.
    if (turn->hit_landed && !hero->dodging)
        for (int k = 0; k < SEQUENCE_SPARKS; ++k) {
            Sprite* sparks = &turn->sequence_sparks[k];
            effect_place(sparks, hero->battle_sprite->x + sequence_spark_places[k][0],
                         hero->battle_sprite->y + sequence_spark_places[k][1]);
            sprite_animate(sparks);
            sprite_draw(sparks, back_surface);
        }
    // Ends when the body has come back to frame 0 after the hit.
    if (!turn->hit_landed || turn->body.current_frame != 0)
        return false;
    monster_hit_melee(monster, hero);
    return true;
}

// ---------------------------------------------------------------------------

static void boss_turn(SecondBossTurn* turn, const SecondBossDesign& design, MonsterRecord* monster,
                      HeroState* hero, BattleRecord* battle)
{
    // Without either Sprite the turn ends at once, with no set-up or attack.
    if (!monster->monster_sprite || !hero->battle_sprite) {
        turn_end(turn, monster, hero, battle);
        return;
    }
    if (!monster->turn_started)
        turn_set_up(turn, design, monster, hero);
    // Each wind-up call only times the wait and returns, so nothing of the attack is drawn yet.
    if (turn->winding) {
        const uint32_t now = host_clock_ms();
        if (!turn->timer_started) {
            turn->timer_started = 1;
            turn->timer_start = now;
        }
        // The water attack never opens the dodge window.
        hero->dodge_window = turn->attack != ATTACK_WATER;
        // Unsigned subtraction keeps the elapsed time right across a clock wrap; for example, a
        // start of 5000 and a now of 6000 end the wind-up.
        if (now - turn->timer_start >= windup_ms) {
            turn->winding = 0;
            hero->dodge_window = 0;
        }
        return;
    }

    bool ended;
    switch (turn->attack) {
    case ATTACK_HORNS: ended = horns_step(turn, monster, hero, design.horn_group_count > 1); break;
    case ATTACK_EYE: ended = eye_step(turn, monster, hero); break;
    case ATTACK_CHARGE: ended = charge_step(turn, design, monster, hero); break;
    case ATTACK_WATER: ended = water_step(turn, design, monster, hero, battle); break;
    default: ended = sequence_step(turn, monster, hero); break;
    }
    // The step that answers true is the last one; turn_end then releases and zeroes the turn.
    if (ended)
        turn_end(turn, monster, hero, battle);
}

// The two float parameters and the string are ignored.
void boss_attack_cyclops(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float, const char*)
{
    boss_turn(&cyclops_turn, cyclops_design, monster, hero, battle);
}

// Same routine as the first boss, with the second design and its own turn state.
void boss_attack_omniclops(MonsterRecord* monster, HeroState* hero, BattleRecord* battle, float, float, const char*)
{
    boss_turn(&omniclops_turn, omniclops_design, monster, hero, battle);
}

void boss_second_dungeon_clear()
{
    // The sound copies of a cut-off turn are only forgotten: the scene that
    // ends after a defeat deletes every sound slot, and a later scene may
    // have loaded its own sounds into the same slots.
    for (SecondBossTurn* turn : {&cyclops_turn, &omniclops_turn}) {
        turn->cry.count = turn->hit.count = turn->burst.count = 0;
        // The release then drops the Sprites and backdrop and zeroes the rest, so the next
        // battle's set-up starts fresh.
        turn_release(turn);
    }
}
