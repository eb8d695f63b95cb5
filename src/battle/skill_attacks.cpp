/*
 * Plays the hero's battle skills one frame per call. Each call of a skill_* routine advances that
 * skill by one frame, and the routine must be called again until its last phase hands the action
 * back through battle_hero_action_end. Each skill keeps its progress in one file-static state
 * struct whose zeroed value means "not started". The first call builds the skill's effect Sprites,
 * and later calls step a phase machine that moves the hero's battle Sprite and draws effects onto
 * back_surface. The target is wounded only when the last phase ends, after which the effects are
 * released and the state is zeroed. Levels come from the hero's use counts through skill_bands,
 * and skill_attacks_release forgets every skill's progress at once.
 */
#include "battle/skill_attacks.h"

#include <cmath>
#include <initializer_list>

#include "battle/battle_common.h"
#include "battle/battle_effects.h"
#include "battle/battle_hero_turn.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

// Rows of the hero's battle Sprite that only the skills show.
enum SkillHeroRow : int {
    // Rows set on the hero's battle Sprite with battle_sprite_row or hero_row_from_start, next to
    // the common HERO_BATTLE_ROW_* rows.
    HERO_ROW_AIR_STRIKE = 11,
    HERO_ROW_THROW = 13,
    HERO_ROW_LEAP = 14,
    HERO_ROW_DIVE = 15,
    HERO_ROW_PASS = 16,      // Fast Strike through the target
    HERO_ROW_CATCH = 17,
};
// Frame numbers, not row positions. They are compared with the hero Sprite's current_frame or
// waited for through battle_hero_until_frame.
static const int air_sound_frame = 30;     // Air Strike's blade sings
static const int air_window_frame = 31;    // and the timed press is too late
// When the Air Strike row shows this frame, air_blow counts the blow as done and the hero turns
// for home.
static const int air_end_frame = 1;
static const int throw_release_frame = 32;
// Blade Throw's flight, Moon Blade's drop, Twirl Throw's catch and Double Strike's stand and blows
// all wait for this frame with battle_hero_until_frame.
static const int throw_end_frame = 6;      // the throw, the strikes and the catch end here
static const int leap_frame = 33;
static const int dive_hold_frame = 36;
static const int shadows_stand_frame = 1;

// Added to the Sprite's run speed on each Air Strike leap and return step, so the hero covers
// speed + 7.5 pixels plus the slot's own step per moving frame.
static const float run_step = 7.5f;        // pixels per frame on top of the run speed
// Passed to skill_end as the row to leave the hero's row untouched; only Shadows Strike uses it.
static const int keep_row = -1;

// ---------------------------------------------------------------------------
// Levels, damage and the common end

// The use counts at which a skill reaches levels 2 and 3, and its damage
// bonus per level.
struct SkillBands {
    // Inclusive thresholds: a use count equal to level2_from already gives level 2. bonus is
    // indexed by level - 1.
    int32_t level2_from, level3_from;
    int bonus[3];
};

// By SkillIndex.
constexpr SkillBands skill_bands[SKILL_COUNT] = {
    {101, 250, {3, 4, 5}},   // Air Strike
    {101, 250, {0, 0, 0}},   // Escape
    {126, 201, {6, 7, 8}},   // Blade Throw
    {101, 251, {6, 7, 9}},   // Moon Blade
    {51, 101, {1, 2, 3}},    // Twirl Throw
    {101, 251, {7, 8, 9}},   // Double Strike
    {101, 181, {4, 5, 6}},   // Shadows Strike
    {146, 251, {7, 8, 9}},   // Fast Strike
};

// What a timed press adds to a blow.
static const float air_timed_bonus = 3.0f;
static const float blade_timed_bonus = 3.0f;
static const float double_timed_bonus = 2.0f;
static const float shadows_timed_bonus = 2.0f;
static const float fast_timed_bonus = 3.0f;
static const float big_hit_points = 10.0f;

// Level 3 is tested first, so the higher band wins. With Blade Throw's bands 126 and 201, 125 uses
// give level 1, 126 give level 2 and 201 give level 3.
int skill_level(int32_t uses, int32_t level2_from, int32_t level3_from)
{
    return uses >= level3_from ? 3 : uses >= level2_from ? 2 : 1;
}

// skill indexes skill_bands and skill_uses without a bounds check, so it must be a SkillIndex
// below SKILL_COUNT.
int skill_level_of(const HeroState* hero, int skill)
{
    const SkillBands& bands = skill_bands[skill];
    return skill_level(hero->skill_uses[skill], bands.level2_from, bands.level3_from);
}

// level must be 1 to 3, which is what skill_level_of answers.
int skill_bonus(int skill, int level)
{
    return skill_bands[skill].bonus[level - 1];
}

// Non-positive points are ignored, so a blow weaker than the defense never heals. Otherwise the
// difference is truncated toward zero and clamped at 0. For example, hp 20 and 7.5 points leave
// 12, and hp 3 and 4 points leave 0.
void monster_wound(MonsterRecord* monster, float points)
{
    if (points <= 0.0f)
        return;
    const int32_t hp = int32_t(std::trunc(float(monster->hp) - points));
    monster->hp = hp < 1 ? 0 : hp;
}

// The hit icons of most skills: nothing done at 0 or less, a big hit above 10.
static void hit_flags(BattleRecord* battle, float damage)
{
    if (damage <= 0.0f)
        battle->no_damage = 1;
    else if (damage > big_hit_points)
        battle->big_hit = 1;
}

// The base blow of the skill at its level.
static float skill_damage(const HeroTurn* turn, int skill, const MonsterRecord* target)
{
    // The same formula serves every targeted skill. For example, strength 12 with Air Strike at
    // level 2 (bonus 4) against defense 5 gives 11. Moon Blade does its own sum in moon_sweep.
    const HeroState* hero = turn->hero;
    return hero->strength + float(skill_bonus(skill, skill_level_of(hero, skill))) - target->defense;
}

// Fast, Double and Shadows Strike: the blow, and with the timed press extra
// points and an ailment, only when the blow itself lands.
static void blow_with_ailment(const HeroTurn* turn, int skill, MonsterRecord* target, float extra,
                              uint8_t* ailment)
{
    // The flags follow the base blow alone. If that is 0 or less, the timed press adds nothing and
    // sets no ailment. The extra is a second wound call, truncated on its own.
    const float damage = skill_damage(turn, skill, target);
    hit_flags(turn->battle, damage);
    if (damage <= 0.0f)
        return;
    monster_wound(target, damage);
    if (!turn->hero->timed_press)
        return;
    monster_wound(target, extra);
    *ailment = 1;
}

// Every skill ends so: the hero home (on `hero_row` unless keep_row), the
// monsters idle, the chosen flag down and the action handed back.
static void skill_end(const HeroTurn* turn, uint8_t* chosen, int hero_row)
{
    // The chosen flag drops and the hero is put back on hero_battle_spot before the monsters idle.
    // battle_hero_action_end comes last, once the scene is settled.
    Sprite* sprite = turn->hero->battle_sprite;
    *chosen = 0;
    battle_sprite_place(sprite, hero_battle_spot);
    if (hero_row != keep_row)
        battle_sprite_row(sprite, hero_row);
    // Null slots and slots whose Sprite is gone are skipped. A monster standing in several slots
    // is set idle once per slot.
    for (MonsterRecord* record : turn->slots)
        if (record && record->monster_sprite)
            battle_sprite_row(record->monster_sprite, MONSTER_ROW_IDLE);
    battle_hero_action_end(turn);
}

// A skill whose target is gone gives the action back at once, through its
// own end: that releases what the skill has set up, and nothing before then.
static MonsterRecord* skill_target(const HeroTurn* turn)
{
    // A target whose monster_sprite is null counts as gone, just like a null record.
    MonsterRecord* target = battle_hero_target(turn);
    return target && target->monster_sprite ? target : nullptr;
}

// ---------------------------------------------------------------------------
// The hero's moves

// Selects a row showing its first frame at once (not the frame of the row
// before), unless it is selected already.
static void hero_row_from_start(Sprite* sprite, int row)
{
    // The early return lets the skills call this on every frame of a phase without restarting the
    // row. If the row's frame list is null, the frame stays as sprite_set_animation leaves it.
    if (sprite->animation == row)
        return;
    sprite_set_animation(sprite, row);
    if (sprite->rows[row])
        sprite->current_frame = sprite->rows[row][0];
}

