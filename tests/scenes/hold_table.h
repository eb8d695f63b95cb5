// Whatever holds the hero where he stands, met with his own menus: each row
// opens one holder (a talk, a sign, a shop, a message, an event), presses a
// menu key (S, X or W) over it and closes the two, the menu first or the
// holder first, with an arrow held from the pass the holder first shows until
// he walks again. No pass may move him while either shows, and once both are
// gone the arrow must walk him. Over a talk the menu keys open no menu: he
// stays held until the talk closes. A holder that A closes, or that runs out
// sooner while A is held, meets an A pressed under the menu: the menu is on
// top, so the holder must go on showing. A second table puts a menu over a
// prompt that answers to digits and presses one: the menu takes it, the
// prompt not. A third meets every place that reads A or a digit with each of
// his menus: the place's key pressed under the menu changes nothing of the
// game but what the menu owns, and once the menu is closed with its own key
// the same key acts at the place. Held down from under the menu through its
// close, the key acts there only once let go and pressed again.
//
// The holders, prompts and places are played in their own scenes by the
// files that know them (hold_table_*.cpp); hold_row_pass is their hook before
// every pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum HolderEnd : uint8_t {
    CLOSES_BY_A,     // A closes it
    RUNS_OUT,        // it ends on its own
    RUNS_OUT_SOONER_WITH_A,   // it ends on its own, sooner while A is held (from a_from passes on)
};

struct Holder {
    const char* name;
    bool talk;                          // his talk, or a holder that closes his menus or reads none of his keys:
                                        // none opens over it
    HolderEnd end;
    uint8_t arrow;                      // held from its first pass on; walks him once nothing holds him
    uint8_t opener;                     // the key that opens it; 0: it opens by itself
    void (*play)(int frames);           // its scene from its start, hold_row_pass before every pass
    bool (*ready)();                    // the opener may be pressed: he stands where it opens
    const char* line;                   // a line it draws on every pass it shows
    bool (*shows)() = nullptr;          // without a line: it shows (drawn as it moves)
    void (*prepare)(int pass) = nullptr;   // every pass, before the row's keys: a walk there, or upkeep
    int a_from = 0;                        // passes from its opening before A may close or end it
};

struct Prompt {
    const char* name;
    void (*play)(int frames);
    bool (*ready)();                    // he stands at it
    const char* line;                   // its choice, drawn while it shows
    bool (*answered)();                 // it took a digit
    void (*prepare)(int pass) = nullptr;
};

// A place on the field that reads A or a digit where he stands: one of the
// holders, opened by its opener; one of the prompts, answered by 1; or a
// reader of its own (a chest, a message that A closes or cuts short, the
// level-up menu), with its key and hooks.
struct KeyPlace {
    const char* name;
    const Holder* holder = nullptr;
    const Prompt* prompt = nullptr;
    uint8_t key = 0;                    // of its own: A or a digit
    void (*play)(int frames) = nullptr;
    bool (*ready)() = nullptr;          // the key acts here now: he stands at it, or what reads it shows
    bool (*acted)() = nullptr;          // the key did there what it does
    void (*prepare)(int pass) = nullptr;   // every pass, before the row's keys
    bool (*armed)() = nullptr;          // besides ready, the key may be pressed now (null: once ready)
    bool level_up = false;              // the level-up menu, which closes the item and skill menus
    bool reads_held = false;            // it reads its key held down, as walking does, not a press of it
};

// His menus as a row draws them over a place: the status menu (S), the item
// menu (X), the skill menu (W), the combination screen (D from the status
// menu) and the kingdom map (A in the status menu, its cursor on the map).
enum OverMenu : uint8_t { OVER_STATUS, OVER_ITEMS, OVER_SKILLS, OVER_COMBO, OVER_MAP, OVER_MENU_COUNT };

// The holders, one of each kind, and the prompts that answer to digits.
extern const std::vector<const Holder*> hold_table_holders;
extern const std::vector<const Prompt*> hold_table_prompts;
// Every place that reads A or a digit where one of his menus can be drawn.
extern const std::vector<const KeyPlace*> hold_table_places;

// The holders of each place (hold_table_*.cpp).
extern const Holder village_talk_holder, city_talk_holder, city_shop_holder, signpost_holder, nap_holder;
extern const Holder snake_stone_holder;
extern const Holder second_scroll_holder, mountain_chest_holder, dark_wood_holder, thought_holder,
    cave_gate_holder, river_holder, water_door_holder;
extern const Prompt nap_prompt, red_symbol_prompt, cave_stone_prompt, mountain_ledge_prompt;

// The places of each scene (hold_table_*.cpp).
extern const KeyPlace village_talk_place, city_talk_place, city_shop_place, signpost_place, nap_place,
    level_up_places[5], level_up_close_place;
extern const KeyPlace golden_chest_place, snake_chest_place, scroll_chest_place, first_scroll_place,
    fountain_place, pedestal_examine_place, pedestal_stone_place;
extern const KeyPlace mountain_chest_place, mountain_notice_place, mountain_ledge_place, dark_wood_place,
    red_symbol_place, cave_stone_place, second_scroll_chest_place, second_scroll_place;
extern const KeyPlace leaf_place;

// The menu closed first; the holder closed (or run out) first; for a holder
// that runs out sooner with A, the same after an A pressed under the menu.
enum HoldOrder : uint8_t { MENU_FIRST, HOLDER_FIRST, A_UNDER_THEN_HOLDER_FIRST };

// The passes a row may take.
constexpr int HOLD_ROW_FRAMES = 1500;

// Begins a row; then play the holder's scene (or the prompt's) with
// hold_row_pass before every pass.
void hold_row_begin(const Holder* holder, uint8_t menu_key, HoldOrder order);
void hold_prompt_begin(const Prompt* prompt, uint8_t menu_key);
// A place's key under the menu: pressed and let go there, or held down from
// there through the menu's close until a few passes after it, then let go and
// pressed again.
enum PlaceKeyWay : uint8_t { KEY_PRESSED_UNDER, KEY_HELD_THROUGH_CLOSE };
void hold_place_begin(const KeyPlace* place, OverMenu menu, PlaceKeyWay way = KEY_PRESSED_UNDER);
void hold_row_pass(int pass);
// What went wrong in the row played (empty: nothing).
const std::vector<std::string>& hold_row_faults();

// The hero placed with his centre at (x, y).
void hold_place_centre(float x, float y);
// The line was drawn on the pass before.
bool hold_row_drawn(const char* line);
