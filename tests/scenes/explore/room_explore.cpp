#include "scenes/explore/room_explore.h"

#include "hero/collision.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// The keys of a pass: none, then the eight arrows walking and running.

constexpr ExploreKeys actions[] = {
    {0, 0, false},
    {+1, 0, false}, {-1, 0, false}, {0, -1, false}, {0, +1, false},
    {+1, -1, false}, {-1, -1, false}, {-1, +1, false}, {+1, +1, false},
    {+1, 0, true}, {-1, 0, true}, {0, -1, true}, {0, +1, true},
    {+1, -1, true}, {-1, -1, true}, {-1, +1, true}, {+1, +1, true},
};
constexpr int action_count = int(sizeof actions / sizeof actions[0]);

// The steps an axis can remember: walking 4 or 5, running 6 or 7, either way.
constexpr float remembered_dx[] = {-7, -6, -5, -4, 4, 5, 6, 7};
constexpr float remembered_dy[] = {-6, -4, 4, 6};
// Stands for "any remembered step" while a pass is tried once to see whether
// a wall touches the hero at all: a wall that pushes moves him far with it.
constexpr float unknown_step = 1000.0f;

// A hero this far beyond the screen's edges has passed every exit threshold
// without leaving: he walked through a wall off the screen.
constexpr float lost_left = -120.0f, lost_right = 700.0f, lost_top = -120.0f, lost_bottom = 560.0f;
// Cells of the open field in which one state stands for every spot: their
// size, how far around them nothing may act, and the field they cover.
constexpr int quiet_cell = 4;   // below the shortest step: every move leaves the cell
constexpr int quiet_margin = 9;
constexpr int quiet_left = -136, quiet_right = 720, quiet_top = -136, quiet_bottom = 576;

// Past this many states a room's exploration stops (a hero caught inside a
// large box can stand almost anywhere in it with any steps).
size_t state_limit()
{
    const char* limit = std::getenv("KORVANTH_EXPLORE_LIMIT");
    return limit ? size_t(std::atol(limit)) : 1000000;
}

int32_t half_px(float v)
{
    const float twice = v * 2.0f;
    return int32_t(twice >= 0.0f ? twice + 0.5f : twice - 0.5f);
}

// A state: the position (and the room's scroll) to the half pixel and the
// remembered steps, or none for "any remembered step" (see expand).
struct StateKey {
    uint64_t lo, hi;
    bool operator==(const StateKey& o) const { return lo == o.lo && hi == o.hi; }
};

uint64_t field(float v)
{
    return uint64_t(half_px(v) + (1 << 20)) & 0x1FFFFF;
}

StateKey state_key(const ExploreHero& h, bool any, bool through = false)
{
    uint64_t memory = 0;
    if (!any) {
        const uint64_t dx = uint64_t(std::clamp(half_px(h.dx), -127, 127) + 128) & 0xFF;
        const uint64_t dy = uint64_t(std::clamp(half_px(h.dy), -127, 127) + 128) & 0xFF;
        memory = 1 + (dx << 8 | dy);
    }
    return StateKey{field(h.x) | field(h.y) << 21 | uint64_t(through) << 42,
                    memory | field(h.scroll_x) << 17 | field(h.scroll_y) << 38};
}

// An open-addressing table from keys to state numbers.
struct StateTable {
    struct Slot {
        StateKey key;
        int32_t value;
    };
    std::vector<Slot> slots;
    size_t used = 0;

    StateTable() : slots(1 << 12, Slot{{0, 0}, -1}) {}

    static size_t slot_of(const StateKey& key, size_t mask)
    {
        uint64_t k = key.lo * 0x9E3779B97F4A7C15ULL ^ key.hi * 0xC2B2AE3D27D4EB4FULL;
        k ^= k >> 29;
        return size_t(k) & mask;
    }

    void grow()
    {
        std::vector<Slot> old(slots.size() * 2, Slot{{0, 0}, -1});
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.value < 0)
                continue;
            size_t s = slot_of(slot.key, mask);
            while (slots[s].value >= 0)
                s = (s + 1) & mask;
            slots[s] = slot;
        }
    }

    void set(const StateKey& key, int32_t value)
    {
        const size_t mask = slots.size() - 1;
        size_t s = slot_of(key, mask);
        while (slots[s].value >= 0 && !(slots[s].key == key))
            s = (s + 1) & mask;
        slots[s] = Slot{key, value};
    }

    // The value for the key, or -1 after storing `fresh` for it.
    int32_t find_or_put(const StateKey& key, int32_t fresh)
    {
        if ((used + 1) * 2 > slots.size())
            grow();
        const size_t mask = slots.size() - 1;
        size_t s = slot_of(key, mask);
        while (slots[s].value >= 0) {
            if (slots[s].key == key)
                return slots[s].value;
            s = (s + 1) & mask;
        }
        slots[s] = Slot{key, fresh};
        ++used;
        return -1;
    }
};

struct Node {
    ExploreHero hero;
    bool any;        // any remembered step: the pass that led here met no wall
    bool lost;       // off the screen beyond every exit (not explored further)
    int group;       // the way in that first reached it
};

