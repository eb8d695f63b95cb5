// Talks that once trapped the hero, played again key for key from the scene's
// start as the story brings him there: A with the arrow opens the talk, the
// talk holds him where he stands while keys go on, A closes it, and the arrow
// held at the end walks him on (out of the room, or out of the town).
#include "scene_run.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Replay {
    const char* name;
    int scene;
    const char* keys;
    int opened_at;     // the pass whose A opens the talk
    int closed_at;     // the A that closes it
    int walk_from;     // the arrow held from here to the end
    int frames;
};

const Replay replays[] = {
    // The village's item seller from below: the step kept from before once
    // moved him out of the talk side.
    {"village_seller_below", SCENE_VILLAGE,
     "30 79 DOWN\n81 105 LEFT\n107 119 DOWN\n121 142 UP\n141 142 A\n231 231 A\n246 545 DOWN\n", 141, 231, 246, 561},
    // The same seller, come up from the south forest: A held from 220 opens
    // on 221, once he stands beside the seller; A at 300 closes.
    {"village_seller_from_the_forest", SCENE_SOUTH_FOREST,
     "46 65 UP\n66 74 UP\n75 102 UP\n109 120 UP\n183 194 UP,LEFT\n220 221 LEFT\n220 221 A\n300 300 A\n400 2400 UP\n",
     221, 300, 400, 2500},
    // The city gate's second guard, whose talk box reaches into the east exit.
    {"city_guard", SCENE_CITY, "30 49 DOWN\n51 66 UP\n68 97 RIGHT\n96 97 A\n186 186 A\n201 500 LEFT\n", 96, 186, 201,
     516},
    // The bar's first man, by the table whose wall undid a stale step.
    {"city_bar", SCENE_CITY,
     "30 49 DOWN\n51 75 LEFT\n77 99 DOWN\n101 114 DOWN\n116 116 LEFT\n118 142 LEFT\n144 144 UP\n146 155 UP\n"
     "157 162 DOWN\n164 183 DOWN\n185 209 LEFT\n211 229 UP\n231 246 LEFT\n248 256 UP\n258 260 RIGHT\n262 271 UP\n"
     "276 280 UP\n282 306 UP\n308 326 RIGHT\n328 348 UP\n350 362 RIGHT\n364 384 UP\n386 398 RIGHT\n400 402 UP\n"
     "404 405 LEFT\n407 424 DOWN\n423 424 A\n513 513 A\n528 827 UP\n",
     423, 513, 528, 843},
};

void PrintTo(const Replay& replay, std::ostream* out)
{
    *out << replay.name;
}

// What each pass left.
struct Seen {
    int32_t scene, room;
    float x, y;
    uint8_t dialogue_open, input_blocked;
};

std::vector<Seen> seen;

void record(int pass)
{
    // The scene loads afresh, as in a program of its own.
    if (pass == 0) {
        seen.clear();
        start_in_room(current_room, 0, hero_state.field_sprite->x, hero_state.field_sprite->y);
    } else
        seen.push_back({current_scene, current_room, hero_state.field_sprite->x, hero_state.field_sprite->y,
                        hero_state.dialogue_open, hero_state.input_blocked});
}

class TalkReplay : public testing::TestWithParam<Replay> {};

} // namespace

TEST_P(TalkReplay, TheTalkHoldsHimClosesWithAAndHeWalksOn)
{
    const Replay& replay = GetParam();
    SceneRunOptions options;
    options.start_scene = replay.scene;
    options.scene_arrival = true;
    options.keys = replay.keys;
    options.frames = replay.frames;
    options.before_pass = record;
    run_scene(options);
    ASSERT_GE(int(seen.size()), replay.frames - 1);

    const Seen& opened = seen[size_t(replay.opened_at)];
    EXPECT_EQ(opened.dialogue_open, 1);
    EXPECT_EQ(opened.input_blocked, 1);
    for (int pass = replay.opened_at + 1; pass < replay.closed_at; ++pass) {
        const Seen& held = seen[size_t(pass)];
        ASSERT_EQ(held.dialogue_open, 1) << "pass " << pass;
        ASSERT_EQ(held.input_blocked, 1) << "pass " << pass;
        ASSERT_EQ(held.room, opened.room) << "pass " << pass;
        ASSERT_EQ(held.x, opened.x) << "pass " << pass;
        ASSERT_EQ(held.y, opened.y) << "pass " << pass;
    }
    const Seen& closed = seen[size_t(replay.closed_at)];
    EXPECT_EQ(closed.dialogue_open, 0);
    EXPECT_EQ(closed.input_blocked, 0);

    const Seen& before_walk = seen[size_t(replay.walk_from)];
    const Seen& end = seen.back();
    const bool walked_on = end.scene != before_walk.scene || end.room != before_walk.room ||
                           std::hypot(end.x - before_walk.x, end.y - before_walk.y) >= 10.0f;
    EXPECT_TRUE(walked_on) << "from (" << before_walk.x << ", " << before_walk.y << ") to (" << end.x << ", "
                           << end.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Reproductions, TalkReplay, testing::ValuesIn(replays),
                         [](const testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });
