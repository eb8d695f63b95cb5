// Draw lists: depth order with ties broken the same way on every run, lists of
// any length, drawing and freeing exactly the cells asked for.
#include "hero/draw_list.h"

#include "hero/hero_control.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a fresh 64x64 system-memory surface. It serves both as `screen` and as the global
// back_surface, so draw_list_draw writes pixels that pixel() can read back.
class DrawLists : public testing::Test {
protected:
    void SetUp() override
    {
        screen = display_create_surface(64, 64, SURFACE_SYSTEM_MEMORY, 0);
        back_surface = screen;
    }

    void TearDown() override
    {
        // draw_list_free releases only the first list.count cells, so tests that change count put
        // it back before they end; std::free then releases the cells array itself.
        draw_list_free(&list);
        std::free(list.cells);
        for (Sprite& sprite : sprites)
            sprite_destroy(&sprite);
        // The global is cleared before the surface it points at is destroyed.
        back_surface = nullptr;
        display_destroy_surface(screen);
    }

    // Puts `keys.size()` Sprites into the list, cell i holding Sprite i.
    void fill(const std::vector<float>& keys)
    {
        // draw_list_put stores the address &sprites[i], so the vector must not grow after this
        // loop; order() turns those addresses back into indices.
        sprites.assign(keys.size(), Sprite{});
        for (size_t i = 0; i < keys.size(); ++i) {
            sprites[i].depth_key = keys[i];
            // An ASSERT failure here returns from fill only, not from the calling test.
            ASSERT_EQ(draw_list_put(&list, int(i), &sprites[i]), 1);
        }
        // Putting does not set the count here, so the helper sets it. Sort, draw and order() all
        // work only on the first count cells.
        list.count = int(keys.size());
    }

    // A 4x4 Sprite of one colour at (x, y).
    void make_block(Sprite* sprite, int x, int y, uint16_t colour)
    {
        ASSERT_EQ(sprite_create(sprite, x, y, 4, 4, 1, SPRITE_STATIC | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0, 16),
                  1);
        display_fill_surface(sprite->frames[0], colour, nullptr);
    }

    // The index of the Sprite each cell holds, in list order.
    std::vector<int> order() const
    {
        std::vector<int> out;
        for (int i = 0; i < list.count; ++i)
            out.push_back(int(*list.cells[i] - sprites.data()));
        return out;
    }

    // Pixels are 16-bit and row-major, with width pixels per row.
    uint16_t pixel(int x, int y) const { return screen->pixels[y * screen->width + x]; }

    Surface* screen = nullptr;
    DrawList list = {};
    std::vector<Sprite> sprites;
};

} // namespace

// The two 200.7 keys tie. The compare returns 1 and parts the tie by rewriting the keys: the first
// becomes 199 and the second 201.
TEST_F(DrawLists, ComparisonRewritesEqualKeys)
{
    fill({200.7f, 200.7f, 3.0f});
    Sprite* a = &sprites[0];
    Sprite* b = &sprites[1];
    Sprite* c = &sprites[2];
    EXPECT_EQ(draw_list_compare_depth(&a, &b), 1);
    EXPECT_FLOAT_EQ(a->depth_key, 199.0f);
    EXPECT_FLOAT_EQ(b->depth_key, 201.0f);
    // Unequal keys give -1 or 1 and leave both keys as they were.
    EXPECT_EQ(draw_list_compare_depth(&c, &a), -1);
    EXPECT_EQ(draw_list_compare_depth(&a, &c), 1);
    EXPECT_FLOAT_EQ(a->depth_key, 199.0f);
    EXPECT_FLOAT_EQ(c->depth_key, 3.0f);
}

