/*
 * Draws a decorative bat flock with one Sprite moved to each bat in turn. bat_flock_reset puts the
 * five bats back at the right with a new base height; each frame bat_flock_frame moves every bat
 * 10 left and 5 up or down, then draws it. The flock flies while the Sprite's x, left at the last
 * bat drawn, is not past -200, and the hero is in a flock room or has just come from one. The
 * drift is chosen once per flight and cleared when the flight stops.
 */
#include "scenes/mountain/mountain_bats.h"

#include <cstdlib>

#include "battle/battle_common.h"
#include "frame/main_loop.h"
#include "platform/display.h"
#include "scenes/mountain/mountain_shared.h"

Sprite bat_sprite;
int32_t bat_x[BAT_COUNT];
int32_t bat_y[BAT_COUNT];
int32_t bat_direction;
int32_t bat_direction_chosen;

namespace {

constexpr FrameCut bat_cuts[] = {
    {"Monsters/bat.bmp", 0, 0, 0}, {nullptr, 1, 0, 1}, {nullptr, 2, 1, 0}, {nullptr, 3, 0, 0},
};
constexpr AnimRow bat_rows[] = {
    {0, {0, 1, ROW_END}},
    {1, {2, 3, ROW_END}},
};

constexpr int32_t bat_start_x[BAT_COUNT] = {700, 720, 680, 740, 660};
constexpr int32_t bat_start_dy[BAT_COUNT] = {0, 20, 40, -40, -20};
constexpr int flock_rooms[] = {5, 10, 17, 14};
constexpr float FLIGHT_END_X = -200;     // the flock flies while the last bat is not past this
constexpr int32_t BAT_STEP_X = 10, BAT_STEP_Y = 5;
constexpr int BAT_DRAWN_SIZE = 150;

void bat_sprite_make(int animation)
{
    mountain_sprite_remake({&bat_sprite, 113, 72, 4, SEQUENCE_SPRITE, BUILD_TABLE(bat_cuts), BUILD_TABLE(bat_rows), 4,
                            animation});
}

} // namespace

void bat_flock_make()
{
    bat_sprite_make(0);
}

void bat_flock_reset()
{
    bat_sprite_make(1);
    // The base is 300 one time in three and 100 otherwise; with base 100, the fourth bat starts at
    // y 60.
    const int32_t base = std::rand() % 3 == 2 ? 300 : 100;
    for (int k = 0; k < BAT_COUNT; ++k) {
        bat_x[k] = bat_start_x[k];
        bat_y[k] = base + bat_start_dy[k];
    }
}

void bat_flock_frame()
{
    const bool in_flock_room = scene_room_in(current_room, flock_rooms) && room_ready == 1;
    // The last bat starts at x 660, so after 87 frames it reaches -210 and the flight ends on the
    // next frame.
    const bool flies = bat_sprite.x >= FLIGHT_END_X && (in_flock_room || scene_room_in(previous_room, flock_rooms));
    if (!flies) {
        bat_direction_chosen = 0;
        return;
    }
    battle_sound_start(snd_bat_wings);
    if (bat_direction_chosen == 0) {
        bat_direction_chosen = 1;
        // The value is 0 to 2 and only 1 drifts down, so the flock drifts down one time in three.
        bat_direction = std::rand() % 3;
    }
    for (int k = 0; k < BAT_COUNT; ++k) {
        bat_x[k] -= BAT_STEP_X;
        bat_y[k] += bat_direction == 1 ? BAT_STEP_Y : -BAT_STEP_Y;
        bat_sprite.x = float(bat_x[k]);
        bat_sprite.y = float(bat_y[k]);
        // The Sprite is animated once per frame, not once per bat.
        if (k == 0)
            sprite_animate(&bat_sprite);
        sprite_draw_scaled(&bat_sprite, BAT_DRAWN_SIZE, BAT_DRAWN_SIZE, back_surface);
    }
}

void bat_flock_free()
{
    sprite_destroy(&bat_sprite);
    for (int k = 0; k < BAT_COUNT; ++k)
        bat_x[k] = bat_y[k] = 0;
}
