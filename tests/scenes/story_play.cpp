#include "story_play.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <utility>

#include "battle/battle_records.h"
#include "battle/boss_first_dungeon.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "runner/runner.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/events.h"
#include "scenes/north_forest/glade.h"
#include "scenes/scene_shared.h"
#include "scenes/story/title.h"
#include "ui/level_up_menu.h"
#include "ui/skill_menu.h"

namespace {

// The key a key script names, as the runner reads it; 0 for an unknown name.
uint8_t key_code(const char* name)
{
    uint8_t code = 0;
    runner_key_code(name, &code);
    return code;
}

// Where an escape takes the hero, by scene and room; rooms not listed are
// never escaped from.
constexpr PlayEscapeWay escape_ways[] = {
    {SCENE_FIRST_DUNGEON, 3, 2}, {SCENE_FIRST_DUNGEON, 5, 3}, {SCENE_FIRST_DUNGEON, 6, 5},
    {SCENE_FIRST_DUNGEON, 8, 7}, {SCENE_FIRST_DUNGEON, 9, 6}, {SCENE_FIRST_DUNGEON, 10, 9},
    {SCENE_FIRST_DUNGEON, 12, 11}, {SCENE_FIRST_DUNGEON, 14, 13}, {SCENE_FIRST_DUNGEON, 15, 14},
    {SCENE_FIRST_DUNGEON, 16, 15}, {SCENE_FIRST_DUNGEON, 22, 19}, {SCENE_FIRST_DUNGEON, 25, 4},
    {SCENE_FIRST_DUNGEON, 26, 4}, {SCENE_FIRST_DUNGEON, 30, 28}, {SCENE_FIRST_DUNGEON, 33, 31},
    {SCENE_FIRST_DUNGEON, 34, 33}, {SCENE_FIRST_DUNGEON, 35, 34}, {SCENE_FIRST_DUNGEON, 36, 35},
    {SCENE_NORTH_FOREST, 3, 4},   {SCENE_NORTH_FOREST, 4, 5},   {SCENE_NORTH_FOREST, 5, 7},
    {SCENE_NORTH_FOREST, 6, 7},   {SCENE_NORTH_FOREST, 9, 2},   {SCENE_NORTH_FOREST, 11, 10},
    {SCENE_NORTH_FOREST, 12, 11}, {SCENE_NORTH_FOREST, 13, 12}, {SCENE_NORTH_FOREST, 17, 18},
    {SCENE_NORTH_FOREST, 18, 17}, {SCENE_NORTH_FOREST, 19, 5},  {SCENE_NORTH_FOREST, 20, 19},
    {SCENE_NORTH_FOREST, 21, 20}, {SCENE_NORTH_FOREST, 22, 8},  {SCENE_NORTH_FOREST, 24, 23},
    {SCENE_NORTH_FOREST, 26, 8},  {SCENE_NORTH_FOREST, 27, 26}, {SCENE_NORTH_FOREST, 28, 26},
    {SCENE_NORTH_FOREST, 29, 28}, {SCENE_NORTH_FOREST, 30, 27}, {SCENE_NORTH_FOREST, 31, 30},
    {SCENE_NORTH_FOREST, 32, 19}, {SCENE_NORTH_FOREST, 33, 31}, {SCENE_NORTH_FOREST, 34, 32},
    // The water dungeon's escape spots lie past an exit (room 3's in its
    // doorway down to the spring room).
    {SCENE_SECOND_DUNGEON, 3, 2}, {SCENE_SECOND_DUNGEON, 5, 4}, {SCENE_SECOND_DUNGEON, 10, 5},
    {SCENE_SECOND_DUNGEON, 11, 10}, {SCENE_SECOND_DUNGEON, 13, 12}, {SCENE_SECOND_DUNGEON, 15, 16},
    {SCENE_SECOND_DUNGEON, 16, 15}, {SCENE_SECOND_DUNGEON, 19, 21}, {SCENE_SECOND_DUNGEON, 20, 19},
    {SCENE_SECOND_DUNGEON, 23, 22}, {SCENE_SECOND_DUNGEON, 25, 26}, {SCENE_SECOND_DUNGEON, 27, 25},
    {SCENE_SECOND_DUNGEON, 29, 28}, {SCENE_SECOND_DUNGEON, 32, 34}, {SCENE_SECOND_DUNGEON, 35, 33},
    {SCENE_SECOND_DUNGEON, 40, 42}, {SCENE_SECOND_DUNGEON, 45, 46},
};

int escape_way(int scene, int room)
{
    for (const PlayEscapeWay& way : escape_ways)
        if (way.scene == scene && way.room == room)
            return way.to;
    return -1;
}

constexpr int HERO_ROW_STAND = 1;
constexpr int STUCK_PASSES = 60;
// A step waiting for a place or a scene that never comes.
constexpr int LOST_PASSES = 40000;
constexpr float REACH = 3.0f;
constexpr float REACH_RUNNING = 4.0f;

struct Player {
    std::vector<PlayStep> route;
    PlayTactics tactics;
    PlayTest until_end = nullptr;
    size_t step = 0;
    std::string failure;
    uint8_t last[256] = {};
    std::vector<std::vector<uint8_t>> passes;   // the keys held on each pass, by pass
    float last_place[7] = {};     // the hero, and the scrolling pictures under him
    int still = 0;
    size_t level_ups = 0;
    int held = 0;                 // frames of the current PLAY_HOLD so far
    int first_own_pass = 0;       // the passes before it play the script the player took over from
    std::string script;           // that script, without its Escape lines
    size_t waited_step = 0;       // the step the player has waited on, and for how many passes
    int waited = 0;
    int aim_taps = 0;             // Up presses this turn to turn to the weakest monster
    bool fought = false;          // a battle ran on the last pass
    bool rejoin = false;          // back to the route's last place in the room after a battle
};

Player player;

void hold(uint8_t keys[256], uint8_t code)
{
    keys[code] = 0x80;
}

// A key that acts once per press is let go for a pass before it is pressed again.
void tap(uint8_t keys[256], uint8_t code)
{
    if (!player.last[code])
        keys[code] = 0x80;
}

int key_presses()
{
    return hero_state.battle_sprite->game_ints[HERO_BATTLE_INT_KEY_PRESSES];
}

// The hero stands in the step's room.
bool in_step_room(const PlayStep& step)
{
    return current_scene == step.scene && current_room == step.room;
}

// The room the route leaves this one for, when only walking in it is left
// before (a wait or a key on the way means the route still wants the room).
int route_next_room()
{
    for (size_t k = player.step; k < player.route.size(); ++k) {
        const PlayStep& step = player.route[k];
        if (!in_step_room(step) || (step.kind != PLAY_GO && step.kind != PLAY_CROSS))
            return -1;
        if (step.kind == PLAY_CROSS)
            return step.until ? -1 : step.next;
    }
    return -1;
}

bool escape_wanted()
{
    if (!player.tactics.escape)
        return false;
    const int way = escape_way(current_scene, current_room);
    if (way < 0 || way != route_next_room())
        return false;
    // Only slot 1's speed counts; the bonus is never negative here.
    if (hero_state.battle_speed >= room_monsters[0].battle_speed)
        return true;
    // In the water dungeon a try is worth its turn while the bonus drawn for
    // it (0 to 4) can still make up the difference: its pigs outrun the hero,
    // and every one of them fought costs a dozen turns.
    constexpr int ESCAPE_BONUS_MAX = 4;
    return current_scene == SCENE_SECOND_DUNGEON &&
           hero_state.battle_speed + ESCAPE_BONUS_MAX >= room_monsters[0].battle_speed;
}

bool thunder_room()
{
    const std::string rooms = std::string(",") + player.tactics.thunder_rooms + ",";
    return rooms.find("," + std::to_string(current_room) + ",") != std::string::npos;
}

// In the north forest the magic points are kept for the monsters the blade
// cannot hurt (the water elementals, whose defense grows with the hero's
// strength): Thunder only where it takes more than a blow would.
bool thunder_beats_the_blade()
{
    const int target = hero_state.battle_target;
    if (target < 1 || target > 3)
        return false;
    const MonsterRecord& monster = room_monsters[target - 1];
    const float blow = hero_state.strength - monster.defense;
    const float thunder =
        hero_state.magic + 2.0f - monster.magic_defense + (monster.thunder_weak == 1 ? 5.0f : 0.0f);
    return thunder > blow;
}

// The water dungeon's monster the hero aims at, when his blade cannot hurt
// it (the water elementals, whose defense grows with his strength): only
// Thunder can.
bool blade_useless()
{
    const int target = hero_state.battle_target;
    if (current_scene != SCENE_SECOND_DUNGEON || target < 1 || target > 3)
        return false;
    const MonsterRecord& monster = room_monsters[target - 1];
    return monster.hp > 0 && hero_state.strength - monster.defense <= 0.0f;
}

// In the water dungeon enough magic points are kept for two water
// elementals (the gold door's room is crossed twice), which only Thunder
// hurts; what lies above that shortens the other battles. The bosses get all.
bool thunder_kept_for_need()
{
    constexpr float ELEMENTAL_RESERVE = 12.0f;
    const int target = hero_state.battle_target;
    if (target < 1 || target > 3)
        return false;
    return room_monsters[target - 1].is_boss == 1 || blade_useless() ||
           hero_state.mp >= 3.0f + ELEMENTAL_RESERVE;
}

bool thunder_wanted()
{
    const bool here = current_scene == SCENE_FIRST_DUNGEON    ? thunder_room()
                      : current_scene == SCENE_NORTH_FOREST   ? thunder_beats_the_blade()
                      : current_scene == SCENE_SECOND_DUNGEON ? thunder_kept_for_need()
                      : !player.tactics.thunder_elsewhere || player.tactics.thunder_elsewhere();
    return here && hero_state.thunder_learned == 1 && hero_state.mp >= 3.0f;
}

// The first of pouch slots 1 to 5 holding `kind`, as its number key, or 0.
uint8_t pouch_key(int kind)
{
    static constexpr uint8_t slot_keys[5] = {DIK_1, DIK_2, DIK_3, DIK_4, DIK_5};
    for (int slot = 0; slot < 5; ++slot)
        if (hero_state.pouch[slot] == kind)
            return slot_keys[slot];
    return 0;
}

// The items are saved for the bosses (the two heads, the cyclops and the
// Omniclops): a Potion when the hit points run low, an Ether when the magic
// points are gone; elsewhere a Potion only to stay alive. The number key of the item's slot, or 0.
uint8_t battle_item_key()
{
    const HeroState& hero = hero_state;
    const bool heads = current_scene == SCENE_FIRST_DUNGEON && current_room == 38;
    // The water dungeon's two bosses too: Thunder is what wears them down.
    const bool water_boss = current_scene == SCENE_SECOND_DUNGEON && room_monsters[0].is_boss == 1;
    const bool boss = heads || water_boss;
    // The water dungeon's springs are far apart: its Potions are kept for the
    // gold door's room, whose three monsters are met four times, unless life
    // itself is at stake elsewhere.
    const bool gold_door = current_scene == SCENE_SECOND_DUNGEON && current_room == 15;
    const float low = boss ? 0.45f : gold_door ? 0.4f : 0.2f;
    if (hero.hp < hero.hp_max * low && pouch_key(ITEM_POTION))
        return pouch_key(ITEM_POTION);
    if ((boss || blade_useless()) && hero.mp < 3.0f && pouch_key(ITEM_ETHER))
        return pouch_key(ITEM_ETHER);
    return 0;
}

// Dodge bars come back slowly: against the two heads the last few are kept
// for head B's magic and the rocks that fall when the heads have risen.
bool dodge_worth_a_bar()
{
    constexpr int BARS_TO_SPARE = 3;
    if (current_scene != SCENE_FIRST_DUNGEON || current_room != 38 || hero_state.dodge_bars > BARS_TO_SPARE)
        return true;
    if (battle_record.battle_turn == 2)
        return true;
    return room_monster_sprites[0].game_ints[HEAD_INT_PHASE_MARK] == 1;
}

// What the hero does on his turn besides the basic attack, and where the
// skill menu lists it.
enum MenuAction : int {
    ACTION_NONE,
    ACTION_ESCAPE,
    ACTION_BLADE_THROW,
    ACTION_THUNDER,
};

struct MenuPlace {
    int page, place;
};

constexpr MenuPlace menu_places[] = {
    {0, 0},
    {SKILL_PAGE_SKILLS, 2},
    {SKILL_PAGE_SKILLS, 3},
    {SKILL_PAGE_MAGIC, 1},
};

// Against the two heads the blade hits hardest for its magic points.
MenuAction menu_action()
{
    if (escape_wanted())
        return ACTION_ESCAPE;
    if (current_scene == SCENE_FIRST_DUNGEON && current_room == 38 &&
        hero_state.skill_learned[SKILL_BLADE_THROW] == 1 && hero_state.mp >= 6.0f)
        return ACTION_BLADE_THROW;
    if (thunder_wanted())
        return ACTION_THUNDER;
    return ACTION_NONE;
}

// The skill menu open: to the action's page (D turns to and from the magic
// page), then to its place, then A.
void skill_menu_keys(uint8_t keys[256], MenuAction action)
{
    const MenuPlace place = menu_places[action];
    if (action == ACTION_NONE)
        tap(keys, DIK_W);
    else if (skill_menu_page != place.page)
        tap(keys, DIK_D);
    else if (skill_menu_cursor[place.page] < place.place)
        tap(keys, DIK_RIGHT);
    else if (skill_menu_cursor[place.page] > place.place)
        tap(keys, DIK_LEFT);
    else
        tap(keys, DIK_A);
}

// The press that times an attack: once while the icon shows.
bool timed_press_due()
{
    const HeroState& hero = hero_state;
    if (hero.attack_icon_window != 1 || hero.timed_press != 0)
        return false;
    if (hero.attack_chosen == 1)
        return key_presses() == 1;
    return hero.skill_chosen[CHOSEN_BLADE_THROW] == 1 && key_presses() <= 2;
}

// In the water dungeon's crowded rooms the weakest monster goes first: one
// monster fewer strikes back the sooner. The target the hero should aim at,
// or 0 when any will do.
int weakest_target()
{
    const int count = battle_record.battle_monster_count;
    if (current_scene != SCENE_SECOND_DUNGEON || count < 2 || count > 3)
        return 0;
    int best = 0;
    for (int slot = 1; slot <= count; ++slot) {
        const MonsterRecord& monster = room_monsters[slot - 1];
        if (monster.hp > 0 && (!best || monster.hp < room_monsters[best - 1].hp))
            best = slot;
    }
    return best;
}

// Up turns the aim to the next living monster; a few presses a turn at most.
bool aim_keys(uint8_t keys[256])
{
    constexpr int AIM_TAPS_MAX = 6;
    const int target = weakest_target();
    if (!target || target == hero_state.battle_target || player.aim_taps >= AIM_TAPS_MAX)
        return false;
    if (!player.last[DIK_UP])
        player.aim_taps += 1;
    tap(keys, DIK_UP);
    return true;
}

void battle_keys(uint8_t keys[256])
{
    const BattleRecord& battle = battle_record;
    HeroState& hero = hero_state;
    if (battle.results_showing || battle.last_monster_dying || battle.monsters_alive <= 0)
        return;
    if (battle.battle_turn != 0) {
        player.aim_taps = 0;
        if (hero.dodge_window == 1 && hero.dodging == 0 && hero.dodge_bars > 0 && key_presses() <= 1 &&
            dodge_worth_a_bar())
            tap(keys, DIK_D);
        return;
    }
    if (hero.item_menu_open == 1) {
        const uint8_t key = battle_item_key();
        tap(keys, key ? key : DIK_X);
        return;
    }
    if (hero.skill_menu_open == 1) {
        skill_menu_keys(keys, menu_action());
        return;
    }
    if (battle.intro_banner)
        return;
    if (hero.command_phase == 1 && hero.action_running == 0) {
        if (aim_keys(keys))
            return;
        if (battle_item_key())
            tap(keys, DIK_X);
        else if (menu_action() != ACTION_NONE)
            tap(keys, DIK_W);
        else if (hero.battle_sprite->animation == HERO_ROW_STAND &&
                 (hero.battle_sprite->current_frame == 6 || hero.battle_sprite->current_frame == 7))
            tap(keys, DIK_A);
        return;
    }
    if (timed_press_due())
        tap(keys, DIK_A);
}

// On the field: the Antidote against poison; the item menu is opened for it
// and closed after. The Potions are kept for the bosses.
uint8_t field_item_key()
{
    if (hero_state.hero_poisoned == 1 && pouch_key(ITEM_ANTIDOTE))
        return pouch_key(ITEM_ANTIDOTE);
    return 0;
}

// Only where no monster comes near: in the first dungeon's rooms without
// monsters, and in the towns.
bool field_care(uint8_t keys[256])
{
    const bool calm = current_scene == SCENE_FIRST_DUNGEON ? special_room(current_room)
                                                            : current_scene == SCENE_VILLAGE || current_scene == SCENE_CITY;
    if (!calm)
        return false;
    const uint8_t key = field_item_key();
    if (hero_state.item_menu_open == 1) {
        tap(keys, key ? key : DIK_X);
        return true;
    }
    if (!key || hero_state.input_blocked)
        return false;
    tap(keys, DIK_X);
    return true;
}

bool level_up_open()
{
    return hero_state.level_up_pending == 1 && hero_state.exp >= hero_state.next_level_exp && hero_state.level < 42;
}

void level_up_keys(uint8_t keys[256])
{
    if (level_up_choice != 0) {
        if (!player.last[DIK_1])
            player.level_ups += 1;
        tap(keys, DIK_1);
        return;
    }
    const char* plan = player.tactics.level_plan;
    const size_t length = std::strlen(plan);
    const char digit[2] = {plan[std::min(player.level_ups, length - 1)], 0};
    tap(keys, key_code(digit));
}

void title_keys(uint8_t keys[256])
{
    if (title_step != TITLE_STEP_TITLE)
        return;
    tap(keys, difficulty_menu_open ? DIK_2 : DIK_1);
}

// Arrow keys toward the step's place; true once the hero stands there.
bool walk_toward(uint8_t keys[256], const PlayStep& step, bool run)
{
    const Sprite* hero = hero_state.field_sprite;
    float x = step.x, y = step.y;
    if (step.origin) {
        float origin_x = 0.0f, origin_y = 0.0f;
        step.origin(&origin_x, &origin_y);
        x += origin_x;
        y += origin_y;
    }
    const float reach = run ? REACH_RUNNING : REACH;
    const float dx = x - hero->x, dy = y - hero->y;
    if (std::fabs(dx) <= reach && std::fabs(dy) <= reach)
        return true;
    if (dx > reach)
        hold(keys, DIK_RIGHT);
    else if (dx < -reach)
        hold(keys, DIK_LEFT);
    if (dy > reach)
        hold(keys, DIK_DOWN);
    else if (dy < -reach)
        hold(keys, DIK_UP);
    if (run)
        hold(keys, DIK_D);
    return false;
}

void fail(const char* why)
{
    if (!player.failure.empty())
        return;
    char text[256];
    const Sprite* hero = hero_state.field_sprite;
    std::snprintf(text, sizeof text, "%s: step %zu, scene %d room %d, hero (%.1f, %.1f), pass %d", why,
                  player.step, current_scene, current_room, hero ? hero->x : 0.0f, hero ? hero->y : 0.0f,
                  headless_pass());
    player.failure = text;
}

// The room has been set up. The village sets its rooms up as it draws them
// and never raises room_ready.
bool room_settled()
{
    return room_ready == 1 || (current_scene == SCENE_VILLAGE && scene_loaded == 1);
}

// An escape took the hero on into the room the route was walking to: the
// steps of the room he left are done.
bool skip_escaped_room()
{
    const PlayStep& here = player.route[player.step];
    for (size_t k = player.step;
         k < player.route.size() && player.route[k].room == here.room && player.route[k].scene == here.scene; ++k)
        if (player.route[k].kind == PLAY_CROSS && !player.route[k].until && player.route[k].scene == current_scene &&
            player.route[k].next == current_room) {
            player.step = k + 1;
            return true;
        }
    return false;
}

// A step that waits too long for its place is lost.
void wait_on_step()
{
    if (player.waited_step != player.step) {
        player.waited_step = player.step;
        player.waited = 0;
    }
    if (++player.waited > LOST_PASSES)
        fail("waited too long");
}

// A battle in the water dungeon ends with the hero where the battle put him,
// which may lie across a wall from the way out the route crosses to: he
// first walks back to the place the route reached the room's way out from.
// True while he is on his way there.
bool rejoin_place(uint8_t keys[256])
{
    if (!player.rejoin)
        return false;
    const PlayStep& step = player.route[player.step];
    const PlayStep* before = player.step > 0 ? &player.route[player.step - 1] : nullptr;
    if (step.scene != SCENE_SECOND_DUNGEON || !before || before->kind != PLAY_GO || before->scene != step.scene ||
        before->room != step.room || walk_toward(keys, *before, player.tactics.run)) {
        player.rejoin = false;
        return false;
    }
    return true;
}

// The route's keys; moves on to the next step when this one is done.
void route_keys(uint8_t keys[256])
{
    while (player.step < player.route.size()) {
        const PlayStep& step = player.route[player.step];
        // (A step walking until something holds may see it hold in another room.)
        if ((step.kind == PLAY_GO || step.kind == PLAY_CROSS) && !in_step_room(step) &&
            !(step.kind == PLAY_CROSS && step.until && step.until())) {
            if (current_scene != step.scene || !room_settled() || scene_loaded != 1)
                return wait_on_step();      // between rooms or scenes
            if (skip_escaped_room())
                continue;
        }
        switch (step.kind) {
        case PLAY_GO:
            if (!in_step_room(step))
                return fail("not in the room of the step");
            if (!walk_toward(keys, step, player.tactics.run && !step.walk))
                return;
            break;
        case PLAY_CROSS:
            if (step.until ? step.until()
                           : current_scene == step.scene && current_room == step.next && room_settled())
                break;
            if (!in_step_room(step))
                return wait_on_step();      // between rooms
            if (rejoin_place(keys))
                return;
            walk_toward(keys, step, player.tactics.run && !step.walk);
            return;
        case PLAY_KEY:
            if (player.last[key_code(step.key)])
                return;
            hold(keys, key_code(step.key));
            ++player.step;
            return;
        case PLAY_WAIT:
            if (!step.until())
                return wait_on_step();
            break;
        case PLAY_SCENE:
            if (current_scene != step.scene || (step.room && current_room != step.room) ||
                (field_scene(step.scene) && (scene_loaded != 1 || !room_settled())))
                return wait_on_step();
            break;
        case PLAY_DO:
            step.action();
            ++player.step;
            return;
        case PLAY_HOLD:
            if (player.held >= step.frames) {
                player.held = 0;
                break;
            }
            player.held += 1;
            for (const char* name = step.key; *name;) {
                const char* comma = std::strchr(name, ',');
                const std::string one(name, comma ? size_t(comma - name) : std::strlen(name));
                hold(keys, key_code(one.c_str()));
                name = comma ? comma + 1 : name + one.size();
            }
            return;
        }
        ++player.step;
    }
}

bool busy()
{
    return battle_record.battle_active || level_up_open() || hero_state.input_blocked || scene_loaded != 1 ||
           !room_settled();
}

// A hero who does not move while he walks is stuck, unless the room
// scrolls under him (the water dungeon's great hall moves its background,
// pool slot 0).
void watch_stuck(const uint8_t keys[256])
{
    const Sprite* hero = hero_state.field_sprite;
    const float place[7] = {hero->x, hero->y, corridor_offset, room_picture_sprite.y, scroll_map_sprite.x,
                            scroll_map_sprite.y, room_sprite_pool[0].y};
    const bool moving = keys[DIK_LEFT] || keys[DIK_RIGHT] || keys[DIK_UP] || keys[DIK_DOWN];
    if (!moving || busy() || std::memcmp(place, player.last_place, sizeof place) != 0)
        player.still = 0;
    else if (++player.still > STUCK_PASSES)
        fail("stuck");
    std::memcpy(player.last_place, place, sizeof place);
}

void choose_keys(uint8_t keys[256])
{
    if (!player.failure.empty()) {
        hold(keys, DIK_ESCAPE);
        return;
    }
    // The title the route ends with is not a new game.
    if (current_scene == SCENE_TITLE && player.step < player.route.size() &&
        player.route[player.step].kind == PLAY_SCENE && player.route[player.step].scene == SCENE_TITLE)
        route_keys(keys);
    if (player.step >= player.route.size()) {
        if (!player.until_end || player.until_end())
            hold(keys, DIK_ESCAPE);
        return;
    }
    if (current_scene == SCENE_TITLE) {
        title_keys(keys);
        return;
    }
    if (!field_scene(current_scene)) {
        route_keys(keys);
        return;
    }
    if (scene_loaded != 1) {
        // The first dungeon's load takes many passes that want no keys; a
        // step elsewhere may wait for the scene to come.
        if (current_scene != SCENE_FIRST_DUNGEON)
            route_keys(keys);
        return;
    }
    if (hero_state.hp <= 0.0f)
        return fail("the hero died");
    if (battle_record.battle_active) {
        player.fought = true;
        battle_keys(keys);
        return;
    }
    if (player.fought) {
        player.fought = false;
        player.rejoin = true;
    }
    if (level_up_open()) {
        level_up_keys(keys);
        return;
    }
    if (field_care(keys))
        return;
    route_keys(keys);
    watch_stuck(keys);
}

void play_pass()
{
    if (headless_pass() < player.first_own_pass)
        return;     // the runner plays the script's keys
    uint8_t keys[256] = {};
    choose_keys(keys);
    headless_hold_keys(keys);
    const size_t pass = size_t(headless_pass() < 0 ? 0 : headless_pass());
    if (player.passes.size() <= pass)
        player.passes.resize(pass + 1);
    std::vector<uint8_t>& held = player.passes[pass];
    held.clear();
    for (const RunnerKey& key : runner_keys)
        if (keys[key.code])
            held.push_back(key.code);
    std::memcpy(player.last, keys, sizeof keys);
}

// Every scene's slot of the main loop's table, played: the player chooses the
// keys of each pass, then the scene (if the slot has one) runs.
SceneFunction real_scenes[SCENE_COUNT];

template <int slot>
void wrapped_scene()
{
    play_pass();
    if (real_scenes[slot])
        real_scenes[slot]();
}

template <int... slots>
constexpr std::array<SceneFunction, sizeof...(slots)> wrappers(std::integer_sequence<int, slots...>)
{
    return {wrapped_scene<slots>...};
}

constexpr std::array<SceneFunction, SCENE_COUNT> scene_wrappers =
    wrappers(std::make_integer_sequence<int, SCENE_COUNT>());

} // namespace

