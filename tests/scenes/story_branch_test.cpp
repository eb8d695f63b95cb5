// The story walkthrough, branched at every turn of the story: a change of
// scene, room, story stage or battle, and every pass on which something that
// holds the hero opens or closes (a talk, a person's service, a message, a
// gate, the level-up menu...). At each turn a branch of the run (a forked
// child, which has the whole game's state) opens one of his menus on a pass
// around it, as a player might press a menu key just as something happens.
// The branch must see its menu open, or know why it could not (a story scene
// reads no keys of his, a talk shows, a battle has no combination screen...).
// With the menu open it presses A and the digits that the menu on top does
// not use, one a pass: the keys are the menu's, so nothing of the game may
// change. A twin of the branch, forked as the keys begin, presses nothing,
// and the two must then stand in the same state. Then the branch closes the
// menu with its own key, closes whatever else shows with its own key and
// walks. No menu may outlive the place that reads its keys: the branch must
// walk again, or see the battle or the story go on with no menu of his open.
// One that stays held, or whose story stands still, fails with what it was
// left showing.
//
// The turns come from a scout, a child forked as the run begins that plays
// the same keys ahead of the run and reports each turn as it passes it, so
// that a branch can begin on the passes before a turn too.
//
// A fork of the whole game under the sanitizers is dear: the pages each
// process writes afterwards are copied one by one, the run's as well as the
// child's. So the run forks once for a few passes' branches, a leader, which
// writes nothing: it forks each of its branches in turn, and a branch plays
// the script's keys, as the run does, up to its own pass.
//
// Each turn has a branch for each of the four menus (S, X, W, and the
// combination screen by D from S), and the passes around the turn rotate over
// them; half of them press keys under their menu, the other half at the next
// turn. That keeps within the time of a test run; STORY_BRANCH_FULL=1 opens
// every menu on every pass around every turn and presses the keys under each,
// and STORY_BRANCH_TRACE=1 tells how each branch ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "runner/runner.h"
#include "ui/level_up_menu.h"
#include "ui/status_menu.h"
#include "hero_menus.h"
#include "story_files.h"
#include "story_play.h"
#include "support/key_script.h"
#include "support/test_folder.h"

namespace {

constexpr int PRESS = 4;            // passes a key is held for one press; as many again let go
constexpr int LOOK = 2;             // passes a menu is looked at before the keys under it
constexpr int WALK = 10;            // passes an arrow is held to see him walk
constexpr int BRANCH_LIMIT = 4000;  // passes a branch has to walk again (the longest story scene is 2400)
constexpr int FIRST_BRANCH = 40;    // the new game has begun
constexpr int SETTLE = 4;           // passes after the last key under a menu before its state is compared
constexpr size_t KEYS_EVERY = 2;    // one branch in this many presses keys under its menu, rotated over the turns
constexpr int LEADER_PASSES = 8;    // a leader forks the branches of this many passes

// The passes around a turn (its own pass is the one whose end first shows the change).
constexpr int offsets[] = {-1, 0, -2, 1};
constexpr int OFFSET_COUNT = int(sizeof offsets / sizeof offsets[0]);
constexpr int EARLIEST = -2;

enum BranchMenu { MENU_STATUS, MENU_ITEMS, MENU_SKILLS, MENU_COMBINATION, MENU_COUNT };
const char* const menu_names[MENU_COUNT] = {"the status menu (S)", "the item menu (X)", "the skill menu (W)",
                                            "the combination screen (S, D)"};

// Holds the script's keys of `pass` with `extra` (0: none) added.
void hold_script_keys(int pass, uint8_t extra)
{
    uint8_t held[256];
    runner_script_keys(pass, held);
    if (extra)
        held[extra] = 0x80;
    headless_hold_keys(held);
}

// ---------------------------------------------------------------------------
// Turns of the story.

struct StoryMark {
    int32_t scene, room, stage;
    uint8_t battle, dialogue, service;
    uint32_t holds;   // the level-up menu's among them
    uint8_t level_up_page;   // its choices, or what was chosen with its close

