/*
 * Carries out the hero's two spells, Thunder and Water, one battle frame per call, and runs the
 * two-skill combinations. Each spell keeps its effects and progress in file statics: they are
 * built on the first call, stepped and drawn on each later call, and released when the spell ends,
 * where the hero's chosen flag is cleared and battle_hero_action_end hands the turn back.
 * Combinations move through a phase kept between calls: combo_start picks the first skill,
 * combo_chain, once that skill's action is done, decides whether to reopen the turn, and the next
 * combo_start picks the second skill. magic_release and magic_reset drop whatever an interrupted
 * spell or combination left behind.
 */
#include "battle/battle_magic.h"

#include <cstring>

#include "battle/battle_common.h"
#include "battle/battle_effects.h"
#include "battle/battle_hero_turn.h"
#include "battle/skill_attacks.h"
#include "hero/hero_state.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// The frame the hero holds while a spell works.
static const int cast_frame = 5;

// Draws the monsters' Sprites in the given places again (1 to 3), over an
// effect that covers the whole picture.
static void monsters_redraw(const HeroTurn* turn, const int* places, int count)
{
    // Each place goes through battle_slot_record, and a place without a record or without a Sprite
    // is skipped.
    for (int k = 0; k < count; ++k)
        if (MonsterRecord* record = battle_slot_record(turn->slots, places[k]))
            if (record->monster_sprite)
                sprite_draw(record->monster_sprite, back_surface);
}

// ---------------------------------------------------------------------------
// Thunder Magic

// Bolt state: 0 idle, 1 set up, 2 to 4 bolts fallen, 5 finished.
enum ThunderState : int { THUNDER_IDLE = 0, THUNDER_SET_UP = 1, THUNDER_FINISHED = 5 };

// Progress of the current Thunder cast, kept across frames; it only returns to THUNDER_IDLE
// through thunder_release.
static int thunder_state;
static Sprite thunder_green, thunder_bolt;
// Fixed on the setup frame from the target's Sprite, so the bolts stay put even while the target's
// picture changes.
static float thunder_strike_x, thunder_strike_y;

constexpr EffectFrame green_frames[] = {
    {"./Particles/green_r1.bmp", 0, 0}, {"./Particles/green_r2.bmp", 0, 0}, {"./Particles/green_r3.bmp", 0, 0},
    {"./Particles/green_r4.bmp", 0, 0}, {"./Particles/green_r5.bmp", 0, 0},
};
constexpr int green_row[] = {0, 1, 2, 3, 4};
// The full-picture green overlay, shown from spell level 2 on.
constexpr EffectSpec green_spec = {640, 480, 5, green_frames, 5, SPRITE_SEQUENCE | SPRITE_VISIBLE, green_row, 5, 4};
constexpr EffectFrame bolt_frames[] = {
    {"./Particles/thunder1.bmp", 0, 0}, {"./Particles/thunder2.bmp", 0, 0}, {"./Particles/thunder3.bmp", 0, 0},
};
constexpr int bolt_row[] = {0, 1, 2};
constexpr EffectSpec bolt_spec = {124, 254, 3, bolt_frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE, bolt_row, 3, 4};

// Passed to skill_level with the hero's thunder_uses; levels 1 to 3 index the tables below as
// level - 1.
static const int32_t thunder_level2_from = 101;
static const int32_t thunder_level3_from = 250;
// By level: the spell's bonus on the hero's magic, the extra points a
// thunder-weak monster loses.
constexpr float thunder_bonus[3] = {2.0f, 3.0f, 4.0f};
constexpr int32_t thunder_weak_points[3] = {5, 6, 7};
// Only counts towards the no-damage and big-hit judgement, not towards the damage dealt.
static const float thunder_weak_flag_bonus = 5.0f;
static const float big_hit_points = 10.0f;
// The fallen bolts stand this far left of the strike point: the first, the
// second (from state 3) and the third (from state 4).
constexpr float bolt_left[3] = {90.0f, 70.0f, 60.0f};
// The monsters standing at or behind each target, drawn again over the green.
constexpr int thunder_front[3][3] = {{2, 1, 0}, {2, 0, 0}, {2, 1, 3}};
// Only the first thunder_front_count[k] entries of a row are used, so the trailing zeros are never
// drawn.
constexpr int thunder_front_count[3] = {2, 1, 3};

// Releases both effects and sets the state back to idle, so the next cast builds them again.
static void thunder_release()
{
    effect_release(&thunder_green);
    effect_release(&thunder_bolt);
    thunder_state = THUNDER_IDLE;
}