// One frame of a run leg: the run row, stepped to its moving frame, then
// `step` pixels toward the point. True on arrival.
static bool hero_run_to(HeroState* hero, float x, float y, float step)
{
    // No step is taken until the run row reaches its moving frame. Until then the call answers
    // false, so the first leg of a run starts with the row's wind-up.
    battle_sprite_row(hero->battle_sprite, HERO_BATTLE_ROW_RUN);
    if (!battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
        return false;
    return effect_move_toward(hero->battle_sprite, x, y, step, 1.0f);
}

// The next leg of a run goes on at full pace.
static void hero_run_on(Sprite* sprite)
{
    // Jumping straight to the moving frame lets the next hero_run_to step at once, skipping the
    // wind-up after the previous leg's arrival.
    battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    sprite->current_frame = HERO_BATTLE_FRAME_MOVE;
}

// ---------------------------------------------------------------------------
// Trails: one effect Sprite drawn where the mover has been.

constexpr int TRAIL_MAX = 50;
// Squared against the squared distance in trail_add, so at 16 pixels a new place is kept only when
// it is 16 or more pixels from the newest stored one.
static const float trail_spacing = 16.0f;   // pixels between two afterimages

// A ring of remembered places. count grows to the trail's capacity and then stays. next is the
// slot the next place overwrites, so a zeroed Trail is empty.
struct Trail {
    float x[TRAIL_MAX], y[TRAIL_MAX];
    int count, next;
};

// Remembers a place, at most `capacity` of them, the oldest going first;
// `spacing` keeps the places apart.
static void trail_add(Trail* trail, int capacity, float x, float y, float spacing)
{
    // The newest place sits just behind next. With capacity 10, next 0 and count 10, that is slot
    // 9. capacity must not exceed TRAIL_MAX and must stay the same for a given trail.
    if (trail->count > 0) {
        const int last = (trail->next + capacity - 1) % capacity;
        const float dx = x - trail->x[last], dy = y - trail->y[last];
        // A spacing of 0 never rejects a place, because no squared distance is below 0, so the
        // blade and twirl trails store every frame.
        if (dx * dx + dy * dy < spacing * spacing)
            return;
    }
    trail->x[trail->next] = x;
    trail->y[trail->next] = y;
    trail->next = (trail->next + 1) % capacity;
    if (trail->count < capacity)
        ++trail->count;
}

static void trail_draw(const Trail* trail, Sprite* sprite)
{
    // The effect Sprite's own place is saved and put back afterwards, so drawing the trail does
    // not move the Sprite that other code places and draws.
    const float x = sprite->x, y = sprite->y;
    for (int k = 0; k < trail->count; ++k) {
        effect_place(sprite, trail->x[k], trail->y[k]);
        sprite_draw(sprite, back_surface);
    }
    effect_place(sprite, x, y);
}

// Steps an effect and draws it at a place, as it is or stretched.
static void effect_show(Sprite* sprite, float x, float y)
{
    // Each call also advances the effect one step, so calling it once per frame plays the effect
    // at its own pace.
    effect_place(sprite, x, y);
    sprite_animate(sprite);
    sprite_draw(sprite, back_surface);
}

static void effect_show_scaled(Sprite* sprite, float x, float y, int width, int height)
{
    effect_place(sprite, x, y);
    sprite_animate(sprite);
    sprite_draw_scaled(sprite, width, height, back_surface);
}

// ---------------------------------------------------------------------------
// The skills' pictures

static const char chest_picture[] = "./Particles/chestandstuff.bmp";
static const char sparks_picture[] = "./Particles/colour_sparks.bmp";
static const char afterimage_1[] = "pshadow1.bmp";

constexpr int one_frame_row[] = {0};
constexpr int two_frame_row[] = {0, 1};
constexpr int spark_row[] = {0, 1, 2, 3, 3, 4};
static const int spark_end_frame = 4;

// Colour sparks, a row of the picture per level (Moon Blade) or the first
// row: frames 0 to 3 from its cells and frame 4 again from the last.
constexpr EffectFrame spark_frames[3][5] = {
    {{sparks_picture, 0, 0}, {sparks_picture, 1, 0}, {sparks_picture, 2, 0}, {sparks_picture, 3, 0}, {sparks_picture, 3, 0}},
    {{sparks_picture, 0, 1}, {sparks_picture, 1, 1}, {sparks_picture, 2, 1}, {sparks_picture, 3, 1}, {sparks_picture, 3, 1}},
    {{sparks_picture, 0, 2}, {sparks_picture, 1, 2}, {sparks_picture, 2, 2}, {sparks_picture, 3, 2}, {sparks_picture, 3, 2}},
};
// Width varies by caller and level picks the row of the sparks picture (1 to 3). spark_row plays
// frame 3 twice before frame 4.
static EffectSpec spark_spec(int width, int level)
{
    return EffectSpec{width, 45, 5, spark_frames[level - 1], 5, SPRITE_SEQUENCE | SPRITE_VISIBLE, spark_row, 6, 3};
}

// Afterimages of the hero: two frames of 95 x 144.
static EffectSpec afterimage_spec(const EffectFrame* frames)
{
    // The spec has no frame row and is not a sequence, so the callers choose the picture by
    // setting current_frame to 0 or 1 themselves.
    return EffectSpec{95, 144, 2, frames, 2, SPRITE_VISIBLE, nullptr, 0, 4};
}

// ---------------------------------------------------------------------------
// Air Strike

struct AirStrikeState {
    // Once set, air_blow keeps the attack icon off for the rest of the strike.
    uint8_t window_over;     // the strike has passed the timed press's frame
};
// Air Strike builds no effects of its own, so this flag is its only state; air_end zeroes it.
static AirStrikeState air;

// Where the two shared effects show, by level, over the target.
struct AirEffectPlaces {
    float hit_dx, hit_dy, second_dx, second_dy;
};
// Offsets from the target Sprite's corner. The second effect is only animated and drawn from level
// 2 on, so level 1's second place goes unused.
constexpr AirEffectPlaces air_places[3] = {{10, -50, 0, 0}, {10, -50, 15, -40}, {10, -50, 0, -40}};
constexpr AirEffectPlaces air_places_boss[3] = {{100, -20, 0, 0}, {100, -20, 100, 0}, {100, -20, 90, 0}};
// The second effect's drawn size by level.
constexpr int air_second_size[3][2] = {{0, 0}, {100, 100}, {130, 100}};

// Measured on slot 1's monster when it has a Sprite, otherwise on the target. For example, a
// 120-wide Sprite with a contact_margin of 20 gives a reach of 40. skill_air_strike leaps while
// the centres are at least that far apart.
static int run_reach(const HeroTurn* turn, const Sprite* aim)
{
    const MonsterRecord* first = turn->slots[0];
    const Sprite* measure = first && first->monster_sprite ? first->monster_sprite : aim;
    return measure->width / 2 - turn->values->contact_margin;
}

// Until the blow lands (equipment_changed still 0), both shared effects are rewound to row 0 frame
// 0 each frame and the target is kept idle, so the effects start from their first frame when the
// blow falls.
static void air_effects(const HeroTurn* turn, MonsterRecord* target, int level, float damage)
{
    HeroState* hero = turn->hero;
    Sprite* aim = target->monster_sprite;
    Sprite* hit = turn->values->hit_effect;
    Sprite* second = turn->values->second_effect;
    const AirEffectPlaces& place = (target->is_boss ? air_places_boss : air_places)[level - 1];
    if (hit)
        effect_place(hit, aim->x + place.hit_dx, aim->y + place.hit_dy);
    if (second)
        effect_place(second, aim->x + place.second_dx, aim->y + place.second_dy);

    if (!hero->equipment_changed) {
        for (Sprite* effect : {hit, second})
            if (effect) {
                sprite_set_animation(effect, 0);
                effect->current_frame = 0;
            }
        battle_sprite_row(aim, MONSTER_ROW_IDLE);
        return;
    }
    // Unlike hit_flags, the big-hit flag needs the timed press and fires at exactly 10 as well.
    // The flags are raised again on every frame of the return.
    if (damage <= 0.0f)
        turn->battle->no_damage = 1;
    else if (hero->timed_press && damage >= big_hit_points)
        turn->battle->big_hit = 1;
    if (second && level >= 2)
        sprite_animate(second);
    if (hit)
        sprite_animate(hit);
    // The effects keep animating on every frame after the blow, but they are drawn only with the
    // timed press.
    if (hero->timed_press) {
        if (hit)
            sprite_draw_scaled(hit, 150, 200, back_surface);
        if (second && level >= 2)
            sprite_draw_scaled(second, air_second_size[level - 1][0], air_second_size[level - 1][1], back_surface);
    }
    battle_sprite_row(aim, MONSTER_ROW_HURT);
}

// The leap towards the target's slot.
static void air_approach(const HeroTurn* turn, float speed)
{
    // Slot 2 rises by a fixed 12.5 above the speed and slot 3 drifts by speed - 2.5. Slot 1 and
    // any other target value take the default path up and left.
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    const HeroActionValues* values = turn->values;
    battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    if (!battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
        return;
    switch (hero->battle_target) {
    case 2:
        sprite->y -= speed + 12.5f;
        sprite->x -= speed + values->air_step_2 + run_step;
        break;
    case 3:
        sprite->y += speed + run_step - 10.0f;
        sprite->x -= speed + values->air_step_3 + run_step;
        break;
    default:
        sprite->x -= speed + values->air_step_1 + run_step;
        sprite->y -= speed + values->air_rise_1 + run_step;
        break;
    }
}

// Over the target: the drop to the strike height and the strike itself.
static void air_blow(const HeroTurn* turn, const Sprite* aim, float speed)
{
    // The icon window stays open while the row runs toward its window frame. After that,
    // window_over keeps it shut.
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    hero->attack_icon_window = air.window_over ? 0 : 1;
    const float strike_y = battle_centre_y(aim) - float(turn->values->jump_margin);
    // Only downward: a hero already below the strike height is left where he is.
    if (strike_y > sprite->y)
        sprite->y += speed + 12.5f;
    battle_sprite_row(sprite, HERO_ROW_AIR_STRIKE);
    // The end frame is checked before animating, so it is noticed on the call after the animation
    // reached it. equipment_changed then switches skill_air_strike to the return.
    if (sprite->current_frame == air_end_frame) {
        hero->equipment_changed = 1;
        return;
    }
    battle_hero_animate(hero);
    if (sprite->current_frame == air_sound_frame) {
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_STRIKE]);
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SLICE]);
    }
    if (sprite->current_frame == air_window_frame) {
        turn->battle->flash_request = 1;
        hero->attack_icon_window = 0;
        air.window_over = 1;
    }
}

