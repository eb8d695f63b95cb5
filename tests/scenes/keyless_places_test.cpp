// Every place where the game reads none of the hero's keys, each met with
// each of his menus (S, X, W, and D from S for the combination screen)
// opened on the last pass before it that still reads them. Over the place
// no menu of his is drawn, and one still open closes with its own key (a
// fall leaves none open at all, to the title); what shows there takes its
// own key, or runs out; and the story goes on as it does in the same run
// without the menu, until he walks again.
//
// The places, as the scenes leave hero_control out: the north forest's room
// 7 at stage 3 (his thought) and room 15 at stage 6 (Kalix); the village and
// the mountain while his father walks him (stage -3); the city while a paid
// service runs (the inn's night, the ship); every scene with battles once he
// has fallen; the pass that leaves a scene by a portal, and the first
// dungeon's load; and the story scenes and the title, which never read his
// keys. Not played: the walk at stage -5 and the opening story before it,
// which no pass that reads his keys comes before, and the master's story,
// which only the ship leads to.
//
// A row plays its place once without a menu, in a child process, to learn
// where the place begins and ends and when the story has gone past it; then
// plays again to the last pass that reads his keys, where each menu's run
// goes on in a child of its own.
#include "scene_run.h"

#include "hero_menus.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scenes/scene_shared.h"
#include "scenes/story/title.h"
#include "scenes/towns/city_rooms.h"
#include "scenes/towns/village_walk.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PRESS = 4;          // passes a key is held for one press
constexpr int CHECK_AFTER = 8;    // passes from a press to looking at what it did
constexpr int HELD_GRACE = 12;    // passes past the place's start before a menu that keeps him out is closed
constexpr int SLACK = 100;        // passes the story may take longer than without the menu
constexpr int WALK_LIMIT = 15;    // passes for the arrow to walk him once the story has gone on

// ---------------------------------------------------------------------------
// His menus

// Each by the key that opens it: the combination screen by D, pressed
// together with the S that opens the status menu it is made from.
struct HeroMenu {
    const char* name;
    uint8_t key;
};

const HeroMenu menus[] = {{"S", DIK_S}, {"X", DIK_X}, {"W", DIK_W}, {"D", DIK_D}};
constexpr int MENU_COUNT = int(sizeof menus / sizeof menus[0]);

// A line each of his menus draws on every pass it shows.
struct MenuLine {
    const char* text;
    int x, y;
};

constexpr MenuLine menu_lines[] = {
    {"Esc : Quit Game", 340, 445},              // the status menu
    {"ITEMS", 40, 40},                          // the item menu
    {"SKILL", 340, 45},                         // the skill menu's pages
    {"COMBO SLOTS", 340, 45},
    {"MAGIC", 340, 45},
    {"s : Finish COMBO creation", 350, 315},    // the combination screen
    {"s : Close Map", 0, 460},                  // the map
};

// ---------------------------------------------------------------------------
// The places

struct Place {
    const char* name;
    int32_t scene;                  // where the run starts
    bool arrival;                   // the hero as the story brings him into it (--scene); else as prepare makes him
    void (*prepare)();              // on the first pass, after start-up
    void (*steer)(int pass, std::vector<uint8_t>* keys);   // what a player holds on the way there, by what shows
    bool (*in_place)();             // after a pass: what shows reads none of his keys
    int last_read;                  // the last pass that reads his keys: 0 the one the place begins on, -1 the one before
    int combo_read;                 // the same for the combination screen's D
    bool menu_opens;                // his menu opens on that pass (false: a talk shows on it, which opens none)
    bool closes_menus;              // it closes every menu of his itself: none stays open over it, unpressed
    uint8_t (*closer)();            // the key that closes what shows now; 0: it runs out
    bool (*done)();                 // once the place is over: the story has gone on past it
    uint8_t walk;                   // the arrow that walks him then; 0: the story goes on without him
    int frames;                     // the passes a run may take
};

