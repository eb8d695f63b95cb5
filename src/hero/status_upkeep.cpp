#include "hero/status_upkeep.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/sprite.h"

int32_t mp_regen_counter;

static int32_t mp_regen_period;
static uint8_t mp_regen_turn_latch;

static const char icon_picture[] = "./guis.bmp";
static const int icon_size = 44;

// MP regeneration periods, in field frames and in hero turns: the first band
// whose lower bound magic reaches, else the last.
struct RegenBand {
    float magic_at_least;
    int32_t field_frames;
    int32_t battle_turns;
};

constexpr RegenBand regen_bands[] = {
    {30.0f, 300, 2},
    {20.0f, 600, 4},
    {15.0f, 700, 6},
    {10.0f, 800, 8},
    {0.0f, 900, 10},   // below 10
};
constexpr int regen_band_count = sizeof regen_bands / sizeof regen_bands[0];

static int32_t regen_period(float magic, bool in_battle)
{
    int band = 0;
    while (band < regen_band_count - 1 && !(magic >= regen_bands[band].magic_at_least))
        ++band;
    return in_battle ? regen_bands[band].battle_turns : regen_bands[band].field_frames;
}

// The hero's Attack Down and Defense Down, by HeroAilment.
struct HeroAilmentRule {
    int icon_column, icon_row;
    uint8_t HeroState::*active;
    float HeroState::*base;
    float HeroState::*effective;
    float HeroState::*shown;
    float HeroState::*bonus;
    int32_t battle_turns;    // hero turns counted until it ends
};

constexpr HeroAilmentRule hero_ailment_rules[HERO_AILMENT_COUNT] = {
    {3, 1, &HeroState::attack_down, &HeroState::base_strength, &HeroState::strength,
     &HeroState::shown_strength, &HeroState::weapon_strength_bonus, 3},
    {4, 1, &HeroState::defense_down, &HeroState::base_defense, &HeroState::defense,
     &HeroState::shown_defense, &HeroState::armour_defense_bonus, 3},
};

// A monster's ailments, by MonsterAilment.
struct MonsterAilmentRule {
    int icon_column, icon_row;
    uint8_t MonsterRecord::*active;
    float MonsterRecord::*stat;
    float factor;            // applied; its inverse restores
};

constexpr MonsterAilmentRule monster_ailment_rules[MONSTER_AILMENT_COUNT] = {
    {3, 1, &MonsterRecord::attack_down, &MonsterRecord::melee_attack, 0.5f},
    {4, 1, &MonsterRecord::defense_down, &MonsterRecord::defense, 0.5f},
    {1, 2, &MonsterRecord::magic_down, &MonsterRecord::magic_attack, 0.5f},
    {2, 2, &MonsterRecord::magic_defense_down, &MonsterRecord::magic_defense, 0.5f},
    {3, 2, &MonsterRecord::powered_up, &MonsterRecord::melee_attack, 2.0f},
};

// The order in which a slot's ailments are applied and drawn.
constexpr MonsterAilment monster_ailment_order[MONSTER_AILMENT_COUNT] = {
    MONSTER_AILMENT_POWER_UP, MONSTER_AILMENT_ATTACK_DOWN, MONSTER_AILMENT_MAGIC_DEFENSE_DOWN,
    MONSTER_AILMENT_DEFENSE_DOWN, MONSTER_AILMENT_MAGIC_DOWN,
};
constexpr int monster_ailment_battle_turns = 4;

// Each slot is looked after in this order (slot 2 stands furthest back).
constexpr int monster_slot_order[BATTLE_SLOT_COUNT] = {1, 0, 2};

// The icons, made when an ailment is applied and destroyed when it ends. One
// icon per monster ailment serves every slot: each is placed and drawn at once.
static Sprite hero_ailment_icons[HERO_AILMENT_COUNT];
static Sprite monster_ailment_icons[MONSTER_AILMENT_COUNT];

static bool icon_made(const Sprite* icon)
{
    return icon->frames[0] != nullptr;
}

