// The windowed program.
#include "frame/main_loop.h"

int main()
{
    return game_main(nullptr);
}
