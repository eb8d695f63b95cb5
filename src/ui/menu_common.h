// What every menu and the overlay share: texts at fixed places, the lines of a
// skill that change with its level, the skill level bands, Sprites drawn at a
// place, and BitmapImages drawn into the locked back buffer.
#pragma once

#include <cstdint>

#include "hero/hero_state.h"

struct BitmapImage;
struct Sprite;

// A fixed text and its place.
struct MenuLine {
    int x, y;
    const char* text;
};

// One line of a skill's entry in its LV 1, LV 2 and LV 3 forms (the same
// text three times where the level does not change it). A "%d" in a text
// stands for the number the caller gives (a use counter, or Magic).
struct LevelLine {
    int y;
    const char* text[3];
};

// A skill's level by its use counter: LV 2 from lv2_from, LV 3 from lv3_from
// up to lv3_to (0: no upper end); above lv3_to no level and no line.
struct SkillBand {
    int lv2_from;
    int lv3_from;
    int lv3_to;
};

// By SkillIndex; then Thunder and Water Magic.
constexpr SkillBand skill_bands[SKILL_COUNT] = {
    {101, 250, 0},   // Air Strike
    {101, 250, 0},   // Escape
    {126, 201, 205}, // Blade Throw
    {101, 251, 0},   // Moon Blade
    {51, 101, 0},    // Twirl Throw
    {101, 251, 0},   // Double Strike
    {101, 181, 0},   // Shadows Strike
    {146, 251, 0},   // Fast Strike
};
constexpr SkillBand thunder_band = {101, 250, 0};
constexpr SkillBand water_band = {151, 251, 0};

// 1 to 3, or 0 above the band's end.
int menu_skill_level(SkillBand band, int32_t uses);

// One line of text on the back buffer.
void menu_text(int x, int y, uint32_t colour, const char* text);
// One line formatted printf-style (at most 255 characters).
void menu_textf(int x, int y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void menu_lines(const MenuLine* lines, int count, uint32_t colour);
// The lines of one entry at `level` (1 to 3; 0 draws nothing), each at x with
// `number` put in for its "%d".
void menu_level_lines(const LevelLine* lines, int count, int x, int level, int number, uint32_t colour);

// A skill's entry on a menu page: its lines in their three level forms, "%d"
// the skill's use counter.
struct SkillEntryLines {
    int skill;          // SkillIndex
    int line_count;
    LevelLine lines[3];
};

// A magic's entry; "%d" is its use counter, except on the line at
// magic_line, where it is the hero's Magic (-1: no such line).
struct MagicEntryLines {
    int line_count;
    int magic_line;
    LevelLine lines[4];
};

// Draws a skill's entry at x when the skill is learned.
void menu_skill_entry(const HeroState* hero, const SkillEntryLines& entry, int x);
// Draws Thunder's and Water's entries at x 340, each when it is learned.
void menu_magic_entries(const HeroState* hero, const MagicEntryLines& thunder, const MagicEntryLines& water);

// The combination slots as the menus and the combination screen list them:
// "* Slot1 :" at (x, top_y) and, when defined, its two names, "+" and the
// summed cost 65 pixels to the right; slot 2 `spacing` pixels lower from
// base_strength 20, slot 3 twice that from 30.
void menu_combo_slots(const HeroState* hero, int x, int top_y, int spacing);
