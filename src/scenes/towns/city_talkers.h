// The city's ordinary people: those who stand in one place and those who
// walk a path of points through several rooms, both of whom stop the hero,
// and talk when he presses A near them.
#pragma once

#include "scenes/towns/city_npc_records.h"

// Where A reaches a standing person and a walker.
constexpr NpcBox NPC_TALKER_TALK_BOX = {60.0f, 40.0f};
constexpr NpcBox NPC_WALKER_TALK_BOX = {50.0f, 30.0f};

// One frame of a standing person: he animates, blocks the hero and shows
// his line while his dialogue is open.
void npc_talk(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5);
// One frame of a walker, whichever room is shown: he walks on towards his
// point, seen only while that point lies in the shown room, where he stops
// for the hero, turns to him and talks.
void npc_wander(NpcRecord* record, HeroState* hero, Sprite* panel, int b1, int b2, int b3, int b4, int b5);
