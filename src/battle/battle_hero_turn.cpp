#include "battle/battle_hero_turn.h"

#include <cstdlib>
#include <initializer_list>

#include "battle/battle_common.h"
#include "battle/battle_effects.h"
#include "battle/battle_magic.h"
#include "battle/monster_turns.h"
#include "battle/skill_attacks.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"

static const float run_step = 7.5f;          // pixels per frame on top of the run speed
static const float run_speed_cap = 5.0f;
static const float dodge_far_x = 410.0f;     // the dodge hop waits beyond this x
static const float marker_above = 65.0f;     // the hit icons stand this far above a target's centre
static const float marker_above_boss = 50.0f;
static const int strike_return_frame = 6;    // a strike row turns into the run home here
static const int stance_ready_frame = 6;     // the stance turns into standing here
static const int item_hero_frame = 5;        // the hero holds this frame while an item works
static const int item_effect_frame = 8;      // an item takes effect when its Sprite shows this
static const int escape_rise = 30;           // pixels per frame of an escape
static const float escape_gone_y = -200.0f;
static const int escape_uses_max = 250;
static const int monster_battle_ticks = 4;

// State of the hero's side that lives across calls.
static int32_t refill_counter;    // hero turns towards the next dodge bar
static uint8_t refill_latch;      // this hero turn has been counted
static uint8_t hop_holding;       // the dodge hop waits beyond x 410
static uint8_t hop_returning;     // the dodge hop runs back
static uint8_t strike_chosen;     // the basic attack has drawn its strike row
static int strike_row;
static uint8_t escape_drawn;      // this escape attempt has drawn its bonus
static int32_t escape_bonus;

// Resopia's effect has a Sprite of its own, made when a Resopia is used.
static Sprite resopia_effect;
static uint8_t resopia_made;

// ---------------------------------------------------------------------------
// Turn order

// Fills turn_order for `count` monsters from the battle speeds: hero first on
// ties, then the slots in order.
static void turn_order_build(const HeroTurn* turn, int count)
{
    BattleRecord* battle = turn->battle;
    const int32_t hero_speed = turn->hero->battle_speed;
    int32_t speeds[BATTLE_SLOT_COUNT + 1];
    speeds[0] = hero_speed;
    for (int slot = 1; slot <= count; ++slot)
        speeds[slot] = turn->slots[slot - 1] ? turn->slots[slot - 1]->battle_speed : 0;

    if (count == 1) {
        const bool hero_first = hero_speed >= speeds[1];
        battle->turn_order[0] = hero_first ? 0 : 1;
        battle->turn_order[1] = hero_first ? 1 : 0;
        return;
    }

    int32_t sorted[BATTLE_SLOT_COUNT + 1];
    for (int i = 0; i <= count; ++i)
        sorted[i] = speeds[i];
    for (int pass = 0; pass < count; ++pass)
        for (int i = 0; i < count - pass; ++i)
            if (sorted[i] < sorted[i + 1]) {
                const int32_t swap = sorted[i];
                sorted[i] = sorted[i + 1];
                sorted[i + 1] = swap;
            }

    bool placed[BATTLE_SLOT_COUNT + 1] = {};
    for (int position = 0; position <= count; ++position)
        for (int actor = 0; actor <= count; ++actor)
            if (!placed[actor] && speeds[actor] == sorted[position]) {
                placed[actor] = true;
                battle->turn_order[position] = actor;
                break;
            }
}

// ---------------------------------------------------------------------------
// Battle start

