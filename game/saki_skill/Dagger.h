#pragma once
// The thrown-knife arts. Each hangs her in place, throws a volley on frame 4 and, while Arts stays
// held and SP is left, starts itself again from frame 12. Dagger throws a fan of 3, 5 or 7 knives
// by level that end on their first hit; Dagger2 throws three heavier knives that pass through
// enemies, tilted 30 degrees by Up or Down.
#include "game/player/ArtAction.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk::saki_skill {

struct KnifeSpec;

class DaggerVolley : public ArtAction {
public:
    DaggerVolley(PlayerCharacter& owner, std::int32_t cost);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

protected:
    // One knife of the volley at angle (radians, before the facing's half turn).
    void throwKnife(const KnifeSpec& spec, float angle) const;

private:
    virtual void throwVolley() = 0;
    virtual vx::SharedPtr<PlayerSkill> repeat() const = 0;
};

class Dagger final : public DaggerVolley {
public:
    Dagger(PlayerCharacter& owner, std::int32_t level);
    std::int32_t level;

private:
    void throwVolley() override;
    vx::SharedPtr<PlayerSkill> repeat() const override;
};

class Dagger2 final : public DaggerVolley {
public:
    explicit Dagger2(PlayerCharacter& owner);

private:
    void throwVolley() override;
    vx::SharedPtr<PlayerSkill> repeat() const override;
};

} // namespace tesk::saki_skill