    bool operator!=(const StoryMark& o) const
    {
        return scene != o.scene || room != o.room || stage != o.stage || battle != o.battle ||
               dialogue != o.dialogue || service != o.service || holds != o.holds ||
               level_up_page != o.level_up_page;
    }
};

StoryMark story_mark()
{
    const HeroState& h = hero_state;
    return {current_scene, current_room, h.story_stage, uint8_t(battle_record.battle_active != 0 ? 1 : 0),
            h.dialogue_open, h.npc_menu_action, h.holds, level_up_choice};
}

// What changed, in a few words.
std::string turn_words(const StoryMark& a, const StoryMark& b)
{
    char text[200];
    std::string words;
    auto add = [&](const char* format, int from, int to) {
        if (from == to)
            return;
        std::snprintf(text, sizeof text, format, from, to);
        words += (words.empty() ? "" : ", ") + std::string(text);
    };
    add("scene %d -> %d", a.scene, b.scene);
    add("room %d -> %d", a.room, b.room);
    add("stage %d -> %d", a.stage, b.stage);
    add("battle %d -> %d", a.battle, b.battle);
    add("talk %d -> %d", a.dialogue, b.dialogue);
    add("service %d -> %d", a.service, b.service);
    add("holds 0x%x -> 0x%x", int(a.holds), int(b.holds));
    add("level-up page %d -> %d", a.level_up_page, b.level_up_page);
    return words;
}

struct Turn {
    int pass;              // the pass whose end first shows it
    std::string words;
};

// ---------------------------------------------------------------------------
// The scout: plays ahead and writes "T pass words" for each turn, and
// "P pass" once every turn before that pass is written; "E" at the end.

FILE* scout_out;
StoryMark scout_last;

void scout_pass(int pass)
{
    if (pass > 0) {
        const StoryMark now = story_mark();
        if (pass > 1 && now != scout_last)
            std::fprintf(scout_out, "T %d %s\n", pass - 1, turn_words(scout_last, now).c_str());
        scout_last = now;
    }
    if (pass % 100 == 0) {
        std::fprintf(scout_out, "P %d\n", pass);
        std::fflush(scout_out);
    }
}

[[noreturn]] void scout_end()
{
    std::fprintf(scout_out, "E\n");
    std::fclose(scout_out);
    _exit(0);
}

// ---------------------------------------------------------------------------
// A branch: opens its menu, then closes what shows and walks.

enum BranchStep { OPENING, KEYS, CLOSING, WALKING };

struct Branch {
    int from = 0;              // the pass its menu key goes down
    BranchMenu menu = MENU_STATUS;
    Turn turn;
    size_t turn_index = 0;
    int offset = 0;            // from the turn's pass
    BranchStep step = OPENING;
    bool combination_key = false;   // D pressed in the status menu
    bool was_open = false;     // its menu showed before its key went down: the key closes it
    bool seen_open = false;    // its menu showed
    std::string why_shut;      // why it could not open, where it did not
    std::string opened;        // what shows once the key has been pressed
    bool press_keys = true;    // this branch presses keys under its menu
    std::vector<uint8_t> keys; // pressed under the menu, one a pass
    int keys_from = 0;
    std::string under;         // the menu on top as they began
    bool keys_read = true;     // every pass under the keys read his menu keys
    pid_t twin = -1;           // presses nothing under the menu, for the state to be compared
    int twin_in = -1;
    int busy_until = 0;        // a press under way: its key down, then let go
    uint8_t key = 0;
    int walk_until = 0;        // an arrow held to see him walk
    int walk_dir = 0;
    float walk_x = 0, walk_y = 0;
    int32_t walk_room = 0;
    bool battle_seen = false;  // the battle's turn when nothing of his showed any more
    int32_t battle_turn = 0;
    std::string results;       // the file a failure is written to
};

Branch branch;
bool full = false;             // STORY_BRANCH_FULL=1
bool trace_branches;           // STORY_BRANCH_TRACE=1: each branch's end on the error stream

// A press of `key` from `pass`: down, then let go, before anything else.
void branch_press(int pass, uint8_t key)
{
    branch.key = key;
    branch.busy_until = pass + 2 * PRESS;
    hold_keys({key});
}

std::string menus_open()
{
    const HeroState& h = hero_state;
    std::string open;
    auto add = [&](bool shows, const char* name) {
        if (shows)
            open += (open.empty() ? "" : ", ") + std::string(name);
    };
    add(h.status_menu_open, "status menu");
    add(h.item_menu_open, "item menu");
    add(h.skill_menu_open, "skill menu");
    add(h.combo_screen_open, "combination screen");
    add(h.map_open, "map");
    return open;
}

std::string key_names(const std::vector<uint8_t>& keys)
{
    std::string names;
    for (uint8_t key : keys)
        names += key == DIK_A ? 'A' : char('1' + (key - DIK_1));
    return names;
}

// Adds `text` to `file` in one write, so that the lines of processes writing
// at once never mix.
void append_to(const std::string& file, const std::string& text)
{
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        const ssize_t written = write(fd, text.data(), text.size());
        (void)written;
        close(fd);
    }
}