// The hero a new game makes, brought to `stage` with what the story has given
// him by then, standing at (x, y) in `room`, come from `from`.
void hero_at(int32_t stage, int room, int from, float x, float y)
{
    hero_new_game_reset(&hero_state);
    hero_state.story_stage = stage;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    hero_state.key_items[KEY_RIDDLE_READ] = stage >= 3 ? 1 : 0;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_apply_equipment(&hero_state);
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    start_in_room(room, from, x, y);
}

void add(std::vector<uint8_t>* keys, uint8_t key)
{
    keys->push_back(key);
}

// A press of `key` begun on pass `from`.
bool pressing(int pass, int from)
{
    return pass >= from && pass < from + PRESS;
}

// Pressed again and again from `from` on.
bool tapping(int pass, int from)
{
    return pass >= from && (pass - from) % (2 * PRESS) < PRESS;
}

void no_keys(int, std::vector<uint8_t>*) {}
uint8_t runs_out() { return 0; }

// The first dungeon's portal, walked into from where the new game puts him.
void to_the_portal(int, std::vector<uint8_t>* keys)
{
    if (current_scene == SCENE_FIRST_DUNGEON)
        add(keys, DIK_RIGHT);
}

// The fall: poisoned at 1.5 hit points, he loses his next point on the field
// 40 passes into the room and falls; A ends the game over, and the title's
// 1 and 2 begin a new game.
void poison()
{
    hero_state.hp = 1.5f;
    hero_state.hero_poisoned = 1;
    poison_icon_sprite.game_ints[POISON_ICON_INT_FIELD_FRAMES] = FIELD_POISON_FRAMES - 40;
}

void poisoned(int32_t stage, int room, int from, float x, float y)
{
    hero_at(stage, room, from, x, y);
    poison();
}

bool fallen()
{
    return current_scene == SCENE_TITLE || hero_state.hp <= 0.0f;
}

uint8_t game_over_keys()
{
    if (current_scene != SCENE_TITLE)
        return DIK_A;
    if (title_step == TITLE_STEP_LOGO)
        return 0;
    return difficulty_menu_open ? DIK_2 : DIK_1;
}

bool new_game() { return current_scene == SCENE_FIRST_DUNGEON && hero_state.hp > 0.0f; }

// The city's paid services: A to the person, 1 to pay, A to go.
void service_keys(int pass, std::vector<uint8_t>* keys)
{
    if (pressing(pass, 5) || pressing(pass, 21))
        add(keys, DIK_A);
    if (pressing(pass, 13))
        add(keys, DIK_1);
}

