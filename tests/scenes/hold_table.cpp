#include "hold_table.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "ui/level_up_menu.h"
#include "ui/status_menu.h"

#include "hero_menus.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PRESS = 4;          // passes a key is held for one press
constexpr int CHECK_AFTER = 8;    // passes after a press begins before what it did is looked at
constexpr int OPEN_LIMIT = 600;   // passes from the room's set-up to get it open
constexpr int SET_UP_LIMIT = 3000;  // passes for the scene to set its room up
constexpr int CLOSE_LIMIT = 500;  // passes for it to close
constexpr int WALK_LIMIT = 15;    // passes for the arrow to walk him once nothing holds him
constexpr int HELD_AFTER_CLOSE = 12;   // passes a key held through a menu's close stays down after it

enum Step {
    OPENING,              // prepared, then the opener pressed until it shows
    MENU_OVER,            // the menu key pressed over it
    MENU_CLOSING,         // the menu key pressed again
    A_UNDER_MENU,         // A pressed with the menu over it
    RUNNING_OUT,          // it runs out with the menu over it
    HOLDER_CLOSING,       // A pressed until it closes, or it runs out
    FREE,                 // nothing shows: the arrow must walk him
    DIGIT,                // a prompt: the digit pressed with the menu over it
    PROMPT_MENU_CLOSING,  // a prompt: the menu closed again
    PLACE_MENU_OPENING,   // a place: the keys that open the menu pressed in turn
    PLACE_ARMING,         // a place: the menu over it, until its key may be pressed
    PLACE_KEY_UNDER,      // a place: its key pressed with the menu over it
    PLACE_MENU_CLOSING,   // a place: the menu's own key pressed until no menu shows
    PLACE_KEY_AFTER,      // a place: its key pressed again, the menu gone
    DONE,
};

// What the game holds that a key under one of his menus must leave as it is:
// his points, statistics, level, pouch, gold, skills, key items, the story's
// stage and the scene's bytes, and what is open under the menu. Under the
// item menu a digit is the menu's, to use the pouch: his points and pouch
// are then left out.
struct GameValue {
    std::string name;
    double value;
    bool pouch;   // the item menu's to change: his points and pouch
};

struct GameValues {
    std::vector<GameValue> values;
    bool pouch = false;

    void add(const std::string& name, double value) { values.push_back({name, value, pouch}); }
    template <typename T, size_t N>
    void add_all(const std::string& name, const T (&array)[N])
    {
        for (size_t k = 0; k < N; ++k)
            add(name + "[" + std::to_string(k) + "]", double(array[k]));
    }
};

GameValues game_values()
{
    const HeroState& h = hero_state;
    GameValues v;
    v.pouch = true;
    v.add("hp", h.hp);
    v.add("mp", h.mp);
    v.add_all("pouch", h.pouch);
    v.add("poisoned", h.hero_poisoned);
    v.pouch = false;
    v.add("hp_max", h.hp_max);
    v.add("mp_max", h.mp_max);
    v.add("base_strength", h.base_strength);
    v.add("base_defense", h.base_defense);
    v.add("base_magic", h.base_magic);
    v.add("base_magic_defense", h.base_magic_defense);
    v.add("base_speed", h.base_speed);
    v.add("level", h.level);
    v.add("exp", h.exp);
    v.add("next_level_exp", h.next_level_exp);
    v.add("gold", h.gold);
    v.add_all("skill_learned", h.skill_learned);
    v.add("thunder_learned", h.thunder_learned);
    v.add("water_learned", h.water_learned);
    v.add_all("key_items", h.key_items);
    v.add("story_stage", h.story_stage);
    v.add_all("puzzle_flags", h.puzzle_flags);
    v.add("dialogue_open", h.dialogue_open);
    v.add("talking_to", h.talking_to);
    v.add("npc_menu_action", h.npc_menu_action);
    v.add("holds", h.holds);
    v.add("level_up_pending", h.level_up_pending);
    v.add("level_up_choice", level_up_choice);
    v.add_all("level_up_stat_chosen", level_up_stat_chosen);
    return v;
}

