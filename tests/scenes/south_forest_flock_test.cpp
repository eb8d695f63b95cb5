// The bird flock, the south forest's and the city's: its V at the load, the
// flight each restart draws and where it starts, every pattern's step for
// the front and the rear, the long pause until bird 4 passes the far end,
// the mirrored drawing of the leftward flights, and its freeing. Then the
// forest's own flock: it keeps moving, undrawn, while the hero lies dead.
#include "south_forest_fixture.h"

#include "scenes/bird_flock.h"

#include <cstdlib>

namespace {

// The flock's calls need the game's display: they run inside a pass.
void in_a_pass(void (*body)())
{
    static void (*run_body)();
    run_body = body;
    forest_start.before_pass = [](int pass) {
        if (pass == 1)
            run_body();
    };
    forest_run("", 3, SCENE_TITLE);
}

BirdFlock flock;

struct Place {
    float x, y;
};

// The V's places relative to its start height, from the left and the right.
constexpr float left_x[BIRD_FLOCK_SIZE] = {-50, -110, -110, -170, -170, -230, -230, -290, -290};
constexpr float right_x[BIRD_FLOCK_SIZE] = {850, 790, 790, 730, 730, 670, 670, 610, 610};
constexpr float dy[BIRD_FLOCK_SIZE] = {0, 30, -30, 20, -20, 10, -50, 0, -40};

// By pattern: start height and the front's and the rear's step.
struct Pattern {
    float height;
    float front_dx, front_dy, rear_dx, rear_dy;
};

constexpr Pattern patterns[9] = {
    {0, 0, 0, 0, 0},
    {250, 11.5f, -5.5f, 11.5f, 0},    {150, 24, -5.5f, 11.5f, 0},
    {80, 12.5f, 5.5f, 11.5f, 0},      {300, 12.5f, 5.5f, 11.5f, 5.5f},
    {250, -11.5f, -5.5f, -11.5f, 0},  {150, -12.5f, 5.5f, -11.5f, 5.5f},
    {80, -12.5f, 5.5f, -11.5f, 0},    {300, -12.5f, 5.5f, -11.5f, 5.5f},
};

// A seed whose first rand() % 8 is `draw`.
unsigned seed_drawing(int draw)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 8 == draw)
            return seed;
    }
}

} // namespace

TEST(BirdFlock, TheLoadMakesBirdZeroAndPlacesTheVAtTheLeftEdge)
{
    in_a_pass([] {
        const int blocks = sprite_live_blocks();
        flock.flight_pattern = 0;
        bird_flock_load(&flock);
        EXPECT_GT(sprite_live_blocks(), blocks);
        for (int i = 0; i < BIRD_FLOCK_SIZE; ++i) {
            EXPECT_EQ(flock.birds[i].x, left_x[i]) << "bird " << i;
            EXPECT_EQ(flock.birds[i].y, 250 + dy[i]) << "bird " << i;
            EXPECT_EQ(flock.birds[i].frames[0], flock.birds[0].frames[0]) << "bird " << i << " shares bird 0's frames";
            EXPECT_EQ(flock.birds[i].width, 56);
            EXPECT_EQ(flock.birds[i].height, 72);
        }
        EXPECT_EQ(flock.flight_pattern, 0) << "the load does not choose a flight";
        // The first move restarts at once: the load's V never moves.
        std::srand(seed_drawing(3));
        bird_flock_move(&flock);
        EXPECT_EQ(flock.flight_pattern, 3);
        bird_flock_free(&flock);
        EXPECT_EQ(sprite_live_blocks(), blocks) << "freeing bird 0 frees the flock";
        EXPECT_EQ(flock.flight_pattern, 0);
        bird_flock_free(&flock);   // twice is harmless
        EXPECT_EQ(sprite_live_blocks(), blocks);
    });
}

TEST(BirdFlock, EachRestartDrawsAPatternAndStartsItsVWithoutMoving)
{
    in_a_pass([] {
        bird_flock_load(&flock);
        for (int draw = 0; draw < 8; ++draw) {
            const int pattern = draw == 0 ? 1 : draw;   // 0 becomes 1; 8 never comes
            SCOPED_TRACE("draw " + std::to_string(draw));
            flock.flight_pattern = 0;
            std::srand(seed_drawing(draw));
            bird_flock_move(&flock);
            ASSERT_EQ(flock.flight_pattern, pattern);
            const bool rightward = pattern <= 4;
            for (int i = 0; i < BIRD_FLOCK_SIZE; ++i) {
                EXPECT_EQ(flock.birds[i].x, rightward ? left_x[i] : right_x[i]) << "bird " << i;
                EXPECT_EQ(flock.birds[i].y, patterns[pattern].height + dy[i]) << "bird " << i;
            }
        }
        bird_flock_free(&flock);
    });
}

