#include "game/ui/DarkPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"

namespace tesk {

DarkPanel::DarkPanel(GameScene& scene, std::int32_t totalFrames, std::int32_t fadeInFrames,
                     std::int32_t fadeOutFrames)
    : scene_(scene), totalFrames_(totalFrames), fadeInFrames_(fadeInFrames), fadeOutFrames_(fadeOutFrames),
      image_(vx::makeShared<vx::game::FileImage>(u"data/event/black.png")) {}

void DarkPanel::update() {
    // Closed from outside (the game quits or leaves): the scene takes no more steps, which could
    // open new panels that keep the game running.
    if (isClosed()) {
        return;
    }
    // A heroine who lands during the cut makes no sound.
    if (const vx::SharedPtr<PlayerCharacter> player = scene_.getPlayer()) {
        player->suppressLanding = true;
    }
    scene_.update(false);
    if (++frame_ >= totalFrames_) {
        close();
    }
}

vx::game::Color DarkPanel::fadedTint(vx::game::Color tint, std::int32_t frame, std::int32_t totalFrames,
                                     std::int32_t fadeInFrames, std::int32_t fadeOutFrames) {
    if (fadeInFrames > 0 && frame < fadeInFrames) {
        tint = scaledAlpha(tint, frame * 255 / fadeInFrames);
    }
    const std::int32_t left = totalFrames - frame;
    if (fadeOutFrames > 0 && left < fadeOutFrames) {
        tint = scaledAlpha(tint, left * 255 / fadeOutFrames);
    }
    return tint;
}

void DarkPanel::draw2D(vx::game::Graphics2D& graphics) {
    const ScopedTint restore(graphics);
    graphics.tint = fadedTint(graphics.tint, frame_, totalFrames_, fadeInFrames_, fadeOutFrames_);
    graphics.drawImage(image_, false, 0.0f, 0.0f);
}

} // namespace tesk
