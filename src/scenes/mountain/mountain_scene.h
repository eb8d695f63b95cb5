// The mountain (scene 4): the path between the home village and the first
// dungeon, with its caves, mazes, monsters, the Talisman's wind spots and the
// portal. One call runs one frame; the first call after entry loads the scene.
#pragma once

// One frame of the mountain.
void scene_mountain();
// Frees whatever the mountain still has made; shutdown calls it.
void mountain_release();

// Loads the mountain's music, "mountain.wav", into snd_mountain_music.
void mountain_music_load();

// The portal of room 34: into the first dungeon's room 1.
void mountain_leave_through_portal();
// The save point's return point: to the scene and room it names.
void mountain_leave_to_return_point();