static void icon_make(Sprite* icon, int column, int row)
{
    if (!icon_made(icon))
        build_cell(icon, icon_picture, icon_size, icon_size, column, row);
}

static void icon_draw(Sprite* icon, float x, float y)
{
    icon->x = x;
    icon->y = y;
    sprite_draw(icon, back_surface);
}

// A hero turn is counted once, on its first frame; the latch opens again on
// every frame of another actor's turn.
static bool hero_turn_begins(const BattleRecord* battle, uint8_t* latch)
{
    if (battle->battle_turn != 0) {
        *latch = 0;
        return false;
    }
    if (*latch)
        return false;
    *latch = 1;
    return true;
}

// ---------------------------------------------------------------------------
// The hero

static void hero_recompute(HeroState* hero, const HeroAilmentRule& rule)
{
    hero->*rule.effective = hero->*rule.base + hero->*rule.bonus;
    hero->*rule.shown = hero->*rule.effective;
}

static void hero_ailment_apply(HeroState* hero, int ailment)
{
    const HeroAilmentRule& rule = hero_ailment_rules[ailment];
    if (!(hero->*rule.active) || hero->ailment_applied[ailment])
        return;
    icon_make(&hero_ailment_icons[ailment], rule.icon_column, rule.icon_row);
    hero->ailment_applied[ailment] = 1;
    hero->*rule.base *= 0.5f;
    hero_recompute(hero, rule);
}

static void hero_ailment_undo(HeroState* hero, int ailment)
{
    const HeroAilmentRule& rule = hero_ailment_rules[ailment];
    hero->*rule.active = 0;
    if (!hero->ailment_applied[ailment])
        return;
    sprite_destroy(&hero_ailment_icons[ailment]);
    hero->ailment_applied[ailment] = 0;
    hero->ailment_turns[ailment] = 0;
    hero->ailment_turn_latch[ailment] = 0;
    hero->*rule.base *= 2.0f;
    hero_recompute(hero, rule);
}

static void hero_mp_regen(HeroState* hero, const BattleRecord* battle)
{
    if (battle->battle_active) {
        if (!hero_turn_begins(battle, &mp_regen_turn_latch))
            return;
        mp_regen_period = regen_period(hero->magic, true);
    } else {
        mp_regen_period = regen_period(hero->magic, false);
    }
    // While MP is full the count goes on, so the next point comes at once.
    ++mp_regen_counter;
    if (hero->mp < hero->mp_max && mp_regen_counter > mp_regen_period) {
        hero->mp += 1.0f;
        mp_regen_counter = 0;
    }
}

static void hero_icons_draw(HeroState* hero, Sprite* poison_icon)
{
    const bool attack_down = hero->attack_down, poisoned = hero->hero_poisoned;
    Sprite* battle_sprite = hero->battle_sprite;
    const float x = battle_sprite->x, y = battle_sprite->y + 50.0f;
    if (poisoned)
        icon_draw(poison_icon, x + 90.0f, y);
    if (hero->ailment_applied[HERO_AILMENT_ATTACK_DOWN])
        icon_draw(&hero_ailment_icons[HERO_AILMENT_ATTACK_DOWN], x + (poisoned ? 105.0f : 90.0f), y);
    if (hero->ailment_applied[HERO_AILMENT_DEFENSE_DOWN]) {
        const float dx = attack_down && poisoned ? 150.0f : attack_down ? 135.0f : poisoned ? 105.0f : 90.0f;
        icon_draw(&hero_ailment_icons[HERO_AILMENT_DEFENSE_DOWN], x + dx, y);
    }
}