// Runs when the target has gone and again on the frame after damage. It also puts the target back
// in its idle row, since each fallen bolt left it in the hurt row.
static void thunder_end(const HeroTurn* turn, MonsterRecord* target)
{
    thunder_release();
    turn->hero->thunder_chosen = 0;
    if (target && target->monster_sprite)
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_IDLE);
    battle_hero_action_end(turn);
}

// Example: magic 8 at level 2 with magic defense 4 hands 8 + 3 - 4 = 7 to monster_wound; a
// thunder-weak target also loses 6 more points, clamped at 0.
static void thunder_damage(const HeroTurn* turn, MonsterRecord* target, int level)
{
    monster_wound(target, turn->hero->magic + thunder_bonus[level - 1] - target->magic_defense);
    if (target->thunder_weak == 1) {
        target->hp -= thunder_weak_points[level - 1];
        if (target->hp < 0)
            target->hp = 0;
    }
}

// Each bolt hangs from the top of the picture, y 0, and is drawn at a height equal to the strike
// point's y, so it reaches down to the target's feet.
static void bolt_draw(float left)
{
    effect_place(&thunder_bolt, thunder_strike_x - left, 0.0f);
    sprite_draw_scaled(&thunder_bolt, thunder_bolt.width, int(thunder_strike_y), back_surface);
}

void magic_thunder(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    BattleRecord* battle = turn->battle;
    MonsterRecord* target = battle_hero_target(turn);
    // The target can be missing or have no Sprite; the spell is then dropped and the action handed
    // back at once.
    if (!target || !target->monster_sprite) {
        thunder_end(turn, target);
        return;
    }
    const Sprite* aim = target->monster_sprite;
    const int level = skill_level(hero->thunder_uses, thunder_level2_from, thunder_level3_from);
    const int32_t thunder_sound = hero->battle_sounds[BATTLE_SOUND_THUNDER2];

    // Setup happens only once per cast. The strike point is the target's centre x and 10 above the
    // bottom of its Sprite.
    if (thunder_state == THUNDER_IDLE) {
        effect_make(&thunder_green, green_spec);
        effect_make(&thunder_bolt, bolt_spec);
        thunder_strike_x = battle_centre_x(aim);
        thunder_strike_y = aim->y + float(aim->height) - 10.0f;
        thunder_state = THUNDER_SET_UP;
    }
    // Checked before the hero animates, so the frame after damage only tidies up and ends the
    // action.
    if (thunder_state == THUNDER_FINISHED) {
        thunder_end(turn, target);
        return;
    }
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_STANCE);
    // Until the hero reaches the cast frame nothing else happens. Each call steps him once more on
    // the shared timer.
    if (!battle_hero_until_frame(hero, cast_frame))
        return;

    sprite_animate(&thunder_bolt);
    // Always uses the level 1 bonus and the weak flag bonus, whatever the level. Example: magic 6,
    // defense 2, not weak gives 6 + 2 - 2 = 6, which is neither 0 or less nor 10 or more, so
    // neither flag is set.
    const float judged = hero->magic + thunder_bonus[0] - target->magic_defense +
                         (target->thunder_weak == 1 ? thunder_weak_flag_bonus : 0.0f);
    if (judged <= 0.0f)
        battle->no_damage = 1;
    else if (judged >= big_hit_points)
        battle->big_hit = 1;

    if (level >= 2) {
        sprite_animate(&thunder_green);
        sprite_draw(&thunder_green, back_surface);
        // battle_hero_target returned a record, so battle_target is 1 to 3 and place indexes
        // thunder_front safely.
        const int place = hero->battle_target - 1;
        monsters_redraw(turn, thunder_front[place], thunder_front_count[place]);
    }

    // One bolt falls each time the thunder sound is silent, up to one per level: level 3 takes the
    // state from 1 to 2, 3 and 4. Meanwhile the other thunder sound is started.
    if (thunder_state <= level && !sound_is_playing(thunder_sound)) {
        battle->flash_request = 1;
        sound_play(thunder_sound, 0);
        ++thunder_state;
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_HURT);
    } else {
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_THUNDER_C]);
    }

    // The bolts stay drawn on each frame once they have fallen; level 1 never shows the second or
    // third bolt.
    if (thunder_state >= 2)
        bolt_draw(bolt_left[0]);
    if (level >= 2 && thunder_state > 2)
        bolt_draw(bolt_left[1]);
    if (level >= 3 && thunder_state >= 4)
        bolt_draw(bolt_left[2]);

    // The state goes past the level only on the frame the last bolt falls, and its sound is still
    // playing then. Damage therefore waits for that sound to finish and is applied just once,
    // because the state jumps to THUNDER_FINISHED.
    if (thunder_state == level + 1 && !sound_is_playing(thunder_sound)) {
        thunder_state = THUNDER_FINISHED;
        thunder_damage(turn, target, level);
    }
}

