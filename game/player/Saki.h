#pragma once
// Saki: the blade and spell heroine, voice channel 1.
#include "game/player/PlayerCharacter.h"

namespace tesk {

class Saki final : public PlayerCharacter {
public:
    static constexpr std::int32_t voiceChannel = 1;

    Saki(GameScene& scene, vx::SharedPtr<PlayerResource> resource, std::int32_t layer);

    // Ids outside the table and ids without a file play nothing.
    void playVoice(std::int32_t id, bool replaceEqual, float volume, float pan) override;
    void playSakiVoice(std::int32_t id, bool replaceEqual, float volume, float pan) override {
        playVoice(id, replaceEqual, volume, pan);
    }

    vx::SharedPtr<PlayerSkill> makeBasicAttack() override;
    vx::SharedPtr<PlayerSkill> makeGroundEvade() override;
    vx::SharedPtr<PlayerSkill> makeExArt() override;
    vx::SharedPtr<PlayerSkill> makeChainSwapAttack(const vx::SharedPtr<FightingCharacter>& target) override;
};

} // namespace tesk
