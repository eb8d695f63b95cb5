// The full-screen program.
#include "frame/main_loop.h"

int main()
{
    return game_main_fullscreen(nullptr);
}
