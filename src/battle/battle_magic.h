// The two spells and the skill combinations of the hero's battle turn.
// Water runs before Thunder, both ahead of the skills; a combination sets its
// skills' chosen flags at the start of a call and is chained at its end.
#pragma once

struct HeroTurn;

// One frame of Water Magic while water_chosen is set.
void magic_water(const HeroTurn* turn);
// One frame of Thunder Magic while thunder_chosen is set.
void magic_thunder(const HeroTurn* turn);
// At the start of every call of the hero's side: starts a chosen combination
// (its first skill) or its second skill when due.
void combo_start(const HeroTurn* turn);
// At the end of every call, after the marker and the hit-point floor: decides
// whether a combination whose first skill has ended goes on.
void combo_chain(const HeroTurn* turn);
// Releases what a spell cut off in the middle still holds and forgets it;
// for leaving the game during a battle.
void magic_release();
// magic_release, and a combination cut off in the middle forgotten: the next
// one starts from its first skill. For the end of a game.
void magic_reset();
