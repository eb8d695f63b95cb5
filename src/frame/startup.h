// Game start-up and shutdown: what lives for the whole run.
#pragma once

int game_startup();
int game_startup_fullscreen();
int game_shutdown();
