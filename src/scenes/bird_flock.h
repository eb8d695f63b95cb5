// A flock of nine birds that crosses the screen in a V now and then, from
// either side, climbing or descending, and comes back after a long pause. It
// touches nothing and nobody; it is only drawn over the room. The south forest
// and the port city own one each and call the three operations below: load
// in the scene's one-time load, draw and move on its frames, free when the
// scene is left.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

constexpr int BIRD_FLOCK_SIZE = 9;
// Bird 4 ends a flight once it is this far beyond the screen's left edge.
constexpr float BIRD_FLOCK_FLIGHT_END_X = 4000.0f;

// flight_pattern values: 0 no flight chosen yet, 1 to 4 a flight to the
// right, 5 to 8 a flight to the left.
constexpr int32_t BIRD_FLOCK_NO_FLIGHT = 0;
constexpr int32_t BIRD_FLOCK_LAST_RIGHTWARD = 4;
constexpr int32_t BIRD_FLOCK_PATTERN_COUNT = 8;

struct BirdFlock {
    Sprite birds[BIRD_FLOCK_SIZE];   // bird 0 is made from the picture; 1 to 8 are whole copies of it
    int32_t flight_pattern;          // see the values above; 0 whenever the scene has been left
};

// Makes bird 0 from "./Maps/SouthGreenForest/bird.bmp" and places the V at
// the left edge. The flight pattern is left alone (0 after a scene exit), so
// the first move of a visit starts a flight.
void bird_flock_load(BirdFlock* flock);
// Animates the nine birds one tick and draws them, mirrored to face left
// during the leftward patterns.
void bird_flock_draw(BirdFlock* flock);
// One step of the flight; or, when there is none or bird 4 has passed the
// far end, a new flight drawn by rand(), placed at its start without moving.
void bird_flock_move(BirdFlock* flock);
// Destroys bird 0 (the copies share its frames) and forgets the flight; what
// a scene does with its flock when it is left. Harmless when already freed.
void bird_flock_free(BirdFlock* flock);
