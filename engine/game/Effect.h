#pragma once
// One loaded particle-effect file (".efk" in the asset archive), shared by every instance played
// from it. The runtime reads the file through the effect manager's loaders and the textures it
// names, relative to the file's folder, through the texture cache. A file the runtime cannot read
// is fatal: name + " が読み込めません"; a name the archive does not hold is reported by the
// archive.
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/EffectPlayback.h"
#include "platform/fx/Effect.h"

#include <boost/noncopyable.hpp>

namespace vx::game {

namespace detail {

// The runtime's effect. As the first base of Effect it is loaded before the Effect joins the
// device's listeners, so the textures it loads are rebuilt after a reset before it loads them
// again.
class RuntimeEffect : private boost::noncopyable {
protected:
    // Null when the effect renderer could not start.
    explicit RuntimeEffect(const WString& name);
    ~RuntimeEffect();

    platform::fx::Effect* effect_ = nullptr;
};

} // namespace detail

class Effect final : private detail::RuntimeEffect, public DeviceLostListener {
public:
    explicit Effect(const WString& name);
    ~Effect() = default;

    // A new instance at (x, y, z), drawn only when queued on a Graphics3D.
    SharedPtr<EffectPlayback> play(float x, float y, float z);

    // The textures go back to the texture loader, and come again after the reset.
    void onLost() override;
    void onReset() override;
};

} // namespace vx::game
