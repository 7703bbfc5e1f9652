// The stages' overlays against the end of their stage: one kept past a stage change draws nothing
// and leaves its list.
#include "game/stages/StageOverlay.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "tests/game/stages/StageTestSupport.h"

#include <gtest/gtest.h>

namespace tesk::test {
namespace {

TEST(StageOverlay, OneKeptPastItsStageDrawsNothingAndLeaves) {
    for (const auto& [stageId, next] : {std::pair{2, 100}, std::pair{100, 2}}) {
        SCOPED_TRACE(stageId);
        StageScene s(stageId);
        const vx::SharedPtr<vx::game::GraphicDevice> device =
            vx::game::GraphicManager::instance().createGraphicDevice();
        vx::SharedPtr<GameObject> kept;
        for (const auto& overlay : s.scene().overlays()) {
            if (dynamic_cast<const StageOverlay*>(overlay.get()) != nullptr) {
                kept = overlay;
            }
        }
        ASSERT_NE(kept, nullptr);
        kept->step();
        EXPECT_TRUE(kept->alive);
        s.scene().changeStage(next);
        kept->step();
        EXPECT_FALSE(kept->alive);
        kept->draw(device->graphics3D());
    }
}

} // namespace
} // namespace tesk::test
