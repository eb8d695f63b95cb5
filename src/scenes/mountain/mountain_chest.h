// The chest of cave room 31 that gives the hero the Bastilik Steel, once.
#pragma once

#include "platform/sprite.h"

// "./Particles/chestandstuff.bmp": frame 0 closed, 1 open; game int 0 is the
// notice-shown flag, game int 1 the notice's frame counter.
extern Sprite bastilik_chest_sprite;

// Room 31's set-up: the chest made anew, open when the steel is owned.
void chest_make();
// Room 31's drawing, right after its picture.
void chest_draw();
// Every frame in room 31: the notice, and A near the closed chest opens it.
void chest_step();
void chest_free();
