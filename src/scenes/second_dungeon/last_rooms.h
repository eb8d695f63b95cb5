// The far end of the water dungeon: the Omniclops in room 46, and the chest
// of room 49 with the second scroll and its verse.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

// The scroll dialogue's clock: milliseconds since it opened, up to 2000.
struct ScrollDialogTimer {
    uint8_t started;
    float start;
    float now;
};

extern uint8_t scroll_dialog_open;              // the scroll dialogue shows
extern ScrollDialogTimer scroll_dialog_timer;

// Room 46's set-up: the Omniclops in slot 1, placeholders in slots 3 and 2.
void omniclops_setup();
// Out of battle: the Omniclops waits at stage 7 until the hero comes near.
void omniclops_hold();
// A battle frame in room 46; the Omniclops' fall moves the story on.
void omniclops_battle();

// Makes the chest of room 49, open once the scroll is taken.
void scroll_chest_make(Sprite* chest);
// The chest and the scroll dialogue (room 49, after the overlays).
void scroll_chest_step();
// The dialogue closed and its picture freed, as when the scene is left.
void scroll_dialog_clear();