// ---------------------------------------------------------------------------
// Water Magic

constexpr int WATER_DROPS = 4;

// Set by water_make and cleared by water_release, so the effects are built once per cast.
static uint8_t water_set_up;
// Per drop, whether it has reached the gathering point; an arrived drop is no longer moved or
// drawn.
static uint8_t water_arrived[WATER_DROPS];
static BitmapImage water_back;
static Sprite water_ray, water_drops[WATER_DROPS], water_icon;   // drops [1] to [3] copy [0]

static const char water_ray_picture[] = "./Maps/Dungeon2/water_ray.bmp";
constexpr EffectFrame water_ray_frames[] = {{water_ray_picture, 0, 0}, {water_ray_picture, 1, 0}, {water_ray_picture, 2, 0}};
constexpr int water_ray_row[] = {0, 1, 2, 1};
constexpr EffectSpec water_ray_spec = {70, 150, 3, water_ray_frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE, water_ray_row, 4, 4};
static const char drop_picture[] = "./Particles/Items_Particles.bmp";
constexpr EffectFrame drop_frames[] = {
    {drop_picture, 1, 3}, {drop_picture, 0, 3}, {drop_picture, 6, 0}, {drop_picture, 5, 0}, {drop_picture, 4, 0},
    {drop_picture, 3, 0}, {drop_picture, 2, 0}, {drop_picture, 1, 0}, {drop_picture, 0, 0},
};
constexpr int drop_row[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Plays once, unlike the other effects, which loop.
constexpr EffectSpec drop_spec = {44, 44, 9, drop_frames, 9, SPRITE_SEQUENCE | SPRITE_PLAY_ONCE | SPRITE_VISIBLE,
                                  drop_row, 9, 4};
constexpr EffectFrame water_icon_frames[] = {{"guis.bmp", 0, 2}};
constexpr EffectSpec water_icon_spec = {44, 44, 1, water_icon_frames, 1, SPRITE_VISIBLE, nullptr, 0, 4};
static const char water_back_picture[] = "./Maps/Dungeon2/water_back.bmp";

// Passed to skill_level with water_uses; level 2 shows the backdrop and level 3 three rays.
static const int32_t water_level2_from = 151;
static const int32_t water_level3_from = 251;
// The share of the maximum healed, on top of the hero's magic, by level.
constexpr float water_share[3] = {10.0f, 20.0f, 30.0f};
// The drops start around the hero and gather at his centre.
constexpr float drop_starts[WATER_DROPS][2] = {{-80, -80}, {-80, 80}, {140, 80}, {140, -80}};
// The fourth drop moves faster, 5 against 2.
constexpr float drop_speeds[WATER_DROPS] = {2.0f, 2.0f, 2.0f, 5.0f};
static const float drop_gather = 30.0f;
static const float drop_near = 5.0f;
// The rays: their x from the hero's by level, all 200 above him.
constexpr float ray_dx[3] = {20.0f, -10.0f, 50.0f};
static const float ray_above = 200.0f;
static const int ray_stretch = 170;

// Sets up every Water effect around the hero's current place. The ray's place here is replaced
// each frame by ray_dx and ray_above.
static void water_make(const Sprite* hero_sprite)
{
    effect_image_make(&water_back, water_back_picture);
    effect_make(&water_drops[0], drop_spec);
    // The copies are struct copies of drop 0 and are released along with it in water_release.
    for (int k = 1; k < WATER_DROPS; ++k)
        water_drops[k] = water_drops[0];
    for (int k = 0; k < WATER_DROPS; ++k)
        effect_place(&water_drops[k], hero_sprite->x + drop_starts[k][0], hero_sprite->y + drop_starts[k][1]);
    effect_make(&water_ray, water_ray_spec);
    effect_place(&water_ray, hero_sprite->x + 80.0f, hero_sprite->y - 170.0f);
    effect_make(&water_icon, water_icon_spec);
    water_set_up = 1;
}

// The backdrop is zeroed after being destroyed, and the arrival flags are cleared, so the next
// cast starts fresh.
static void water_release()
{
    bitmap_destroy(&water_back);
    std::memset(&water_back, 0, sizeof water_back);
    effect_release(&water_drops[0], water_drops + 1, WATER_DROPS - 1);
    effect_release(&water_ray);
    effect_release(&water_icon);
    std::memset(water_arrived, 0, sizeof water_arrived);
    water_set_up = 0;
}

// The spell ends once all four drops have reached the hero, however long that takes. Unlike
// Thunder it does not wait for the cast frame.
void magic_water(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    const int level = skill_level(hero->water_uses, water_level2_from, water_level3_from);
    // The effects are built around the hero on the first frame of the cast, which fixes where the
    // drops start.
    if (!water_set_up)
        water_make(sprite);

    if (level >= 2)
        bitmap_draw_to_back(&water_back, false);
    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_HEAL]);
    sprite_animate(&water_ray);
    // Levels 1 and 2 draw one ray at ray_dx[0]; level 3 adds the two at -10 and 50. Each ray is
    // stretched 170 taller than its picture.
    for (int k = 0; k < (level >= 3 ? 3 : 1); ++k) {
        effect_place(&water_ray, sprite->x + ray_dx[k], sprite->y - ray_above);
        sprite_draw_scaled(&water_ray, water_ray.width, water_ray.height + ray_stretch, back_surface);
    }
    battle_sprite_row(sprite, HERO_BATTLE_ROW_STANCE);
    // The result is ignored: the hero keeps stepping towards the cast frame while the drops move.
    battle_hero_until_frame(hero, cast_frame);
    sprite_draw(sprite, back_surface);
    constexpr int all_places[] = {1, 2, 3};
    monsters_redraw(turn, all_places, 3);

    // The drops gather 30 right of and 30 below the hero's top-left corner.
    const float gather_x = sprite->x + drop_gather, gather_y = sprite->y + drop_gather;
    bool all_arrived = true;
    for (int k = 0; k < WATER_DROPS; ++k) {
        // effect_move_toward reports arrival within drop_near (5) of the point. Once set, the flag
        // keeps the drop still and hidden.
        if (!water_arrived[k] &&
            effect_move_toward(&water_drops[k], gather_x, gather_y, drop_speeds[k], drop_near))
            water_arrived[k] = 1;
        if (!water_arrived[k]) {
            sprite_animate(&water_drops[k]);
            sprite_draw(&water_drops[k], back_surface);
            all_arrived = false;
        }
    }
    effect_place(&water_icon, sprite->x, sprite->y);
    sprite_draw(&water_icon, back_surface);
    // The icon is drawn on each frame, the last one included, before the heal.
    if (!all_arrived)
        return;

    turn->battle->flash_request = 1;
    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_HEAL2]);
    sound_stop(hero->battle_sounds[BATTLE_SOUND_HEAL]);
    // Heals a percentage of the maximum, the hero's magic plus the level's share. Example: hp_max
    // 200, magic 5, level 1 gives 200 * 15 * 0.01 = 30, clamped at hp_max.
    hero->hp += hero->hp_max * (hero->magic + water_share[level - 1]) * 0.01f;
    if (hero->hp >= hero->hp_max)
        hero->hp = hero->hp_max;
    water_release();
    hero->water_chosen = 0;
    battle_hero_action_end(turn);
}

