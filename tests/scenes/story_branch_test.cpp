// The story walkthrough, branched at every turn of the story: a change of
// scene, room, story stage or battle, and every pass on which something that
// holds the hero opens or closes (a talk, a person's service, a message, a
// gate, the level-up menu...). At each turn a branch of the run (a forked
// child, which has the whole game's state) opens one of his menus on a pass
// around it, as a player might press a menu key just as something happens,
// then closes whatever shows with its own key and walks. No menu may outlive
// the place that reads its keys: the branch must walk again, or see the
// battle or the story go on. One that stays held, or whose story stands still,
// fails with what it was left showing.
//
// The turns come from a scout, a child forked as the run begins that plays
// the same keys ahead of the run and reports each turn as it passes it, so
// that a branch can begin on the passes before a turn too.
//
// Each turn has a branch for each of the four menus (S, X, W, and the
// combination screen by D from S), and the passes around the turn rotate over
// them, to keep within the time of a test run; STORY_BRANCH_FULL=1 opens every
// menu on every pass around every turn, and STORY_BRANCH_TRACE=1 tells how
// each branch ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "hero_menus.h"
#include "story_files.h"
#include "story_play.h"
#include "support/key_script.h"
#include "support/test_folder.h"

namespace {

constexpr int PRESS = 4;            // passes a key is held for one press; as many again let go
constexpr int LOOK = 30;            // passes a menu is looked at before it is closed
constexpr int WALK = 10;            // passes an arrow is held to see him walk
constexpr int BRANCH_LIMIT = 4000;  // passes a branch has to walk again (the longest story scene is 2400)
constexpr int FIRST_BRANCH = 40;    // the new game has begun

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

    bool operator!=(const StoryMark& o) const
    {
        return scene != o.scene || room != o.room || stage != o.stage || battle != o.battle ||
               dialogue != o.dialogue || service != o.service || holds != o.holds;
    }
};