static void battle_start(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    BattleRecord* battle = turn->battle;
    Sprite* sprite = hero->battle_sprite;

    for (MonsterRecord* record : turn->slots)
        if (record && record->monster_sprite)
            sprite_set_anim_speed(record->monster_sprite, monster_battle_ticks);
    refill_counter = 0;
    battle_sprite_place(sprite, hero_battle_spot);

    int count = battle->monsters_alive;
    if (count < 1)
        count = 1;
    if (count > BATTLE_SLOT_COUNT)
        count = BATTLE_SLOT_COUNT;
    turn_order_build(turn, count);

    if (turn->values->hit_effect)
        turn->values->hit_effect->game_floats[0] = sprite->x;
    battle->battle_turn = battle->turn_order[0];
    battle->turn_index = 0;
    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SWORD]);
    battle_sprite_row(sprite, HERO_BATTLE_ROW_STANCE);
    hero->command_phase = 1;
    hero->equipment_changed = 0;
    battle->battle_actor_done = 0;
    battle->battle_started = 1;

    // Nothing of an earlier battle carries into this one: the results totals
    // and whatever any side left chosen, running or half done.
    battle_done_sprite.game_ints[0] = 0;
    battle_done_sprite.game_ints[1] = 0;
    battle_carryover_clear(hero, turn->slots[0], turn->slots[1], turn->slots[2]);
    // An item's effect cut off in the middle (a use that ends leaves it on
    // its first frame) starts from the beginning, as the program starts it.
    for (Sprite* effect : {turn->values->item_effect_1, turn->values->item_effect_2, turn->values->item_effect_3})
        if (effect && effect->current_frame != 0) {
            sprite_set_animation(effect, effect->animation);
            effect->current_frame = 0;
            effect->tick = 0;
        }
}

// ---------------------------------------------------------------------------
// Command phase and dodge hop

static void command_phase_step(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    turn->battle->big_hit = 0;
    turn->battle->no_damage = 0;
    if (sprite->animation == HERO_BATTLE_ROW_STANCE && sprite->current_frame == stance_ready_frame)
        sprite_set_animation(sprite, HERO_BATTLE_ROW_STAND);
    battle_hero_animate(hero);
}

static void dodge_hop(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    const float step = sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] + run_step;

    // The way back always runs on the run row: a monster's turn end puts the
    // hero on the standing row while he waits out there.
    if (!hop_holding || hop_returning)
        battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    if (sprite->animation == HERO_BATTLE_ROW_RUN && battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE)) {
        if (sprite->x <= dodge_far_x && !hop_returning)
            sprite->x += step;
        if (sprite->x > hero_battle_spot.x && hop_returning)
            sprite->x -= step;
        if (sprite->x <= hero_battle_spot.x && hop_returning) {
            sprite->x = hero_battle_spot.x;
            hero->dodging = 0;
            hero->command_phase = 1;
            sprite_set_animation(sprite, HERO_BATTLE_ROW_STANCE);
            hop_holding = 0;
            hop_returning = 0;
            hero->action_running = 0;
        }
    }
    if (sprite->x > dodge_far_x && !hop_returning) {
        sprite->current_frame = 1;
        hop_holding = 1;
        if (turn->battle->battle_actor_done)
            hop_returning = 1;
    }
}

// Once per hero turn the refill count goes up; every dodge_refill_period
// turns a bar comes back.
static void dodge_refill(HeroState* hero)
{
    if (refill_latch)
        return;
    refill_latch = 1;
    if (++refill_counter >= hero->dodge_refill_period) {
        if (++hero->dodge_bars > hero->dodge_bars_max)
            hero->dodge_bars = hero->dodge_bars_max;
        refill_counter = 0;
    }
}

// ---------------------------------------------------------------------------
// Items

enum ItemEffect : int {
    ITEM_EFFECT_NONE,
    ITEM_EFFECT_HP,              // hp + 100, at most hp_max
    ITEM_EFFECT_DODGE_BARS,      // dodge bars full
    ITEM_EFFECT_DEFENSE,         // Defense Down cured
    ITEM_EFFECT_MP,              // mp + 30, at most mp_max
    ITEM_EFFECT_ATTACK,          // Attack Down cured
    ITEM_EFFECT_POISON,          // poison cured
};

// Which Sprite shows an item's effect.
enum ItemSprite : int { ITEM_SPRITE_1, ITEM_SPRITE_2, ITEM_SPRITE_3, ITEM_SPRITE_RESOPIA };

struct ItemRow {
    int group;        // ItemGroup
    int kind;         // ItemKind; groups 1 and 2 find it in the battle Sprite's game int 15
    int sprite;       // ItemSprite
    bool beside;      // at (hero x + 30, hero y + 40) as it is; else on the hero, 100 x 100
    int effect;       // ItemEffect
};