// Drops both spells' effects and progress, so a spell cut short starts from setup next time.
void magic_release()
{
    thunder_release();
    water_release();
}

// ---------------------------------------------------------------------------
// Skill combinations

// 1 a combination may start, 2 its first skill runs, 3 its second is due.
enum ComboPhase : int { COMBO_READY = 1, COMBO_FIRST = 2, COMBO_SECOND_DUE = 3 };

// Kept between calls. COMBO_FIRST lasts while the first skill runs, until combo_chain moves the
// phase on.
static int combo_run_phase = COMBO_READY;
static uint8_t moon_chosen_at_start;   // Moon Blade was chosen when this call began

// Also clears the strike point and the combination phase, which magic_release leaves alone.
void magic_reset()
{
    magic_release();
    thunder_strike_x = 0.0f;
    thunder_strike_y = 0.0f;
    combo_run_phase = COMBO_READY;
    moon_chosen_at_start = 0;
}

// The chosen flag of a skill by its SkillId; null for none.
static uint8_t* skill_chosen_flag(HeroState* hero, int skill_id)
{
    switch (skill_id) {
    case SKILL_ID_AIR_STRIKE: return &hero->air_strike_chosen;
    case SKILL_ID_BLADE_THROW: return &hero->skill_chosen[CHOSEN_BLADE_THROW];
    case SKILL_ID_MOON_BLADE: return &hero->skill_chosen[CHOSEN_MOON_BLADE];
    case SKILL_ID_TWIRL_THROW: return &hero->skill_chosen[CHOSEN_TWIRL_THROW];
    case SKILL_ID_DOUBLE_STRIKE: return &hero->skill_chosen[CHOSEN_DOUBLE_STRIKE];
    case SKILL_ID_SHADOWS_STRIKE: return &hero->skill_chosen[CHOSEN_SHADOWS_STRIKE];
    case SKILL_ID_FAST_STRIKE: return &hero->skill_chosen[CHOSEN_FAST_STRIKE];
    default: return nullptr;
    }
}