void branch_report(const std::string& text)
{
    append_to(branch.results, text);
}

// The branch's words: its turn, its menu and what came of the key.
std::string branch_words()
{
    const Branch& b = branch;
    char text[600];
    std::snprintf(text, sizeof text, "turn at pass %d (%s): %s pressed on pass %d (%+d) opened %s", b.turn.pass,
                  b.turn.words.c_str(), menu_names[b.menu], b.from, b.offset,
                  b.opened.empty() ? "nothing" : b.opened.c_str());
    return text;
}

[[noreturn]] void branch_end(int pass, bool went_on)
{
    const Branch& b = branch;
    if (trace_branches) {
        std::string keys = !b.keys.empty() ? "keys " + key_names(b.keys) + " under the " + b.under
                         : b.press_keys   ? "no menu to press keys under"
                                          : "no keys (another branch of the turn presses them)";
        if (!b.keys.empty() && !b.keys_read)
            keys += " (not compared: a pass under them read none of his keys)";
        const std::string opening = b.seen_open ? "opened"
                                  : b.was_open  ? "was open: its key closed it"
                                                : "kept shut: " + b.why_shut;
        std::fprintf(stderr, "branch %d (turn %d: %s) %s%+d %s [%s]; %s: %s after %d passes, scene %d room %d\n",
                     b.from, b.turn.pass, b.turn.words.c_str(), menu_names[b.menu], b.offset, opening.c_str(),
                     b.opened.c_str(), keys.c_str(), went_on ? "went on" : "HELD", pass - b.from, current_scene,
                     current_room);
    }
    if (!went_on) {
        const HeroState& h = hero_state;
        const Sprite* s = h.field_sprite;
        char text[1024];
        std::snprintf(text, sizeof text,
                      "%s; %d passes on, scene %d room %d stage %d, hero at (%g, %g), open: [%s] talk %d service "
                      "%d holds 0x%x level-up %d, battle %d\n",
                      branch_words().c_str(), pass - b.from, current_scene, current_room, h.story_stage,
                      s ? s->x : 0.0f, s ? s->y : 0.0f, menus_open().c_str(), h.dialogue_open, h.npc_menu_action,
                      unsigned(h.holds), h.level_up_pending, battle_record.battle_active);
        branch_report(text);
    }
    _exit(went_on ? 0 : 1);
}

bool field_free()
{
    return field_scene(current_scene) && !battle_record.battle_active && hero_state.field_sprite &&
           hero_state.hp > 0 && !hero_held(&hero_state);
}

// ---------------------------------------------------------------------------
// Whether the branch's menu opened, and why not where it did not.

bool branch_menu_shows(BranchMenu menu)
{
    const HeroState& h = hero_state;
    switch (menu) {
    // A D held by the script with S makes the combination screen from it.
    case MENU_STATUS: return h.status_menu_open || h.combo_screen_open;
    case MENU_ITEMS: return h.item_menu_open != 0;
    case MENU_SKILLS: return h.skill_menu_open != 0;
    default: return h.combo_screen_open != 0;
    }
}

