#include "game/scene/GamePanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/front/GameOverPanel.h"
#include "game/front/UIKeyManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/Stage.h"
#include "game/ui/GameInfoPanel.h"
#include "game/ui/MenuPanel.h"

namespace tesk {

void GamePanel::update() {
    if (!scene_) {
        // A panel closed before its first update never builds a scene: the scene's own panels would
        // outlive it on the Window.
        if (!isActive()) {
            return;
        }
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
    const vx::SharedPtr<PlayerCharacter> player = scene_->getPlayer();
    if ((!player->action || player->freeState()) && UIKeyManager::instance().isPressed(UIKey::Menu)) {
        vx::game::Window::instance().addChild(vx::makeShared<MenuPanel>(*scene_));
        return;
    }
    scene_->update(true);
    if (scene_->gameOver && UIKeyManager::instance().isAnyPressed()) {
        vx::game::Window::instance().addChild(vx::makeShared<GameOverPanel>(*scene_, scene_->seraActive()));
    }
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