constexpr ItemRow item_rows[] = {
    {ITEM_GROUP_HEAL,     ITEM_POTION,    ITEM_SPRITE_1,       true,  ITEM_EFFECT_HP},
    {ITEM_GROUP_HEAL,     ITEM_REFRESHER, ITEM_SPRITE_1,       false, ITEM_EFFECT_DODGE_BARS},
    {ITEM_GROUP_HEAL,     ITEM_RESOPIA,   ITEM_SPRITE_RESOPIA, false, ITEM_EFFECT_DEFENSE},
    {ITEM_GROUP_MAGIC,    ITEM_ETHER,     ITEM_SPRITE_2,       true,  ITEM_EFFECT_MP},
    {ITEM_GROUP_MAGIC,    ITEM_CUNOPIA,   ITEM_SPRITE_2,       false, ITEM_EFFECT_ATTACK},
    {ITEM_GROUP_ANTIDOTE, ITEM_ANTIDOTE,  ITEM_SPRITE_3,       true,  ITEM_EFFECT_POISON},
};
// A queued group whose item is none of its own still shows and ends.
constexpr ItemRow item_rows_unknown[ITEM_GROUP_COUNT] = {
    {ITEM_GROUP_HEAL,     ITEM_NONE, ITEM_SPRITE_1, true, ITEM_EFFECT_NONE},
    {ITEM_GROUP_MAGIC,    ITEM_NONE, ITEM_SPRITE_2, true, ITEM_EFFECT_NONE},
    {ITEM_GROUP_ANTIDOTE, ITEM_NONE, ITEM_SPRITE_3, true, ITEM_EFFECT_NONE},
};

static const char resopia_picture[] = "./Particles/Items_Particles.bmp";
constexpr EffectFrame resopia_frames[] = {
    {resopia_picture, 1, 3}, {resopia_picture, 0, 3}, {resopia_picture, 6, 2},
    {resopia_picture, 5, 2}, {resopia_picture, 4, 2}, {resopia_picture, 3, 2},
    {resopia_picture, 2, 2}, {resopia_picture, 1, 2}, {resopia_picture, 0, 2},
};
constexpr int resopia_row[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr EffectSpec resopia_spec = {44, 44, 9, resopia_frames, 9, SPRITE_SEQUENCE | SPRITE_VISIBLE, resopia_row, 9, 4};
static const int item_scaled_size = 100;

static void resopia_effect_make()
{
    if (resopia_made)
        return;
    effect_make(&resopia_effect, resopia_spec);
    resopia_made = 1;
}

static const ItemRow* item_row_of(int group, int kind)
{
    for (const ItemRow& row : item_rows)
        if (row.group == group && (group == ITEM_GROUP_ANTIDOTE || row.kind == kind))
            return &row;
    return &item_rows_unknown[group];
}

static Sprite* item_sprite(const HeroTurn* turn, int which)
{
    switch (which) {
    case ITEM_SPRITE_1: return turn->values->item_effect_1;
    case ITEM_SPRITE_2: return turn->values->item_effect_2;
    case ITEM_SPRITE_3: return turn->values->item_effect_3;
    default: resopia_effect_make(); return &resopia_effect;
    }
}

static void item_effect_apply(HeroState* hero, int effect)
{
    switch (effect) {
    case ITEM_EFFECT_HP:
        hero->hp += 100;
        if (hero->hp > hero->hp_max)
            hero->hp = hero->hp_max;
        break;
    case ITEM_EFFECT_DODGE_BARS: hero->dodge_bars = hero->dodge_bars_max; break;
    case ITEM_EFFECT_DEFENSE: hero->defense_down = 0; break;
    case ITEM_EFFECT_MP:
        hero->mp += 30;
        if (hero->mp > hero->mp_max)
            hero->mp = hero->mp_max;
        break;
    case ITEM_EFFECT_ATTACK: hero->attack_down = 0; break;
    case ITEM_EFFECT_POISON: hero->hero_poisoned = 0; break;
    default: break;
    }
}

// One frame of the queued item; it takes effect when its Sprite shows frame 8.
static void item_use(const HeroTurn* turn, int group)
{
    HeroState* hero = turn->hero;
    Sprite* hero_sprite_battle = hero->battle_sprite;
    const ItemRow* row = item_row_of(group, hero_sprite_battle->game_ints[HERO_BATTLE_INT_ITEM]);
    Sprite* effect = item_sprite(turn, row->sprite);

    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_STAR]);
    battle_sprite_row(hero_sprite_battle, HERO_BATTLE_ROW_STANCE);
    battle_hero_until_frame(hero, item_hero_frame);
    if (effect) {
        effect->x = hero_sprite_battle->x + (row->beside ? 30.0f : 0.0f);
        effect->y = hero_sprite_battle->y + (row->beside ? 40.0f : 0.0f);
        sprite_animate(effect);
        if (row->beside)
            sprite_draw(effect, back_surface);
        else
            sprite_draw_scaled(effect, item_scaled_size, item_scaled_size, back_surface);
        if (effect->current_frame != item_effect_frame)
            return;
        effect->current_frame = 0;
    }

    item_effect_apply(hero, row->effect);
    hero->item_group_queued[group] = 0;
    hero_sprite_battle->game_ints[HERO_BATTLE_INT_ITEM] = 0;
    turn->battle->battle_actor_done = 1;
    hero->command_phase = 1;
    hero->action_running = 0;
    hero->equipment_changed = 0;
    if (row->sprite == ITEM_SPRITE_RESOPIA) {
        sprite_destroy(&resopia_effect);
        resopia_made = 0;
    }
}