const Place places[] = {
    // The first dungeon's portal after its boss, the first scroll read: the
    // villain's story, then the hero's thought in the north forest's room 7,
    // which A closes.
    {"portal_to_the_villains_story_and_the_thought", SCENE_FIRST_DUNGEON, true,
     [] {
         hero_state.story_stage = 3;
         hero_state.key_items[KEY_RIDDLE_READ] = 1;
     },
     to_the_portal,
     [] {
         return current_scene == SCENE_STORY_KALIX ||
                (current_scene == SCENE_NORTH_FOREST && hero_state.story_stage == 3);
     },
     -1, -1, true, false, [] { return current_scene == SCENE_NORTH_FOREST ? DIK_A : uint8_t(0); },
     [] { return current_scene == SCENE_NORTH_FOREST && hero_state.story_stage == 4; }, DIK_DOWN, 6000},
    // The same portal before the scroll: the pass that leaves for the mountain.
    {"portal_to_the_mountain", SCENE_FIRST_DUNGEON, true, nullptr, to_the_portal,
     [] { return current_scene == SCENE_MOUNTAIN && scene_loaded == 0; }, -1, -1, true, false, runs_out,
     [] { return current_scene == SCENE_MOUNTAIN && room_ready == 1; }, DIK_DOWN, 2500},
    // The mountain's portal, its chain done: the first dungeon's load.
    {"mountain_portal_to_the_first_dungeons_load", SCENE_MOUNTAIN, false,
     [] {
         hero_at(1, 34, 33, 0, 0);
         for (int flag = 0; flag < 5; ++flag)
             hero_state.puzzle_flags[flag] = 1;
     },
     [](int, std::vector<uint8_t>* keys) {
         if (current_scene == SCENE_MOUNTAIN)
             add(keys, DIK_UP);
     },
     [] { return current_scene == SCENE_FIRST_DUNGEON && scene_loaded != 1; }, -1, -1, true, false, runs_out,
     [] { return current_scene == SCENE_FIRST_DUNGEON && room_ready == 1; }, DIK_RIGHT, 2500},
    // The water dungeon's spring room left by its top door with the second
    // scroll: Kalix in the north forest's room 15, then the dungeon's room 3.
    // The door refuses a hero his menu holds, so a menu opened on the step
    // into it keeps him out until its key closes it.
    {"villain_in_the_forest", SCENE_SECOND_DUNGEON, false, [] { hero_at(5, 2, 0, 283, 150); },
     [](int, std::vector<uint8_t>* keys) {
         if (current_scene == SCENE_SECOND_DUNGEON && hero_state.story_stage == 5)
             add(keys, DIK_UP);
     },
     [] { return current_scene == SCENE_NORTH_FOREST && hero_state.story_stage == 6; }, -1, -1, true, false, runs_out,
     [] { return current_scene == SCENE_SECOND_DUNGEON && room_ready == 1; }, DIK_UP, 1500},
    // Home with a Potion at the story's start: the father's second talk (A
    // cuts it short), his walk out of the house and across the square, and
    // on into the mountain, whose talk A turns page by page.
    {"village_walk_to_the_mountain", SCENE_VILLAGE, false,
     [] {
         hero_at(-4, 1, 1, 510, 230);
         village_walk_setup();
         hero_sprite.x = 510;
         hero_sprite.y = 230;
         hero_state.pouch[0] = ITEM_POTION;
     },
     [](int, std::vector<uint8_t>* keys) {
         if (hero_state.story_stage == -4)
             add(keys, DIK_UP);
     },
     [] { return hero_state.story_stage == -3; }, 0, 0, true, false, [] { return DIK_A; },
     [] { return current_scene == SCENE_MOUNTAIN && hero_state.story_stage >= 0; }, DIK_DOWN, 4000},
    // The inn's night, paid for at the keeper's: the A that ends his talk
    // starts it, and a menu key pressed with it opens nothing under the talk.
    {"inn_night", SCENE_CITY, false, [] { hero_at(9, CITY_ROOM_INN, 0, 541, 260); }, service_keys,
     [] { return hero_state.npc_menu_action != 0; }, 0, 0, false, false, runs_out,
     [] { return current_scene == SCENE_CITY; }, DIK_DOWN, 600},
    // The ship, hired from the captain as the inn's night is paid for: it
    // sails off into the master's story.
    {"ship", SCENE_CITY, false,
     [] {
         hero_at(9, CITY_ROOM_DOCK, 0, 505, 70);
         hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1;
         hero_state.gold = 2000;
     },
     service_keys, [] { return hero_state.npc_menu_action != 0; }, 0, 0, false, false, runs_out,
     [] { return current_scene == SCENE_STORY_MASTER; }, 0, 600},
    // The fall by poison in each scene with battles, the game over and the
    // title, to the new game. Where the pass he falls on still reads his
    // keys, the fall closes his menus before the status menu is drawn, which
    // reads D: the combination screen is opened on the pass before.
    {"fall_in_the_first_dungeon", SCENE_FIRST_DUNGEON, true, poison, no_keys, fallen, 0, -1, true, true,
     game_over_keys, new_game, 0, 3000},
    {"fall_on_the_mountain", SCENE_MOUNTAIN, false, [] { poisoned(1, 2, 1, 300, 260); }, no_keys, fallen, -1, -1,
     true, true, game_over_keys, new_game, 0, 1200},
    {"fall_in_the_north_forest", SCENE_NORTH_FOREST, false, [] { poisoned(4, 1, 0, 400, 300); }, no_keys, fallen, 0,
     -1, true, true, game_over_keys, new_game, 0, 1200},
    {"fall_in_the_water_dungeon", SCENE_SECOND_DUNGEON, false, [] { poisoned(6, 3, 0, 560, 330); }, no_keys, fallen,
     0, 0, true, true, game_over_keys, new_game, 0, 1200},
    {"fall_in_the_south_forest", SCENE_SOUTH_FOREST, false, [] { poisoned(2, 20, 0, 300, 300); }, no_keys, fallen, 0,
     -1, true, true, game_over_keys, new_game, 0, 1200},
};