// Moves right and back toward home, again only from the run row's moving frame. In slot 2 there is
// no vertical step when that slot holds a boss, and slot 1 returns only horizontally.
static void air_return(const HeroTurn* turn, float speed)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    const HeroActionValues* values = turn->values;
    battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    if (!battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
        return;
    switch (hero->battle_target) {
    case 2:
        if (!(turn->slots[1] && turn->slots[1]->is_boss))
            sprite->y += speed + values->air_step_2 + run_step;
        sprite->x += speed + values->air_back_2 + run_step;
        break;
    case 3:
        sprite->y -= speed + values->air_step_3 + run_step;
        sprite->x += speed + values->air_back_3 + run_step;
        break;
    default:
        sprite->x += speed + values->air_step_1 + run_step;
        break;
    }
}

static void air_end(const HeroTurn* turn)
{
    // The state is zeroed before skill_end, so the next Air Strike starts with the icon window
    // open.
    air = AirStrikeState{};
    skill_end(turn, &turn->hero->air_strike_chosen, HERO_BATTLE_ROW_STANCE);
}

void skill_air_strike(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        air_end(turn);
        return;
    }
    Sprite* sprite = hero->battle_sprite;
    const Sprite* aim = target->monster_sprite;
    const int level = skill_level_of(hero, SKILL_AIR_STRIKE);
    const float speed = sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED];
    // Recomputed every frame with the current timed_press, so the wound at the end uses whatever
    // press state holds after the return.
    const float damage = skill_damage(turn, SKILL_AIR_STRIKE, target) + (hero->timed_press ? air_timed_bonus : 0.0f);

    air_effects(turn, target, level, damage);
    // Before the blow the centre gap chooses the phase. For example, with a reach of 40, a gap of
    // 55 leaps again and a gap of 30 strikes.
    if (!hero->equipment_changed) {
        const int gap = int(battle_centre_x(sprite) - battle_centre_x(aim));
        if (gap >= run_reach(turn, aim))
            air_approach(turn, speed);
        else
            air_blow(turn, aim, speed);
        return;
    }
    // After the blow the hero walks back until his x reaches hero_battle_spot.x. The target's hp
    // only drops on the first frame he stands there.
    if (sprite->x < hero_battle_spot.x) {
        air_return(turn, speed);
        return;
    }
    monster_wound(target, damage);
    air_end(turn);
}

// ---------------------------------------------------------------------------
// Blade Throw

enum BladePhase : int { BLADE_THROW, BLADE_FLY, BLADE_LEAP, BLADE_DIVE, BLADE_HOME };

// set_up 0 means the effects still have to be built. phase starts at BLADE_THROW because of the
// zeroed state.
struct BladeThrowState {
    uint8_t set_up;
    int phase;
    float aim_x, aim_y;          // where the blade flies and the hero dives
    float above;                 // the leap's height over the aim point
    uint8_t struck;              // the dive has come within striking distance
    uint8_t blade_arrived;
    Trail blade_trail;
    Trail afterimages;
};
static BladeThrowState blade;
// File-static effect Sprites, made in blade_set_up and released in blade_release.
static Sprite blade_sprite, blade_glint, blade_glint_2, blade_trail_sprite, blade_afterimage;

constexpr EffectFrame blade_frames[] = {{chest_picture, 0, 0}, {chest_picture, 1, 0}, {chest_picture, 2, 0}};
constexpr int blade_row[] = {0, 1, 2};
constexpr EffectSpec blade_spec = {42, 42, 3, blade_frames, 3, SPRITE_SEQUENCE | SPRITE_VISIBLE, blade_row, 3, 2};
// Starts at the second blade frame, so the glints play frames 1 and 2 of the chest picture.
constexpr EffectSpec glint_spec = {42, 42, 2, blade_frames + 1, 2, SPRITE_SEQUENCE | SPRITE_VISIBLE, two_frame_row, 2, 4};
constexpr EffectSpec blade_trail_spec = {42, 42, 1, blade_frames, 1, SPRITE_VISIBLE, nullptr, 0, 4};
constexpr EffectFrame blade_afterimage_frames[] = {{"hero_throw_shadow.bmp", 0, 0}, {"hero_throw_shadow2.bmp", 0, 0}};

static const int32_t blade_uses_max = 205;
static const float blade_speed = 8.0f;
static const float blade_home_speed = 10.0f;
static const float blade_near = 5.0f;
static const float blade_window_far = 100.0f;
static const float blade_strike_distance = 60.0f;
static const int blade_trail_length = 10;
// The leap's height over the aim point by slot.
constexpr float blade_above[3] = {100.0f, 80.0f, 120.0f};
constexpr int blade_glint_size[3] = {0, 100, 130};

// The throw's count: one up in each band it passes through; it stops at 205.
static void blade_uses_raise(int32_t* uses)
{
    if (*uses >= 0 && *uses <= 125)
        ++*uses;
    if (*uses >= 126 && *uses <= 200)
        ++*uses;
    if (*uses >= 201 && *uses < blade_uses_max)
        ++*uses;
}

// The use count is raised before skill_blade_throw reads the level, so the throw that crosses a
// band already uses the new level. battle_target must be 1 to 3 to index blade_above.
static void blade_set_up(const HeroTurn* turn, const MonsterRecord* target)
{
    HeroState* hero = turn->hero;
    const Sprite* aim = target->monster_sprite;
    blade_uses_raise(&hero->skill_uses[SKILL_BLADE_THROW]);
    effect_make(&blade_sprite, blade_spec);
    effect_make(&blade_glint, glint_spec);
    effect_make(&blade_glint_2, glint_spec);
    effect_make(&blade_trail_sprite, blade_trail_spec);
    effect_make(&blade_afterimage, afterimage_spec(blade_afterimage_frames));
    const int slot = hero->battle_target;
    blade.aim_x = battle_centre_x(aim) + turn->values->blade_aim_dx;
    // Slot 3 aims at the target's top edge without the aim offset.
    blade.aim_y = slot == 3 ? aim->y : aim->y + turn->values->blade_aim_dy;
    blade.above = blade_above[slot - 1];
    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SLICE]);
    hero_row_from_start(hero->battle_sprite, HERO_ROW_THROW);
    blade.set_up = 1;
}

static void blade_release()
{
    effect_release(&blade_sprite);
    effect_release(&blade_glint);
    effect_release(&blade_glint_2);
    effect_release(&blade_trail_sprite);
    effect_release(&blade_afterimage);
    // Zeroing the state makes the next call to skill_blade_throw build everything anew.
    blade = BladeThrowState{};
}

static void blade_end(const HeroTurn* turn)
{
    blade_release();
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_BLADE_THROW], HERO_BATTLE_ROW_STANCE);
}

// Without the timed press no hit icon is raised at all. With it, the big-hit flag fires from
// exactly 10.
static void blade_damage(const HeroTurn* turn, MonsterRecord* target)
{
    const bool timed = turn->hero->timed_press;
    const float damage = skill_damage(turn, SKILL_BLADE_THROW, target) + (timed ? blade_timed_bonus : 0.0f);
    if (timed) {
        if (damage <= 0.0f)
            turn->battle->no_damage = 1;
        else if (damage >= big_hit_points)
            turn->battle->big_hit = 1;
    }
    monster_wound(target, damage);
}

