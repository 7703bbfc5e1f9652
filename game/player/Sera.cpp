/*
 * Gives the shared heroine behaviour Sera's own arts, voices and attacks. Her art slots have the
 * same numbers as Saki's but hold different arts, so code that works by slot can serve both. The
 * factory methods return a fresh skill and leave starting it to the caller.
 */
#include "game/player/Sera.h"

#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerVoices.h"
#include "game/sera_skill/CCASlash1.h"
#include "game/sera_skill/Devine.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"

namespace tesk {

Sera::Sera(GameScene& scene, vx::SharedPtr<PlayerResource> resource, std::int32_t layer)
    : PlayerCharacter(scene, std::move(resource), true, layer) {
    setArts(4, vx::makeShared<sera_skill::WingInfo>());
    setArts(2, vx::makeShared<sera_skill::HornInfo>());
    setArts(3, vx::makeShared<sera_skill::WindInfo>());
    setArts(5, vx::makeShared<sera_skill::BulletInfo>());
}

// Uses her 78-row table, so an id from 78 up is silent here even where Saki has a line for it.
void Sera::playVoice(std::int32_t id, bool replaceEqual, float volume, float pan) {
    playVoiceOf(seraVoices(), voiceChannel, id, replaceEqual, volume, pan);
}

vx::SharedPtr<PlayerSkill> Sera::makeBasicAttack() {
    return vx::makeShared<sera_skill::Punch1>(*this, 0);
}

vx::SharedPtr<PlayerSkill> Sera::makeGroundEvade() {
    return vx::makeShared<sera_skill::Sliding>(*this);
}

vx::SharedPtr<PlayerSkill> Sera::makeExArt() {
    return vx::makeShared<sera_skill::Devine>(*this);
}

// The target goes straight into the new attack; nothing is looked up or checked on the way.
vx::SharedPtr<PlayerSkill> Sera::makeChainSwapAttack(const vx::SharedPtr<FightingCharacter>& target) {
    return vx::makeShared<sera_skill::CCASlash1>(*this, target);
}

} // namespace tesk
