// The game on the headless host, driven by a key script.
#include "runner/runner.h"

int main(int argc, char** argv)
{
    return runner_main(argc, argv);
}
