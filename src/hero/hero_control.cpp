#include "hero/hero_control.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"

uint8_t hero_run_anim;
uint8_t hero_running;
int32_t run_hold_frames;

// Waits after an accepted key, measured from the frame's start (the keyboard
// keeps a held key from acting again).
static const uint32_t dialogue_toggle_wait_ms = 150;
static const uint32_t menu_toggle_wait_ms = 100;
static const uint32_t target_wait_ms = 200;
static const uint32_t action_key_wait_ms = 100;
static const uint32_t empty_dodge_wait_ms = 50;

static const float run_extra_speed = 2.0f;
static const float field_anim_ms = 70.0f;

// The basic attack may be chosen while the battle Sprite stands on these frames.
static const int attack_ready_frame_1 = 6;
static const int attack_ready_frame_2 = 7;

// Field moves, first match wins; a second key of 0 means one key alone.
struct HeroMove {
    uint8_t key1, key2;
    int8_t x_dir, y_dir;
    float speed_cap;
    int walk_row, run_row;
};

constexpr HeroMove hero_moves[] = {
    {DIK_RIGHT, DIK_UP, +1, -1, 4.0f, HERO_ROW_WALK_RIGHT, HERO_ROW_RUN_RIGHT},
    {DIK_LEFT, DIK_UP, -1, -1, 4.0f, HERO_ROW_WALK_LEFT, HERO_ROW_RUN_LEFT},
    {DIK_LEFT, DIK_DOWN, -1, +1, 4.0f, HERO_ROW_WALK_LEFT, HERO_ROW_RUN_LEFT},
    {DIK_RIGHT, DIK_DOWN, +1, +1, 4.0f, HERO_ROW_WALK_RIGHT, HERO_ROW_RUN_RIGHT},
    {DIK_RIGHT, 0, +1, 0, 5.0f, HERO_ROW_WALK_RIGHT, HERO_ROW_RUN_RIGHT},
    {DIK_LEFT, 0, -1, 0, 5.0f, HERO_ROW_WALK_LEFT, HERO_ROW_RUN_LEFT},
    {DIK_UP, 0, 0, -1, 4.0f, HERO_ROW_WALK_UP, HERO_ROW_RUN_UP},
    {DIK_DOWN, 0, 0, +1, 4.0f, HERO_ROW_WALK_DOWN, HERO_ROW_RUN_DOWN},
};

static const HeroMove* held_move()
{
    for (const HeroMove& move : hero_moves)
        if (key_down(move.key1) && (move.key2 == 0 || key_down(move.key2)))
            return &move;
    return nullptr;
}

void hero_field_move(HeroState* hero)
{
    Sprite* sprite = hero->field_sprite;
    if (!sprite)
        return;
    hero_run_anim = 0;
    const HeroMove* move = held_move();
    if (!move)
        return;
    // The ramp counts from the scene's load, so in practice the cap is reached at once.
    float& walk_speed = sprite->game_floats[HERO_FIELD_FLOAT_WALK_SPEED];
    const uint32_t since_entry = host_ticks() - hero->scene_entry_ticks;
    walk_speed += sprite->game_floats[HERO_FIELD_FLOAT_WALK_RAMP] * float(since_entry);
    if (walk_speed >= move->speed_cap)
        walk_speed = move->speed_cap;

    float step = walk_speed;
    int row = move->walk_row;
    if (hero_running) {
        step += run_extra_speed;
        row = move->run_row;
        hero_run_anim = 1;
    }
    if (sprite->animation != row)
        sprite_set_animation(sprite, row);
    sprite->x += float(move->x_dir) * step;
    sprite->y += float(move->y_dir) * step;
    // An axis that did not move keeps its last step for the walls.
    if (move->x_dir)
        hero->hero_dx = float(move->x_dir) * step;
    if (move->y_dir)
        hero->hero_dy = float(move->y_dir) * step;
    hero->hero_moving = 1;
}