// Whether the pass before began in a battle or under the level-up menu.
bool began_in_battle = false, began_under_level_up = false;

// What kept his menu shut on the pass before: nothing the game knows, empty.
std::string why_shut(BranchMenu menu)
{
    const HeroState& h = hero_state;
    // A won battle asks the level-up menu on its last pass, as its last page
    // does on its close, and the menu shuts the item and skill menus.
    const bool level_up_asked = (began_in_battle && !battle_record.battle_active) ||
                                (began_under_level_up && !hold_is_open(&h, HOLD_LEVEL_UP));
    if (current_scene == SCENE_TITLE)
        return "the game is at its title";
    if (h.hp <= 0)
        return "he has fallen";
    if (!hold_menu_keys_were_read())
        return "the pass read none of his keys (a story scene, a walk, a load)";
    if (h.dialogue_open || h.npc_menu_action)
        return "his talk shows";
    if (h.map_open)
        return "the map shows";
    if ((menu == MENU_ITEMS || menu == MENU_SKILLS) && h.status_menu_open)
        return "the status menu shows, whose pages X and W turn";
    if ((menu == MENU_ITEMS || menu == MENU_SKILLS) && (h.level_up_pending == 1 || level_up_asked))
        return "the level-up menu closes the item and skill menus";
    if (menu == MENU_COMBINATION && battle_record.battle_active)
        return "there is no combination screen in a battle";
    return "";
}

void note_opening(int into)
{
    Branch& b = branch;
    if (into == 0) {
        // S closes the status menu it would make the combination screen from.
        b.was_open = branch_menu_shows(b.menu) || (b.menu == MENU_COMBINATION && hero_state.status_menu_open);
    } else if (branch_menu_shows(b.menu)) {
        b.seen_open = true;
    } else if (b.why_shut.empty()) {
        b.why_shut = why_shut(b.menu);
    }
    began_in_battle = battle_record.battle_active != 0;
    began_under_level_up = hold_is_open(&hero_state, HOLD_LEVEL_UP);
}

// ---------------------------------------------------------------------------
// The keys under the menu: A and the digits the menu on top leaves.

bool combination_digit_used(int digit)
{
    if (digit > 7)
        return false;
    const int skill = digit == 1 ? SKILL_AIR_STRIKE : digit;   // the screen's rows by SkillIndex
    return hero_state.skill_learned[skill] == 1;
}

// The status menu takes A for the key item under its cursor: the map, or a
// scroll to read (slots 4 to 10).
bool status_menu_takes_a()
{
    const HeroState& h = hero_state;
    if (battle_record.battle_active)
        return false;
    const bool scroll = key_item_cursor >= 3 && key_item_cursor < 10;
    return (key_item_cursor == KEY_KINGDOM_MAP_OWNED || scroll) && h.key_items[key_item_cursor] == 1;
}

std::vector<uint8_t> free_keys(std::string* menu)
{
    const HeroState& h = hero_state;
    bool a = true;
    int first_digit = 1;
    int last_digit = 9;
    bool (*digit_used)(int) = nullptr;
    if (h.map_open) {
        *menu = "map";
    } else if (h.combo_screen_open) {
        *menu = "combination screen";
        digit_used = combination_digit_used;
    } else if (h.status_menu_open) {
        *menu = "status menu";
        a = !status_menu_takes_a();
    } else if (h.item_menu_open) {
        *menu = "item menu";
        first_digit = 6;   // 1 to 5 use the pouch's items
    } else {
        *menu = "skill menu";
        first_digit = 2;   // 1 turns its pages
        a = !battle_record.battle_active;   // A activates a skill once his turn comes
    }
    std::vector<uint8_t> keys;
    if (a)
        keys.push_back(DIK_A);
    for (int digit = first_digit; digit <= last_digit; ++digit)
        if (!digit_used || !digit_used(digit))
            keys.push_back(uint8_t(DIK_1 + digit - 1));
    return keys;
}