static void hero_battle_ailments(HeroState* hero, Sprite* poison_icon, const BattleRecord* battle)
{
    int32_t& poison_latch = poison_icon->game_ints[POISON_ICON_INT_TURN_LATCH];
    if (hero->hero_poisoned && battle->battle_turn == 0 && poison_latch == 0) {
        // Poison takes no point from 1 HP, but it takes 2 HP to 1, which the
        // zero-HP rule of the next call takes to 0: poison can end the game.
        if (hero_stands(hero))
            hero->hp -= 1.0f;
        poison_latch = 1;
    }
    for (int ailment = 0; ailment < HERO_AILMENT_COUNT; ++ailment) {
        if (!hero->ailment_applied[ailment])
            continue;
        // Cured by an item: the halved statistic comes back at once.
        if (!(hero->*hero_ailment_rules[ailment].active)) {
            hero_ailment_undo(hero, ailment);
            continue;
        }
        if (hero_turn_begins(battle, &hero->ailment_turn_latch[ailment]))
            ++hero->ailment_turns[ailment];
        if (hero->ailment_turns[ailment] >= hero_ailment_rules[ailment].battle_turns)
            hero_ailment_undo(hero, ailment);
    }
}

static void hero_field_ailments(HeroState* hero, Sprite* poison_icon)
{
    if (hero->hero_poisoned) {
        // As in battle: from 2 HP to 1, and the zero-HP rule takes the last.
        int32_t& frames = poison_icon->game_ints[POISON_ICON_INT_FIELD_FRAMES];
        if (hero_stands(hero) && frames >= FIELD_POISON_FRAMES) {
            hero->hp -= 1.0f;
            frames = 0;
        } else if (hero_stands(hero)) {
            ++frames;
        }
    }
    // Outside a battle the Downs end at once.
    for (int ailment = 0; ailment < HERO_AILMENT_COUNT; ++ailment)
        hero_ailment_undo(hero, ailment);
}

void hero_status_update(HeroState* hero, Sprite* poison_icon, BattleRecord* battle)
{
    if (hero->raw_materials_value >= RAW_MATERIALS_UPKEEP_CAP)
        hero->raw_materials_value = RAW_MATERIALS_UPKEEP_CAP;
    hero_mp_regen(hero, battle);
    if (!hero_stands(hero)) {
        hero->hp = 0.0f;
        if (hero->battle_sprite)
            hero->battle_sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] = 0.0f;
    }
    hero_ailment_apply(hero, HERO_AILMENT_DEFENSE_DOWN);
    hero_ailment_apply(hero, HERO_AILMENT_ATTACK_DOWN);

    if (battle->battle_active) {
        if (hero->battle_sprite)
            hero_icons_draw(hero, poison_icon);
        hero_battle_ailments(hero, poison_icon, battle);
    } else {
        if (hero->hero_poisoned && hero->field_sprite)
            icon_draw(poison_icon, hero->field_sprite->x, hero->field_sprite->y - 20.0f);
        hero_field_ailments(hero, poison_icon);
    }
    // Last, once the poison point is taken: a scene that reads the keys before
    // its upkeep may have let him choose on the pass he fell.
    if (!hero_stands(hero))
        battle_hero_fallen(hero);
}

// ---------------------------------------------------------------------------
// The monsters

static void monster_ailment_undo(MonsterRecord* monster, int ailment)
{
    if (!monster->ailment_applied[ailment])
        return;
    const MonsterAilmentRule& rule = monster_ailment_rules[ailment];
    monster->ailment_turns[ailment] = 0;
    monster->ailment_turn_latch[ailment] = 0;
    monster->ailment_applied[ailment] = 0;
    monster->*rule.active = 0;
    monster->*rule.stat /= rule.factor;
}

static void monster_ailments_undo(MonsterRecord* monster)
{
    for (int ailment = 0; ailment < MONSTER_AILMENT_COUNT; ++ailment)
        monster_ailment_undo(monster, ailment);
}

