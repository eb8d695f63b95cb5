// The item menu: the first five pouch slots with what each item does; a
// slot's number key uses its item. On the field the item acts at once; on
// the hero's turn in a battle it is queued for the battle as the hero's
// action (only the Antidote acts at once) and the menu closes.
#pragma once

struct HeroState;

// One frame of the menu while item_menu_open is set. Keys 1 to 5 from key_state.
void item_menu(HeroState* hero);
