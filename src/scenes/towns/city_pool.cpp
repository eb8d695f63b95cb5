/*
 * Tracks which room_sprite_pool slots the city built, so that city_pool_free destroys only those.
 * Slots filled by city_pool_copy are overwritten but left unmarked, and a slot outside 0 to 16
 * gives null or does nothing.
 */
#include "scenes/towns/city_pool.h"

#include "platform/sprite.h"
#include "scenes/scene_shared.h"

static_assert(CITY_POOL_SLOTS <= ROOM_SPRITE_POOL_SIZE, "the city's slots lie in the shared pool");

// Slots created by the city and not yet destroyed; copies are never marked.
static bool pool_made[CITY_POOL_SLOTS];

static bool slot_valid(int slot)
{
    return slot >= 0 && slot < CITY_POOL_SLOTS;
}

Sprite* city_pool(int slot)
{
    return slot_valid(slot) ? &room_sprite_pool[slot] : nullptr;
}

Sprite* city_pool_make(int slot)
{
    if (!slot_valid(slot))
        return nullptr;
    city_pool_free(slot);
    pool_made[slot] = true;
    return &room_sprite_pool[slot];
}

Sprite* city_pool_copy(int slot, int source)
{
    if (!slot_valid(slot) || !slot_valid(source))
        return nullptr;
    city_pool_free(slot);
    // Whole-Sprite copy. The slot stays unmarked, so freeing it never destroys the frames it
    // shares with the source.
    room_sprite_pool[slot] = room_sprite_pool[source];
    return &room_sprite_pool[slot];
}

void city_pool_free(int slot)
{
    if (!slot_valid(slot) || !pool_made[slot])
        return;
    sprite_destroy(&room_sprite_pool[slot]);
    pool_made[slot] = false;
}

void city_pool_free_all()
{
    for (int slot = 0; slot < CITY_POOL_SLOTS; ++slot)
        city_pool_free(slot);
}

int city_pool_made_count()
{
    int count = 0;
    for (bool made : pool_made)
        count += made ? 1 : 0;
    return count;
}
