/*
 * Runs the talisman puzzle of four rooms. Each SymbolRow ties a room to its byte of
 * hero_state.puzzle_flags, its picture, its drawing place and its prompt zone. talisman_prompts
 * finds the current room's row and, while the hero stands in the zone, draws the ACTION panel and
 * reads key 1. key_rule then either sets the byte to 1 with the portal sound or beeps, so the
 * symbols go active red, black, purple, then blue. Active symbols are drawn from the one shared
 * symbol_sprite, which talisman_symbol_make rebuilds from the room's picture.
 */
#include "scenes/north_forest/talisman.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/story/story_common.h"
#include "ui/menu_common.h"

namespace {

// One symbol per room. The zone bounds are tested against the field Sprite's x and y; the glade's
// row leaves its place and zone at 0 because both are kept elsewhere.
struct SymbolRow {
    int8_t room;
    int8_t flag;                 // its byte of puzzle_flags
    const char* picture;
    float x, y;                  // where it is drawn (the glade keeps its own)
    float zone_x_min, zone_x_max, zone_y_min, zone_y_max;
};

// Looked up by room. Rooms 36 and 16 share the same place and zone numbers, and every zone here
// other than the glade's starts at x 294 or more.
constexpr SymbolRow symbols[] = {
    {36, PUZZLE_RED_SYMBOL, "./Particles/symbolred.bmp", 390, 135, 421, 461, 109, 129},
    {25, PUZZLE_BLACK_SYMBOL, "./Particles/symbolblack.bmp", 270, 135, 294, 329, 122, 146},
    {16, PUZZLE_PURPLE_SYMBOL, "./Particles/symbolpurple.bmp", 390, 135, 421, 461, 109, 129},
    {6, PUZZLE_BLUE_SYMBOL, "./Particles/symbolblue.bmp", 0, 0, 0, 0, 0, 0},
};

// The glade keeps its prompt zone in this wall record, moved with the map.
constexpr int glade_zone_record = 11;
constexpr int prompt_hold_x = 250;          // the panel moves away from a hero left of this
// The glade panel's x when the hero stands left of prompt_hold_x; its option text then sits 30
// further right, at 360.
constexpr int glade_panel_away_x = 330;
constexpr uint32_t key_wait_ms = 100;

// Linear search of symbols. It returns nullptr for a room without a symbol, which callers take as
// nothing to make or draw.
const SymbolRow* symbol_of(int room)
{
    for (const SymbolRow& row : symbols)
        if (row.room == room)
            return &row;
    return nullptr;
}

// Returns a reference, so key_rule can both test the byte and set it.
uint8_t& flag(int index)
{
    return hero_state.puzzle_flags[index];
}

// Advances the shared symbol_sprite one animation step and draws it at whatever x and y it already
// holds, so callers place it first.
void symbol_step()
{
    sprite_animate(&symbol_sprite);
    sprite_draw(&symbol_sprite, back_surface);
}

void portal()
{
    sound_play(snd_portal, 0);
}

void beep()
{
    sound_play(hero_state.battle_sounds[BATTLE_SOUND_BEEP], 0);
}

// Each symbol needs the one before it; an active red or blue symbol beeps
// again, an active black or purple one stays silent.
void key_rule(const SymbolRow& symbol)
{
    // own refers into puzzle_flags; writing 1 here is what marks the symbol active for the drawing
    // functions.
    uint8_t& own = flag(symbol.flag);
    switch (symbol.flag) {
    case PUZZLE_RED_SYMBOL:
        if (own == 0) {
            portal();
            own = 1;
        } else {
            beep();
        }
        break;
    case PUZZLE_BLACK_SYMBOL:
    case PUZZLE_PURPLE_SYMBOL:
        if (own == 1)
            break;
        // The needed predecessor is read as the flag one index below this one, so the order of the
        // PUZZLE_ constants is what chains red, black and purple. For example, with black at 1 and
        // purple at 0, key 1 at purple plays the portal and sets purple to 1.
        if (flag(symbol.flag - 1) == 1) {
            portal();
            own = 1;
        } else {
            beep();
        }
        break;
    case PUZZLE_BLUE_SYMBOL:
        // Blue also needs the first room monster slain (hp at 0 or below) and purple active. A
        // blue symbol already used fails own == 0 and so beeps.
        if (room_monsters[0].hp <= 0 && flag(PUZZLE_PURPLE_SYMBOL) == 1 && own == 0) {
            portal();
            own = 1;
        } else {
            beep();
        }
        break;
    default:
        break;
    }
}

// Does nothing unless hold_key_take reports key 1; otherwise it applies the rule and then waits
// key_wait_ms through clock_wait.
void key_one(const SymbolRow& symbol)
{
    if (!hold_key_take(DIK_1))
        return;
    key_rule(symbol);
    clock_wait(key_wait_ms);
}

// Inclusive on all four sides: a hero at exactly x_max or y_max counts as inside.
bool inside(float x, float y, float x_min, float x_max, float y_min, float y_max)
{
    return x >= x_min && x <= x_max && y >= y_min && y <= y_max;
}

void room_prompt(const SymbolRow& symbol)
{
    const Sprite* hero = hero_state.field_sprite;
    if (!inside(hero->x, hero->y, symbol.zone_x_min, symbol.zone_x_max, symbol.zone_y_min, symbol.zone_y_max))
        return;
    // Red shows no prompt at all until the riddle key item is set, so its key rule cannot run
    // before then.
    if (symbol.flag == PUZZLE_RED_SYMBOL && hero_state.key_items[KEY_RIDDLE_READ] == 0)
        return;
    sprite_draw_at(&menu_box_sprite, 0, 0);
    menu_text(30, 35, TEXT_YELLOW, "ACTION");
    // Every room zone starts right of prompt_hold_x, so the option line is shown there. key_one
    // runs whether or not it is drawn.
    if (hero->x >= prompt_hold_x)
        menu_text(30, 50, TEXT_GREEN, "1. Use Kiyoki's Talisman");
    key_one(symbol);
}

void glade_prompt(const SymbolRow& symbol)
{
    const Sprite* hero = hero_state.field_sprite;
    const CollisionRect& zone = collision_rects[glade_zone_record];
    if (!inside(hero->x, hero->y, zone.x_min, zone.x_max, zone.y_min, zone.y_max))
        return;
    // A hero on the right gets the panel at x 0, one on the left gets it at 330. For example, a
    // hero at x 200 has ACTION drawn at 360 and the option at 360.
    const bool right = hero->x >= prompt_hold_x;
    const int panel_x = right ? 0 : glade_panel_away_x;
    sprite_draw_at(&menu_box_sprite, float(panel_x), 0);
    menu_text(panel_x + 30, 35, TEXT_YELLOW, "ACTION");
    menu_box_sprite.x = 0;
    menu_box_sprite.y = 0;
    menu_text(right ? 30 : 360, 50, TEXT_GREEN, "1. Use Kiyoki's Talisman");
    key_one(symbol);
}

} // namespace

