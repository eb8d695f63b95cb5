// The village's rooms: each one's blocking tests, doors and edges, and its
// drawing before the hero, in front of him and after him, in the order the
// scene's frame calls them.
#pragma once

// The room's walls, doors and edges and its drawing behind the hero. True
// when the scene was left and the call must end.
bool village_room_before();
// The pieces of rooms 5 and 4 drawn in front of the hero.
void village_room_front();
// What rooms 7, 6 and 1 draw and test after the hero has moved. True when the
// save point's return jump left the scene.
bool village_room_after_hero();
// The room's people's dialogues and shops; room 7 blocks the hero first.
void village_room_dialogues();