void PrintTo(const Place* place, std::ostream* out)
{
    *out << place->name;
}

// ---------------------------------------------------------------------------
// One run

// Where the place began and ended, and when the story had gone past it.
struct Marks {
    int begins = -1, ends = -1, done = -1;
};

struct Play {
    const Place* place = nullptr;
    const HeroMenu* menu = nullptr;   // null: the run without a menu
    int last_read = -1;               // the pass the menu's key is pressed on
    Marks base;                       // the run without the menu
    Marks seen;
    std::vector<std::string> noted;   // faults that are told once
    // An open menu looked for over the place (or keeping him from it), and
    // closed with its own key.
    bool close_looked = false;
    const char* close_where = "";
    int close_at = -1;
    uint8_t close_key = 0;
    int closer_from = -1;             // what shows is pressed its own key from here on
    int walk_from = -1;               // the arrow held from here on
    float walk_x = 0, walk_y = 0;
    int32_t walk_room = 0;
    int result_fd = -1;               // a child's answer
    std::vector<std::string> faults;
};

Play play;
std::vector<std::string> lines_now, lines_before;

void line_seen(const char* text, int x, int y, uint32_t)
{
    for (const MenuLine& line : menu_lines)
        if (line.x == x && line.y == y && std::strcmp(line.text, text) == 0)
            lines_now.push_back(text);
}

void fault(int pass, const std::string& what)
{
    play.faults.push_back("pass " + std::to_string(pass) + ": " + what);
}

// A fault told on the first pass it is seen on only.
void fault_once(int pass, const std::string& what)
{
    if (std::find(play.noted.begin(), play.noted.end(), what) != play.noted.end())
        return;
    play.noted.push_back(what);
    fault(pass, what);
}

std::string answer_text()
{
    std::ostringstream out;
    out << "marks " << play.seen.begins << " " << play.seen.ends << " " << play.seen.done << "\n";
    for (const std::string& line : play.faults)
        out << "fault " << line << "\n";
    return out.str();
}

