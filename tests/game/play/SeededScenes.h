#pragma once
// Every game scene of the run seeded alike as it first shows, so runs with the same keys repeat.
#include "engine/game/Application.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/game/RunningGame.h"

#include <cstdint>

namespace tesk::test {

class SeededScenes {
public:
    explicit SeededScenes(std::uint32_t seed)
        : seeder_(vx::game::Application::instance().frameStartListeners(), [this, seed] {
              if (GameScene* scene = runningScene(); scene != nullptr && scene != seeded_) {
                  scene->seed(seed);
                  seeded_ = scene;
              }
          }) {}

private:
    const GameScene* seeded_ = nullptr;
    ScopedListener seeder_;
};

} // namespace tesk::test