bool field_scene(int scene)
{
    switch (scene) {
    case SCENE_VILLAGE:
    case SCENE_FIRST_DUNGEON:
    case SCENE_MOUNTAIN:
    case SCENE_NORTH_FOREST:
    case SCENE_SECOND_DUNGEON:
    case SCENE_SOUTH_FOREST:
    case SCENE_CITY:
        return true;
    default:
        return false;
    }
}

void play_begin(const std::vector<PlayStep>& route, const PlayTactics& tactics, PlayTest until_end)
{
    player = Player{};
    player.route = route;
    player.tactics = tactics;
    player.until_end = until_end;
}

std::string play_script_without_escape(const std::string& script)
{
    std::string kept;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string line = script.substr(start, end - start);
        if (line.find("ESCAPE") == std::string::npos && line[0] != '#')
            kept += line;
        start = end;
    }
    return kept;
}

void play_begin_after(const std::string& script, const std::vector<PlayStep>& route, const PlayTactics& tactics,
                      PlayTest until_end)
{
    play_begin(route, tactics, until_end);
    player.script = play_script_without_escape(script);
    // The pass after the script's last held key is the player's first.
    size_t start = 0;
    while (start < player.script.size()) {
        size_t end = player.script.find('\n', start);
        end = end == std::string::npos ? player.script.size() : end + 1;
        int first = 0, last = 0;
        if (player.script[start] != '#' && std::sscanf(player.script.c_str() + start, "%d %d", &first, &last) == 2)
            player.first_own_pass = std::max(player.first_own_pass, last + 1);
        start = end;
    }
}

void play_install()
{
    if (scene_table[0] == scene_wrappers[0])
        return;
    for (int slot = 0; slot < SCENE_COUNT; ++slot) {
        real_scenes[slot] = scene_table[slot];
        scene_table[slot] = scene_wrappers[slot];
    }
}

const std::string& play_failure()
{
    return player.failure;
}

size_t play_step_index()
{
    return player.step;
}

std::string play_key_script()
{
    std::string script = player.script;
    size_t first = size_t(player.first_own_pass);
    for (size_t pass = first; pass <= player.passes.size(); ++pass) {
        const bool end = pass == player.passes.size();
        if (!end && pass > first && player.passes[pass] == player.passes[first])
            continue;
        if (pass > first && !player.passes[first].empty()) {
            script += std::to_string(first) + " " + std::to_string(pass - 1) + " ";
            for (size_t k = 0; k < player.passes[first].size(); ++k)
                for (const RunnerKey& key : runner_keys)
                    if (key.code == player.passes[first][k])
                        script += std::string(k ? "," : "") + key.name;
            script += "\n";
        }
        first = pass;
    }
    return script;
}