struct Arrival {
    int group;
    ExploreHero hero;     // placed, before the arrival pass
    ExploreKeys keys;
    int node = -1;        // the state after the arrival pass, or -1 when it left at once
    bool in_box = false;
};

struct Pending {
    int group;
    ExploreHero hero;
    ExploreKeys keys;
};

struct Graph {
    ExploreRoom room;
    StateTable table;
    StateTable open_table;                // see open_at
    bool memory_matters = true;           // the room's walls read the remembered steps
    std::vector<int8_t> touched, quiet;   // see quiet_at
    std::vector<Node> nodes;
    std::vector<int32_t> edge_begin, edge_end;   // per expanded node, into edges
    std::vector<int32_t> edges;
    std::vector<uint8_t> exits_here;              // the node takes an exit
    std::map<int, int> exits_taken;               // exit id -> times
    std::vector<Arrival> arrivals;
    std::unordered_set<uint64_t> arrival_keys;
    std::vector<Pending> pending;
    std::vector<uint8_t> done;                    // the node has been expanded
    std::vector<int32_t> open_queue, walled_queue; // nodes to expand: the open ones first
    size_t open_head = 0, walled_head = 0;
    bool cut_short = false;
};

struct Explorer {
    const ExploreScene& scene;
    std::map<ExploreRoom, Graph> graphs;
    std::vector<std::string> group_names;
    std::map<std::pair<ExploreRoom, int>, int> exit_groups;

    explicit Explorer(const ExploreScene& s) : scene(s) {}

    Graph& graph(ExploreRoom room)
    {
        auto found = graphs.find(room);
        if (found != graphs.end())
            return found->second;
        Graph& g = graphs[room];
        g.room = room;
        g.memory_matters = !scene.memory_matters || scene.memory_matters(room.room);
        return g;
    }

    int group_for_exit(ExploreRoom room, int exit)
    {
        const auto key = std::make_pair(room, exit);
        auto it = exit_groups.find(key);
        if (it != exit_groups.end())
            return it->second;
        char head[64];
        std::snprintf(head, sizeof head, "room %d", room.room);
        std::string name = head;
        if (room.variant % EXPLORE_STORY_STEP)
            name += " (variant " + std::to_string(room.variant % EXPLORE_STORY_STEP) + ")";
        name += " " + scene.exit_name(room, exit);
        group_names.push_back(name);
        exit_groups[key] = int(group_names.size()) - 1;
        return int(group_names.size()) - 1;
    }

    void arrival_add(ExploreRoom room, int group, const ExploreHero& hero, ExploreKeys keys)
    {
        Graph& g = graph(room);
        const StateKey k = state_key(hero, false);
        // The walls look at Right and Up only.
        const uint64_t key_class = uint64_t(keys.x_dir > 0) | uint64_t(keys.y_dir < 0) << 1;
        const uint64_t key = (k.lo * 0x9E3779B97F4A7C15ULL ^ k.hi) * 31 + key_class;
        if (!g.arrival_keys.insert(key).second)
            return;
        g.pending.push_back(Pending{group, hero, keys});
    }

    // A state of the graph: an old one, or a new one put in the queue.
    // `through`: an arrival that leaves on its first pass, a state of its own.
    int node_for(Graph& g, const ExploreHero& hero, bool any, int group, bool through = false)
    {
        const int32_t fresh = int32_t(g.nodes.size());
        StateKey key = state_key(hero, any, through);
        if (!g.memory_matters && !through) {
            // Walls that put the hero back where he stood leave him on whole
            // pixels; spots half a pixel apart go together.
            ExploreHero whole = hero;
            whole.x = std::floor(hero.x);
            whole.y = std::floor(hero.y);
            key = state_key(whole, true, false);
        }
        if (any && !through && quiet_at(g, hero.x, hero.y)) {
            // Far from every wall and exit: one state stands for its whole cell.
            const int64_t cx = int64_t(std::floor(hero.x / float(quiet_cell)));
            const int64_t cy = int64_t(std::floor(hero.y / float(quiet_cell)));
            key = StateKey{(uint64_t(cx + 4096) & 0x1FFFFF) | (uint64_t(cy + 4096) & 0x1FFFFF) << 21 | 1ULL << 43,
                           field(hero.scroll_x) << 17 | field(hero.scroll_y) << 38};
        }
        const int32_t found = g.table.find_or_put(key, fresh);
        if (found >= 0)
            return found;
        Node node{hero, any, false, group};
        node.lost = !through && (hero.x < lost_left || hero.x > lost_right || hero.y < lost_top || hero.y > lost_bottom);
        g.nodes.push_back(node);
        g.exits_here.push_back(0);
        g.done.push_back(0);
        (any ? g.open_queue : g.walled_queue).push_back(fresh);
        return fresh;
    }

    // An exit taken from a state: into the target room, or out of the scene.
    // The ways out of a room with code of its own, once per story state it
    // is entered in.
    std::set<std::pair<int, int>> onward_done;

