// The port city's people as records: who a person is, what he says and
// sells, how a walker walks, and the mechanics every person's handler shares:
// the box that blocks the hero, the box where A opens and closes a dialogue,
// who faces whom while they talk, and where the dialogue and list panels go.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"
#include "ui/panels.h"

struct HeroState;
struct Sprite;

constexpr int NPC_SLOT_COUNT = 6;
constexpr int NPC_TEXT_SIZE = 256;
constexpr int NPC_REPLY_SIZE = 500;
constexpr int NPC_SPARE_TEXTS = 6;
constexpr int NPC_PAGES = 5;
constexpr int NPC_PAGE_LINES = 9;
constexpr int NPC_LIST_ROWS = 20;
constexpr int NPC_WAYPOINTS = 30;

// A row of a buy menu or of the item seller's goods.
struct NpcMenuEntry {
    float price;                     // Gold; 0: no row (a talk line carries 1.0)
    int32_t item;                    // ItemKind the item seller puts in the pouch
    char line1[NPC_TEXT_SIZE];       // the row's two list lines, numbered as stored
    char line2[NPC_TEXT_SIZE];
    char line3[NPC_TEXT_SIZE];       // never shown
    int32_t hp_restore;              // points a drink gives back
    int32_t mp_restore;
};

// A row of a weapon or armour seller's goods.
struct NpcEquipEntry {
    float price;                     // Gold; 0: no row
    int32_t item;                    // WeaponKind or ArmourKind
    char line1[NPC_TEXT_SIZE];
    char line2[NPC_TEXT_SIZE];
    char line3[NPC_TEXT_SIZE];       // never shown
};

// One person of the city; all zero while it serves nobody.
struct NpcRecord {
    Sprite* sprite;                  // a room pool Sprite, bound by npc_place
    uint8_t talking;                 // this person's dialogue is open
    PatrolWaypoint waypoints[NPC_WAYPOINTS];   // a walker's path: the cycle, then one extra point
    char greeting[NPC_TEXT_SIZE];    // shown while talking with no result pending
    char reply_text[NPC_REPLY_SIZE]; // result 3: the talk line of a buy menu
    char spare_texts[NPC_SPARE_TEXTS][NPC_TEXT_SIZE];           // read by nothing
    char speaker[NPC_TEXT_SIZE];     // the name over the dialogue
    char text_pages[NPC_PAGES][NPC_PAGE_LINES][NPC_TEXT_SIZE];  // read by nothing
    int32_t quiet;                   // nonzero: talkers neither turn nor show the panel
    int32_t pause_frame;             // a walker's frame while it pauses
    NpcMenuEntry menu[NPC_LIST_ROWS];
    NpcEquipEntry weapon_goods[NPC_LIST_ROWS];
    NpcEquipEntry armour_goods[NPC_LIST_ROWS];
    float walk_speed;                // pixels per frame
    float pause_start;               // clock milliseconds when the pause began
    float pause_now;                 // clock milliseconds at the latest check
    uint8_t pausing;
    int32_t waypoint_index;          // the point walked to
    int32_t waypoint_count;          // points in the cycle; one more follows it
    int32_t shown_room;              // the room on screen, written by the scene every frame
    int32_t id;                      // talking_to while this dialogue is open
    uint8_t one_action;              // a paid entry ends the dialogue and raises npc_menu_action
    int32_t entry_count;             // buyable rows; the row after them is the sale, back or talk line
};

extern NpcRecord npc_slots[NPC_SLOT_COUNT];   // the city's six people at a time

// Binds the Sprite to the record and puts it at (x, y).
void npc_place(NpcRecord* record, Sprite* sprite, float x, float y);
// Empties the record; the bound Sprite loses its two mirror bytes first.
void npc_reset(NpcRecord* record);

// A box around the person's position: half-width and half-height, bounds included.
struct NpcBox {
    float half_width, half_height;
};

// The five characters at which the dialogue panel cuts its lines.
struct NpcBreaks {
    int b1, b2, b3, b4, b5;
};

// Where a dialogue panel stands: its own top, the speaker's line, the hint's.
struct NpcPlacement {
    float panel_y, speaker_y, hint_y;
};
constexpr NpcPlacement NPC_PANEL_TOP = {-52.0f, 35.0f, 20.0f};
constexpr NpcPlacement NPC_PANEL_BOTTOM = {271.0f, 359.0f, 344.0f};

