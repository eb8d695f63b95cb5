// Room 4's save point: the pulsing icon that refills the hero's hit and magic
// points, and the return point it would lead to.
#pragma once

// Room 4's set-up: a hero brought back by the return point stands by the icon.
void save_icon_arrival();
// Room 4's drawing: the icon pulses, and shows once the title card is gone.
void mountain_save_icon_pulse();
// The hero near the icon, once the title card is gone: HP and MP refilled,
// the father's story over, no menu left open.
void save_icon_step();