StoryMark story_mark()
{
    const HeroState& h = hero_state;
    return {current_scene, current_room, h.story_stage, uint8_t(battle_record.battle_active != 0 ? 1 : 0),
            h.dialogue_open, h.npc_menu_action, h.holds};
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

enum BranchStep { OPENING, CLOSING, WALKING };

struct Branch {
    int from = 0;              // the pass its menu key goes down
    BranchMenu menu = MENU_STATUS;
    Turn turn;
    int offset = 0;            // from the turn's pass
    BranchStep step = OPENING;
    bool combination_key = false;   // D pressed in the status menu
    std::string opened;        // what the menu key opened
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

bool trace_branches;   // STORY_BRANCH_TRACE=1: each branch's end on the error stream

[[noreturn]] void branch_end(int pass, bool went_on)
{
    if (trace_branches)
        std::fprintf(stderr, "branch %d (turn %d: %s) %s%+d opened [%s]: %s after %d passes, scene %d room %d\n",
                     branch.from, branch.turn.pass, branch.turn.words.c_str(), menu_names[branch.menu],
                     branch.offset, branch.opened.c_str(), went_on ? "went on" : "HELD", pass - branch.from,
                     current_scene, current_room);
    if (!went_on) {
        const HeroState& h = hero_state;
        const Sprite* s = h.field_sprite;
        char text[1024];
        std::snprintf(text, sizeof text,
                      "turn at pass %d (%s): %s pressed on pass %d (%+d) opened %s; %d passes on, scene %d room "
                      "%d stage %d, hero at (%g, %g), open: [%s] talk %d service %d holds 0x%x level-up %d, "
                      "battle %d\n",
                      branch.turn.pass, branch.turn.words.c_str(), menu_names[branch.menu], branch.from,
                      branch.offset, branch.opened.empty() ? "nothing" : branch.opened.c_str(), pass - branch.from,
                      current_scene, current_room, h.story_stage, s ? s->x : 0.0f, s ? s->y : 0.0f,
                      menus_open().c_str(), h.dialogue_open, h.npc_menu_action, unsigned(h.holds),
                      h.level_up_pending, battle_record.battle_active);
        const int fd = open(branch.results.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            const ssize_t written = write(fd, text, std::strlen(text));
            (void)written;
            close(fd);
        }
    }
    _exit(went_on ? 0 : 1);
}

bool field_free()
{
    return field_scene(current_scene) && !battle_record.battle_active && hero_state.field_sprite &&
           hero_state.hp > 0 && !hero_held(&hero_state);
}

void branch_pass(int pass)
{
    Branch& b = branch;
    if (pass - b.from > BRANCH_LIMIT)
        branch_end(pass, false);

    if (b.step == OPENING) {
        const int into = pass - b.from;
        const uint8_t first = b.menu == MENU_ITEMS ? DIK_X : b.menu == MENU_SKILLS ? DIK_W : DIK_S;
        if (into < PRESS) {
            hold_script_keys(pass, first);
            return;
        }
        if (into < 2 * PRESS) {
            hold_keys({});
            return;
        }
        // The combination screen: D once the status menu shows.
        if (b.menu == MENU_COMBINATION && into == 2 * PRESS)
            b.combination_key = hero_state.status_menu_open != 0;
        if (b.combination_key && into < 4 * PRESS) {
            if (into < 3 * PRESS)
                hold_keys({DIK_D});
            else
                hold_keys({});
            return;
        }
        // A look at it, as a player takes, before it is closed.
        if (b.menu == MENU_COMBINATION ? into < 4 * PRESS + LOOK : into < 2 * PRESS + LOOK) {
            if (b.opened.empty())
                b.opened = menus_open();
            hold_keys({});
            return;
        }
        b.step = CLOSING;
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
    if (const uint8_t key = hero_menu_close_key()) {
        branch_press(pass, key);
        return;
    }
    if (hero_state.level_up_pending == 1 || hold_is_open(&hero_state, HOLD_LEVEL_UP)) {
        branch_press(pass, DIK_1);
        return;
    }
    if (battle_record.battle_active) {
        // The battle goes on: its turn passes.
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
// The run: reads the scout's turns and forks the branches.

enum Role { ROLE_RUN, ROLE_SCOUT, ROLE_BRANCH };
Role role = ROLE_RUN;

struct PlannedBranch {
    int from;
    BranchMenu menu;
    int offset;
    size_t turn;
};

FILE* scout_in;
pid_t scout_pid = -1;
int scout_through = 0;          // every turn before this pass is known
bool scout_done = false;
std::vector<Turn> turns;
std::multimap<int, PlannedBranch> planned;   // by the pass each begins on
bool full = false;
int branches_started = 0;
int running = 0;
int parallel = 1;
std::map<pid_t, std::string> branch_names;
std::vector<std::string> crashed;
std::string results_file;

void plan(size_t index)
{
    const Turn& turn = turns[index];
    auto add = [&](BranchMenu menu, int offset) {
        const int from = turn.pass + offset;
        if (from >= FIRST_BRANCH)
            planned.insert({from, {from, menu, offset, index}});
    };
    if (full) {
        for (int m = 0; m < MENU_COUNT; ++m)
            for (int o : offsets)
                add(BranchMenu(m), o);
    } else {
        for (int m = 0; m < MENU_COUNT; ++m)
            add(BranchMenu(m), offsets[(index + size_t(m)) % OFFSET_COUNT]);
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

void reap(int options)
{
    int status = 0;
    const pid_t pid = waitpid(-1, &status, options);
    if (pid <= 0)
        return;
    if (pid == scout_pid)
        return;
    --running;
    const bool clean_end = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    if (!clean_end)
        crashed.push_back(branch_names[pid] + ": ended with status " + std::to_string(status));
    branch_names.erase(pid);
}

void start_branch(const PlannedBranch& p, int pass)
{
    while (running >= parallel)
        reap(0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        role = ROLE_BRANCH;
        if (scout_in)
            std::fclose(scout_in);
        branch = Branch{};
        branch.from = pass;
        branch.menu = p.menu;
        branch.turn = turns[p.turn];
        branch.offset = p.offset;
        branch.results = results_file;
        branch_pass(pass);
        return;
    }
    ASSERT_GT(pid, 0) << "fork failed";
    ++running;
    ++branches_started;
    branch_names[pid] = "the branch at pass " + std::to_string(pass) + " (" + turns[p.turn].words + ", " +
                        menu_names[p.menu] + ")";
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
    scout_read_through(pass - EARLIEST);
    while (!planned.empty() && planned.begin()->first <= pass) {
        const PlannedBranch p = planned.begin()->second;
        planned.erase(planned.begin());
        if (p.from == pass && current_scene != SCENE_TITLE)
            start_branch(p, pass);
        if (role == ROLE_BRANCH)
            return;
    }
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
    case ROLE_BRANCH:
        branch_pass(pass);
        break;
    }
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
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    parallel = cores > 1 ? int(cores) : 1;
    results_file = test_own_folder() + "/held.txt";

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
    EXPECT_EQ(error, "");
    while (running > 0)
        reap(0);
    int status = 0;
    waitpid(scout_pid, &status, 0);
    if (scout_in)
        std::fclose(scout_in);

    EXPECT_TRUE(scout_done);
    EXPECT_GT(turns.size(), 100u);
    EXPECT_EQ(crashed, std::vector<std::string>{});
    const std::string held = story_read_text(results_file);
    EXPECT_EQ(held, "") << "of " << branches_started << " branches at " << turns.size() << " turns, these stayed held";
    std::printf("%d branches at %zu turns\n", branches_started, turns.size());
}
