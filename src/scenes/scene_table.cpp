// Which function each scene number calls; a number without one calls nothing.
#include "frame/main_loop.h"

SceneFunction scene_table[SCENE_COUNT] = {
    nullptr,   // -1 title
    nullptr,   //  0 opening story
    nullptr,   //  1 opening story
    nullptr,   //  2 village
    nullptr,   //  3 first dungeon
    nullptr,   //  4 mountain
    nullptr,   //  5 north forest
    nullptr,   //  6 the villain's story
    nullptr,   //  7 second dungeon
    nullptr,   //  8 the master's story
    nullptr,   //  9 south forest
    nullptr,   // 10 port city
};
