// Text panels: the bottom message panel, a dialogue panel at a chosen height
// and the shop list. Each draws one frame of its panel; the caller draws it on
// every frame it is to be seen and stops calling to close it.
#pragma once

struct BitmapImage;
struct Sprite;

constexpr int PANEL_SHOP_LINES = 15;

// Draws `image` keyed, the speaker (green) and the hint (yellow) above the
// message, and the message in up to five lines of 91 characters.
void panel_message(const char* message, const char* speaker, const char* hint, BitmapImage* image);
// Puts `panel` at (0, panel_y) and draws it, the speaker at speaker_y, the hint
// at hint_y, and the message in up to five lines below the speaker, each
// ending at the character its break names.
void panel_dialogue(const char* message, const char* speaker, const char* hint, Sprite* panel,
                    float panel_y, float speaker_y, float hint_y,
                    int break1, int break2, int break3, int break4, int break5);
// Puts `panel` at (x, y) stretched to width x height, the fifteen lines (a null
// line is left blank) and "Gold : N" gold_dy below the panel's top.
void panel_shop_list(const char* const lines[PANEL_SHOP_LINES], Sprite* panel, float x, float y,
                     float width, float height, float gold_dy, float gold_amount);
