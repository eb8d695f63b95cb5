// Game start-up and shutdown: what lives for the whole run.
#pragma once

#include "frame/main_loop.h"

// Start-up answers 1 when everything is made, 0 when the hero's Sprite cannot
// be made (the rest is skipped; the game runs on), or STARTUP_ESCAPED when
// Escape was pressed while it loaded (the game ends without a frame).
constexpr int STARTUP_ESCAPED = -1;

int game_startup();
int game_startup_fullscreen();
int game_shutdown();

// What shutdown calls to free the pictures a scene still holds when the game
// ends inside it (each frees only what is made). Defined with the scene table.
extern SceneFunction scene_release_table[];
extern const int scene_release_count;
