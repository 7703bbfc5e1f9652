#include "game/player/CastAction.h"

#include "game/player/PlayerCharacter.h"

namespace tesk {

void CastAction::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    switch (spec_.move) {
    case CastMove::hang:
        hangInAir(6);
        break;
    case CastMove::stillTo9:
    case CastMove::stillTo15:
        if (frame <= (spec_.move == CastMove::stillTo9 ? 9 : 15)) {
            h.vx = 0.0f;
            h.vy = 0.0f;
        }
        break;
    }
    if (frame == 1) {
        if (spec_.voice >= 0) {
            h.playVoice(spec_.voice, true, 1.0f, 0.0f);
        }
        if (spec_.castEffect >= 0) {
            h.addEffectObject(spec_.castEffect);
        }
    }
    if (frame == spec_.shotFrame) {
        cast();
    }
    if (frame >= spec_.endFrame) {
        endArt(spec_.end);
    }
}

void CastAction::registerRects() { heroine().addBodyRect(); }

} // namespace tesk