// The state the comparison reads; the runner's --state, and the level-up's
// page.
std::string compared_state(int pass)
{
    return runner_state_text(pass) + "level_up_choice=" + std::to_string(level_up_choice) + "\n";
}

std::vector<std::string> state_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The lines of `mine` that differ from the twin's, "name=twin's -> mine".
std::string state_differences(const std::string& twins, const std::string& mine)
{
    const std::vector<std::string> a = state_lines(twins), b = state_lines(mine);
    std::string words;
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x == y)
            continue;
        const size_t eq = y.find('=');
        words += (words.empty() ? "" : ", ") + x + " -> " + (eq == std::string::npos ? y : y.substr(eq + 1));
    }
    return words;
}

// The twin: presses nothing, and hands its state over once the branch's keys
// have had their time.
int twin_out = -1;
int twin_until = 0;

void twin_pass(int pass)
{
    if (pass < twin_until) {
        hold_keys({});
        return;
    }
    const std::string state = compared_state(pass);
    size_t at = 0;
    while (at < state.size()) {
        const ssize_t written = write(twin_out, state.data() + at, state.size() - at);
        if (written <= 0)
            break;
        at += size_t(written);
    }
    close(twin_out);
    _exit(0);
}

bool start_twin(int pass, int until);

std::string read_all(int fd)
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        text.append(chunk, size_t(got));
    }
    return text;
}

// Under the menu: one key a pass, then a few passes for what they did to show.
void keys_pass(int pass)
{
    Branch& b = branch;
    const int into = pass - b.keys_from;
    const int count = int(b.keys.size());
    if (into > 0 && into <= count && (!hold_menu_keys_were_read() || hero_state.hp <= 0))
        b.keys_read = false;
    if (into < count) {
        hold_keys({b.keys[size_t(into)]});
        return;
    }
    if (into < count + SETTLE) {
        hold_keys({});
        return;
    }
    const std::string twins = read_all(b.twin_in);
    close(b.twin_in);
    int status = 0;
    waitpid(b.twin, &status, 0);
    if (b.keys_read) {
        const std::string mine = compared_state(pass);
        if (twins.empty() || mine != twins) {
            const std::string text = branch_words() + "; keys " + key_names(b.keys) + " pressed under the " +
                                     b.under + " from pass " + std::to_string(b.keys_from) + " changed " +
                                     (twins.empty() ? std::string("nothing the twin could tell (it gave no state)")
                                                    : state_differences(twins, mine)) +
                                     "\n";
            branch_report(text);
            if (trace_branches)
                std::fprintf(stderr, "%s", text.c_str());
            _exit(1);
        }
    }
    b.step = CLOSING;
}

