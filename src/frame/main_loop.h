// The program entry, the one window, and the main loop that calls the current
// scene once per pass.
#pragma once

#include <cstdint>

#include "host/host.h"

// Scene numbers, the values of current_scene.
enum SceneId : int32_t {
    SCENE_TITLE = -1,
    SCENE_INTRO = 0,
    SCENE_INTRO_2 = 1,
    SCENE_VILLAGE = 2,
    SCENE_FIRST_DUNGEON = 3,
    SCENE_MOUNTAIN = 4,
    SCENE_NORTH_FOREST = 5,
    SCENE_STORY_KALIX = 6,
    SCENE_SECOND_DUNGEON = 7,
    SCENE_STORY_MASTER = 8,
    SCENE_SOUTH_FOREST = 9,
    SCENE_CITY = 10,
};
constexpr int SCENE_FIRST = SCENE_TITLE;
constexpr int SCENE_LAST = SCENE_CITY;
constexpr int SCENE_COUNT = SCENE_LAST - SCENE_FIRST + 1;

using SceneFunction = void (*)();
using WindowHandle = intptr_t;

// The scene each value of current_scene calls, from -1 at index 0; null where
// there is none. Defined with the scenes.
extern SceneFunction scene_table[SCENE_COUNT];

extern WindowHandle main_window;      // the game window; scenes post WM_DESTROY to it
extern void* app_instance;            // the program's instance
extern int32_t window_border_x;       // windowed: the client area's offset inside the window
extern int32_t window_border_y;
extern int32_t current_scene;         // the scene the main loop calls; written only by scenes
extern int32_t current_room;          // room within the scene, from 1
extern float play_time_seconds;       // whole seconds since the new game
extern float play_time_start;         // clock() / 1000 at the new game

// The frame protocol's flags, written only by scenes.
extern uint8_t scene_loaded;          // the scene has made its pictures, Sprites and sounds
extern uint8_t room_ready;            // the current room is set up
extern int32_t previous_room;         // the room the hero came from; 0: another scene

int game_main(void* instance);
int game_main_fullscreen(void* instance);
intptr_t window_proc(WindowHandle window, uint32_t message, intptr_t wparam, intptr_t lparam);
void save_load_hook(float value, int32_t number);

// The scene function current_scene selects, or null.
SceneFunction scene_function(int32_t scene);

// The end of every scene frame: wait until 30 ms have passed since the
// frame's start, present, then the Escape test.
void frame_end();
// The Escape test alone: posts WM_DESTROY and stops all sound when Escape is down.
void frame_escape_test();