// The hero holds the dive frame while closing in at blade_speed, and leaves an afterimage every 16
// pixels.
static void blade_dive(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    battle_sprite_row(sprite, HERO_ROW_DIVE);
    battle_hero_until_frame(hero, dive_hold_frame);
    const float distance = effect_distance(sprite, blade.aim_x, blade.aim_y);
    // The press window is open only between 60 and 100 pixels from the aim point. For example, it
    // is open at 80 and shut at 50.
    hero->attack_icon_window = distance <= blade_window_far && distance > blade_strike_distance;
    // struck is tested on the distance before this frame's step, and the strike sounds play once,
    // when it first comes within 60.
    if (!blade.struck && distance <= blade_strike_distance) {
        blade.struck = 1;
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_STRIKE]);
        if (hero->timed_press)
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SLICE]);
    }
    // Arrival within blade_near (5 pixels) starts the run home at full pace and flashes the
    // screen.
    if (effect_move_toward(sprite, blade.aim_x, blade.aim_y, blade_speed, blade_near)) {
        turn->battle->flash_request = 1;
        hero->attack_icon_window = 0;
        hero_run_on(sprite);
        blade.phase = BLADE_HOME;
    }
    trail_add(&blade.afterimages, TRAIL_MAX, sprite->x, sprite->y, trail_spacing);
}

// With the timed press the strike's flash follows the hero from the dive home.
static void blade_strike_effects(const HeroTurn* turn, int level)
{
    const Sprite* sprite = turn->hero->battle_sprite;
    if (!blade.struck || !turn->hero->timed_press)
        return;
    if (Sprite* hit = turn->values->hit_effect)
        effect_show_scaled(hit, sprite->x, sprite->y, 150, 200);
    // Only level 2 and up add the second glint, 100 or 130 pixels square.
    if (level >= 2) {
        const int size = blade_glint_size[level - 1];
        effect_show_scaled(&blade_glint_2, sprite->x + 20.0f, sprite->y + 20.0f, size, size);
    }
}

void skill_blade_throw(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        blade_end(turn);
        return;
    }
    if (!blade.set_up)
        blade_set_up(turn, target);
    Sprite* sprite = hero->battle_sprite;
    const int level = skill_level_of(hero, SKILL_BLADE_THROW);

    switch (blade.phase) {
    case BLADE_THROW:
        if (battle_hero_until_frame(hero, throw_release_frame)) {
            // The blade leaves from 30 pixels below the hero Sprite's corner once the throw row
            // reaches its release frame.
            effect_place(&blade_sprite, sprite->x, sprite->y + 30.0f);
            blade.phase = BLADE_FLY;
        }
        break;
    case BLADE_FLY:
        // The hero's throw row finishes while the blade flies. The blade trail stores every frame,
        // up to 10 places.
        battle_hero_until_frame(hero, throw_end_frame);
        trail_add(&blade.blade_trail, blade_trail_length, blade_sprite.x, blade_sprite.y, 0.0f);
        // The blade's arrival starts the glint on the target and puts the hero straight onto the
        // leap frame.
        if (effect_move_toward(&blade_sprite, blade.aim_x, blade.aim_y, blade_speed, blade_near)) {
            blade.blade_arrived = 1;
            effect_place(&blade_glint, blade.aim_x, blade.aim_y);
            battle_sprite_row(sprite, HERO_ROW_LEAP);
            sprite->current_frame = leap_frame;
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_LONG_JUMP]);
            blade.phase = BLADE_LEAP;
        }
        break;
    case BLADE_LEAP:
        trail_add(&blade.afterimages, TRAIL_MAX, sprite->x, sprite->y, trail_spacing);
        // The leap climbs to blade.above pixels over the aim point before the dive begins.
        if (effect_move_toward(sprite, blade.aim_x, blade.aim_y - blade.above, blade_speed, blade_near))
            blade.phase = BLADE_DIVE;
        break;
    case BLADE_DIVE:
        blade_dive(turn);
        break;
    default:
        // Damage is only dealt when the run home arrives within 5 pixels of hero_battle_spot,
        // after which the state is cleared and the action given back.
        if (effect_move_toward(sprite, hero_battle_spot.x, hero_battle_spot.y, blade_home_speed, blade_near)) {
            blade_damage(turn, target);
            blade_end(turn);
            return;
        }
        break;
    }

    // Drawing: the hero's afterimages, the blade with its trail, the glint
    // on the target and the strike's flash.
    blade_afterimage.current_frame = blade.phase >= BLADE_DIVE ? 1 : 0;
    trail_draw(&blade.afterimages, &blade_afterimage);
    if (blade.phase == BLADE_FLY) {
        trail_draw(&blade.blade_trail, &blade_trail_sprite);
        sprite_animate(&blade_sprite);
        sprite_draw(&blade_sprite, back_surface);
    }
    if (blade.blade_arrived) {
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_HURT);
        // The glint stops once the dive is done, but the target stays on its hurt row until the
        // end.
        if (blade.phase <= BLADE_DIVE)
            effect_show(&blade_glint, blade.aim_x, blade.aim_y);
    }
    blade_strike_effects(turn, level);
}

// ---------------------------------------------------------------------------
// Moon Blade

enum MoonPhase : int { MOON_RISE, MOON_SETTLE, MOON_DROP, MOON_SWEEP };

// saved_target holds the hero's battle_target, which is parked at 0 during the skill. struck lists
// each monster once, and passed[k] stays set once the crescent has passed struck[k].
struct MoonBladeState {
    uint8_t set_up;
    int phase;
    int32_t saved_target;
    float sweep_x;
    MonsterRecord* struck[BATTLE_SLOT_COUNT];   // each monster of the battle once
    int struck_count;
    uint8_t passed[BATTLE_SLOT_COUNT];
};
static MoonBladeState moon;
// moon_sparks[1] and [2] are copies of [0] and are released with it.
static Sprite moon_crescent, moon_glow, moon_sparks[BATTLE_SLOT_COUNT];   // [1], [2] copy [0]

constexpr EffectFrame moon_crescent_frames[] = {{"./Particles/moon_blue.bmp", 0, 0}};
constexpr EffectSpec moon_crescent_spec = {200, 144, 1, moon_crescent_frames, 1, SPRITE_VISIBLE, nullptr, 0, 4};
constexpr EffectFrame moon_glow_frames[] = {{"guis.bmp", 3, 1}, {"guis.bmp", 4, 1}};
constexpr EffectSpec moon_glow_spec = {44, 44, 2, moon_glow_frames, 2, SPRITE_SEQUENCE | SPRITE_VISIBLE, two_frame_row, 2, 4};

static const float moon_rise_speed = 15.0f;
static const float moon_drop_speed = 14.0f;
static const float moon_peak = 220.0f;     // above his place
static const float moon_hover = 180.0f;
static const float moon_sweep_speed = 9.5f;
static const float moon_sweep_end = -300.0f;
static const float moon_sweep_centre_y = 200.0f;
// How much smaller than its picture the crescent is drawn, by level.
constexpr int moon_shrink[3] = {60, 40, 0};

// The monsters of the battle, each record once: the corridor's boss stands
// in all three places and the hidden fillers beyond the battle's count are
// not in it.
static int battle_monsters(const HeroTurn* turn, MonsterRecord* out[BATTLE_SLOT_COUNT])
{
    int count = 0;
    int slots = turn->battle->battle_monster_count;
    if (slots > BATTLE_SLOT_COUNT)
        slots = BATTLE_SLOT_COUNT;
    for (int k = 0; k < slots; ++k) {
        MonsterRecord* record = turn->slots[k];
        bool seen = !record;
        for (int j = 0; j < count && !seen; ++j)
            seen = out[j] == record;
        if (!seen)
            out[count++] = record;
    }
    return count;
}

// Moon Blade does not check for a target. It hits every monster listed here.
static void moon_set_up(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    const int level = skill_level_of(hero, SKILL_MOON_BLADE);
    moon.saved_target = hero->battle_target;
    hero->battle_target = 0;
    moon.struck_count = battle_monsters(turn, moon.struck);
    effect_make(&moon_crescent, moon_crescent_spec);
    effect_make(&moon_glow, moon_glow_spec);
    effect_make(&moon_sparks[0], spark_spec(71, level));
    for (int k = 1; k < BATTLE_SLOT_COUNT; ++k)
        moon_sparks[k] = moon_sparks[0];
    moon.set_up = 1;
}

static void moon_release()
{
    effect_release(&moon_crescent);
    effect_release(&moon_glow);
    effect_release(&moon_sparks[0], moon_sparks + 1, BATTLE_SLOT_COUNT - 1);
    moon = MoonBladeState{};
}

static void moon_end(const HeroTurn* turn)
{
    // The target is restored before moon_release zeroes the state that holds it.
    turn->hero->battle_target = moon.saved_target;
    moon_release();
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_MOON_BLADE], HERO_BATTLE_ROW_STANCE);
}

