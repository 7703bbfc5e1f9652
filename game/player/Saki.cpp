/*
 * Binds the shared heroine behaviour to Saki's own arts, voice table and attacks. The constructor
 * fills art slots 2 to 5; the factory methods build a new skill for her on each call and return it
 * without making it her current action.
 */
#include "game/player/Saki.h"

#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerVoices.h"
#include "game/saki_skill/CCASlash1.h"
#include "game/saki_skill/Izayoi.h"
#include "game/saki_skill/SakiBasicAttacks.h"

#include "engine/core/MakeShared.h"

namespace tesk {

Saki::Saki(GameScene& scene, vx::SharedPtr<PlayerResource> resource, std::int32_t layer)
    : PlayerCharacter(scene, std::move(resource), false, layer) {
    setArts(4, vx::makeShared<saki_skill::HienInfo>());
    setArts(2, vx::makeShared<saki_skill::HayateInfo>());
    setArts(3, vx::makeShared<saki_skill::FireInfo>());
    setArts(5, vx::makeShared<saki_skill::ShingetsuInfo>());
}

// Supplies her table and channel; the id is checked in findVoice, so callers may pass one that has
// no line.
void Saki::playVoice(std::int32_t id, bool replaceEqual, float volume, float pan) {
    playVoiceOf(sakiVoices(), voiceChannel, id, replaceEqual, volume, pan);
}

vx::SharedPtr<PlayerSkill> Saki::makeBasicAttack() {
    return vx::makeShared<saki_skill::Punch1>(*this, 0);
}

vx::SharedPtr<PlayerSkill> Saki::makeGroundEvade() {
    return vx::makeShared<saki_skill::BackStep>(*this);
}

vx::SharedPtr<PlayerSkill> Saki::makeExArt() {
    return vx::makeShared<saki_skill::Izayoi>(*this);
}

// A null target is allowed: the attack then starts from where she stands. Building it already
// plays its swing sound and voice 56, so it should be made just when it is about to be used.
vx::SharedPtr<PlayerSkill> Saki::makeChainSwapAttack(const vx::SharedPtr<FightingCharacter>& target) {
    return vx::makeShared<saki_skill::CCASlash1>(*this, target);
}

} // namespace tesk