// The run is over: a child hands its answer over and ends at once.
void finish()
{
    if (play.result_fd >= 0) {
        const std::string text = answer_text();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(play.result_fd, text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        _exit(0);
    }
    host_post_message(WM_DESTROY, 0, 0);
}

// A menu still open is pressed its own key, once the press that opened it
// has been let go.
void close_look(int pass, const char* where)
{
    play.close_looked = true;
    if (!hero_menu_shows() || play.place->closes_menus)
        return;
    play.close_where = where;
    play.close_at = std::max(pass, play.last_read + PRESS + 1);
    play.close_key = hero_menu_close_key();
}

bool close_done(int pass)
{
    return play.close_looked && (play.close_at < 0 || pass >= play.close_at + CHECK_AFTER);
}

// What the pass before left: the place's marks, and the checks. False when
// the run is over.
bool look(int pass)
{
    const Place& place = *play.place;
    const int last = pass - 1;
    const bool in = place.in_place();
    Marks& seen = play.seen;
    if (seen.begins < 0 && in)
        seen.begins = last;
    if (seen.begins >= 0 && seen.ends < 0 && !in)
        seen.ends = last;
    if (seen.ends >= 0 && seen.done < 0 && place.done())
        seen.done = last;

    if (play.menu) {
        if (last == play.last_read) {
            // What the place does on that same pass may close the menu again.
            if (place.menu_opens && !key_acted_this_frame(play.menu->key))
                fault(last, std::string(play.menu->name) + " was not read on the last pass that reads his keys");
            if (!place.menu_opens && hero_menu_shows())
                fault(last, "a menu opened over the talk");
        }
        const bool title = current_scene == SCENE_TITLE;
        if (last > play.last_read && in && !lines_before.empty())
            fault_once(last, "\"" + lines_before.front() + "\" of his menus drawn over the place");
        if (last > play.last_read && in && place.closes_menus && hero_menu_shows())
            fault_once(last, title ? "a menu of his is open at the title" : "a menu of his is open over the place");
        // The place refuses him while his menu holds him.
        if (!play.close_looked && seen.begins < 0 && last > play.base.begins + HELD_GRACE)
            close_look(pass, "kept him from the place");
    }
    if (!play.close_looked && in && last > play.last_read)
        close_look(pass, "stayed open over the place");
    if (play.close_at >= 0 && pass == play.close_at + CHECK_AFTER && hero_menu_shows())
        fault(last, std::string("a menu ") + play.close_where + ", and its own key did not close it");
    if (in && play.closer_from < 0 && close_done(pass))
        play.closer_from = pass;

    const Marks& base = play.base;
    if (play.menu && in && seen.begins >= 0 && last > seen.begins + (base.ends - base.begins) + SLACK) {
        fault(last, "the place did not end: what shows did not take its key");
        return false;
    }
    if (play.menu && seen.done < 0 && last > base.done + SLACK) {
        fault(last, "the story did not go on as it does without the menu, by pass " + std::to_string(base.done));
        return false;
    }
    if (seen.done >= 0 && close_done(pass)) {
        if (!place.walk)
            return false;
        const Sprite* h = hero_state.field_sprite;
        if (play.walk_from < 0) {
            play.walk_from = pass;
            play.walk_x = h->x;
            play.walk_y = h->y;
            play.walk_room = current_room;
        } else if (h->x != play.walk_x || h->y != play.walk_y || current_room != play.walk_room) {
            return false;
        } else if (pass > play.walk_from + WALK_LIMIT) {
            fault(last, "the arrow does not walk him");
            return false;
        }
    }
    if (pass >= place.frames) {
        fault(last, "the run did not get past the place");
        return false;
    }
    return true;
}

// Before every pass: what the pass before left, then this pass's keys.
void play_pass(int pass)
{
    if (text_observer != line_seen)
        text_observer = line_seen;
    lines_before.swap(lines_now);
    lines_now.clear();
    const Place& place = *play.place;
    if (pass == 0 && place.prepare)
        place.prepare();
    if (pass > 0 && !look(pass)) {
        finish();
        return;
    }
    std::vector<uint8_t> keys;
    place.steer(pass, &keys);
    // The combination screen: S and D pressed together, D read by the
    // status menu S opens.
    if (play.menu && pressing(pass, play.last_read)) {
        add(&keys, play.menu->key);
        if (play.menu->key == DIK_D)
            add(&keys, DIK_S);
    }
    if (pressing(pass, play.close_at))
        add(&keys, play.close_key);
    if (place.in_place() && play.closer_from >= 0 && tapping(pass, play.closer_from))
        if (const uint8_t key = place.closer())
            add(&keys, key);
    if (play.walk_from >= 0)
        add(&keys, place.walk);
    uint8_t held[256] = {};
    for (uint8_t key : keys)
        held[key] = 0x80;
    headless_hold_keys(held);
}

// Plays the place's run through the runner, `hook` before every pass.
void play_run(void (*hook)(int pass))
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = play.place->frames;
    options.start_scene = play.place->scene;
    options.scene_arrival = play.place->arrival;
    options.before_pass = hook;
    std::string error;
    runner_run(options, &error);
}

// ---------------------------------------------------------------------------
// Child processes

struct Answer {
    Marks marks;
    std::vector<std::string> faults;
    int status = -1;
};

Answer read_answer(int fd, pid_t child)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fd);
    Answer answer;
    waitpid(child, &answer.status, 0);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("marks ", 0) == 0)
            std::sscanf(line.c_str(), "marks %d %d %d", &answer.marks.begins, &answer.marks.ends, &answer.marks.done);
        else if (line.rfind("fault ", 0) == 0)
            answer.faults.push_back(line.substr(6));
    }
    if (!WIFEXITED(answer.status) || WEXITSTATUS(answer.status) != 0)
        answer.faults.push_back("the run ended abnormally (status " + std::to_string(answer.status) + ")");
    else if (text.empty())
        answer.faults.push_back("the run gave no answer");
    return answer;
}

