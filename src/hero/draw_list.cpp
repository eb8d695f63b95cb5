#include "hero/draw_list.h"

#include "hero/hero_control.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

DrawList draw_list;

// The smallest list worth allocating; the largest room puts 175 cells.
static const int draw_list_first_capacity = 64;

int draw_list_put(DrawList* list, int index, Sprite* sprite)
{
    if (!list || index < 0)
        return 0;
    if (index >= list->capacity) {
        int capacity = list->capacity ? list->capacity : draw_list_first_capacity;
        while (capacity <= index)
            capacity *= 2;
        void* grown = std::realloc(list->cells, sizeof(Sprite**) * size_t(capacity));
        if (!grown)
            return 0;
        list->cells = static_cast<Sprite***>(grown);
        std::memset(list->cells + list->capacity, 0, sizeof(Sprite**) * size_t(capacity - list->capacity));
        list->capacity = capacity;
    }
    // A room set up again without leaving keeps its cells.
    if (!list->cells[index]) {
        list->cells[index] = static_cast<Sprite**>(std::malloc(sizeof(Sprite*)));
        if (!list->cells[index])
            return 0;
    }
    *list->cells[index] = sprite;
    return 1;
}

// Cells in use that the list really holds: a count beyond them reaches nothing.
static int cells_in_use(const DrawList* list, int count)
{
    return count < list->capacity ? count : list->capacity;
}

// A freed cell or a cell without a Sprite sorts first and draws nothing.
static float cell_key(Sprite* const* cell)
{
    return cell && *cell ? (*cell)->depth_key : -INFINITY;
}

int draw_list_compare_depth(Sprite* const* a, Sprite* const* b)
{
    const float key_a = (*a)->depth_key, key_b = (*b)->depth_key;
    if (key_a > key_b)
        return 1;
    if (key_a < key_b)
        return -1;
    (*a)->depth_key = std::trunc(key_a) - 1.0f;
    (*b)->depth_key = std::trunc(key_b) + 1.0f;
    return 1;
}

// Insertion sort: stable, in place, and nearly free on the list as the last
// frame left it.
static void sort_cells(Sprite*** cells, int count)
{
    for (int i = 1; i < count; ++i) {
        Sprite** cell = cells[i];
        const float key = cell_key(cell);
        int j = i;
        while (j > 0 && key < cell_key(cells[j - 1])) {
            cells[j] = cells[j - 1];
            --j;
        }
        cells[j] = cell;
    }
}

void draw_list_sort(DrawList* list)
{
    if (!list)
        return;
    const int count = cells_in_use(list, list->count);
    sort_cells(list->cells, count);
    // Equal keys now stand side by side in list order: part each pair, the
    // first below the second, then put the rewritten keys in their places.
    bool rewritten = false;
    for (int i = 0; i + 1 < count; ++i) {
        Sprite** a = list->cells[i];
        Sprite** b = list->cells[i + 1];
        if (a && *a && b && *b && (*a)->depth_key == (*b)->depth_key) {
            draw_list_compare_depth(a, b);
            rewritten = true;
            ++i;
        }
    }
    if (rewritten)
        sort_cells(list->cells, count);
}

void draw_list_draw(DrawList* list, int count)
{
    if (!list)
        return;
    count = cells_in_use(list, count);
    for (int i = 0; i < count; ++i) {
        Sprite** cell = list->cells[i];
        if (!cell || !*cell)
            continue;
        if ((*cell)->effect_on)
            sprite_draw_fx(*cell, back_surface);
        else
            sprite_draw(*cell, back_surface);
    }
}

void draw_list_free(DrawList* list)
{
    if (!list)
        return;
    const int count = cells_in_use(list, list->count);
    // Forgetting each cell makes a second free (a game over in a room whose
    // list is already gone) harmless.
    for (int i = 0; i < count; ++i) {
        std::free(list->cells[i]);
        list->cells[i] = nullptr;
    }
}

void sprites_scroll_y(int count, Sprite* sprites, float walk_offset, float run_offset,
                      Sprite* extra1, Sprite* extra2, Sprite* extra3)
{
    const float offset = hero_run_anim ? run_offset : walk_offset;
    for (int i = 0; i < count; ++i)
        sprites[i].y += offset;
    for (Sprite* extra : {extra1, extra2, extra3})
        if (extra)
            extra->y += offset;
}