static void items_step(const HeroTurn* turn)
{
    for (int group = 0; group < ITEM_GROUP_COUNT; ++group)
        if (turn->hero->item_group_queued[group]) {
            item_use(turn, group);
            return;
        }
}

// ---------------------------------------------------------------------------
// Spells and skills: their own modules, called in the game's order.

static void spells_and_skills_step(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    if (hero->water_chosen)
        magic_water(turn);
    if (hero->thunder_chosen)
        magic_thunder(turn);
    if (hero->skill_chosen[CHOSEN_FAST_STRIKE])
        skill_fast_strike(turn);
    if (hero->skill_chosen[CHOSEN_SHADOWS_STRIKE])
        skill_shadows_strike(turn);
    if (hero->skill_chosen[CHOSEN_DOUBLE_STRIKE])
        skill_double_strike(turn);
    if (hero->skill_chosen[CHOSEN_TWIRL_THROW])
        skill_twirl_throw(turn);
    if (hero->skill_chosen[CHOSEN_MOON_BLADE])
        skill_moon_blade(turn);
    if (hero->skill_chosen[CHOSEN_BLADE_THROW])
        skill_blade_throw(turn);
    if (hero->air_strike_chosen)
        skill_air_strike(turn);
}

// ---------------------------------------------------------------------------
// Escape

// What an escape attempt leaves behind when it fails or has succeeded.
static void escape_attempt_clear()
{
    escape_drawn = 0;
    escape_bonus = 0;
    strike_chosen = 0;
    hop_holding = 0;
    hop_returning = 0;
    refill_latch = 0;
    refill_counter = 0;
}

void battle_carryover_clear(HeroState* hero, MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3)
{
    // The hero's own side: his choices, the action under way and what it drew.
    battle_hero_action_clear(hero);
    hero->dodge_window = 0;
    hero->dodging = 0;
    escape_attempt_clear();
    strike_row = 0;
    if (resopia_made) {
        sprite_destroy(&resopia_effect);
        resopia_made = 0;
    }
    // The spells, a combination between its skills, the skills themselves and
    // the monsters' turns.
    magic_reset();
    skill_attacks_release();
    monster_turns_clear(slot1, slot2, slot3);
}

static int32_t escape_bonus_draw(const HeroState* hero, const MonsterRecord* first)
{
    const int32_t uses = hero->skill_uses[SKILL_ESCAPE];
    const int range = uses <= 100 ? 5 : uses <= 249 ? 10 : 15;
    const int32_t bonus = std::rand() % range;
    return first && first->is_boss ? -1000 : bonus;
}

static void escape_step(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    BattleRecord* battle = turn->battle;
    Sprite* sprite = hero->battle_sprite;
    const MonsterRecord* first = turn->slots[0];

    if (!escape_drawn) {
        escape_bonus = escape_bonus_draw(hero, first);
        escape_drawn = 1;
    }
    const int32_t threshold = first ? first->battle_speed : 0;
    if (hero->battle_speed + escape_bonus < threshold) {
        sound_play(hero->battle_sounds[BATTLE_SOUND_BEEP], 0);
        battle_sprite_row(sprite, HERO_BATTLE_ROW_STAND);
        battle->battle_actor_done = 1;
        hero->command_phase = 1;
        hero->escape_chosen = 0;
        hero->action_running = 0;
        escape_attempt_clear();
        return;
    }

    battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    if (battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
        sprite->y -= escape_rise;
    if (sprite->y <= escape_gone_y) {
        battle->flash_request = 1;
        battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SWORD]);
        if (hero->skill_uses[SKILL_ESCAPE] < escape_uses_max)
            ++hero->skill_uses[SKILL_ESCAPE];
        battle->monsters_alive = 0;
        battle->battle_actor_done = 1;
        escape_attempt_clear();
    }
}