// Ascending order is -2.5, -2.5, 1, 3.5, 3.5, 5, 5. Each tied pair keeps list order: Sprites 5,6
// then 3, then 1,4, then 0,2.
TEST_F(DrawLists, SortsAscendingAndPartsTiesInListOrder)
{
    fill({5.0f, 3.5f, 5.0f, 1.0f, 3.5f, -2.5f, -2.5f});
    draw_list_sort(&list);
    EXPECT_EQ(order(), (std::vector<int>{5, 6, 3, 1, 4, 0, 2}));
    // Each tied pair: the earlier Sprite goes below, the later above.
    EXPECT_FLOAT_EQ(sprites[5].depth_key, -3.0f);
    EXPECT_FLOAT_EQ(sprites[6].depth_key, -1.0f);
    EXPECT_FLOAT_EQ(sprites[1].depth_key, 2.0f);
    EXPECT_FLOAT_EQ(sprites[4].depth_key, 4.0f);
    // Sprite 0 (5 to 4) now ties with Sprite 4 (3.5 to 4), a tie the rewrite itself made.
    EXPECT_FLOAT_EQ(sprites[0].depth_key, 4.0f);
    EXPECT_FLOAT_EQ(sprites[2].depth_key, 6.0f);
    // The next frame parts the tie the rewrite made, again in list order.
    draw_list_sort(&list);
    EXPECT_EQ(order(), (std::vector<int>{5, 6, 3, 1, 4, 0, 2}));
    // The new tie at 4 is parted into 3 and 5, and the order stays the same.
    EXPECT_FLOAT_EQ(sprites[4].depth_key, 3.0f);
    EXPECT_FLOAT_EQ(sprites[0].depth_key, 5.0f);
}

