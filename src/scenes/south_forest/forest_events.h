// The south forest's small events besides its monsters: the plant bed of
// rooms 2 and 20 (plants that stir under the hero's feet, four flowers), the
// purple leaf picked under the trees of room 20, and the spring of room 5,
// a pulsing light that restores hit and magic points.
#pragma once

struct PlantBed;

// The bed's plants (pool slots 7 to 40, in three rows) and flowers (41 to 44).
void forest_bed_make(const PlantBed* bed);
// After the sort: each plant whose bottom edge is under the hero's feet
// steps its animation.
void forest_plants_step();
// Before the draw list: the flowers step theirs.
void forest_flowers_animate();
// Room 20, after the overlay: the action menu under either tree until the
// leaf is picked, and the pick by key 1.
void forest_leaf_prompt();
// Room 5's set-up: the return road's arrival puts the hero where he was saved.
void forest_spring_arrival();
// Room 5, after its walls: the light grows and shrinks, drawn once the title
// card has finished.
void forest_spring_pulse();
// Room 5, after the overlay: near the light the hero is healed and his menus
// closed; false when the return road left the scene.
bool forest_spring_touch();
