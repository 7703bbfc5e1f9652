#pragma once
// The two photon arts that throw one explosive: the mine drops a slow ball that lies up to 1800
// frames, the bomb throws a fast arcing one that bursts on what it touches. Both balls burst
// into the same blast, which strikes whatever stays inside it every fifth frame.
#include "game/player/ArtAction.h"
#include "game/sera_skill/SeraShot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk::sera_skill {

struct ThrowSpec {
    std::int32_t spCost;
    float vx, vy; // of the ball, facing right
    bool mine;    // the ball lies until struck or timed out, else it bursts on any contact
};

// She hangs still, throws the ball on frame 8 and ends on frame 30.
class PhotonThrow : public ArtAction {
public:
    PhotonThrow(PlayerCharacter& owner, const ThrowSpec& spec);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    class Ball final : public SeraShot {
    public:
        Ball(PlayerCharacter& owner, float x, float y, float vx, float vy, std::int32_t layer, bool mine);
        void update() override;
        void registerRects() override;

        const bool mine;
        bool burst = false;

    private:
        bool timeToBurst() const;
    };

    class Burst final : public SeraShot {
    public:
        Burst(PlayerCharacter& owner, float x, float y, std::int32_t layer);
        ~Burst() override;
        void update() override;
        void registerRects() override;
        void draw(vx::game::Graphics3D& graphics) override;

        vx::SharedPtr<vx::game::EffectPlayback> effect;
    };

private:
    ThrowSpec spec_;
};

class Mine final : public PhotonThrow {
public:
    explicit Mine(PlayerCharacter& owner);
};

class Bomb final : public PhotonThrow {
public:
    // The level changes nothing.
    Bomb(PlayerCharacter& owner, std::int32_t level);
};

} // namespace tesk::sera_skill