    void onward(int room, ExploreRoom from)
    {
        for (int story = 0; story < scene.story_count; ++story) {
            if (story_matters(from.room) && story != from.variant / EXPLORE_STORY_STEP)
                continue;
            if (!onward_done.insert({room, story}).second)
                continue;
            const int current = story_matters(from.room) ? story : -1;
            scene.story_set(story);
            for (const ExploreSeed& seed : scene.onward(room, story)) {
                ExploreRoom target = seed.room;
                if (story_matters(target.room))
                    target.variant += story * EXPLORE_STORY_STEP;
                arrival_add(target, seed_group(seed.name), seed.hero, seed.keys);
            }
            if (current >= 0)
                scene.story_set(current);
        }
        if (story_matters(from.room))
            scene.story_set(from.variant / EXPLORE_STORY_STEP);
        scene.room_enter(from);
    }

    std::map<std::string, int> seed_groups;

    int seed_group(const std::string& name)
    {
        if (!seed_groups.count(name)) {
            group_names.push_back(name);
            seed_groups[name] = int(group_names.size()) - 1;
        }
        return seed_groups[name];
    }

    bool story_matters(int room) const
    {
        return !scene.story_matters || scene.story_matters(room);
    }

    void exit_taken(Graph& g, int from, int exit, const ExploreHero& hero)
    {
        g.exits_here[size_t(from)] = 1;
        ++g.exits_taken[exit];
        const ExploreArrival arrival = scene.arrive(g.room, exit, hero);
        scene.room_enter(g.room);   // the target's placement may have written its own walls
        if (arrival.through_room && scene.onward)
            onward(arrival.through_room, g.room);
        if (arrival.leaves_scene)
            return;
        const ExploreKeys keys = last_keys;
        const int group = group_for_exit(g.room, exit);
        if (!story_matters(arrival.room.room)) {
            arrival_add(arrival.room, group, arrival.hero, keys);
            return;
        }
        // Into a room the story changes: in this room's story, or in every
        // story when this room is the same in all of them.
        for (int story = 0; story < scene.story_count; ++story) {
            if (story_matters(g.room.room) && story != g.room.variant / EXPLORE_STORY_STEP)
                continue;
            arrival_add(ExploreRoom{arrival.room.room, arrival.room.variant + story * EXPLORE_STORY_STEP}, group,
                        arrival.hero, keys);
        }
    }

    ExploreKeys last_keys{0, 0, false};

    void settle_pending(Graph& g)
    {
        std::vector<Pending> pending;
        pending.swap(g.pending);
        for (const Pending& p : pending) {
            Arrival arrival{p.group, p.hero, p.keys};
            arrival.in_box = scene.in_solid_box(g.room, p.hero.x, p.hero.y);
            ExploreHero hero = p.hero;
            last_keys = p.keys;
            const ExploreStep step = (scene.settle ? scene.settle : scene.bounds)(g.room, &hero, p.keys);
            if (step.exit >= 0) {
                // Straight through: the arrival takes an exit on its first pass.
                const int node = node_for(g, p.hero, false, p.group, true);
                arrival.node = node;
                exit_taken(g, node, step.exit, hero);
            } else {
                arrival.node = node_for(g, hero, any_steps(g, hero.x, hero.y), p.group);
            }
            g.arrivals.push_back(arrival);
        }
    }

    // Every remembered step the axes that the keys leave alone may hold.
    void variants(ExploreKeys keys, std::vector<std::pair<float, float>>* out) const
    {
        out->clear();
        const bool x_set = keys.x_dir != 0, y_set = keys.y_dir != 0;
        for (float dx : remembered_dx) {
            if (scene.walk_only && std::fabs(dx) > 5.0f)
                continue;
            for (float dy : remembered_dy) {
                if (scene.walk_only && std::fabs(dy) > 4.0f)
                    continue;
                out->push_back({x_set ? unknown_step : dx, y_set ? unknown_step : dy});
                if (y_set)
                    break;
            }
            if (x_set)
                break;
        }
    }

    // The hero's step for each keys, taken from the game's control once.
    ExploreHero deltas[action_count];

    void deltas_take()
    {
        for (int a = 0; a < action_count; ++a) {
            ExploreHero h;
            h.dx = h.dy = unknown_step;
            explore_move(&h, actions[a]);
            deltas[a] = h;
        }
    }

    // One pass from `hero` with keys `a`: the game's move, then the room's bounds.
    ExploreStep pass(const Graph& g, ExploreHero* hero, int a)
    {
        if (scene.before_move)
            scene.before_move(g.room, *hero);
        explore_move(hero, actions[a]);
        return scene.bounds(g.room, hero, actions[a]);
    }

    // Whether some wall or exit may act at the whole pixel (ix, iy); kept.
    bool touched_point(Graph& g, int ix, int iy)
    {
        if (ix < quiet_left || ix >= quiet_right || iy < quiet_top || iy >= quiet_bottom)
            return true;
        int8_t& known = g.touched[size_t(iy - quiet_top) * size_t(quiet_right - quiet_left) + size_t(ix - quiet_left)];
        if (known < 0)
            known = scene.touched(g.room, float(ix), float(iy)) ? 1 : 0;
        return known == 1;
    }