// Leaves symbol_sprite as it was for a room without a symbol. Otherwise it rebuilds it as a
// four-frame CYCLE_SPRITE whose one animation row runs frames 0 to 3, every frame cut from the
// row's picture.
void talisman_symbol_make(int room)
{
    static constexpr AnimRow rows[] = {{0, {0, 1, 2, 3, ROW_END}}};
    const SymbolRow* symbol = symbol_of(room);
    if (!symbol)
        return;
    const FrameCut cuts[] = {{symbol->picture, 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 0, 1}, {nullptr, 3, 1, 1}};
    forest_make(SpriteRecipe{&symbol_sprite, 150, 99, 4, CYCLE_SPRITE, cuts, 4, BUILD_TABLE(rows), 8, 0});
}

// Draws only the current room's symbol, and only once its flag is exactly 1. Its place is copied
// from the row on each call.
void talisman_symbol_draw()
{
    const SymbolRow* symbol = symbol_of(current_room);
    if (!symbol || flag(symbol->flag) != 1)
        return;
    symbol_sprite.x = symbol->x;
    symbol_sprite.y = symbol->y;
    symbol_step();
}

// Keeps symbol_sprite's position as the glade set it, since the glade's row holds no place.
void talisman_glade_symbol_draw()
{
    if (flag(PUZZLE_BLUE_SYMBOL) == 1)
        symbol_step();
}

// At most one listed room matches current_room, and each listed room has a row, so the lookup
// below finds one. The glade uses its moving zone; the other rooms use their fixed ones.
void talisman_prompts()
{
    for (int room : {16, 36, 25, 6}) {
        if (current_room != room)
            continue;
        const SymbolRow& symbol = *symbol_of(room);
        if (room == 6)
            glade_prompt(symbol);
        else
            room_prompt(symbol);
    }
}
