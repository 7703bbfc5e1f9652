/*
 * Keeps the parsed data and its textures together, so that the textures can be dropped and loaded
 * again without parsing the file anew.
 */
#pragma once
// Our loaded effect: the parsed file and the textures its emitters name.
#include "platform/fx/Effect.h"
#include "platform/fx/runtime/EffectData.h"
#include "platform/fx/runtime/EffectTextures.h"

#include <memory>
#include <string_view>

namespace platform::fx {

class ParticleEffect final : public Effect {
public:
    ParticleEffect(EffectData data, std::u16string_view path, std::shared_ptr<TextureLoader> loader)
        : data_(std::move(data)), textures_(data_, path, std::move(loader)) {}

    void unloadResources() override { textures_.unload(); }
    void reloadResources() override { textures_.load(); }

    const EffectData& data() const { return data_; }
    TextureRef texture(std::size_t emitter) const { return textures_.texture(emitter); }

private:
    ~ParticleEffect() override = default;

    // Must stay declared before textures_: members are built in this order, and textures_ is built
    // from data_ once the constructor's parameter has been moved from.
    EffectData data_;
    EffectTextures textures_;
};

} // namespace platform::fx
