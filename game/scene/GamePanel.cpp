#include "game/scene/GamePanel.h"

#include "engine/core/MakeShared.h"
#include "game/scene/Stage.h"
#include "game/ui/GameInfoPanel.h"

namespace tesk {

void GamePanel::update() {
    if (!scene_) {
        scene_.emplace(saveSlot_);
    }
    // The HUD is made once, as this panel's only child.
    if (children().empty() && isActive()) {
        const auto hud = vx::makeShared<GameInfoPanel>(*scene_);
        scene_->setHud(hud);
        addChild(hud);
    }
    // Covered by another panel, the game waits.
    if (!isActive()) {
        return;
    }
    scene_->hidden = false;
    scene_->update(true);
}

void GamePanel::draw3D(vx::game::Graphics3D& graphics) {
    if (scene_) {
        scene_->draw(graphics);
    }
}

void GamePanel::draw2D(vx::game::Graphics2D& graphics) {
    if (scene_) {
        scene_->getStage()->draw2D(graphics);
    }
}

} // namespace tesk