// The row without a menu, in a child: where the place begins and ends.
Answer run_without_menu(const Place& place)
{
    int fds[2];
    if (pipe(fds) != 0)
        return Answer{};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        play = Play{};
        play.place = &place;
        play.result_fd = fds[1];
        play_run(play_pass);
        finish();
    }
    close(fds[1]);
    return read_answer(fds[0], child);
}

Answer menu_answers[MENU_COUNT];
int menu_fds[MENU_COUNT];
pid_t menu_children[MENU_COUNT];
int last_fork_pass;
bool branched;          // every menu's child has answered

// The last pass that reads the menu's key before the place: the combination
// screen's D is read by the status menu as it is drawn, which a place that
// begins on the pass may leave out.
int last_read_of(const Place& place, const Marks& base, int m)
{
    return base.begins + (menus[m].key == DIK_D ? place.combo_read : place.last_read);
}

// On the last pass that reads a menu's key, a child goes on with that menu.
void branch_at_last_read(int pass)
{
    if (play.menu) {
        play_pass(pass);
        return;
    }
    if (branched)
        return;
    for (int m = 0; m < MENU_COUNT; ++m) {
        if (last_read_of(*play.place, play.base, m) != pass)
            continue;
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0)
            continue;
        const pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            for (int k = 0; k < MENU_COUNT; ++k)
                if (menu_fds[k] >= 0)
                    close(menu_fds[k]);
            play.menu = &menus[m];
            play.last_read = pass;
            play.result_fd = pipe_fds[1];
            play_pass(pass);
            return;
        }
        close(pipe_fds[1]);
        menu_fds[m] = pipe_fds[0];
        menu_children[m] = child;
    }
    if (pass < last_fork_pass) {
        play_pass(pass);
        return;
    }
    for (int m = 0; m < MENU_COUNT; ++m)
        if (menu_fds[m] >= 0)
            menu_answers[m] = read_answer(menu_fds[m], menu_children[m]);
    branched = true;
    host_post_message(WM_DESTROY, 0, 0);
}

std::string faults_text(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& line : faults)
        text += "\n  " + line;
    return text;
}

class KeylessPlaces : public testing::TestWithParam<const Place*> {};

} // namespace

TEST_P(KeylessPlaces, EveryMenuIsGoneWhatShowsTakesItsKeyAndTheStoryGoesOn)
{
    const Place& place = *GetParam();
    const Answer without = run_without_menu(place);
    ASSERT_TRUE(without.faults.empty()) << "without a menu:" << faults_text(without.faults);
    ASSERT_GT(without.marks.begins, 0);
    ASSERT_GT(without.marks.ends, without.marks.begins);
    ASSERT_GE(without.marks.done, without.marks.ends);

    play = Play{};
    play.place = &place;
    play.base = without.marks;
    last_fork_pass = 0;
    branched = false;
    for (int m = 0; m < MENU_COUNT; ++m) {
        menu_fds[m] = -1;
        menu_answers[m] = Answer{};
        menu_answers[m].faults.push_back("no run");
        last_fork_pass = std::max(last_fork_pass, last_read_of(place, without.marks, m));
    }
    play_run(branch_at_last_read);
    for (int m = 0; m < MENU_COUNT; ++m)
        EXPECT_TRUE(menu_answers[m].faults.empty())
            << menus[m].name << " pressed on pass " << last_read_of(place, without.marks, m) << ":"
            << faults_text(menu_answers[m].faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, KeylessPlaces, testing::ValuesIn([] {
                             std::vector<const Place*> list;
                             for (const Place& place : places)
                                 list.push_back(&place);
                             return list;
                         }()),
                         [](const testing::TestParamInfo<const Place*>& info) {
                             return std::string(info.param->name);
                         });
