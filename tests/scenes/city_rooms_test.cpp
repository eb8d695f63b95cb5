// Every exit of every room of the city, walked with the arrow keys: the hero
// comes out where the room's table says, can walk on into the new room, and
// walking back the way he came returns him to the room he left.
#include "city_fixture.h"

#include "host/host.h"

#include <cmath>
#include <ostream>

namespace {

// Marks an axis the exit leaves as it was, so that axis is not checked; for example, leaving room
// 1 to the left checks only x = 605.5.
constexpr float ANY = -9999.0f;   // the coordinate the exit keeps

// One exit: the hero starts at (x, y) in room from and holds key until the room changes. He must
// land in room to at (placed_x, placed_y), with ANY skipping an axis.
struct ExitCase {
    int from;
    float x, y;          // where the hero starts
    uint8_t key;         // held to reach the exit
    int to;
    float placed_x, placed_y;
};

// The key that walks back through the exit; DIK_RIGHT, and any key not listed, gives DIK_LEFT.
uint8_t reverse(uint8_t key)
{
    switch (key) {
    case DIK_UP:
        return DIK_DOWN;
    case DIK_DOWN:
        return DIK_UP;
    case DIK_LEFT:
        return DIK_RIGHT;
    default:
        return DIK_LEFT;
    }
}

// Frames walked into the new room, and the least he must cover meanwhile.
constexpr int walk_in_frames = 6;
// Distance is |dx| + |dy| from the placement, so six frames must add up to at least 15 pixels.
constexpr float walk_in_least = 15.0f;
// The run is given 3 * 150 = 450 passes; reaching DONE ends it sooner.
constexpr int walk_limit = 150;

enum Phase { TO_EXIT, WALK_IN, BACK, DONE };

// The hook's progress through one case, held globally because the hook is a plain function
// pointer.
struct ExitWalk {
    ExitCase c;
    Phase phase = TO_EXIT;
    int phase_pass = 0;
    int entered_room = -1;
    float placed_x = 0, placed_y = 0;
    float walk_in_from_x = 0, walk_in_from_y = 0;
    float walked_in = 0;
    int back_room = -1;
};

ExitWalk walk;

// The first switch moves the phase on from what the start of the pass shows. The second holds the
// keys of the phase now current, so the pass that sees a new room already holds the next phase's
// keys.
void exit_walk_pass(int pass)
{
    // Pass 0 is the load, where city_first_pass has only just placed the hero.
    if (pass == 0)
        return;
    const Sprite* hero = &hero_sprite;
    switch (walk.phase) {
    case TO_EXIT:
        // The first pass seen in the new room records where the room put him, before any walking
        // there moves him.
        if (current_room != walk.c.from) {
            walk.entered_room = current_room;
            walk.placed_x = hero->x;
            walk.placed_y = hero->y;
            walk.walk_in_from_x = hero->x;
            walk.walk_in_from_y = hero->y;
            walk.phase = WALK_IN;
            walk.phase_pass = pass;
        }
        break;
    case WALK_IN:
        // If WALK_IN began on pass p, the distance is taken on pass p + 6.
        if (pass - walk.phase_pass >= walk_in_frames) {
            walk.walked_in = std::fabs(hero->x - walk.walk_in_from_x) + std::fabs(hero->y - walk.walk_in_from_y);
            walk.phase = BACK;
            walk.phase_pass = pass;
        }
        break;
    case BACK:
        // Any change of room ends the walk back; the test then checks that it is the room he left.
        if (current_room != walk.entered_room) {
            walk.back_room = current_room;
            walk.phase = DONE;
        }
        break;
    case DONE:
        break;
    }
    switch (walk.phase) {
    case TO_EXIT:
    case WALK_IN:
        city_hold({walk.c.key});
        break;
    case BACK:
        city_hold({reverse(walk.c.key)});
        break;
    case DONE:
        // Ends the run at once instead of waiting out all 450 passes.
        host_post_message(WM_DESTROY, 0, 0);
        break;
    }
}

const ExitCase exit_cases[] = {
    {1, 80, 300, DIK_UP, 3, 56.5f, 400},
    {1, 100, 350, DIK_LEFT, 5, 605.5f, ANY},
    {1, 500, 350, DIK_RIGHT, 2, -10, ANY},
    {1, 250, 350, DIK_DOWN, 12, ANY, -20},
    {2, 500, 200, DIK_UP, 10, 270, 380},
    {2, 20, 300, DIK_LEFT, 1, 605, ANY},
    {2, 300, 350, DIK_DOWN, 11, ANY, -20},
    {5, 500, 350, DIK_RIGHT, 1, -15, ANY},
    {5, 300, 350, DIK_DOWN, 7, ANY, -30},
    {5, 70, 200, DIK_UP, 6, 266, 390},
    {7, 300, 100, DIK_UP, 5, ANY, 430},
    {7, 450, 150, DIK_RIGHT, 12, -10, ANY},
    {7, 60, 200, DIK_UP, 8, 270, 390},
    {11, 100, 100, DIK_LEFT, 12, 605, ANY},
    {11, 100, 100, DIK_UP, 2, ANY, 430},
    {11, 450, 150, DIK_RIGHT, 13, -10, ANY},
    {12, 450, 150, DIK_RIGHT, 11, -10, ANY},
    {12, 300, 100, DIK_UP, 1, ANY, 430},
    {12, 100, 100, DIK_LEFT, 7, 605, ANY},
    {13, 100, 150, DIK_LEFT, 11, 605, ANY},
    {3, 550, 200, DIK_UP, 4, ANY, 412},
    {3, 56.5f, 380, DIK_DOWN, 1, 86.5f, 261},
    {4, 550, 380, DIK_DOWN, 3, ANY, -20},
    {6, 266, 360, DIK_DOWN, 5, 74.5f, 173.5f},
    {8, 270, 360, DIK_DOWN, 7, 73.5f, 174},
    {10, 270, 350, DIK_DOWN, 2, 508, 177},
};

// Makes the test listing show the case in words rather than the bytes of the record.
void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << "room " << c.from << " at (" << c.x << ", " << c.y << ") to room " << c.to;
}

class CityExit : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(CityExit, PlacesTheHeroAndTheWayBackReturnsHim)
{
    const ExitCase& c = GetParam();
    // walk lives on between parameters, so each case starts it afresh.
    walk = ExitWalk{};
    walk.c = c;
    city_start.room = c.from;
    city_start.x = c.x;
    city_start.y = c.y;
    city_start.before_pass = exit_walk_pass;
    city_run("", 3 * walk_limit);

    // If the exit led elsewhere, the placement and walking values mean nothing, so the test stops
    // here.
    ASSERT_EQ(walk.entered_room, c.to) << "from room " << c.from;
    if (c.placed_x != ANY) {
        EXPECT_FLOAT_EQ(walk.placed_x, c.placed_x);
    }
    if (c.placed_y != ANY) {
        EXPECT_FLOAT_EQ(walk.placed_y, c.placed_y);
    }
    EXPECT_GE(walk.walked_in, walk_in_least) << "stuck after entering room " << c.to;
    EXPECT_EQ(walk.back_room, c.from);
}

INSTANTIATE_TEST_SUITE_P(EveryExit, CityExit, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             // A name is built from the two rooms, so each from-to pair may appear
                             // only once in exit_cases.
                             return "room" + std::to_string(info.param.from) + "_to_room" +
                                    std::to_string(info.param.to);
                         });
