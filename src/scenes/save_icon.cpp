#include "scenes/save_icon.h"

#include "frame/shared_pictures.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include "scenes/scene_shared.h"

void save_icon_pulse()
{
    int32_t* ints = save_icon_sprite.game_ints;
    const int32_t step = ints[SAVE_ICON_INT_DIRECTION] == 0 ? 1 : ints[SAVE_ICON_INT_DIRECTION] == 1 ? -1 : 0;
    ints[SAVE_ICON_INT_WIDTH] += step;
    ints[SAVE_ICON_INT_HEIGHT] += step;
    if (ints[SAVE_ICON_INT_WIDTH] > SAVE_ICON_PULSE_MAX)
        ints[SAVE_ICON_INT_DIRECTION] = 1;
    if (ints[SAVE_ICON_INT_WIDTH] < SAVE_ICON_PULSE_MIN)
        ints[SAVE_ICON_INT_DIRECTION] = 0;
}

void save_icon_draw()
{
    const int width = save_icon_sprite.game_ints[SAVE_ICON_INT_WIDTH];
    sprite_draw_scaled(&save_icon_sprite, width, width, back_surface);
}

bool save_icon_hero_near()
{
    return scene_centre_distance(&save_icon_sprite, &hero_sprite) <= SAVE_ICON_NEAR;
}