// The list panel's line of Gold for a shop or menu of four rows, and for a
// one-action record.
constexpr float NPC_GOLD_Y_FOUR_ROWS = 195.0f;
constexpr float NPC_GOLD_Y_ONE_ACTION = 65.0f;

// What the A key did in the talk box.
enum NpcToggle : int {
    NPC_TOGGLE_NONE = 0,        // nothing, or the dialogue opened
    NPC_TOGGLE_CLOSED = 1,      // the dialogue closed: the handler's own closing steps follow
    NPC_TOGGLE_END_FRAME = 2,   // A while someone else talks: the handler does nothing more
};

// The boxes of the sellers and of the services.
constexpr NpcBox NPC_SELLER_BLOCK_BOX = {30.0f, 10.0f};
constexpr NpcBox NPC_SELLER_TALK_BOX = {80.0f, 80.0f};

// Whether the hero's field Sprite lies in the box around the person.
bool npc_in_box(const NpcRecord* record, const HeroState* hero, NpcBox box);
// Undoes the hero's step of this frame while he stands in the box; a held
// hero (hero_held) has taken none and stays.
void npc_block(const NpcRecord* record, HeroState* hero, NpcBox box);
// The A key while the hero stands in the talk box: opens or closes this
// person's dialogue, then waits until 100 ms after the frame's start. A press
// that one talk box has used is not read by another in the same frame.
NpcToggle npc_talk_toggle(NpcRecord* record, HeroState* hero, NpcBox box);
// Ends the dialogue the way every handler does: no dialogue (nor the hold it
// was), no menus, nobody talked to.
void npc_dialogue_end(NpcRecord* record, HeroState* hero);
// Hero and person turn to each other.
void npc_face(const NpcRecord* record, HeroState* hero);
// The hero's field Sprite's centre x: its x plus half its width in whole pixels.
float npc_hero_centre_x(const HeroState* hero);
// Top when the hero stands low on the screen, else bottom.
NpcPlacement npc_placement_for(const HeroState* hero);
// The dialogue panel with the hint "a: Close Dialogue".
void npc_dialogue_draw(const char* message, const char* speaker, Sprite* panel, NpcPlacement placement,
                       NpcBreaks breaks);
// Where the list panel stands: right of the screen while the hero is on the left.
float npc_list_x(const HeroState* hero);
// The list panel at its place, stretched to its width plus `extra_width`,
// with the hero's Gold at `gold_y`; the panel goes back to (0, 0) after.
void npc_list_draw(const char* const* lines, Sprite* list_panel, const HeroState* hero, float extra_width,
                   float gold_y);
// The fifteen lines of a list: line1 and line2 of rows 0 to 6, line1 of row 7.
template <typename Entry>
void npc_list_lines(const Entry* rows, const char* lines[PANEL_SHOP_LINES])
{
    const int rows_with_two_lines = (PANEL_SHOP_LINES - 1) / 2;
    for (int row = 0; row < rows_with_two_lines; ++row) {
        lines[2 * row] = rows[row].line1;
        lines[2 * row + 1] = rows[row].line2;
    }
    lines[PANEL_SHOP_LINES - 1] = rows[rows_with_two_lines].line1;
}
// The list's Gold line: below a one-action record's row, or below a list of
// four rows; a list of another length keeps that distance below its rows.
float npc_gold_y(const NpcRecord* record);
// The rows a buying handler answers with digits 1 to n: four, or five or
// six when the record has that many.
int npc_rows_bought(const NpcRecord* record);
// The Gold left after paying a price, truncated toward zero.
int32_t npc_gold_after(int32_t gold, float price);
// The beep of a purchase refused.
void npc_beep(const HeroState* hero);
// Both mirror bytes: the Sprite drawn mirrored left-right (1) or not (0).
void npc_mirror(Sprite* sprite, uint8_t on);
// Whether the digit key 1 to 9 is newly pressed; it acts once.
bool npc_digit_pressed(int digit);
// Copies a text into a record's buffer, cut to fit.
void npc_text_set(char* buffer, int size, const char* text);
