#pragma once
// What Saki's spell casts share: the cast pose, the cast action base that draws it, and the rule
// of her spell arts that casts at once from a matching kept spell and chants otherwise.
#include "game/player/CastAction.h"
#include "game/player/PlayerSpell.h"

#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk::saki_skill {

// The cast pose: four cells of PlayerImage 34 by the action's frame.
void drawAttack7(const ArtAction& action, vx::game::Graphics3D& graphics);

class SakiCast : public CastAction {
public:
    SakiCast(PlayerCharacter& owner, const CastSpec& spec) : CastAction(owner, spec) {}
    void draw(vx::game::Graphics3D& graphics) override { drawAttack7(*this, graphics); }
};

// The cast of the art's kind when that is the kept spell (which is used up), else the chant;
// both get the same arguments after the heroine.
template <class Cast, class Chant, class... Args>
vx::SharedPtr<PlayerSkill> castOrChant(PlayerCharacter& owner, std::int32_t kind, std::int32_t keptKind,
                                       Args... args) {
    if (takeKeptSpell(owner, kind, keptKind)) {
        return vx::makeShared<Cast>(owner, args...);
    }
    return vx::makeShared<Chant>(owner, args...);
}

} // namespace tesk::saki_skill
