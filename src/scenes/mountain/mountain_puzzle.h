// The Talisman's wind spots: seventeen rooms show the symbol; in sixteen the
// hero may press 1 near it to use the Talisman. Five spots used in the right
// order (the one whose room has no wind is next) open the portal of room 34;
// three more reveal the voice that gives the clue. The rest only beep.
#pragma once

#include <cstdint>

#include "platform/sprite.h"

extern Sprite glow_ring_sprite;         // "./Particles/yellow_ring.bmp", drawn 100x100 on a used spot
extern Sprite mountain_symbol_sprite;   // "./Particles/symbol.bmp", the spot itself

// puzzle_flags bytes of the mountain.
constexpr int TALISMAN_CHAIN_FIRST = 0;   // rooms 6, 9, 17, 21, 32 set bytes 0 to 4 in turn
constexpr int TALISMAN_PORTAL_OPEN = 4;   // the fifth: the portal is open
constexpr int TALISMAN_LEDGE_WEST = 5;    // room 35
constexpr int TALISMAN_LEDGE_EAST = 6;    // room 36
constexpr int TALISMAN_VOICE = 7;         // room 34, after both ledges: the voice speaks

// The spot of room 34, where the panorama is at -800.
constexpr float TALISMAN_LEDGE_SPOT_X = 225.0f;
constexpr float TALISMAN_LEDGE_SPOT_Y = 65.5f;

// Makes the two Sprites as the scene's load does.
void talisman_sprites_make();
// Remakes the symbol exactly as the load made it.
void talisman_symbol_remake();
void talisman_sprites_free();

// Draws the spot of `room` (rooms other than 34), glowing when it is used.
void talisman_spot_draw(int room);
// Room 34's spot where it stands now, with the glow of the open portal or of
// the voice.
void talisman_portal_look();
// In front of the hero in room 34: the pillars glow while the portal is open.
void talisman_portal_front_glow();
// Room 34's portal, between its side exits and its bottom exit: the first
// frame in the circle starts the portal's sound and freezes the hero; once the
// sound has ended he leaves for the first dungeon. True when he has left.
bool talisman_portal_use();
// The prompt near a spot and the use of the Talisman with key 1.
void talisman_prompt();
