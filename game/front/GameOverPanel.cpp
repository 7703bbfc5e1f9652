/*
 * Times the whole screen with one frame counter, which update advances and draw2D only reads.
 * readChoice stores the frame and the destination of a choice; update compares that frame with the
 * counter and calls leave once the exit fade has run. Every alpha in the drawing code is worked
 * out afresh from these fields, so drawing changes no state of the panel.
 */
#include "game/front/GameOverPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/front/TitlePanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr vx::game::Color opaqueBlack = 0xFF000000;
constexpr std::int32_t promptFadeFrames = 30;

vx::game::Color blackWithAlpha(std::int32_t alpha) {
    return vx::game::Color::fromArgb(static_cast<std::uint32_t>(alpha), 0, 0, 0);
}

} // namespace

GameOverPanel::GameOverPanel(GameScene& scene, bool seraActive)
    : scene_(scene),
      heroImage_(vx::makeShared<vx::game::FileImage>(seraActive ? u"data/system_graphic/gameover_sera.png"
                                                                : u"data/system_graphic/gameover_saki.png")),
      restartImage_(vx::makeShared<vx::game::FileImage>(u"data/system_graphic/gameover_restart.png")) {}

void GameOverPanel::update() {
    // Closed from outside (the game quits), the scene takes no more steps.
    if (isClosed()) {
        return;
    }
    // The counter rises before the test, so the scene steps on frames 1 to 119 and stands still
    // from 120 on.
    if (++frame_ < sceneFrames) {
        scene_.update(false);
    }
    if (frame_ >= choiceFrame) {
        readChoice();
    }
    // A choice on frame 200 leaves on frame 320. A second press on frame 250 rewrites exitFrame_
    // and so puts this off to 370.
    if (exitRequested_ && frame_ >= exitFrame_ + exitFadeFrames) {
        leave();
    }
}

// A later press moves the switch on; T turns a restart into a return to the title, not back.
void GameOverPanel::readChoice() {
    const UIKeyManager& keys = UIKeyManager::instance();
    // With both keys pressed in one pass only this branch runs, and toTitle_ keeps the value it
    // had.
    if (keys.isPressed(UIKey::Restart)) {
        exitFrame_ = frame_;
        exitRequested_ = true;
        playMenuSound(MenuSound::enter);
    } else if (keys.isPressed(UIKey::ToTitle)) {
        exitFrame_ = frame_;
        toTitle_ = true;
        exitRequested_ = true;
        playMenuSound(MenuSound::enter);
    }
}

void GameOverPanel::leave() {
    if (toTitle_) {
        replaceScreens(vx::makeShared<TitlePanel>());
    } else {
        // The slot number is read from the scene before replaceScreens is entered, because
        // arguments are evaluated first. That order matters: scene_ is a plain reference into the
        // in-game panel.
        replaceScreens(vx::makeShared<GamePanel>(scene_.saveSlot));
    }
}

// The prompt fades in over the 30 frames after the choice opens.
void GameOverPanel::drawRestartPrompt(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    if (frame_ < choiceFrame + promptFadeFrames) {
        // Frame 195 gives 15 * 255 / 30 = 127; from frame 210 the picture is drawn at full
        // strength.
        tint.scaleAlpha((frame_ - choiceFrame) * 255 / promptFadeFrames);
    }
    drawCentred(graphics, restartImage_, 400, 500);
}

void GameOverPanel::draw2D(vx::game::Graphics2D& graphics) {
    if (frame_ < darkenFrames) {
        fillScreen(graphics, blackWithAlpha(std::min(frame_ * 255 / darkenFrames, 255)));
    } else {
        fillScreen(graphics, opaqueBlack);
        ScopedTint tint(graphics);
        if (frame_ < sceneFrames) {
            // Dividing by darkenFrames works because this phase, sceneFrames - darkenFrames, is
            // also 60 frames long. Frame 90 gives 127. If one constant changes alone, the fade
            // ends short of 255 or runs past it.
            tint.scaleAlpha((frame_ - darkenFrames) * 255 / darkenFrames);
        }
        graphics.drawImage(heroImage_, false, 0.0f, 0.0f);
    }
    if (frame_ > choiceFrame) {
        drawRestartPrompt(graphics);
    }
    if (exitRequested_ && frame_ >= exitFrame_) {
        // Drawn last so that the black covers both the picture and the prompt. It starts again
        // from alpha 0 when a later press renews exitFrame_.
        fillScreen(graphics,
                   blackWithAlpha(std::min(frame_ - exitFrame_, exitFadeFrames) * 255 / exitFadeFrames));
    }
    graphics.flush();
}

} // namespace tesk
