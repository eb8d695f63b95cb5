// Draw lists: the Sprites of a room drawn in depth order, and the vertical
// scrolling that moves a room's Sprites with the hero's walk.
#pragma once

#include <cstdint>

struct Sprite;

// A count and cells; each cell is a heap block holding one Sprite pointer.
// The scene puts its cells at a room's set-up, sets the count, sorts and draws
// every frame and frees the cells when the room is left.
struct DrawList {
    int32_t count;        // cells in use; set by the scene
    int32_t capacity;     // cells the array can hold; grows as cells are put
    Sprite*** cells;      // null where no cell is allocated
};

extern DrawList draw_list;   // the one list of the current room

// Makes cell `index` hold `sprite`, allocating the cell (and room for it in the
// list) when it has none. The count is the scene's to set. 1, or 0 when
// memory runs out or the index is negative.
int draw_list_put(DrawList* list, int index, Sprite* sprite);
// Sorts the first `count` cells by their Sprites' depth keys, smaller first.
// Equal keys are first rewritten the way draw_list_compare_depth rewrites
// them, pair by pair in list order, so ties come out the same on every run.
void draw_list_sort(DrawList* list);
// The depth comparison: 1 when a's key is greater, -1 when smaller; for equal
// keys a's key becomes trunc(key) - 1, b's trunc(key) + 1, and the answer is 1.
int draw_list_compare_depth(Sprite* const* a, Sprite* const* b);
// Draws the Sprites of the first `count` cells in list order on the back buffer.
void draw_list_draw(DrawList* list, int count);
// Frees the first `count` cells and forgets them; the count stays as it is.
void draw_list_free(DrawList* list);

// Adds the run offset while the hero runs, else the walk offset, to the y of
// the first `count` Sprites of `sprites` and of each extra Sprite given.
void sprites_scroll_y(int count, Sprite* sprites, float walk_offset, float run_offset,
                      Sprite* extra1, Sprite* extra2, Sprite* extra3);