    // Whether nothing acts on the hero anywhere within a step of the cell
    // that holds (x, y): there where he stands within the cell makes no odds.
    bool quiet_at(Graph& g, float x, float y)
    {
        const int cx = int(std::floor(x / float(quiet_cell))), cy = int(std::floor(y / float(quiet_cell)));
        const int columns = (quiet_right - quiet_left) / quiet_cell + 2;
        const int rows = (quiet_bottom - quiet_top) / quiet_cell + 2;
        const int col = cx - quiet_left / quiet_cell + 1, row = cy - quiet_top / quiet_cell + 1;
        if (col < 0 || row < 0 || col >= columns || row >= rows)
            return false;
        if (g.quiet.empty()) {
            g.quiet.assign(size_t(columns) * size_t(rows), -1);
            g.touched.assign(size_t(quiet_right - quiet_left) * size_t(quiet_bottom - quiet_top), -1);
        }
        int8_t& known = g.quiet[size_t(row) * size_t(columns) + size_t(col)];
        if (known < 0) {
            known = 1;
            for (int iy = cy * quiet_cell - quiet_margin; iy <= (cy + 1) * quiet_cell + quiet_margin && known; ++iy)
                for (int ix = cx * quiet_cell - quiet_margin; ix <= (cx + 1) * quiet_cell + quiet_margin; ++ix)
                    if (touched_point(g, ix, iy)) {
                        known = 0;
                        break;
                    }
        }
        return known == 1;
    }

    // Whether the walls and exits leave a hero standing at (x, y) alone
    // whatever keys he holds: in the open he can choose his remembered steps
    // freely with a step back and forth, so one state stands for them all.
    // One state for every remembered step: in the open, or in a room whose
    // walls never read them.
    bool any_steps(Graph& g, float x, float y) const
    {
        return !g.memory_matters || open_at(g, x, y);
    }

    bool open_at(Graph& g, float x, float y) const
    {
        ExploreHero h;
        h.x = x;
        h.y = y;
        const int32_t known = g.open_table.find_or_put(state_key(h, true), 2);
        if (known >= 0)
            return known == 1;
        const bool open = !scene.touched(g.room, x, y);
        g.open_table.set(state_key(h, true), open ? 1 : 0);
        return open;
    }

    void expand(Graph& g, int n)
    {
        const Node node = g.nodes[size_t(n)];
        if (g.edge_begin.size() <= size_t(n)) {
            g.edge_begin.resize(size_t(n) + 1, 0);
            g.edge_end.resize(size_t(n) + 1, 0);
        }
        const int32_t begin = int32_t(g.edges.size());
        if (!node.lost && !g.exits_here[size_t(n)]) {
            std::vector<std::pair<float, float>> memories;
            for (int a = 0; a < action_count; ++a) {
                const ExploreKeys keys = actions[a];
                if (keys.run && scene.walk_only)
                    continue;
                last_keys = keys;
                if (!node.any) {
                    ExploreHero hero = node.hero;
                    const ExploreStep step = pass(g, &hero, a);
                    successor(g, n, step, hero, keys, false);
                    continue;
                }
                // In the open the move alone decides: no wall or exit there.
                if (a == 0 && open_at(g, node.hero.x, node.hero.y))
                    continue;
                const float x = node.hero.x + deltas[a].x, y = node.hero.y + deltas[a].y;
                if (open_at(g, x, y)) {
                    ExploreHero hero = node.hero;
                    hero.x = x;
                    hero.y = y;
                    successor(g, n, ExploreStep{}, hero, keys, true);
                    continue;
                }
                if (!g.memory_matters) {
                    ExploreHero hero = node.hero;
                    hero.dx = hero.dy = 4.0f;
                    const ExploreStep step = pass(g, &hero, a);
                    successor(g, n, step, hero, keys, step.exit >= 0);
                    continue;
                }
                // Tried once with the steps unknown: when no wall moved him,
                // the steps he remembers did not matter on this pass (but an
                // exit carries them into the next room).
                ExploreHero hero = node.hero;
                hero.dx = hero.dy = unknown_step;
                const ExploreStep step = pass(g, &hero, a);
                if (!step.walls_moved && step.exit >= 0) {
                    successor(g, n, step, hero, keys, true);
                    continue;
                }
                variants(keys, &memories);
                for (const auto& memory : memories) {
                    ExploreHero h = node.hero;
                    h.dx = memory.first;
                    h.dy = memory.second;
                    const ExploreStep st = pass(g, &h, a);
                    successor(g, n, st, h, keys, false);
                }
            }
        }
        // Each successor once.
        std::sort(g.edges.begin() + begin, g.edges.end());
        g.edges.erase(std::unique(g.edges.begin() + begin, g.edges.end()), g.edges.end());
        g.edge_begin[size_t(n)] = begin;
        g.edge_end[size_t(n)] = int32_t(g.edges.size());
    }

    void successor(Graph& g, int from, const ExploreStep& step, const ExploreHero& hero, ExploreKeys keys,
                   bool unknown_memory)
    {
        if (step.exit >= 0) {
            if (!unknown_memory) {
                exit_taken(g, from, step.exit, hero);
                return;
            }
            // The next room sees his steps: every one he may hold.
            std::vector<std::pair<float, float>> memories;
            variants(keys, &memories);
            for (const auto& memory : memories) {
                ExploreHero h = hero;
                if (keys.x_dir == 0)
                    h.dx = memory.first;
                if (keys.y_dir == 0)
                    h.dy = memory.second;
                exit_taken(g, from, step.exit, h);
            }
            return;
        }
        const int to = node_for(g, hero, any_steps(g, hero.x, hero.y), g.nodes[size_t(from)].group);
        if (to != from)
            g.edges.push_back(to);
    }

