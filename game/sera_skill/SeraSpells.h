#pragma once
// Sera's spells: a chant that pays its SP over the chant frames, then the cast action; the wind
// places a whirlwind on her target that strikes up to five times.
#include "game/player/ArtAction.h"
#include "game/player/PlayerSpell.h"
#include "game/sera_skill/SeraShot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk::sera_skill {

class SpellWind1 final : public PlayerSpell {
public:
    SpellWind1(PlayerCharacter& owner, std::int32_t level);
};

// The frame of every cast: she stands still, held up in the air for the first 6 frames; the
// cast's own steps follow.
class SeraCast : public ArtAction {
public:
    SeraCast(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner), level(level) {}
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    const std::int32_t level;

protected:
    // Returns true when the action ended (cancelled or over).
    virtual bool cast() = 0;
};

class ActWind1 final : public SeraCast {
public:
    using SeraCast::SeraCast;

    class Wind1Slash final : public SeraShot {
    public:
        Wind1Slash(PlayerCharacter& owner, float x, float y, std::int32_t layer, std::int32_t level);
        ~Wind1Slash() override;
        void update() override;
        void registerRects() override;
        void draw(vx::game::Graphics3D& graphics) override;

        vx::SharedPtr<vx::game::EffectPlayback> effect;
    };

private:
    bool cast() override;
};

// Where a cast puts its shot: on her target, else ahead of her.
void targetOrAhead(const ArtAction& action, float ahead, float up, float& x, float& y);

} // namespace tesk::sera_skill
