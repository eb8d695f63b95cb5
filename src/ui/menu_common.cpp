/*
 * Shared drawing helpers for the menus. menu_text and menu_textf put one line on the back buffer,
 * and menu_lines and menu_level_lines draw tables of lines. menu_level_lines picks each line's LV
 * 1 to 3 form from menu_skill_level. menu_skill_entry, menu_magic_entries and menu_combo_slots
 * read the hero's record to decide which entries show and what numbers fill them.
 */
#include "ui/menu_common.h"

#include "hero/hero_state.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/text.h"

#include <cstdarg>
#include <cstdio>

// Example with Blade Throw's band {126, 201, 205}: 125 uses give 1, 126 give 2, 201 to 205 give 3
// and 206 give 0, which menu_level_lines draws as nothing.
int menu_skill_level(SkillBand band, int32_t uses)
{
    if (uses < band.lv2_from)
        return 1;
    if (uses < band.lv3_from)
        return 2;
    if (band.lv3_to != 0 && uses > band.lv3_to)
        return 0;
    return 3;
}

void menu_text(int x, int y, uint32_t colour, const char* text)
{
    // An empty line shows nothing; the text log need not hear of it either.
    if (text && text[0])
        text_draw(text, x, y, colour, back_surface);
}

void menu_textf(int x, int y, uint32_t colour, const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer result to 255 characters and always ends it with a zero, so
    // menu_text gets a terminated line.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    menu_text(x, y, colour, line);
}

void menu_lines(const MenuLine* lines, int count, uint32_t colour)
{
    for (int i = 0; i < count; ++i)
        menu_text(lines[i].x, lines[i].y, colour, lines[i].text);
}

void menu_level_lines(const LevelLine* lines, int count, int x, int level, int number, uint32_t colour)
{
    // Any level outside 1 to 3, such as the 0 of a skill past its band, draws no line; otherwise
    // the level picks text[level - 1].
    if (level < 1 || level > 3)
        return;
    for (int i = 0; i < count; ++i)
        menu_textf(x, lines[i].y, colour, lines[i].text[level - 1], number);
}

void menu_skill_entry(const HeroState* hero, const SkillEntryLines& entry, int x)
{
    // Only a learned value of exactly 1 shows the entry.
    if (hero->skill_learned[entry.skill] != 1)
        return;
    const int32_t uses = hero->skill_uses[entry.skill];
    menu_level_lines(entry.lines, entry.line_count, x, menu_skill_level(skill_bands[entry.skill], uses), uses,
                     TEXT_GREEN);
}

static void magic_entry(const MagicEntryLines& entry, int level, int32_t uses, int32_t magic)
{
    // Each line is drawn on its own so that only the line at magic_line gets the hero's Magic; a
    // magic_line of -1 matches no line.
    for (int i = 0; i < entry.line_count; ++i)
        menu_level_lines(&entry.lines[i], 1, 340, level, i == entry.magic_line ? magic : uses, TEXT_GREEN);
}

void menu_magic_entries(const HeroState* hero, const MagicEntryLines& thunder, const MagicEntryLines& water)
{
    // Magic is cut to a whole number for the %d.
    const int32_t magic = int32_t(hero->magic);
    if (hero->thunder_learned == 1)
        magic_entry(thunder, menu_skill_level(thunder_band, hero->thunder_uses), hero->thunder_uses, magic);
    if (hero->water_learned == 1)
        magic_entry(water, menu_skill_level(water_band, hero->water_uses), hero->water_uses, magic);
}

void menu_combo_slots(const HeroState* hero, int x, int top_y, int spacing)
{
    static const char* const slot_labels[COMBO_SLOT_COUNT] = {"* Slot1 :", "* Slot2 :", "* Slot3 :"};
    static const float slot_strength[COMBO_SLOT_COUNT] = {0.0f, 20.0f, 30.0f};
    for (int k = 0; k < COMBO_SLOT_COUNT; ++k) {
        // Slot 1 always shows; slots 2 and 3 show from base_strength 20 and 30. Each keeps its
        // row, so a hidden slot 2 leaves a gap above slot 3.
        if (k > 0 && !(hero->base_strength >= slot_strength[k]))
            continue;
        const ComboSlot& slot = hero->combo_slots[k];
        const int y = top_y + spacing * k;
        menu_text(x, y, TEXT_GREEN, slot_labels[k]);
        // An undefined slot shows its label only.
        if (!slot.defined)
            continue;
        menu_text(x + 65, y, TEXT_GREEN, slot.name1);
        menu_text(x + 65, y + 15, TEXT_GREEN, "+");
        menu_textf(x + 75, y + 15, TEXT_GREEN, "(%dMP)", slot.cost1 + slot.cost2);
        menu_text(x + 65, y + 30, TEXT_GREEN, slot.name2);
    }
}