void branch_pass(int pass)
{
    Branch& b = branch;
    if (pass - b.from > BRANCH_LIMIT)
        branch_end(pass, false);

    if (b.step == OPENING) {
        const int into = pass - b.from;
        note_opening(into);
        const uint8_t first = b.menu == MENU_ITEMS ? DIK_X : b.menu == MENU_SKILLS ? DIK_W : DIK_S;
        // The script's keys go down with the menu key, until a menu of his
        // shows: from then on a key pressed is one under the menu, and the
        // branch's own.
        if (into < PRESS) {
            if (into > 0 && hero_menu_shows())
                hold_keys({first});
            else
                hold_script_keys(pass, first);
            return;
        }
        if (into < 2 * PRESS) {
            hold_keys({});
            return;
        }
        // The combination screen: D once the status menu shows.
        if (b.menu == MENU_COMBINATION && into == 2 * PRESS) {
            b.combination_key = hero_state.status_menu_open != 0;
            if (!b.combination_key && b.why_shut.empty())
                b.why_shut = why_shut(MENU_STATUS);
            b.seen_open = false;
        }
        if (b.combination_key && into < 4 * PRESS) {
            if (into < 3 * PRESS)
                hold_keys({DIK_D});
            else
                hold_keys({});
            return;
        }
        // A look at it, as a player takes.
        if (b.menu == MENU_COMBINATION ? into < 4 * PRESS + LOOK : into < 2 * PRESS + LOOK) {
            if (b.opened.empty())
                b.opened = menus_open();
            hold_keys({});
            return;
        }
        // It opened, or something kept it shut: the key closed it where it
        // was open, or the game said why.
        if (!b.seen_open && !b.was_open && b.why_shut.empty()) {
            branch_report(branch_words() + "; it did not open, and nothing the check knows kept it shut\n");
            _exit(1);
        }
        if (hero_menu_shows() && b.press_keys) {
            b.keys = free_keys(&b.under);
            b.keys_from = pass;
            b.step = KEYS;
            if (!start_twin(pass, pass + int(b.keys.size()) + SETTLE))
                return;
        } else {
            b.step = CLOSING;
        }
    }

    if (b.step == KEYS) {
        keys_pass(pass);
        if (b.step == KEYS)
            return;
    }

    if (pass < b.busy_until) {
        if (pass < b.busy_until - PRESS)
            hold_keys({b.key});
        else
            hold_keys({});
        return;
    }

    static const uint8_t arrows[] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN};
    if (b.step == WALKING) {
        const Sprite* s = hero_state.field_sprite;
        if (s && current_room == b.walk_room && (s->x != b.walk_x || s->y != b.walk_y))
            branch_end(pass, true);
        if (pass < b.walk_until && field_free()) {
            hold_keys({arrows[b.walk_dir % 4]});
            return;
        }
        // Against a wall, or something showed: another way, after a look.
        ++b.walk_dir;
        b.step = CLOSING;
    }

    // The story over, or he fell: the game has gone on to its title.
    if (current_scene == SCENE_TITLE)
        branch_end(pass, true);
    // His menu closes with its own key, in a battle too.
    if (const uint8_t key = hero_menu_close_key()) {
        branch_press(pass, key);
        return;
    }
    if (hero_state.level_up_pending == 1 || hold_is_open(&hero_state, HOLD_LEVEL_UP)) {
        branch_press(pass, DIK_1);
        return;
    }
    if (battle_record.battle_active) {
        // The battle goes on, with no menu of his open: its turn passes.
        if (!b.battle_seen) {
            b.battle_seen = true;
            b.battle_turn = battle_record.battle_turn;
        } else if (battle_record.battle_turn != b.battle_turn) {
            branch_end(pass, true);
        }
        branch_press(pass, DIK_A);
        return;
    }
    if (field_free()) {
        b.step = WALKING;
        b.walk_until = pass + WALK;
        b.walk_x = hero_state.field_sprite->x;
        b.walk_y = hero_state.field_sprite->y;
        b.walk_room = current_room;
        hold_keys({arrows[b.walk_dir % 4]});
        return;
    }
    // A talk, a message, a thought or a story scene: A goes on.
    branch_press(pass, DIK_A);
}

// ---------------------------------------------------------------------------
// The run: reads the scout's turns and forks the leaders, which fork the
// branches.

enum Role { ROLE_RUN, ROLE_SCOUT, ROLE_LEADER, ROLE_BRANCH, ROLE_TWIN };
Role role = ROLE_RUN;

// A branch's end when its pass finds the game at its title, where the run
// begins none.
constexpr int NOT_BEGUN = 3;

// Forks the branch's twin; false in the twin itself.
bool start_twin(int pass, int until)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        _exit(2);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        _exit(2);
    if (pid == 0) {
        role = ROLE_TWIN;
        close(pipe_ends[0]);
        twin_out = pipe_ends[1];
        twin_until = until;
        twin_pass(pass);
        return false;
    }
    close(pipe_ends[1]);
    branch.twin = pid;
    branch.twin_in = pipe_ends[0];
    keys_pass(pass);
    return true;
}

struct PlannedBranch {
    int from;
    BranchMenu menu;
    int offset;
    size_t turn;
    bool keys;   // presses keys under its menu
};

