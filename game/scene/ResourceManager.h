#pragma once
// A resource set: the image, effect and sound tables of one owner, addressed by the owner's enums.
// Built images first, then effects, then the sounds with their listener; destroyed in reverse.
// A concrete set derives from one instance and fills the tables in its constructor.
#include "game/scene/EffectResourceManager.h"
#include "game/scene/ImageResourceManager.h"
#include "game/scene/SEResourceManager.h"

#include <cstdint>

namespace tesk {

template <class ImageEnum, std::int32_t nImages, class EffectEnum, std::int32_t nEffects, class SEEnum,
          std::int32_t nSE>
class ResourceManager : public ImageResourceManager<ImageEnum, nImages>,
                        public EffectResourceManager<EffectEnum, nEffects>,
                        public SEResourceManager<SEEnum, nSE> {};

} // namespace tesk