// The values that differ, as "name before -> after"; the pouch's only if
// `pouch_too`.
std::string changed(const GameValues& before, const GameValues& after, bool pouch_too)
{
    std::string text;
    for (size_t k = 0; k < before.values.size() && k < after.values.size(); ++k) {
        const GameValue& was = before.values[k];
        const GameValue& is = after.values[k];
        if (was.value == is.value || (was.pouch && !pouch_too))
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "%s%s %g -> %g", text.empty() ? "" : ", ", was.name.c_str(), was.value,
                      is.value);
        text += line;
    }
    return text;
}

struct Row {
    const Holder* holder = nullptr;
    const Prompt* prompt = nullptr;
    const KeyPlace* place = nullptr;
    OverMenu over = OVER_STATUS;
    PlaceKeyWay key_way = KEY_PRESSED_UNDER;
    int opening_key = 0;         // a place: the menu's opening key pressed
    uint8_t close_key = 0;       // a place: the menu key of the press under way
    GameValues before;           // a place: the game as the key under the menu went down
    uint8_t menu_key = 0;
    HoldOrder order = MENU_FIRST;
    Step step = OPENING;
    int set_up_at = -1, ready_at = -1, opened_at = -1, step_at = -1, free_at = -1;
    bool seen = false, last_any = false;
    bool noted = false;   // what the step waits for has been seen
    float last_x = 0, last_y = 0, free_x = 0, free_y = 0;
    int32_t last_room = 0, free_room = 0, pouch_before = 0;
    int ran_out_at = -1;
    std::vector<std::string> faults;
};

Row row;

Sprite* hero() { return hero_state.field_sprite; }

bool menu_open(uint8_t key)
{
    switch (key) {
    case DIK_S: return hero_state.status_menu_open != 0;
    case DIK_X: return hero_state.item_menu_open != 0;
    case DIK_W: return hero_state.skill_menu_open != 0;
    default: return false;
    }
}

bool any_menu() { return menu_open(DIK_S) || menu_open(DIK_X) || menu_open(DIK_W); }

// The lines drawn on the pass under way, and on the pass before it.
std::vector<std::string> lines_now, lines_before;
TextObserver runner_observer;

void line_seen(const char* text, int x, int y, uint32_t colour)
{
    lines_now.push_back(text);
    if (runner_observer)
        runner_observer(text, x, y, colour);
}

bool drawn(const char* line)
{
    return std::find(lines_before.begin(), lines_before.end(), line) != lines_before.end();
}

// What the holder showed on the pass before.
bool holder_shows() { return row.holder->line ? drawn(row.holder->line) : row.holder->shows(); }

bool prompt_shows() { return row.prompt->ready() && drawn(row.prompt->line); }

bool shows() { return row.holder ? holder_shows() : prompt_shows(); }

void fault(int pass, const std::string& what)
{
    row.faults.push_back("pass " + std::to_string(pass) + ": " + what);
}

// A press of `key` begun on pass `from`: down for PRESS passes.
bool pressing(int pass, int from) { return pass >= from && pass < from + PRESS; }
// A key pressed again and again from `from` on.
bool tapping(int pass, int from) { return pass >= from && (pass - from) % (2 * PRESS) < PRESS; }

void hold(std::vector<uint8_t> codes)
{
    uint8_t held[256] = {};
    for (uint8_t code : codes)
        held[code] = 0x80;
    headless_hold_keys(held);
}

void next(Step step, int pass)
{
    row.step = step;
    row.step_at = pass;
    row.noted = false;
}

void finish()
{
    row.step = DONE;
    hold({});
    host_post_message(WM_DESTROY, 0, 0);
}