static void moon_sweep(const HeroTurn* turn, int level)
{
    HeroState* hero = turn->hero;
    // The crescent runs left 9.5 pixels a frame from just left of the hero's spot. Starting at x
    // 590, it passes -300 after about 94 frames.
    moon.sweep_x -= moon_sweep_speed;
    const int shrink = moon_shrink[level - 1];
    // The crescent shrinks by a fixed amount per level. A 200 x 144 picture would be drawn 140 x
    // 84 at level 1, with its top 42 above y 200.
    const int width = moon_crescent.width - shrink, height = moon_crescent.height - shrink;
    effect_place(&moon_crescent, moon.sweep_x, moon_sweep_centre_y - float(height / 2));
    sprite_draw_scaled(&moon_crescent, width, height, back_surface);

    for (int k = 0; k < moon.struck_count; ++k) {
        Sprite* aim = moon.struck[k]->monster_sprite;
        // Dead monsters and monsters without a Sprite show nothing, but they stay in the list and
        // are still wounded at the end.
        if (!aim || moon.struck[k]->hp <= 0)
            continue;
        // A monster counts as passed once the crescent's centre is at or left of the monster's
        // centre. From then on it shows its hurt row and sparks every frame.
        if (moon.sweep_x + float(width / 2) <= battle_centre_x(aim))
            moon.passed[k] = 1;
        if (moon.passed[k]) {
            battle_sprite_row(aim, MONSTER_ROW_HURT);
            effect_show(&moon_sparks[k], aim->x + 20.0f, aim->y + 10.0f);
        }
    }
    if (moon.sweep_x >= moon_sweep_end)
        return;
    // Damage is dealt only once the crescent is past -300: strength plus the level's bonus minus
    // each monster's own defense. No hit icons are raised.
    const float damage = hero->strength + float(skill_bonus(SKILL_MOON_BLADE, level));
    for (int k = 0; k < moon.struck_count; ++k)
        monster_wound(moon.struck[k], damage - moon.struck[k]->defense);
    moon_end(turn);
}

void skill_moon_blade(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    if (!moon.set_up)
        moon_set_up(turn);
    Sprite* sprite = hero->battle_sprite;
    const int level = skill_level_of(hero, SKILL_MOON_BLADE);

    switch (moon.phase) {
    case MOON_RISE:
        battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
        // The rise waits for the run row's moving frame, then climbs 15 a frame and is clamped at
        // 220 above the spot.
        if (battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
            sprite->y -= moon_rise_speed;
        if (sprite->y <= hero_battle_spot.y - moon_peak) {
            sprite->y = hero_battle_spot.y - moon_peak;
            moon.phase = MOON_SETTLE;
        }
        break;
    case MOON_SETTLE:
        // The settle moves back down without waiting for any frame, and stops at 180 above the
        // spot where the dive row, slice sound and flash begin.
        sprite->y += moon_rise_speed;
        if (sprite->y >= hero_battle_spot.y - moon_hover) {
            sprite->y = hero_battle_spot.y - moon_hover;
            hero_row_from_start(sprite, HERO_ROW_DIVE);
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SLICE]);
            turn->battle->flash_request = 1;
            moon.phase = MOON_DROP;
        }
        break;
    case MOON_DROP:
        battle_hero_until_frame(hero, throw_end_frame);
        // The drop falls 14 a frame. Landing snaps the hero to his spot and starts the crescent 10
        // pixels left of him.
        sprite->y += moon_drop_speed;
        if (sprite->y >= hero_battle_spot.y) {
            battle_sprite_place(sprite, hero_battle_spot);
            moon.sweep_x = sprite->x - 10.0f;
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_STRIKE]);
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_LONG_JUMP]);
            turn->battle->flash_request = 1;
            moon.phase = MOON_SWEEP;
        }
        break;
    default:
        moon_sweep(turn, level);
        return;
    }
    // The glow follows the hero through the rise, settle and drop. The sweep returns before
    // reaching it.
    effect_show(&moon_glow, sprite->x + 25.0f, sprite->y + 50.0f);
}

// ---------------------------------------------------------------------------
// Twirl Throw

enum TwirlPhase : int { TWIRL_THROW, TWIRL_FLY, TWIRL_SPIN, TWIRL_CATCH };

// Visited in this order by twirl_fly: the target, two points above the hero, then his hand.
constexpr int TWIRL_POINTS = 4;   // the target, two above the hero, his hand

// point is the index of the next point to reach. spin_start is the host clock at the blade's
// arrival, and reached_target stays set once the blade has hit.
struct TwirlThrowState {
    uint8_t set_up;
    int phase;
    int point;
    float point_x[TWIRL_POINTS], point_y[TWIRL_POINTS];
    uint32_t spin_start;
    uint8_t reached_target;
    Trail trail;
};
static TwirlThrowState twirl;
// twirl_trail is a copy of twirl_blade with row 1 selected, so both share one release.
static Sprite twirl_blade, twirl_trail, twirl_sparks;

static const char twirl_picture[] = "./Particles/twirl_blade.bmp";
constexpr EffectFrame twirl_frames[] = {
    {twirl_picture, 0, 0}, {twirl_picture, 1, 0}, {twirl_picture, 2, 0}, {twirl_picture, 3, 0},
    {twirl_picture, 4, 0}, {twirl_picture, 5, 0}, {twirl_picture, 6, 0}, {twirl_picture, 7, 0},
    {twirl_picture, 0, 1}, {twirl_picture, 1, 1}, {twirl_picture, 2, 1}, {twirl_picture, 3, 1},
};
constexpr int twirl_spin_row[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int twirl_trail_row[] = {8, 9, 10, 11};
constexpr EffectSpec twirl_spec = {42, 42, 12, twirl_frames, 12, SPRITE_SEQUENCE | SPRITE_VISIBLE, twirl_spin_row, 8, 1};

static const float twirl_speed = 12.0f;
static const int twirl_trail_length = 10;
// Milliseconds the blade spins on the target, by level.
constexpr uint32_t twirl_spin_ms[3] = {1000, 1500, 2000};
// The two points above the hero that the blade passes on its way back, by
// target slot, from the hero's corner.
constexpr float twirl_return[3][2][2] = {
    {{-50, -50}, {-30, -80}},
    {{-50, -100}, {-20, -70}},
    {{-50, -30}, {0, 0}},
};

static void twirl_set_up(const HeroTurn* turn, const MonsterRecord* target)
{
    HeroState* hero = turn->hero;
    const Sprite* sprite = hero->battle_sprite;
    const Sprite* aim = target->monster_sprite;
    effect_make(&twirl_blade, twirl_spec);
    // Row 1 adds the trail frames 8 to 11 to the spinning blade's 12 frames before the copy is
    // taken.
    effect_row(&twirl_blade, 1, twirl_trail_row, 4);
    twirl_trail = twirl_blade;
    sprite_set_animation(&twirl_trail, 1);
    effect_make(&twirl_sparks, spark_spec(71, 1));
    const float hx = sprite->x, hy = sprite->y;
    // A boss is aimed at further in from its corner, 100 x 30 instead of 30 x 20.
    twirl.point_x[0] = aim->x + (target->is_boss ? 100.0f : 30.0f);
    twirl.point_y[0] = aim->y + (target->is_boss ? 30.0f : 20.0f);
    // battle_target must be 1 to 3 to index twirl_return.
    const int slot = hero->battle_target;
    for (int k = 0; k < 2; ++k) {
        twirl.point_x[1 + k] = hx + twirl_return[slot - 1][k][0];
        twirl.point_y[1 + k] = hy + twirl_return[slot - 1][k][1];
    }
    twirl.point_x[3] = hx;
    // The catch point is the hero's hand, 30 pixels below his corner at set-up.
    twirl.point_y[3] = hy + 30.0f;
    hero_row_from_start(hero->battle_sprite, HERO_ROW_THROW);
    twirl.set_up = 1;
}

static void twirl_release()
{
    effect_release(&twirl_blade, &twirl_trail, 1);
    effect_release(&twirl_sparks);
    twirl = TwirlThrowState{};
}

static void twirl_end(const HeroTurn* turn)
{
    // The looping twirl sound only runs once set-up has happened, so a target lost before then
    // skips straight to skill_end.
    if (twirl.set_up) {
        sound_stop(turn->hero->battle_sounds[BATTLE_SOUND_TWIRL]);
        twirl_release();
    }
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_TWIRL_THROW], HERO_BATTLE_ROW_STANCE);
}

static void twirl_fly(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    // The trail stores every frame, keeping the blade's last 10 places.
    trail_add(&twirl.trail, twirl_trail_length, twirl_blade.x, twirl_blade.y, 0.0f);
    const int k = twirl.point;
    if (!effect_move_toward(&twirl_blade, twirl.point_x[k], twirl.point_y[k], twirl_speed, 1.0f))
        return;
    // Arriving at the target starts the timed spin. Arriving at the hand stops the loop and plays
    // the catch row. The two middle points are simply passed.
    if (k == 0) {
        twirl.reached_target = 1;
        twirl.spin_start = host_clock_ms();
        twirl.phase = TWIRL_SPIN;
    } else if (k == TWIRL_POINTS - 1) {
        sound_stop(hero->battle_sounds[BATTLE_SOUND_TWIRL]);
        hero_row_from_start(hero->battle_sprite, HERO_ROW_CATCH);
        twirl.phase = TWIRL_CATCH;
    }
    // The point index rises on every arrival, so after the spin the flight goes on to point 1. The
    // value 4 left after the catch is never used as an index.
    ++twirl.point;
}

