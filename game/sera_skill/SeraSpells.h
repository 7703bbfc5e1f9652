#pragma once
// Sera's spells: a chant that pays its SP over the chant frames, then the cast action. The wind
// places a whirlwind on her target that strikes up to five times, the cross a horizontal and then
// a vertical bar of light; the heal restores her HP, or Saki's when Up is held as it begins.
#include "game/player/CastAction.h"
#include "game/player/PlayerSpell.h"
#include "game/sera_skill/SeraShot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <optional>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
struct HitRecipe;
} // namespace tesk

namespace tesk::sera_skill {

class SpellWind1 final : public PlayerSpell {
public:
    SpellWind1(PlayerCharacter& owner, std::int32_t level);
};

class SpellCross final : public PlayerSpell {
public:
    SpellCross(PlayerCharacter& owner, std::int32_t level);
};

class SpellHeal final : public PlayerSpell {
public:
    SpellHeal(PlayerCharacter& owner, std::int32_t level);
    // Voice 68 or 69 once either heroine is at 30 % of her HP or less, else 66 or 67.
    static std::int32_t voiceFor(PlayerCharacter& owner);
};

// The frame of every cast of hers: she stands still, held up in the air for the first 6 frames,
// in the cast pose.
class SeraCast : public CastAction {
public:
    SeraCast(PlayerCharacter& owner, std::int32_t level, const CastSpec& spec)
        : CastAction(owner, spec), level(level) {}
    void draw(vx::game::Graphics3D& graphics) override;

    const std::int32_t level;
};

// A spell shot that stands where it is placed for 80 frames with an effect of its own. Enemy
// attacks never reach it: its defence rect is placed but not registered.
class SpellShot : public SeraShot {
public:
    struct Look {
        std::int32_t effect;
        std::int32_t advance; // frames the effect starts ahead
        float scale;          // x mirrored by her facing
        float scaleZ;
        const HitRecipe* hit;
    };
    SpellShot(PlayerCharacter& owner, float x, float y, std::int32_t layer, const AttackSpec& spec,
              const Look& look);
    ~SpellShot() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> effect;

protected:
    // Sounds and hit-memory resets of the shot's frame.
    virtual void onFrame() = 0;
    // The striking box of the frame, none while it does not strike.
    virtual std::optional<WorldRect> box() const = 0;

private:
    Look look_;
};

class ActWind1 final : public SeraCast {
public:
    ActWind1(PlayerCharacter& owner, std::int32_t level);

    class Wind1Slash final : public SpellShot {
    public:
        Wind1Slash(PlayerCharacter& owner, float x, float y, std::int32_t layer, std::int32_t level);

    private:
        void onFrame() override;
        std::optional<WorldRect> box() const override;
    };

private:
    void cast() override;
};

class ActCross final : public SeraCast {
public:
    ActCross(PlayerCharacter& owner, std::int32_t level);

    class CrossSlash final : public SpellShot {
    public:
        CrossSlash(PlayerCharacter& owner, float x, float y, std::int32_t layer, std::int32_t level);

    private:
        void onFrame() override;
        std::optional<WorldRect> box() const override;
    };

private:
    void cast() override;
    bool voiceReplacesEqual() const override { return true; }
};

class ActHeal final : public SeraCast {
public:
    ActHeal(PlayerCharacter& owner, std::int32_t level);
    void update() override;

    bool healSaki = false;

private:
    void cast() override {}
    std::int32_t cancelFrame() const override;
    void pulse();
};

// Where a cast puts its shot: on her target, else ahead of her.
void targetOrAhead(const ArtAction& action, float ahead, float up, float& x, float& y);

} // namespace tesk::sera_skill