// From its first pass: whatever showed after the pass before last must have
// kept him where he stood through the last pass.
void watch(int pass)
{
    const Sprite* h = hero();
    const bool any = shows() || any_menu();
    if (row.seen && row.last_any && any &&
        (h->x != row.last_x || h->y != row.last_y || current_room != row.last_room)) {
        char text[160];
        std::snprintf(text, sizeof text, "moved from (%g, %g) in room %d to (%g, %g) in room %d while %s showed",
                      row.last_x, row.last_y, int(row.last_room), h->x, h->y, int(current_room),
                      any_menu() ? "a menu" : row.holder ? row.holder->name : row.prompt->name);
        fault(pass - 1, text);
    }
    if (row.holder && row.holder->talk && holder_shows() && any_menu())
        fault(pass - 1, "a menu shows over it");
    if (any) {
        row.free_at = -1;
    } else if (row.free_at < 0) {
        row.free_at = pass;
        row.free_x = h->x;
        row.free_y = h->y;
        row.free_room = current_room;
    }
    row.seen = true;
    row.last_any = any;
    row.last_x = h->x;
    row.last_y = h->y;
    row.last_room = current_room;
}

void opening_pass(int pass)
{
    const Holder* holder = row.holder;
    // A prompt seen on two passes in a row is open.
    if (holder ? holder->ready() && shows() : row.ready_at >= 0 && shows()) {
        row.opened_at = pass;
        next(MENU_OVER, pass);
        return;
    }
    if (row.set_up_at < 0 && scene_loaded == 1 && room_ready == 1)
        row.set_up_at = pass;
    if (pass > (row.set_up_at < 0 ? SET_UP_LIMIT : row.set_up_at + OPEN_LIMIT)) {
        fault(pass, "it never opened");
        finish();
        return;
    }
    const bool ready = holder ? holder->ready() : prompt_shows();
    if (!ready)
        return;   // the prepare hook holds its keys
    if (row.ready_at < 0)
        row.ready_at = pass;
    if (!holder)
        return;
    if (holder->opener && tapping(pass, row.ready_at + 2))
        hold({holder->opener});
    else
        hold({});
}

// Over a holder: its arrow, and the keys of the step.
void holder_pass(int pass)
{
    const Holder& holder = *row.holder;
    const Sprite* h = hero();
    const int t = pass - row.step_at;
    std::vector<uint8_t> keys = {holder.arrow};
    switch (row.step) {
    case MENU_OVER:
        if (pressing(t, 1))
            keys.push_back(row.menu_key);
        if (!row.noted && any_menu()) {
            row.noted = true;
            if (!holder_shows())
                fault(pass, "it ended before the menu opened over it");
        }
        // Over a talk, a while for a menu to show; else on once it shows.
        if (t < 1 + PRESS + 1 || ((holder.talk || !row.noted) && t < 1 + CHECK_AFTER))
            break;
        if (holder.talk) {
            if (!holder_shows())
                fault(pass, "it ended without A");
            next(HOLDER_CLOSING, pass);
            break;
        }
        if (!menu_open(row.menu_key))
            fault(pass, "the menu did not open over it");
        if (row.order == MENU_FIRST)
            next(MENU_CLOSING, pass);
        else if (holder.end == CLOSES_BY_A || row.order == A_UNDER_THEN_HOLDER_FIRST)
            next(A_UNDER_MENU, pass);
        else
            next(RUNNING_OUT, pass);
        break;
    case MENU_CLOSING:
        if (pressing(t, 1))
            keys.push_back(row.menu_key);
        if (!row.noted && !any_menu()) {
            row.noted = true;
            if (row.order == MENU_FIRST && !holder_shows())
                fault(pass, "it ended before the menu closed");
        }
        if (t < 1 + PRESS + 1 || (!row.noted && t < 1 + CHECK_AFTER))
            break;
        if (!row.noted)
            fault(pass, "the menu did not close");
        next(HOLDER_CLOSING, pass);
        break;
    case A_UNDER_MENU:
        if (pass < row.opened_at + holder.a_from) {
            row.step_at = pass;
            break;
        }
        if (pressing(t, 1))
            keys.push_back(DIK_A);
        if (t < 1 + CHECK_AFTER)
            break;
        if (!holder_shows())
            fault(pass, "A pressed with the menu over it closed it");
        if (!menu_open(row.menu_key))
            fault(pass, "A pressed over the menu closed the menu");
        next(holder.end == CLOSES_BY_A ? MENU_CLOSING : RUNNING_OUT, pass);
        break;
    case RUNNING_OUT:
        if (holder_shows()) {
            if (t > CLOSE_LIMIT) {
                fault(pass, "it never ran out");
                finish();
                return;
            }
            break;
        }
        if (row.ran_out_at < 0) {
            row.ran_out_at = pass;
            if (!menu_open(row.menu_key))
                fault(pass, "the menu closed before it ran out");
        }
        if (pass >= row.ran_out_at + PRESS)
            next(MENU_CLOSING, pass);
        break;
    case HOLDER_CLOSING:
        if (!holder_shows()) {
            next(FREE, pass);
            break;
        }
        if (t > CLOSE_LIMIT) {
            fault(pass, "it never closed");
            finish();
            return;
        }
        if (holder.end != RUNS_OUT && tapping(t, 1))
            keys.push_back(DIK_A);
        break;
    default:
        break;
    }
    if (row.step == FREE) {
        if (row.free_at >= 0 && (h->x != row.free_x || h->y != row.free_y || current_room != row.free_room)) {
            finish();
            return;
        }
        if (pass > row.step_at + WALK_LIMIT) {
            fault(pass, "nothing shows, yet the arrow does not walk him");
            finish();
            return;
        }
    }
    hold(keys);
}

