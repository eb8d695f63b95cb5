// The mountain's monsters: five kinds (skeletons, skeleton Bs, spiders,
// flies, snakes), the statistics every monster room gives its three slots,
// the effects they throw and spray with their sounds, the lead monster's chase
// that starts a battle, and the battle itself, whose bookkeeping the mountain
// does on its own around the hero's side and the monsters' turn routines.
#pragma once

#include "platform/sprite.h"

enum MountainMonsterKind : int {
    MOUNTAIN_SKELETON,
    MOUNTAIN_SKELETON_B,
    MOUNTAIN_SPIDER,
    MOUNTAIN_FLY,
    MOUNTAIN_SNAKE,
};

// The battle effects the monsters throw and spray, made at every monster
// room's set-up and freed by its exits.
extern Sprite mountain_fireball_sprite;      // the skeletons' fireball
extern Sprite mountain_fire_sprite;          // and its burst, drawn 70x88
extern Sprite mountain_fireball_sprite_2;    // rooms 18, 20, 28: slot 2's own pair
extern Sprite mountain_fire_sprite_2;
extern Sprite mountain_ice_sprite;           // the flies' falling ice
extern Sprite mountain_ice_sprite_copy;      // a copy sharing its frames, never destroyed
extern Sprite mountain_spray_sprite;         // the spiders' and snakes' spit
extern Sprite mountain_blue_particle_sprite; // every monster's hit effect

// A monster Sprite of `kind` for battle slot 1, 2 or 3, made afresh.
void mountain_monster_sprite_make(Sprite* sprite, int kind, int slot);

// A monster room's set-up: its effect Sprites, its monsters' sounds, and its
// three monsters built with statistics from the hero's base values now.
void mountain_monsters_setup(int room);
// A monster room's monsters for one frame: the battle while one runs, or else
// the lead monster's chase and the monsters drawn. True when the hero escaped
// on this frame (he then stands on the room's escape spot).
bool mountain_monsters_frame(int room);
// What the end of every battle clears, won, escaped or lost: the hero's turn
// state and dodge bars, the battle's flags and its dead slots, and the input.
void mountain_battle_close();
// Frees the room's monster and effect Sprites (the exits of a monster room,
// and the scene's ways out).
void mountain_monsters_free();
