#include "scenes/bird_flock.h"

#include <cstdlib>
#include <iterator>

#include "hero/sprite_builders.h"
#include "platform/display.h"

static const int bird_width = 56;
static const int bird_height = 72;
static const int bird_anim_ticks = 4;
static const int bird_front_count = 5;      // birds 0 to 4 form the front of the V, 5 to 8 the rear
static const int bird_reference = 4;        // the bird whose x ends a flight
static const float load_height = 250.0f;    // the V the load leaves at the left edge

static constexpr FrameCut bird_cuts[] = {
    {"./Maps/SouthGreenForest/bird.bmp", 0, 0, 0},
    {nullptr, 1, 1, 0},
};
static constexpr AnimRow bird_rows[] = {
    {0, {0, 1, ROW_END}},
};

// Each bird's place in the V: its x when the flight starts at the left or at
// the right edge, and its height above or below the flight's start height.
struct BirdPlace {
    float left_x, right_x, dy;
};

static constexpr BirdPlace bird_places[BIRD_FLOCK_SIZE] = {
    {-50.0f, 850.0f, 0.0f},     // the tip
    {-110.0f, 790.0f, 30.0f},
    {-110.0f, 790.0f, -30.0f},
    {-170.0f, 730.0f, 20.0f},
    {-170.0f, 730.0f, -20.0f},
    {-230.0f, 670.0f, 10.0f},
    {-230.0f, 670.0f, -50.0f},
    {-290.0f, 610.0f, 0.0f},
    {-290.0f, 610.0f, -40.0f},
};

// One step of each pattern for the front and the rear of the V, and the
// height the pattern starts at. Row 0 is no flight.
struct FlightRow {
    float front_dx, front_dy;
    float rear_dx, rear_dy;
    float start_y;
};

static constexpr FlightRow flight_rows[BIRD_FLOCK_PATTERN_COUNT + 1] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {11.5f, -5.5f, 11.5f, 0.0f, 250.0f},     // climb to the right
    {24.0f, -5.5f, 11.5f, 0.0f, 150.0f},     // the front races ahead, climbing
    {12.5f, 5.5f, 11.5f, 0.0f, 80.0f},       // the front descends
    {12.5f, 5.5f, 11.5f, 5.5f, 300.0f},      // all descend
    {-11.5f, -5.5f, -11.5f, 0.0f, 250.0f},   // climb to the left
    {-12.5f, 5.5f, -11.5f, 5.5f, 150.0f},    // all descend
    {-12.5f, 5.5f, -11.5f, 0.0f, 80.0f},     // the front descends
    {-12.5f, 5.5f, -11.5f, 5.5f, 300.0f},    // as 6
};

static bool rightward(int32_t pattern)
{
    return pattern <= BIRD_FLOCK_LAST_RIGHTWARD;
}

// Bird 0 at the start, its whole record copied into the others (animation
// and effect bytes come along), then the V around it.
static void bird_flock_place(BirdFlock* flock, bool from_left, float height)
{
    Sprite* birds = flock->birds;
    birds[0].x = from_left ? bird_places[0].left_x : bird_places[0].right_x;
    birds[0].y = height;
    for (int i = 1; i < BIRD_FLOCK_SIZE; ++i) {
        birds[i] = birds[0];
        birds[i].x = from_left ? bird_places[i].left_x : bird_places[i].right_x;
        birds[i].y = height + bird_places[i].dy;
    }
}

void bird_flock_load(BirdFlock* flock)
{
    Sprite* bird = &flock->birds[0];
    // Made again only after it was freed; a second load frees the first bird.
    sprite_destroy(bird);
    build_sprite(bird, bird_width, bird_height, int(std::size(bird_cuts)), SEQUENCE_SPRITE);
    build_frames(bird, bird_cuts);
    build_rows(bird, bird_rows);
    sprite_set_anim_speed(bird, bird_anim_ticks);
    sprite_set_animation(bird, 0);
    bird_flock_place(flock, true, load_height);
}

void bird_flock_draw(BirdFlock* flock)
{
    for (Sprite& bird : flock->birds)
        sprite_animate(&bird);
    // A flock flying leftwards faces left.
    const bool leftward = !rightward(flock->flight_pattern);
    for (Sprite& bird : flock->birds) {
        bird.mirror_left_right = leftward ? 1 : 0;
        if (leftward)
            sprite_draw_fx(&bird, back_surface);
        else
            sprite_draw(&bird, back_surface);
    }
}

// A new flight: its pattern drawn (0 becomes 1, so pattern 1 comes twice as
// often as each other and 8 never), the V at its side and height.
static void bird_flock_restart(BirdFlock* flock)
{
    int32_t pattern = std::rand() % BIRD_FLOCK_PATTERN_COUNT;
    if (pattern == BIRD_FLOCK_NO_FLIGHT)
        pattern = 1;
    flock->flight_pattern = pattern;
    bird_flock_place(flock, rightward(pattern), flight_rows[pattern].start_y);
}

void bird_flock_move(BirdFlock* flock)
{
    const int32_t pattern = flock->flight_pattern;
    const float reference_x = flock->birds[bird_reference].x;
    const bool flying = pattern >= 1 && pattern <= BIRD_FLOCK_PATTERN_COUNT &&
                        (rightward(pattern) ? reference_x <= BIRD_FLOCK_FLIGHT_END_X
                                            : reference_x >= -BIRD_FLOCK_FLIGHT_END_X);
    if (!flying) {
        bird_flock_restart(flock);
        return;
    }
    const FlightRow& row = flight_rows[pattern];
    for (int i = 0; i < BIRD_FLOCK_SIZE; ++i) {
        const bool front = i < bird_front_count;
        flock->birds[i].x += front ? row.front_dx : row.rear_dx;
        flock->birds[i].y += front ? row.front_dy : row.rear_dy;
    }
}

void bird_flock_free(BirdFlock* flock)
{
    sprite_destroy(&flock->birds[0]);
    flock->flight_pattern = BIRD_FLOCK_NO_FLIGHT;
}
