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
// prompt not.
//
// The holders and prompts are played in their own scenes by the files that
// know them (hold_table_*.cpp); hold_row_pass is their hook before every pass.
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

// The holders, one of each kind, and the prompts that answer to digits.
extern const std::vector<const Holder*> hold_table_holders;
extern const std::vector<const Prompt*> hold_table_prompts;

// The holders of each place (hold_table_*.cpp).
extern const Holder village_talk_holder, city_talk_holder, city_shop_holder, signpost_holder, nap_holder;
extern const Holder snake_stone_holder;
extern const Holder second_scroll_holder, mountain_chest_holder, dark_wood_holder, thought_holder,
    cave_gate_holder, river_holder, water_door_holder;
extern const Prompt nap_prompt, red_symbol_prompt, cave_stone_prompt, mountain_ledge_prompt;

// The menu closed first; the holder closed (or run out) first; for a holder
// that runs out sooner with A, the same after an A pressed under the menu.
enum HoldOrder : uint8_t { MENU_FIRST, HOLDER_FIRST, A_UNDER_THEN_HOLDER_FIRST };

// The passes a row may take.
constexpr int HOLD_ROW_FRAMES = 1500;

// Begins a row; then play the holder's scene (or the prompt's) with
// hold_row_pass before every pass.
void hold_row_begin(const Holder* holder, uint8_t menu_key, HoldOrder order);
void hold_prompt_begin(const Prompt* prompt, uint8_t menu_key);
void hold_row_pass(int pass);
// What went wrong in the row played (empty: nothing).
const std::vector<std::string>& hold_row_faults();

// The hero placed with his centre at (x, y).
void hold_place_centre(float x, float y);