// At a prompt: the menu opened over it, a digit pressed, the menu closed.
void prompt_pass(int pass)
{
    const Prompt& prompt = *row.prompt;
    const int t = pass - row.step_at;
    std::vector<uint8_t> keys;
    switch (row.step) {
    case MENU_OVER:
        if (pressing(t, 1))
            keys.push_back(row.menu_key);
        if (t < 1 + CHECK_AFTER)
            break;
        if (!menu_open(row.menu_key))
            fault(pass, "the menu did not open over the prompt");
        if (!prompt_shows())
            fault(pass, "the prompt went away");
        row.pouch_before = hero_state.pouch[0];
        next(DIGIT, pass);
        break;
    case DIGIT:
        if (pressing(t, 1))
            keys.push_back(DIK_1);
        if (t < 1 + CHECK_AFTER)
            break;
        if (prompt.answered())
            fault(pass, "the prompt under the menu answered the digit");
        if (row.menu_key == DIK_X && hero_state.pouch[0] == row.pouch_before)
            fault(pass, "the item menu did not take the digit");
        next(PROMPT_MENU_CLOSING, pass);
        break;
    case PROMPT_MENU_CLOSING:
        if (pressing(t, 1))
            keys.push_back(row.menu_key);
        if (t < 1 + CHECK_AFTER)
            break;
        if (any_menu())
            fault(pass, "the menu did not close");
        if (prompt.answered())
            fault(pass, "the prompt answered the digit once the menu closed");
        finish();
        return;
    default:
        break;
    }
    hold(keys);
}

// ---------------------------------------------------------------------------
// A place's key under a menu

uint8_t place_key()
{
    const KeyPlace& place = *row.place;
    return place.holder ? place.holder->opener : place.prompt ? DIK_1 : place.key;
}

bool place_ready()
{
    const KeyPlace& place = *row.place;
    if (place.holder)
        return place.holder->ready();
    if (place.prompt)
        return prompt_shows();
    return place.ready();
}

bool place_armed() { return place_ready() && (!row.place->armed || row.place->armed()); }

bool place_acted()
{
    const KeyPlace& place = *row.place;
    if (place.holder)
        return holder_shows();
    if (place.prompt)
        return place.prompt->answered();
    return place.acted();
}

bool digit(uint8_t key) { return key >= DIK_1 && key <= DIK_9; }

// The keys that open each menu, pressed one after the other.
struct MenuWay {
    uint8_t keys[2];
    int count;
};

constexpr MenuWay menu_ways[OVER_MENU_COUNT] = {
    {{DIK_S, 0}, 1}, {{DIK_X, 0}, 1}, {{DIK_W, 0}, 1}, {{DIK_S, DIK_D}, 2}, {{DIK_S, DIK_A}, 2},
};