    void run_graph(Graph& g)
    {
        if (story_matters(g.room.room))
            scene.story_set(g.room.variant / EXPLORE_STORY_STEP);
        scene.room_enter(g.room);
        const size_t before = g.nodes.size();
        const auto started = std::chrono::steady_clock::now();
        const size_t limit = state_limit();
        settle_pending(g);
        // The open field first: its exits are then all found even when the
        // states inside the walls run past the limit.
        for (;;) {
            int32_t n;
            if (g.open_head < g.open_queue.size())
                n = g.open_queue[g.open_head++];
            else if (g.walled_head < g.walled_queue.size())
                n = g.walled_queue[g.walled_head++];
            else
                break;
            if (g.nodes.size() > limit) {
                g.cut_short = true;
                break;
            }
            expand(g, n);
            g.done[size_t(n)] = 1;
        }
        if (const char* dump = std::getenv("KORVANTH_EXPLORE_DUMP"); dump && std::atoi(dump) == g.room.room) {
            // Under the test temp folder, one file per process, scene and variant of the room.
            std::string scene_name = scene.name;
            std::replace(scene_name.begin(), scene_name.end(), ' ', '_');
            const std::string path = testing::TempDir() + "korvanth_" + std::to_string(getpid()) +
                                     "_explore_dump_" + scene_name + "_room" + std::to_string(g.room.room) + "_" +
                                     std::to_string(g.room.variant) + ".txt";
            if (FILE* f = std::fopen(path.c_str(), "w")) {
                for (const Node& node : g.nodes)
                    std::fprintf(f, "%g %g %d %g %g %d\n", double(node.hero.x), double(node.hero.y), int(node.any),
                                 double(node.hero.dx), double(node.hero.dy), int(node.lost));
                std::fclose(f);
                std::fprintf(stderr, "  room %d/%d: its states are in %s\n", g.room.room, g.room.variant,
                             path.c_str());
            }
        }
        if (std::getenv("KORVANTH_EXPLORE_VERBOSE"))
            std::fprintf(stderr, "  room %d/%d: %zu new states, %zu in all, %zu edges, %zu arrivals, %.0f ms\n",
                         g.room.room, g.room.variant, g.nodes.size() - before, g.nodes.size(), g.edges.size(),
                         g.arrivals.size(),
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }

    // Every story's seeds, then the rooms until no new arrival comes.
    void run()
    {
        deltas_take();
        for (int story = 0; story < scene.story_count; ++story) {
            scene.story_set(story);
            for (const ExploreSeed& seed : scene.seeds(story)) {
                ExploreRoom room = seed.room;
                if (story_matters(room.room))
                    room.variant += story * EXPLORE_STORY_STEP;
                arrival_add(room, seed_group(seed.name), seed.hero, seed.keys);
            }
        }
        for (;;) {
            bool worked = false;
            std::vector<ExploreRoom> rooms;
            for (const auto& entry : graphs)
                rooms.push_back(entry.first);
            for (ExploreRoom room : rooms) {
                Graph& g = graphs[room];
                const bool queued = g.open_head < g.open_queue.size() || g.walled_head < g.walled_queue.size();
                if (g.pending.empty() && (!queued || g.cut_short))
                    continue;
                run_graph(g);
                worked = true;
            }
            if (!worked)
                break;
        }
    }
};

std::string hero_text(const ExploreHero& h, bool any)
{
    char text[96];
    if (any)
        std::snprintf(text, sizeof text, "(%g, %g)", double(h.x), double(h.y));
    else
        std::snprintf(text, sizeof text, "(%g, %g) steps (%g, %g)", double(h.x), double(h.y), double(h.dx),
                      double(h.dy));
    return text;
}

std::string keys_text(ExploreKeys keys)
{
    std::string text;
    if (keys.y_dir < 0)
        text += "Up";
    if (keys.y_dir > 0)
        text += "Down";
    if (keys.x_dir < 0)
        text += text.empty() ? "Left" : "+Left";
    if (keys.x_dir > 0)
        text += text.empty() ? "Right" : "+Right";
    if (text.empty())
        text = "no key";
    if (keys.run && (keys.x_dir || keys.y_dir))
        text += " running";
    return text;
}

struct Range {
    float x_min = 1e9f, x_max = -1e9f, y_min = 1e9f, y_max = -1e9f;
    int count = 0;
    void add(const ExploreHero& h)
    {
        x_min = std::min(x_min, h.x);
        x_max = std::max(x_max, h.x);
        y_min = std::min(y_min, h.y);
        y_max = std::max(y_max, h.y);
        ++count;
    }
    std::string text() const
    {
        char t[96];
        std::snprintf(t, sizeof t, "x %g..%g, y %g..%g", double(x_min), double(x_max), double(y_min),
                      double(y_max));
        return t;
    }
};

// States from which an exit can be reached: back along the moves from every
// state that takes one.
std::vector<uint8_t> escapes(const Graph& g, std::vector<int32_t>* rev_begin, std::vector<int32_t>* rev)
{
    const size_t n = g.nodes.size();
    rev_begin->assign(n + 1, 0);
    for (size_t from = 0; from < n && from < g.edge_begin.size(); ++from)
        for (int32_t e = g.edge_begin[from]; e < g.edge_end[from]; ++e)
            ++(*rev_begin)[size_t(g.edges[size_t(e)]) + 1];
    for (size_t i = 0; i < n; ++i)
        (*rev_begin)[i + 1] += (*rev_begin)[i];
    rev->assign(size_t((*rev_begin)[n]), 0);
    std::vector<int32_t> fill(rev_begin->begin(), rev_begin->end() - 1);
    for (size_t from = 0; from < n && from < g.edge_begin.size(); ++from)
        for (int32_t e = g.edge_begin[from]; e < g.edge_end[from]; ++e)
            (*rev)[size_t(fill[size_t(g.edges[size_t(e)])]++)] = int32_t(from);

    std::vector<uint8_t> escape(n, 0);
    std::vector<int32_t> queue;
    // A state not explored (off the screen, or past the limit) is not taken
    // for caught: it is reported on its own.
    for (size_t i = 0; i < n; ++i)
        if (g.exits_here[i] || g.nodes[i].lost || !g.done[i]) {
            escape[i] = 1;
            queue.push_back(int32_t(i));
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t to = queue[head];
        for (int32_t r = (*rev_begin)[size_t(to)]; r < (*rev_begin)[size_t(to) + 1]; ++r) {
            const int32_t from = (*rev)[size_t(r)];
            if (!escape[size_t(from)]) {
                escape[size_t(from)] = 1;
                queue.push_back(from);
            }
        }
    }
    return escape;
}

// The first state on the way from `start` that `target` marks.
int first_marked_from(const Graph& g, int start, const std::vector<uint8_t>& target)
{
    std::vector<uint8_t> seen(g.nodes.size(), 0);
    std::vector<int32_t> queue{start};
    seen[size_t(start)] = 1;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t n = queue[head];
        if (target[size_t(n)])
            return n;
        if (size_t(n) >= g.edge_begin.size())
            continue;
        for (int32_t e = g.edge_begin[size_t(n)]; e < g.edge_end[size_t(n)]; ++e) {
            const int32_t to = g.edges[size_t(e)];
            if (!seen[size_t(to)]) {
                seen[size_t(to)] = 1;
                queue.push_back(to);
            }
        }
    }
    return -1;
}

