// The north forest, scene 5: the per-frame function the main loop calls, its
// one-time load, the music and river ambience, the order of a frame, the draw
// pass, the game over and every way out of the scene.
#pragma once

// One frame of the north forest.
void scene_north_forest();
// Leaving the scene for another (the village, the second dungeon): after the
// exit's own clean-up, frees the scene's pictures and sounds and clears the
// load flags. The caller sets the target and ends the pass.
void forest_leave_scene();
// Frees everything the scene still has made (shutdown inside the scene).
void north_forest_release();