TEST(BirdFlock, EveryPatternMovesItsFrontAndRearByItsOwnSteps)
{
    in_a_pass([] {
        bird_flock_load(&flock);
        for (int pattern = 1; pattern <= 8; ++pattern) {
            SCOPED_TRACE("pattern " + std::to_string(pattern));
            flock.flight_pattern = pattern;
            Place before[BIRD_FLOCK_SIZE];
            for (int i = 0; i < BIRD_FLOCK_SIZE; ++i)
                before[i] = {flock.birds[i].x, flock.birds[i].y};
            bird_flock_move(&flock);
            const Pattern& p = patterns[pattern];
            for (int i = 0; i < BIRD_FLOCK_SIZE; ++i) {
                const bool front = i <= 4;
                EXPECT_FLOAT_EQ(flock.birds[i].x - before[i].x, front ? p.front_dx : p.rear_dx) << "bird " << i;
                EXPECT_FLOAT_EQ(flock.birds[i].y - before[i].y, front ? p.front_dy : p.rear_dy) << "bird " << i;
            }
        }
        bird_flock_free(&flock);
    });
}

TEST(BirdFlock, BirdFourAloneEndsAFlightFarBeyondTheScreen)
{
    in_a_pass([] {
        bird_flock_load(&flock);
        flock.flight_pattern = 0;
        std::srand(seed_drawing(1));
        bird_flock_move(&flock);
        ASSERT_EQ(flock.flight_pattern, 1);
        int moves = 0;
        // Until the next restart (the seed is made to draw pattern 5 then).
        for (;;) {
            const float x4 = flock.birds[4].x;
            if (x4 > BIRD_FLOCK_FLIGHT_END_X)
                break;
            bird_flock_move(&flock);
            ++moves;
        }
        EXPECT_EQ(moves, 363) << "bird 4 from x -170 at 11.5 a move";
        std::srand(seed_drawing(5));
        bird_flock_move(&flock);
        EXPECT_EQ(flock.flight_pattern, 5);
        EXPECT_EQ(flock.birds[0].x, 850.0f);
        // Going left, bird 4 ends the flight past -4000; in pattern 2 the front
        // has outrun the rear when bird 4 decides.
        flock.flight_pattern = 2;
        flock.birds[4].x = 4000.0f;
        flock.birds[8].x = 2000.0f;
        bird_flock_move(&flock);
        EXPECT_EQ(flock.birds[4].x, 4024.0f) << "at 4000 or less it still flies";
        std::srand(seed_drawing(2));
        bird_flock_move(&flock);
        EXPECT_EQ(flock.flight_pattern, 2);
        EXPECT_EQ(flock.birds[8].x, -290.0f) << "the rear is pulled back with the rest";
        bird_flock_free(&flock);
    });
}

TEST(BirdFlock, LeftwardFlightsAreDrawnMirroredAndEveryBirdFlaps)
{
    in_a_pass([] {
        bird_flock_load(&flock);
        flock.flight_pattern = 6;
        for (int i = 0; i < 4; ++i)
            bird_flock_draw(&flock);
        for (const Sprite& bird : flock.birds) {
            EXPECT_EQ(bird.mirror_left_right, 1);
            EXPECT_EQ(bird.effect_on, 0);
        }
        const int frame_after_four = flock.birds[8].current_frame;
        flock.flight_pattern = 4;
        for (int i = 0; i < 4; ++i)
            bird_flock_draw(&flock);
        for (const Sprite& bird : flock.birds)
            EXPECT_EQ(bird.mirror_left_right, 0);
        EXPECT_NE(flock.birds[8].current_frame, frame_after_four) << "a frame change every four draws";
        bird_flock_free(&flock);
    });
}

namespace {

float bird4_seen[40];
int32_t pattern_seen;

} // namespace

TEST(SouthForestFlock, KeepsFlyingWhileTheHeroLiesDead)
{
    forest_start.room = 16;
    forest_start.x = 290;
    forest_start.y = 200;
    forest_start.before_pass = [](int pass) {
        if (pass == 5)
            hero_state.hp = 0.0f;
        if (pass == 2)
            pattern_seen = south_forest_bird_flock.flight_pattern;
        if (pass >= 1 && pass <= 40)
            bird4_seen[pass - 1] = south_forest_bird_flock.birds[4].x;
    };
    forest_run("", 45);
    // Restarted on the first frame; every frame after it moves the V, the
    // game-over frames included.
    EXPECT_NE(pattern_seen, 0);
    for (int pass = 1; pass < 39; ++pass)
        EXPECT_NE(bird4_seen[pass + 1], bird4_seen[pass]) << "after pass " << pass + 1;
}