// The states from which a marked one can be reached.
std::vector<uint8_t> reaching(const std::vector<uint8_t>& marked, const std::vector<int32_t>& rev_begin,
                              const std::vector<int32_t>& rev)
{
    std::vector<uint8_t> reach(marked);
    std::vector<int32_t> queue;
    for (size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            queue.push_back(int32_t(i));
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t to = queue[head];
        for (int32_t r = rev_begin[size_t(to)]; r < rev_begin[size_t(to) + 1]; ++r) {
            const int32_t from = rev[size_t(r)];
            if (!reach[size_t(from)]) {
                reach[size_t(from)] = 1;
                queue.push_back(from);
            }
        }
    }
    return reach;
}

void report_marked(const Explorer& ex, const Graph& g, const std::string& where, ExploreFindingKind kind,
                   const char* what, const std::vector<uint8_t>& marked, const std::vector<int32_t>& rev_begin,
                   const std::vector<int32_t>& rev, ExploreReport* report)
{
    int count = 0;
    for (uint8_t m : marked)
        count += m;
    if (count == 0)
        return;
    const std::vector<uint8_t> reach = reaching(marked, rev_begin, rev);
    std::map<int, Range> all, by_group;
    std::map<int, const Arrival*> example;
    for (const Arrival& a : g.arrivals) {
        all[a.group].add(a.hero);
        if (a.node >= 0 && reach[size_t(a.node)]) {
            by_group[a.group].add(a.hero);
            if (!example.count(a.group))
                example[a.group] = &a;
        }
    }
    for (const auto& [group, range] : by_group) {
        const Arrival& a = *example.at(group);
        const int trap = first_marked_from(g, a.node, marked);
        std::string text = where + ": " + what + ", from " + ex.group_names[size_t(group)] + " (" +
                           std::to_string(range.count) + " of " + std::to_string(all[group].count) +
                           " arrivals, " + range.text() + "); e.g. arriving at " + hero_text(a.hero, false) +
                           " with " + keys_text(a.keys);
        if (trap >= 0)
            text += ", then at " + hero_text(g.nodes[size_t(trap)].hero, g.nodes[size_t(trap)].any);
        if (trap >= 0 && std::getenv("KORVANTH_EXPLORE_DEBUG")) {
            std::fprintf(stderr, "debug %s node %d expanded %d lost %d exits %d:", where.c_str(), trap,
                         int(g.done[size_t(trap)]), int(g.nodes[size_t(trap)].lost),
                         int(g.exits_here[size_t(trap)]));
            if (size_t(trap) < g.edge_begin.size())
                for (int32_t e = g.edge_begin[size_t(trap)]; e < g.edge_end[size_t(trap)]; ++e)
                    std::fprintf(stderr, " %d%s", g.edges[size_t(e)],
                                 hero_text(g.nodes[size_t(g.edges[size_t(e)])].hero,
                                           g.nodes[size_t(g.edges[size_t(e)])].any).c_str());
            std::fprintf(stderr, "\n");
        }
        text += "; " + std::to_string(count) + " such states in the room";
        report->findings.push_back({kind, g.room.room, text});
    }
}