// Chooses a combination's skill; a slot without one hands the action back at
// once, so the turn never waits on nothing.
static void combo_skill_choose(const HeroTurn* turn, int skill_id)
{
    // Any id without a case, for instance an empty combination slot, ends the action instead.
    if (uint8_t* flag = skill_chosen_flag(turn->hero, skill_id))
        *flag = 1;
    else
        battle_hero_action_end(turn);
}

// Works through every chosen combination slot. In COMBO_FIRST it does nothing, and a slot whose
// second skill starts goes back to COMBO_READY, so a later chosen slot can start its first skill
// in the same call.
void combo_start(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    // Remembered now, because choosing the first skill can set this flag itself, and
    // combo_continues must judge by what was chosen before.
    moon_chosen_at_start = hero->skill_chosen[CHOSEN_MOON_BLADE];
    for (int k = 0; k < COMBO_SLOT_COUNT; ++k) {
        if (!hero->combo_chosen[k])
            continue;
        if (combo_run_phase == COMBO_READY) {
            combo_run_phase = COMBO_FIRST;
            combo_skill_choose(turn, hero->combo_slots[k].skill1);
        } else if (combo_run_phase == COMBO_SECOND_DUE) {
            turn->battle->battle_actor_done = 0;
            hero->combo_chosen[k] = 0;
            combo_run_phase = COMBO_READY;
            combo_skill_choose(turn, hero->combo_slots[k].skill2);
        }
    }
}

// Whether a combination whose first skill has ended goes on: while some
// monster of the battle lives when Moon Blade is in play, else while the
// target lives.
static bool combo_continues(const HeroTurn* turn)
{
    const HeroState* hero = turn->hero;
    // Moon Blade is in play if it was chosen at the start or is the second skill of any
    // combination slot, chosen or not.
    bool moon = moon_chosen_at_start;
    for (const ComboSlot& slot : hero->combo_slots)
        moon = moon || slot.skill2 == SKILL_ID_MOON_BLADE;
    if (!moon) {
        const MonsterRecord* target = battle_hero_target(turn);
        return target && target->hp > 0;
    }
    // Only the first battle_monster_count slots are checked, at most BATTLE_SLOT_COUNT; empty
    // slots and monsters at 0 hit points do not count.
    int count = turn->battle->battle_monster_count;
    if (count > BATTLE_SLOT_COUNT)
        count = BATTLE_SLOT_COUNT;
    for (int k = 0; k < count; ++k)
        if (turn->slots[k] && turn->slots[k]->hp > 0)
            return true;
    return false;
}

// Acts only on the earliest chosen slot, and only when its first skill has run and the action has
// been handed back.
void combo_chain(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    BattleRecord* battle = turn->battle;
    int first_chosen = -1;
    for (int k = 0; k < COMBO_SLOT_COUNT && first_chosen < 0; ++k)
        if (hero->combo_chosen[k])
            first_chosen = k;
    // The skill's big-hit and no-damage flags are cleared below only when a combination's first
    // skill has just finished.
    if (first_chosen < 0 || combo_run_phase != COMBO_FIRST || !battle->battle_actor_done)
        return;
    battle->big_hit = 0;
    battle->no_damage = 0;
    // Reopens the hero's turn by clearing the done, command and turn fields and setting
    // timed_press, and marks the second skill as due for combo_start.
    if (combo_continues(turn)) {
        battle->battle_actor_done = 0;
        hero->command_phase = 0;
        battle->battle_turn = 0;
        combo_run_phase = COMBO_SECOND_DUE;
        hero->timed_press = 1;
    } else {
        // The combination ends after its first skill, with no target or no monster left alive, and
        // the phase is ready for the next one.
        hero->combo_chosen[first_chosen] = 0;
        combo_run_phase = COMBO_READY;
    }
}
