// The game's entry point: everything happens in start-up.
#include "game/scene/Startup.h"

int main() {
    return tesk::runGame();
}