// Whether a hero who arrived inside a box stands outside every box within a
// few passes, by some keys: the box only nudged him on.
bool walks_out(const ExploreScene& scene, const Graph& g, const Arrival& a)
{
    constexpr int passes = 4;
    if (a.node < 0 || g.nodes[size_t(a.node)].any)
        return true;
    std::vector<int32_t> layer{a.node};
    std::unordered_set<int32_t> seen{a.node};
    for (int depth = 0; depth <= passes && !layer.empty(); ++depth) {
        std::vector<int32_t> next;
        for (int32_t n : layer) {
            const Node& node = g.nodes[size_t(n)];
            if (node.any || g.exits_here[size_t(n)] || !scene.in_solid_box(g.room, node.hero.x, node.hero.y))
                return true;
            if (size_t(n) >= g.edge_begin.size())
                continue;
            for (int32_t e = g.edge_begin[size_t(n)]; e < g.edge_end[size_t(n)]; ++e)
                if (seen.insert(g.edges[size_t(e)]).second)
                    next.push_back(g.edges[size_t(e)]);
        }
        layer.swap(next);
    }
    return false;
}

void report_graph(const Explorer& ex, const Graph& g, int story, ExploreReport* report)
{
    const ExploreScene& scene = ex.scene;
    const int variant = g.room.variant % EXPLORE_STORY_STEP;
    const std::string where = (story >= 0 ? "story " + scene.story_name(story) + ", " : std::string()) + "room " +
                              std::to_string(g.room.room) +
                              (variant ? " (variant " + std::to_string(variant) + ")" : "");
    if (g.cut_short)
        report->findings.push_back({FINDING_CUT_SHORT, g.room.room, where + ": more states than the explorer keeps"});

    std::vector<int32_t> rev_begin, rev;
    const std::vector<uint8_t> escape = escapes(g, &rev_begin, &rev);
    std::vector<uint8_t> caught(g.nodes.size(), 0), lost(g.nodes.size(), 0);
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        caught[i] = !escape[i];
        lost[i] = g.nodes[i].lost;
    }
    report_marked(ex, g, where, FINDING_CAPTURE, "caught (no exit can be reached)", caught, rev_begin, rev, report);
    report_marked(ex, g, where, FINDING_OFF_SCREEN, "off the screen past every exit", lost, rev_begin, rev,
                  report);

    std::map<int, Range> all, boxed;
    for (const Arrival& a : g.arrivals) {
        all[a.group].add(a.hero);
        if (a.in_box && !walks_out(ex.scene, g, a))
            boxed[a.group].add(a.hero);
    }
    for (const auto& [group, range] : boxed)
        report->findings.push_back({FINDING_ARRIVAL_IN_BOX, g.room.room,
                                    where + ": arrives inside a solid box he cannot walk out of at once, from " +
                                        ex.group_names[size_t(group)] + " (" + std::to_string(range.count) + " of " +
                                        std::to_string(all[group].count) + " arrivals, " + range.text() + ")"});
}

} // namespace

// ---------------------------------------------------------------------------

void explore_keys_hold(ExploreKeys keys)
{
    key_state[DIK_LEFT] = keys.x_dir < 0 ? 0x80 : 0;
    key_state[DIK_RIGHT] = keys.x_dir > 0 ? 0x80 : 0;
    key_state[DIK_UP] = keys.y_dir < 0 ? 0x80 : 0;
    key_state[DIK_DOWN] = keys.y_dir > 0 ? 0x80 : 0;
}

void explore_hero_put(const ExploreHero& hero)
{
    Sprite* sprite = hero_state.field_sprite;
    sprite->x = hero.x;
    sprite->y = hero.y;
    hero_state.hero_dx = hero.dx;
    hero_state.hero_dy = hero.dy;
}

void explore_hero_take(ExploreHero* hero)
{
    const Sprite* sprite = hero_state.field_sprite;
    hero->x = sprite->x;
    hero->y = sprite->y;
    hero->dx = hero_state.hero_dx;
    hero->dy = hero_state.hero_dy;
}

ExploreStep explore_bounds_run(ExploreRoom room, ExploreHero* hero, ExploreKeys keys,
                               int (*walls_and_exits)(ExploreRoom room, Sprite* hero))
{
    explore_keys_hold(keys);
    explore_hero_put(*hero);
    Sprite* sprite = hero_state.field_sprite;
    const float x0 = sprite->x, y0 = sprite->y;
    ExploreStep step;
    step.exit = walls_and_exits(room, sprite);
    step.walls_moved = sprite->x != x0 || sprite->y != y0;
    explore_hero_take(hero);
    return step;
}

