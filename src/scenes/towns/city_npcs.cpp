/*
 * Turns constant tables of the city's people into NpcRecord slots and pool Sprites, then runs
 * them. Standing people sit in city_people, keyed by room. city_npcs_setup builds a room's people
 * when the room is set up, and city_npcs_room_frame mirrors some of them again on each frame.
 * city_npcs_serve hands each person who has a Sprite to the handler for his role, and
 * city_npcs_leave frees their pool slots and resets their records. The two walkers in city_walkers
 * are built once by city_npcs_walkers_load and moved each frame by city_npcs_walk, and
 * city_npcs_walkers_room hides any walker whose current point lies in another room. Every Sprite
 * comes from city_pool, so each make is matched by a free.
 */
#include "scenes/towns/city_npcs.h"

#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/sprite.h"
#include "scenes/towns/city_npc_records.h"
#include "scenes/towns/city_pool.h"
#include "scenes/towns/city_scene.h"
#include "scenes/towns/city_services.h"
#include "scenes/towns/city_shops.h"
#include "scenes/towns/city_talkers.h"

#include <iterator>

namespace {

// A row of a buy menu or of the item seller's list.
struct MenuRow {
    // Shown text of the row, copied by goods_write into the record's fixed-size line buffers
    // through text_set.
    const char* line1;
    const char* line2;
    // Gold asked for the row, copied unchanged into NpcMenuEntry::price.
    float price;
    // Item code handed to the record: 0 in the bartender, inn and Captain menus, and ITEM_NONE on
    // the item seller's back row.
    int32_t item;
    // Points restored when bought, copied unchanged into the record; zero on rows that restore
    // nothing.
    int32_t hp_restore;
    int32_t mp_restore;
};

// A row of an equipment seller's list.
struct GoodsRow {
    const char* line1;
    const char* line2;
    float price;
    int32_t item;
};

// goods_write copies all five rows into record->menu in this order, while bartender_goods sets the
// record's entry_count to 4.
constexpr MenuRow bartender_menu[] = {
    {"1. Buy Root Beer (Restores 50 HP)", "    (50 Gold)", 50.0f, 0, 30, 0},
    {"2. Buy White Beer", "    (Restores 50 MP)(50 Gold)", 50.0f, 0, 0, 30},
    {"3. Buy Small White Beer", "    (Restores 15 MP)(25 Gold)", 25.0f, 0, 0, 15},
    {"4. Buy Small Root Beer", "    (Restores 15 HP)(25 Gold)", 25.0f, 0, 15, 0},
    {"5. Talk to Bartender", "", 1.0f, 0, 0, 0},
};

constexpr MenuRow inn_menu[] = {
    {"1. Stay for 1 night (300 Gold)", "", 300.0f, 0, 0, 0},
};

constexpr MenuRow captain_menu[] = {
    {"1. Hire the ship (1500 Gold)", "", 1500.0f, 0, 0, 0},
};

constexpr MenuRow item_menu_rows[] = {
    {"1. Buy Cunopia ", "    (Cures Attack Down)(14 Gold)", 14.0f, ITEM_CUNOPIA, 0, 0},
    {"2. Buy Resopia  ", "    (Cures Attack Down)(14 Gold)", 14.0f, ITEM_RESOPIA, 0, 0},
    {"3. Buy Refresher  ", "    (Restores Dodge Bar)(30 Gold)", 30.0f, ITEM_REFRESHER, 0, 0},
    {"4. Buy Ether  ", "    (Restores 30 MP)(30 Gold)", 30.0f, ITEM_ETHER, 0, 0},
    {"5. Back to Buy/Sell Menu.", "", 1.0f, ITEM_NONE, 0, 0},
};

// goods_write writes this table into record->weapon_goods; its last row has price 0 and item 0.
constexpr GoodsRow weapon_goods[] = {
    {"1. Buy Rune Blades (+3 Str)", "    (-2 Mag)(500 Gold)", 500.0f, WEAPON_RUNE_BLADES},
    {"2. Buy Aura Blades (+6 Str) ", "    (-5 Mag)(+50 HP)(700 Gold)", 700.0f, WEAPON_AURA_BLADES},
    {"3. Buy Magic Silver Blades", "    (-2 Str)(+5 Mag)(800 Gold)", 800.0f, WEAPON_MAGIC_SILVER_BLADES},
    {"4. Buy Aura Silver Blades (-10 HP)", "    (+5 Str)(+5 Mag)(1000 Gold)", 1000.0f, WEAPON_AURA_SILVER_BLADES},
    {"5. Sell Collected Raw Materials", "", 0.0f, 0},
};

constexpr GoodsRow armour_goods[] = {
    {"1. Buy White Armor (+5 Def)", "    (-5 MP)(+1 DB)(600 Gold)", 600.0f, ARMOUR_WHITE},
    {"2. Buy Blaz Leather (+3 Def) ", "    (-6 MP)(+3 Magic Def)(620 Gold)", 620.0f, ARMOUR_BLAZ_LEATHER},
    {"3. Buy Gluz Steel (+7 Def)(-2 Speed) ", "    (+3 MP)(-3 Magic Def)(700 Gold)", 700.0f, ARMOUR_GLUZ_STEEL},
    {"4. Buy Soft Steel (+7 Def)(+2 Speed) ", "    (-10 MP)(+5 Magic Def)(750 Gold)", 750.0f, ARMOUR_SOFT_STEEL},
    {"5. Sell collected Raw Materials", "", 0.0f, 0},
};

// Stored in reply_text, which is NPC_REPLY_SIZE long rather than NPC_TEXT_SIZE, so goods_write
// copies it with npc_text_set directly instead of text_set.
constexpr const char bartender_news[] =
    "Meje City had been taken over by Giant Golumns for a long time. The city was inruin, they took the people as "
    "slaves, food is scarce. Many have tried to free the city,but none ever returned. Giant Golumns are immune to "
    "weapons! But I heard there is  an item that can destroy those Golumns!";

// Which handler serves a person.
enum PersonRole : uint8_t {
    // Each role picks one case in person_serve. ROLE_CAPTAIN also changes set-up (shown or hidden
    // by the second scroll) and leaving (shown again before his slot is freed). ROLE_WEAPON_SELLER
    // selects which equipment list goods_write fills.
    ROLE_TALKER,
    ROLE_BUY_MENU,
    ROLE_ITEM_SELLER,
    ROLE_WEAPON_SELLER,
    ROLE_ARMOUR_SELLER,
    ROLE_CAPTAIN,
};

// What the person's Sprite does with its mirror bytes at the set-up.
enum PersonMirror : uint8_t {
    MIRROR_AS_MADE,    // keeps what the slot held
    MIRROR_ALWAYS,     // drawn mirrored left-right, set again every frame
    MIRROR_CLEARED,    // both bytes cleared once it is built
};

// What a seller or service offers.
struct PersonGoods {
    // Copied into the record unchanged: 4 for the bartender and the three sellers, 0 for the inn
    // and the Captain.
    int32_t entry_count;
    // Copied to record->one_action; 1 only for the inn and the Captain.
    uint8_t one_action;
    // Either the buy-menu table or the equipment table is set, never both; the unused one is null
    // with a count of 0, so its loop in goods_write does nothing.
    const MenuRow* menu;
    int menu_rows;
    const GoodsRow* equipment;
    int equipment_rows;
    // Extra text; only the bartender's goods carry one, and a null reply leaves reply_text
    // untouched.
    const char* reply;
};

// Expands to a pointer and its element count, so each count in the initialisers below always
// equals its table's size.
#define ROWS(table) table, int(std::size(table))

constexpr PersonGoods bartender_goods = {4, 0, ROWS(bartender_menu), nullptr, 0, bartender_news};
constexpr PersonGoods inn_goods = {0, 1, ROWS(inn_menu), nullptr, 0, nullptr};
constexpr PersonGoods captain_goods = {0, 1, ROWS(captain_menu), nullptr, 0, nullptr};
constexpr PersonGoods item_goods = {4, 0, ROWS(item_menu_rows), nullptr, 0, nullptr};
constexpr PersonGoods weapon_seller_goods = {4, 0, nullptr, 0, ROWS(weapon_goods), nullptr};
constexpr PersonGoods armour_seller_goods = {4, 0, nullptr, 0, ROWS(armour_goods), nullptr};

// Five values passed unchanged as b1 to b5 to the handlers in person_serve and city_npcs_walk;
// city_people fixes which set each person gets.
constexpr NpcBreaks street_breaks = {73, 141, 212, 281, 352};
constexpr NpcBreaks bar_breaks = {78, 141, 212, 281, 352};
constexpr NpcBreaks seller_breaks = {78, 165, 248, 301, 372};
constexpr NpcBreaks captain_breaks = {80, 165, 248, 301, 372};
constexpr NpcBreaks walker_breaks = {73, 141, 212, 301, 352};

// One person who belongs to a room; each room's people in the order its
// handlers run.
struct CityPerson {
    // Compared with the room argument of setup, room_frame, serve and leave.
    int8_t room;
    int8_t slot;             // npc_slots entry
    int8_t pool;             // room_sprite_pool slot
    const char* picture;
    float x, y;
    const char* speaker;
    const char* greeting;
    // Copied to record->id. It is unique within a room only (room 1 and room 3 both have an id 1),
    // and every seller and service uses 0.
    int8_t id;
    PersonRole role;
    PersonMirror mirror;
    NpcBreaks breaks;
    const PersonGoods* goods;
};

// Within a room the order matters: city_npcs_serve walks this table from the top, so in room 3 the
// three talkers are served before the Bartender. Each of rooms 3, 4, 6, 8, 10 and 13 has its
// seller or service in npc_slots entry 1. Rooms 6, 8 and 10 all use pool slot 10; city_npcs_leave
// frees it when the room is left, and city_pool_make frees it again before reuse.
constexpr CityPerson city_people[] = {
    {1, 4, 1, "./NPCs/guard.bmp", 401, 129, "Guard 1:", "We will protect the city, no matter what the cost!", 1,
     ROLE_TALKER, MIRROR_ALWAYS, street_breaks, nullptr},
    {1, 5, 2, "./NPCs/guard.bmp", 551, 129, "Guard 2:", "We will protect the city, no matter what the cost!", 2,
     ROLE_TALKER, MIRROR_AS_MADE, street_breaks, nullptr},
    {1, 0, 4, "./NPCs/npc8.bmp", 351, 259, "Man 1:", "I heard Kayun's forces run amok!", 3,
     ROLE_TALKER, MIRROR_AS_MADE, street_breaks, nullptr},
    {3, 0, 6, "./NPCs/npc11.bmp", 125, 267, "Man 1:", "I heard Kayun's forces have taken over Jiran Island!", 1,
     ROLE_TALKER, MIRROR_AS_MADE, street_breaks, nullptr},
    {3, 4, 12, "./NPCs/npc13.bmp", 235, 320, "Traveler:",
     "The number of monsters has increased recently in the woods! You better be well equipped when traveling.", 3,
     ROLE_TALKER, MIRROR_AS_MADE, bar_breaks, nullptr},
    {3, 5, 15, "./NPCs/npc12.bmp", 275, 238, "Old Man:", "There's an Inn on the second floor.", 4,
     ROLE_TALKER, MIRROR_AS_MADE, bar_breaks, nullptr},
    {3, 1, 8, "./NPCs/npc8.bmp", 161, 92, "Bartender:", "What can I get you?", 2,
     ROLE_BUY_MENU, MIRROR_AS_MADE, seller_breaks, &bartender_goods},
    {4, 1, 5, "./NPCs/npc14.bmp", 541, 214, "Inn Keeper:", "Need any room to stay? We have one available.", 0,
     ROLE_BUY_MENU, MIRROR_AS_MADE, seller_breaks, &inn_goods},
    {6, 1, 10, "./NPCs/npc12.bmp", 281, 126, "Item Seller:", "Hello, need any Potions?", 0,
     ROLE_ITEM_SELLER, MIRROR_CLEARED, seller_breaks, &item_goods},
    {8, 1, 10, "./NPCs/npc12.bmp", 281, 166, "Weapon Seller:", "Hello, need any Weapons?", 0,
     ROLE_WEAPON_SELLER, MIRROR_AS_MADE, seller_breaks, &weapon_seller_goods},
    {10, 1, 10, "./NPCs/npc12.bmp", 281, 126, "Armor Seller:", "Hello, need any Armors?", 0,
     ROLE_ARMOUR_SELLER, MIRROR_AS_MADE, seller_breaks, &armour_seller_goods},
    {13, 1, CITY_POOL_CAPTAIN, "./NPCs/npc9.bmp", 570, 64, "Captain:",
     "Say lad, you need a boat to hire? Me and me ship will take you anywhere for a lowprice........Say 1500 Gold?",
     0, ROLE_CAPTAIN, MIRROR_AS_MADE, captain_breaks, &captain_goods},
};

// A walker's point: where, in which room, and the pause there (0: none).
struct WalkPoint {
    float x, y;
    int8_t room;
    // Also sets the waypoint's pause flag in walker_load: any positive value gives 1.
    float pause_ms;
};

// Points at opposite edges in neighbouring rooms form a crossing: {630, 320} in room 1 followed by
// {-20, 320} in room 2 takes the kid out on one side and in on the other.
constexpr WalkPoint kid_path[] = {
    {300, 390, 1, 2000}, {630, 320, 1, 0},    {-20, 320, 2, 0},    {320, 320, 2, 6000}, {120, 450, 2, 0},
    {120, -40, 11, 0},   {508, 80, 11, 5000}, {-20, 80, 11, 0},    {630, 80, 12, 0},    {-20, 80, 12, 0},
    {630, 80, 7, 0},     {320, 80, 7, 0},     {430, -40, 7, 0},    {430, 430, 5, 0},    {330, 320, 5, 7000},
    {630, 394, 5, 0},    {-30, 394, 1, 0},    {300, 394, 1, 7000},
};

// The first point pauses for 50000 at (41.5, 164) in room 3, the same place city_walkers starts
// the Young Man.
constexpr WalkPoint young_man_path[] = {
    {41.5f, 164, 3, 50000}, {41.5f, 164, 3, 1000}, {41.5f, 405, 3, 0},   {81, 280, 1, 0},     {81, 430, 1, 0},
    {81, -30, 12, 0},       {81, 170, 12, 10000},  {630, 170, 12, 0},    {-30, 170, 11, 0},   {80, 170, 11, 0},
    {80, -40, 11, 0},       {80, 340, 2, 0},       {80, 150, 2, 10000},  {80, 430, 2, 0},     {80, -30, 11, 0},
    {80, 170, 11, 0},       {-30, 170, 11, 0},     {630, 170, 12, 0},    {-30, 170, 12, 0},   {630, 170, 7, 0},
    {280, 170, 7, 0},       {280, 264, 7, 10000},  {280, -40, 7, 0},     {280, 440, 5, 0},    {630, 342, 5, 0},
    {-30, 342, 1, 0},       {85, 342, 1, 0},       {85, 262, 1, 0},      {40, 430, 3, 0},     {40, 280, 3, 0},
};

struct CityWalker {
    int8_t slot;
    int8_t pool;
    const char* picture;
    float x, y;
    const char* speaker;
    // Copied unchanged into record->pause_frame.
    int32_t pause_frame;
    float walk_speed;
    const WalkPoint* path;
    int path_points;    // the cycle and the one extra point after it
    int8_t id;
};

// In the order the load makes them and the frame walks them.
constexpr CityWalker city_walkers[] = {
    {CITY_SLOT_KID, CITY_POOL_KID, "./NPCs/npc7.bmp", 401, 209, "Kid:", 2, 3.0f, ROWS(kid_path), 4},
    {CITY_SLOT_YOUNG_MAN, CITY_POOL_YOUNG_MAN, "./NPCs/npc11.bmp", 41.5f, 164, "Young Man:", 3, 3.0f,
     ROWS(young_man_path), 5},
};

// walker_load writes path_points entries into record->waypoints, so every path must fit
// NPC_WAYPOINTS; the kid's path has 18 points and the Young Man's has 30.
static_assert(std::size(kid_path) <= NPC_WAYPOINTS && std::size(young_man_path) <= NPC_WAYPOINTS,
              "a path fits the record");

constexpr const char kid_greeting[] = "When I grow up I will be a Knight!";
// city_npcs_walkers_load picks between these two once, at load.
constexpr const char young_man_captain_well[] = "I heard the Captain is well now, he must be at the dock.";
constexpr const char young_man_captain_unwell[] = "You can hire a boat from the dock. But I heard the Captain is unwell.";

// Takes its size from the array type, so it only accepts NPC_TEXT_SIZE buffers; the larger reply
// buffer goes through npc_text_set directly.
void text_set(char (&buffer)[NPC_TEXT_SIZE], const char* text)
{
    npc_text_set(buffer, NPC_TEXT_SIZE, text);
}

// Makes the walker's pool slot (a slot made before is freed first), builds it with the full
// builder rather than the simple one the standing people use, places it and fills the record.
// waypoint_index 0 starts him at his path's first point.
void walker_load(const CityWalker& walker)
{
    NpcRecord* record = &npc_slots[walker.slot];
    Sprite* sprite = city_pool_make(walker.pool);
    npc_sprite_build(sprite, walker.picture);
    npc_place(record, sprite, walker.x, walker.y);
    text_set(record->speaker, walker.speaker);
    record->pause_frame = walker.pause_frame;
    record->walk_speed = walker.walk_speed;
    // The record counts one point fewer than it stores. With the kid's 18 points, waypoint_count
    // is 17 while all 18 are copied.
    record->waypoint_count = walker.path_points - 1;
    record->waypoint_index = 0;
    record->id = walker.id;
    for (int i = 0; i < walker.path_points; ++i) {
        const WalkPoint& point = walker.path[i];
        // The flag is 1 exactly when a pause is set: {300, 390, 1, 2000} gives 1 and {630, 320, 1,
        // 0} gives 0.
        record->waypoints[i] = PatrolWaypoint{point.x, point.y, uint8_t(point.pause_ms > 0.0f ? 1 : 0), point.room,
                                              point.pause_ms};
    }
}

// Rows are written from index 0 upwards, so record->menu and both equipment lists must hold at
// least 5 entries, the size of the largest table here.
void goods_write(NpcRecord* record, const PersonGoods& goods, PersonRole role)
{
    record->entry_count = goods.entry_count;
    record->one_action = goods.one_action;
    if (goods.reply)
        npc_text_set(record->reply_text, NPC_REPLY_SIZE, goods.reply);
    for (int i = 0; i < goods.menu_rows; ++i) {
        NpcMenuEntry& entry = record->menu[i];
        const MenuRow& row = goods.menu[i];
        entry.price = row.price;
        entry.item = row.item;
        text_set(entry.line1, row.line1);
        text_set(entry.line2, row.line2);
        entry.hp_restore = row.hp_restore;
        entry.mp_restore = row.mp_restore;
    }
    // This pointer is chosen for every role but is only written through when equipment_rows is
    // nonzero, which happens only for the weapon and armour sellers.
    NpcEquipEntry* list = role == ROLE_WEAPON_SELLER ? record->weapon_goods : record->armour_goods;
    for (int i = 0; i < goods.equipment_rows; ++i) {
        const GoodsRow& row = goods.equipment[i];
        list[i].price = row.price;
        list[i].item = row.item;
        text_set(list[i].line1, row.line1);
        text_set(list[i].line2, row.line2);
    }
}

// Runs for each person of a room at the room's set-up; city_pool_make frees the pool slot first if
// the city had already made it.
void person_setup(const CityPerson& person)
{
    NpcRecord* record = &npc_slots[person.slot];
    Sprite* sprite = city_pool_make(person.pool);
    npc_sprite_build_simple(sprite, person.picture);
    npc_place(record, sprite, person.x, person.y);
    text_set(record->speaker, person.speaker);
    text_set(record->greeting, person.greeting);
    record->id = person.id;
    if (person.goods)
        goods_write(record, *person.goods, person.role);
    // MIRROR_AS_MADE leaves the Sprite as built. MIRROR_ALWAYS is set again on every frame by
    // city_npcs_room_frame.
    if (person.mirror == MIRROR_ALWAYS)
        npc_mirror(sprite, 1);
    else if (person.mirror == MIRROR_CLEARED)
        npc_mirror(sprite, 0);
    // The Captain is rebuilt on every set-up of the dock but stays hidden unless the key holds
    // exactly 1.
    if (person.role == ROLE_CAPTAIN) {
        if (hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] == 1)
            sprite_show(sprite);
        else
            sprite_hide(sprite);
    }
}

