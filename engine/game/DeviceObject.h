#pragma once
// Objects of the graphics layer (backend, window, device, buffers, textures) carry their own
// reference count. The engine holds each under a counted pointer whose deleter gives back the
// one reference the creating call handed out.
#include "engine/core/SharedPtr.h"
#include "platform/gfx/RefCounted.h"

namespace vx::game {

struct DeviceObjectRelease {
    void operator()(platform::gfx::RefCounted* object) const { object->release(); }
};

// Takes over the reference of a creation call's result; empty for null.
template <class T>
SharedPtr<T> adoptDeviceObject(T* object) {
    if (object == nullptr) {
        return {};
    }
    return SharedPtr<T>(object, DeviceObjectRelease{});
}

} // namespace vx::game
