#pragma once
// The action a spell casts once chanted (or at once from a kept spell): a sound, a voice and an
// effect at its start, the shot on one frame, a rule for how she moves meanwhile, the chain
// cancel window and an end rule.
#include "game/player/ArtAction.h"

#include <cstdint>

namespace tesk {

enum class CastMove {
    hang,     // no velocity, and held up in the air for the first 6 frames
    stillTo9, // no velocity up to frame 9
    stillTo15,
};

struct CastSpec {
    std::int32_t voice;      // -1: none
    std::int32_t castEffect; // PlayerEffect at her position on frame 1; -1: none
    std::int32_t shotFrame;
    CastMove move;
    std::int32_t endFrame;
    ArtEnd end;
};

class CastAction : public ArtAction {
public:
    CastAction(PlayerCharacter& owner, const CastSpec& spec) : ArtAction(owner), spec_(spec) {}

    void update() override;
    void registerRects() override;

protected:
    // What the spell does on its shot frame.
    virtual void cast() = 0;
    // The first frame a pressed art, a swap or the EX art may cancel the cast.
    virtual std::int32_t cancelFrame() const { return 10; }
    // Whether the cast voice replaces a line of equal priority.
    virtual bool voiceReplacesEqual() const { return false; }

private:
    void move();

    CastSpec spec_;
};

} // namespace tesk
