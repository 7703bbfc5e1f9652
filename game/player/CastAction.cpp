/*
 * Runs a cast as a timeline read from its spec: the start on frame 1, the subclass's cast on the
 * shot frame, then movement, the cancel window and the end.
 */
#include "game/player/CastAction.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"

namespace tesk {

void CastAction::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame == 1) {
        playSE(PlayerSE::cursor02, 1.0f);
        if (spec_.voice >= 0) {
            h.playVoice(spec_.voice, voiceReplacesEqual(), 1.0f, 0.0f);
        }
        if (spec_.castEffect >= 0) {
            h.addEffectObject(spec_.castEffect, 0.8f);
        }
    }
    if (frame == spec_.shotFrame) {
        cast();
    }
    move();
    // A successful cancel has already cleared the action, so going on to endArt would replace the
    // action a second time.
    if (cancelFrom(cancelFrame())) {
        return;
    }
    if (frame >= spec_.endFrame) {
        endArt(spec_.end);
    }
}

void CastAction::move() {
    PlayerCharacter& h = heroine();
    // -1 stands for every frame; otherwise this is the last frame without velocity.
    const std::int32_t still = spec_.move == CastMove::hang ? -1 : spec_.move == CastMove::stillTo9 ? 9 : 15;
    if (still < 0 || frame <= still) {
        h.vx = 0.0f;
        h.vy = 0.0f;
    }
    // Runs after the zeroing, so that vy ends as 1 and not 0 on frames 1 to 6 in the air.
    if (spec_.move == CastMove::hang) {
        hangInAir(6);
    }
}

void CastAction::registerRects() {
    heroine().addBodyRect();
}

} // namespace tesk