FILE* scout_in;
pid_t scout_pid = -1;
int scout_through = 0;          // every turn before this pass is known
bool scout_done = false;
std::vector<Turn> turns;
std::multimap<int, PlannedBranch> planned;   // by the pass each begins on
std::vector<PlannedBranch> group;            // a leader's branches, by their passes
int running = 0;                // leaders under way
int parallel = 1;
std::map<pid_t, std::string> leader_names;
std::vector<std::string> crashed;
std::string results_file;       // what held a branch, or what its keys changed
std::string tally_file;         // "B" for each branch begun, "C what" for each that crashed

void plan(size_t index)
{
    const Turn& turn = turns[index];
    auto add = [&](BranchMenu menu, int offset, bool keys) {
        const int from = turn.pass + offset;
        if (from >= FIRST_BRANCH)
            planned.insert({from, {from, menu, offset, index, keys}});
    };
    if (full) {
        for (int m = 0; m < MENU_COUNT; ++m)
            for (int o : offsets)
                add(BranchMenu(m), o, true);
    } else {
        // Half the menus of a turn press keys under it, the other half the next turn.
        for (int m = 0; m < MENU_COUNT; ++m)
            add(BranchMenu(m), offsets[(index + size_t(m)) % OFFSET_COUNT], (index + size_t(m)) % KEYS_EVERY == 0);
    }
}

// Reads the scout's report until every turn up to `pass` is known.
void scout_read_through(int pass)
{
    char line[512];
    while (!scout_done && scout_through <= pass) {
        if (!std::fgets(line, sizeof line, scout_in)) {
            scout_done = true;
            break;
        }
        int at = 0, used = 0;
        if (line[0] == 'T' && std::sscanf(line, "T %d %n", &at, &used) == 1) {
            std::string words = line + used;
            if (!words.empty() && words.back() == '\n')
                words.pop_back();
            turns.push_back({at, words});
            plan(turns.size() - 1);
        } else if (line[0] == 'P' && std::sscanf(line, "P %d", &at) == 1) {
            scout_through = at;
        } else if (line[0] == 'E') {
            scout_done = true;
        }
    }
}

std::string branch_name(const PlannedBranch& p)
{
    return "the branch at pass " + std::to_string(p.from) + " (" + turns[p.turn].words + ", " + menu_names[p.menu] +
           ")";
}

// The branch's first pass: its menu key goes down, unless the game is at its
// title.
void branch_begin(int pass)
{
    if (current_scene == SCENE_TITLE)
        _exit(NOT_BEGUN);
    branch_pass(pass);
}

// The leader: forks its branches one after another, each to play on from
// here, and waits for each; returns in a branch. The leader itself ends
// here, having told how many began and which crashed.
void lead(int pass)
{
    if (scout_in) {
        std::fclose(scout_in);
        scout_in = nullptr;
    }
    for (const PlannedBranch& p : group) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            role = ROLE_BRANCH;
            branch = Branch{};
            branch.from = p.from;
            branch.menu = p.menu;
            branch.turn = turns[p.turn];
            branch.offset = p.offset;
            branch.turn_index = p.turn;
            branch.press_keys = p.keys;
            branch.results = results_file;
            if (p.from == pass)
                branch_begin(pass);
            return;
        }
        if (pid < 0) {
            append_to(tally_file, "C " + branch_name(p) + ": could not be forked\n");
            continue;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::string line = code == NOT_BEGUN ? "" : "B\n";
        if (code != 0 && code != 1 && code != NOT_BEGUN)
            line += "C " + branch_name(p) + ": ended with status " + std::to_string(status) + "\n";
        append_to(tally_file, line);
    }
    _exit(0);
}

void reap(int options)
{
    int status = 0;
    const pid_t pid = waitpid(-1, &status, options);
    if (pid <= 0 || pid == scout_pid)
        return;
    --running;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        crashed.push_back(leader_names[pid] + ": ended with status " + std::to_string(status));
    leader_names.erase(pid);
}

