// The game's entry point: everything happens in start-up.
#include "game/front/Startup.h"

int main() {
    return tesk::runGame();
}
