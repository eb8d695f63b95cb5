/*
 * Room 4's save point. The icon's position is set before it is drawn or tested. A hero near the
 * icon is healed and may be sent to the return point. A float in the icon's game floats carries
 * his arrival back to room 4's set-up.
 */
#include "scenes/mountain/mountain_save.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "scenes/mountain/mountain_scene.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/save_icon.h"

namespace {

constexpr float SAVE_X = 88, SAVE_Y = 180;
constexpr float ARRIVAL_X = 69.5f, ARRIVAL_Y = 171.5f;

bool title_card_gone()
{
    return mountain_title_card.game_ints[TITLE_CARD_INT_FRAMES] == TITLE_CARD_GONE;
}

} // namespace

void save_icon_arrival()
{
    float& arrival = save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL];
    // Acts once: the flag raised by save_icon_step is cleared as soon as the hero has been placed.
    if (arrival == 1.0f) {
        hero_state.field_sprite->x = ARRIVAL_X;
        hero_state.field_sprite->y = ARRIVAL_Y;
        arrival = 0.0f;
    }
}

void mountain_save_icon_pulse()
{
    save_icon_pulse();
    save_icon_sprite.x = SAVE_X;
    save_icon_sprite.y = SAVE_Y;
    if (title_card_gone())
        save_icon_draw();
}

void save_icon_step()
{
    if (current_room != 4 || !title_card_gone())
        return;
    save_icon_sprite.x = SAVE_X;
    save_icon_sprite.y = SAVE_Y;
    if (!save_icon_hero_near())
        return;
    save_icon_spring_heal(350.0f, 380, true);
    // Any stage of 0 or below, negative ones included, becomes 1.
    if (hero_state.story_stage <= 0)
        hero_state.story_stage = 1;
    int32_t& request = save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST];
    // The return point keeps the puzzle bytes. The arrival flag is raised after the leave, so
    // save_icon_arrival places the hero by the icon when room 4 is next set up.
    if (request == 1) {
        mountain_leave_to_return_point();
        request = 0;
        save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f;
    }
}
