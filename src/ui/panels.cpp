#include "ui/panels.h"

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "ui/menu_common.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

static const int panel_text_x = 50;
static const int line_spacing = 15;

// Message panel: its place and the cut of long messages.
static const int message_hint_y = 345;
static const int message_speaker_y = 360;
static const int message_first_line_y = 375;
static const int message_one_line_max = 70;   // up to this length, one uncut line
static const int message_slice = 91;          // characters per line of a longer one
static const int message_line_count = 5;

// Dialogue panel: a longer line needs a longer message to be shown.
static const int dialogue_line_count = 5;
static const int dialogue_chars_per_line = 90;
static const int dialogue_line_max = 499;

// Shop list: where the lines stand inside the panel.
static const float shop_text_dx = 30.0f;
static const float shop_first_line_dy = 35.0f;

// Draws characters first to last of a message of n characters, each end kept
// inside the message and the line buffer; first > last draws an empty line.
static void draw_slice(const char* message, int n, int64_t first, int64_t last, int x, int y)
{
    char line[dialogue_line_max + 1];
    if (first < 0)
        first = 0;
    if (last > n - 1)
        last = n - 1;
    if (last - first + 1 > dialogue_line_max)
        last = first + dialogue_line_max - 1;
    const size_t length = last >= first ? size_t(last - first + 1) : 0;
    if (length)
        std::memcpy(line, message + first, length);
    line[length] = '\0';
    text_draw(line, x, y, TEXT_GREEN, back_surface);
}

void panel_message(const char* message, const char* speaker, const char* hint, BitmapImage* image)
{
    bitmap_draw_to_back(image, 1);
    text_draw(speaker, panel_text_x, message_speaker_y, TEXT_GREEN, back_surface);
    text_draw(hint, panel_text_x, message_hint_y, TEXT_YELLOW, back_surface);

    const int n = int(std::strlen(message));
    if (n <= message_one_line_max) {
        text_draw(message, panel_text_x, message_first_line_y, TEXT_GREEN, back_surface);
        return;
    }
    // The cut falls on every 91st character, inside a word or not.
    for (int k = 0; k < message_line_count; ++k) {
        const int first = k * message_slice;
        if (first >= n)
            break;
        draw_slice(message, n, first, first + message_slice - 1, panel_text_x,
                   message_first_line_y + k * line_spacing);
    }
}

void panel_dialogue(const char* message, const char* speaker, const char* hint, Sprite* panel,
                    float panel_y, float speaker_y, float hint_y,
                    int break1, int break2, int break3, int break4, int break5)
{
    if (panel) {
        panel->x = 0.0f;
        panel->y = panel_y;
        sprite_draw(panel, back_surface);
    }
    text_draw(speaker, panel_text_x, int(speaker_y), TEXT_GREEN, back_surface);
    text_draw(hint, panel_text_x, int(hint_y), TEXT_YELLOW, back_surface);

    const int n = int(std::strlen(message));
    if (n <= message_one_line_max) {
        text_draw(message, panel_text_x, int(speaker_y + float(line_spacing)), TEXT_GREEN, back_surface);
        return;
    }
    // How many lines show follows from the length alone, not from the breaks.
    const int breaks[dialogue_line_count] = {break1, break2, break3, break4, break5};
    for (int k = 0; k < dialogue_line_count; ++k) {
        if (n <= k * dialogue_chars_per_line)
            break;
        const int64_t first = k == 0 ? 0 : int64_t(breaks[k - 1]) + 1;
        draw_slice(message, n, first, breaks[k], panel_text_x,
                   int(speaker_y + float((k + 1) * line_spacing)));
    }
}

void panel_shop_list(const char* const lines[PANEL_SHOP_LINES], Sprite* panel, float x, float y,
                     float width, float height, float gold_dy, float gold_amount)
{
    if (panel) {
        panel->x = x;
        panel->y = y;
        sprite_draw_scaled(panel, int(width), int(height), back_surface);
    }
    const int text_x = int(x + shop_text_dx);
    for (int k = 0; k < PANEL_SHOP_LINES; ++k)
        if (lines[k])
            text_draw(lines[k], text_x, int(y + shop_first_line_dy + float(line_spacing * k)), TEXT_GREEN,
                      back_surface);
    char gold[32];
    std::snprintf(gold, sizeof gold, "Gold : %d", int(gold_amount));
    text_draw(gold, text_x, int(y + gold_dy), TEXT_YELLOW, back_surface);
}
