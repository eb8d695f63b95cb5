// Text drawn straight onto a surface, one line per call.
#pragma once

#include <cstdint>

struct Surface;

// Colour references (0x00BBGGRR) the game draws with.
constexpr uint32_t TEXT_GREEN = 0x00FF00;
constexpr uint32_t TEXT_YELLOW = 0x00FFFF;
constexpr uint32_t TEXT_RED = 0x0000FF;
constexpr uint32_t TEXT_ORANGE = 0x00C8FF;
constexpr uint32_t TEXT_VERSE = 0x00B4FF;
constexpr uint32_t TEXT_SAND = 0x64C8FA;     // the Second Scroll's light sand (250, 200, 100)

// Every colour above: the placeholder pictures' fills are chosen so that each
// stands out from them.
constexpr uint32_t text_colours[] = {TEXT_GREEN, TEXT_YELLOW, TEXT_RED, TEXT_ORANGE, TEXT_VERSE, TEXT_SAND};

extern char text_buffer[256];     // scratch line the menus and scenes format into
extern const char empty_text[];   // the empty line

// Draws `text` with its top-left corner at (x, y) in `colour` over a
// transparent background. 1, or 0 when the surface cannot be drawn on.
int text_draw(const char* text, int x, int y, uint32_t colour, Surface* surface);

// Told of every line drawn (the headless runner writes them down); null: nobody.
using TextObserver = void (*)(const char* text, int x, int y, uint32_t colour);
extern TextObserver text_observer;