// Where an ailment's icon stands relative to the monster Sprite's corner: the
// Downs line up leftwards to make room for each other.
static void monster_icon_offset(const MonsterRecord* monster, int ailment, float* dx, float* dy)
{
    const int magic = monster->magic_down, defense = monster->defense_down;
    const int magic_defense = monster->magic_defense_down;
    static const float attack_down_offsets[] = {35.0f, 70.0f, 105.0f, 175.0f};
    *dy = 0.0f;
    switch (ailment) {
    case MONSTER_AILMENT_POWER_UP:
        *dx = -35.0f;
        *dy = 40.0f;
        break;
    case MONSTER_AILMENT_MAGIC_DOWN:
        *dx = -35.0f;
        break;
    case MONSTER_AILMENT_DEFENSE_DOWN:
        *dx = magic ? -70.0f : -35.0f;
        break;
    case MONSTER_AILMENT_MAGIC_DEFENSE_DOWN:
        *dx = -35.0f * float(1 + magic + defense);
        break;
    default:
        *dx = -attack_down_offsets[magic + defense + magic_defense];
        break;
    }
}

static void monster_ailments_update(MonsterRecord* monster, const BattleRecord* battle)
{
    for (MonsterAilment ailment : monster_ailment_order) {
        const MonsterAilmentRule& rule = monster_ailment_rules[ailment];
        if (!(monster->*rule.active))
            continue;
        if (!monster->ailment_applied[ailment]) {
            icon_make(&monster_ailment_icons[ailment], rule.icon_column, rule.icon_row);
            monster->ailment_applied[ailment] = 1;
            monster->*rule.stat *= rule.factor;
        }
        if (Sprite* sprite = monster->monster_sprite) {
            float dx, dy;
            monster_icon_offset(monster, ailment, &dx, &dy);
            icon_draw(&monster_ailment_icons[ailment], sprite->x + dx, sprite->y + dy);
        }
        if (hero_turn_begins(battle, &monster->ailment_turn_latch[ailment]))
            ++monster->ailment_turns[ailment];
        if (monster->ailment_turns[ailment] >= monster_ailment_battle_turns)
            monster_ailment_undo(monster, ailment);
    }
}

// An icon that no slot shows any more is given back.
static void monster_icons_release(MonsterRecord* const slots[BATTLE_SLOT_COUNT])
{
    for (int ailment = 0; ailment < MONSTER_AILMENT_COUNT; ++ailment) {
        bool shown = false;
        for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
            shown = shown || slots[slot]->ailment_applied[ailment];
        if (!shown && icon_made(&monster_ailment_icons[ailment]))
            sprite_destroy(&monster_ailment_icons[ailment]);
    }
}

void monster_status_update(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3,
                           BattleRecord* battle, HeroState* hero)
{
    MonsterRecord* const slots[BATTLE_SLOT_COUNT] = {slot1, slot2, slot3};
    // Slots the room's battles do not use stand hidden.
    if (battle->battle_monster_count == 1) {
        sprite_hide(slot2->monster_sprite);
        sprite_hide(slot3->monster_sprite);
    } else if (battle->battle_monster_count == 2) {
        sprite_hide(slot3->monster_sprite);
    }
    for (MonsterRecord* monster : slots)
        if (monster->hp <= 1)
            monster->hp = 0;

    if (hero->hp <= 0.0f || !battle->battle_active) {
        for (MonsterRecord* monster : slots)
            monster_ailments_undo(monster);
    } else {
        for (int slot : monster_slot_order) {
            if (slots[slot]->hp < 1)
                monster_ailments_undo(slots[slot]);
            else
                monster_ailments_update(slots[slot], battle);
        }
    }
    monster_icons_release(slots);
}

void status_upkeep_release()
{
    for (Sprite& icon : hero_ailment_icons)
        if (icon_made(&icon))
            sprite_destroy(&icon);
    for (Sprite& icon : monster_ailment_icons)
        if (icon_made(&icon))
            sprite_destroy(&icon);
}

void status_upkeep_reset(Sprite* poison_icon)
{
    status_upkeep_release();
    mp_regen_counter = 0;
    mp_regen_period = 0;
    mp_regen_turn_latch = 0;
    poison_icon->game_ints[POISON_ICON_INT_TURN_LATCH] = 0;
    poison_icon->game_ints[POISON_ICON_INT_FIELD_FRAMES] = 0;
}
