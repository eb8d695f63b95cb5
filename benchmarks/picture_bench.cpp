// How drawing pictures compares with copying the same bytes with memcpy:
// a full-screen BitmapImage opaque and keyed, and a hundred keyed 44x44 Sprites.
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// A 640x480 screen and a hundred 44x44 sprites.
constexpr int W = 640, H = 480;
// Two bytes a pixel, as the 16-bit pictures here have them.
constexpr size_t SCREEN_BYTES = size_t(W) * H * 2;
constexpr int SPRITES = 100, SIDE = 44;
// Every sprite benchmark reports this same byte count, so their rates compare with memcpy_sprites.
constexpr size_t SPRITE_BYTES = size_t(SPRITES) * SIDE * SIDE * 2;

// Half the pixels are the colour key, in runs as a picture has them.
uint16_t picture_pixel(int x, int y)
{
    // Squares of 8x8 alternate: one in two is 0, and the others have bit 15 set, so they are never
    // 0.
    return ((x / 8 + y / 8) % 2) ? 0 : uint16_t(0x8000 | (x + y));
}

void memcpy_screen(benchmark::State& state)
{
    std::vector<uint16_t> source(size_t(W) * H, 0x1234), target(size_t(W) * H);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), SCREEN_BYTES);
        // Keeps the compiler from dropping the copy, whose result is never read.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SCREEN_BYTES));
}

void bitmap_draw_screen(benchmark::State& state, int keyed)
{
    BitmapImage image{};
    bitmap_create(&image, 0, 0, W, H, 16);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.pixels[y * W + x] = picture_pixel(x, y);
    // The pixels are filled here rather than loaded, so the loaded flag is set by hand.
    image.flags |= BITMAP_LOADED;
    std::vector<uint16_t> target(size_t(W) * H);
    for (auto _ : state) {
        // The target's pitch is W * 2 bytes, one 16-bit screen row.
        bitmap_draw(&image, target.data(), W * 2, keyed);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SCREEN_BYTES));
    bitmap_destroy(&image);
}

void bitmap_draw_opaque(benchmark::State& state) { bitmap_draw_screen(state, 0); }
void bitmap_draw_keyed(benchmark::State& state) { bitmap_draw_screen(state, 1); }

void memcpy_sprites(benchmark::State& state)
{
    std::vector<uint16_t> source(SPRITE_BYTES / 2, 0x1234), target(SPRITE_BYTES / 2);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), SPRITE_BYTES);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SPRITE_BYTES));
}

// The same hundred 44x44 blocks copied row by row into a screen, as a blit
// without a key would copy them.
void memcpy_sprite_rows(benchmark::State& state)
{
    std::vector<uint16_t> source(size_t(SIDE) * SIDE, 0x1234), target(size_t(W) * H);
    for (auto _ : state) {
        for (int i = 0; i < SPRITES; ++i) {
            // Taken modulo the free width and height, every block lies inside the screen. For i =
            // 20, x is 1060 % 596 = 464 and y is 740 % 436 = 304.
            const int x = (i * 53) % (W - SIDE), y = (i * 37) % (H - SIDE);
            for (int row = 0; row < SIDE; ++row)
                std::memcpy(&target[size_t(y + row) * W + x], &source[size_t(row) * SIDE], SIDE * 2);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SPRITE_BYTES));
}

void sprite_draws(benchmark::State& state, bool effect)
{
    // The sprites draw onto back_surface, so the display is started at 640x480 first and shut down
    // at the end.
    display_init(W, H, 16, 1);
    Sprite sprite{};
    sprite_create(&sprite, 0, 0, SIDE, SIDE, 1, SPRITE_STATIC | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0, 16);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            sprite.frames[0]->pixels[y * SIDE + x] = picture_pixel(x, y);
    for (auto _ : state) {
        for (int i = 0; i < SPRITES; ++i) {
            // The same places as memcpy_sprite_rows, so the two compare block for block.
            sprite.x = float((i * 53) % (W - SIDE));
            sprite.y = float((i * 37) % (H - SIDE));
            if (effect)
                sprite_draw_fx(&sprite, back_surface);
            else
                sprite_draw(&sprite, back_surface);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SPRITE_BYTES));
    sprite_destroy(&sprite);
    display_shutdown();
}

void sprite_draw_hundred(benchmark::State& state) { sprite_draws(state, false); }
void sprite_draw_fx_hundred(benchmark::State& state) { sprite_draws(state, true); }

} // namespace

// Each function is registered as its own benchmark, and BENCHMARK_MAIN supplies main.
BENCHMARK(memcpy_screen);
BENCHMARK(bitmap_draw_opaque);
BENCHMARK(bitmap_draw_keyed);
BENCHMARK(memcpy_sprites);
BENCHMARK(memcpy_sprite_rows);
BENCHMARK(sprite_draw_hundred);
BENCHMARK(sprite_draw_fx_hundred);

BENCHMARK_MAIN();