// The menu shows, and it alone of his.
bool over_menu_shows(OverMenu over)
{
    const HeroState& h = hero_state;
    const int open = int(h.status_menu_open != 0) + int(h.item_menu_open != 0) + int(h.skill_menu_open != 0) +
                     int(h.combo_screen_open != 0);
    switch (over) {
    case OVER_STATUS: return open == 1 && h.status_menu_open && !h.map_open;
    case OVER_ITEMS: return open == 1 && h.item_menu_open && !h.map_open;
    case OVER_SKILLS: return open == 1 && h.skill_menu_open && !h.map_open;
    case OVER_COMBO: return open == 1 && h.combo_screen_open && !h.map_open;
    case OVER_MAP: return open == 1 && h.status_menu_open && h.map_open;
    default: return false;
    }
}

// What the opening key pressed so far shows: the status menu until the
// combination screen or the map is made from it.
bool opened_so_far(int key)
{
    const MenuWay& way = menu_ways[row.over];
    if (key == way.count - 1)
        return over_menu_shows(row.over);
    return over_menu_shows(OVER_STATUS);
}

void place_fault(int pass, const std::string& what)
{
    fault(pass, what);
    finish();
}

// Nothing of the game changed since the key under the menu went down, but
// what the menu owns.
void place_compare(int pass, bool pouch_too, const char* when)
{
    const std::string text = changed(row.before, game_values(), pouch_too);
    if (!text.empty())
        fault(pass, std::string(when) + ": " + text);
}

void place_pass(int pass)
{
    const uint8_t key = place_key();
    const MenuWay& way = menu_ways[row.over];
    const bool held_through = row.key_way == KEY_HELD_THROUGH_CLOSE;
    // Under the item menu a digit uses the pouch.
    const bool pouch_too = !(row.over == OVER_ITEMS && digit(key));
    const int t = pass - row.step_at;
    std::vector<uint8_t> keys;
    if (row.step != PLACE_KEY_AFTER && row.step != OPENING && place_acted()) {
        place_fault(pass, "it acted with the menu over it");
        return;
    }
    switch (row.step) {
    case OPENING:
        if (place_ready()) {
            // He owns the map; the status menu's cursor on it for the map,
            // on an item with nothing to do for the others. His magic
            // points full, so that they do not come back on their own.
            hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
            key_item_cursor = row.over == OVER_MAP ? KEY_KINGDOM_MAP_OWNED : KEY_TALISMAN_OWNED;
            hero_state.mp = hero_state.mp_max;
            next(PLACE_MENU_OPENING, pass);
            break;
        }
        if (row.set_up_at < 0 && scene_loaded == 1 && room_ready == 1)
            row.set_up_at = pass;
        if (pass > (row.set_up_at < 0 ? SET_UP_LIMIT : row.set_up_at + OPEN_LIMIT))
            place_fault(pass, "he never stood where its key acts");
        return;   // the prepare hook holds its keys
    case PLACE_MENU_OPENING:
        if (pressing(t, 1))
            keys.push_back(way.keys[row.opening_key]);
        if (t < 1 + PRESS + 1)
            break;
        if (opened_so_far(row.opening_key)) {
            if (++row.opening_key == way.count)
                next(PLACE_ARMING, pass);
            else
                next(PLACE_MENU_OPENING, pass);
        } else if (t > 1 + CHECK_AFTER) {
            place_fault(pass, "the menu did not open");
            return;
        }
        break;
    case PLACE_ARMING:
        if (!over_menu_shows(row.over)) {
            place_fault(pass, "the menu went away before its key was pressed");
            return;
        }
        if (place_armed()) {
            row.before = game_values();
            next(PLACE_KEY_UNDER, pass);
        } else if (t > OPEN_LIMIT) {
            place_fault(pass, "its key could never be pressed");
            return;
        }
        break;
    case PLACE_KEY_UNDER:
        if (pressing(t, 1) || (held_through && t >= 1))
            keys.push_back(key);
        if (t < 1 + CHECK_AFTER)
            break;
        if (!over_menu_shows(row.over))
            fault(pass, "its key pressed under the menu changed the menu");
        place_compare(pass, pouch_too, "its key pressed under the menu changed the game");
        row.before = game_values();
        next(PLACE_MENU_CLOSING, pass);
        break;
    case PLACE_MENU_CLOSING:
        if (held_through)
            keys.push_back(key);
        // The menu's own key, pressed again and again until none shows (the
        // map closes to the status menu, which closes with a second S).
        if (tapping(t, 1)) {
            if ((t - 1) % (2 * PRESS) == 0)
                row.close_key = hero_menu_close_key();
            if (row.close_key)
                keys.push_back(row.close_key);
            break;
        }
        if (!hero_menu_shows()) {
            place_compare(pass, true, "the menu's close changed the game");
            next(PLACE_KEY_AFTER, pass);
        } else if (t > CLOSE_LIMIT) {
            place_fault(pass, "the menu did not close");
            return;
        }
        break;
    case PLACE_KEY_AFTER:
        if (place_acted()) {
            if (row.ready_at >= 0)
                finish();
            else if (held_through)
                place_fault(pass, "the key held down through the menu's close acted once it closed");
            else
                place_fault(pass, "it acted once the menu closed, before its key was pressed again");
            return;
        }
        // Held on a while after the close, then let go.
        if (held_through && t < HELD_AFTER_CLOSE + PRESS) {
            if (t < HELD_AFTER_CLOSE)
                keys.push_back(key);
            break;
        }
        if (row.ready_at < 0) {
            if (place_armed())
                row.ready_at = pass;
            else if (t > OPEN_LIMIT) {
                place_fault(pass, "once the menu closed, its key could not be pressed there");
                return;
            }
            break;
        }
        if (pressing(pass - row.ready_at, 0))
            keys.push_back(key);
        if (pass - row.ready_at > CHECK_AFTER)
            place_fault(pass, "once the menu closed, its key did not act there");
        break;
    default:
        break;
    }
    if (row.step != DONE)
        hold(keys);
}

} // namespace

