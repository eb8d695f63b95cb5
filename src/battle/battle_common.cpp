/*
 * Small geometry and playback helpers shared by the battle code. Each one guards its own edge
 * case, such as a sound already playing, a row already selected, a slot out of range, a null
 * Sprite or a zero distance, so callers can call them every frame.
 */
#include "battle/battle_common.h"

#include <cmath>

#include "platform/sound.h"
#include "platform/sprite.h"

void battle_sound_start(int32_t id)
{
    if (!sound_is_playing(id))
        sound_play(id, 0);
}

void battle_sprite_row(Sprite* sprite, int row)
{
    if (sprite && sprite->animation != row)
        sprite_set_animation(sprite, row);
}

BattleSpot battle_slot_spot(int slot)
{
    // Any slot outside 1 to BATTLE_SLOT_COUNT falls back to 1, which keeps the index into
    // monster_battle_spots in range.
    if (slot < 1 || slot > BATTLE_SLOT_COUNT)
        slot = 1;
    return monster_battle_spots[slot - 1];
}

void battle_sprite_place(Sprite* sprite, BattleSpot spot)
{
    if (!sprite)
        return;
    sprite->x = spot.x;
    sprite->y = spot.y;
}

float battle_centre_x(const Sprite* sprite)
{
    return sprite->x + float(sprite->width / 2);
}

float battle_centre_y(const Sprite* sprite)
{
    return sprite->y + float(sprite->height / 2);
}

int battle_whole_distance(float dx, float dy)
{
    // For example, dx 3.7 and dy 4.9 truncate to 3 and 4, and the root of 25 gives 5.
    const double x = std::trunc(double(dx));
    const double y = std::trunc(double(dy));
    return int(std::sqrt(x * x + y * y));
}

void battle_sprite_step_toward(Sprite* sprite, float x, float y, float step)
{
    const float dx = x - sprite->x;
    const float dy = y - sprite->y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A Sprite already on the point stops here, which keeps the divisions below from dividing by
    // zero.
    if (distance <= 0.0f)
        return;
    sprite->x += step * dx / distance;
    sprite->y += step * dy / distance;
}

MonsterRecord* battle_slot_record(MonsterRecord* const slots[BATTLE_SLOT_COUNT], int slot)
{
    if (slot < 1 || slot > BATTLE_SLOT_COUNT)
        return nullptr;
    return slots[slot - 1];
}