void explore_move(ExploreHero* hero, ExploreKeys keys)
{
    explore_hero_put(*hero);
    explore_keys_hold(keys);
    hero_running = keys.run ? 1 : 0;
    // Long in the scene: the walking speed is at its cap at once, as in play.
    hero_state.scene_entry_ticks = host_ticks() - 100000u;
    // A pass without keys keeps the speed of the last step, 4 or 5: the
    // village's walk push reads it; take the slower.
    hero_state.field_sprite->game_floats[HERO_FIELD_FLOAT_WALK_SPEED] = keys.x_dir || keys.y_dir ? 0.0f : 4.0f;
    hero_state.field_sprite->game_floats[HERO_FIELD_FLOAT_WALK_RAMP] = 0.5f;   // as start-up sets it
    hero_field_move(&hero_state);
    explore_hero_take(hero);
}

ExploreReport explore_scene(const ExploreScene& scene)
{
    ExploreReport report;
    std::map<int, std::map<int, int>> exits_taken;   // room -> exit -> times, over every story
    std::map<int, std::vector<int>> exits_offered;    // room -> exits, over every story
    std::map<int, int> rooms_reached;
    Explorer ex(scene);
    ex.run();
    for (auto& [room, g] : ex.graphs) {
        const bool own_story = ex.story_matters(room.room);
        const int story = own_story ? room.variant / EXPLORE_STORY_STEP : -1;
        if (own_story)
            scene.story_set(story);
        scene.room_enter(room);
        report_graph(ex, g, story, &report);
        ++rooms_reached[room.room];
        for (int exit : scene.exits(room)) {
            std::vector<int>& offered = exits_offered[room.room];
            if (std::find(offered.begin(), offered.end(), exit) == offered.end())
                offered.push_back(exit);
            exits_taken[room.room][exit] += 0;
        }
        int taken = 0;
        for (const auto& [exit, times] : g.exits_taken) {
            exits_taken[room.room][exit] += times;
            ++taken;
        }
        report.rooms.push_back(ExploreRoomSummary{story, room, int(g.nodes.size()), int(g.arrivals.size()), taken,
                                                  int(scene.exits(room).size())});
    }
    for (int room : scene.rooms) {
        if (!rooms_reached.count(room)) {
            report.findings.push_back({FINDING_ROOM_UNREACHED, room,
                                       "room " + std::to_string(room) + ": no way leads into it"});
            continue;
        }
        for (int exit : exits_offered[room])
            if (exits_taken[room][exit] == 0)
                report.findings.push_back({FINDING_EXIT_UNREACHED, room,
                                           "room " + std::to_string(room) + ": exit " +
                                               scene.exit_name(ExploreRoom{room, 0}, exit) +
                                               " is reached from no arrival"});
    }
    return report;
}

std::string explore_findings_text(const ExploreReport& report)
{
    static const char* const kinds[] = {"capture", "arrival in box", "exit unreached", "room unreached",
                                        "cut short", "off screen"};
    std::string text;
    for (const ExploreFinding& f : report.findings)
        text += std::string(kinds[f.kind]) + ": " + f.text + "\n";
    return text;
}

int explore_count(const ExploreReport& report, ExploreFindingKind kind)
{
    int count = 0;
    for (const ExploreFinding& f : report.findings)
        count += f.kind == kind;
    return count;
}

void explore_seeds_add(std::vector<ExploreSeed>* list, const std::string& name, ExploreRoom room, float x,
                       float y, const std::vector<ExploreKeys>& keys, bool walk_only)
{
    static const std::vector<float> walk_dx = {-5, -4, 4, 5}, walk_dy = {-4, 4};
    const std::vector<float> any_dx(std::begin(remembered_dx), std::end(remembered_dx));
    const std::vector<float> any_dy(std::begin(remembered_dy), std::end(remembered_dy));
    for (ExploreKeys k : keys) {
        if (walk_only)
            k.run = false;
        const bool diagonal = k.x_dir && k.y_dir;
        const float run = k.run ? 2.0f : 0.0f;
        const std::vector<float> dxs = k.x_dir ? std::vector<float>{float(k.x_dir) * ((diagonal ? 4.0f : 5.0f) + run)}
                                     : walk_only ? walk_dx : any_dx;
        const std::vector<float> dys = k.y_dir ? std::vector<float>{float(k.y_dir) * (4.0f + run)}
                                     : walk_only ? walk_dy : any_dy;
        for (float dx : dxs)
            for (float dy : dys) {
                ExploreHero hero;
                hero.x = x;
                hero.y = y;
                hero.dx = dx;
                hero.dy = dy;
                list->push_back(ExploreSeed{name, room, hero, k});
            }
    }
}

bool explore_in_type_1_box(float x, float y)
{
    for (const CollisionRect& r : collision_rects)
        if (r.type == 1 && r.x_min <= x && x <= r.x_max && r.y_min <= y && y <= r.y_max)
            return true;
    return false;
}

bool explore_rects_touch(int count, float x, float y)
{
    for (int i = 0; i < count; ++i)
        if (collision_rect_holds(collision_rects[i], x, y))
            return true;
    return false;
}