void skill_twirl_throw(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        twirl_end(turn);
        return;
    }
    if (!twirl.set_up)
        twirl_set_up(turn, target);
    Sprite* sprite = hero->battle_sprite;
    const int level = skill_level_of(hero, SKILL_TWIRL_THROW);

    switch (twirl.phase) {
    case TWIRL_THROW:
        if (battle_hero_until_frame(hero, throw_release_frame)) {
            effect_place(&twirl_blade, sprite->x, sprite->y + 30.0f);
            // The looping twirl sound starts on release and runs until the catch or twirl_end.
            sound_play(hero->battle_sounds[BATTLE_SOUND_TWIRL], SOUND_PLAY_LOOPING);
            twirl.phase = TWIRL_FLY;
        }
        break;
    case TWIRL_FLY:
        battle_hero_until_frame(hero, throw_end_frame);
        twirl_fly(turn);
        break;
    case TWIRL_SPIN:
        // The icon stays lit while the blade spins until the press is made.
        hero->attack_icon_window = hero->timed_press ? 0 : 1;
        // The unsigned subtraction stays correct across a wrap of the host clock. For example, a
        // level 2 spin lasts until 1500 ms have passed.
        if (host_clock_ms() - twirl.spin_start >= twirl_spin_ms[level - 1]) {
            hero->attack_icon_window = 0;
            twirl.phase = TWIRL_FLY;
        }
        break;
    default:
        // Damage waits for the catch row to reach the end frame. The timed press lowers the
        // target's magic even when the blow does nothing.
        if (battle_hero_until_frame(hero, throw_end_frame)) {
            const float damage = skill_damage(turn, SKILL_TWIRL_THROW, target);
            hit_flags(turn->battle, damage);
            monster_wound(target, damage);
            if (hero->timed_press)
                target->magic_down = 1;
            twirl_end(turn);
            return;
        }
        break;
    }

    // From the blade's arrival to the end, the target shows its hurt row, plus sparks with the
    // timed press.
    if (twirl.reached_target) {
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_HURT);
        if (hero->timed_press)
            effect_show(&twirl_sparks, target->monster_sprite->x + 20.0f, target->monster_sprite->y + 10.0f);
    }
    if (twirl.phase == TWIRL_FLY || twirl.phase == TWIRL_SPIN) {
        // The trail is animated after it is drawn, so the next frame shows the next trail picture.
        trail_draw(&twirl.trail, &twirl_trail);
        sprite_animate(&twirl_trail);
        sprite_animate(&twirl_blade);
        sprite_draw(&twirl_blade, back_surface);
    }
}

// ---------------------------------------------------------------------------
// Double Strike

enum DoublePhase : int { DOUBLE_OUT, DOUBLE_IN, DOUBLE_READY, DOUBLE_FIRST, DOUBLE_SECOND, DOUBLE_BACK, DOUBLE_HOME };

// The dash goes out to turn_x/turn_y, in to the strike point, and back through the turn point on
// its way home. struck is set after the second blow.
struct DoubleStrikeState {
    uint8_t set_up;
    int phase;
    float turn_x, turn_y;        // the point before the strike and after it
    float strike_x, strike_y;
    uint8_t struck;
    Trail afterimages;
};
static DoubleStrikeState twin;
// twin_effects[1] copies [0] on the reversed row 1, so the second blow's effect plays backward.
static Sprite twin_effects[2], twin_afterimage, twin_sparks;   // twin_effects[1] copies [0]

static const char twin_picture[] = "./Particles/ptwin.bmp";
constexpr EffectFrame twin_frames[] = {{twin_picture, 0, 0}, {twin_picture, 1, 0}, {twin_picture, 2, 0}, {twin_picture, 3, 0}};
constexpr int twin_row[] = {0, 1, 2, 3};
constexpr int twin_row_reversed[] = {3, 2, 1, 0};
constexpr EffectSpec twin_spec = {70, 75, 4, twin_frames, 4, SPRITE_SEQUENCE | SPRITE_VISIBLE, twin_row, 4, 2};
constexpr EffectFrame twin_afterimage_frames[] = {{afterimage_1, 0, 0}, {"pshadow2.bmp", 0, 0}};
// The two strike effects' places from the target by level.
constexpr float twin_offsets[3][2][2] = {
    {{0, 0}, {20, 0}},
    {{-10, -10}, {25, 10}},
    {{-20, -20}, {30, 20}},
};

static const float twin_speed = 12.0f;
static const int twin_afterimage_count = 10;

static void twin_set_up(const HeroTurn* turn, const MonsterRecord* target)
{
    const Sprite* aim = target->monster_sprite;
    effect_make(&twin_effects[0], twin_spec);
    effect_row(&twin_effects[0], 1, twin_row_reversed, 4);
    twin_effects[1] = twin_effects[0];
    sprite_set_animation(&twin_effects[1], 1);
    effect_make(&twin_afterimage, afterimage_spec(twin_afterimage_frames));
    effect_make(&twin_sparks, spark_spec(71, 1));
    if (target->is_boss) {
        // A boss is struck from its right side, with the turn point 185 right in slot 2 and 195
        // right in the other slots. Other monsters are reached from 80 above.
        twin.turn_x = aim->x + (turn->hero->battle_target == 2 ? 185.0f : 195.0f);
        twin.turn_y = aim->y;
        twin.strike_x = aim->x + 120.0f;
        twin.strike_y = aim->y + 30.0f;
    } else {
        twin.turn_x = aim->x + 60.0f;
        twin.turn_y = aim->y - 80.0f;
        twin.strike_x = aim->x + 30.0f;
        twin.strike_y = aim->y - 30.0f;
    }
    twin.set_up = 1;
}

static void twin_release()
{
    effect_release(&twin_effects[0], &twin_effects[1], 1);
    effect_release(&twin_afterimage);
    effect_release(&twin_sparks);
    twin = DoubleStrikeState{};
}

static void twin_end(const HeroTurn* turn)
{
    twin_release();
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_DOUBLE_STRIKE], HERO_BATTLE_ROW_STANCE);
}

// A leg of the dash, with the long jump's sound and the afterimages.
static bool twin_dash(HeroState* hero, float x, float y)
{
    Sprite* sprite = hero->battle_sprite;
    if (sprite->current_frame == HERO_BATTLE_FRAME_MOVE)
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_LONG_JUMP]);
    const bool arrived = hero_run_to(hero, x, y, twin_speed);
    trail_add(&twin.afterimages, twin_afterimage_count, sprite->x, sprite->y, trail_spacing);
    return arrived;
}

// One of the two blows: the hero's strike row to its end, with its effect.
static bool twin_blow(const HeroTurn* turn, const Sprite* aim, int which, int level)
{
    HeroState* hero = turn->hero;
    hero->attack_icon_window = hero->timed_press ? 0 : 1;
    const float* offset = twin_offsets[level - 1][which];
    effect_show(&twin_effects[which], aim->x + offset[0], aim->y + offset[1]);
    return battle_hero_until_frame(hero, throw_end_frame);
}

