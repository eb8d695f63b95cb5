#include "hold_table.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PRESS = 4;          // passes a key is held for one press
constexpr int CHECK_AFTER = 8;    // passes after a press begins before what it did is looked at
constexpr int OPEN_LIMIT = 600;   // passes from the room's set-up to get it open
constexpr int SET_UP_LIMIT = 3000;  // passes for the scene to set its room up
constexpr int CLOSE_LIMIT = 500;  // passes for it to close
constexpr int WALK_LIMIT = 15;    // passes for the arrow to walk him once nothing holds him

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
    DONE,
};

struct Row {
    const Holder* holder = nullptr;
    const Prompt* prompt = nullptr;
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
    void (*prepare)(int) = row.holder ? row.holder->prepare : row.prompt->prepare;
    if (prepare)
        prepare(pass);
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