// The Captain animates while the hero is below his reach; within it, his
// menu runs once the second scroll is taken and nothing has been paid.
void captain_serve(const CityPerson& person, NpcRecord* record)
{
    HeroState* hero = &hero_state;
    // A hero y above 72 counts as out of reach. At y 100 the Captain only animates; at y 60 his
    // animation stops and the menu checks follow.
    if (hero->field_sprite->y > CITY_CAPTAIN_REACH_Y) {
        sprite_animate(record->sprite);
        return;
    }
    // Once npc_menu_action is set, nothing more runs here; the same flag drops the dock's walls in
    // city_rooms.
    if (hero->npc_menu_action || hero->key_items[KEY_SECOND_SCROLL_TAKEN] != 1)
        return;
    const NpcBreaks& b = person.breaks;
    npc_buy_menu(record, hero, &city_panel_sprite, b.b1, b.b2, b.b3, b.b4, b.b5, &menu_box_sprite_2, snd_city_bell);
}

// Every handler gets the city panel, the second menu box and the city bell; only the item seller
// also gets a face Sprite.
void person_serve(const CityPerson& person)
{
    NpcRecord* record = &npc_slots[person.slot];
    HeroState* hero = &hero_state;
    Sprite* panel = &city_panel_sprite;
    Sprite* list = &menu_box_sprite_2;
    const NpcBreaks& b = person.breaks;
    switch (person.role) {
    case ROLE_TALKER:
        npc_talk(record, hero, panel, b.b1, b.b2, b.b3, b.b4, b.b5);
        break;
    case ROLE_BUY_MENU:
        npc_buy_menu(record, hero, panel, b.b1, b.b2, b.b3, b.b4, b.b5, list, snd_city_bell);
        break;
    case ROLE_ITEM_SELLER:
        npc_shop_items(record, hero, panel, b.b1, b.b2, b.b3, b.b4, b.b5, list, snd_city_bell, &face_kiyoki_sprite);
        break;
    case ROLE_WEAPON_SELLER:
        npc_shop_weapon(record, hero, panel, b.b1, b.b2, b.b3, b.b4, b.b5, list, snd_city_bell);
        break;
    case ROLE_ARMOUR_SELLER:
        npc_shop_armour(record, hero, panel, b.b1, b.b2, b.b3, b.b4, b.b5, list, snd_city_bell);
        break;
    case ROLE_CAPTAIN:
        captain_serve(person, record);
        break;
    }
}

} // namespace