void skill_double_strike(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        twin_end(turn);
        return;
    }
    if (!twin.set_up)
        twin_set_up(turn, target);
    Sprite* sprite = hero->battle_sprite;
    Sprite* aim = target->monster_sprite;
    const int level = skill_level_of(hero, SKILL_DOUBLE_STRIKE);

    switch (twin.phase) {
    case DOUBLE_OUT:
        if (twin_dash(hero, twin.turn_x, twin.turn_y)) {
            // hero_run_on lets the next leg move at once, without the run row's wind-up.
            hero_run_on(sprite);
            twin.phase = DOUBLE_IN;
        }
        break;
    case DOUBLE_IN:
        if (twin_dash(hero, twin.strike_x, twin.strike_y)) {
            hero_row_from_start(sprite, HERO_BATTLE_ROW_STAND);
            twin.phase = DOUBLE_READY;
        }
        break;
    case DOUBLE_READY:
        if (battle_hero_until_frame(hero, throw_end_frame)) {
            // The stand row must reach the end frame before the first strike row starts.
            hero_row_from_start(sprite, HERO_BATTLE_ROW_STRIKE_1);
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_STRIKE]);
            twin.phase = DOUBLE_FIRST;
        }
        break;
    case DOUBLE_FIRST:
        if (twin_blow(turn, aim, 0, level)) {
            hero_row_from_start(sprite, HERO_BATTLE_ROW_STRIKE_2);
            sound_play(hero->battle_sounds[BATTLE_SOUND_STRIKE], 0);
            twin.phase = DOUBLE_SECOND;
        }
        break;
    case DOUBLE_SECOND:
        // After the second blow the window closes and the screen flashes. The monster then shows
        // its hurt row until the dash home ends.
        if (twin_blow(turn, aim, 1, level)) {
            hero->attack_icon_window = 0;
            turn->battle->flash_request = 1;
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SWORD]);
            twin.struck = 1;
            hero_run_on(sprite);
            twin.phase = DOUBLE_BACK;
        }
        break;
    case DOUBLE_BACK:
        if (twin_dash(hero, twin.turn_x, twin.turn_y)) {
            hero_run_on(sprite);
            twin.phase = DOUBLE_HOME;
        }
        break;
    default:
        // Damage and the timed press's defense ailment wait for the hero's arrival home.
        if (twin_dash(hero, hero_battle_spot.x, hero_battle_spot.y)) {
            blow_with_ailment(turn, SKILL_DOUBLE_STRIKE, target, double_timed_bonus, &target->defense_down);
            twin_end(turn);
            return;
        }
        break;
    }

    // The afterimages switch picture once the hero turns back.
    twin_afterimage.current_frame = twin.phase >= DOUBLE_BACK ? 1 : 0;
    trail_draw(&twin.afterimages, &twin_afterimage);
    if (twin.struck) {
        battle_sprite_row(aim, MONSTER_ROW_HURT);
        if (hero->timed_press)
            effect_show(&twin_sparks, aim->x + 20.0f, aim->y + 10.0f);
    }
}

// ---------------------------------------------------------------------------
// Shadows Strike

constexpr int SHADOWS_MAX = 3;
constexpr int SHADOW_POINTS = 2;

// The first shadow has one point, the target, and the later ones have two. done is set once its
// burst has played.
struct Shadow {
    uint8_t running;             // dashing along its points
    uint8_t bursting;            // its sparks play where it ended
    uint8_t done;
    int point, point_count;
    float point_x[SHADOW_POINTS], point_y[SHADOW_POINTS];
    Trail trail;
};

// shadow_count equals the level, 1 to 3. explode and long_jump hold one sound replica per shadow.
struct ShadowsStrikeState {
    uint8_t set_up;
    int shadow_count;            // the level's shadows
    Shadow shadows[SHADOWS_MAX];
    uint8_t target_hit;
    SoundReplicas explode, long_jump;
};
static ShadowsStrikeState shade;
// shade_body and shade_sparks are templates. shade_bodies and shade_bursts are copies, released
// with them.
static Sprite shade_body, shade_bodies[SHADOWS_MAX], shade_sparks, shade_bursts[SHADOWS_MAX];

static const char shade_sparks_picture[] = "./Particles/sparks.bmp";
constexpr EffectFrame shade_body_frames[] = {{afterimage_1, 0, 0}, {"hero_throw_shadow2.bmp", 0, 0}};
constexpr EffectFrame shade_spark_frames[] = {
    {shade_sparks_picture, 0, 0}, {shade_sparks_picture, 1, 0}, {shade_sparks_picture, 2, 0},
    {shade_sparks_picture, 3, 0}, {shade_sparks_picture, 4, 0},
};
constexpr int shade_spark_row[] = {0, 1, 2, 3, 4};
constexpr EffectSpec shade_spark_spec = {70, 44, 5, shade_spark_frames, 5, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                                         shade_spark_row, 5, 3};

static const float shade_speed = 10.0f;
static const int shade_afterimage_count = 9;
// The later shadows' two points from the target by shadow.
constexpr float shade_points[SHADOWS_MAX][SHADOW_POINTS][2] = {
    {{0, 0}, {0, 0}},
    {{50, -100}, {30, -50}},
    {{50, 100}, {30, 50}},
};

static void shade_start(const HeroTurn* turn, int k, float x, float y)
{
    // Relies on the target's Sprite being there, which skill_shadows_strike checks before every
    // call.
    const Sprite* aim = battle_hero_target(turn)->monster_sprite;
    Shadow& shadow = shade.shadows[k];
    shadow.running = 1;
    shadow.point_count = k == 0 ? 1 : SHADOW_POINTS;
    for (int p = 0; p < shadow.point_count; ++p) {
        shadow.point_x[p] = aim->x + shade_points[k][p][0];
        shadow.point_y[p] = aim->y + shade_points[k][p][1];
    }
    effect_place(&shade_bodies[k], x, y);
    // Each shadow plays its own replica, so shadows starting on the same frame sound together.
    sound_play(replica(&shade.long_jump, k), 0);
}

static void shade_set_up(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    const int level = skill_level_of(hero, SKILL_SHADOWS_STRIKE);
    shade.shadow_count = level;
    effect_make(&shade_body, afterimage_spec(shade_body_frames));
    effect_make(&shade_sparks, shade_spark_spec);
    for (int k = 0; k < SHADOWS_MAX; ++k) {
        shade_bodies[k] = shade_body;
        shade_bursts[k] = shade_sparks;
    }
    replicas_make(&shade.explode, hero->battle_sounds[BATTLE_SOUND_EXPLODE], level);
    replicas_make(&shade.long_jump, hero->battle_sounds[BATTLE_SOUND_LONG_JUMP], level);
    // The first shadow leaves from the hero's own place during set-up, so it is already running on
    // the first frame.
    shade_start(turn, 0, hero->battle_sprite->x, hero->battle_sprite->y);
    shade.set_up = 1;
}

static void shade_release()
{
    effect_release(&shade_body, shade_bodies, SHADOWS_MAX);
    effect_release(&shade_sparks, shade_bursts, SHADOWS_MAX);
    replicas_delete(&shade.explode);
    replicas_delete(&shade.long_jump);
    shade = ShadowsStrikeState{};
}

static void shade_end(const HeroTurn* turn)
{
    shade_release();
    // The hero never leaves his spot in this skill, so his row is kept, though skill_end still
    // sets his place.
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_SHADOWS_STRIKE], keep_row);
}

// One frame of shadow k: its dash, then its burst.
static void shade_step(int k)
{
    Shadow& shadow = shade.shadows[k];
    Sprite* body = &shade_bodies[k];
    if (shadow.running) {
        trail_add(&shadow.trail, shade_afterimage_count, body->x, body->y, trail_spacing);
        // The && steps to the next point only on arrival. Reaching the last point turns the dash
        // into a burst, rewound and placed 15 pixels right of where the shadow stopped.
        if (effect_move_toward(body, shadow.point_x[shadow.point], shadow.point_y[shadow.point], shade_speed, 1.0f) &&
            ++shadow.point == shadow.point_count) {
            shadow.running = 0;
            shadow.bursting = 1;
            sprite_set_animation(&shade_bursts[k], 0);
            shade_bursts[k].current_frame = 0;
            effect_place(&shade_bursts[k], body->x + 15.0f, body->y);
            sound_play(replica(&shade.explode, k), 0);
        }
        // The trail is drawn with the template body, whose own place trail_draw puts back.
        trail_draw(&shadow.trail, &shade_body);
        sprite_draw(body, back_surface);
        return;
    }
    if (shadow.bursting) {
        sprite_animate(&shade_bursts[k]);
        sprite_draw(&shade_bursts[k], back_surface);
        // The burst ends after its animation reaches the row's last frame.
        if (shade_bursts[k].current_frame == shade_spark_row[4]) {
            shadow.bursting = 0;
            shadow.done = 1;
        }
    }
}

void skill_shadows_strike(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        shade_end(turn);
        return;
    }
    if (!shade.set_up)
        shade_set_up(turn);
    // The hero is pinned to his stand frame on every call while the shadows act.
    hero->battle_sprite->current_frame = shadows_stand_frame;

    Shadow& first = shade.shadows[0];
    // The icon is lit until the press is made, and only while the first shadow is still dashing.
    if (first.running)
        hero->attack_icon_window = hero->timed_press ? 0 : 1;
    for (int k = 0; k < shade.shadow_count; ++k)
        shade_step(k);
    if (!first.running && !shade.target_hit) {
        // The first shadow has struck: the others leave from the target.
        shade.target_hit = 1;
        hero->attack_icon_window = 0;
        // The later shadows only exist from level 2. They start together from the target's corner.
        for (int k = 1; k < shade.shadow_count; ++k)
            shade_start(turn, k, target->monster_sprite->x, target->monster_sprite->y);
    }
    if (shade.target_hit)
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_HURT);

    // The blow waits until every shadow of the level has finished its burst. The timed press then
    // lowers the target's magic defense.
    for (int k = 0; k < shade.shadow_count; ++k)
        if (!shade.shadows[k].done)
            return;
    blow_with_ailment(turn, SKILL_SHADOWS_STRIKE, target, shadows_timed_bonus, &target->magic_defense_down);
    shade_end(turn);
}

