#pragma once
// One playing instance of a particle effect (Effect::play). Owners keep it under a counted
// pointer, move it, step it once per game step and queue it on the frame's Graphics3D to have it
// drawn; releasing the last reference stops the instance. Once the runtime has ended the instance
// (exists() false) every operation is ignored.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "platform/fx/Types.h"

#include <boost/noncopyable.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace vx::game {

class EffectPlayback : private boost::noncopyable {
public:
    explicit EffectPlayback(platform::fx::Handle handle) : handle_(handle) {}
    // Stops the instance.
    ~EffectPlayback();

    platform::fx::Handle handle() const { return handle_; }

    void setLocation(float x, float y, float z);
    // Moves the instance by the offset.
    void addLocation(float x, float y, float z);
    // Angle in radians around the axis.
    void setRotation(const glm::vec3& axis, float angle);
    // Angles in radians around x, then y, then z.
    void setRotation(float x, float y, float z);
    // A negative x mirrors the instance.
    void setScale(float x, float y, float z);
    // A hidden instance still advances.
    void setShown(bool shown);
    // A paused instance does not advance.
    void setPaused(bool paused);
    // Frames the instance advances per step.
    void setSpeed(float speed);
    // False once the instance has ended or was stopped.
    bool exists() const;
    // One game step of the instance. Instances advance only this way.
    void update();
    // Ends the instance now.
    void stop();

private:
    platform::fx::Handle handle_;
};

// The playbacks a Graphics3D draws at its next flushWithEffects, in order.
using EffectQueue = std::vector<SharedPtr<EffectPlayback>, AllocatorForSTL<SharedPtr<EffectPlayback>>>;

} // namespace vx::game
