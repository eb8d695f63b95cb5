/*
 * Draws the item menu over the field or the battle and uses a pouch item when a key from 1 to 5 is
 * pressed. Off battle the item acts at once through use_on_field; in battle, and only when
 * battle_hero_may_choose allows it, use_in_battle flags its effect group and hands control back to
 * the battle.
 */
#include "ui/item_menu.h"

#include "battle/battle_records.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "ui/menu_common.h"

// What each ItemKind lists as, with the slot's number for "%d", and which
// effect group it queues in battle (-1: none; the Antidote acts at once).
struct ItemRow {
    const char* list_text;
    int battle_group;
};

// Indexed by the pouch's item kind; entry 0 also lists any kind out of range.
static const ItemRow item_rows[ITEM_KIND_COUNT] = {
    {"%d. Empty", -1},
    {"%d. Potion (Restores 30 HP)", ITEM_GROUP_HEAL},
    {"%d. Ether (Restores 30 MP)", ITEM_GROUP_MAGIC},
    {"%d. Antidote (Cures Poison)", ITEM_GROUP_ANTIDOTE},
    {"%d. Refresher (Restores Dodge bar)", ITEM_GROUP_HEAL},
    {"%d. Cunopia (Cures Attack Down)", ITEM_GROUP_MAGIC},
    {"%d. Resopia (Cures Defense Down)", ITEM_GROUP_HEAL},
};

// The hint by bag_level 1 to 3.
static const char* const use_hints[3] = {"1-5 : Use ITEM", "1-7 : Use ITEM", "1-8 : Use ITEM"};

static const MenuLine items_label = {40, 40, "ITEMS"};

static const int listed_slots = 5;
static const uint8_t slot_keys[listed_slots] = {DIK_1, DIK_2, DIK_3, DIK_4, DIK_5};

// The Potion gives 100 HP although its line says 30.
static const float potion_hp = 100.0f;
static const float ether_mp = 30.0f;

// The first of the keys 1 to 5 newly pressed, as a pouch slot; -1 for none.
static int chosen_slot()
{
    // Keys are tried in order 1 to 5 and only the first pressed one is taken this frame.
    for (int slot = 0; slot < listed_slots; ++slot)
        if (key_take(slot_keys[slot]))
            return slot;
    return -1;
}

static void use_on_field(HeroState* hero, int slot)
{
    int32_t& kind = hero->pouch[slot];
    if (kind == ITEM_NONE)
        return;
    sound_play(hero->battle_sounds[BATTLE_SOUND_STAR], 0);
    switch (kind) {
    case ITEM_POTION:
        // Capped at the maximum: 150 of 180 HP gives 180, not 250.
        hero->hp = hero->hp + potion_hp > hero->hp_max ? hero->hp_max : hero->hp + potion_hp;
        break;
    case ITEM_ETHER:
        hero->mp = hero->mp + ether_mp > hero->mp_max ? hero->mp_max : hero->mp + ether_mp;
        break;
    case ITEM_ANTIDOTE:
        hero->hero_poisoned = 0;
        break;
    case ITEM_REFRESHER:
        hero->dodge_bars = hero->dodge_bars_max;
        break;
    case ITEM_CUNOPIA:
        hero->attack_down = 0;
        break;
    case ITEM_RESOPIA:
        hero->defense_down = 0;
        break;
    default:
        // An unknown kind makes the sound but stays in its slot.
        return;
    }
    kind = ITEM_NONE;
}

static void use_in_battle(HeroState* hero, int slot)
{
    int32_t& kind = hero->pouch[slot];
    // Empty slots and out-of-range kinds are ignored, so item_rows is indexed only by a listed
    // kind.
    if (kind <= ITEM_NONE || kind >= ITEM_KIND_COUNT)
        return;
    const int group = item_rows[kind].battle_group;
    // The Antidote cures at once; any other kind is stored in the battle sprite's item int, when
    // that sprite exists.
    if (kind == ITEM_ANTIDOTE)
        hero->hero_poisoned = 0;
    else if (hero->battle_sprite)
        hero->battle_sprite->game_ints[HERO_BATTLE_INT_ITEM] = kind;
    kind = ITEM_NONE;
    // Flags the kind's group, ends command choosing, starts the action and closes the menu.
    hero->item_group_queued[group] = 1;
    hero->command_phase = 0;
    hero->action_running = 1;
    hero->item_menu_open = 0;
}

void item_menu(HeroState* hero)
{
    // Movement and running stop on every call, also while a dialogue or a pending level-up keeps
    // the menu from drawing.
    hero->hero_moving = 0;
    hero_run_anim = 0;
    hero_running = 0;
    if (hero->dialogue_open || hero->level_up_pending)
        return;
    bitmap_draw_to_back(&status_small_image, 1);
    // The hint shows only for bag_level 1 to 3.
    const int32_t bag = hero->key_items[KEY_BAG_LEVEL];
    if (bag >= 1 && bag <= 3)
        menu_text(40, 225, TEXT_YELLOW, use_hints[bag - 1]);
    menu_lines(&items_label, 1, TEXT_GREEN);
    for (int slot = 0; slot < listed_slots; ++slot) {
        const int32_t kind = hero->pouch[slot];
        // Kinds outside the table list as Empty.
        const char* text = kind > ITEM_NONE && kind < ITEM_KIND_COUNT ? item_rows[kind].list_text : item_rows[0].list_text;
        menu_textf(90, 40 + 15 * slot, TEXT_GREEN, text, slot + 1);
    }

    if (battle_record.battle_active == 0) {
        const int slot = chosen_slot();
        if (slot >= 0)
            use_on_field(hero, slot);
        return;
    }
    if (battle_hero_may_choose(hero, &battle_record)) {
        const int slot = chosen_slot();
        if (slot >= 0)
            use_in_battle(hero, slot);
    }
}