static void run_mode(HeroState* hero)
{
    if (current_scene == SCENE_VILLAGE || current_scene == SCENE_CITY)
        return;
    if (!key_down(DIK_D)) {
        run_hold_frames = 0;
        hero_running = 0;
        return;
    }
    if (hero_running)
        return;
    ++run_hold_frames;
    if (run_hold_frames >= HERO_RUN_HOLD_FRAMES) {
        hero_running = 1;
        hero->hero_moving = 0;
        run_hold_frames = 0;
    }
}

void hero_step_back(HeroState* hero)
{
    Sprite* sprite = hero->field_sprite;
    if (!sprite || hero_held(hero))
        return;
    sprite->x -= hero->hero_dx;
    sprite->y -= hero->hero_dy;
}

// A press of A within a person's reach; while one of his menus is drawn, A
// is the menu's.
static void dialogue_toggle(HeroState* hero)
{
    if (!hero->talk_near || !hold_key_take(DIK_A))
        return;
    // The talk holds him from the press that opens it, before the person's
    // zone next sees him.
    hero->dialogue_open = hero->dialogue_open ? 0 : 1;
    if (hero->dialogue_open)
        key_hold_all();
    hero_running = 0;
    hero_run_anim = 0;
    clock_wait(dialogue_toggle_wait_ms);
}

static void stand(HeroState* hero, Sprite* sprite)
{
    if (hero->hero_moving || hero_run_anim || hero->dialogue_open)
        return;
    sprite_animate(sprite);
    switch (sprite->animation) {
    case HERO_ROW_WALK_RIGHT:
    case HERO_ROW_RUN_RIGHT:
        sprite_set_animation(sprite, HERO_ROW_STAND_RIGHT);
        break;
    case HERO_ROW_WALK_LEFT:
    case HERO_ROW_RUN_LEFT:
        sprite_set_animation(sprite, HERO_ROW_STAND_LEFT);
        break;
    case HERO_ROW_WALK_DOWN:
    case HERO_ROW_RUN_DOWN:
        sprite_set_animation(sprite, HERO_ROW_STAND_DOWN);
        break;
    case HERO_ROW_WALK_UP:
    case HERO_ROW_RUN_UP:
        sprite->current_frame = HERO_FRAME_STAND_UP;
        break;
    default:
        break;
    }
}

static void field_draw(HeroState* hero, Sprite* sprite)
{
    if (hero_run_anim) {
        sprite_animate_timed(sprite, field_anim_ms);
        sprite_draw(sprite, back_surface);
        return;
    }
    if (hero->hero_moving) {
        sprite_animate_timed(sprite, field_anim_ms);
        hero->hero_moving = 0;
    }
    // The village draws the walking hero at his place in its own drawing order.
    if (current_scene != SCENE_VILLAGE)
        sprite_draw(sprite, back_surface);
}

// One key opening or closing one menu; an open menu holds the hero.
static void menu_toggle(uint8_t key, uint8_t* menu, uint8_t* other_menu)
{
    if (!key_take(key))
        return;
    if (!*menu) {
        *menu = 1;
        if (other_menu)
            *other_menu = 0;
        // Keys held from walking act in the menu only once pressed again.
        key_hold_all();
    } else {
        *menu = 0;
    }
    clock_wait(menu_toggle_wait_ms);
}

// S, X and W open and close his menus; none opens during a talk, which
// closes them, nor while the map shows.
static void menu_keys(HeroState* hero)
{
    hold_menu_keys_read();
    if (hero->dialogue_open) {
        hero->status_menu_open = 0;
        hero->item_menu_open = 0;
        hero->skill_menu_open = 0;
    }
    if (!hero->dialogue_open && !hero->map_open) {
        menu_toggle(DIK_S, &hero->status_menu_open, nullptr);
        menu_toggle(DIK_X, &hero->item_menu_open, &hero->skill_menu_open);
        menu_toggle(DIK_W, &hero->skill_menu_open, &hero->item_menu_open);
    }
}

// Target corrections: each step looks at the target t; when its test holds,
// t becomes if_dead when the named slot is dead, else `otherwise` (0: t stays).
enum TargetTest : uint8_t { TARGET_ABOVE, TARGET_IS, TARGET_AT_MOST };

