/*
 * Builds the village's people as animated Sprites from two static tables, gives each one a talk
 * zone, and each frame places, animates, zone-tests and draws the people of the hero's room.
 * village_people_load must run before any show or talk call: it builds every Sprite from
 * person_table and only then binds each zone in zone_table to its Sprite. village_people_release
 * walks zone_table to reset the zones and destroy the Sprites. The show functions write each
 * zone's talking flag from the hero's position, and the talk functions read that flag together
 * with hero_state.dialogue_open to draw a box, a speaker and lines, with digit keys choosing a
 * page kept in the zone's page field. The signpost keeps its open state in one of
 * village_tree_sprite's game ints and toggles it with the A key.
 */
#include "scenes/towns/village_people.h"

#include "frame/shared_pictures.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_scene.h"
#include "scenes/towns/village_walk.h"
#include "ui/menu_common.h"

#include <cmath>
#include <iterator>

// Built by village_people_load from person_table; zeto_sprite, declared elsewhere, is built and
// destroyed here as well.
Sprite village_father_sprite;
Sprite adventurer_sprite;
Sprite armour_seller_sprite;
Sprite weapon_seller_sprite;
Sprite odd_man_sprite;
Sprite tavern_keeper_sprite;
Sprite item_seller_sprite;

// Each is bound to its person's Sprite at load; the show functions set its talking flag, and the
// talk functions keep the chosen dialogue page in its page field.
TalkZone adventurer_zone;
TalkZone armour_seller_zone;
TalkZone weapon_seller_zone;
TalkZone tavern_keeper_zone;
TalkZone father_zone;
TalkZone zeto_zone;
TalkZone odd_man_zone;
TalkZone item_seller_zone;

// ---------------------------------------------------------------------------
// Sprites

// Animation rows, ended by ROW_END.
static constexpr int two_step_idle[] = {0, 1, ROW_END};
// Thirteen steps: frame 0 for six steps, frame 1 for one, frame 0 for six more.
static constexpr int blink_idle[] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, ROW_END};
// Twenty-three steps: twelve on frame 0, a blink on frame 1, ten more on frame 0.
static constexpr int seller_idle[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ROW_END};
// Twelve still, a blink, eleven still, nine looking aside.
static constexpr int armour_seller_idle[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, ROW_END,
};
// Values index the father's frame slots; father_cuts' second values run 0 to 12, matching the 13
// slots person_table gives him.
static constexpr int father_walk_down[] = {2, 0, 3, 4, ROW_END};
static constexpr int father_walk_up[] = {5, 5, 6, 6, ROW_END};
static constexpr int father_walk_left[] = {7, 8, 9, 8, ROW_END};
static constexpr int father_walk_right[] = {10, 11, 12, 11, ROW_END};