void hold_row_begin(const Holder* holder, uint8_t menu_key, HoldOrder order)
{
    row = Row{};
    lines_now.clear();
    row.holder = holder;
    row.menu_key = menu_key;
    row.order = order;
}

void hold_prompt_begin(const Prompt* prompt, uint8_t menu_key)
{
    row = Row{};
    lines_now.clear();
    row.prompt = prompt;
    row.menu_key = menu_key;
}

void hold_place_begin(const KeyPlace* place, OverMenu over, PlaceKeyWay way)
{
    row = Row{};
    lines_now.clear();
    row.key_way = way;
    row.place = place;
    row.holder = place->holder;
    row.prompt = place->prompt;
    row.over = over;
}

void hold_row_pass(int pass)
{
    if (text_observer != line_seen) {
        runner_observer = text_observer;
        text_observer = line_seen;
    }
    lines_before.swap(lines_now);
    lines_now.clear();
    if (row.step == DONE || !hero())
        return;
    // A place that is a holder or a prompt is prepared as that.
    void (*prepare)(int) = row.holder   ? row.holder->prepare
                           : row.prompt ? row.prompt->prepare
                                        : row.place->prepare;
    if (prepare)
        prepare(pass);
    if (row.place) {
        place_pass(pass);
        return;
    }
    if (row.step == OPENING) {
        opening_pass(pass);
        if (row.step == OPENING || row.step == DONE)
            return;
    }
    watch(pass);
    if (row.holder)
        holder_pass(pass);
    else
        prompt_pass(pass);
}

const std::vector<std::string>& hold_row_faults()
{
    if (row.step != DONE && row.faults.empty())
        row.faults.push_back("the row did not finish (step " + std::to_string(int(row.step)) + ")");
    return row.faults;
}

void hold_place_centre(float x, float y)
{
    Sprite* h = hero();
    h->x = x - float(h->width / 2);
    h->y = y - float(h->height / 2);
    hero_state.hero_dx = 0;
    hero_state.hero_dy = 0;
}

bool hold_row_drawn(const char* line)
{
    return drawn(line);
}
