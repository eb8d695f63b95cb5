// The city's hold on the room Sprite pool (slots 0 to 16): which slots it
// has made and must destroy, as against slots that are whole copies of
// another and share its frames. Every pool Sprite the city makes goes
// through here, so a slot is never made twice without being freed and every
// way out of the city frees exactly what is still made.
#pragma once

struct Sprite;

constexpr int CITY_POOL_SLOTS = 17;

// The pool Sprite of a slot.
Sprite* city_pool(int slot);
// A slot about to be made: freed first when the city made it before.
Sprite* city_pool_make(int slot);
// The slot becomes a whole copy of `source`: same frames, own place.
Sprite* city_pool_copy(int slot, int source);
// Destroys the slot when the city made it.
void city_pool_free(int slot);
// Destroys every slot the city still has made.
void city_pool_free_all();
// Slots the city has made and not freed.
int city_pool_made_count();