// ---------------------------------------------------------------------------
// Fast Strike

enum FastLeg : int { FAST_OUT, FAST_THROUGH, FAST_UP, FAST_HOME };
// One point per FastLeg: out past the target, through it, up beside the hero, then home.
constexpr int FAST_LEGS = 4;
constexpr int FAST_BURSTS = 3;

// leg indexes point_x/point_y and rises on each arrival. struck stays set from the pass through
// the target onward.
struct FastStrikeState {
    uint8_t set_up;
    int leg;
    float point_x[FAST_LEGS], point_y[FAST_LEGS];
    uint8_t struck;              // the hero has passed through the target
    Trail afterimages;
};
static FastStrikeState fast;
// fast_bursts[1] and [2] copy [0] and are released with it.
static Sprite fast_streak, fast_shadow, fast_afterimage, fast_bursts[FAST_BURSTS];   // [1], [2] copy [0]

constexpr EffectFrame fast_streak_frames[] = {{"./Particles/fast_particle.bmp", 0, 0},
                                              {"./Particles/fast_particle2.bmp", 0, 0}};
constexpr EffectSpec fast_streak_spec = {200, 144, 2, fast_streak_frames, 2, SPRITE_CYCLE | SPRITE_VISIBLE, nullptr, 0, 1};
constexpr EffectFrame fast_shadow_frames[] = {{"./fast_shadow.bmp", 0, 0}};
constexpr EffectSpec fast_shadow_spec = {95, 144, 1, fast_shadow_frames, 1, SPRITE_VISIBLE, nullptr, 0, 4};
constexpr EffectFrame fast_afterimage_frames[] = {{afterimage_1, 0, 0}, {"hero_throw_shadow2.bmp", 0, 0}};

static const float fast_speed = 10.0f;
static const float fast_through_speed = 13.0f;
static const int fast_afterimage_count = 10;
// While Fast Strike runs, the twirl sound plays at this volume and rate. fast_end sets it to
// twirl_volume and twirl_rate.
static const int fast_dash_volume = 100;
static const int fast_dash_rate = 32000;
static const int twirl_volume = 90;
static const int twirl_rate = 22000;
// Where the bursts play on the target; the level shows the first 1, 2 or 3.
constexpr float fast_burst_places[FAST_BURSTS][2] = {{20, -20}, {20, 10}, {20, 40}};

static void fast_set_up(const HeroTurn* turn, const MonsterRecord* target)
{
    const Sprite* sprite = turn->hero->battle_sprite;
    const Sprite* aim = target->monster_sprite;
    effect_make(&fast_streak, fast_streak_spec);
    effect_make(&fast_shadow, fast_shadow_spec);
    effect_make(&fast_afterimage, afterimage_spec(fast_afterimage_frames));
    effect_make(&fast_bursts[0], spark_spec(75, 1));
    for (int k = 1; k < FAST_BURSTS; ++k)
        fast_bursts[k] = fast_bursts[0];
    // The out point is 300 right of a boss's corner or 200 right of any other monster. Slot 3 aims
    // 20 below the corner, the other slots 80 above.
    fast.point_x[FAST_OUT] = aim->x + (target->is_boss ? 300.0f : 200.0f);
    fast.point_y[FAST_OUT] = aim->y + (turn->hero->battle_target == 3 ? 20.0f : -80.0f);
    fast.point_x[FAST_THROUGH] = aim->x + (target->is_boss ? 100.0f : 30.0f);
    fast.point_y[FAST_THROUGH] = aim->y + (target->is_boss ? 30.0f : -30.0f);
    // The last two points hang on the hero's place at set-up, not on hero_battle_spot.
    fast.point_x[FAST_UP] = sprite->x - 50.0f;
    fast.point_y[FAST_UP] = sprite->y - 100.0f;
    fast.point_x[FAST_HOME] = sprite->x;
    fast.point_y[FAST_HOME] = sprite->y;
    fast.set_up = 1;
}

static void fast_release()
{
    effect_release(&fast_streak);
    effect_release(&fast_shadow);
    effect_release(&fast_afterimage);
    effect_release(&fast_bursts[0], fast_bursts + 1, FAST_BURSTS - 1);
    fast = FastStrikeState{};
}

static void fast_end(const HeroTurn* turn)
{
    // The sound is reset only if set-up ran, since only then was it changed.
    if (fast.set_up) {
        const int32_t twirl_sound = turn->hero->battle_sounds[BATTLE_SOUND_TWIRL];
        sound_set_volume(twirl_sound, twirl_volume);
        sound_set_frequency(twirl_sound, twirl_rate);
        fast_release();
    }
    skill_end(turn, &turn->hero->skill_chosen[CHOSEN_FAST_STRIKE], HERO_BATTLE_ROW_STAND);
}

// The leg through the target on the pass row, with the streak.
static bool fast_through(HeroState* hero)
{
    Sprite* sprite = hero->battle_sprite;
    // The pass row starts once and is left running. The hero crosses at 13 pixels a frame without
    // any wind-up.
    hero_row_from_start(sprite, HERO_ROW_PASS);
    hero->attack_icon_window = hero->timed_press ? 0 : 1;
    const bool arrived = effect_move_toward(sprite, fast.point_x[FAST_THROUGH], fast.point_y[FAST_THROUGH],
                                            fast_through_speed, 1.0f);
    // The shadow stays drawn at the out point while the hero passes through the target, and the
    // streak rides on the hero.
    effect_place(&fast_shadow, fast.point_x[FAST_OUT], fast.point_y[FAST_OUT]);
    sprite_draw(&fast_shadow, back_surface);
    effect_place(&fast_streak, sprite->x, sprite->y);
    sprite_animate(&fast_streak);
    sprite_draw(&fast_streak, back_surface);
    return arrived;
}

void skill_fast_strike(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    MonsterRecord* target = skill_target(turn);
    if (!target) {
        fast_end(turn);
        return;
    }
    if (!fast.set_up)
        fast_set_up(turn, target);
    Sprite* sprite = hero->battle_sprite;
    Sprite* aim = target->monster_sprite;
    const int level = skill_level_of(hero, SKILL_FAST_STRIKE);

    // The dash sound's volume and rate are set and it is started on every frame.
    const int32_t twirl_sound = hero->battle_sounds[BATTLE_SOUND_TWIRL];
    sound_set_volume(twirl_sound, fast_dash_volume);
    sound_set_frequency(twirl_sound, fast_dash_rate);
    battle_sound_start(twirl_sound);
    // During the through leg the long jump sound starts on every frame, not only on the run's
    // moving frame.
    if (sprite->current_frame == HERO_BATTLE_FRAME_MOVE || fast.leg == FAST_THROUGH)
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_LONG_JUMP]);

    const int leg = fast.leg;
    const bool arrived = leg == FAST_THROUGH
                             ? fast_through(hero)
                             : hero_run_to(hero, fast.point_x[leg], fast.point_y[leg], fast_speed);
    trail_add(&fast.afterimages, fast_afterimage_count, sprite->x, sprite->y, trail_spacing);
    if (arrived) {
        // The pass through the target flashes the screen and closes the window. The explosion
        // sound joins the sword only with the timed press.
        if (leg == FAST_THROUGH) {
            hero->attack_icon_window = 0;
            turn->battle->flash_request = 1;
            battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SWORD]);
            if (hero->timed_press)
                battle_sound_start(hero->battle_sounds[BATTLE_SOUND_EXPLODE]);
            fast.struck = 1;
        }
        // Damage and the attack ailment wait for the arrival at the set-up place. skill_end then
        // puts the hero on hero_battle_spot.
        if (leg == FAST_HOME) {
            blow_with_ailment(turn, SKILL_FAST_STRIKE, target, fast_timed_bonus, &target->attack_down);
            fast_end(turn);
            return;
        }
        // No run_on after the out leg, because the through leg uses the pass row, not the run row.
        if (leg != FAST_OUT)
            hero_run_on(sprite);
        ++fast.leg;
    }

    // The afterimages switch picture once the hero is through the target.
    fast_afterimage.current_frame = fast.struck ? 1 : 0;
    trail_draw(&fast.afterimages, &fast_afterimage);
    if (fast.struck) {
        battle_sprite_row(aim, MONSTER_ROW_HURT);
        // With the timed press, level 1 shows one burst and level 3 shows all three.
        if (hero->timed_press)
            for (int k = 0; k < level; ++k)
                effect_show(&fast_bursts[k], aim->x + fast_burst_places[k][0], aim->y + fast_burst_places[k][1]);
    }
}

// Releases every skill's effects and zeroes every state. Nothing is handed back, so a skill cut
// off here never reaches skill_end.
void skill_attacks_release()
{
    air = AirStrikeState{};
    blade_release();
    moon_release();
    twirl_release();
    twin_release();
    shade_release();
    fast_release();
}
