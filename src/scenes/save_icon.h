// The save point's pulsing icon, the shared save_icon_sprite made at start-up,
// as every field scene with a save point shows it: the pulse, the drawing and
// the hero's nearness.
#pragma once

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
