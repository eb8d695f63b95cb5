// The four talisman symbols (red in room 36, black in 25, purple in 16, blue
// in the glade, room 6), used in that order with key 1 at their prompts; an
// active symbol shows its animated picture.
#pragma once

// Makes symbol_sprite anew from the picture of the room's symbol, if the room
// has one.
void talisman_symbol_make(int room);
// Rooms 16, 25 and 36: while the room's symbol is active, its picture at its
// place, one animation step.
void talisman_symbol_draw();
// The glade: the blue symbol where the glade keeps it, while it is active.
void talisman_glade_symbol_draw();
// The prompt of the current room's symbol and its key rule (frame step 15).
void talisman_prompts();
