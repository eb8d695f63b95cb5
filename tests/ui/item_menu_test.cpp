// The item menu played with the digit keys: on the field an item acts at once
// and empties its slot; on the hero's turn in battle it is queued for the
// battle, which the menu hands the turn to, and only the Antidote acts at once.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

// Opens the item menu before the first frame, with input_blocked set alongside it as screen_open
// does for the combination screen.
void item_menu_open()
{
    hero_state.item_menu_open = 1;
    hero_state.input_blocked = 1;
}

// The menu opens inside a battle that menu_room_battle_on_the_heros_turn sets up;
// BattleKeysWaitForTheHerosTurn then overrides single battle fields to leave the hero's turn.
void battle_on_the_heros_turn()
{
    item_menu_open();
    menu_room_battle_on_the_heros_turn();
}

} // namespace

TEST(ItemMenu, ListsTheFirstFiveSlots)
{
    // Slots 0 to 2 keep the pouch the room starts with (Ether, Potion, Antidote, by the lines
    // expected below); only slots 3 to 5 are set here.
    menu_room_setup = [] {
        item_menu_open();
        hero_state.pouch[3] = ITEM_CUNOPIA;
        hero_state.pouch[4] = ITEM_NONE;
        hero_state.pouch[5] = ITEM_POTION;
    };
    const MenuRun run = menu_room_run("", 2);
    EXPECT_TRUE(run.drawn(1, 40, 225, "1-5 : Use ITEM", TEXT_YELLOW));
    EXPECT_TRUE(run.drawn(1, 40, 40, "ITEMS", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 90, 40, "1. Ether (Restores 30 MP)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 90, 55, "2. Potion (Restores 30 HP)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 90, 70, "3. Antidote (Cures Poison)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 90, 85, "4. Cunopia (Cures Attack Down)", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(1, 90, 100, "5. Empty", TEXT_GREEN));
    // At the default bag level the hint offers 1-5, so slot 5's Potion must stay off the list even
    // though it is filled.
    EXPECT_FALSE(run.drawn_anywhere(1, "6. Potion (Restores 30 HP)"));
}

TEST(ItemMenu, FieldItemsActAtOnce)
{
    // Each digit key uses pouch slot key minus one; hp and mp are the values before use, and the
    // _after fields are the values expected after it.
    struct Case {
        const char* key;
        int slot;
        float hp, mp;
        // Worked cases: 95 HP plus a Potion's 30 stops at 100, and 0 MP plus an Ether's 30 stops
        // at 15, the MP maximum in this room.
        float hp_after, mp_after;
    } cases[] = {
        {"2", 1, 95, 15, 100, 15},    // a Potion never passes the maximum
        {"4", 3, 1, 15, 100, 15},     // and gives 100, not the 30 its line names
        {"1", 0, 100, 0, 100, 15},    // an Ether 30 MP, never past the maximum
    };
    for (const Case& c : cases) {
        // The setup lambda captures nothing, so each case reaches it through this static.
        static Case current;
        current = c;
        menu_room_setup = [] {
            item_menu_open();
            hero_state.hp = current.hp;
            hero_state.mp = current.mp;
        };
        // The key is held on pass 2 only, and the fourth pass leaves pass 3 free to show the
        // emptied slot.
        const MenuRun run = menu_room_run(std::string("2 2 ") + c.key + "\n", 4);
        EXPECT_EQ(hero_state.hp, c.hp_after) << c.key;
        EXPECT_EQ(hero_state.mp, c.mp_after) << c.key;
        EXPECT_EQ(hero_state.pouch[c.slot], ITEM_NONE) << c.key;
        EXPECT_EQ(run.plays("star.wav", 2), 1) << c.key;
        // The slot shows empty from then on; the menu stays open.
        EXPECT_TRUE(run.drawn_anywhere(3, std::to_string(c.slot + 1) + ". Empty"));
        EXPECT_EQ(hero_state.item_menu_open, 1);
    }
}

TEST(ItemMenu, FieldCures)
{
    menu_room_setup = [] {
        item_menu_open();
        hero_state.pouch[0] = ITEM_ANTIDOTE;
        hero_state.pouch[1] = ITEM_REFRESHER;
        hero_state.pouch[2] = ITEM_CUNOPIA;
        hero_state.pouch[3] = ITEM_RESOPIA;
        hero_state.hero_poisoned = 1;
        hero_state.attack_down = 1;
        hero_state.defense_down = 1;
        hero_state.dodge_bars = 2;
    };
    // 1 and 3 together take slot 1 only.
    menu_room_run("2 2 1,3\n4 4 2\n6 6 3\n8 8 4\n", 10);
    EXPECT_EQ(hero_state.hero_poisoned, 0);
    // The Refresher does not just clear dodge_bars; it fills them back to dodge_bars_max.
    EXPECT_EQ(hero_state.dodge_bars, hero_state.dodge_bars_max);
    EXPECT_EQ(hero_state.attack_down, 0);
    EXPECT_EQ(hero_state.defense_down, 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(hero_state.pouch[slot], ITEM_NONE) << slot;

    // A Refresher with every bar full is still spent; an empty slot does nothing.
    menu_room_setup = [] {
        item_menu_open();
        hero_state.pouch[0] = ITEM_REFRESHER;
        hero_state.pouch[1] = ITEM_NONE;
    };
    const MenuRun run = menu_room_run("2 2 1\n4 4 2\n", 6);
    EXPECT_EQ(hero_state.pouch[0], ITEM_NONE);
    // The star sound plays once, for the Refresher; the empty slot 2 adds no sound.
    EXPECT_EQ(run.plays("star.wav"), 1);
}

TEST(ItemMenu, BattleItemsAreQueuedAndEndTheMenu)
{
    struct Case {
        const char* name;
        // kind is placed in slot 0 and group is the index of item_group_queued that the item is
        // expected to set: heal for Potion, Refresher and Resopia, magic for Ether and Cunopia.
        int32_t kind;
        int group;
    } cases[] = {
        {"Potion", ITEM_POTION, ITEM_GROUP_HEAL},
        {"Refresher", ITEM_REFRESHER, ITEM_GROUP_HEAL},
        {"Resopia", ITEM_RESOPIA, ITEM_GROUP_HEAL},
        {"Ether", ITEM_ETHER, ITEM_GROUP_MAGIC},
        {"Cunopia", ITEM_CUNOPIA, ITEM_GROUP_MAGIC},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        menu_room_setup = [] {
            battle_on_the_heros_turn();
            hero_state.pouch[0] = current.kind;
            hero_state.hp = 50.0f;
            hero_state.mp = 5.0f;
            hero_state.defense_down = 1;
            hero_state.attack_down = 1;
        };
        // The key is held on pass 2 only, and the run lasts four passes.
        const MenuRun run = menu_room_run("2 2 1\n", 4);
        EXPECT_EQ(hero_state.pouch[0], ITEM_NONE) << c.name;
        EXPECT_EQ(hero_state.item_group_queued[c.group], 1) << c.name;
        EXPECT_EQ(hero_battle_sprite.game_ints[HERO_BATTLE_INT_ITEM], c.kind) << c.name;
        // command_phase 0 with action_running 1 is how the menu passes the turn to the battle, and
        // the menu closes in the same step.
        EXPECT_EQ(hero_state.command_phase, 0) << c.name;
        EXPECT_EQ(hero_state.action_running, 1) << c.name;
        EXPECT_EQ(hero_state.item_menu_open, 0) << c.name;
        // The effect is the battle's to apply, and so is its sound.
        EXPECT_EQ(hero_state.hp, 50.0f) << c.name;
        EXPECT_EQ(hero_state.mp, 5.0f) << c.name;
        // Both debuffs are still set, so neither Cunopia nor Resopia has acted by the time the
        // menu closes.
        EXPECT_EQ(hero_state.defense_down + hero_state.attack_down, 2) << c.name;
        EXPECT_EQ(run.plays("star.wav"), 0) << c.name;
    }
}

TEST(ItemMenu, BattleAntidoteCuresAtOnce)
{
    menu_room_setup = [] {
        battle_on_the_heros_turn();
        hero_state.hero_poisoned = 1;
    };
    menu_room_run("2 2 3\n", 4);
    // Unlike the other items, the poison is cured at once, and the Antidote is queued under its
    // own group.
    EXPECT_EQ(hero_state.hero_poisoned, 0);
    EXPECT_EQ(hero_state.pouch[2], ITEM_NONE);
    EXPECT_EQ(hero_state.item_group_queued[ITEM_GROUP_ANTIDOTE], 1);
    // The hero sprite's item int stays 0, so the battle receives no item kind to apply.
    EXPECT_EQ(hero_battle_sprite.game_ints[HERO_BATTLE_INT_ITEM], 0);
    EXPECT_EQ(hero_state.action_running, 1);
    EXPECT_EQ(hero_state.item_menu_open, 0);
}

TEST(ItemMenu, BattleKeysWaitForTheHerosTurn)
{
    // Each case changes one field to take the battle off the hero's turn: a monster's turn (2),
    // the last monster still dying, or an action already running.
    struct Case {
        const char* name;
        int32_t turn, alive;
        uint8_t dying, running;
    } cases[] = {
        {"a monster's turn", 2, 1, 0, 0},
        {"the last monster dying", 0, 1, 1, 0},
        {"an action chosen", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        menu_room_setup = [] {
            battle_on_the_heros_turn();
            battle_record.battle_turn = current.turn;
            battle_record.monsters_alive = current.alive;
            battle_record.last_monster_dying = current.dying;
            hero_state.action_running = current.running;
        };
        const MenuRun run = menu_room_run("2 2 2\n", 4);
        // The Potion in slot 1 stays in the pouch and stays listed, so the key was ignored and not
        // queued.
        EXPECT_EQ(hero_state.pouch[1], ITEM_POTION) << c.name;
        EXPECT_EQ(hero_state.item_group_queued[ITEM_GROUP_HEAL], 0) << c.name;
        EXPECT_EQ(hero_state.item_menu_open, 1) << c.name;
        EXPECT_TRUE(run.drawn(3, 90, 55, "2. Potion (Restores 30 HP)")) << c.name;
    }
}

TEST(ItemMenu, HintFollowsThePouch)
{
    struct Case {
        int32_t bag;
        const char* hint;
    } cases[] = {{1, "1-5 : Use ITEM"}, {2, "1-7 : Use ITEM"}, {3, "1-8 : Use ITEM"}, {0, nullptr}};
    for (const Case& c : cases) {
        static int32_t bag;
        bag = c.bag;
        menu_room_setup = [] {
            item_menu_open();
            hero_state.key_items[KEY_BAG_LEVEL] = bag;
        };
        const MenuRun run = menu_room_run("", 2);
        if (c.hint) {
            EXPECT_TRUE(run.drawn(1, 40, 225, c.hint, TEXT_YELLOW));
        }
        // Every line drawn at (40, 225) must be the hint; with no hint any line drawn there fails,
        // because no line is expected to read "(none)".
        for (const MenuTextLine& line : run.at(1)) {
            if (line.x == 40 && line.y == 225) {
                EXPECT_STREQ(line.text.c_str(), c.hint ? c.hint : "(none)");
            }
        }
    }
}