// ---------------------------------------------------------------------------
// Basic attack

static bool strike_row_shown(const Sprite* sprite)
{
    return sprite->animation == HERO_BATTLE_ROW_STRIKE_1 || sprite->animation == HERO_BATTLE_ROW_STRIKE_2;
}

// The hit flash of a timed strike, or the target's guard without one.
static void attack_flash(const HeroTurn* turn, MonsterRecord* target)
{
    HeroState* hero = turn->hero;
    const Sprite* sprite = hero->battle_sprite;
    Sprite* flash = turn->values->hit_effect;
    const bool striking = strike_row_shown(sprite);
    if (!hero->timed_press) {
        if (striking)
            battle_sprite_row(target->monster_sprite, MONSTER_ROW_GUARD);
        return;
    }
    if (flash) {
        flash->x = target->monster_sprite->x + turn->values->hit_effect_dx;
        flash->y = sprite->y + 10.0f;
    }
    if (striking) {
        if (flash) {
            sprite_animate(flash);
            sprite_draw_scaled(flash, 100, 100, back_surface);
        }
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_HURT);
    } else {
        if (flash) {
            sprite_set_animation(flash, 0);
            flash->current_frame = 0;
        }
        battle_sprite_row(target->monster_sprite, MONSTER_ROW_IDLE);
    }
}

// The vertical step of a run towards the target slot.
static float attack_run_dy(const HeroTurn* turn, float step)
{
    switch (turn->hero->battle_target) {
    case 2: return turn->slots[1] && turn->slots[1]->is_boss ? 0.0f : -step;
    case 3: return step;
    default: return 0.0f;
    }
}

// Half of slot 1's width less the margin: every run's reach, whatever its target.
static int attack_reach(const HeroTurn* turn, const MonsterRecord* target)
{
    const MonsterRecord* first = turn->slots[0] && turn->slots[0]->monster_sprite ? turn->slots[0] : target;
    return first->monster_sprite->width / 2 - turn->values->contact_margin;
}

static void attack_contact(const HeroTurn* turn, MonsterRecord* target)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    hero->equipment_changed = 1;
    sprite->current_frame = 1;
    hero->attack_icon_window = 0;
    if (sprite->current_frame == 1)
        sprite_set_animation(sprite, strike_row);
    battle_sound_start(hero->battle_sounds[BATTLE_SOUND_SLICE]);
    if (!hero->timed_press)
        return;
    const int damage = int(hero->strength - target->defense);
    if (damage > 0) {
        target->hp -= damage;
        if (target->hp < 0)
            target->hp = 0;
    } else {
        turn->battle->no_damage = 1;
    }
}

static void attack_approach(const HeroTurn* turn, MonsterRecord* target)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    const Sprite* aim = target->monster_sprite;
    const float elapsed = float(host_ticks() - hero->scene_entry_ticks);
    const int distance = battle_whole_distance(battle_centre_x(sprite) - battle_centre_x(aim),
                                               battle_centre_y(sprite) - battle_centre_y(aim));

    battle_sprite_row(sprite, HERO_BATTLE_ROW_RUN);
    if (!battle_hero_until_frame(hero, HERO_BATTLE_FRAME_MOVE))
        return;
    if (distance < attack_reach(turn, target)) {
        attack_contact(turn, target);
        return;
    }
    hero->attack_icon_window = 1;
    float& speed = sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED];
    speed += elapsed * sprite->game_floats[HERO_BATTLE_FLOAT_RUN_ACCEL];
    if (speed >= run_speed_cap)
        speed = run_speed_cap;
    const float step = speed + run_step;
    sprite->x -= step;
    sprite->y += attack_run_dy(turn, step);
}