// Runs once per visit. The walkers' pool slots stay made until city_npcs_leave_scene, and their
// greetings are written here because CityWalker carries none.
void city_npcs_walkers_load()
{
    for (const CityWalker& walker : city_walkers)
        walker_load(walker);
    text_set(npc_slots[CITY_SLOT_KID].greeting, kid_greeting);
    // Any nonzero key value picks the "well" text, whereas the Captain's set-up needs exactly 1.
    text_set(npc_slots[CITY_SLOT_YOUNG_MAN].greeting, hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] != 0
                                                           ? young_man_captain_well
                                                           : young_man_captain_unwell);
}

// Sets shown_room for both walkers but only ever hides. A walker whose current point is in this
// room keeps whatever visibility he had, and a record with no Sprite is skipped.
void city_npcs_walkers_room(int32_t room)
{
    for (const CityWalker& walker : city_walkers) {
        NpcRecord* record = &npc_slots[walker.slot];
        record->shown_room = room;
        if (record->sprite && record->waypoints[record->waypoint_index].room != room)
            sprite_hide(record->sprite);
    }
}

// Both walkers share walker_breaks; a record with no Sprite is skipped.
void city_npcs_walk()
{
    for (const CityWalker& walker : city_walkers) {
        NpcRecord* record = &npc_slots[walker.slot];
        if (record->sprite)
            npc_wander(record, &hero_state, &city_panel_sprite, walker_breaks.b1, walker_breaks.b2,
                       walker_breaks.b3, walker_breaks.b4, walker_breaks.b5);
    }
}