// Forks a leader for the branches of the passes from this one on.
void start_leader(int pass)
{
    while (running >= parallel)
        reap(0);
    group.clear();
    while (!planned.empty() && planned.begin()->first < pass + LEADER_PASSES) {
        group.push_back(planned.begin()->second);
        planned.erase(planned.begin());
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        role = ROLE_LEADER;
        lead(pass);
        return;
    }
    ASSERT_GT(pid, 0) << "fork failed";
    ++running;
    leader_names[pid] = "the leader at pass " + std::to_string(pass);
}

void run_pass(int pass)
{
    if (pass == 0) {
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            role = ROLE_SCOUT;
            close(pipe_ends[0]);
            scout_out = fdopen(pipe_ends[1], "w");
            scout_pass(pass);
            return;
        }
        close(pipe_ends[1]);
        scout_pid = pid;
        scout_in = fdopen(pipe_ends[0], "r");
    }
    // Every branch a leader forked here would begin on is known.
    scout_read_through(pass + LEADER_PASSES - 1 - EARLIEST);
    while (!planned.empty() && planned.begin()->first < pass)
        planned.erase(planned.begin());
    if (!planned.empty() && planned.begin()->first == pass)
        start_leader(pass);
    if (role == ROLE_RUN)
        reap(WNOHANG);
}

void before_pass(int pass)
{
    switch (role) {
    case ROLE_RUN:
        run_pass(pass);
        break;
    case ROLE_SCOUT:
        scout_pass(pass);
        break;
    case ROLE_LEADER:
        break;
    case ROLE_BRANCH:
        // Up to its own pass the script's keys, as the run has them.
        if (pass == branch.from)
            branch_begin(pass);
        else if (pass > branch.from)
            branch_pass(pass);
        break;
    case ROLE_TWIN:
        twin_pass(pass);
        break;
    }
}

// The processors this process may run on.
int usable_cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}

// Counts the branches the leaders began, and names those that crashed.
int read_tally()
{
    const std::string text = story_read_text(tally_file);
    int begun = 0;
    for (const std::string& line : state_lines(text)) {
        if (line == "B")
            ++begun;
        else if (line.compare(0, 2, "C ") == 0)
            crashed.push_back(line.substr(2));
    }
    return begun;
}

} // namespace

TEST(StoryBranch, AMenuOpenedAtAnyTurnOfTheStoryNeverHoldsHimForGood)
{
    const std::string script = story_read_text(story_file("story_walkthrough.keys"));
    ASSERT_FALSE(script.empty());
    const char* everything = std::getenv("STORY_BRANCH_FULL");
    full = everything && everything[0] == '1';
    const char* trace = std::getenv("STORY_BRANCH_TRACE");
    trace_branches = trace && trace[0] == '1';
    parallel = std::max(usable_cores(), 1);
    results_file = test_own_folder() + "/held.txt";
    tally_file = test_own_folder() + "/branches.txt";

    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = script;
    // The script's Escape ends the run; a branch lets no Escape down and ends
    // itself within its limit.
    options.frames = 251724 + BRANCH_LIMIT + 100;
    options.before_pass = before_pass;
    std::string error;
    runner_run(options, &error);
    // The scout and the branches end their own processes here.
    if (role == ROLE_SCOUT)
        scout_end();
    if (role == ROLE_BRANCH)
        branch_end(headless_pass(), false);
    if (role == ROLE_TWIN)
        _exit(0);
    EXPECT_EQ(error, "");
    while (running > 0)
        reap(0);
    int status = 0;
    waitpid(scout_pid, &status, 0);
    if (scout_in)
        std::fclose(scout_in);

    const int branches_started = read_tally();

    EXPECT_TRUE(scout_done);
    EXPECT_GT(turns.size(), 100u);
    EXPECT_EQ(crashed, std::vector<std::string>{});
    const std::string held = story_read_text(results_file);
    EXPECT_EQ(held, "") << "of " << branches_started << " branches at " << turns.size() << " turns, these stayed held";
    std::printf("%d branches at %zu turns\n", branches_started, turns.size());
}