struct TargetStep {
    TargetTest test;
    int8_t value;
    int8_t slot;        // 0, 1, 2 for slots 1, 2, 3
    int8_t if_dead;
    int8_t otherwise;
};

struct TargetSteps {
    const TargetStep* steps;
    int count;
};

constexpr TargetStep correct_three[] = {
    {TARGET_ABOVE, 3, 0, 2, 1},
    {TARGET_IS, 2, 1, 3, 0},
    {TARGET_IS, 3, 2, 1, 0},
    {TARGET_IS, 1, 0, 2, 0},
};
constexpr TargetStep correct_two[] = {
    {TARGET_IS, 1, 0, 2, 0},
    {TARGET_IS, 2, 1, 1, 0},
};
constexpr TargetStep upward_two[] = {
    {TARGET_ABOVE, 2, 0, 2, 1},
    {TARGET_IS, 2, 1, 1, 0},
    {TARGET_IS, 1, 0, 2, 0},
};
constexpr TargetStep downward_three[] = {
    {TARGET_AT_MOST, 0, 2, 2, 3},
    {TARGET_IS, 2, 1, 1, 0},
    {TARGET_IS, 1, 0, 3, 0},
};
constexpr TargetStep downward_two[] = {
    {TARGET_AT_MOST, 0, 1, 1, 2},
    {TARGET_IS, 1, 0, 2, 0},
    {TARGET_IS, 2, 1, 1, 0},
};

enum TargetCorrection { TARGET_CORRECT, TARGET_UPWARD, TARGET_DOWNWARD };

template <int N>
constexpr TargetSteps steps_of(const TargetStep (&steps)[N])
{
    return TargetSteps{steps, N};
}

// The steps for n monsters (upward with three is the plain correction); none
// for an n other than 2 or 3.
static TargetSteps target_steps(int n, TargetCorrection kind)
{
    if (n == 3)
        return kind == TARGET_DOWNWARD ? steps_of(downward_three) : steps_of(correct_three);
    if (n == 2)
        return kind == TARGET_CORRECT ? steps_of(correct_two)
             : kind == TARGET_UPWARD  ? steps_of(upward_two)
                                      : steps_of(downward_two);
    return TargetSteps{nullptr, 0};
}

static void target_correct(HeroState* hero, const BattleRecord* battle, TargetCorrection kind)
{
    const int n = battle->battle_monster_count;
    if (kind == TARGET_CORRECT && n != 2 && n != 3) {
        hero->battle_target = 1;
        return;
    }
    const TargetSteps steps = target_steps(n, kind);
    int32_t& target = hero->battle_target;
    for (int i = 0; i < steps.count; ++i) {
        const TargetStep& step = steps.steps[i];
        const bool holds = step.test == TARGET_ABOVE ? target > step.value
                         : step.test == TARGET_IS    ? target == step.value
                                                     : target <= step.value;
        if (!holds)
            continue;
        if (battle->slot_dead[step.slot])
            target = step.if_dead;
        else if (step.otherwise)
            target = step.otherwise;
    }
}

// Skills whose timed press is taken on the first two presses.
static bool skill_with_timed_press(const HeroState* hero)
{
    return hero->air_strike_chosen || hero->skill_chosen[CHOSEN_BLADE_THROW] ||
           hero->skill_chosen[CHOSEN_TWIRL_THROW] || hero->skill_chosen[CHOSEN_DOUBLE_STRIKE] ||
           hero->skill_chosen[CHOSEN_SHADOWS_STRIKE] || hero->skill_chosen[CHOSEN_FAST_STRIKE];
}

