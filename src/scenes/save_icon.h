// The save point's pulsing icon, the shared save_icon_sprite made at start-up,
// as every field scene with a save point or a spring shows it: the pulse, the
// drawing, the hero's nearness and what touching it does.
#pragma once

#include <cstdint>

// Game ints and floats of save_icon_sprite.
constexpr int SAVE_ICON_INT_WIDTH = 0;             // the pulse's width and height
constexpr int SAVE_ICON_INT_HEIGHT = 1;
constexpr int SAVE_ICON_INT_DIRECTION = 2;         // 0 growing, 1 shrinking
constexpr int SAVE_ICON_INT_RESTORE_REQUEST = 15;  // restore_request: jump to the return point
constexpr int SAVE_ICON_FLOAT_RESTORE_ARRIVAL = 0; // restore_arrival: 1.0 after that jump

// The pulse's turning points: above the first it shrinks, below the second it grows.
constexpr int SAVE_ICON_PULSE_MAX = 49;
constexpr int SAVE_ICON_PULSE_MIN = 1;
// The hero is near when the centres are at most this far apart.
constexpr int SAVE_ICON_NEAR = 30;

// One step of the pulse.
void save_icon_pulse();
// Draws the icon where it stands, stretched to its pulse width, square.
void save_icon_draw();
// Whether the hero's centre lies within SAVE_ICON_NEAR of the icon's (both
// from the Sprites' sizes, halves in whole pixels; the distance truncated).
bool save_icon_hero_near();

// Nothing stays open on a save point or a spring: the status, skill and item
// menus and the combination screen shut, and the hero's input free.
void save_icon_menus_close();
// The hero on a spring: HP and MP each refilled to its maximum, with the star
// sound when it was short; the menus shut; then, when hook_due (the scene's
// title card gone), save_load_hook told hook_value and hook_number.
void save_icon_spring_heal(float hook_value, int32_t hook_number, bool hook_due);
