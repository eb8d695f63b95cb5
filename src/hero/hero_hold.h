// What holds the hero where he stands. Anything drawn that waits on him holds
// him: his talk, a person's paid service (the inn's night, the ship), his own
// menus (status, items, skills, the combination screen, the kingdom map, the
// level-up menu), and what a scene shows (a message, a scroll, a gate or river
// on the move, a portal's flash). He walks only when none of them shows;
// closing one never frees him while another still shows.
//
// The hero's own menus and his talk are asked from their bytes in HeroState;
// what a scene shows opens and closes its own hold here. Exits, people and the
// walls that push him ask hero_held (hero_step_back among them); those tested
// after his step (the village master's house walls, the mountain's father) also
// ask whether anything held him as the pass began, as he takes no step on the
// pass his menu closes. A wall that only turns him back from where his own step
// of the pass took him need not ask, since a held hero took no step: so the
// tall chamber's hero_back and the village's edges at the story's start
// (village_walk_limits) do not; nor do the rooms whose picture scrolls with him
// and whose walls never leave him past their scroll line (the tall chamber and
// the long hall of the first dungeon, the mountain's climb, ledge and cave, the
// great hall), which keep him on that line held or not. The glade's walls may,
// so its map asks, as the first dungeon's corridor does. A portal takes him as
// its flash ends, whatever holds him. hero_control reads his menu keys before
// his step, so a menu that opens leaves no step of its pass for any of them to
// settle. A reader of A or a digit under his menus asks hold_menu_over first
// (or takes the key with hold_key_take), so a press reaches the menu drawn on
// top and nothing under it: a prompt, a person, the battle; the level-up menu
// takes its keys with hold_level_up_key_take. Asking the hold also sets aside
// the keys held down through the close of one of his menus (the main loop asks
// at each pass's start too): like a key held into a menu that opens, such a
// key acts under it only once let go and pressed again.
//
// His menus are open only on passes that read their keys (see
// menus_close_unread): a scene that reads none of them has none open.
#pragma once

#include <cstdint>

struct HeroState;

// What a scene (or the level-up menu) shows that holds him, one bit each in
// HeroState::holds.
enum HoldKind : uint32_t {
    HOLD_LEVEL_UP,       // the level-up menu
    HOLD_SIGN,           // the village's signpost
    HOLD_ITEM_MESSAGE,   // "Obtained ...": a chest's or a stone's message
    HOLD_SCROLL,         // a scroll's words, read until A
    HOLD_THOUGHT,        // the hero's own words as he comes into the north forest
    HOLD_NAP,            // the village's nap
    HOLD_GATE,           // a stone gate or door rising
    HOLD_COVER,          // the water room's cover on the move
    HOLD_RIVER,          // the river turning into a bridge
    HOLD_PORTAL,         // a portal's flash, until the scene is left
    HOLD_KIND_COUNT
};
static_assert(HOLD_KIND_COUNT <= 32, "one bit a holder in HeroState::holds");

// Opens or closes one holder; opening one already open changes nothing.
void hold_open(HeroState* hero, HoldKind kind);
void hold_close(HeroState* hero, HoldKind kind);
// Whether that holder is open.
bool hold_is_open(const HeroState* hero, HoldKind kind);

// A scene or room set up afresh: what the last one showed is gone with it.
// The hero's own menus and talk are left as they are.
void hold_scene_clear(HeroState* hero);
// A new game or the title: nothing holds him.
void hold_reset(HeroState* hero);

// Whether anything holds him outside a battle (in a battle the battle has
// his keys, and walls and exits are its own).
bool hero_held(const HeroState* hero);
// The same, leaving out his talk: a person's push may end the talk.
bool hero_held_but_for_talk(const HeroState* hero);
// One of his own menus is drawn over the scene: the keys are the menu's.
bool hold_menu_over(const HeroState* hero);
// One of the menus he opens himself (status, items, skills, the combination
// screen, the map) is drawn over the scene or the level-up menu.
bool hold_hero_menu_over(const HeroState* hero);
// A press (key_take) for what the scene shows: none while one of
// hero_state's menus is drawn over it, so a press reaches the menu on top and
// not a prompt or message under it as well.
bool hold_key_take(uint8_t key);
// A press for the level-up menu, which only the menus he opens himself are
// drawn over: none while one of them shows.
bool hold_level_up_key_take(uint8_t key);
// key_pressed for a reader that settles the press itself (the battle's A, a
// person's A in the city): none while one of the menus he opens shows.
bool hold_key_pressed(uint8_t key);

// hero_control says it read his menu keys on the pass under way; the main
// loop starts each pass with nothing read.
void hold_menu_keys_read();
bool hold_menu_keys_were_read();
void hold_pass_start();

// Writes input_blocked, the byte that shows the hold (1 while anything holds
// him, battle or not). The hold calls it on every change of its own holders,
// the talk zones after they write his talk, and the main loop at the end of
// each pass for the menus' and services' bytes.
void hold_refresh(HeroState* hero);