// The keys (i * 37) % 9 * 10 take only the nine values 0 to 80, so each value repeats about 19
// times. Every run must give the same order and the same rewritten keys, and the keys must never
// fall along the list.
TEST_F(DrawLists, EqualKeysComeOutTheSameOnEveryRun)
{
    std::vector<float> keys;
    for (int i = 0; i < 175; ++i)
        keys.push_back(float((i * 37) % 9) * 10.0f);
    std::vector<std::vector<int>> orders;
    std::vector<std::vector<float>> sorted_keys;
    for (int run = 0; run < 3; ++run) {
        // Freeing empties the cells, so fill puts into empty cells and restores the original keys
        // each run.
        draw_list_free(&list);
        fill(keys);
        draw_list_sort(&list);
        orders.push_back(order());
        std::vector<float> now;
        for (int i = 0; i < list.count; ++i)
            now.push_back((*list.cells[i])->depth_key);
        sorted_keys.push_back(now);
        for (size_t i = 1; i < now.size(); ++i)
            EXPECT_LE(now[i - 1], now[i]);
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(orders[0], orders[2]);
    EXPECT_EQ(sorted_keys[0], sorted_keys[2]);
}

// The keys (i * 7919) % 13 take thirteen values. After five sorts that keep rewriting ties, each
// of the 200 Sprites must still appear exactly once.
TEST_F(DrawLists, TwoHundredCellsSortDrawAndFree)
{
    std::vector<float> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back(float((i * 7919) % 13));
    fill(keys);
    EXPECT_GE(list.capacity, 200);
    for (int pass = 0; pass < 5; ++pass)
        draw_list_sort(&list);
    std::vector<int> seen(200, 0);
    for (int index : order())
        ++seen[size_t(index)];
    EXPECT_EQ(seen, std::vector<int>(200, 1));
    // Drawing and then freeing nulls every cell but leaves count at 200.
    draw_list_draw(&list, list.count);
    draw_list_free(&list);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(list.cells[i], nullptr);
    EXPECT_EQ(list.count, 200);
    // A second free (a game over after the room's exit) frees nothing twice,
    // and the freed list draws and sorts nothing.
    draw_list_free(&list);
    // Sorting and drawing 200 null cells must touch none of them.
    draw_list_sort(&list);
    draw_list_draw(&list, list.count);
}

// With 150 equal keys and a count of 100, the sort permutes only the first 100 cells: cells 100 to
// 149 keep their Sprites, and Sprite 100 never moves in.
TEST_F(DrawLists, AllKeysEqualStayInsideTheCountGiven)
{
    fill(std::vector<float>(150, 42.0f));
    list.count = 100;
    draw_list_sort(&list);
    for (int i = 100; i < 150; ++i)
        EXPECT_EQ(*list.cells[i], &sprites[size_t(i)]);
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(*list.cells[i] - sprites.data(), 100);
    // The count is put back to 150 so TearDown's free reaches every cell that was put.
    list.count = 150;
}

// A count of 0 draws nothing and frees nothing: cell 0 keeps its Sprite, and drawing it afterwards
// with a count of 1 shows the block.
TEST_F(DrawLists, CountZeroDrawsAndFreesNothing)
{
    sprites.assign(2, Sprite{});
    make_block(&sprites[0], 10, 10, 0x1111);
    draw_list_put(&list, 0, &sprites[0]);
    list.count = 0;
    draw_list_draw(&list, 0);
    EXPECT_EQ(pixel(11, 11), 0);
    draw_list_free(&list);
    ASSERT_NE(list.cells[0], nullptr);
    EXPECT_EQ(*list.cells[0], &sprites[0]);
    list.count = 1;
    draw_list_draw(&list, 1);
    EXPECT_EQ(pixel(11, 11), 0x1111);
}

// Keys 50, 20 and 90 sort to Sprites 1, 0, 2. Drawing two cells paints block 1 (12..15) first and
// then block 0 (10..13), so their overlap shows 0x1111.
TEST_F(DrawLists, DrawsInListOrderOnlyTheCountGiven)
{
    sprites.assign(3, Sprite{});
    make_block(&sprites[0], 10, 10, 0x1111);
    make_block(&sprites[1], 12, 12, 0x2222);
    make_block(&sprites[2], 30, 30, 0x3333);
    sprites[0].depth_key = 50.0f;
    sprites[1].depth_key = 20.0f;
    sprites[2].depth_key = 90.0f;
    for (int i = 0; i < 3; ++i)
        draw_list_put(&list, i, &sprites[size_t(i)]);
    list.count = 3;
    draw_list_sort(&list);
    draw_list_draw(&list, 2);
    EXPECT_EQ(pixel(13, 13), 0x1111);   // the deeper key is drawn over the other
    EXPECT_EQ(pixel(12, 12), 0x1111);
    EXPECT_EQ(pixel(15, 15), 0x2222);
    EXPECT_EQ(pixel(31, 31), 0);        // beyond the count
}

// With effect_on set, the Sprite is drawn flipped top to bottom: its top row of 0x2222 lands at
// row 3.
TEST_F(DrawLists, EffectSpritesAreDrawnMirrored)
{
    sprites.assign(1, Sprite{});
    make_block(&sprites[0], 0, 0, 0x1111);
    SurfaceRect top = {0, 0, 4, 1};
    display_fill_surface(sprites[0].frames[0], 0x2222, &top);
    sprites[0].effect_on = 1;
    draw_list_put(&list, 0, &sprites[0]);
    list.count = 1;
    draw_list_draw(&list, 1);
    EXPECT_EQ(pixel(1, 3), 0x2222);   // upside down
    EXPECT_EQ(pixel(1, 0), 0x1111);
}

// Putting into a cell that is already filled swaps the Sprite pointer inside the existing block. A
// negative index is refused with 0.
TEST_F(DrawLists, PuttingACellAgainKeepsItsBlock)
{
    fill({1.0f, 2.0f});
    Sprite** cell = list.cells[1];
    ASSERT_EQ(draw_list_put(&list, 1, &sprites[0]), 1);
    EXPECT_EQ(list.cells[1], cell);
    EXPECT_EQ(*cell, &sprites[0]);
    EXPECT_EQ(draw_list_put(&list, -1, &sprites[0]), 0);
}

TEST(SpritesScroll, WalkOrRunOffsetToTheArrayAndTheExtras)
{
    // Walking adds the first offset (3) to the first count Sprites and to each non-null extra;
    // row[2] is beyond the count of 2 and stays at 0.
    Sprite row[3] = {};
    Sprite extra = {};
    sprites_scroll_y(2, row, 3.0f, 8.0f, &extra, nullptr, nullptr);
    EXPECT_FLOAT_EQ(row[0].y, 3.0f);
    EXPECT_FLOAT_EQ(row[1].y, 3.0f);
    EXPECT_FLOAT_EQ(row[2].y, 0.0f);
    EXPECT_FLOAT_EQ(extra.y, 3.0f);
    // With hero_run_anim set, the second offset (8) is added instead, so row[0] goes from 3 to 11.
    hero_run_anim = 1;
    sprites_scroll_y(1, row, 3.0f, 8.0f, nullptr, nullptr, &extra);
    EXPECT_FLOAT_EQ(row[0].y, 11.0f);
    EXPECT_FLOAT_EQ(extra.y, 11.0f);
}