static void attack_return(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    Sprite* sprite = hero->battle_sprite;
    hero->attack_icon_window = 0;
    if (strike_row_shown(sprite)) {
        battle_hero_animate(hero);
        if (sprite->current_frame == strike_return_frame) {
            sprite_set_animation(sprite, HERO_BATTLE_ROW_RUN);
            sprite->current_frame = HERO_BATTLE_FRAME_MOVE;
        }
    }
    if (sprite->animation == HERO_BATTLE_ROW_RUN && sprite->current_frame == HERO_BATTLE_FRAME_MOVE &&
        sprite->x < hero_battle_spot.x) {
        const float step = sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] + run_step;
        sprite->x += step;
        sprite->y -= attack_run_dy(turn, step);
    }
    if (sprite->x < hero_battle_spot.x)
        return;

    battle_sprite_place(sprite, hero_battle_spot);
    battle_sprite_row(sprite, HERO_BATTLE_ROW_STANCE);
    turn->battle->battle_actor_done = 1;
    hero->attack_icon_window = 0;
    hero->attack_chosen = 0;
    hero->action_running = 0;
    hero->equipment_changed = 0;
    hero->command_phase = 1;
    strike_chosen = 0;
    for (MonsterRecord* record : turn->slots)
        if (record && record->monster_sprite)
            battle_sprite_row(record->monster_sprite, MONSTER_ROW_IDLE);
}

static void basic_attack_step(const HeroTurn* turn)
{
    MonsterRecord* target = battle_hero_target(turn);
    if (!target || !target->monster_sprite)
        return;
    if (!strike_chosen) {
        strike_row = std::rand() % 3 == 1 ? HERO_BATTLE_ROW_STRIKE_1 : HERO_BATTLE_ROW_STRIKE_2;
        strike_chosen = 1;
    }
    attack_flash(turn, target);
    if (turn->hero->equipment_changed)
        attack_return(turn);
    else
        attack_approach(turn, target);
}

// ---------------------------------------------------------------------------
// After every call: the target marker and the hit-point floor.

static void marker_and_floor(const HeroTurn* turn)
{
    BattleRecord* battle = turn->battle;
    const MonsterRecord* target = battle_hero_target(turn);
    if (target && target->monster_sprite) {
        const Sprite* aim = target->monster_sprite;
        battle->marker_x = aim->x;
        battle->marker_y = aim->y + aim->height / 2 - (target->is_boss ? marker_above_boss : marker_above);
    }
    for (MonsterRecord* record : turn->slots)
        if (record && record->hp <= 1)
            record->hp = 0;
}

// ---------------------------------------------------------------------------

MonsterRecord* battle_hero_target(const HeroTurn* turn)
{
    return battle_slot_record(turn->slots, turn->hero->battle_target);
}

void battle_hero_action_end(const HeroTurn* turn)
{
    HeroState* hero = turn->hero;
    turn->battle->battle_actor_done = 1;
    hero->command_phase = 1;
    hero->attack_icon_window = 0;
    hero->timed_press = 0;
    hero->action_running = 0;
    hero->equipment_changed = 0;
}

void battle_hero_animate(HeroState* hero)
{
    sprite_animate_timed(hero->battle_sprite, HERO_BATTLE_ANIM_MS);
}

bool battle_hero_until_frame(HeroState* hero, int frame)
{
    if (hero->battle_sprite->current_frame != frame)
        battle_hero_animate(hero);
    return hero->battle_sprite->current_frame == frame;
}

void battle_hero_actions(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3, HeroState* hero,
                         BattleRecord* battle, const HeroActionValues* values)
{
    if (!hero->battle_sprite)
        return;
    const HeroTurn turn = {{slot1, slot2, slot3}, hero, battle, values};

    // A battle's first call starts it before anything acts on a choice.
    if (battle->battle_active == 1 && !battle->battle_started)
        battle_start(&turn);
    combo_start(&turn);
    if (hero->command_phase == 1)
        command_phase_step(&turn);
    if (hero->dodging == 1)
        dodge_hop(&turn);

    if (battle->battle_turn == 0) {
        dodge_refill(hero);
        items_step(&turn);
        spells_and_skills_step(&turn);
        if (hero->escape_chosen && !battle->intro_banner)
            escape_step(&turn);
        if (hero->attack_chosen)
            basic_attack_step(&turn);
    } else {
        refill_latch = 0;
    }

    marker_and_floor(&turn);
    combo_chain(&turn);
}
