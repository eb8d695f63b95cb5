// The status menu: the hero's character sheet with his statistics, one of
// four right-hand pages (two skill pages, the combinations, the magic), the
// equipment, the play time, the key items with a browsing cursor, the pouch,
// the scroll reader and the way to the kingdom map and the combination
// screen. One frame per call while status_menu_open is set.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

struct HeroState;

// Right-hand pages.
enum StatusPage : int32_t {
    STATUS_PAGE_SKILLS = 0,
    STATUS_PAGE_SKILLS_2 = 1,
    STATUS_PAGE_COMBOS = 2,
    STATUS_PAGE_MAGIC = 3,
};

// Game ints of menu_box_sprite that hold the scroll reader's state.
constexpr int MENU_BOX_INT_SCROLL_OPEN = 5;       // scroll_open: the reader is open
constexpr int MENU_BOX_INT_SCROLL_LOADED = 6;     // scroll_picture_loaded: its picture is made
// Game int of each ailment icon that says it has been made.
constexpr int AILMENT_ICON_INT_MADE = 0;

extern int32_t status_menu_page;      // StatusPage; back to the first on every opening
extern int32_t key_item_cursor;       // selected key-item slot, 0 to 19; kept for the whole run
extern Sprite scroll_picture;         // 200x180, the picture of the scroll being read
extern Sprite defense_down_icon;      // 44x44, "./guis.bmp" cell (4, 1)
extern Sprite attack_down_icon;       // 44x44, "./guis.bmp" cell (3, 1)

// One frame of the menu. Keys S, D, W, X, A, Left and Right from key_state.
void status_menu(HeroState* hero);

// Frees the pictures the menu made (shutdown).
void status_menu_release();

// Frees the pictures and puts the menu's state back as the program starts
// it: the reader shut, the first page, the cursor on slot 1. A reader left
// open would otherwise hold the next game's cursor on a scroll he does not
// own.
void status_menu_reset();