void city_npcs_setup(int32_t room)
{
    for (const CityPerson& person : city_people)
        if (person.room == room)
            person_setup(person);
}

// In city_people only Guard 1 in room 1 is MIRROR_ALWAYS, so he is mirrored again on each frame.
void city_npcs_room_frame(int32_t room)
{
    for (const CityPerson& person : city_people)
        if (person.room == room && person.mirror == MIRROR_ALWAYS)
            npc_mirror(city_pool(person.pool), 1);
}

// Skips any person whose record has no Sprite.
void city_npcs_serve(int32_t room)
{
    for (const CityPerson& person : city_people)
        if (person.room == room && npc_slots[person.slot].sprite)
            person_serve(person);
}

// The Captain is shown again before his slot is freed, undoing any hide from person_setup. The
// pool slot is freed before the record is reset.
void city_npcs_leave(int32_t room)
{
    for (const CityPerson& person : city_people) {
        if (person.room != room)
            continue;
        if (person.role == ROLE_CAPTAIN)
            sprite_show(city_pool(person.pool));
        city_pool_free(person.pool);
        npc_reset(&npc_slots[person.slot]);
    }
}

// Walkers are not in city_people, so city_npcs_leave never frees their slots; this frees them
// after every record, walkers' included, is reset.
void city_npcs_leave_scene()
{
    for (NpcRecord& record : npc_slots)
        npc_reset(&record);
    for (const CityWalker& walker : city_walkers)
        city_pool_free(walker.pool);
}