static constexpr FrameCut father_cuts[] = {
    {"./Npcs/npc3.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0},           {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1},
    {"./Npcs/npc4.bmp", 7, 0, 0}, {nullptr, 8, 1, 0}, {nullptr, 9, 2, 0},
    {nullptr, 10, 0, 1},          {nullptr, 11, 1, 1}, {nullptr, 12, 2, 1},
};
static constexpr FrameCut adventurer_cuts[] = {{"./Npcs/npc1.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}};
static constexpr FrameCut armour_seller_cuts[] = {{"./Npcs/npc1.bmp", 0, 0, 1}, {nullptr, 2, 1, 1}, {nullptr, 1, 2, 0}};
static constexpr FrameCut weapon_seller_cuts[] = {{"./Npcs/npc1.bmp", 0, 2, 1}, {nullptr, 2, 3, 1}, {nullptr, 1, 4, 1}};
static constexpr FrameCut odd_man_cuts[] = {{"./Npcs/npc2.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}};
static constexpr FrameCut tavern_keeper_cuts[] = {{"./Npcs/npc1.bmp", 1, 3, 0}, {nullptr, 0, 4, 0}};
static constexpr FrameCut item_seller_cuts[] = {{"./Npcs/npc2.bmp", 0, 3, 0}, {nullptr, 1, 4, 0}};
static constexpr FrameCut zeto_cuts[] = {
    {"./Npcs/npc5.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
};

// The father's four walks and his idle use all five; rows left out of an initializer are null and
// end the load loop.
constexpr int PERSON_MAX_ROWS = 5;

// One person's Sprite: rows are stored from row 0 on.
struct PersonRecipe {
    // Points at the global Sprite, which is built in place.
    Sprite* sprite;
    int width, height;
    // Frame count passed to build_sprite; the row values used with it stay below it.
    int frame_slots;
    const FrameCut* cuts;
    int cut_count;
    // Loaded as animation rows 0, 1, 2 and so on, and ended by the first null entry.
    const int* rows[PERSON_MAX_ROWS];
    int ticks_per_step;
    // The row started at load: FATHER_IDLE (4) for the father, row 0 for everyone else.
    int animation;
};

// In the order they are made.
static const PersonRecipe person_table[] = {
    {&village_father_sprite, 56, 70, 13, BUILD_TABLE(father_cuts),
     {father_walk_down, father_walk_up, father_walk_left, father_walk_right, blink_idle}, 8, FATHER_IDLE},
    {&adventurer_sprite, 56, 72, 2, BUILD_TABLE(adventurer_cuts), {two_step_idle}, 90, 0},
    {&armour_seller_sprite, 56, 75, 3, BUILD_TABLE(armour_seller_cuts), {armour_seller_idle}, 8, 0},
    {&weapon_seller_sprite, 56, 75, 3, BUILD_TABLE(weapon_seller_cuts), {seller_idle}, 8, 0},
    {&odd_man_sprite, 64, 72, 2, BUILD_TABLE(odd_man_cuts), {two_step_idle}, 80, 0},
    {&tavern_keeper_sprite, 56, 72, 3, BUILD_TABLE(tavern_keeper_cuts), {seller_idle}, 8, 0},
    {&item_seller_sprite, 56, 70, 2, BUILD_TABLE(item_seller_cuts), {blink_idle}, 8, 0},
    {&zeto_sprite, 56, 70, 4, BUILD_TABLE(zeto_cuts), {blink_idle}, 8, 0},
};

// A talk zone: its person, its radii.
struct ZoneRow {
    TalkZone* zone;
    Sprite* sprite;
    // Radii passed to talk_zone_init; the three tavern sellers and the item seller get the widest
    // pair, 50 to 130.
    float inner, outer;
};

// In the order they are set up.
static const ZoneRow zone_table[] = {
    {&adventurer_zone, &adventurer_sprite, 10.0f, 50.0f},
    {&armour_seller_zone, &armour_seller_sprite, 50.0f, 130.0f},
    {&weapon_seller_zone, &weapon_seller_sprite, 50.0f, 130.0f},
    {&tavern_keeper_zone, &tavern_keeper_sprite, 50.0f, 130.0f},
    {&father_zone, &village_father_sprite, 10.0f, 70.0f},
    {&zeto_zone, &zeto_sprite, 5.0f, 40.0f},
    {&odd_man_zone, &odd_man_sprite, 10.0f, 50.0f},
    {&item_seller_zone, &item_seller_sprite, 50.0f, 130.0f},
};

// Where the people stand.
struct Place {
    float x, y;
};
// Written into the Sprite on every show call, so a person moved elsewhere is put back each frame.
static constexpr Place adventurer_place = {242.0f, 150.0f};
static constexpr Place armour_seller_place = {450.0f, 214.0f};
static constexpr Place weapon_seller_place = {450.0f, 124.0f};
static constexpr Place tavern_keeper_place = {11.5f, 152.0f};
static constexpr Place father_place = {375.0f, 254.0f};
static constexpr Place zeto_place = {300.0f, 220.0f};
static constexpr Place odd_man_place = {151.0f, 232.0f};
static constexpr Place item_seller_place = {272.0f, 130.0f};

// The margins of every zone but the old adventurer's.
static const float right_margin = 50.0f;
static const float bottom_margin = 10.0f;

// The facing zones' person frames: hero to the left, right, above, below.
static constexpr TalkFacing father_facing = {9, 12, 5, 0};
// In TalkFacing's order, as passed below: hero to the left, right, above, below; Zeto shows frame
// 0 whether the hero is above or below him.
static constexpr TalkFacing zeto_facing = {3, 2, 0, 0};

// Set when the signpost opens and again on every frame its text is shown.
static const int hero_frame_facing_up = 5;

// Builds each person in table order, then binds the zones, so every Sprite (zeto_sprite included)
// has been built before talk_zone_init receives it.
void village_people_load()
{
    for (const PersonRecipe& person : person_table) {
        build_sprite(person.sprite, person.width, person.height, person.frame_slots, SEQUENCE_SPRITE);
        build_frames(person.sprite, person.cuts, person.cut_count);
        // Stops at the first null row, so a recipe's rows must run unbroken from 0.
        for (int row = 0; row < PERSON_MAX_ROWS && person.rows[row]; ++row) {
            int length = 0;
            // Counts the steps before ROW_END: blink_idle gives 13, father_walk_down gives 4.
            while (person.rows[row][length] != ROW_END)
                ++length;
            sprite_load_animation(person.sprite, row, length, person.rows[row]);
        }
        sprite_set_anim_speed(person.sprite, person.ticks_per_step);
        sprite_set_animation(person.sprite, person.animation);
    }
    for (const ZoneRow& row : zone_table)
        talk_zone_init(row.zone, row.sprite, row.inner, row.outer);
}

// Walks zone_table, not person_table, so a Sprite is destroyed only when a zone row names it; the
// static_assert compares only the two counts.
void village_people_release()
{
    for (const ZoneRow& row : zone_table) {
        talk_zone_reset(row.zone);
        sprite_destroy(row.sprite);
    }
    // Every person has a zone; a Sprite without one would be missed above.
    static_assert(std::size(zone_table) == std::size(person_table), "one zone per person");
}

// ---------------------------------------------------------------------------
// The people each frame

static void place(Sprite* sprite, const Place& where)
{
    sprite->x = where.x;
    sprite->y = where.y;
}

// Both flags must be 1: a zone left talking while the dialogue is closed draws nothing.
static bool talking(const TalkZone& zone)
{
    return hero_state.dialogue_open == 1 && zone.talking == 1;
}

// A person whose zone is tested only while the hero stands in its region.
static void regional_person(Sprite* sprite, TalkZone* zone, const Place& where, bool in_region)
{
    place(sprite, where);
    // Outside the region the zone is not updated and its talking flag is cleared, so its talk
    // function stays silent even if the hero walked out mid-talk.
    if (in_region)
        talk_zone_update(zone, &hero_state, right_margin, bottom_margin);
    else
        zone->talking = 0;
    // Animated and drawn whatever the region.
    sprite_animate(sprite);
    sprite_draw(sprite, back_surface);
}

void village_adventurer_show()
{
    place(&adventurer_sprite, adventurer_place);
    // Margins of 0 and 0, where the other zones get right_margin and bottom_margin.
    talk_zone_update(&adventurer_zone, &hero_state, 0.0f, 0.0f);
    sprite_animate(&adventurer_sprite);
    sprite_draw(&adventurer_sprite, back_surface);
}

// The tavern's regions do not overlap, so at most one of its zones writes the
// hero's talk bytes in a frame.
void village_sellers_show()
{
    // Regions split at y 152. A hero at (350, 152) tests only the weapon seller, at (350, 153)
    // only the armour seller; left of x 300 neither zone is tested and both are cleared.
    const float x = hero_sprite.x;
    const float y = hero_sprite.y;
    regional_person(&weapon_seller_sprite, &weapon_seller_zone, weapon_seller_place, x >= 300.0f && y <= 152.0f);
    regional_person(&armour_seller_sprite, &armour_seller_zone, armour_seller_place, x >= 300.0f && y > 152.0f);
}

void village_tavern_keeper_show()
{
    // His zone is tested only while the hero's x is below 120.
    regional_person(&tavern_keeper_sprite, &tavern_keeper_zone, tavern_keeper_place, hero_sprite.x < 120.0f);
}

// The tavern calls this with 0 before the hero is drawn and with 1 in tavern_front, so a frame
// that runs both animates and tests him twice but draws him once.
void village_odd_man_pass(int front)
{
    place(&odd_man_sprite, odd_man_place);
    sprite_animate(&odd_man_sprite);
    if (hero_sprite.x >= 123.0f && hero_sprite.x < 280.0f) {
        // Tested only for x from 123 up to, but not including, 280. Resetting the frame after
        // sprite_animate makes the talking frame the one drawn.
        talk_zone_update(&odd_man_zone, &hero_state, right_margin, bottom_margin);
        // He stops fidgeting while he talks.
        if (odd_man_zone.talking == 1)
            odd_man_sprite.current_frame = 0;
    } else {
        odd_man_zone.talking = 0;
    }
    // Compares whole pixels. With the odd man at y 232 and the hero at 232.7, both give 232, so he
    // is not behind and the front pass draws him; with the hero at 240 he is behind and the back
    // pass draws him.
    const bool behind = int(odd_man_sprite.y) < int(hero_sprite.y);
    // front 0 draws him only when behind, front 1 only when not, so the two passes never both draw
    // him.
    if (behind != (front != 0))
        sprite_draw(&odd_man_sprite, back_surface);
}

void village_father_update()
{
    // At story stage -3 he is neither animated nor put back at his chair, so a position and frame
    // set elsewhere remain; his zone is tested at every stage.
    if (hero_state.story_stage != -3) {
        sprite_animate(&village_father_sprite);
        place(&village_father_sprite, father_place);
    }
    const TalkFacing& f = father_facing;
    talk_zone_update_facing(&father_zone, &hero_state, right_margin, bottom_margin, f.when_left, f.when_right,
                            f.when_above, f.when_below);
}

// house_before calls this with 0 and house_front with 1; both draw nothing once father_room is the
// square.
void village_father_draw(int place_again)
{
    // Once he has gone out through the door he walks in the square, not here.
    if (father_room == VILLAGE_SQUARE)
        return;
    // Putting him back at the chair is skipped at stage -3, as in village_father_update.
    if (place_again && hero_state.story_stage != -3)
        place(&village_father_sprite, father_place);
    sprite_draw(&village_father_sprite, back_surface);
}

// Her zone is not tested here: village_item_seller_zone does that separately, and
// village_room_after_hero calls it after the hero is drawn.
void village_item_seller_show()
{
    place(&item_seller_sprite, item_seller_place);
    sprite_animate(&item_seller_sprite);
    sprite_draw(&item_seller_sprite, back_surface);
}

void village_item_seller_zone()
{
    talk_zone_update(&item_seller_zone, &hero_state, right_margin, bottom_margin);
}

void village_zeto_show()
{
    place(&zeto_sprite, zeto_place);
    sprite_animate(&zeto_sprite);
    // The facing update comes between sprite_animate and sprite_draw, so a person frame it sets is
    // the one drawn this frame.
    const TalkFacing& f = zeto_facing;
    talk_zone_update_facing(&zeto_zone, &hero_state, right_margin, bottom_margin, f.when_left, f.when_right,
                            f.when_above, f.when_below);
    sprite_draw(&zeto_sprite, back_surface);
}

// ---------------------------------------------------------------------------
// Panels

static const int line_x = 50;
// The speaker line sits 15 above the first message line, both at x 50.
static const int speaker_y = 360;
static const int first_line_y = 375;
static const int line_step = 15;
// Five lines from y 375 end at y 435. Each page row below holds at most this many, and its unused
// entries are null.
constexpr int PAGE_LINES = 5;

void village_dialogue_box()
{
    bitmap_draw_to_back(&dialogue_box_image, 1);
}

void village_lines(const char* const* lines, int count)
{
    // Stops early at a null entry, so a page with two lines and three nulls draws two.
    for (int i = 0; i < count && lines[i]; ++i)
        village_text(line_x, first_line_y + line_step * i, TEXT_GREEN, lines[i]);
}

void village_speaker(const char* speaker, Sprite* portrait, float x, float y)
{
    if (portrait)
        sprite_draw_at(portrait, x, y);
    village_text(line_x, speaker_y, TEXT_GREEN, speaker);
}

bool village_digit_pressed(int digit)
{
    // DirectInput's DIK_1 to DIK_9 are consecutive codes, so digit 3 maps to DIK_3. An
    // out-of-range digit returns false without hold_key_take being called.
    return digit >= 1 && digit <= 9 && hold_key_take(uint8_t(DIK_1 + digit - 1));
}

int village_digit_chosen(int count)
{
    // Tries digits from 1 up and returns at the first one taken, so with 2 and 5 both pressed it
    // returns 2 and 5 is never checked; a count of 0 returns 0.
    for (int digit = 1; digit <= count; ++digit)
        if (village_digit_pressed(digit))
            return digit;
    return 0;
}

// A page of lines, or the first when the state is out of range.
template <size_t N>
static const char* const* page_of(const char* const (&pages)[N][PAGE_LINES], int32_t page)
{
    // adventurer_tips has 9 pages, so a page of 9 or -1 shows page 0, the greeting.
    return pages[page >= 0 && page < int32_t(N) ? page : 0];
}

// ---------------------------------------------------------------------------
// The old adventurer

static constexpr const char* adventurer_tips[][PAGE_LINES] = {
    {"Hello, Son. Do you need any tips on adventuring?",
     "Back in my younger days I have traveled far. Ask me anything about adventuring."},
    {"Your bag can only carry limited number of Items. So choose wisely for Items that you",
     "want to carry. It is best to carry a variety of Items. For example, I almost always",
     "carry Potions and Antidotes these items can save you from life and dead situations.",
     "Refresher is useful to restore your Dodge Meter, Ether will restore your MP.",
     "You can buy Items at the Item Shop."},
    {"You can only equip and carry one Armor at a time. If you buy a new Armor",
     "your old Armor will be discarded automatically. Each Armor has its own effect",
     "to your attributes. Some Armor will increase your Defense but lower your Speed",
     "and vice versa. So make sure you buy and equip the right Armor. You ",
     "can buy Armors at the Tavern behind me."},
    {"You can only equip and carry one Weapon at a time. If you buy a new Weapon",
     "your old Weapon will be discarded automatically. Each Weapon has its own effect",
     "to your attributes. Some Weapon will increase your Strength but lower your Magic",
     "and vice versa. So make sure you buy and equip the right Weapon. You ",
     "can buy Weapons at the Tavern behind me."},
    {"LEVEL up is very important. Once you have enough EXPERIENCE you will LEVEL up.",
     "Each time you Level up you can choose which attribute you want to increase",
     "by 1 point. If you want to be strong you need to increase your Strength a lot.",
     "With higher Strength you will inflict serious damage to your enemies.",
     "So make sure you increase the right attribute."},
    {"EXPERIENCE is very important, it will allow you to LEVEL up. With higher",
     "EXPERIENCE you will have higher HP and MP. Which is of course very useful"},
    {"You have to remember that certain Monsters are weak to magic but have strong",
     "Defense against physical attacks and vice versa. There are also Monsters that",
     "can cause Status ailments such as Poison, Attack Down, Defense Down, etc.",
     "So you must have the Antidote for each of these."},
    {"You can sell collected Raw Materials at the Weapon and Armor shops.",
     "These Materials are useful for creating Weapons and Armors.",
     "You may also find items that can be use to create special Weapons and Armors."},
    {"You can save the game by touching the save icon, this will open the Save Menu.",
     "There is one near the tree."},
};

// The eighth entry, at x 48, continues choice 7's text and has no digit of its own.
static constexpr VillageText adventurer_choices[] = {
    {30, 35, "1 : Ask about Items"},
    {30, 50, "2 : Ask about Armors"},
    {30, 65, "3 : Ask about Weapons"},
    {30, 80, "4 : Ask about LEVEL up"},
    {30, 95, "5 : Ask about EXP"},
    {30, 110, "6 : Ask about Monsters"},
    {30, 125, "7 : Ask about selling"},
    {48, 140, "collected Raw Materials"},
};
// Drawn only from story stage 1 on.
static constexpr VillageText adventurer_saving_choice = {30, 155, "8 : Ask about saving the game"};

// The tips always offered, then the saving tip once the journey is under way.
static const int adventurer_plain_tips = 7;
static const int adventurer_saving_tip = 8;

void village_adventurer_talk()
{
    if (!talking(adventurer_zone))
        return;
    // A reference into the zone, so the chosen tip persists across frames and between talks until
    // another digit is taken.
    int32_t& tip = adventurer_zone.page;   // adventurer_tip
    const bool saving_told = hero_state.story_stage >= 1;
    village_dialogue_box();
    sprite_draw(&menu_box_sprite, back_surface);
    village_speaker("Old Adventurer :");
    village_lines(page_of(adventurer_tips, tip), PAGE_LINES);
    village_texts(adventurer_choices);
    if (saving_told)
        village_text(adventurer_saving_choice.x, adventurer_saving_choice.y, TEXT_GREEN,
                     adventurer_saving_choice.text);

    // Digits 1 to 7 are tried first. Key 8 is read only when saving_told, so before stage 1 a
    // press of 8 is neither acted on nor taken.
    if (const int digit = village_digit_chosen(adventurer_plain_tips))
        tip = digit;
    else if (saving_told && village_digit_pressed(adventurer_saving_tip))
        tip = adventurer_saving_tip;
}

// ---------------------------------------------------------------------------
// The father

static constexpr const char* father_setting_out[] = {"Good luck on your quest my son! I know you will succeed!"};
static constexpr const char* father_follow_me[] = {"Follow me, my son!"};
static constexpr const char* father_first_talk[] = {
    "My son, there are things I need to discuss with you",
    "of such importance that we have to be away from prying ears.",
    "But before that, make sure you are well equipped. Buy some good ",
    "Potions and Weapons first.",
};

void village_father_talk()
{
    if (!talking(father_zone))
        return;
    village_dialogue_box();
    village_speaker("Kiyoki's Father:", &face_father_sprite, 15.0f, 260.0f);
    const int32_t stage = hero_state.story_stage;
    // Any stage other than 1 and up, -3 or -4 draws the box and speaker with no lines.
    if (stage >= 1)
        village_lines(father_setting_out, int(std::size(father_setting_out)));
    else if (stage == -3)
        village_lines(father_follow_me, int(std::size(father_follow_me)));
    else if (stage == -4)
        village_lines(father_first_talk, int(std::size(father_first_talk)));
}

// ---------------------------------------------------------------------------
// Master Zeto

static constexpr const char* zeto_lessons[][PAGE_LINES] = {
    {"You have trained well Kiyoki.", "But it is always important to review the basics."},
    {"Each time you execute an attack (normal or Skill attacks) pay",
     "attention to the Attack Icon that will pop up near you.",
     "Press the A button when you see this icon. This action will",
     "determine whether or not you will hit your target."},
    {"The Dodge Meter on your lower left side of the screen shows you the number ",
     "of times you can dodge attacks (1 bar = 1 dodge). Each time you dodge, ",
     "you'll loose one bar. The Dodge Meter will be restored over time (your speed ",
     "determines how fast the Meter will recharge). Always remember you have limited ",
     "number of dodge so make sure you use it to dodge strong attacks."},
    {"Remember that the Skill System has its own LEVEL. So it does not LEVEL up when",
     "you LEVEL up. You have to use that particular Skill often to increase its LEVEL.",
     "With Higher LEVEL you will inflict bigger damage. So use it often."},
    {"Each time you LEVEL up you can increase the selected attribute by 1 point.",
     "My advise is to increase your speed and strength often. With high speed your",
     "Dodge Meter will recharge quickly. With high strength you can inflict high",
     "amount of damage. However Magic and Magic Defense are also important.",
     "Keep that in mind."},
};

// Its size, 4, bounds the digits accepted, matching lessons 1 to 4 of zeto_lessons.
static constexpr VillageText zeto_choices[] = {
    {30, 35, "1 : Review the Attack System"},
    {30, 50, "2 : Review the Dodge System"},
    {30, 65, "3 : Review the Skill System"},
    {30, 80, "4 : Review Attributes building"},
};

void village_zeto_talk()
{
    if (!talking(zeto_zone))
        return;
    // Persists in the zone like the adventurer's tip; page 0 is the greeting.
    int32_t& lesson = zeto_zone.page;   // zeto_lesson
    village_dialogue_box();
    sprite_draw(&menu_box_sprite, back_surface);
    village_speaker("Master Zeto:", &face_zeto_sprite, 18.0f, 270.0f);
    village_lines(page_of(zeto_lessons, lesson), PAGE_LINES);
    village_texts(zeto_choices);
    if (const int digit = village_digit_chosen(int(std::size(zeto_choices))))
        lesson = digit;
}

// ---------------------------------------------------------------------------
// The odd man, the signpost and the stairs

static constexpr const char* odd_man_words[] = {"Can't you see I am busy! Get lost kid!"};

void village_odd_man_talk()
{
    if (!talking(odd_man_zone))
        return;
    // Only the box, the speaker and one line are drawn; no key is read.
    village_dialogue_box();
    village_speaker("Odd man:");
    village_lines(odd_man_words, int(std::size(odd_man_words)));
}

// The signpost is read from within this distance of this point.
static constexpr Place signpost_point = {510.0f, 210.0f};
// Compared with the distance truncated to an int, so 30.9 still counts as within reach.
static const int signpost_reach = 30;
static const uint32_t signpost_wait_ms = 100;

static constexpr VillageText signpost_texts[] = {
    {50, 360, "NORTH : North Green Wood"},
    {50, 375, "SOUTH : South Green Wood, Pathong City"},
    {50, 390, "WEST : Tavern, Inn, Wind Mountain"},
};

void village_signpost_test()
{
    // Kept in one of village_tree_sprite's game ints, so the state lasts across frames and
    // village_signpost_text can read it.
    int32_t& open = village_tree_sprite.game_ints[TREE_INT_SIGNPOST_OPEN];   // signpost_open
    // Measured from the hero's sprite centre: a centre at (530, 210) gives dx -20, dy 0, a
    // distance of 20, within reach.
    const float dx = signpost_point.x - (hero_sprite.x + float(hero_sprite.width / 2));
    const float dy = signpost_point.y - (hero_sprite.y + float(hero_sprite.height / 2));
    // Out of reach, the sign and its hold are closed on every frame and A is not read.
    if (int(std::sqrt(dx * dx + dy * dy)) > signpost_reach) {
        open = 0;
        hold_close(&hero_state, HOLD_SIGN);
        return;
    }
    // A is taken only within reach; each press toggles between open and closed.
    if (!hold_key_take(DIK_A))
        return;
    if (open == 1) {
        open = 0;
        hero_state.dialogue_open = 0;
        hold_close(&hero_state, HOLD_SIGN);
    } else {
        open = 1;
        hero_state.dialogue_open = 1;
        hold_open(&hero_state, HOLD_SIGN);
        hero_sprite.current_frame = hero_frame_facing_up;
    }
    // Blocks for signpost_wait_ms after a toggle, on opening and closing alike.
    clock_wait(signpost_wait_ms);
}

void village_signpost_text()
{
    // Draws nothing until the test has opened the sign; while it is open, the hero is turned to
    // face up again on every frame.
    if (village_tree_sprite.game_ints[TREE_INT_SIGNPOST_OPEN] != 1)
        return;
    hero_sprite.current_frame = hero_frame_facing_up;
    village_dialogue_box();
    // The close hint sits at y 345, above the three direction lines at 360 to 390.
    village_text(50, 345, TEXT_YELLOW, "a: Close Dialogue");
    village_texts(signpost_texts);
}

static constexpr const char* stairs_words[] = {
    "I don't need to go upstairs. I can sleep at my own house,",
    "I don't need to stay at the Inn upstairs.",
};

void village_stairs_notice()
{
    // Shown while x is at least 533 and y at most 310; it needs no zone or open dialogue and reads
    // no key.
    if (hero_sprite.x < 533.0f || hero_sprite.y > 310.0f)
        return;
    village_dialogue_box();
    village_speaker("Kiyoki:", &face_kiyoki_sprite, 5.0f, 260.0f);
    village_lines(stairs_words, int(std::size(stairs_words)));
}
