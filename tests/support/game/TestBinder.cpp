/*
 * Keeps a heroine held by raising her holder count once in grab() and again in each
 * registerRects() while she stays bound.
 */
#include "tests/support/game/TestBinder.h"

#include "game/player/PlayerCharacter.h"

namespace tesk::test {

TestBinder::TestBinder(GameScene& scene, std::int32_t layer) : FightingCharacter(scene, layer, 100000) {
    width = 64.0f;
    height = 160.0f;
}

void TestBinder::grab(PlayerCharacter& heroine) {
    heroine.setBindingEnemy(vx::dynamicPointerCast<FightingCharacter>(sharedFromThis()), kind);
    ++heroine.bindHolders;
    holding_ = &heroine;
}

void TestBinder::registerRects() {
    if (holding_ == nullptr) {
        return;
    }
    // Checked before counting, so a heroine who is already free gets neither a holder nor an
    // onHold call.
    if (!holding_->isBound()) {
        holding_ = nullptr; // she broke free
        return;
    }
    ++holding_->bindHolders;
    ++heldFrames;
    if (onHold) {
        onHold(*this, *holding_);
    }
}

} // namespace tesk::test
