// What the title and the story scenes share: their timers, the white flash,
// the loading screen and the bottom dialogue panel.
#pragma once

#include <cstdint>

struct BitmapImage;
struct Sprite;

// A timer on the run clock (clock() milliseconds).
struct StoryTimer {
    uint8_t running;
    float start;
    float latest;
};

// Where the dialogue panel puts its speaker and its lines.
constexpr int STORY_TEXT_X = 50;
constexpr int STORY_SPEAKER_Y = 360;
constexpr int STORY_FIRST_LINE_Y = 375;
constexpr int STORY_LINE_STEP = 15;
constexpr int STORY_MAX_LINES = 4;

// A portrait and where it stands beside the panel.
struct StoryPortrait {
    Sprite* sprite;
    int x, y;
};

// The run clock in milliseconds.
float story_clock();
// Clears a timer: not running, both times 0.
void story_timer_clear(StoryTimer* timer);
// Runs a timer: started on the run clock when it is not running, the time
// stored on every call. True once `ms` have passed since it started; the
// caller then stops or clears it.
bool story_timer_over(StoryTimer* timer, float ms);
// flash_image drawn keyed over the back buffer.
void story_flash();
// Black with the loading picture, presented at once.
void story_loading_screen();
// One line in green through text_buffer.
void story_text(int x, int y, const char* text);
// The bottom panel: dialogue_box_image keyed, the portrait (when it has a
// Sprite), the speaker and up to four lines (null ends them early).
void story_say(const char* speaker, const char* const* lines, int count, StoryPortrait portrait);