// A press of A, read on the frame it goes down: the press that chooses the
// basic attack counts as the first, so the timed press is the next one inside
// the attack window, and A held on from the choice is no timed press. A press
// that finds nothing to do yet (the hero not ready) is read again while held.
static void action_key(HeroState* hero, const BattleRecord* battle, Sprite* battle_sprite)
{
    int32_t& presses = battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES];
    const int frame = battle_sprite->current_frame;
    if (battle_hero_may_choose(hero, battle) && !hero->skill_menu_open && !hero->item_menu_open && presses <= 0 &&
        hero->command_phase && (frame == attack_ready_frame_1 || frame == attack_ready_frame_2)) {
        hero->command_phase = 0;
        hero->attack_chosen = 1;
        hero->action_running = 1;
        key_acted(DIK_A);
    }
    if (hero->attack_icon_window && !hero->timed_press &&
        ((hero->attack_chosen && presses == 1) || (skill_with_timed_press(hero) && presses <= 2))) {
        hero->timed_press = 1;
        key_acted(DIK_A);
    }
    if (hero->difficulty_easy)
        hero->timed_press = 1;
    if (hero->attack_chosen || hero->air_strike_chosen || hero->skill_chosen[CHOSEN_BLADE_THROW]) {
        ++presses;
        key_acted(DIK_A);
        if (presses <= 1 && hero->attack_chosen)
            clock_wait(action_key_wait_ms);
    }
}

// A press of D in the monster's turn, read on the frame it goes down.
static void dodge_key(HeroState* hero, Sprite* battle_sprite)
{
    int32_t& presses = battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES];
    if (hero->dodge_window && !hero->dodging && hero->dodge_bars != 0 && presses <= 1) {
        --hero->dodge_bars;
        hero->dodging = 1;
        hero->command_phase = 0;
    } else if (hero->dodge_bars == 0 && hero->dodge_window && !hero->dodging) {
        sound_play(hero->battle_sounds[BATTLE_SOUND_BEEP], 0);
        clock_wait(empty_dodge_wait_ms);
    }
    if (hero->difficulty_easy)
        presses = 1;
    else
        ++presses;
    if (presses <= 1 && !hero->difficulty_easy)
        clock_wait(action_key_wait_ms);
}

static void battle_keys(HeroState* hero, const BattleRecord* battle)
{
    Sprite* battle_sprite = hero->battle_sprite;
    if (!battle_sprite)
        return;
    if (hero->command_phase)
        target_correct(hero, battle, TARGET_CORRECT);
    if (battle->battle_turn != 0) {
        if (key_take(DIK_D))
            dodge_key(hero, battle_sprite);
        return;
    }
    // Under one of his menus A is the menu's.
    if (hold_key_pressed(DIK_A))
        action_key(hero, battle, battle_sprite);
    if (!battle->intro_banner && hero->command_phase && key_take_repeating(DIK_UP)) {
        ++hero->battle_target;
        target_correct(hero, battle, TARGET_UPWARD);
        clock_wait(target_wait_ms);
    }
    if (!battle->intro_banner && hero->command_phase && key_take_repeating(DIK_DOWN)) {
        --hero->battle_target;
        target_correct(hero, battle, TARGET_DOWNWARD);
        clock_wait(target_wait_ms);
    }
    if (hero->command_phase)
        target_correct(hero, battle, TARGET_CORRECT);
}

void hero_control_reset()
{
    hero_running = 0;
    hero_run_anim = 0;
    run_hold_frames = 0;
}

void hero_control(HeroState* hero)
{
    Sprite* sprite = hero->field_sprite;
    if (!sprite)
        return;
    const BattleRecord* battle = &battle_record;
    const bool on_field = !battle->battle_active;

    // His menu keys are read before his step: a menu that opens holds him
    // from its press, so he takes no step on that pass (and none on the pass
    // one closes, as it still held him when the pass began).
    const bool held_as_pass_began = hero_held(hero);
    menu_keys(hero);
    if (on_field && !held_as_pass_began && !hero_held(hero)) {
        hero_field_move(hero);
        run_mode(hero);
    }
    if (on_field)
        dialogue_toggle(hero);
    stand(hero, sprite);
    if (on_field)
        field_draw(hero, sprite);

    if (!battle->battle_active || battle->monsters_alive <= 0 || battle->results_showing ||
        battle->last_monster_dying)
        return;
    battle_keys(hero, battle);
}
